#include "platform/sdl/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "platform/sdl/PictureStore.h"
#include "platform/sdl/draw/ColourFills.h"
#include "platform/sdl/draw/CommandPainter.h"
#include "platform/sdl/draw/DrawTarget.h"
#include "platform/sdl/draw/FrameChanges.h"
#include "platform/sdl/draw/OutlineRings.h"
#include "platform/sdl/draw/PictureTextures.h"
#include "platform/sdl/draw/QuadShapes.h"
#include "platform/sdl/draw/RepeatedTextures.h"
#include "platform/sdl/draw/ScaledCopies.h"
#include "platform/sdl/draw/ScaledPictures.h"
#include "platform/sdl/draw/StaticLayer.h"
#include "platform/sdl/draw/TextCache.h"

namespace engine::platform {

struct DrawListRenderer::Parts {
    DrawTarget target;
    PictureTextures pictures;
    TextCache texts;
    OutlineRings rings;
    ScaledPictures scaled;
    ColourFills fills;
    ScaledCopies copies;
    CommandPainter painter;
    FrameChanges changes;
    StaticLayer layer;
    RepeatedTextures repeats;

    Parts(PictureStore& store, FontLibrary& fonts)
        : pictures(target, store),
          texts(target, fonts),
          rings(target, fonts),
          scaled(target),
          fills(target),
          copies(target, fills),
          painter(target, CommandPainter::Parts{pictures, texts, rings, scaled, copies, fills}),
          layer(target) {}
};

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, PictureStore& pictures, FontLibrary& fonts)
    : _parts(std::make_unique<Parts>(pictures, fonts)), _pictures(pictures) {
    DrawTarget& t = _parts->target;
    t.renderer = renderer;
    t.format = SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        t.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // Only the software renderer keeps its target's pixels from one frame to the next.
        _partialAllowed = t.software;
    }
}

DrawListRenderer::~DrawListRenderer() { ReleaseTextures(); }

const DrawListRenderer::Stats& DrawListRenderer::LastStats() const { return _parts->target.stats; }
bool DrawListRenderer::IsSoftware() const { return _parts->target.software; }
size_t DrawListRenderer::CachedTextCount() const { return _parts->texts.Count(); }
size_t DrawListRenderer::CachedTextBytes() const { return _parts->texts.Bytes(); }
size_t DrawListRenderer::CachedScaledBytes() const { return _parts->scaled.Bytes(); }
size_t DrawListRenderer::PictureTextureCount() const { return _parts->pictures.TextureCount(); }
void DrawListRenderer::SetRowFills(bool on) { _parts->target.rowFills = on; }
void DrawListRenderer::InvalidateFrame() { _parts->changes.Forget(); }
void DrawListRenderer::SetTargetFormat(uint32_t format) { _parts->target.format = format; }

void DrawListRenderer::SetPartialRedraw(bool on) {
    _partialAllowed = on && _parts->target.software;
    _parts->changes.Forget();
    _parts->layer.Drop();
}

void DrawListRenderer::ReleaseTextures() {
    _parts->scaled.Release();
    _parts->copies.Release();
    _parts->rings.Release();
    _parts->fills.Release();
    _parts->layer.Drop();
    _parts->changes.Forget();
    _parts->pictures.Release();
    _parts->texts.Release();
}

void DrawListRenderer::Rest() { _parts->copies.NoteFrame(false); }

