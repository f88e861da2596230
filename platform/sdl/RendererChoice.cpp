#include "platform/sdl/RendererChoice.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>

namespace engine::platform {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int SoftwareDriverIndex() {
    int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string_view(info.name) == "software")
            return i;
    }
    return -1;
}

// The software renderer draws into the window's framebuffer. SDL would show that framebuffer
// through an OpenGL texture of its own (so a software OpenGL driver, its threads and its ~100 MiB,
// would come back in by the side door); without a GPU the X11 shared-memory image is the cheaper
// way. The environment (SDL_FRAMEBUFFER_ACCELERATION) still decides when set.
SDL_Renderer* CreateSoftware(SDL_Window* window, bool plainFramebuffer) {
    if (plainFramebuffer) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, SoftwareDriverIndex(), 0);
}

// The GL_RENDERER text of the renderer's current OpenGL context; "" when it is not OpenGL.
std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    std::string_view name = info.name;
    if (name != "opengl" && name != "opengles2" && name != "opengles") return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
    std::string text = Lower(glRenderer);
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (text.find(word) != std::string::npos) return true;
    return false;
}

bool MachineMayHaveGpu() {
#ifdef __linux__
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

RendererChoice CreateWindowRenderer(SDL_Window* window) {
    RendererChoice out;
    const char* forced = SDL_getenv("SDL_RENDER_DRIVER");
    if (forced && *forced) {
        // SDL picks the named driver itself.
        if (!MachineMayHaveGpu())
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        out.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        out.why = std::string("SDL_RENDER_DRIVER=") + forced;
        if (out.renderer) return out;
    }
    const bool gpu = MachineMayHaveGpu();
    if (!gpu) {
        out.renderer = CreateSoftware(window, true);
        out.why = "no GPU device on this machine";
        if (out.renderer) return out;
    }
    out.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (out.renderer) {
        std::string gl = GlRendererOf(out.renderer);
        if (!IsSoftwareGlRenderer(gl)) {
            out.why = gl.empty() ? "accelerated" : "GPU: " + gl;
            return out;
        }
        SDL_DestroyRenderer(out.renderer);
        out.renderer = CreateSoftware(window, true);
        out.why = "OpenGL is a software driver (" + gl + ")";
        if (out.renderer) return out;
    }
    out.renderer = CreateSoftware(window, !gpu);
    out.why = "no accelerated renderer";
    return out;
}

}  // namespace engine::platform
