#include "platform/sdl/DrawListRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PictureStore.h"

namespace engine::platform {

namespace {

enum WarnKind { kBadIndices = 0, kUnknownTexture, kTextTexture, kBadText };

Uint8 ToByte(float v) {
    if (!(v > 0.f)) return 0;  // also NaN
    if (v >= 1.f) return 255;
    return Uint8(std::lround(v * 255.f));
}

SDL_Color ToSdl(const Color& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, PictureStore& pictures, FontLibrary& fonts)
    : _renderer(renderer), _pictures(pictures), _fonts(fonts) {}

DrawListRenderer::~DrawListRenderer() { ReleaseTextures(); }

void DrawListRenderer::ReleaseTextures() {
    for (auto& [id, tex] : _pictureTextures)
        if (tex) SDL_DestroyTexture(tex);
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

SDL_Texture* DrawListRenderer::PictureTexture(TextureId id) {
    auto it = _pictureTextures.find(id);
    if (it != _pictureTextures.end()) return it->second;
    SDL_Texture* tex = nullptr;
    const std::string& path = TextureRegistry::Path(id);
    if (path.empty()) {
        WarnOnce(kUnknownTexture, Format("DrawListRenderer: unknown texture id {0}; such commands are skipped", id));
    } else if (SDL_Surface* s = _pictures.Surface(path)) {
        tex = SDL_CreateTextureFromSurface(_renderer, s);
        if (!tex) {
            Log::Error(Format("DrawListRenderer: cannot make a texture of '{0}': {1}", path, SDL_GetError()));
        } else {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        }
    }
    _pictureTextures.emplace(id, tex);
    return tex;
}

const DrawListRenderer::TextEntry* DrawListRenderer::TextTexture(const DrawCommand& cmd, int pixelSize) {
    std::string key;
    key.reserve(cmd.text.size() + cmd.font.size() + 12);
    key += cmd.font;
    key += '\n';
    key += std::to_string(pixelSize);
    key += '\n';
    key += cmd.text;
    auto found = _textIndex.find(key);
    if (found != _textIndex.end()) {
        _textLru.splice(_textLru.begin(), _textLru, found->second);
        return &*found->second;
    }
    TTF_Font* font = _fonts.FontAt(cmd.font, pixelSize);
    if (!font) return nullptr;
    // White glyphs with coverage in alpha; the command's colour tints them through the vertices.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, cmd.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        WarnOnce(kTextTexture, Format("DrawListRenderer: cannot render text '{0}': {1}", cmd.text, TTF_GetError()));
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
    TextEntry entry{std::move(key), tex, s->w, s->h};
    SDL_FreeSurface(s);
    if (!tex) {
        WarnOnce(kTextTexture, Format("DrawListRenderer: cannot make a text texture ({0} x {1} px): {2}", entry.w,
                                      entry.h, SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    ++_stats.textRenders;
    _textBytes += size_t(entry.w) * size_t(entry.h) * 4;
    _textLru.push_front(std::move(entry));
    _textIndex[_textLru.front().key] = _textLru.begin();
    // Evict from the old end, never the entry just made.
    while ((_textLru.size() > kMaxTextEntries || _textBytes > kMaxTextBytes) && _textLru.size() > 1) {
        TextEntry& old = _textLru.back();
        _textBytes -= size_t(old.w) * size_t(old.h) * 4;
        SDL_DestroyTexture(old.texture);
        _textIndex.erase(old.key);
        _textLru.pop_back();
    }
    return &_textLru.front();
}

void DrawListRenderer::SetClip(const DrawCommand& cmd, const CanvasMapping& mapping, bool& visible) {
    visible = true;
    if (!cmd.clipped) {
        if (_clipOn) {
            SDL_RenderSetClipRect(_renderer, nullptr);
            _clipOn = false;
        }
        return;
    }
    PixelRect r = mapping.ClipToRender(cmd.clip);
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
        WarnOnce(kBadIndices, "DrawListRenderer: a command's indices run past the index list; such commands are skipped");
        ++_stats.skipped;
        return;
    }
    for (uint64_t i = first; i < first + count; ++i) {
        if (list.indices[i] >= list.vertices.size()) {
            WarnOnce(kBadIndices, "DrawListRenderer: an index points past the vertex list; such commands are skipped");
            ++_stats.skipped;
            return;
        }
    }
    SDL_Texture* tex = nullptr;
    if (cmd.texture != 0) {
        tex = PictureTexture(cmd.texture);
        if (!tex) {
            ++_stats.skipped;
            return;
        }
    }
    if (SDL_RenderGeometry(_renderer, tex, _vertices.data(), int(_vertices.size()), _indices.data() + first, int(count)) != 0) {
        ++_stats.skipped;
        return;
    }
    ++_stats.triangleCommands;
}

void DrawListRenderer::DrawText(const DrawCommand& cmd, const CanvasMapping& mapping) {
    if (cmd.text.empty()) return;
    float axisScale = cmd.axisY.Length();
    float exact = cmd.fontSize * axisScale * mapping.scale;
    if (!std::isfinite(exact) || !Finite(cmd.origin) || !Finite(cmd.axisX) || !Finite(cmd.axisY)) {
        WarnOnce(kBadText, "DrawListRenderer: a text command has a non-finite size or position; such commands are skipped");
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
    // One texture pixel covers fontSize / pixelSize units along each axis (the axes carry the world
    // scale), so the quad has the em size asked for and the width MeasureText reported; when the
    // pixel size was rounded or clamped the texture is stretched by that small remainder.
    float unitsPerPixel = cmd.fontSize / float(pixelSize);
    Vec2 right = cmd.axisX * (float(e->w) * unitsPerPixel);
    Vec2 down = cmd.axisY * -(float(e->h) * unitsPerPixel);
    Vec2 corners[4] = {cmd.origin, cmd.origin + right, cmd.origin + right + down, cmd.origin + down};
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
    if (SDL_RenderGeometry(_renderer, e->texture, v, 4, idx, 6) != 0) {
        ++_stats.skipped;
        return;
    }
    ++_stats.textCommands;
}

void DrawListRenderer::Execute(const DrawList& list, Vec2Int pixelSize) {
    _stats = Stats{};
    CanvasMapping mapping = CanvasMapping::For(list, pixelSize);

    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    _vertices.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const DrawVertex& dv = list.vertices[i];
        Vec2 p = Finite(dv.position) ? mapping.CanvasToRender(dv.position) : Vec2{};
        _vertices[i].position = SDL_FPoint{p.x, p.y};
        _vertices[i].color = ToSdl(dv.color);
        _vertices[i].tex_coord = SDL_FPoint{std::isfinite(dv.uv.x) ? dv.uv.x : 0.f, std::isfinite(dv.uv.y) ? dv.uv.y : 0.f};
    }
    _indices.resize(list.indices.size());
    for (size_t i = 0; i < list.indices.size(); ++i) _indices[i] = int(std::min<uint32_t>(list.indices[i], INT32_MAX));

    for (const DrawCommand& cmd : list.commands) {
        bool visible = true;
        SetClip(cmd, mapping, visible);
        if (!visible) {
            ++_stats.skipped;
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

}  // namespace engine::platform
