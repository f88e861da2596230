#pragma once
// The one way a picture file becomes pixels: LoadPicture reads the file at a path and decodes it
// to 8-bit straight-alpha RGBA; ReadPictureSize reads only its header. Both refuse what they cannot
// read with a short reason and never crash on a malformed file.
#include <optional>
#include <string>

#include "engine/base/Math.h"

struct SDL_Surface;

namespace engine::platform {

// Makes LoadPicture safe to call from several threads at once (the PNG decoder is loaded now, on
// the calling thread, rather than on a first use that could race).
void PrepareLoader();
// An RGBA32 surface the caller frees with SDL_FreeSurface; null with `error` set on failure.
SDL_Surface* LoadPicture(const std::string& fullPath, std::string& error);
// The picture's size from its header (PNG), without decoding; nullopt when the header does not
// tell (another format, or not a picture: LoadPicture then decides).
std::optional<Vec2Int> ReadPictureSize(const std::string& fullPath);

}  // namespace engine::platform
