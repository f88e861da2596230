#include "platform/sdl/DrawListRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "engine/base/Log.h"
#include "engine/render/RenderBackend.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LinearStretch.h"
#include "platform/sdl/ModulatedBlend.h"
#include "platform/sdl/PictureStore.h"

namespace engine::platform {

namespace {

enum WarnKind { kBadIndices = 0, kUnknownTexture, kTextTexture, kBadText, kHugeTriangle };

Uint8 ToByte(float v) {
    if (!(v > 0.f)) return 0;  // also NaN
    if (v >= 1.f) return 255;
    return Uint8(std::lround(v * 255.f));
}

SDL_Color ToSdl(const Color& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float ClampUv(float v) { return v > 0.f ? std::min(v, 1.f) : 0.f; }  // NaN -> 0

// SDL's software rasteriser works in 32-bit ints on corners truncated to whole pixels and doubled
// (one bit of sub-pixel precision). Its edge functions multiply two coordinate differences and
// subtract two such products; with no edge longer than this many pixels they stay below 2^30.
constexpr float kSoftwareMaxEdge = 8192.f;
// Corners farther out than this are not drawn there (float -> int conversions would overflow).
constexpr float kSoftwareMaxCoordinate = 16777216.f;
// Halvings of one triangle before giving up on it; from the largest coordinates to the smallest
// edge limit takes fewer than 20.
constexpr int kMaxSplitDepth = 24;

// The longest edge (render pixels) a textured triangle may have on the software renderer. SDL 2.26
// computes `texel * doubledArea` in an int for a corner's texel coordinate (up to the texture's
// larger side) and the area in its doubled coordinates: 4x the parallelogram, at most
// 4 * sqrt(3)/2 * edge^2 for a triangle whose edges are all at most `edge`. Kept below 2^30 with
// three pixels of room for the truncated corners.
float SoftwareEdgeLimit(Vec2Int texSize) {
    double texels = std::max({texSize.x, texSize.y, 1});
    double edge = std::sqrt(double(1 << 30) / (2.0 * std::sqrt(3.0) * texels)) - 3.0;
    return float(std::clamp(edge, 8.0, double(kSoftwareMaxEdge)));
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The vertex halfway between two; symmetric in its arguments, so both triangles beside an edge
// make the very same middle vertex.
SDL_Vertex Middle(const SDL_Vertex& p, const SDL_Vertex& q) {
    SDL_Vertex m;
    m.position = SDL_FPoint{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f};
    m.tex_coord = SDL_FPoint{(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f};
    m.color = SDL_Color{Uint8((p.color.r + q.color.r + 1) / 2), Uint8((p.color.g + q.color.g + 1) / 2),
                        Uint8((p.color.b + q.color.b + 1) / 2), Uint8((p.color.a + q.color.a + 1) / 2)};
    return m;
}

float SquaredDistance(const SDL_Vertex& p, const SDL_Vertex& q) {
    float dx = p.position.x - q.position.x, dy = p.position.y - q.position.y;
    return dx * dx + dy * dy;
}

void SetBlend(SDL_Texture* tex, SDL_BlendMode mode) {
    SDL_BlendMode now = SDL_BLENDMODE_BLEND;
    if (SDL_GetTextureBlendMode(tex, &now) != 0 || now != mode) SDL_SetTextureBlendMode(tex, mode);
}

// A picture's colour (r, g, b, a bytes) times a tint.
SDL_Color Tinted(const uint8_t* rgba, SDL_Color tint) {
    auto mul = [](uint8_t a, uint8_t b) { return Uint8((unsigned(a) * unsigned(b) + 127) / 255); };
    return SDL_Color{mul(rgba[0], tint.r), mul(rgba[1], tint.g), mul(rgba[2], tint.b), mul(rgba[3], tint.a)};
}

void SetModulation(SDL_Texture* tex, SDL_Color c) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    if (r != c.r || g != c.g || b != c.b) SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_GetTextureAlphaMod(tex, &a);
    if (a != c.a) SDL_SetTextureAlphaMod(tex, c.a);
}

}  // namespace

struct DrawListRenderer::CopyQuad {
    SDL_Rect source{};   // texels
    SDL_FRect target{};  // render pixels
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};
};

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, PictureStore& pictures, FontLibrary& fonts)
    : _renderer(renderer), _pictures(pictures), _fonts(fonts) {
    _layerFormat = SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) == 0) {
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // Only the software renderer keeps its target's pixels from one frame to the next.
        _partialAllowed = _software;
    }
}

DrawListRenderer::~DrawListRenderer() { ReleaseTextures(); }

void DrawListRenderer::SetPartialRedraw(bool on) {
    _partialAllowed = on && _software;
    _lastKeys.clear();
    DropLayer();
}

void DrawListRenderer::ReleaseTextures() {
    DropScaled();
    if (_scratch) SDL_DestroyTexture(_scratch);
    _scratch = nullptr;
    _scratchSize = {};
    DropRings();
    if (_strip) SDL_DestroyTexture(_strip);
    _strip = nullptr;
    if (_rowStrip) SDL_DestroyTexture(_rowStrip);
    _rowStrip = nullptr;
    _rowStripWidth = 0;
    _stripWidth = 0;
    DropLayer();
    _lastKeys.clear();
    for (auto& [id, pic] : _pictureTextures)
        if (pic.texture) SDL_DestroyTexture(pic.texture);
    _pictureTextures.clear();
    for (TextEntry& e : _textLru)
        if (e.texture) SDL_DestroyTexture(e.texture);
    _textLru.clear();
    _textIndex.clear();
    _textBytes = 0;
}

void DrawListRenderer::WarnOnce(int kind, const std::string& text) {
    uint32_t bit = 1u << kind;
    if (_warned & bit) return;
    _warned |= bit;
    Log::Warning(text);
}

const DrawListRenderer::Picture* DrawListRenderer::PictureFor(TextureId id) {
    auto it = _pictureTextures.find(id);
    if (it != _pictureTextures.end()) {
        it->second.lastFrame = _frame;
        return &it->second;
    }
    Picture pic;
    pic.id = id;
    pic.lastFrame = _frame;
    const std::string& path = TextureRegistry::Path(id);
    if (path.empty()) {
        WarnOnce(kUnknownTexture,
                 Format("DrawListRenderer: unknown texture id {0}; such commands are skipped", id));
    } else if (SDL_Surface* s = _pictures.Surface(path)) {
        // The store's pictures are RGBA32: bytes r, g, b, a.
        const auto* row = static_cast<const uint8_t*>(s->pixels);
        bool opaque = true, uniform = s->w > 0 && s->h > 0;
        if (uniform) std::copy(row, row + 4, pic.rgba);
        for (int y = 0; y < s->h && (opaque || uniform); ++y, row += s->pitch)
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* px = row + x * 4;
                opaque = opaque && px[3] == 255;
                uniform = uniform && px[0] == pic.rgba[0] && px[1] == pic.rgba[1] && px[2] == pic.rgba[2] &&
                          px[3] == pic.rgba[3];
            }
        // The software renderer scales a picture of another pixel format than its target through
        // a temporary surface of the drawn size (32 MiB a second for a full-screen background at
        // 1080 x 1920); an opaque picture in the target's format is scaled straight into it.
        // The others are kept in ARGB8888, the format text is drawn in and the one of the scratch
        // they are scaled through (see CopyScaledPart).
        // There the pixels are converted straight into the texture, so a large picture is not
        // held a third time, converted, while its texture is made (the highest mark of memory).
        if (_software) {
            const uint32_t format =
                opaque && _layerFormat != 0 ? _layerFormat : uint32_t(SDL_PIXELFORMAT_ARGB8888);
            pic.texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
            void* pixels = nullptr;
            int pitch = 0;
            bool converted = false;
            if (pic.texture && SDL_LockTexture(pic.texture, nullptr, &pixels, &pitch) == 0) {
                converted = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, format,
                                              pixels, pitch) == 0;
                SDL_UnlockTexture(pic.texture);
            }
            if (!converted && pic.texture) {
                SDL_DestroyTexture(pic.texture);
                pic.texture = nullptr;
            }
        } else {
            pic.texture = SDL_CreateTextureFromSurface(_renderer, s);
        }
        if (!pic.texture) {
            Log::Error(Format("DrawListRenderer: cannot make a texture of '{0}': {1}", path, SDL_GetError()));
        } else {
            SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
            pic.size = {s->w, s->h};
            pic.opaque = opaque;
            pic.uniform = uniform;
            if (_software && !uniform && s->w <= UINT16_MAX) {
                pic.rows.resize(size_t(s->h));
                const auto* line = static_cast<const uint8_t*>(s->pixels);
                for (int y = 0; y < s->h; ++y, line += s->pitch) {
                    Picture::RowRun& best = pic.rows[size_t(y)];
                    for (int x = 0; x < s->w;) {
                        int end = x + 1;
                        while (end < s->w && std::equal(line + end * 4, line + end * 4 + 4, line + x * 4))
                            ++end;
                        if (end - x > best.end - best.first) {
                            best.first = uint16_t(x);
                            best.end = uint16_t(end);
                            std::copy(line + x * 4, line + x * 4 + 4, best.rgba);
                        }
                        x = end;
                    }
                }
            }
        }
        // The texture holds the pixels from now on.
        _pictures.ReleasePixels(path);
    }
    return &_pictureTextures.emplace(id, pic).first->second;
}

const DrawListRenderer::TextEntry* DrawListRenderer::TextTexture(const DrawCommand& cmd, int pixelSize) {
    // One raster per text and font. A text asked at another size is drawn scaled from it until that
    // size has held for two frames (the end of a scaling animation), then rendered anew at it;
    // a text that grows past a quarter over its raster is rendered anew at once, so it stays sharp,
    // and while it keeps growing (a title popping in) half as large again, so that it is not
    // rendered anew at every quarter on its way.
    std::string key;
    key.reserve(cmd.text.size() + cmd.font.size() + 1);
    key += cmd.font;
    key += '\n';
    key += cmd.text;
    auto found = _textIndex.find(key);
    if (found != _textIndex.end()) {
        _textLru.splice(_textLru.begin(), _textLru, found->second);
        TextEntry& e = *found->second;
        e.lastFrame = _frame;
        if (e.pixelSize == pixelSize) {
            e.pendingSize = 0;
            return &e;
        }
        if (e.pendingSize != pixelSize) {
            e.pendingSize = pixelSize;
            e.pendingSince = _frame;
        }
        const bool settled = _frame > e.pendingSince;
        const bool outgrown = pixelSize * 4 > e.pixelSize * 5;
        if (!settled && !outgrown) return &e;
        const int size =
            settled ? pixelSize : std::min(FontLibrary::kMaxPixelSize, pixelSize + pixelSize / 2);
        if (!RenderText(cmd, size, e)) return &e;  // keep drawing the old raster
        return &e;
    }
    TextEntry entry;
    entry.key = std::move(key);
    entry.lastFrame = _frame;
    if (!RenderText(cmd, pixelSize, entry)) return nullptr;
    _textLru.push_front(std::move(entry));
    _textIndex[_textLru.front().key] = _textLru.begin();
    EvictTexts();
    return &_textLru.front();
}

size_t DrawListRenderer::CacheBudget(Vec2Int pixelSize, size_t ceiling) {
    const size_t targetBytes = size_t(std::max(0, pixelSize.x)) * size_t(std::max(0, pixelSize.y)) * 4;
    return std::clamp(targetBytes / 4, std::min(kMinCacheBytes, ceiling), ceiling);
}

void DrawListRenderer::EvictTexts() {
    // From the old end, never the entry just made. Past the budget, what this frame draws stays
    // (evicting it would only render it again next frame); the count and kMaxTextBytes always hold.
    const size_t budget = CacheBudget(_targetSize, kMaxTextBytes);
    while (_textLru.size() > 1 && (_textLru.size() > kMaxTextEntries || _textBytes > kMaxTextBytes ||
                                   (_textBytes > budget && _textLru.back().lastFrame < _frame))) {
        TextEntry& old = _textLru.back();
        _textBytes -= size_t(old.w) * size_t(old.h) * 4;
        SDL_DestroyTexture(old.texture);
        _textIndex.erase(old.key);
        _textLru.pop_back();
    }
}

