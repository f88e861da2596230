#include "platform/sdl/WindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __linux__
#include <sys/prctl.h>
#include <time.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/WindowPlacement.h"

namespace engine::platform {

namespace {

// The device's first preferred locale as a POSIX locale text ("pt_BR"), "" if SDL knows none.
std::string PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string out;
    if (locales[0].language) {
        out = locales[0].language;
        if (locales[0].country) {
            out += '_';
            out += locales[0].country;
        }
    }
    SDL_free(locales);
    return out;
}

// Sleeps until the performance counter reaches `deadline`, to the nanosecond the system allows and
// no busy wait: on Linux an absolute sleep on the monotonic clock (the thread's timer slack made
// small in Open, so the kernel does not hold the wake back to batch it with others), elsewhere the
// standard library's sleep.
void SleepUntil(uint64_t deadline) {
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now >= deadline) return;
    const auto wait = std::chrono::nanoseconds(
        int64_t(double(deadline - now) * 1e9 / double(SDL_GetPerformanceFrequency())));
#ifdef __linux__
    timespec at{};
    clock_gettime(CLOCK_MONOTONIC, &at);
    const int64_t ns = int64_t(at.tv_nsec) + wait.count();
    at.tv_sec += time_t(ns / 1000000000);
    at.tv_nsec = long(ns % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
#else
    std::this_thread::sleep_for(wait);
#endif
}

}  // namespace

WindowBackend::~WindowBackend() { Close(); }

