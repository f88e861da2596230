#pragma once
// Which SDL renderer a window draws with. OpenGL on a real GPU is the fastest; OpenGL on a
// software driver (Mesa's llvmpipe, softpipe, swrast: every machine without a GPU, Xvfb, most CI)
// costs far more CPU and memory than SDL's own software renderer, and starts later. So:
//  - SDL_RENDER_DRIVER, when set, is honoured as it is (e.g. "opengl" or "software").
//  - A Linux machine with no GPU device node (/dev/dri/card*, /dev/dri/renderD*, /dev/nvidia*)
//    gets the software renderer at once, without starting OpenGL at all.
//  - Otherwise the accelerated renderer is made; if its OpenGL driver names itself a software
//    rasteriser, it is replaced by the software renderer.
//  - With no accelerated renderer at all, software.
// Without a GPU the software renderer shows its frames through the X11 shared-memory image rather
// than through an OpenGL texture (SDL's default would load the software OpenGL driver anyway).
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace engine::platform {

// True for the GL_RENDERER text of a driver that rasterises on the CPU.
bool IsSoftwareGlRenderer(std::string_view glRenderer);
// False when this machine plainly has no GPU device to render with (Linux); true elsewhere.
bool MachineMayHaveGpu();

struct RendererChoice {
    SDL_Renderer* renderer = nullptr;
    std::string why;  // one short phrase for the log
};
RendererChoice CreateWindowRenderer(SDL_Window* window);

}  // namespace engine::platform
