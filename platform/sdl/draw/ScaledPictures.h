#pragma once
// Pictures kept at their drawn size (software renderer). SDL's software renderer scales a picture
// anew at every copy; a picture drawn at the same scaled size two frames running is scaled once
// into a texture of that size and copied 1:1 from then on. The passing sizes of an animation are
// never kept (a size is kept only when it comes back the next frame). Opaque pictures are kept in
// the target's format, so their copy is a plain copy of rows; see-through ones are scaled by our
// scaler (SDL's pixels) into a streaming texture, whose pixels FrameBlends can blend in place.
//
// Bounded by CacheBudget with kMaxScaledBytes, the least recently drawn going first (never one
// drawn this frame or the one before); sizes unused for kScaledKeepFrames go. Pictures larger than
// an eighth of the target (the background, the board plate) are left to the static layer, which
// holds them drawn already: keeping them as well would cost their memory twice.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/render/DrawList.h"

struct SDL_Texture;

namespace engine::platform {

struct CopyQuad;
struct DrawTarget;
struct Picture;

class ScaledPictures {
public:
    explicit ScaledPictures(DrawTarget& target) : _target(target) {}  // borrowed for this object's life
    ~ScaledPictures() { Release(); }
    ScaledPictures(const ScaledPictures&) = delete;
    ScaledPictures& operator=(const ScaledPictures&) = delete;

    // `picture` at the quad's drawn size, once that size has been drawn two frames in a row; null
    // to draw it scaled as usual.
    SDL_Texture* For(const Picture& picture, const CopyQuad& quad);
    // Lets sizes not drawn for kScaledKeepFrames go (a window resized, a scene left).
    void DropIdle();
    size_t Bytes() const { return _bytes; }
    void Release();

private:
    struct Key {
        TextureId id;
        int sx, sy, sw, sh, w, h;
        bool operator==(const Key& o) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int64_t lastFrame = 0;
        size_t bytes = 0;
    };
    // Drops the pictures least recently drawn (not this frame or the one before) until `bytes`
    // more fit the budget; false when they do not.
    bool MakeRoom(size_t bytes, size_t budget);

    DrawTarget& _target;
    std::unordered_map<Key, Entry, KeyHash> _scaled;
    size_t _bytes = 0;
};

}  // namespace engine::platform