SDL_Texture* DrawListRenderer::TextureOf(SDL_Surface* s) {
    if (!_software) return SDL_CreateTextureFromSurface(_renderer, s);
    // On the software renderer a streaming texture in ARGB8888, written once: its pixels can be
    // read to scale only the part of a copy that shows (CopyScaledPart).
    SDL_Texture* t =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        const bool ok = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch,
                                          SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockTexture(t);
        if (ok) return t;
    }
    if (t) SDL_DestroyTexture(t);
    return nullptr;
}

bool DrawListRenderer::RenderText(const DrawCommand& cmd, int pixelSize, TextEntry& entry) {
    TTF_Font* font = _fonts.FontAt(cmd.font, pixelSize);
    if (!font) return false;
    // White glyphs with coverage in alpha; the command's colour tints them through the vertices.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, cmd.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        WarnOnce(kTextTexture,
                 Format("DrawListRenderer: cannot render text '{0}': {1}", cmd.text, TTF_GetError()));
        return false;
    }
    SDL_Texture* tex = TextureOf(s);
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) {
        WarnOnce(kTextTexture, Format("DrawListRenderer: cannot make a text texture ({0} x {1} px): {2}", w,
                                      h, SDL_GetError()));
        return false;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    ++_stats.textRenders;
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        _textBytes -= size_t(entry.w) * size_t(entry.h) * 4;
    }
    entry.texture = tex;
    entry.w = w;
    entry.h = h;
    entry.pixelSize = pixelSize;
    entry.pendingSize = 0;
    _textBytes += size_t(w) * size_t(h) * 4;
    return true;
}