void DrawListRenderer::Execute(const DrawList& given, Vec2Int pixelSize) {
    Parts& p = *_parts;
    // Repeating pictures are drawn as plain ones, cut where they wrap (RepeatedTextures.h).
    const DrawList& list = p.repeats.Resolve(given);
    DrawTarget& t = p.target;
    t.stats = Stats{};
    ++t.frame;
    if (t.frame % kPictureLookFrames == 0) p.pictures.DropIdle(list);
    if (t.frame % 64 == 0) {
        // Texts, rings and sizes not drawn for a while go: scores and counters change all the
        // time, and a long session would otherwise fill the bounds with numbers shown once.
        p.texts.DropIdle();
#ifdef __GLIBC__
        // What was freed goes back to the system now and then, so the resident size follows the
        // caches instead of their highest mark.
        if (t.frame % 128 == 0) malloc_trim(0);
#endif
        p.rings.DropIdle();
        p.scaled.DropIdle();
    }
    t.size = pixelSize;
    CanvasMapping mapping = CanvasMapping::For(list, pixelSize);
    p.copies.NoteFrame(true);
    t.frame32 = nullptr;
    if (t.software) {
        SDL_Surface* frame = _fixedFrame    ? _fixedFrame
                             : _frameWindow ? SDL_GetWindowSurface(_frameWindow)
                                            : nullptr;
        if (frame && !SDL_MUSTLOCK(frame) && frame->pixels && frame->format &&
            (frame->format->format == SDL_PIXELFORMAT_RGB888 ||
             frame->format->format == SDL_PIXELFORMAT_ARGB8888))
            t.frame32 = frame;
    }

    t.ClearClip();
    SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_BLEND);

    t.TakeGeometry(list, mapping);

    _behind = false;
    if (size_t cover = OpaqueCover(list, mapping); cover > 0) {
        DrawUnderCover(list, mapping, cover);
        return;
    }

    bool partial = false;  // only `regions` are drawn
    std::vector<PixelRect> regions;
    size_t first = 0;  // commands shown from the static layer
    if (_partialAllowed) {
        p.changes.Compare(list, mapping, t, p.texts);
        partial = p.changes.Partial();
        _afterCover = false;
        first = PrepareLayer(list, mapping, partial);
        // The layer drawn on the frame left only its own commands there: those parts are drawn
        // again with the rest.
        const std::vector<PixelRect> repaired = p.layer.TakeRepaired();
        if (partial) {
            regions = p.changes.Dirty();
            if (!repaired.empty()) {
                regions.insert(regions.end(), repaired.begin(), repaired.end());
                FrameChanges::MergeRects(regions, FrameChanges::kMaxDirtyRects);
            }
        }
    }
    // With a layer, only the commands not in it are drawn over it.
    CommandPainter::Pass over;
    over.bounds = &p.changes.Bounds();
    if (first > 0) over.member = &p.layer.Members();
    SDL_Color clear = ToSdl(list.clearColor);
    // Starts a region of the target: the static layer's pixels there, or the clear colour.
    auto begin = [&](const PixelRect& d) {
        if (first > 0) {
            p.layer.ShowAt(d);
        } else {
            SDL_Rect r{d.x, d.y, d.w, d.h};
            SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(t.renderer, clear.r, clear.g, clear.b, 255);
            SDL_RenderFillRect(t.renderer, &r);
            SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_BLEND);
        }
    };
    t.stats.layerCommands = int(first);
    if (partial) {
        // Only the changed parts (none: the target shows this frame already), each on its own,
        // then whatever reaches into it, in order.
        for (const PixelRect& d : regions) {
            begin(d);
            t.stats.redrawnPixels += int64_t(d.w) * d.h;
            CommandPainter::Pass region = over;
            region.region = &d;
            p.painter.Draw(list, mapping, 0, list.commands.size(), region);
        }
    } else {
        const PixelRect whole{0, 0, pixelSize.x, pixelSize.y};
        begin(whole);
        t.stats.redrawnPixels = int64_t(whole.w) * whole.h;
        p.painter.Draw(list, mapping, 0, list.commands.size(), over);
    }
}

size_t DrawListRenderer::PrepareLayer(const DrawList& list, const CanvasMapping& mapping, bool partial,
                                      size_t joinEnd, int64_t budget) {
    Parts& p = *_parts;
    return p.layer.Prepare(
        list, p.changes, partial, joinEnd, budget,
        [&](size_t i, const PixelRect& r) { return BlendsOverMost(list.commands[i], r); },
        [&](const PixelRect& region) {
            CommandPainter::Pass layer;
            layer.region = &region;
            layer.bounds = &p.changes.Bounds();
            layer.member = &p.layer.Members();
            layer.members = 1;
            p.painter.Draw(list, mapping, 0, list.commands.size(), layer);
        });
}

