/*
 * Answers layout's size questions from a picture store and a font library that exist between
 * OpenResources and CloseResources, and turns rendered frames into PNG files. SaveRendererPng
 * copies the frame into a surface of its own and hands it to SaveSurfacePng, which does the
 * writing.
 */
#include "platform/sdl/SdlBackendBase.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace engine::platform {

// Before OpenResources and after CloseResources the size is 0 x 0 rather than an error.
Vec2Int SdlBackendBase::TextureSize(std::string_view path) {
    return _pictures ? _pictures->Size(path) : Vec2Int{0, 0};
}

IRenderBackend::TextMetrics SdlBackendBase::MeasureText(std::string_view font, float fontSize,
                                                        std::string_view utf8) {
    return _fonts ? _fonts->Measure(font, fontSize, utf8) : TextMetrics{};
}

void SdlBackendBase::OpenResources(const std::string& assetsDir) {
    std::string dir = assetsDir.empty() ? Application::AssetsPath() : assetsDir;
    _pictures = std::make_unique<PictureStore>(dir);
    _fonts = std::make_unique<FontLibrary>(dir);
}

void SdlBackendBase::CloseResources() {
    _fonts.reset();
    _pictures.reset();
}

bool SaveSurfacePng(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    if (path.empty()) {
        Log::Error("Screenshot: no file name");
        return false;
    }
    // The temporary name sits beside the final one, so the rename normally stays within one file
    // system.
    std::string temp = path + ".tmp";
    if (IMG_SavePNG(surface, temp.c_str()) != 0) {
        Log::Error(Format("Screenshot: cannot write '{0}': {1}", path, IMG_GetError()));
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error(Format("Screenshot: cannot write '{0}'", path));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool SaveRendererPng(SDL_Renderer* renderer, Vec2Int size, const std::string& path) {
    if (!renderer || size.x <= 0 || size.y <= 0) return false;
    // The deleter frees the surface on each return below, including the failed read.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    if (!shot) {
        Log::Error(
            Format("Screenshot: cannot make a {0} x {1} picture: {2}", size.x, size.y, SDL_GetError()));
        return false;
    }
    // The surface's own pitch is passed because rows can be padded: 541 RGB pixels take 1623
    // bytes, which SDL rounds up to 1624.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
        Log::Error(Format("Screenshot: cannot read the frame: {0}", SDL_GetError()));
        return false;
    }
    return SaveSurfacePng(shot.get(), path);
}

}  // namespace engine::platform