namespace {
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void DrawListRenderer::SetClip(const DrawCommand& cmd, const CanvasMapping& mapping, bool& visible) {
    visible = true;
    if (!cmd.clipped && !_partial) {
        if (_clipOn) {
            SDL_RenderSetClipRect(_renderer, nullptr);
            _clipOn = false;
        }
        return;
    }
    PixelRect r =
        cmd.clipped ? mapping.ClipToRender(cmd.clip) : PixelRect{0, 0, _targetSize.x, _targetSize.y};
    if (_partial) r = Intersect(r, _dirty);
    if (r.IsEmpty()) {
        visible = false;  // an empty clip shows nothing; some SDL drivers would read it as "no clip"
        return;
    }
    if (_clipOn && r == _clip) return;
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(_renderer, &sr);
    _clip = r;
    _clipOn = true;
}

void DrawListRenderer::DrawTriangles(const DrawList& list, const DrawCommand& cmd) {
    uint64_t first = cmd.firstIndex, count = cmd.indexCount - cmd.indexCount % 3;
    if (count == 0) return;
    if (first + count > list.indices.size()) {
        WarnOnce(kBadIndices,
                 "DrawListRenderer: a command's indices run past the index list; such commands are skipped");
        ++_stats.skipped;
        return;
    }
    for (uint64_t i = first; i < first + count; ++i) {
        if (list.indices[i] >= list.vertices.size()) {
            WarnOnce(kBadIndices,
                     "DrawListRenderer: an index points past the vertex list; such commands are skipped");
            ++_stats.skipped;
            return;
        }
    }
    const Picture* picture = nullptr;
    if (cmd.texture != 0) {
        picture = PictureFor(cmd.texture);
        if (!picture->texture) {
            ++_stats.skipped;
            return;
        }
    }
    SDL_Texture* tex = picture ? picture->texture : nullptr;
    Vec2Int texSize = picture ? picture->size : Vec2Int{};
    if (!DrawMesh(tex, texSize, _vertices.data(), int(_vertices.size()), _indices.data() + first, int(count),
                  picture)) {
        ++_stats.skipped;
        return;
    }
    ++_stats.triangleCommands;
}

bool DrawListRenderer::FindCopyQuad(Vec2Int texSize, const SDL_Vertex* verts, const int* six,
                                    CopyQuad& out) const {
    // Four distinct corners, two triangles of three distinct corners each sharing a diagonal.
    if (six[0] == six[1] || six[1] == six[2] || six[0] == six[2] || six[3] == six[4] || six[4] == six[5] ||
        six[3] == six[5])
        return false;
    int corners[4];
    int n = 0, shared = 0;
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int j = 0; j < n; ++j) seen = seen || corners[j] == six[k];
        if (seen) {
            ++shared;
            continue;
        }
        if (n == 4) return false;
        corners[n++] = six[k];
    }
    if (n != 4 || shared != 2) return false;

    const SDL_Vertex& v0 = verts[corners[0]];
    float x0 = v0.position.x, x1 = x0, y0 = v0.position.y, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        const SDL_Vertex& v = verts[corners[k]];
        if (!SameColor(v.color, v0.color)) return false;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    constexpr float kEdge = 1e-3f;  // render pixels
    if (!(x1 - x0 > kEdge && y1 - y0 > kEdge)) return false;
    // Slot per corner: bit 0 right, bit 1 bottom; all four slots once.
    const SDL_Vertex* at[4] = {nullptr, nullptr, nullptr, nullptr};
    int slotOf[4];
    for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& v = verts[corners[k]];
        bool left = std::fabs(v.position.x - x0) <= kEdge, right = std::fabs(v.position.x - x1) <= kEdge;
        bool top = std::fabs(v.position.y - y0) <= kEdge, bottom = std::fabs(v.position.y - y1) <= kEdge;
        if (left == right || top == bottom) return false;
        int slot = (right ? 1 : 0) | (bottom ? 2 : 0);
        if (at[slot]) return false;
        at[slot] = &v;
        slotOf[k] = slot;
    }
    // The shared corners must be opposite ones, or the triangles overlap instead of tiling.
    int sharedSlots = 0;
    for (int k = 0; k < 4; ++k) {
        int hits = 0;
        for (int j = 0; j < 6; ++j) hits += six[j] == corners[k] ? 1 : 0;
        if (hits == 2) sharedSlots ^= slotOf[k];
    }
    if (sharedSlots != 3) return false;
    // Unrotated picture: u depends on x only, v on y only.
    const SDL_Vertex &tl = *at[0], &tr = *at[1], &bl = *at[2], &br = *at[3];
    if (tl.tex_coord.x != bl.tex_coord.x || tr.tex_coord.x != br.tex_coord.x ||
        tl.tex_coord.y != tr.tex_coord.y || bl.tex_coord.y != br.tex_coord.y)
        return false;
    float uLeft = tl.tex_coord.x, uRight = tr.tex_coord.x, vTop = tl.tex_coord.y, vBottom = bl.tex_coord.y;
    if (uLeft == uRight || vTop == vBottom) return false;
    // Copies take whole texels. The accelerated renderers sample between texels, so a picture cut
    // inside a texel (a bar filled 37 %) stays on the triangle path there; the software renderer
    // rounds texel coordinates on both paths.
    float s0 = std::min(uLeft, uRight) * float(texSize.x), s1 = std::max(uLeft, uRight) * float(texSize.x);
    float t0 = std::min(vTop, vBottom) * float(texSize.y), t1 = std::max(vTop, vBottom) * float(texSize.y);
    if (!_software) {
        constexpr float kTexel = 0.01f;
        for (float e : {s0, s1, t0, t1})
            if (std::fabs(e - std::round(e)) > kTexel) return false;
    }
    out.source = SDL_Rect{int(std::lround(s0)), int(std::lround(t0)), 0, 0};
    out.source.w = int(std::lround(s1)) - out.source.x;
    out.source.h = int(std::lround(t1)) - out.source.y;
    if (out.source.w <= 0 || out.source.h <= 0) return false;
    int flip = SDL_FLIP_NONE;
    if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
    out.flip = SDL_RendererFlip(flip);
    out.color = v0.color;
    if (_software) {
        // A scaled copy reaching past the target is first scaled whole into a surface of its own
        // size (SDL 2.26); beyond twice the target's area that costs more than cut triangles, and
        // far enough out it does not fit in memory at all.
        float w = float(_targetSize.x), h = float(_targetSize.y);
        bool inside = x0 >= -0.5f && y0 >= -0.5f && x1 <= w + 0.5f && y1 <= h + 0.5f;
        if (!inside && (x0 < -w || y0 < -h || x1 > 2.f * w || y1 > 2.f * h ||
                        double(x1 - x0) * double(y1 - y0) > 2.0 * double(w) * double(h)))
            return false;
        // SDL truncates the target rectangle to whole pixels; rounding its edges instead covers the
        // pixels whose centres the two triangles cover, and neighbouring pieces meet without gaps.
        float left = std::floor(x0 + 0.5f), right = std::floor(x1 + 0.5f);
        float top = std::floor(y0 + 0.5f), bottom = std::floor(y1 + 0.5f);
        out.target = SDL_FRect{left, top, right - left, bottom - top};
    } else {
        out.target = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

namespace {
uint32_t FormatOf(SDL_Texture* texture) {
    uint32_t format = 0;
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 ? format : 0;
}
}  // namespace

bool DrawListRenderer::DrawCopyQuad(SDL_Texture* tex, const CopyQuad& quad, const Picture* picture) {
    if (quad.target.w <= 0.f || quad.target.h <= 0.f) {  // covers no pixel centre
        ++_stats.copiedQuads;
        return true;
    }
    if (picture && picture->uniform) {
        // One colour all over: a fill of that colour times the tint, the same pixels a copy gives.
        ++_stats.filledQuads;
        return FillColor(quad.target, Tinted(picture->rgba, quad.color));
    }
    if (picture && _software && _rowFills && quad.flip == SDL_FLIP_NONE &&
        int64_t(quad.target.w) * int64_t(quad.target.h) >= kRowFillMinPixels &&
        RowsOfOneColour(*picture, quad.source)) {
        ++_stats.rowFilledQuads;
        return FillRows(*picture, quad);
    }
    ++_stats.copiedQuads;
    const bool opaque = picture && picture->opaque && quad.color.a == 255;
    // The software renderer scales a picture anew at every copy; one drawn at the same size frame
    // after frame is scaled once and then copied as it is.
    if (SDL_Texture* scaled = picture ? ScaledPicture(*picture, quad) : nullptr) {
        ++_stats.scaledCopies;
        SDL_Rect target{int(quad.target.x), int(quad.target.y), int(quad.target.w), int(quad.target.h)};
        if (!opaque &&
            BlendDirect(scaled, SDL_Rect{0, 0, target.w, target.h}, target.x, target.y, quad.color))
            return true;
        SetModulation(scaled, quad.color);
        SetBlend(scaled, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return SDL_RenderCopy(_renderer, scaled, nullptr, &target) == 0;
    }
    // SDL's software renderer cuts a copy's target rectangle to whole pixels the same way.
    const int w = int(quad.target.w), h = int(quad.target.h);
    const PixelRect to{int(quad.target.x), int(quad.target.y), w, h};
    // Only the part inside the clip and the target is scaled (see LinearStretch.h), sampled as
    // the whole copy is, so a redrawn region shows no seam where it ends. An untinted opaque
    // picture in the target's format that no clip cuts is scaled by SDL straight into the target,
    // sampled the same.
    const PixelRect room = _clipOn ? _clip : PixelRect{0, 0, _targetSize.x, _targetSize.y};
    const PixelRect shown = Intersect(to, room);
    const bool straight = opaque && quad.color.r == 255 && quad.color.g == 255 && quad.color.b == 255 &&
                          shown == to && FormatOf(tex) == _layerFormat;
    if (_software && picture && quad.flip == SDL_FLIP_NONE && w > 0 && h > 0 && !straight &&
        (w != quad.source.w || h != quad.source.h)) {
        if (shown.IsEmpty()) return true;
        if (CopyScaledPart(*picture, quad, to, shown, opaque)) return true;
    }
    if (!opaque && quad.flip == SDL_FLIP_NONE && w == quad.source.w && h == quad.source.h &&
        BlendDirect(tex, quad.source, to.x, to.y, quad.color))
        return true;
    SetModulation(tex, quad.color);
    // An opaque picture at full alpha covers what is below: no blending needed.
    SetBlend(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int rc = quad.flip == SDL_FLIP_NONE
                 ? SDL_RenderCopyF(_renderer, tex, &quad.source, &quad.target)
                 : SDL_RenderCopyExF(_renderer, tex, &quad.source, &quad.target, 0.0, nullptr, quad.flip);
    return rc == 0;
}

bool DrawListRenderer::CopyScaledPart(const Picture& picture, const CopyQuad& quad, const PixelRect& to,
                                      const PixelRect& shown, bool opaque) {
    const SDL_Rect& from = quad.source;
    if (from.x < 0 || from.y < 0 || from.x + from.w > picture.size.x || from.y + from.h > picture.size.y)
        return false;
    // The scratch is ARGB8888. An opaque picture in RGB888 has its colours in the same bytes and is
    // copied without blending, which leaves the fourth byte unread; others take SDL's path.
    const uint32_t format = FormatOf(picture.texture);
    if (format != SDL_PIXELFORMAT_ARGB8888 && !(format == SDL_PIXELFORMAT_RGB888 && opaque)) return false;
    SDL_Texture* scratch = StretchScratch();
    if (!scratch) return false;
    // The software renderer's streaming textures are their pixels: locking one reads them.
    void* source = nullptr;
    int sourcePitch = 0;
    if (SDL_LockTexture(picture.texture, nullptr, &source, &sourcePitch) != 0) return false;
    const auto* first =
        static_cast<const uint8_t*>(source) + std::ptrdiff_t(from.y) * sourcePitch + from.x * 4;
    const bool byRows =
        !opaque && _rowFills && !picture.rows.empty() && int64_t(shown.w) * shown.h >= kRowFillMinPixels;
    // The part is scaled and drawn a chunk of rows at a time, so the scratch stays one small
    // texture however large the copy. Chunks end on the bands BlendScaledByRows counts.
    bool ok = true;
    const int end = shown.y + shown.h;
    for (int y = shown.y; y < end;) {
        const int band = (y >= 0 ? y : y - kStripRows + 1) / kStripRows * kStripRows;
        const int next = std::min(end, band + _scratchSize.y);
        const PixelRect chunk{shown.x, y, shown.w, next - y};
        const SDL_Rect part{0, 0, chunk.w, chunk.h};
        void* out = nullptr;
        int outPitch = 0;
        bool scaled = SDL_LockTexture(scratch, &part, &out, &outPitch) == 0;
        if (scaled) {
            scaled = StretchLinear(first, sourcePitch, from.w, from.h, to.w, to.h,
                                   StretchPart{chunk.x - to.x, chunk.y - to.y, chunk.w, chunk.h},
                                   static_cast<uint8_t*>(out), outPitch);
            SDL_UnlockTexture(scratch);
        }
        if (!scaled) {
            if (y == shown.y) {  // nothing drawn yet: SDL's path draws it all
                SDL_UnlockTexture(picture.texture);
                return false;
            }
            ok = false;
            break;
        }
        if (byRows) {
            ok = BlendScaledByRows(picture, quad, to, chunk, scratch) && ok;
        } else if (opaque || !BlendDirect(scratch, part, chunk.x, chunk.y, quad.color)) {
            SetModulation(scratch, quad.color);
            SetBlend(scratch, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_Rect target{chunk.x, chunk.y, chunk.w, chunk.h};
            ok = SDL_RenderCopy(_renderer, scratch, &part, &target) == 0 && ok;
        }
        y = next;
    }
    SDL_UnlockTexture(picture.texture);
    return ok;
}

bool DrawListRenderer::BlendScaledByRows(const Picture& picture, const CopyQuad& quad, const PixelRect& to,
                                         const PixelRect& shown, SDL_Texture* scratch) {
    // SDL blends a picture's own alpha pixel by pixel, at about four times the cost of blending
    // rows of one colour and one alpha. A see-through plate is mostly one colour: in each band of
    // kStripRows target rows (counted from the target's top, so every region cuts the same bands)
    // the columns that sample only a run of one colour in every row are blended as such rows, and
    // the rest is copied from the scaled part in the scratch.
    const SDL_Rect& from = quad.source;
    const LinearAxis across(from.w, to.w), down(from.h, to.h);
    // The first target column whose chosen source pixel is at or past `column`.
    auto firstAt = [&](int column, bool second) {
        int lo = 0, hi = to.w;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const LinearSample s = across.At(mid);
            if ((second ? s.second : s.first) >= column)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    bool ok = true;
    auto copy = [&](int y0, int y1, int x0, int x1) {  // target pixels, from the scratch
        if (y1 <= y0 || x1 <= x0) return;
        const SDL_Rect part{x0 - shown.x, y0 - shown.y, x1 - x0, y1 - y0};
        if (BlendDirect(scratch, part, x0, y0, quad.color)) return;
        SetModulation(scratch, quad.color);
        SetBlend(scratch, SDL_BLENDMODE_BLEND);
        const SDL_Rect target{x0, y0, x1 - x0, y1 - y0};
        ok = SDL_RenderCopy(_renderer, scratch, &part, &target) == 0 && ok;
    };
    SDL_Color colors[kStripRows];
    const int end = shown.y + shown.h, right = shown.x + shown.w;
    int pending = shown.y;  // the first shown row not drawn yet
    const int firstBand = (shown.y >= 0 ? shown.y : shown.y - kStripRows + 1) / kStripRows * kStripRows;
    for (int band = firstBand; band < end; band += kStripRows) {
        const int b0 = std::max(band, to.y), b1 = std::min(band + kStripRows, to.y + to.h);
        int a = 0, b = to.w;  // the band's columns of one colour, from to.x
        bool uniform = b1 > b0;
        for (int y = b0; y < b1 && uniform; ++y) {
            const LinearSample s = down.At(y - to.y);
            const Picture::RowRun& r0 = picture.rows[size_t(from.y + s.first)];
            const Picture::RowRun& r1 = picture.rows[size_t(from.y + s.second)];
            // Two rows of one colour each blend to one colour down, as FillRows computes it.
            const int first = std::max(int(std::max(r0.first, r1.first)) - from.x, 0);
            const int last = std::min(int(std::min(r0.end, r1.end)) - from.x, from.w);
            a = std::max(a, firstAt(first, false));
            b = std::min(b, firstAt(last, true));
            uint8_t blended[4];
            for (int k = 0; k < 4; ++k)
                blended[k] = uint8_t(((128u - s.frac) * r0.rgba[k] + s.frac * r1.rgba[k]) >> 7);
            colors[y - b0] = Tinted(blended, quad.color);
            uniform = b - a >= kRowBlendMinColumns && colors[y - b0].a == colors[0].a;
        }
        const int y0 = std::max(b0, shown.y), y1 = std::min(b1, end);
        const int x0 = std::max(shown.x, to.x + a), x1 = std::min(right, to.x + b);
        if (!uniform || y1 <= y0 || x1 <= x0) continue;  // copied with the rows around it
        copy(pending, y0, shown.x, right);
        pending = y1;
        copy(y0, y1, shown.x, x0);
        copy(y0, y1, x1, right);
        const SDL_Color* rows = colors + (y0 - b0);
        if (rows[0].a == 255) {
            for (int y = y0; y < y1;) {
                int next = y + 1;
                while (next < y1 && SameColor(rows[next - y0], rows[y - y0])) ++next;
                const SDL_FRect lines{float(x0), float(y), float(x1 - x0), float(next - y)};
                ok = FillColor(lines, rows[y - y0]) && ok;
                y = next;
            }
        } else if (rows[0].a != 0) {
            ok = BlendRows(x0, y0, x1 - x0, rows, y1 - y0) && ok;
        }
        ++_stats.rowBlendedBands;
    }
    copy(pending, end, shown.x, right);
    return ok;
}

bool DrawListRenderer::FillColor(const SDL_FRect& rect, SDL_Color c) {
    if (c.a == 0) return true;
    if (c.a < 255 && BlendOverFrame(rect, c)) return true;
    if (c.a < 255 && BlendStrips(rect, c)) return true;
    SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    int rc = SDL_RenderFillRectF(_renderer, &rect);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return rc == 0;
}

bool DrawListRenderer::RowsOfOneColour(const Picture& picture, const SDL_Rect& source) {
    if (source.y < 0 || source.h <= 0 || source.y + source.h > int(picture.rows.size())) return false;
    for (int y = source.y; y < source.y + source.h; ++y) {
        const Picture::RowRun& run = picture.rows[size_t(y)];
        if (run.first > source.x || run.end < source.x + source.w) return false;
    }
    return true;
}

bool DrawListRenderer::FillRows(const Picture& picture, const CopyQuad& quad) {
    // SDL's linear scaling (SDL_SoftStretchLinear, SDL 2.26) samples target row i at the source
    // position fp(i) = x0 + i * step in 16.16 fixed point, blending rows fp >> 16 and the one below
    // by the 7-bit fraction; rows before the first and past the last source row take the edge row
    // as it is. A row of one colour stays that colour across, so each target row is one colour
    // and the part is drawn as fills, rows of the same colour together.
    const int src = quad.source.h, dst = int(quad.target.h);
    if (dst <= 0 || src <= 0) return true;
    const int step = int((uint32_t(src) << 16) / uint32_t(dst));
    int64_t x0 = int64_t(step) * 0x8000;
    x0 = ((x0 + 0x8000) >> 16) - 0x8000;
    int leftPad = 0, rightPad = 0;
    int64_t fp = x0;
    for (int i = 0; i < dst; ++i, fp += step) {
        if (fp < 0)
            ++leftPad;
        else if (int(uint32_t(fp) >> 16) > src - 2)
            ++rightPad;
    }
    _rowColors.resize(size_t(dst));
    fp = x0;
    for (int i = 0; i < dst; ++i, fp += step) {
        const bool padded = i < leftPad || i > dst - 1 - rightPad;
        int index = padded ? (i < leftPad ? 0 : src - 1) : int(uint32_t(fp) >> 16);
        const unsigned frac0 = padded ? 0u : unsigned(uint32_t(fp >> 9) & 127u), frac1 = 128u - frac0;
        index = std::clamp(index, 0, src - 1);
        const uint8_t* c0 = picture.rows[size_t(quad.source.y + index)].rgba;
        const uint8_t* c1 =
            picture.rows[size_t(quad.source.y + std::min(index + (padded ? 0 : 1), src - 1))].rgba;
        uint8_t scaled[4];
        for (int k = 0; k < 4; ++k) scaled[k] = uint8_t((frac1 * c0[k] + frac0 * c1[k]) >> 7);
        _rowColors[size_t(i)] = Tinted(scaled, quad.color);
    }
    // Only what can show is drawn: each row is one colour, so cutting it to the target and the
    // clip changes no pixel.
    const PixelRect room = _clipOn ? _clip : PixelRect{0, 0, _targetSize.x, _targetSize.y};
    const PixelRect part{int(quad.target.x), int(quad.target.y), int(quad.target.w), dst};
    const PixelRect shown = Intersect(part, room);
    if (shown.IsEmpty()) return true;
    bool ok = true;
    const int last = shown.y + shown.h - part.y;
    for (int i = shown.y - part.y; i < last;) {
        const SDL_Color c = _rowColors[size_t(i)];
        int end = i + 1;
        if (c.a == 255 || c.a == 0) {
            while (end < last && SameColor(_rowColors[size_t(end)], c)) ++end;
            const SDL_FRect rows{float(shown.x), float(part.y + i), float(shown.w), float(end - i)};
            ok = FillColor(rows, c) && ok;
        } else {
            while (end < last && end - i < kStripRows && _rowColors[size_t(end)].a == c.a) ++end;
            ok = BlendRows(shown.x, part.y + i, shown.w, &_rowColors[size_t(i)], end - i) && ok;
        }
        i = end;
    }
    return ok;
}

bool DrawListRenderer::BlendRows(int x, int y, int w, const SDL_Color* colors, int n) {
    // Rows of one alpha in a strip of their colours, blended as one copy with that alpha: SDL's
    // blitter blends two channels at once there, where a translucent fill blends pixel by pixel.
    if (!_rowStrip || _rowStripWidth < w) {
        if (_rowStrip) SDL_DestroyTexture(_rowStrip);
        _rowStripWidth = std::max(w, _targetSize.x);
        _rowStrip = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      _rowStripWidth, kStripRows);
        if (!_rowStrip) {
            _rowStripWidth = 0;
            return false;
        }
        SDL_SetTextureBlendMode(_rowStrip, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect part{0, 0, w, n};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(_rowStrip, &part, &pixels, &pitch) != 0) return false;
    for (int k = 0; k < n; ++k) {
        const SDL_Color& c = colors[k];
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + ptrdiff_t(k) * pitch);
        std::fill(row, row + w, 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
    SDL_UnlockTexture(_rowStrip);
    SDL_SetTextureAlphaMod(_rowStrip, colors[0].a);
    const SDL_Rect target{x, y, w, n};
    return SDL_RenderCopy(_renderer, _rowStrip, &part, &target) == 0;
}

void DrawListRenderer::Rest() {
    ++_restFrames;
    TrimScratch();
}

bool DrawListRenderer::BlendDirect(SDL_Texture* tex, const SDL_Rect& part, int x, int y, SDL_Color tint) {
    // An untinted copy has other sums in SDL: those of its MMX blitter on x86 (BlendStraight);
    // elsewhere SDL keeps it.
    const bool untinted = (tint.r & tint.g & tint.b & tint.a) == 255;
#if defined(__x86_64__) || defined(__i386__)
    static const bool straight = SDL_HasMMX() == SDL_TRUE;
#else
    constexpr bool straight = false;
#endif
    if (!_frame32 || (untinted && !straight)) return false;
    if (SDL_GetRenderTarget(_renderer) != nullptr) return false;  // drawing the static layer
    uint32_t format = 0;
    int access = 0;
    if (SDL_QueryTexture(tex, &format, &access, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    PixelRect room{0, 0, _frame32->w, _frame32->h};
    if (_clipOn) room = Intersect(room, _clip);
    const PixelRect to = Intersect(PixelRect{x, y, part.w, part.h}, room);
    if (to.IsEmpty()) return true;
    const SDL_Rect from{part.x + to.x - x, part.y + to.y - y, to.w, to.h};
    SDL_RenderFlush(_renderer);  // what SDL holds queued lands first
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, &from, &pixels, &pitch) != 0) return false;
    auto* out = static_cast<uint8_t*>(_frame32->pixels) + std::ptrdiff_t(to.y) * _frame32->pitch + to.x * 4;
    if (untinted)
        BlendStraight(static_cast<const uint8_t*>(pixels), pitch, out, _frame32->pitch, to.w, to.h);
    else
        BlendModulated(static_cast<const uint8_t*>(pixels), pitch, out, _frame32->pitch, to.w, to.h,
                       BlendTint{tint.r, tint.g, tint.b, tint.a},
                       _frame32->format->format == SDL_PIXELFORMAT_ARGB8888);
    SDL_UnlockTexture(tex);
    ++_stats.directBlends;
    return true;
}

bool DrawListRenderer::BlendOverFrame(const SDL_FRect& rect, SDL_Color c) {
    // A see-through colour over the whole target (a menu's dimmed backdrop, a flash) never joins
    // the static layer, so it is always drawn here, onto the frame surface: blended in place with
    // SDL's sums for a blended fill, a few times faster than SDL's own fill or strips.
    if (!_frame32 || SDL_GetRenderTarget(_renderer) != nullptr) return false;
    if (rect.x > 0.f || rect.y > 0.f || rect.x + rect.w < float(_frame32->w) ||
        rect.y + rect.h < float(_frame32->h))
        return false;
    PixelRect room{0, 0, _frame32->w, _frame32->h};
    if (_clipOn) room = Intersect(room, _clip);
    if (room.IsEmpty()) return true;
    SDL_RenderFlush(_renderer);  // what SDL holds queued lands first
    auto* out =
        static_cast<uint8_t*>(_frame32->pixels) + std::ptrdiff_t(room.y) * _frame32->pitch + room.x * 4;
    BlendColor(out, _frame32->pitch, room.w, room.h, BlendTint{c.r, c.g, c.b, c.a},
               _frame32->format->format == SDL_PIXELFORMAT_ARGB8888);
    ++_stats.directBlends;
    return true;
}

void DrawListRenderer::TrimScratch() {
    // The scratch goes once it has not been needed for a while, counting the frames the screen
    // stood still.
    if (_scratch && _frame - _scratchUsed + _restFrames > kScratchKeepFrames) {
        SDL_DestroyTexture(_scratch);
        _scratch = nullptr;
        _scratchSize = {};
    }
}

SDL_Texture* DrawListRenderer::StretchScratch() {
    // The target's width, and as many whole bands of rows as kScratchPixels holds.
    const int width = std::max(_targetSize.x, 1);
    const int rows = std::max(int(kScratchPixels / width) / kStripRows * kStripRows, kStripRows);
    _scratchUsed = _frame;
    if (_scratch && _scratchSize.x == width && _scratchSize.y == rows) return _scratch;
    if (_scratch) SDL_DestroyTexture(_scratch);
    _scratch =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, rows);
    _scratchSize = _scratch ? Vec2Int{width, rows} : Vec2Int{};
    return _scratch;
}

bool DrawListRenderer::DrawMesh(SDL_Texture* tex, Vec2Int texSize, const SDL_Vertex* verts, int vertexCount,
                                const int* indices, int count, const Picture* picture) {
    if (!tex) return DrawPlain(verts, vertexCount, indices, count);
    bool ok = true;
    int runStart = 0;  // triangles not drawn yet, in order
    CopyQuad quad;
    for (int i = 0; i + 3 <= count;) {
        if (i + 6 <= count && FindCopyQuad(texSize, verts, indices + i, quad)) {
            if (i > runStart)
                ok =
                    SubmitTriangles(tex, texSize, verts, vertexCount, indices + runStart, i - runStart) && ok;
            ok = DrawCopyQuad(tex, quad, picture) && ok;
            i += 6;
            runStart = i;
        } else {
            i += 3;
        }
    }
    if (count > runStart)
        ok = SubmitTriangles(tex, texSize, verts, vertexCount, indices + runStart, count - runStart) && ok;
    return ok;
}

bool DrawListRenderer::FindFillRect(const SDL_Vertex* verts, const int* six, SDL_FRect& out,
                                    SDL_Color& color) const {
    // Two triangles in one colour covering an upright rectangle: four corners, two of them shared
    // and opposite.
    int corners[4];
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int j = 0; j < n; ++j) seen = seen || corners[j] == six[k];
        if (!seen) {
            if (n == 4) return false;
            corners[n++] = six[k];
        }
    }
    if (n != 4 || six[0] == six[1] || six[1] == six[2] || six[0] == six[2] || six[3] == six[4] ||
        six[4] == six[5] || six[3] == six[5])
        return false;
    const SDL_Vertex& v0 = verts[corners[0]];
    float x0 = v0.position.x, x1 = x0, y0 = v0.position.y, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        const SDL_Vertex& v = verts[corners[k]];
        if (!SameColor(v.color, v0.color)) return false;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    constexpr float kEdge = 1e-3f;
    int slots = 0;
    for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& v = verts[corners[k]];
        bool left = std::fabs(v.position.x - x0) <= kEdge, right = std::fabs(v.position.x - x1) <= kEdge;
        bool top = std::fabs(v.position.y - y0) <= kEdge, bottom = std::fabs(v.position.y - y1) <= kEdge;
        if (left == right || top == bottom) return false;
        slots |= 1 << ((right ? 1 : 0) | (bottom ? 2 : 0));
    }
    if (slots != 15) return false;
    // The shared corners must be opposite ones, or the triangles overlap instead of tiling.
    int shared = -1, second = -1;
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (six[a] == six[b]) (shared < 0 ? shared : second) = six[a];
    if (shared < 0 || second < 0) return false;
    const SDL_FPoint &p = verts[shared].position, &q = verts[second].position;
    if (std::fabs(p.x - q.x) <= kEdge || std::fabs(p.y - q.y) <= kEdge) return false;
    // Whole pixels: the pixels whose centres the two triangles cover.
    float left = std::floor(x0 + 0.5f), right = std::floor(x1 + 0.5f);
    float top = std::floor(y0 + 0.5f), bottom = std::floor(y1 + 0.5f);
    out = SDL_FRect{left, top, right - left, bottom - top};
    color = v0.color;
    return true;
}

bool DrawListRenderer::DrawPlain(const SDL_Vertex* verts, int vertexCount, const int* indices, int count) {
    // Rectangles of one colour (covers, strips, panels) are plain fills, far cheaper than triangles
    // on the software renderer; the rest stays triangles, in order.
    bool ok = true;
    int runStart = 0;
    SDL_FRect rect;
    SDL_Color color;
    for (int i = 0; i + 3 <= count;) {
        if (i + 6 <= count && FindFillRect(verts, indices + i, rect, color)) {
            if (i > runStart)
                ok = SubmitTriangles(nullptr, {}, verts, vertexCount, indices + runStart, i - runStart) && ok;
            ++_stats.filledQuads;
            if (rect.w > 0.f && rect.h > 0.f) ok = FillColor(rect, color) && ok;
            i += 6;
            runStart = i;
        } else {
            i += 3;
        }
    }
    if (count > runStart)
        ok = SubmitTriangles(nullptr, {}, verts, vertexCount, indices + runStart, count - runStart) && ok;
    return ok;
}

bool DrawListRenderer::BlendStrips(const SDL_FRect& rect, SDL_Color color) {
    // SDL's software renderer blends a fill one pixel at a time; a copy of an opaque picture with
    // alpha modulation goes through its two-pixels-at-once blitter at a fraction of the cost. So a
    // large translucent rectangle on whole pixels (a cover, a dimmed backdrop) is copies of one
    // strip of its colour, kept for the next frame.
    if (!_software || _clipOn) return false;
    const int x = int(rect.x), y = int(rect.y), w = int(rect.w), h = int(rect.h);
    if (float(x) != rect.x || float(y) != rect.y || float(w) != rect.w || float(h) != rect.h) return false;
    if (int64_t(w) * h < int64_t(kStripMinPixels)) return false;
    if (!_strip || _stripWidth < w) {
        if (_strip) SDL_DestroyTexture(_strip);
        _strip =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, kStripRows);
        _stripWidth = w;
        _stripColor = 0;
        if (!_strip) return false;
    }
    const uint32_t pixel = 0xFF000000u | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    if (pixel != _stripColor) {
        std::vector<uint32_t> pixels(size_t(_stripWidth) * kStripRows, pixel);
        if (SDL_UpdateTexture(_strip, nullptr, pixels.data(), _stripWidth * 4) != 0) return false;
        _stripColor = pixel;
    }
    SDL_SetTextureBlendMode(_strip, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(_strip, 255, 255, 255);
    SDL_SetTextureAlphaMod(_strip, color.a);
    bool ok = true;
    for (int row = y; row < y + h; row += kStripRows) {
        SDL_Rect src{0, 0, w, std::min(kStripRows, y + h - row)};
        SDL_Rect dst{x, row, src.w, src.h};
        ok = SDL_RenderCopy(_renderer, _strip, &src, &dst) == 0 && ok;
    }
    return ok;
}

bool DrawListRenderer::SubmitTriangles(SDL_Texture* tex, Vec2Int texSize, const SDL_Vertex* verts,
                                       int vertexCount, const int* indices, int count) {
    // Triangles take their tint from the vertex colours only; no copy's modulation may linger.
    if (tex) {
        SetModulation(tex, SDL_Color{255, 255, 255, 255});
        SetBlend(tex, SDL_BLENDMODE_BLEND);
    }
    if (!_software) return SDL_RenderGeometry(_renderer, tex, verts, vertexCount, indices, count) == 0;

    float maxEdge = tex ? SoftwareEdgeLimit(texSize) : kSoftwareMaxEdge;
    _pieces.clear();
    for (int i = 0; i + 3 <= count; i += 3) {
        size_t before = _pieces.size();
        AddSafePieces(verts[indices[i]], verts[indices[i + 1]], verts[indices[i + 2]], maxEdge, 0);
        if (_pieces.size() > before + 3) ++_stats.splitTriangles;
    }
    if (_pieces.empty()) return true;
    if (!tex)
        return SDL_RenderGeometry(_renderer, nullptr, _pieces.data(), int(_pieces.size()), nullptr, 0) == 0;
    bool ok = true;
    for (size_t k = 0; k + 3 <= _pieces.size(); k += 3)
        ok = SDL_RenderGeometry(_renderer, tex, _pieces.data() + k, 3, nullptr, 0) == 0 && ok;
    return ok;
}

void DrawListRenderer::AddSafePieces(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                     float maxEdge, int depth) {
    // Pieces wholly outside the target show nothing.
    float minX = std::min({a.position.x, b.position.x, c.position.x});
    float maxX = std::max({a.position.x, b.position.x, c.position.x});
    float minY = std::min({a.position.y, b.position.y, c.position.y});
    float maxY = std::max({a.position.y, b.position.y, c.position.y});
    if (maxX < -1.f || maxY < -1.f || minX > float(_targetSize.x) + 1.f || minY > float(_targetSize.y) + 1.f)
        return;
    if (depth >= kMaxSplitDepth || minX < -kSoftwareMaxCoordinate || minY < -kSoftwareMaxCoordinate ||
        maxX > kSoftwareMaxCoordinate || maxY > kSoftwareMaxCoordinate) {
        WarnOnce(kHugeTriangle,
                 "DrawListRenderer: a triangle reaches too far outside the screen for the software renderer; "
                 "it is not drawn");
        return;
    }
    const float limit = maxEdge * maxEdge;
    // An edge is halved when it alone is too long, so the triangle on its other side halves it too.
    bool ab = SquaredDistance(a, b) > limit, bc = SquaredDistance(b, c) > limit,
         ca = SquaredDistance(c, a) > limit;
    int splits = int(ab) + int(bc) + int(ca);
    if (splits == 0) {
        _pieces.push_back(a);
        _pieces.push_back(b);
        _pieces.push_back(c);
        return;
    }
    ++depth;
    if (splits == 3) {
        SDL_Vertex mab = Middle(a, b), mbc = Middle(b, c), mca = Middle(c, a);
        AddSafePieces(a, mab, mca, maxEdge, depth);
        AddSafePieces(mab, b, mbc, maxEdge, depth);
        AddSafePieces(mca, mbc, c, maxEdge, depth);
        AddSafePieces(mab, mbc, mca, maxEdge, depth);
        return;
    }
    if (splits == 1) {
        // Turned (keeping the winding) so that the long edge is p-q.
        const SDL_Vertex& p = ab ? a : bc ? b : c;
        const SDL_Vertex& q = ab ? b : bc ? c : a;
        const SDL_Vertex& r = ab ? c : bc ? a : b;
        SDL_Vertex m = Middle(p, q);
        AddSafePieces(p, m, r, maxEdge, depth);
        AddSafePieces(m, q, r, maxEdge, depth);
        return;
    }
    // Two long edges, p-q and q-r; r-p stays whole.
    const SDL_Vertex& p = !ca ? a : !ab ? b : c;
    const SDL_Vertex& q = !ca ? b : !ab ? c : a;
    const SDL_Vertex& r = !ca ? c : !ab ? a : b;
    SDL_Vertex mpq = Middle(p, q), mqr = Middle(q, r);
    AddSafePieces(mpq, q, mqr, maxEdge, depth);
    // The rest is a quadrilateral p, mpq, mqr, r, cut along its shorter diagonal.
    if (SquaredDistance(p, mqr) <= SquaredDistance(mpq, r)) {
        AddSafePieces(p, mpq, mqr, maxEdge, depth);
        AddSafePieces(p, mqr, r, maxEdge, depth);
    } else {
        AddSafePieces(p, mpq, r, maxEdge, depth);
        AddSafePieces(mpq, mqr, r, maxEdge, depth);
    }
}

void DrawListRenderer::DrawText(const DrawCommand& cmd, const CanvasMapping& mapping) {
    if (cmd.text.empty()) return;
    float axisScale = cmd.axisY.Length();
    float exact = cmd.fontSize * axisScale * mapping.scale;
    if (!std::isfinite(exact) || !Finite(cmd.origin) || !Finite(cmd.axisX) || !Finite(cmd.axisY)) {
        WarnOnce(
            kBadText,
            "DrawListRenderer: a text command has a non-finite size or position; such commands are skipped");
        ++_stats.skipped;
        return;
    }
    if (exact < 0.5f) return;  // too small to see
    int pixelSize = std::clamp(int(std::lround(exact)), 1, FontLibrary::kMaxPixelSize);
    const TextEntry* e = TextTexture(cmd, pixelSize);
    if (!e) {
        ++_stats.skipped;
        return;
    }
    // One texture pixel covers fontSize / (the raster's pixel size) units along each axis (the axes
    // carry the world scale), so the quad has the em size asked for and the width MeasureText
    // reported; a raster made at another size (a text in a scaling animation) or a size rounded or
    // clamped is stretched by that remainder.
    if (!DrawTextQuad(e->texture, Vec2Int{e->w, e->h}, cmd, cmd.origin, cmd.fontSize / float(e->pixelSize),
                      mapping)) {
        ++_stats.skipped;
        return;
    }
    ++_stats.textCommands;
}

bool DrawListRenderer::DrawTextQuad(SDL_Texture* tex, Vec2Int size, const DrawCommand& cmd, Vec2 origin,
                                    float texel, const CanvasMapping& mapping) {
    Vec2 right = cmd.axisX * (float(size.x) * texel);
    Vec2 down = cmd.axisY * -(float(size.y) * texel);
    Vec2 corners[4] = {origin, origin + right, origin + right + down, origin + down};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Color color = ToSdl(cmd.color);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = mapping.CanvasToRender(corners[i]);
        v[i].position = SDL_FPoint{p.x, p.y};
        v[i].color = color;
        v[i].tex_coord = SDL_FPoint{uv[i][0], uv[i][1]};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    // On the software renderer the raster is taken as a picture of its own, so a text drawn
    // scaled (while it grows or shrinks) scales only the part that shows.
    Picture raster;
    raster.texture = tex;
    raster.size = size;
    return DrawMesh(tex, size, v, 4, idx, 6, _software ? &raster : nullptr);
}

size_t DrawListRenderer::DrawTextRing(const DrawList& list, const CanvasMapping& mapping, size_t i,
                                      size_t end) {
    if (i + kRingCopies > end || i + kRingCopies > list.commands.size()) return 0;
    const DrawCommand& c0 = list.commands[i];
    if (c0.kind != DrawKind::Text || c0.text.empty() || !Finite(c0.axisX) || !Finite(c0.axisY)) return 0;
    Vec2 centre{};
    for (size_t k = 0; k < kRingCopies; ++k) {
        const DrawCommand& c = list.commands[i + k];
        if (c.kind != DrawKind::Text || c.text != c0.text || c.font != c0.font || c.fontSize != c0.fontSize ||
            c.color != c0.color || c.axisX != c0.axisX || c.axisY != c0.axisY || c.clipped != c0.clipped ||
            (c.clipped && c.clip != c0.clip) || !Finite(c.origin))
            return 0;
        if (_onLayer && i + k < _member.size() && _member[i + k] != _drawMembers) return 0;
        centre = centre + c.origin;
    }
    centre = centre * (1.f / float(kRingCopies));
    if (!Finite(centre)) return 0;
    const float exact = c0.fontSize * c0.axisY.Length() * mapping.scale;
    if (!std::isfinite(exact) || exact < 0.5f) return 0;  // DrawText skips it alike
    // Partial frames: the ring is drawn when any of its copies reaches into the region.
    if (_partial) {
        bool touched = false;
        for (size_t k = 0; k < kRingCopies && !touched; ++k)
            touched = !Intersect(_bounds[i + k], _dirty).IsEmpty();
        if (!touched) return kRingCopies;
    }
    const int pixelSize = std::clamp(int(std::lround(exact)), 1, FontLibrary::kMaxPixelSize);
    const TextEntry* e = TextTexture(c0, pixelSize);
    if (!e) return 0;
    const float texel = c0.fontSize / float(e->pixelSize);
    // Each copy's place around the centre in whole raster pixels (x along axisX, y down -axisY);
    // copies that would move by more than about 0.7 of a render pixel so are drawn
    // one by one.
    const float xx = c0.axisX.x * c0.axisX.x + c0.axisX.y * c0.axisX.y;
    const float yy = c0.axisY.x * c0.axisY.x + c0.axisY.y * c0.axisY.y;
    if (!(xx > 0.f) || !(yy > 0.f) || !(texel > 0.f)) return 0;
    int offsets[kRingCopies][2];
    int pad = 0;
    std::string key = e->key;
    key += '\n';
    key += std::to_string(e->pixelSize);
    for (size_t k = 0; k < kRingCopies; ++k) {
        const Vec2 o = list.commands[i + k].origin - centre;
        const float a = (o.x * c0.axisX.x + o.y * c0.axisX.y) / (xx * texel);
        const float b = -(o.x * c0.axisY.x + o.y * c0.axisY.y) / (yy * texel);
        if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) > kMaxRingPad ||
            std::fabs(b) > kMaxRingPad)
            return 0;
        const int ia = int(std::lround(a)), ib = int(std::lround(b));
        const Vec2 back = c0.axisX * (float(ia) * texel) - c0.axisY * (float(ib) * texel);
        const Vec2 miss = (back - o) * mapping.scale;
        if (miss.x * miss.x + miss.y * miss.y > 0.5f) return 0;
        offsets[k][0] = ia;
        offsets[k][1] = ib;
        pad = std::max({pad, std::abs(ia), std::abs(ib)});
        key += ' ';
        key += std::to_string(ia);
        key += ',';
        key += std::to_string(ib);
    }
    auto found = _rings.find(key);
    if (found == _rings.end()) {
        RingEntry made;
        made.lastFrame = _frame;
        made.pad = pad;
        // The raster again, read on the CPU: the union of its coverage at the eight places.
        TTF_Font* font = _fonts.FontAt(c0.font, e->pixelSize);
        SDL_Surface* glyphs =
            font ? TTF_RenderUTF8_Blended(font, c0.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        SDL_Surface* raster =
            glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (glyphs) SDL_FreeSurface(glyphs);
        SDL_Surface* ring = nullptr;
        if (raster && raster->w == e->w && raster->h == e->h) {
            made.size = Vec2Int{raster->w + 2 * pad, raster->h + 2 * pad};
            ring = SDL_CreateRGBSurfaceWithFormat(0, made.size.x, made.size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        if (ring && SDL_LockSurface(ring) == 0 && SDL_LockSurface(raster) == 0) {
            std::vector<uint8_t> cover(size_t(made.size.x) * size_t(made.size.y), 0);
            for (const auto& off : offsets) {
                const int dx = pad + off[0], dy = pad + off[1];
                for (int y = 0; y < raster->h; ++y) {
                    const auto* src = reinterpret_cast<const uint32_t*>(
                        static_cast<const uint8_t*>(raster->pixels) + size_t(y) * size_t(raster->pitch));
                    uint8_t* dst = cover.data() + size_t(y + dy) * size_t(made.size.x) + size_t(dx);
                    for (int x = 0; x < raster->w; ++x) {
                        const unsigned sa = src[x] >> 24, da = dst[x];
                        dst[x] = uint8_t(sa + da - (sa * da + 127) / 255);
                    }
                }
            }
            for (int y = 0; y < made.size.y; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(ring->pixels) +
                                                        size_t(y) * size_t(ring->pitch));
                const uint8_t* c = cover.data() + size_t(y) * size_t(made.size.x);
                for (int x = 0; x < made.size.x; ++x) row[x] = (uint32_t(c[x]) << 24) | 0xFFFFFFu;
            }
            SDL_UnlockSurface(raster);
            SDL_UnlockSurface(ring);
            made.texture = TextureOf(ring);
            if (made.texture) {
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
                made.bytes = size_t(made.size.x) * size_t(made.size.y) * 4;
            }
        }
        if (ring) SDL_FreeSurface(ring);
        if (raster) SDL_FreeSurface(raster);
        if (!made.texture) return 0;  // drawn copy by copy
        // Bounded like the other caches, by the target's size: the entries drawn longest ago go first.
        const size_t budget = CacheBudget(_targetSize, kMaxRingBytes);
        while (!_rings.empty() && _ringBytes + made.bytes > budget) {
            auto oldest = _rings.begin();
            for (auto it = _rings.begin(); it != _rings.end(); ++it)
                if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
            SDL_DestroyTexture(oldest->second.texture);
            _ringBytes -= oldest->second.bytes;
            _rings.erase(oldest);
        }
        _ringBytes += made.bytes;
        found = _rings.emplace(std::move(key), made).first;
    }
    RingEntry& r = found->second;
    r.lastFrame = _frame;
    const Vec2 origin = centre - c0.axisX * (float(r.pad) * texel) + c0.axisY * (float(r.pad) * texel);
    if (!DrawTextQuad(r.texture, r.size, c0, origin, texel, mapping)) {
        _stats.skipped += int(kRingCopies);
        return kRingCopies;
    }
    _stats.textCommands += int(kRingCopies);
    ++_stats.textRings;
    return kRingCopies;
}

void DrawListRenderer::DropRings() {
    for (auto& [key, r] : _rings)
        if (r.texture) SDL_DestroyTexture(r.texture);
    _rings.clear();
    _ringBytes = 0;
}

void DrawListRenderer::DrawCommands(const DrawList& list, const CanvasMapping& mapping, size_t first,
                                    size_t end) {
    for (size_t i = first; i < end; ++i) {
        const DrawCommand& cmd = list.commands[i];
        if (_onLayer && i < _member.size() && _member[i] != _drawMembers) continue;
        if (cmd.kind == DrawKind::Text && i + kRingCopies <= end) {
            // An outline drawn as one (its copies share the clip).
            bool visible = true;
            SetClip(cmd, mapping, visible);
            if (visible) {
                if (size_t drawn = DrawTextRing(list, mapping, i, end)) {
                    i += drawn - 1;
                    continue;
                }
            }
        }
        if (_partial && Intersect(_bounds[i], _dirty).IsEmpty()) continue;  // untouched by the change
        bool visible = true;
        SetClip(cmd, mapping, visible);
        if (!visible) {
            if (!_partial) ++_stats.skipped;
            continue;
        }
        if (cmd.kind == DrawKind::Triangles)
            DrawTriangles(list, cmd);
        else
            DrawText(cmd, mapping);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
}

void DrawListRenderer::Execute(const DrawList& list, Vec2Int pixelSize) {
    _stats = Stats{};
    ++_frame;
    if (_frame % kPictureLookFrames == 0) DropIdlePictures(list);
    if (_frame % 64 == 0) TrimScaled();
    _targetSize = pixelSize;
    CanvasMapping mapping = CanvasMapping::For(list, pixelSize);
    _restFrames = 0;
    TrimScratch();
    _frame32 = nullptr;
    if (_software) {
        SDL_Surface* frame = _fixedFrame    ? _fixedFrame
                             : _frameWindow ? SDL_GetWindowSurface(_frameWindow)
                                            : nullptr;
        if (frame && !SDL_MUSTLOCK(frame) && frame->pixels && frame->format &&
            (frame->format->format == SDL_PIXELFORMAT_RGB888 ||
             frame->format->format == SDL_PIXELFORMAT_ARGB8888))
            _frame32 = frame;
    }

    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    _vertices.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const DrawVertex& dv = list.vertices[i];
        Vec2 p = Finite(dv.position) ? mapping.CanvasToRender(dv.position) : Vec2{};
        _vertices[i].position = SDL_FPoint{p.x, p.y};
        _vertices[i].color = ToSdl(dv.color);
        _vertices[i].tex_coord = SDL_FPoint{ClampUv(dv.uv.x), ClampUv(dv.uv.y)};
    }
    _indices.resize(list.indices.size());
    for (size_t i = 0; i < list.indices.size(); ++i)
        _indices[i] = int(std::min<uint32_t>(list.indices[i], INT32_MAX));

    _behind = false;
    if (size_t cover = OpaqueCover(list, mapping); cover > 0) {
        DrawUnderCover(list, mapping, cover);
        return;
    }

    _partial = false;
    const PixelRect whole{0, 0, pixelSize.x, pixelSize.y};
    size_t first = 0;  // commands shown from the static layer
    if (_partialAllowed) {
        FindChanges(list, mapping);
        _afterCover = false;
        first = PrepareLayer(list, mapping);
        // The layer drawn on the frame left only its own commands there: those parts are drawn
        // again with the rest.
        if (_partial && !_repaired.empty()) {
            _dirtyRects.insert(_dirtyRects.end(), _repaired.begin(), _repaired.end());
            MergeRects(_dirtyRects, kMaxDirtyRects);
        }
        _repaired.clear();
    }
    // With a layer, only the commands not in it are drawn over it.
    _onLayer = first > 0;
    _drawMembers = 0;
    SDL_Color clear = ToSdl(list.clearColor);
    // Starts a region of the target: the static layer's pixels there, or the clear colour.
    auto begin = [&](const PixelRect& d) {
        SDL_Rect r{d.x, d.y, d.w, d.h};
        if (first > 0) {
            SDL_SetTextureBlendMode(_layer, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(_renderer, _layer, &r, &r);
        } else {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
            SDL_RenderFillRect(_renderer, &r);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        }
    };
    _stats.layerCommands = int(first);
    if (_partial) {
        // Only the changed parts (none: the target shows this frame already), each on its own,
        // then whatever reaches into it, in order.
        for (const PixelRect& d : _dirtyRects) {
            _dirty = d;
            begin(d);
            _stats.redrawnPixels += int64_t(d.w) * d.h;
            DrawCommands(list, mapping, 0, list.commands.size());
        }
    } else {
        begin(whole);
        _stats.redrawnPixels = int64_t(whole.w) * whole.h;
        DrawCommands(list, mapping, 0, list.commands.size());
    }
    _partial = false;
    _onLayer = false;
}

size_t DrawListRenderer::OpaqueCover(const DrawList& list, const CanvasMapping& mapping) const {
    // Looked for among the last few commands only: a cover over a scene, not an opaque backdrop
    // with a scene drawn over it (that one is drawn as any frame, by its changes and the layer).
    const size_t n = list.commands.size();
    for (size_t i = n; i-- > 1 && n - i <= kCoverFollowers + 1;) {
        const DrawCommand& cmd = list.commands[i];
        if (cmd.kind != DrawKind::Triangles || cmd.texture != 0 || cmd.indexCount != 6 ||
            uint64_t(cmd.firstIndex) + 6 > _indices.size())
            continue;
        const int* six = _indices.data() + cmd.firstIndex;
        if (!std::all_of(six, six + 6, [&](int v) { return size_t(v) < _vertices.size(); })) continue;
        SDL_FRect r;
        SDL_Color c;
        if (!FindFillRect(_vertices.data(), six, r, c) || c.a != 255) continue;
        PixelRect covered{int(r.x), int(r.y), int(r.w), int(r.h)};
        if (cmd.clipped) covered = Intersect(covered, mapping.ClipToRender(cmd.clip));
        if (covered.x <= 0 && covered.y <= 0 && covered.x + covered.w >= _targetSize.x &&
            covered.y + covered.h >= _targetSize.y)
            return i;
    }
    return 0;
}

bool DrawListRenderer::ReadyUnder(const DrawList& list, size_t cover) {
    // Past the budget the loop goes on only to hand every missing picture to the decoding thread.
    const uint64_t start = SDL_GetPerformanceCounter();
    const auto budget = uint64_t(double(SDL_GetPerformanceFrequency()) * kReadyBudgetSeconds);
    bool ready = true;
    for (size_t i = 0; i < cover; ++i) {
        const DrawCommand& cmd = list.commands[i];
        if (cmd.kind != DrawKind::Triangles || cmd.texture == 0 || _pictureTextures.count(cmd.texture))
            continue;
        const std::string& path = TextureRegistry::Path(cmd.texture);
        ready = false;
        if ((path.empty() || _pictures.Prefetch(path)) && SDL_GetPerformanceCounter() - start <= budget)
            (void)PictureFor(cmd.texture);
    }
    return ready;
}

namespace {

// The pixels a set of points (render pixels) covers, as a command's bounds.
struct PixelBox {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    bool any = false;
    void Add(float x, float y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (!any) {
            x0 = x1 = x;
            y0 = y1 = y;
            any = true;
            return;
        }
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    PixelRect Pixels(const DrawCommand& cmd, const CanvasMapping& mapping, Vec2Int target) const {
        if (!any) return {};
        // Whole pixels with a pixel of room for filtering and rounding at the edges.
        constexpr float kFar = 1e7f;
        PixelRect r;
        r.x = int(std::floor(std::max(x0, -kFar))) - 1;
        r.y = int(std::floor(std::max(y0, -kFar))) - 1;
        r.w = int(std::ceil(std::min(x1, kFar))) + 1 - r.x + 1;
        r.h = int(std::ceil(std::min(y1, kFar))) + 1 - r.y + 1;
        r = Intersect(r, PixelRect{0, 0, target.x, target.y});
        if (cmd.clipped) r = Intersect(r, mapping.ClipToRender(cmd.clip));
        return r;
    }
};

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

}  // namespace

PixelRect DrawListRenderer::VertexBounds(uint64_t first, uint64_t count, const DrawCommand& cmd,
                                         const CanvasMapping& mapping) const {
    PixelBox box;
    for (uint64_t k = first; k < first + count && k < _indices.size(); ++k) {
        size_t v = size_t(_indices[k]);
        if (v < _vertices.size()) box.Add(_vertices[v].position.x, _vertices[v].position.y);
    }
    return box.Pixels(cmd, mapping, _targetSize);
}

PixelRect DrawListRenderer::CommandBounds(const DrawList& list, const DrawCommand& cmd,
                                          const CanvasMapping& mapping) {
    (void)list;
    if (cmd.kind == DrawKind::Triangles) return VertexBounds(cmd.firstIndex, cmd.indexCount, cmd, mapping);
    // The text's quad as DrawText places it (the texture is made now if it is not cached).
    PixelBox box;
    float axisScale = cmd.axisY.Length();
    float exact = cmd.fontSize * axisScale * mapping.scale;
    if (!cmd.text.empty() && std::isfinite(exact) && exact >= 0.5f && Finite(cmd.origin) &&
        Finite(cmd.axisX) && Finite(cmd.axisY)) {
        int pixelSize = std::clamp(int(std::lround(exact)), 1, FontLibrary::kMaxPixelSize);
        if (const TextEntry* e = TextTexture(cmd, pixelSize)) {
            float unitsPerPixel = cmd.fontSize / float(e->pixelSize);
            Vec2 right = cmd.axisX * (float(e->w) * unitsPerPixel);
            Vec2 down = cmd.axisY * -(float(e->h) * unitsPerPixel);
            for (Vec2 c : {cmd.origin, cmd.origin + right, cmd.origin + right + down, cmd.origin + down}) {
                Vec2 p = mapping.CanvasToRender(c);
                box.Add(p.x, p.y);
            }
        }
    }
    return box.Pixels(cmd, mapping, _targetSize);
}

void DrawListRenderer::FindChanges(const DrawList& list, const CanvasMapping& mapping) {
    const size_t n = list.commands.size();
    _bounds.resize(n);
    std::vector<CommandKey> keys(n);
    _own.resize(n);
    Hasher frame;
    frame.Add(list.clearColor);
    frame.Add(list.canvasScale);
    frame.Add(list.canvasSize);
    frame.Add(_targetSize);
    uint64_t previous = frame.h;
    _kind.resize(n);
    _quadAt.assign(n, {0, 0});
    _quads.clear();
    for (size_t i = 0; i < n; ++i) {
        const DrawCommand& cmd = list.commands[i];
        Hasher h;
        h.Add(cmd.kind);
        h.Add(cmd.clipped);
        if (cmd.clipped) h.Add(cmd.clip);
        if (cmd.kind == DrawKind::Triangles) h.Add(cmd.texture);
        _kind[i] = h.h;
        if (cmd.kind == DrawKind::Triangles) {
            h.Add(cmd.indexCount);
            // The vertices as drawn (render pixels, bytes), by what the indices point at; a mesh
            // of a few quads is also taken quad by quad (six indices each).
            uint64_t end = uint64_t(cmd.firstIndex) + cmd.indexCount;
            const size_t quads = cmd.indexCount % 6 == 0 ? cmd.indexCount / 6 : 0;
            const bool pieces = quads >= 2 && quads <= kMaxPieces && end <= _indices.size();
            if (pieces) _quadAt[i] = {_quads.size(), quads};
            Hasher piece;
            for (uint64_t k = cmd.firstIndex; k < end && k < _indices.size(); ++k) {
                size_t v = size_t(_indices[k]);
                if (v < _vertices.size()) {
                    h.Add(_vertices[v]);
                    piece.Add(_vertices[v]);
                } else {
                    h.Add(v);
                    piece.Add(v);
                }
                if (pieces && (k - cmd.firstIndex) % 6 == 5) {
                    _quads.push_back(Piece{piece.h, VertexBounds(k - 5, 6, cmd, mapping)});
                    piece = Hasher{};
                }
            }
        } else {
            h.Bytes(cmd.text.data(), cmd.text.size());
            h.Add(uint8_t(0));
            h.Bytes(cmd.font.data(), cmd.font.size());
            h.Add(cmd.fontSize);
            h.Add(cmd.color);
            h.Add(cmd.origin);
            h.Add(cmd.axisX);
            h.Add(cmd.axisY);
        }
        _bounds[i] = CommandBounds(list, cmd, mapping);
        // A command counts as unchanged when it follows the same command as before: what is
        // drawn under it and over it in the same order then covers the same pixels.
        Hasher chained;
        chained.Add(previous);
        chained.Add(h.h);
        keys[i] = CommandKey{chained.h, _bounds[i]};
        _own[i] = h.h;
        previous = h.h;
    }
    const bool comparable = !_lastKeys.empty() && _lastFrameHash == frame.h;
    _orderedComparable = comparable;
    _lastFrameHash = frame.h;
    if (!comparable) {
        _lastKeys = std::move(keys);
        std::sort(_lastKeys.begin(), _lastKeys.end());
        return;  // drawn whole
    }
    std::sort(keys.begin(), keys.end());
    // What is in one frame and not the other (keys sorted, duplicates matched one to one).
    _dirtyRects.clear();
    size_t a = 0, b = 0;
    auto note = [this](const PixelRect& r) {
        if (!r.IsEmpty()) _dirtyRects.push_back(r);
    };
    while (a < keys.size() || b < _lastKeys.size()) {
        if (b == _lastKeys.size() || (a < keys.size() && keys[a].key < _lastKeys[b].key)) {
            note(keys[a++].bounds);
        } else if (a == keys.size() || _lastKeys[b].key < keys[a].key) {
            note(_lastKeys[b++].bounds);
        } else {
            ++a;
            ++b;
        }
    }
    _lastKeys = std::move(keys);
    MergeRects(_dirtyRects, kMaxDirtyRects);
    // A change over most of the target is cheaper drawn whole than clipped piece by piece.
    int64_t dirtyArea = 0;
    for (const PixelRect& r : _dirtyRects) dirtyArea += int64_t(r.w) * r.h;
    if (dirtyArea >= int64_t(_targetSize.x) * _targetSize.y * 3 / 4) return;
    _partial = true;
}

void DrawListRenderer::MergeRects(std::vector<PixelRect>& rects, size_t most, int64_t slack) {
    auto area = [](const PixelRect& r) { return int64_t(r.w) * r.h; };
    if (rects.size() > 64) {  // too many to pair up: one rectangle around them all
        PixelRect all;
        for (const PixelRect& r : rects) all = Union(all, r);
        rects.assign(1, all);
        return;
    }
    // Join the pair whose union adds the least; always while they overlap or are too many.
    while (rects.size() > 1) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                int64_t extra = area(Union(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        if (best > slack && rects.size() <= most) break;
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + long(bj));
    }
}

namespace {
bool OverlapsAny(const PixelRect& r, const std::vector<PixelRect>& others) {
    if (r.IsEmpty()) return false;
    for (const PixelRect& o : others)
        if (!Intersect(r, o).IsEmpty()) return true;
    return false;
}
}  // namespace

std::vector<int64_t> DrawListRenderer::NoteAges() {
    const size_t n = _own.size();
    std::vector<std::pair<uint64_t, int64_t>> seen(n);
    std::vector<int64_t> since(n);
    for (size_t i = 0; i < n; ++i) {
        auto it = std::lower_bound(_seen.begin(), _seen.end(), std::make_pair(_own[i], int64_t(INT64_MIN)));
        since[i] = it != _seen.end() && it->first == _own[i] ? it->second : _frame;
        seen[i] = {_own[i], since[i]};
    }
    std::sort(seen.begin(), seen.end());
    _seen = std::move(seen);
    return since;
}

void DrawListRenderer::DrawUnderCover(const DrawList& list, const CanvasMapping& mapping, size_t cover) {
    // Behind an opaque cover over the whole target (a scene being changed) nothing shows but the
    // cover and what follows it, so only those are drawn, and what it hides is readied there: its
    // pictures are decoded on the store's thread and made textures a few milliseconds' worth a
    // frame, then the static layer is drawn a part a frame, all before the cover lifts. The frame
    // after the cover has the layer whole (what is still owed is drawn then) and a missing
    // picture is waited for as usual.
    bool ready = ReadyUnder(list, cover);
    const int64_t area = int64_t(_targetSize.x) * _targetSize.y;
    if (_partialAllowed) {
        // The whole list is followed as if drawn: the next frame compares with it, and what stays
        // the same meanwhile counts as steady. That also renders the texts it hides; a frame that
        // had to render some is not ready yet either.
        FindChanges(list, mapping);
        ready = ready && _stats.textRenders == 0;
        if (ready) {
            // The first frame with everything ready counts as drawn whole and not as a scene's
            // first (which takes every command into the layer): what stood still behind the cover
            // joins the layer, what moves (a menu sliding in) stays out.
            if (_afterCover) _partial = false;
            _afterCover = false;
            _stats.layerCommands = int(PrepareLayer(list, mapping, cover, area / kCoveredLayerParts));
        } else {
            (void)NoteAges();
            _lastHeavy = true;
            _afterCover = true;
        }
    }
    _behind = !ready || !_owed.empty();
    _repaired.clear();  // the cover is drawn over all of it
    _partial = false;
    _onLayer = false;
    _stats.redrawnPixels = area;
    DrawCommands(list, mapping, cover, list.commands.size());  // the cover hides the target whole
}

size_t DrawListRenderer::PrepareLayer(const DrawList& list, const CanvasMapping& mapping, size_t joinEnd,
                                      int64_t budget) {
    const size_t n = list.commands.size();
    // How long each command has been drawn as it is now (the frame it was first seen so).
    const std::vector<int64_t> since = NoteAges();

    const bool usable = _layer && _layerSize == _targetSize && _layerFrameHash == _lastFrameHash;
    if (!usable) {
        _owed.clear();
        _layerHashes.clear();
        _layerBounds.clear();
        _layerKinds.clear();
        _layerSince.clear();
        _layerPieces.clear();
    }
    // The layer's commands are found again in this frame in their order. One that changed or went,
    // or that a command off the layer drawn before it now reaches over (drawing it under that one
    // would change what covers what), leaves the layer; a command that stayed the same for
    // kLayerSteadyFrames joins it unless such a command reaches over it. The layer is then drawn
    // again only where those were. A see-through cover over the whole target (the dimming
    // under a menu) stays out: when it went, the whole layer would have to be drawn again.
    const size_t held = _layerHashes.size();
    const int64_t area = int64_t(_targetSize.x) * _targetSize.y;
    int64_t changing = 0;
    for (const PixelRect& r : _dirtyRects) changing += int64_t(r.w) * r.h;
    if (!_partial) changing = area;
    const bool heavy = changing * 2 >= area;
    // The first such frame after quieter ones (a scene's first frame) takes the new commands too:
    // most of a scene stands still once it is in, and waiting a frame would draw it all twice, in
    // two frames that each cost a whole redraw. What changes the frame after leaves again.
    const bool opening = heavy && !_lastHeavy;
    _lastHeavy = heavy;
    _member.assign(n, 0);
    std::vector<PixelRect> damage, others;
    std::vector<uint64_t> hashes, kinds;
    std::vector<int64_t> taken;
    std::vector<PixelRect> bounds;
    std::vector<std::vector<Piece>> pieces;
    auto piecesOf = [this](size_t i) {
        const auto [first, count] = _quadAt[i];
        return std::vector<Piece>(_quads.begin() + long(first), _quads.begin() + long(first + count));
    };
    auto keep = [&](size_t i, size_t k) {  // command i is layer command k as it was
        _member[i] = 1;
        hashes.push_back(_own[i]);
        kinds.push_back(_kind[i]);
        taken.push_back(_layerSince[k]);
        bounds.push_back(_layerBounds[k]);
        pieces.push_back(std::move(_layerPieces[k]));
    };
    auto take = [&](size_t i, const PixelRect& r) {  // command i in the layer as it is now
        _member[i] = 1;
        hashes.push_back(_own[i]);
        kinds.push_back(_kind[i]);
        taken.push_back(_frame);
        bounds.push_back(r);
        pieces.push_back(piecesOf(i));
    };
    int64_t joining = 0;
    size_t next = 0;
    auto leave = [&](size_t k) {
        if (!_layerBounds[k].IsEmpty()) damage.push_back(_layerBounds[k]);
    };
    // Behind an opaque cover only what it hides may join: the cover itself goes soon.
    const size_t joinable = std::min(n, joinEnd);
    for (size_t i = 0; i < joinable; ++i) {
        size_t at = held;
        for (size_t k = next; k < held; ++k)
            if (_layerHashes[k] == _own[i]) {
                at = k;
                break;
            }
        const PixelRect& r = _bounds[i];
        if (at < held) {
            for (size_t k = next; k < at; ++k) leave(k);
            next = at + 1;
            if (!OverlapsAny(r, others)) {
                keep(i, at);
                continue;
            }
            leave(at);
        } else if (next < held && !r.IsEmpty() && _orderedComparable && !OverlapsAny(r, others) &&
                   TakesPlaceOf(i, next, damage)) {
            // A few quads of the next layer command changed: it stays, as it is now.
            take(i, r);
            ++next;
            continue;
        } else if (!r.IsEmpty() && _orderedComparable && !OverlapsAny(r, others) &&
                   !BlendsOverMost(list.commands[i], r)) {
            // Joining costs drawing the layer again there. A frame that draws most of the target
            // anyway (a fade, a scene coming in) takes every command that stayed the same since the
            // frame before (the first of them every command): it draws them once into the layer
            // instead of onto the target, and the frames after need not. Other frames take those
            // steady for a while, at most the target's size at once.
            const int64_t age = _frame - since[i];
            const int64_t a = int64_t(r.w) * r.h;
            if (heavy ? age >= 1 || opening : age >= kLayerSteadyFrames && joining + a <= area) {
                joining += a;
                take(i, r);
                damage.push_back(r);
                continue;
            }
        }
        if (!r.IsEmpty()) others.push_back(r);
    }
    for (size_t k = next; k < held; ++k) leave(k);
    damage.insert(damage.end(), _owed.begin(), _owed.end());
    _owed.clear();
    _layerHashes = std::move(hashes);
    _layerBounds = std::move(bounds);
    _layerKinds = std::move(kinds);
    _layerSince = std::move(taken);
    _layerPieces = std::move(pieces);
    if (_layerHashes.empty()) return 0;
    if (!damage.empty() && !RepairLayer(list, mapping, damage, budget)) return 0;
    return _layerHashes.size();
}

bool DrawListRenderer::BlendsOverMost(const DrawCommand& cmd, const PixelRect& bounds) {
    // One rectangle over (nearly) the whole target: a cover. A board's plate or a grid of cells
    // drawn by one command may reach far too, but not over all of it.
    if (int64_t(bounds.w) * bounds.h * 16 < int64_t(_targetSize.x) * _targetSize.y * 15) return false;
    if (cmd.kind != DrawKind::Triangles) return true;
    if (cmd.indexCount != 6) return false;
    const uint64_t end = uint64_t(cmd.firstIndex) + cmd.indexCount;
    for (uint64_t k = cmd.firstIndex; k < end && k < _indices.size(); ++k) {
        size_t v = size_t(_indices[k]);
        if (v < _vertices.size() && _vertices[v].color.a != 255) return true;
    }
    if (cmd.texture == 0) return false;
    const Picture* picture = PictureFor(cmd.texture);
    return !picture || !picture->opaque;
}

bool DrawListRenderer::RepairLayer(const DrawList& list, const CanvasMapping& mapping,
                                   std::vector<PixelRect>& damage, int64_t budget) {
    // Where the frame surface is known and in the layer's format, the layer's regions are drawn on
    // the frame, where the blends in place apply (SDL's sums, a few times faster), and copied from
    // there into the layer, a streaming texture; the frame is drawn again there (_repaired).
    // Elsewhere the layer is SDL's render target.
    const bool onFrame = _frame32 && _frame32->format->format == _layerFormat &&
                         _frame32->w == _targetSize.x && _frame32->h == _targetSize.y;
    if (!_layer || _layerSize != _targetSize || _layerOnFrame != onFrame) {
        if (_layer) SDL_DestroyTexture(_layer);
        _layer = SDL_CreateTexture(_renderer, _layerFormat,
                                   onFrame ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET,
                                   _targetSize.x, _targetSize.y);
        _layerSize = _targetSize;
        _layerOnFrame = onFrame;
        damage.assign(1, PixelRect{0, 0, _targetSize.x, _targetSize.y});
    }
    if (!_layer || (!onFrame && SDL_SetRenderTarget(_renderer, _layer) != 0)) {
        DropLayer();
        return false;
    }
    // Each region costs its pixels and a pass over the commands under it; regions are joined
    // while that adds fewer pixels than such a pass costs (about 1/128 of the target).
    MergeRects(damage, kMaxDirtyRects, int64_t(_targetSize.x) * _targetSize.y / 128);
    // Past the budget (a frame behind a cover) the rest is owed: drawn by a later frame, and by the
    // first one that shows the layer at the latest. A region is cut between rows.
    int64_t left = budget;
    for (size_t k = 0; k < damage.size(); ++k) {
        PixelRect& d = damage[k];
        const int64_t a = int64_t(d.w) * d.h;
        if (a <= left) {
            left -= a;
            continue;
        }
        const int rows = d.w > 0 ? int(left / d.w) : 0;
        if (rows > 0) {
            _owed.push_back(PixelRect{d.x, d.y + rows, d.w, d.h - rows});
            d.h = rows;
            ++k;
        }
        _owed.insert(_owed.end(), damage.begin() + std::ptrdiff_t(k), damage.end());
        damage.resize(k);
        break;
    }
    const bool partial = _partial;
    const PixelRect dirty = _dirty;
    _partial = true;
    _onLayer = true;
    _drawMembers = 1;
    SDL_Color clear = ToSdl(list.clearColor);
    for (const PixelRect& d : damage) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        _clipOn = false;
        SDL_Rect r{d.x, d.y, d.w, d.h};
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(_renderer, &r);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        _dirty = d;
        _stats.layerPixels += int64_t(d.w) * d.h;
        DrawCommands(list, mapping, 0, list.commands.size());
        if (onFrame) {
            SDL_RenderFlush(_renderer);
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(_layer, &r, &pixels, &pitch) != 0) {
                _onLayer = false;
                _drawMembers = 0;
                _partial = partial;
                _dirty = dirty;
                _repaired.assign(1, PixelRect{0, 0, _targetSize.x, _targetSize.y});
                DropLayer();
                return false;
            }
            const auto* from = static_cast<const uint8_t*>(_frame32->pixels) +
                               std::ptrdiff_t(d.y) * _frame32->pitch + std::ptrdiff_t(d.x) * 4;
            for (int row = 0; row < d.h; ++row)
                std::memcpy(static_cast<uint8_t*>(pixels) + std::ptrdiff_t(row) * pitch,
                            from + std::ptrdiff_t(row) * _frame32->pitch, size_t(d.w) * 4);
            SDL_UnlockTexture(_layer);
            _repaired.push_back(d);
        }
    }
    _onLayer = false;
    _drawMembers = 0;
    if (!onFrame) SDL_SetRenderTarget(_renderer, nullptr);
    _partial = partial;
    _dirty = dirty;
    _layerFrameHash = _lastFrameHash;
    _stats.layerRebuilt = true;
    return true;
}

bool DrawListRenderer::TakesPlaceOf(size_t command, size_t member, std::vector<PixelRect>& damage) const {
    const std::vector<Piece>& was = _layerPieces[member];
    const auto [first, count] = _quadAt[command];
    if (was.empty() || count == 0 || _layerKinds[member] != _kind[command]) return false;
    // A mesh that changes frame after frame (cells flying, a clear's animation) is cheaper drawn
    // over the layer than drawn into it again each frame: only a mesh that stood still for a
    // while takes its new form into the layer.
    if (_frame - _layerSince[member] < kLayerSteadyFrames) return false;
    // The quads matched in order, as the commands are: where the ones left over were or are now
    // is all that can differ. Worth it while that is under half the mesh.
    const Piece* now = _quads.data() + first;
    const int64_t most = int64_t(_layerBounds[member].w) * _layerBounds[member].h / 2;
    int64_t changed = 0;
    std::vector<PixelRect> places;
    auto note = [&](const PixelRect& r) {
        if (r.IsEmpty()) return;
        changed += int64_t(r.w) * r.h;
        places.push_back(r);
    };
    size_t from = 0;
    for (size_t j = 0; j < count && changed <= most; ++j) {
        size_t at = from;
        while (at < was.size() && was[at].hash != now[j].hash) ++at;
        if (at == was.size()) {
            note(now[j].bounds);
            continue;
        }
        for (size_t k = from; k < at; ++k) note(was[k].bounds);
        from = at + 1;
    }
    for (size_t k = from; k < was.size(); ++k) note(was[k].bounds);
    if (changed > most || places.empty()) return false;
    damage.insert(damage.end(), places.begin(), places.end());
    return true;
}

void DrawListRenderer::DropLayer() {
    _owed.clear();
    if (_layer) SDL_DestroyTexture(_layer);
    _layer = nullptr;
    _layerHashes.clear();
    _layerBounds.clear();
    _layerKinds.clear();
    _layerSince.clear();
    _layerPieces.clear();
}

SDL_Texture* DrawListRenderer::ScaledPicture(const Picture& picture, const CopyQuad& quad) {
    const int w = int(quad.target.w), h = int(quad.target.h);
    if (!_software || picture.id == 0 || quad.flip != SDL_FLIP_NONE || w <= 0 || h <= 0 ||
        float(w) != quad.target.w || float(h) != quad.target.h || (w == quad.source.w && h == quad.source.h))
        return nullptr;
    const size_t bytes = size_t(w) * size_t(h) * 4;
    const size_t budget = CacheBudget(_targetSize, kMaxScaledBytes);
    // Large pictures (a background, a board plate) are left to the static layer, which holds them
    // drawn already; keeping them at their drawn size as well would cost the memory twice.
    if (bytes > budget / 2 || int64_t(w) * h * 8 > int64_t(_targetSize.x) * _targetSize.y) return nullptr;
    ScaledKey key{picture.id, quad.source.x, quad.source.y, quad.source.w, quad.source.h, w, h};
    auto it = _scaled.find(key);
    if (it == _scaled.end()) {
        // First seen at this size: drawn scaled. A size that comes back next frame is kept; the
        // passing sizes of a growing or shrinking picture never are.
        _scaled.emplace(key, ScaledEntry{nullptr, _frame});
        return nullptr;
    }
    ScaledEntry& e = it->second;
    if (e.texture) {
        e.lastFrame = _frame;
        return e.texture;
    }
    const bool steady = e.lastFrame + 1 >= _frame;
    e.lastFrame = _frame;
    if (!steady || !MakeScaledRoom(bytes, budget)) return nullptr;
    // A see-through picture is scaled by our scaler (SDL's pixels) into a streaming texture, whose
    // pixels a tinted or faded copy can blend straight onto the frame (BlendDirect).
    if (!picture.opaque && FormatOf(picture.texture) == SDL_PIXELFORMAT_ARGB8888 && quad.source.x >= 0 &&
        quad.source.y >= 0 && quad.source.x + quad.source.w <= picture.size.x &&
        quad.source.y + quad.source.h <= picture.size.y) {
        SDL_Texture* t =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* source = nullptr;
        void* out = nullptr;
        int sourcePitch = 0, outPitch = 0;
        bool ok = t && SDL_LockTexture(picture.texture, nullptr, &source, &sourcePitch) == 0;
        if (ok) {
            ok = SDL_LockTexture(t, nullptr, &out, &outPitch) == 0;
            if (ok) {
                const auto* first = static_cast<const uint8_t*>(source) +
                                    std::ptrdiff_t(quad.source.y) * sourcePitch + quad.source.x * 4;
                ok = StretchLinear(first, sourcePitch, quad.source.w, quad.source.h, w, h,
                                   StretchPart{0, 0, w, h}, static_cast<uint8_t*>(out), outPitch);
                SDL_UnlockTexture(t);
            }
            SDL_UnlockTexture(picture.texture);
        }
        if (ok) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            e.texture = t;
            e.bytes = bytes;
            _scaledBytes += bytes;
            return t;
        }
        if (t) SDL_DestroyTexture(t);
    }
    // An opaque picture is kept in the target's own format, so copying it is a plain copy of rows.
    const uint32_t format =
        picture.opaque && _layerFormat != 0 ? _layerFormat : uint32_t(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    bool ok = SDL_SetRenderTarget(_renderer, t) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SetModulation(picture.texture, SDL_Color{255, 255, 255, 255});
        SetBlend(picture.texture, SDL_BLENDMODE_NONE);
        ok = SDL_RenderCopy(_renderer, picture.texture, &quad.source, nullptr) == 0;
    }
    SDL_SetRenderTarget(_renderer, previous);
    if (_clipOn) {
        SDL_Rect sr{_clip.x, _clip.y, _clip.w, _clip.h};
        SDL_RenderSetClipRect(_renderer, &sr);
    }
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    e.texture = t;
    e.bytes = bytes;
    _scaledBytes += bytes;
    return t;
}

void DrawListRenderer::TrimScaled() {
    // Texts not drawn for a while go: scores and counters change all the time, and a long session
    // would otherwise fill the whole bound with numbers shown once.
    while (!_textLru.empty() && _textLru.back().lastFrame + kTextKeepFrames < _frame) {
        TextEntry& old = _textLru.back();
        _textBytes -= size_t(old.w) * size_t(old.h) * 4;
        SDL_DestroyTexture(old.texture);
        _textIndex.erase(old.key);
        _textLru.pop_back();
    }
#ifdef __GLIBC__
    // What was freed goes back to the system now and then, so the resident size follows the
    // caches instead of their highest mark.
    if (_frame % 128 == 0) malloc_trim(0);
#endif
    for (auto it = _rings.begin(); it != _rings.end();) {
        if (it->second.lastFrame + kTextKeepFrames < _frame) {
            SDL_DestroyTexture(it->second.texture);
            _ringBytes -= it->second.bytes;
            it = _rings.erase(it);
        } else {
            ++it;
        }
    }
    // Sizes not drawn for a while go (a window resized, a scene left).
    for (auto it = _scaled.begin(); it != _scaled.end();) {
        if (it->second.lastFrame + kScaledKeepFrames < _frame) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            _scaledBytes -= it->second.bytes;
            it = _scaled.erase(it);
        } else {
            ++it;
        }
    }
}

