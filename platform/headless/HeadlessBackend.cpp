/*
 * Runs frames without a window: Open sets the screen size, resources and signal handlers, Poll
 * turns a caught signal into a quit request, and Present and SaveScreenshot both draw through
 * Draw. The surface, renderer and drawer depend on each other, so EnsureTarget makes them together
 * on first use and Resize and Close drop them together.
 */
#include "platform/headless/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>

#include <csignal>

#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace engine::platform {

namespace {
constexpr int kMaxSide = 8192;

// SIGTERM and SIGINT end a headless run like a window's close button: the loop quits after the
// frame, so the services and the preference store save what they hold.
volatile std::sig_atomic_t g_quitSignal = 0;
void OnQuitSignal(int) { g_quitSignal = 1; }

struct sigaction g_previousTerm {};
struct sigaction g_previousInt {};
bool g_handlersInstalled = false;

void InstallQuitHandlers() {
    // A second install would save OnQuitSignal as the previous handler, and restoring would then
    // leave it in place.
    if (g_handlersInstalled) return;
    // Cleared before the handlers go in, so a signal from an earlier run is forgotten but a new
    // one is not lost.
    g_quitSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, &g_previousTerm);
    sigaction(SIGINT, &action, &g_previousInt);
    g_handlersInstalled = true;
}

void RestoreQuitHandlers() {
    if (!g_handlersInstalled) return;
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    sigaction(SIGINT, &g_previousInt, nullptr);
    g_handlersInstalled = false;
}
}  // namespace

HeadlessBackend::~HeadlessBackend() { Close(); }

bool HeadlessBackend::Open(const BackendOptions& options, std::string& error) {
    // Opening again changes nothing: new options, even another window size, are ignored until
    // Close.
    if (_opened) return true;
    Vec2Int size = options.windowSize;
    if (size.x <= 0 || size.y <= 0 || size.x > kMaxSide || size.y > kMaxSide) {
        error = "mirrun: the headless screen size must be between 1 and 8192 pixels a side";
        return false;
    }
    _size = size;
    _drawFrames = options.drawFrames;
    IMG_Init(IMG_INIT_PNG);
    OpenResources(options.assetsDir);
    Application::SetScreenSize(_size);
    Application::SetSafeArea(Rect{0.f, 0.f, float(_size.x), float(_size.y)});
    InstallQuitHandlers();
    _opened = true;
    return true;
}

// The order matters: the drawer's textures belong to the renderer, and the renderer draws into the
// surface. The drawer also refers to the pictures and fonts, so it goes before CloseResources.
// Pointers are nulled and _opened is cleared, so the destructor may call this again.
void HeadlessBackend::Close() {
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    if (_target) SDL_FreeSurface(_target);
    _target = nullptr;
    if (_opened) {
        RestoreQuitHandlers();
        CloseResources();
        IMG_Quit();
    }
    _opened = false;
}

void HeadlessBackend::Resize(Vec2Int size) {
    if (size.x <= 0 || size.y <= 0 || size.x > kMaxSide || size.y > kMaxSide || size == _size) return;
    _size = size;
    Application::SetScreenSize(_size);
    Application::SetSafeArea(Rect{0.f, 0.f, float(_size.x), float(_size.y)});
    // The raster target has the old size: made again on the next screenshot.
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    if (_target) SDL_FreeSurface(_target);
    _target = nullptr;
}

FrameInput HeadlessBackend::Poll() {
    FrameInput frame;
    frame.screenSize = _size;
    // The flag is not cleared here, so later polls keep asking to quit until handlers are
    // installed anew.
    if (g_quitSignal) frame.quitRequested = true;
    return frame;
}

bool HeadlessBackend::EnsureTarget() {
    // The drawer is made last, so having it means the surface and renderer exist too. A failed
    // attempt leaves all three null, and the next call tries again.
    if (_drawer) return true;
    if (!_opened) return false;
    // The software renderer's own texture format: blending into it takes SDL's fast blitters.
    _target = SDL_CreateRGBSurfaceWithFormat(0, _size.x, _size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_target) {
        Log::Error(Format("HeadlessBackend: cannot make a {0} x {1} surface: {2}", _size.x, _size.y,
                          SDL_GetError()));
        return false;
    }
    _renderer = SDL_CreateSoftwareRenderer(_target);
    if (!_renderer) {
        Log::Error(Format("HeadlessBackend: no software renderer: {0}", SDL_GetError()));
        SDL_FreeSurface(_target);
        _target = nullptr;
        return false;
    }
    _drawer = std::make_unique<DrawListRenderer>(_renderer, *_pictures, *_fonts);
    _drawer->SetFrameSurface(_target);
    return true;
}

SDL_Surface* HeadlessBackend::Rasterise(const DrawList& list) {
    if (!EnsureTarget()) return nullptr;
    _drawer->InvalidateFrame();
    return Draw(list);
}

SDL_Surface* HeadlessBackend::Draw(const DrawList& list) {
    if (!EnsureTarget()) return nullptr;
    _drawer->Execute(list, _size);
    // SDL queues render commands; without the flush the returned surface could lack the last of
    // them.
    SDL_RenderFlush(_renderer);
    ++_drawn;
    _lastHash = list.contentHash;
    return _target;
}

void HeadlessBackend::Present(const DrawList& list) {
    if (!_drawFrames || (_drawn > 0 && list.contentHash == _lastHash && !_drawer->Behind())) return;
    Draw(list);  // as a window draws: only what changed since the frame before
}

bool HeadlessBackend::SaveScreenshot(const DrawList& list, const std::string& path) {
    if (!Rasterise(list)) return false;
    return SaveRendererPng(_renderer, _size, path);
}

}  // namespace engine::platform
