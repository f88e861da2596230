#include "platform/sdl/draw/CommandPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/draw/ColourFills.h"
#include "platform/sdl/draw/DrawTarget.h"
#include "platform/sdl/draw/FrameBlends.h"
#include "platform/sdl/draw/OutlineRings.h"
#include "platform/sdl/draw/PictureTextures.h"
#include "platform/sdl/draw/QuadShapes.h"
#include "platform/sdl/draw/ScaledCopies.h"
#include "platform/sdl/draw/ScaledPictures.h"
#include "platform/sdl/draw/TextCache.h"
#include "platform/sdl/draw/TriangleBlit.h"
#include "platform/sdl/draw/TriangleCutter.h"

namespace engine::platform {

void CommandPainter::Draw(const DrawList& list, const CanvasMapping& mapping, size_t first, size_t end,
                          const Pass& pass) {
    _pass = pass;
    for (size_t i = first; i < end; ++i) {
        const DrawCommand& cmd = list.commands[i];
        if (Skips(i)) continue;
        if (cmd.kind == DrawKind::Text && i + OutlineRings::kCopies <= end) {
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
        if (_pass.region && Intersect((*_pass.bounds)[i], *_pass.region).IsEmpty())
            continue;  // untouched by the change
        bool visible = true;
        SetClip(cmd, mapping, visible);
        if (!visible) {
            if (!_pass.region) ++_target.stats.skipped;
            continue;
        }
        if (cmd.kind == DrawKind::Triangles)
            DrawTriangles(list, cmd);
        else
            DrawText(cmd, mapping);
    }
    _target.ClearClip();
}

bool CommandPainter::Skips(size_t i) const {
    return _pass.member && i < _pass.member->size() && (*_pass.member)[i] != _pass.members;
}

void CommandPainter::SetClip(const DrawCommand& cmd, const CanvasMapping& mapping, bool& visible) {
    visible = true;
    if (!cmd.clipped && !_pass.region) {
        if (_target.clipOn) {
            SDL_RenderSetClipRect(_target.renderer, nullptr);
            _target.clipOn = false;
        }
        return;
    }
    PixelRect r =
        cmd.clipped ? mapping.ClipToRender(cmd.clip) : PixelRect{0, 0, _target.size.x, _target.size.y};
    if (_pass.region) r = Intersect(r, *_pass.region);
    if (r.IsEmpty()) {
        visible = false;  // an empty clip shows nothing; some SDL drivers would read it as "no clip"
        return;
    }
    if (_target.clipOn && r == _target.clip) return;
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(_target.renderer, &sr);
    _target.clip = r;
    _target.clipOn = true;
}

void CommandPainter::DrawTriangles(const DrawList& list, const DrawCommand& cmd) {
    uint64_t first = cmd.firstIndex, count = cmd.indexCount - cmd.indexCount % 3;
    if (count == 0) return;
    if (first + count > list.indices.size()) {
        _target.WarnOnce(
            kBadIndices,
            "DrawListRenderer: a command's indices run past the index list; such commands are skipped");
        ++_target.stats.skipped;
        return;
    }
    for (uint64_t i = first; i < first + count; ++i) {
        if (list.indices[i] >= list.vertices.size()) {
            _target.WarnOnce(
                kBadIndices,
                "DrawListRenderer: an index points past the vertex list; such commands are skipped");
            ++_target.stats.skipped;
            return;
        }
    }
    const Picture* picture = nullptr;
    if (cmd.texture != 0) {
        picture = _parts.pictures.For(cmd.texture);
        if (!picture->texture) {
            ++_target.stats.skipped;
            return;
        }
    }
    SDL_Texture* tex = picture ? picture->texture : nullptr;
    Vec2Int texSize = picture ? picture->size : Vec2Int{};
    if (!DrawMesh(tex, texSize, _target.vertices.data(), int(_target.vertices.size()),
                  _target.indices.data() + first, int(count), picture)) {
        ++_target.stats.skipped;
        return;
    }
    ++_target.stats.triangleCommands;
}

bool CommandPainter::DrawCopyQuad(SDL_Texture* tex, const CopyQuad& quad, const Picture* picture) {
    if (quad.target.w <= 0.f || quad.target.h <= 0.f) {  // covers no pixel centre
        ++_target.stats.copiedQuads;
        return true;
    }
    if (picture && picture->uniform) {
        // One colour all over: a fill of that colour times the tint, the same pixels a copy gives.
        ++_target.stats.filledQuads;
        return _parts.fills.Fill(quad.target, Tinted(picture->rgba, quad.color));
    }
    if (picture && _target.software && _target.rowFills && quad.flip == SDL_FLIP_NONE &&
        int64_t(quad.target.w) * int64_t(quad.target.h) >= ColourFills::kRowFillMinPixels &&
        ColourFills::RowsOfOneColour(*picture, quad.source)) {
        ++_target.stats.rowFilledQuads;
        return _parts.fills.FillRows(*picture, quad);
    }
    ++_target.stats.copiedQuads;
    const bool opaque = picture && picture->opaque && quad.color.a == 255;
    // The software renderer scales a picture anew at every copy; one drawn at the same size frame
    // after frame is scaled once and then copied as it is.
    if (SDL_Texture* scaled = picture ? _parts.scaled.For(*picture, quad) : nullptr) {
        ++_target.stats.scaledCopies;
        SDL_Rect target{int(quad.target.x), int(quad.target.y), int(quad.target.w), int(quad.target.h)};
        if (!opaque && BlendOntoFrame(_target, scaled, SDL_Rect{0, 0, target.w, target.h}, target.x, target.y,
                                      quad.color))
            return true;
        SetModulation(scaled, quad.color);
        SetBlend(scaled, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return SDL_RenderCopy(_target.renderer, scaled, nullptr, &target) == 0;
    }
    // SDL's software renderer cuts a copy's target rectangle to whole pixels the same way.
    const int w = int(quad.target.w), h = int(quad.target.h);
    const PixelRect to{int(quad.target.x), int(quad.target.y), w, h};
    // Only the part inside the clip and the target is scaled (see LinearStretch.h), sampled as
    // the whole copy is, so a redrawn region shows no seam where it ends. An untinted opaque
    // picture in the target's format that no clip cuts is scaled by SDL straight into the target,
    // sampled the same.
    const PixelRect room = _target.Room();
    const PixelRect shown = Intersect(to, room);
    const bool straight = opaque && quad.color.r == 255 && quad.color.g == 255 && quad.color.b == 255 &&
                          shown == to && FormatOf(tex) == _target.format;
    if (_target.software && picture && quad.flip == SDL_FLIP_NONE && w > 0 && h > 0 && !straight &&
        (w != quad.source.w || h != quad.source.h)) {
        if (shown.IsEmpty()) return true;
        if (_parts.copies.Copy(*picture, quad, to, shown, opaque)) return true;
    }
    if (!opaque && quad.flip == SDL_FLIP_NONE && w == quad.source.w && h == quad.source.h &&
        BlendOntoFrame(_target, tex, quad.source, to.x, to.y, quad.color))
        return true;
    SetModulation(tex, quad.color);
    // An opaque picture at full alpha covers what is below: no blending needed.
    SetBlend(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int rc = quad.flip == SDL_FLIP_NONE ? SDL_RenderCopyF(_target.renderer, tex, &quad.source, &quad.target)
                                        : SDL_RenderCopyExF(_target.renderer, tex, &quad.source, &quad.target,
                                                            0.0, nullptr, quad.flip);
    return rc == 0;
}

bool CommandPainter::DrawMesh(SDL_Texture* tex, Vec2Int texSize, const SDL_Vertex* verts, int vertexCount,
                              const int* indices, int count, const Picture* picture) {
    if (!tex) return DrawPlain(verts, vertexCount, indices, count);
    bool ok = true;
    int runStart = 0;  // triangles not drawn yet, in order
    CopyQuad quad;
    for (int i = 0; i + 3 <= count;) {
        if (i + 6 <= count &&
            FindCopyQuad(texSize, verts, indices + i, _target.software, _target.size, quad)) {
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

bool CommandPainter::DrawPlain(const SDL_Vertex* verts, int vertexCount, const int* indices, int count) {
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
            ++_target.stats.filledQuads;
            if (rect.w > 0.f && rect.h > 0.f) ok = _parts.fills.Fill(rect, color) && ok;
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

bool CommandPainter::LockForBlit(SDL_Texture* tex, TexelSource& texels, BlendTarget& frame) {
    SDL_Surface* surface = _target.frame32;
    if (!surface || SDL_GetRenderTarget(_target.renderer) != nullptr) return false;  // drawing the layer
    uint32_t format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(tex, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    texels = TexelSource{static_cast<const uint8_t*>(pixels), pitch, {w, h}};
    frame = BlendTarget{static_cast<uint8_t*>(surface->pixels),
                        surface->pitch,
                        {surface->w, surface->h},
                        surface->format->format == SDL_PIXELFORMAT_ARGB8888};
    return true;
}

bool CommandPainter::SubmitTriangles(SDL_Texture* tex, Vec2Int texSize, const SDL_Vertex* verts,
                                     int vertexCount, const int* indices, int count) {
    // Triangles take their tint from the vertex colours only; no copy's modulation may linger.
    if (tex) {
        SetModulation(tex, SDL_Color{255, 255, 255, 255});
        SetBlend(tex, SDL_BLENDMODE_BLEND);
    }
    if (!_target.software)
        return SDL_RenderGeometry(_target.renderer, tex, verts, vertexCount, indices, count) == 0;

    float maxEdge = tex ? SoftwareEdgeLimit(texSize) : kSoftwareMaxEdge;
    _pieces.clear();
    for (int i = 0; i + 3 <= count; i += 3) {
        size_t before = _pieces.size();
        if (!CutTriangle(verts[indices[i]], verts[indices[i + 1]], verts[indices[i + 2]], maxEdge,
                         _target.size, _pieces))
            _target.WarnOnce(
                kHugeTriangle,
                "DrawListRenderer: a triangle reaches too far outside the screen for the software "
                "renderer; it is not drawn");
        if (_pieces.size() > before + 3) ++_target.stats.splitTriangles;
    }
    if (_pieces.empty()) return true;
    if (!tex)
        return SDL_RenderGeometry(_target.renderer, nullptr, _pieces.data(), int(_pieces.size()), nullptr,
                                  0) == 0;
    // Onto the frame surface SDL's pixels are blended here (TriangleBlit.h), several times faster;
    // what that does not take SDL draws, in order.
    TexelSource texels;
    BlendTarget frame;
    const bool direct = LockForBlit(tex, texels, frame);
    bool flushed = false;
    bool ok = true;
    for (size_t k = 0; k + 3 <= _pieces.size(); k += 3) {
        const SDL_Vertex* piece = _pieces.data() + k;
        if (direct) {
            if (!flushed) SDL_RenderFlush(_target.renderer);  // what SDL holds queued lands first
            flushed = true;
            if (BlitTriangle(texels, piece[0], piece[1], piece[2], frame, _target.Room(), _rows)) {
                ++_target.stats.blitTriangles;
                continue;
            }
        }
        ok = SDL_RenderGeometry(_target.renderer, tex, piece, 3, nullptr, 0) == 0 && ok;
        flushed = false;
    }
    if (direct) SDL_UnlockTexture(tex);
    return ok;
}

void CommandPainter::DrawText(const DrawCommand& cmd, const CanvasMapping& mapping) {
    if (cmd.text.empty()) return;
    float axisScale = cmd.axisY.Length();
    float exact = cmd.fontSize * axisScale * mapping.scale;
    if (!std::isfinite(exact) || !Finite(cmd.origin) || !Finite(cmd.axisX) || !Finite(cmd.axisY)) {
        _target.WarnOnce(
            kBadText,
            "DrawListRenderer: a text command has a non-finite size or position; such commands are skipped");
        ++_target.stats.skipped;
        return;
    }
    if (exact < 0.5f) return;  // too small to see
    int pixelSize = std::clamp(int(std::lround(exact)), 1, FontLibrary::kMaxPixelSize);
    const TextEntry* e = _parts.texts.For(cmd, pixelSize);
    if (!e) {
        ++_target.stats.skipped;
        return;
    }
    // One texture pixel covers fontSize / (the raster's pixel size) units along each axis (the axes
    // carry the world scale), so the quad has the em size asked for and the width MeasureText
    // reported; a raster made at another size (a text in a scaling animation) or a size rounded or
    // clamped is stretched by that remainder.
    if (!DrawTextQuad(e->texture, Vec2Int{e->w, e->h}, cmd, cmd.origin, cmd.fontSize / float(e->pixelSize),
                      mapping)) {
        ++_target.stats.skipped;
        return;
    }
    ++_target.stats.textCommands;
}

bool CommandPainter::DrawTextQuad(SDL_Texture* tex, Vec2Int size, const DrawCommand& cmd, Vec2 origin,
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
    return DrawMesh(tex, size, v, 4, idx, 6, _target.software ? &raster : nullptr);
}

size_t CommandPainter::DrawTextRing(const DrawList& list, const CanvasMapping& mapping, size_t i,
                                    size_t end) {
    constexpr size_t kCopies = OutlineRings::kCopies;
    Vec2 centre{};
    if (!OutlineRings::AreCopies(list, i, end, centre)) return 0;
    for (size_t k = 0; k < kCopies; ++k)
        if (Skips(i + k)) return 0;
    const DrawCommand& c0 = list.commands[i];
    const float exact = c0.fontSize * c0.axisY.Length() * mapping.scale;
    if (!std::isfinite(exact) || exact < 0.5f) return 0;  // DrawText skips it alike
    // Partial frames: the ring is drawn when any of its copies reaches into the region.
    if (_pass.region) {
        bool touched = false;
        for (size_t k = 0; k < kCopies && !touched; ++k)
            touched = !Intersect((*_pass.bounds)[i + k], *_pass.region).IsEmpty();
        if (!touched) return kCopies;
    }
    const int pixelSize = std::clamp(int(std::lround(exact)), 1, FontLibrary::kMaxPixelSize);
    const TextEntry* e = _parts.texts.For(c0, pixelSize);
    if (!e) return 0;
    const float texel = c0.fontSize / float(e->pixelSize);
    OutlineRings::Places places;
    if (!OutlineRings::Place(list, i, centre, texel, mapping.scale, places)) return 0;
    const OutlineRings::Ring* r = _parts.rings.For(*e, c0, places);
    if (!r) return 0;  // drawn copy by copy
    const Vec2 origin = centre - c0.axisX * (float(r->pad) * texel) + c0.axisY * (float(r->pad) * texel);
    if (!DrawTextQuad(r->texture, r->size, c0, origin, texel, mapping)) {
        _target.stats.skipped += int(kCopies);
        return kCopies;
    }
    _target.stats.textCommands += int(kCopies);
    ++_target.stats.textRings;
    return kCopies;
}

}  // namespace engine::platform