bool DrawListRenderer::MakeScaledRoom(size_t bytes, size_t budget) {
    while (_scaledBytes + bytes > budget) {
        auto oldest = _scaled.end();
        for (auto it = _scaled.begin(); it != _scaled.end(); ++it)
            if (it->second.texture && it->second.lastFrame + 1 < _frame &&
                (oldest == _scaled.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == _scaled.end()) return false;  // all in use: draw this one scaled
        SDL_DestroyTexture(oldest->second.texture);
        _scaledBytes -= oldest->second.bytes;
        _scaled.erase(oldest);
    }
    return true;
}

size_t DrawListRenderer::PictureTextureCount() const {
    size_t n = 0;
    for (const auto& [id, pic] : _pictureTextures) n += pic.texture ? 1 : 0;
    return n;
}

void DrawListRenderer::DropIdlePictures(const DrawList& list) {
    // What the list holds counts as drawn: a partial redraw or the static layer may leave a
    // picture undrawn for long while it still shows.
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.texture == 0) continue;
        auto found = _pictureTextures.find(cmd.texture);
        if (found != _pictureTextures.end()) found->second.lastFrame = _frame;
    }
    for (auto it = _pictureTextures.begin(); it != _pictureTextures.end();) {
        const Picture& pic = it->second;
        // Pictures that could not be made stay, so they are neither retried nor logged again.
        if (pic.texture && pic.lastFrame + kPictureKeepFrames < _frame &&
            size_t(pic.size.x) * size_t(pic.size.y) * 4 >= kPictureDropBytes) {
            SDL_DestroyTexture(pic.texture);
            it = _pictureTextures.erase(it);
        } else {
            ++it;
        }
    }
}

void DrawListRenderer::DropScaled() {
    for (auto& [key, e] : _scaled)
        if (e.texture) SDL_DestroyTexture(e.texture);
    _scaled.clear();
    _scaledBytes = 0;
}

}  // namespace engine::platform
