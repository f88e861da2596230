/*
 * Turns a command's font and text into a cached white texture, rendering on a miss and otherwise
 * reusing or resizing what is there. A list holds the entries and a map finds them by key; both
 * change together. Each hit moves its entry to the front and stamps the frame, so the list stays
 * ordered by last use, which eviction and idle dropping rely on when they look only at the back.
 */
#include "platform/sdl/draw/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/draw/CacheBounds.h"
#include "platform/sdl/draw/DrawTarget.h"

namespace engine::platform {

const TextEntry* TextCache::For(const DrawCommand& cmd, int pixelSize) {
    std::string key;
    key.reserve(cmd.text.size() + cmd.font.size() + 1);
    // The newline keeps font and text apart: without it, "ab" with "c" and "a" with "bc" would
    // share a key.
    key += cmd.font;
    key += '\n';
    key += cmd.text;
    auto found = _index.find(key);
    if (found != _index.end()) {
        _lru.splice(_lru.begin(), _lru, found->second);
        TextEntry& e = *found->second;
        e.lastFrame = _target.frame;
        if (e.pixelSize == pixelSize) {
            e.pendingSize = 0;
            return &e;
        }
        // A size that differs every frame restarts the wait here, so an animation does not settle
        // until it repeats a size in a later frame.
        if (e.pendingSize != pixelSize) {
            e.pendingSize = pixelSize;
            e.pendingSince = _target.frame;
        }
        const bool settled = _target.frame > e.pendingSince;
        // With a raster of 40, a request for 50 still scales it (200 > 200 fails), while 51
        // renders at once, at 76 unless the font limit is lower.
        const bool outgrown = pixelSize * 4 > e.pixelSize * 5;
        if (!settled && !outgrown) return &e;
        const int size =
            settled ? pixelSize : std::min(FontLibrary::kMaxPixelSize, pixelSize + pixelSize / 2);
        Render(cmd, size, e);  // when that fails, the old raster is drawn on
        return &e;
    }
    TextEntry entry;
    entry.key = std::move(key);
    entry.lastFrame = _target.frame;
    if (!Render(cmd, pixelSize, entry)) return nullptr;
    _lru.push_front(std::move(entry));
    // List iterators survive splicing and the removal of other entries, so the map can hold them.
    _index[_lru.front().key] = _lru.begin();
    Evict();
    return &_lru.front();
}

void TextCache::Evict() {
    // From the old end, never the entry just made. Past the budget, what this frame draws stays
    // (evicting it would only render it again next frame); the count and kMaxTextBytes always hold.
    const size_t budget = CacheBudget(_target.size, kMaxTextBytes);
    while (_lru.size() > 1 && (_lru.size() > kMaxTextEntries || _bytes > kMaxTextBytes ||
                               (_bytes > budget && _lru.back().lastFrame < _target.frame)))
        DropOldest();
}

void TextCache::DropOldest() {
    TextEntry& old = _lru.back();
    _bytes -= size_t(old.w) * size_t(old.h) * 4;
    SDL_DestroyTexture(old.texture);
    // The map entry goes first, since the key is read from the list node that pop_back destroys.
    _index.erase(old.key);
    _lru.pop_back();
}

void TextCache::DropIdle() {
    while (!_lru.empty() && _lru.back().lastFrame + kTextKeepFrames < _target.frame) DropOldest();
}

bool TextCache::Render(const DrawCommand& cmd, int pixelSize, TextEntry& entry) {
    TTF_Font* font = _fonts.FontFor(cmd.font, cmd.text, pixelSize);
    if (!font) return false;
    // White glyphs with coverage in alpha; the command's colour tints them through the vertices.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, cmd.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        _target.WarnOnce(kTextTexture,
                         Format("DrawListRenderer: cannot render text '{0}': {1}", cmd.text, TTF_GetError()));
        return false;
    }
    SDL_Texture* tex = _target.ReadableTexture(s);
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) {
        _target.WarnOnce(
            kTextTexture,
            Format("DrawListRenderer: cannot make a text texture ({0} x {1} px): {2}", w, h, SDL_GetError()));
        return false;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    ++_target.stats.textRenders;
    // Every failure has returned by now, so an existing raster is given up only once its
    // replacement exists. Its bytes are subtracted before the old width and height are
    // overwritten.
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        _bytes -= size_t(entry.w) * size_t(entry.h) * 4;
    }
    entry.texture = tex;
    entry.w = w;
    entry.h = h;
    entry.pixelSize = pixelSize;
    entry.pendingSize = 0;
    _bytes += size_t(w) * size_t(h) * 4;
    return true;
}

void TextCache::Release() {
    for (TextEntry& e : _lru)
        if (e.texture) SDL_DestroyTexture(e.texture);
    _lru.clear();
    _index.clear();
    _bytes = 0;
}

}  // namespace engine::platform