bool WindowBackend::Open(const BackendOptions& options, std::string& error) {
    const char* noDisplay = "mirrun: no display to open a window on; use --headless to run without a window";
    // SDL would quietly fall back to its invisible "offscreen" driver without a display; a window
    // nobody can see is no use, unless someone asked for such a driver by name.
    const char* forced = SDL_getenv("SDL_VIDEODRIVER");
    bool driverForced = forced && *forced;
    if (!driverForced && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        error = noDisplay;
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses the window counts
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("mirrun: no display to open a window on (") + SDL_GetError() +
                "); use --headless to run without a window";
        return false;
    }
    _sdlStarted = true;
#ifdef __linux__
    // Frames end on a sleep to their deadline: the kernel may otherwise wake this thread up to its
    // timer slack (50 us by default) late to batch the wake with others.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    StartGamepads();
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverForced && (driver == "offscreen" || driver == "dummy")) {
        error = noDisplay;
        Close();
        return false;
    }
    Vec2Int size = options.windowSize;
    if (size.x <= 0 || size.y <= 0) size = {540, 960};
    _rememberPlacement = options.rememberPlacement;
    const std::optional<WindowPlacement> placement =
        _rememberPlacement ? RememberedPlacement() : std::nullopt;
    if (placement) size = placement->size;
    const int x = placement ? placement->position.x : int(SDL_WINDOWPOS_CENTERED);
    const int y = placement ? placement->position.y : int(SDL_WINDOWPOS_CENTERED);
    // Full screen from the start when it was left so (set on a shown window, some window managers
    // and a display without one keep the window as it is).
    _fullScreen = placement && placement->fullScreen;
    _window = SDL_CreateWindow(
        options.title.c_str(), x, y, size.x, size.y,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (_fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!_window) {
        error = std::string("mirrun: cannot open a window (") + SDL_GetError() +
                "); use --headless to run without a window";
        Close();
        return false;
    }
    RendererChoice choice = CreateWindowRenderer(_window);
    _renderer = choice.renderer;
    if (!_renderer) {
        error = std::string("mirrun: cannot draw in the window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && info.name) _rendererName = info.name;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window), &mode) == 0 && mode.refresh_rate > 0)
        _displayHz = std::clamp(mode.refresh_rate, 24, 240);

    IMG_Init(IMG_INIT_PNG);
    OpenResources(options.assetsDir);
    _drawer = std::make_unique<DrawListRenderer>(_renderer, *_pictures, *_fonts);
    // The software renderer draws into the window surface: a static layer in its format copies plainly.
    if (Uint32 format = SDL_GetWindowPixelFormat(_window);
        _drawer->IsSoftware() && format != SDL_PIXELFORMAT_UNKNOWN)
        _drawer->SetTargetFormat(format);
    if (_drawer->IsSoftware()) _drawer->SetFrameWindow(_window);
    UpdateGeometry();
    if (options.audio && _audio.Open()) _sound = std::make_unique<SdlAudio>();
    FillApplicationFacts();
    RememberPlacement();
    Log::Info(Format("WindowBackend: {0} x {1} px through '{2}' ({3}: {4}), audio: {5}", _output.x, _output.y,
                     SDL_GetCurrentVideoDriver(), _rendererName, choice.why,
                     _audio.IsOpen() ? _audio.DriverName() : "none"));
    return true;
}

void WindowBackend::StartGamepads() {
    // Pads already plugged in are announced as added once the subsystem runs; a machine without
    // joystick support plays on with the keyboard.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("WindowBackend: no game controllers (") + SDL_GetError() + ")");
}

void WindowBackend::Close() {
    _input.CloseGamepads();
    _sound.reset();  // before the device closes
    _audio.Close();
    _drawer.reset();
    CloseResources();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    if (_window) {
        SDL_DestroyWindow(_window);
        Application::SetOpenUrlHandler(nullptr);
        Application::SetFullScreenHandler(nullptr);
        Application::ReportFullScreen(false);
    }
    _window = nullptr;
    if (_sdlStarted) {
        IMG_Quit();
        SDL_Quit();
    }
    _sdlStarted = false;
}

void WindowBackend::FillApplicationFacts() {
    Application::SetPlatform("Linux");
    Application::SetScreenSize(_output);
    Application::SetSafeArea(Rect{0.f, 0.f, float(_output.x), float(_output.y)});
    // SDL_OpenURL hands the link to the desktop's opener directly; no shell ever sees the text.
    Application::SetOpenUrlHandler([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    Application::SetFullScreenHandler([this](bool fullScreen) { return SetFullScreen(fullScreen); });
    Application::ReportFullScreen(_fullScreen);
    std::string locale = PreferredLocale();
    if (!locale.empty()) {
        std::string language = Application::LanguageNameFromLocale(locale);
        if (language != "Unknown") Application::SetSystemLanguage(language);
    }
}

void WindowBackend::UpdateGeometry() {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    if (SDL_GetRendererOutputSize(_renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = ww;
        oh = wh;
    }
    if (ow <= 0 || oh <= 0) return;
    Vec2Int output{ow, oh};
    _input.SetGeometry({std::max(ww, 1), std::max(wh, 1)}, output);
    if (output != _output) {
        _output = output;
        Application::SetScreenSize(_output);
        Application::SetSafeArea(Rect{0.f, 0.f, float(_output.x), float(_output.y)});
    }
}

FrameInput WindowBackend::Poll() {
    FrameInput frame;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_RENDER_DEVICE_RESET && _drawer) _drawer->ReleaseTextures();  // textures are gone
        if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) _forceRedraw = true;
        if (HandleWindowKeys(e)) continue;
        _input.Translate(e, frame);
        if (_input.GeometryChanged()) {
            _input.ClearGeometryChanged();
            UpdateGeometry();
        }
    }
    _input.Finish(frame);
    frame.screenSize = _output;
    return frame;
}

bool WindowBackend::HandleWindowKeys(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        RememberPlacement();
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    const bool toggle = key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
    if (!toggle) return false;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) SetFullScreen(!_fullScreen);
    return true;  // the window's key, not the game's (Enter would press a button)
}

bool WindowBackend::SetFullScreen(bool fullScreen) {
    if (!_window) return false;
    if (fullScreen && !_fullScreen) RememberPlacement();  // the windowed place to come back to
    if (SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("WindowBackend: cannot change full screen (") + SDL_GetError() + ")");
        return false;
    }
    _fullScreen = fullScreen;
    Application::ReportFullScreen(fullScreen);
    // Back from full screen: the window where it was before (a window manager may not restore it,
    // and without one SDL leaves it at the desktop's size).
    if (!fullScreen && _rememberPlacement)
        if (std::optional<WindowPlacement> p = RememberedPlacement()) {
            SDL_SetWindowSize(_window, p->size.x, p->size.y);
            SDL_SetWindowPosition(_window, p->position.x, p->position.y);
        }
    _input.RequestRedraw();
    UpdateGeometry();
    RememberPlacement();
    return true;
}

