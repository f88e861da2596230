#pragma once
// Executes a DrawList on an SDL_Renderer: the one place that turns the engine's frame into pixels,
// shared by the window (accelerated renderer or SDL's software one) and headless screenshots
// (software renderer), so both draw the same.
//
// Commands are drawn in order: the clip rectangle, then triangles (vertex colours carry tint and
// alpha, straight-alpha blending) or one line of text (a white raster tinted by the command's
// colour). Pictures become textures on first use and stay cached by TextureId. Malformed commands
// (indices out of range, unknown textures, unreadable pictures) are skipped with one log line per
// kind, never drawn half.
//
// On SDL's software renderer drawing is what a frame costs, so each frame draws as little as it
// can. The parts, each in platform/sdl/draw/ with its own contract:
//   FrameChanges    what differs from the frame before: only those rectangles are drawn again
//   StaticLayer     the commands that stand still, drawn once into a texture each region starts from
//   CommandPainter  the commands of a region, each by its cheapest path:
//     QuadShapes, TriangleCutter  rectangles found in triangles; triangles cut to SDL's limits
//     TriangleBlit    textured triangles blended onto the frame with SDL's bytes
//     PictureTextures, TextCache, OutlineRings, ScaledPictures  what is kept from frame to frame
//     ColourFills, ScaledCopies, FrameBlends  fills, the visible part of scaled copies, blends in place
//   CacheBounds     how much each cache may hold
// This class is the frame's flow: it decides whether a frame is drawn whole, by its changes or
// behind an opaque cover (below), and hands the regions to the painter. docs/platform.md says what
// each part saves.
//
// Behind an opaque cover: a scene change puts an opaque rectangle over the whole target for a
// fifth of a second or more. Only it and what follows it are drawn, and what it hides is readied
// meanwhile: its pictures decoded on the store's thread and made textures at most
// kReadyBudgetSeconds a frame, its texts rendered, and the whole list followed as if drawn, so what
// stands still behind the cover joins the static layer in the first frame with everything ready,
// drawn a third of the target a frame. Behind() tells the backends to draw the next frame even if
// its list is the same. When the cover lifts, the layer is whole.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/DrawList.h"
#include "platform/CanvasMapping.h"
#include "platform/sdl/draw/CacheBounds.h"
#include "platform/sdl/draw/DrawStats.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine::platform {

class PictureStore;
class FontLibrary;

class DrawListRenderer {
public:
    using Stats = DrawStats;
    // The caches' bounds (CacheBounds.h).
    static constexpr size_t kMaxTextEntries = platform::kMaxTextEntries;
    static constexpr size_t kMaxTextBytes = platform::kMaxTextBytes;
    static constexpr size_t kMinCacheBytes = platform::kMinCacheBytes;
    static constexpr int64_t kPictureKeepFrames = platform::kPictureKeepFrames;
    static size_t CacheBudget(Vec2Int pixelSize, size_t ceiling) {
        return platform::CacheBudget(pixelSize, ceiling);
    }

    // The renderer, pictures and fonts are borrowed and must outlive this object.
    DrawListRenderer(SDL_Renderer* renderer, PictureStore& pictures, FontLibrary& fonts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears the target to the list's clear colour (opaque) and draws every command into a target
    // of `pixelSize` output pixels. Does not present.
    void Execute(const DrawList& list, Vec2Int pixelSize);

    const Stats& LastStats() const;
    // The last frame drew less than its list: an opaque cover over the whole target hid the rest,
    // whose pictures are still being readied. The next frame must be executed even if its list is
    // the same.
    bool Behind() const { return _behind; }
    // A frame that showed nothing new (not drawn): lets scratch space unused for a while go.
    void Rest();
    // Software renderer: frames after the first redraw only the part that changed since the
    // previous one (the target keeps its pixels between frames); on by default there. Off, every
    // frame is drawn whole.
    void SetPartialRedraw(bool on);
    // Software renderer: a part of a picture whose rows are each one colour (a panel's middle, a
    // button's gradient) is drawn as fills of those colours; on by default. Off, it is scaled like
    // any picture, which gives the same pixels at full alpha and within a level or two otherwise.
    void SetRowFills(bool on);
    // The target lost what it showed (a window resized or exposed): the next frame is drawn whole.
    void InvalidateFrame();
    // The pixel format of the target (software renderer), so the static layer copies plainly.
    void SetTargetFormat(uint32_t format);
    // Software renderer: the surface it draws into when no texture is its target, the headless
    // picture or the window's surface (`window`, asked for it each frame, as SDL's renderer asks).
    // Tinted or faded 1:1 copies of pictures and texts whose pixels can be read are then blended
    // onto it directly (FrameBlends.h), several times faster than SDL's one-pixel-at-a-time
    // blitter and with its bytes. Unset, SDL draws them.
    void SetFrameSurface(SDL_Surface* surface) { _fixedFrame = surface; }
    void SetFrameWindow(SDL_Window* window) { _frameWindow = window; }
    // True when the renderer is SDL's software one (triangles are cut to its limits).
    bool IsSoftware() const;
    size_t CachedTextCount() const;
    size_t CachedTextBytes() const;
    size_t CachedScaledBytes() const;
    // Pictures that have a texture now.
    size_t PictureTextureCount() const;
    // Drops every cached texture (pictures and text), e.g. after the renderer lost its targets.
    void ReleaseTextures();

private:
    struct Parts;
    static constexpr double kReadyBudgetSeconds = 0.004;
    static constexpr size_t kCoverFollowers = 8;
    // The layer's pixels a frame behind a cover draws at most: a part of the target.
    static constexpr int64_t kCoveredLayerParts = 3;

    // The last command that covers the whole target in one opaque colour, with at most
    // kCoverFollowers commands after it; 0 when none does (what comes before it does not show).
    size_t OpaqueCover(const DrawList& list, const CanvasMapping& mapping) const;
    // A frame whose commands before `cover` do not show: only the cover and what follows it are
    // drawn, the rest is readied.
    void DrawUnderCover(const DrawList& list, const CanvasMapping& mapping, size_t cover);
    // Readies the pictures of the commands before `cover`: missing ones go to the store's
    // decoding thread, decoded ones become textures, for at most kReadyBudgetSeconds a frame.
    // True when nothing was missing.
    bool ReadyUnder(const DrawList& list, size_t cover);
    // Brings the static layer up to this frame; returns how many commands it shows.
    size_t PrepareLayer(const DrawList& list, const CanvasMapping& mapping, bool partial,
                        size_t joinEnd = SIZE_MAX, int64_t budget = INT64_MAX);
    // One see-through rectangle over (nearly) the whole target: a cover dimming what is below.
    bool BlendsOverMost(const DrawCommand& cmd, const PixelRect& bounds);

    std::unique_ptr<Parts> _parts;
    PictureStore& _pictures;
    bool _partialAllowed = false;
    bool _behind = false;
    bool _afterCover = false;  // the frames before were drawn behind a cover, their pictures not ready
    SDL_Surface* _fixedFrame = nullptr;
    SDL_Window* _frameWindow = nullptr;
};

}  // namespace engine::platform
