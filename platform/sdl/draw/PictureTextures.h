#pragma once
// The textures of the pictures a draw list names, by TextureId. A picture becomes a texture the
// first time a command draws it; the store's pixels are released then, so each picture is held
// once, as its texture. What the pixels allow is noted with it: an opaque picture is copied
// without blending, a picture of one colour (a white strip tinted) is drawn as a plain fill, and on
// the software renderer each row's longest run of one colour is kept (ColourFills draws a part of
// rows of one colour as fills).
//
// On the software renderer textures are streaming ones whose pixels can be read (ScaledCopies,
// FrameBlends): opaque pictures in the target's format, so scaling one goes straight into the
// target; the others in ARGB8888. A picture that cannot be read or made stays known as missing
// (null texture), so it is neither retried nor logged again. Large pictures missing from the
// frames for a while let their textures go (CacheBounds.h).
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Texture;

namespace engine::platform {

class PictureStore;
struct DrawTarget;

struct Picture {
    TextureId id = 0;
    SDL_Texture* texture = nullptr;
    Vec2Int size;
    bool opaque = false;
    bool uniform = false;
    uint8_t rgba[4] = {255, 255, 255, 255};  // the colour of a uniform picture
    int64_t lastFrame = 0;                   // drawn last
    // Software renderer: each row's longest run of one colour (a panel's middle and its top and
    // bottom edges are rows of one colour each, a gradient).
    struct RowRun {
        uint16_t first = 0, end = 0;  // columns
        uint8_t rgba[4] = {0, 0, 0, 0};
    };
    std::vector<RowRun> rows;
};

class PictureTextures {
public:
    // Both borrowed for this object's life.
    PictureTextures(DrawTarget& target, PictureStore& store) : _target(target), _store(store) {}
    ~PictureTextures() { Release(); }
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The picture `id` (made now if it is new), marked drawn this frame; its texture is null when
    // the id is unknown or the picture could not be read or made (logged once).
    const Picture* For(TextureId id);
    // Whether `id` has been asked for (made or known missing).
    bool Knows(TextureId id) const { return _pictures.count(id) != 0; }
    // Lets the textures of large pictures missing from the frames for a while go. What `list`
    // holds counts as drawn: a partial redraw or the static layer may leave a picture undrawn for
    // long while it still shows.
    void DropIdle(const DrawList& list);
    // Pictures that have a texture now.
    size_t TextureCount() const;
    void Release();

private:
    DrawTarget& _target;
    PictureStore& _store;
    std::unordered_map<TextureId, Picture> _pictures;  // null texture: could not be made
};

}  // namespace engine::platform