std::optional<WindowPlacement> WindowBackend::RememberedPlacement() const {
    std::optional<WindowPlacement> stored = ParseWindowPlacement(Preferences::GetString(WindowPlacementKey));
    if (!stored) return std::nullopt;
    std::vector<Rect> displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            displays.push_back(Rect{float(r.x), float(r.y), float(r.w), float(r.h)});
    }
    return FitToDisplays(*stored, displays);
}

void WindowBackend::RememberPlacement() {
    if (!_rememberPlacement || !_window) return;
    // Full screen keeps the windowed size and position it will come back to.
    WindowPlacement p;
    if (std::optional<WindowPlacement> old = ParseWindowPlacement(Preferences::GetString(WindowPlacementKey)))
        p = *old;
    if (!_fullScreen) {
        SDL_GetWindowPosition(_window, &p.position.x, &p.position.y);
        SDL_GetWindowSize(_window, &p.size.x, &p.size.y);
    }
    p.fullScreen = _fullScreen;
    Preferences::SetString(WindowPlacementKey, FormatWindowPlacement(p));
}

float WindowBackend::FrameSeconds() {
    uint64_t now = SDL_GetPerformanceCounter();
    float seconds = 1.f / 60.f;
    if (_lastFrameCounter != 0)
        seconds = float(double(now - _lastFrameCounter) / double(SDL_GetPerformanceFrequency()));
    _lastFrameCounter = now;
    return seconds;
}

void WindowBackend::Present(const DrawList& list) {
    if (!_drawer) return;
    if (_hasDrawn && list.contentHash == _lastHash && !_input.NeedsRedraw() && !_forceRedraw &&
        !_drawer->Behind()) {
        _drawer->Rest();
        return;
    }
    // The window's pixels are gone or stale: draw the frame whole.
    if (_forceRedraw || _input.NeedsRedraw()) _drawer->InvalidateFrame();
    _forceRedraw = false;
    _drawer->Execute(list, _output);
    uint64_t before = SDL_GetPerformanceCounter();
    SDL_RenderPresent(_renderer);
    _presentSeconds = double(SDL_GetPerformanceCounter() - before) / double(SDL_GetPerformanceFrequency());
    _presentedThisFrame = true;
    _input.ClearRedraw();
    _hasDrawn = true;
    _lastHash = list.contentHash;
    ++_presented;
}

bool WindowBackend::SaveScreenshot(const DrawList& list, const std::string& path) {
    if (!_drawer) return false;
    // Draw into the back buffer and read it before any present swaps it away.
    _drawer->Execute(list, _output);
    bool ok = SaveRendererPng(_renderer, _output, path);
    SDL_RenderPresent(_renderer);
    _hasDrawn = true;
    _lastHash = list.contentHash;
    ++_presented;
    return ok;
}

void WindowBackend::EndFrame(int targetFps) {
    int fps = targetFps > 0 ? std::min(targetFps, 1000) : _displayHz;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = freq / uint64_t(fps);
    uint64_t now = SDL_GetPerformanceCounter();
    const bool presented = _presentedThisFrame;
    _presentedThisFrame = false;
    // A present that waited a good part of a display refresh means vsync paces this frame already;
    // sleeping as well could miss the next refresh.
    if (presented && fps >= _displayHz && _presentSeconds > 0.25 / double(_displayHz)) {
        _deadline = now;
        return;
    }
    // Deadlines advance by whole periods so frames keep an even rhythm. A frame that ended past
    // its deadline starts a fresh rhythm at once: sleeping a whole slot after it would turn 17 ms
    // of work into a 33 ms frame.
    if (_deadline == 0) _deadline = now;
    _deadline += period;
    if (now >= _deadline) {
        _deadline = now;
        return;
    }
    SleepUntil(_deadline);
}

}  // namespace engine::platform
