#pragma once
// What the window and headless backends share: the pictures and fonts behind TextureSize and
// MeasureText (so layout is the same with or without a window), and PNG writing.
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PictureStore.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::platform {

class SdlBackendBase : public Backend {
public:
    Vec2Int TextureSize(std::string_view path) override;
    TextMetrics MeasureText(std::string_view font, float fontSize, std::string_view utf8) override;

    // Null until OpenResources ran.
    PictureStore* Pictures() { return _pictures.get(); }
    FontLibrary* Fonts() { return _fonts.get(); }

protected:
    // Pictures and fonts from `assetsDir` ("" = Application::AssetsPath()).
    void OpenResources(const std::string& assetsDir);
    void CloseResources();

    std::unique_ptr<PictureStore> _pictures;
    std::unique_ptr<FontLibrary> _fonts;
};

// Writes `surface` as PNG through a temporary file renamed over `path`, so a half-written picture
// never stands under the final name. False (logged) on failure.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path);
// Reads the renderer's current target (`size` pixels) and writes it as an opaque RGB PNG (a
// window's back buffer may carry no meaningful alpha).
bool SaveRendererPng(SDL_Renderer* renderer, Vec2Int size, const std::string& path);

}  // namespace engine::platform
