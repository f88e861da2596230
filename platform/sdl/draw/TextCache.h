#pragma once
// Text rasters: each line of text is rendered white with TTF_RenderUTF8_Blended (coverage in
// alpha) and kept as a texture, one raster per font and text, tinted by each command's colour when
// drawn. Least recently drawn first out, bounded by entries and bytes (CacheBounds.h); texts not
// drawn for a while go, so scores and counters shown once do not fill the bound.
//
// Sizes: a text asked at another size than its raster's is drawn scaled from the raster until that
// size has held for two frames (the end of a scaling animation), then rendered anew at it. A text
// that grows past a quarter over its raster is rendered anew at once, so it stays sharp, and while
// it keeps growing (a title popping in) half as large again, so that it is not rendered anew at
// every quarter on its way. A scaling pop-up so costs a few renders, not one per size.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/render/DrawList.h"

struct SDL_Texture;

namespace engine::platform {

class FontLibrary;
struct DrawTarget;

struct TextEntry {
    std::string key;  // font and text
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    int pixelSize = 0;    // the raster's
    int pendingSize = 0;  // another size asked for since pendingSince (0: none)
    int64_t pendingSince = 0;
    int64_t lastFrame = 0;  // drawn last
};

class TextCache {
public:
    // Both borrowed for this object's life.
    TextCache(DrawTarget& target, FontLibrary& fonts) : _target(target), _fonts(fonts) {}
    ~TextCache() { Release(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The raster of the command's text for a line `pixelSize` high (see above for which size it
    // has), marked drawn this frame; null when it cannot be rendered (logged once). Valid until the
    // next call.
    const TextEntry* For(const DrawCommand& cmd, int pixelSize);
    // Lets texts not drawn for kTextKeepFrames go.
    void DropIdle();
    size_t Bytes() const { return _bytes; }
    size_t Count() const { return _lru.size(); }
    void Release();

private:
    bool Render(const DrawCommand& cmd, int pixelSize, TextEntry& entry);
    void Evict();
    void DropOldest();

    DrawTarget& _target;
    FontLibrary& _fonts;
    std::list<TextEntry> _lru;  // most recent first
    std::unordered_map<std::string, std::list<TextEntry>::iterator> _index;
    size_t _bytes = 0;
};

}  // namespace engine::platform