void DrawListRenderer::DrawUnderCover(const DrawList& list, const CanvasMapping& mapping, size_t cover) {
    // Behind an opaque cover over the whole target (a scene being changed) nothing shows but the
    // cover and what follows it, so only those are drawn, and what it hides is readied there: its
    // pictures are decoded on the store's thread and made textures a few milliseconds' worth a
    // frame, then the static layer is drawn a part a frame, all before the cover lifts. The frame
    // after the cover has the layer whole (what is still owed is drawn then) and a missing
    // picture is waited for as usual.
    Parts& p = *_parts;
    DrawTarget& t = p.target;
    bool ready = ReadyUnder(list, cover);
    const int64_t area = int64_t(t.size.x) * t.size.y;
    if (_partialAllowed) {
        // The whole list is followed as if drawn: the next frame compares with it, and what stays
        // the same meanwhile counts as steady. That also renders the texts it hides; a frame that
        // had to render some is not ready yet either.
        p.changes.Compare(list, mapping, t, p.texts);
        ready = ready && t.stats.textRenders == 0;
        if (ready) {
            // The first frame with everything ready counts as drawn whole and not as a scene's
            // first (which takes every command into the layer): what stood still behind the cover
            // joins the layer, what moves (a menu sliding in) stays out.
            const bool partial = p.changes.Partial() && !_afterCover;
            _afterCover = false;
            t.stats.layerCommands =
                int(PrepareLayer(list, mapping, partial, cover, area / kCoveredLayerParts));
        } else {
            p.layer.NoteUndrawnFrame(p.changes);
            _afterCover = true;
        }
    }
    _behind = !ready || p.layer.Owes();
    (void)p.layer.TakeRepaired();  // the cover is drawn over all of it
    t.stats.redrawnPixels = area;
    // The cover hides the target whole.
    p.painter.Draw(list, mapping, cover, list.commands.size(), CommandPainter::Pass{});
}

size_t DrawListRenderer::OpaqueCover(const DrawList& list, const CanvasMapping& mapping) const {
    const DrawTarget& t = _parts->target;
    // Looked for among the last few commands only: a cover over a scene, not an opaque backdrop
    // with a scene drawn over it (that one is drawn as any frame, by its changes and the layer).
    const size_t n = list.commands.size();
    for (size_t i = n; i-- > 1 && n - i <= kCoverFollowers + 1;) {
        const DrawCommand& cmd = list.commands[i];
        if (cmd.kind != DrawKind::Triangles || cmd.texture != 0 || cmd.indexCount != 6 ||
            uint64_t(cmd.firstIndex) + 6 > t.indices.size())
            continue;
        const int* six = t.indices.data() + cmd.firstIndex;
        if (!std::all_of(six, six + 6, [&](int v) { return size_t(v) < t.vertices.size(); })) continue;
        SDL_FRect r;
        SDL_Color c;
        if (!FindFillRect(t.vertices.data(), six, r, c) || c.a != 255) continue;
        PixelRect covered{int(r.x), int(r.y), int(r.w), int(r.h)};
        if (cmd.clipped) covered = Intersect(covered, mapping.ClipToRender(cmd.clip));
        if (covered.x <= 0 && covered.y <= 0 && covered.x + covered.w >= t.size.x &&
            covered.y + covered.h >= t.size.y)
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
        if (cmd.kind != DrawKind::Triangles || cmd.texture == 0 || _parts->pictures.Knows(cmd.texture))
            continue;
        const std::string& path = TextureRegistry::Path(cmd.texture);
        ready = false;
        if ((path.empty() || _pictures.Prefetch(path)) && SDL_GetPerformanceCounter() - start <= budget)
            (void)_parts->pictures.For(cmd.texture);
    }
    return ready;
}

bool DrawListRenderer::BlendsOverMost(const DrawCommand& cmd, const PixelRect& bounds) {
    const DrawTarget& t = _parts->target;
    // One rectangle over (nearly) the whole target: a cover. A board's plate or a grid of cells
    // drawn by one command may reach far too, but not over all of it.
    if (int64_t(bounds.w) * bounds.h * 16 < int64_t(t.size.x) * t.size.y * 15) return false;
    if (cmd.kind != DrawKind::Triangles) return true;
    if (cmd.indexCount != 6) return false;
    const uint64_t end = uint64_t(cmd.firstIndex) + cmd.indexCount;
    for (uint64_t k = cmd.firstIndex; k < end && k < t.indices.size(); ++k) {
        size_t v = size_t(t.indices[k]);
        if (v < t.vertices.size() && t.vertices[v].color.a != 255) return true;
    }
    if (cmd.texture == 0) return false;
    const Picture* picture = _parts->pictures.For(cmd.texture);
    return !picture || !picture->opaque;
}

}  // namespace engine::platform
