#pragma once
// Outlines drawn as one picture. A label's outline is eight copies of its text in a row that
// differ only in where they sit, then the text. They are drawn as one texture: the union of the
// raster's coverage at the eight places (offsets rounded to the raster's pixels, the copies that
// would move by more than about 0.7 of a render pixel so are drawn one by one), made once per
// text, raster size and offsets, then tinted and scaled like the text: one scaled blend instead of
// eight. Rings are bounded like the other caches (CacheBounds.h) and go when unused as long as
// texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/DrawList.h"

struct SDL_Texture;

namespace engine::platform {

class FontLibrary;
struct DrawTarget;
struct TextEntry;

class OutlineRings {
public:
    static constexpr size_t kCopies = 8;
    static constexpr int kMaxPad = 64;  // raster pixels a copy may sit from the centre

    // Where the copies sit round their centre, in whole raster pixels (x along axisX, y down
    // -axisY), and the largest of them.
    struct Places {
        int offsets[kCopies][2] = {};
        int pad = 0;
    };
    struct Ring {
        SDL_Texture* texture = nullptr;  // null: could not be made
        Vec2Int size;
        int pad = 0;  // raster pixels added on each side
        size_t bytes = 0;
        int64_t lastFrame = 0;
    };

    // Both borrowed for this object's life.
    OutlineRings(DrawTarget& target, FontLibrary& fonts) : _target(target), _fonts(fonts) {}
    ~OutlineRings() { Release(); }
    OutlineRings(const OutlineRings&) = delete;
    OutlineRings& operator=(const OutlineRings&) = delete;

    // Whether commands i .. i + 7 of `list` (all before `end`) are eight copies of one text, each
    // with finite axes and origin; `centre` is their mean origin (canvas units).
    static bool AreCopies(const DrawList& list, size_t i, size_t end, Vec2& centre);
    // The places of copies i .. i + 7 round `centre` for a raster of `texel` canvas units a pixel
    // drawn at `scale` render pixels a unit; false when a copy cannot take such a place.
    static bool Place(const DrawList& list, size_t i, Vec2 centre, float texel, float scale, Places& out);
    // The ring of `text` (the raster of `cmd`'s text) at `places`, made now if it is new, marked
    // drawn this frame; null when it cannot be made (the copies are then drawn one by one).
    const Ring* For(const TextEntry& text, const DrawCommand& cmd, const Places& places);
    // Lets rings not drawn for kTextKeepFrames go.
    void DropIdle();
    void Release();

private:
    DrawTarget& _target;
    FontLibrary& _fonts;
    std::unordered_map<std::string, Ring> _rings;  // by text, raster size and offsets
    size_t _bytes = 0;
};

}  // namespace engine::platform
