#pragma once
// Executes a DrawList on an SDL_Renderer: the one place that turns the engine's frame into pixels,
// shared by the window (accelerated renderer) and headless screenshots (software renderer), so
// both draw the same.
//
// Per command, in order: the clip rectangle (SDL_RenderSetClipRect, canvas -> pixels through
// CanvasMapping), then triangles (vertex colours carry tint and alpha, straight-alpha blending) or
// one line of text (rendered white with TTF_RenderUTF8_Blended, one raster per font and text,
// drawn as a quad along the command's axes, tinted by the command's colour). Pictures become
// textures on first use and stay cached by TextureId (the store then lets their pixels go).
// Malformed commands (indices out of range, unknown textures, unreadable pictures) are skipped with
// one log line each kind, never drawn half.
//
// On the software renderer a frame after the first redraws only the rectangles that changed since
// the previous one, starting each from a cached static layer of the leading unchanged commands;
// pictures drawn at one scaled size frame after frame are kept at that size. docs/platform.md says
// how and what it saves.
//
// How textured triangles reach SDL:
//  - Two triangles in a row that make an upright rectangle in one colour, with the picture
//    unrotated over it (whole texels at its edges), are one SDL_RenderCopyF / SDL_RenderCopyExF
//    (mirrored pictures) with the colour as texture colour and alpha modulation. Plain pictures,
//    nine-slice pieces and text take this path on every renderer; it is also the faster one.
//  - Everything else goes through SDL_RenderGeometry, UVs clamped to 0..1 (SDL refuses a whole
//    call over one UV outside). On SDL's software renderer (headless screenshots, a window without
//    an accelerated driver) each triangle is first cut into pieces small enough for its 32-bit
//    rasteriser: SDL 2.26 multiplies a corner's texel coordinate by the triangle's doubled area in
//    an int, which wraps for large magnified triangles (a 270 x 480 picture over 1080 x 1920
//    pixels) and then samples outside the picture. Edges are halved by their own length only, so
//    neighbouring triangles cut their shared edge alike and the mesh stays without cracks; pieces
//    outside the target are dropped. Textured pieces are submitted one triangle per call, so SDL
//    never re-reads two of them as a rectangle of its own.
#include <cstdint>
#include <initializer_list>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/CanvasMapping.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Vertex;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Color;

namespace engine::platform {

class PictureStore;
class FontLibrary;

class DrawListRenderer {
public:
    struct Stats {
        int triangleCommands = 0;  // drawn
        int textCommands = 0;      // drawn
        int skipped = 0;           // malformed, clipped away or missing their picture
        int textRenders = 0;       // text textures made (cache misses)
        int copiedQuads = 0;       // textured rectangles drawn as one picture copy
        int splitTriangles = 0;    // software renderer: triangles drawn in smaller pieces
        int filledQuads = 0;      // one-colour rectangles (untextured or a one-colour picture) drawn as fills
        int rowFilledQuads = 0;   // pictures drawn as fills of their rows' colours (FillRows)
        int rowBlendedBands = 0;  // bands of scaled copies blended as rows of one colour
        int64_t redrawnPixels = 0;  // pixels of the target drawn anew (the rest kept from before)
        int layerCommands = 0;      // leading commands shown from the cached static layer
        bool layerRebuilt = false;  // the static layer was drawn anew (in part) this frame
        int64_t layerPixels = 0;    // pixels of the static layer drawn anew
        int scaledCopies = 0;       // pictures copied from a copy kept at their drawn size
        int textRings = 0;          // outlines of eight text copies drawn as one picture
        int directBlends = 0;       // tinted or faded copies blended straight onto the frame surface
    };
    // Bounds of the text texture cache (least recently used entries go first).
    // One raster per text and font (see TextTexture). Its bytes are bounded by CacheBudget: a
    // quarter of the target's bytes, between kMinCacheBytes and kMaxTextBytes, so a phone-sized
    // window keeps what a screen of text needs and not more.
    static constexpr size_t kMaxTextEntries = 256;
    static constexpr size_t kMaxTextBytes = size_t(8) * 1024 * 1024;
    static constexpr size_t kMinCacheBytes = size_t(2) * 1024 * 1024;
    // The bytes the text cache and the cache of pictures at their drawn size may each hold, for a
    // target of `pixelSize` (the texts and pictures of the frame being drawn are kept past it).
    static size_t CacheBudget(Vec2Int pixelSize, size_t ceiling);
    size_t CachedTextBytes() const { return _textBytes; }
    // A large picture missing from the frames for this long lets its texture go (the logo after
    // the start, the menu's wheel during a round, so a round's first panel does not open with them
    // still held); drawn again, it is read from its file anew. Looked at every kPictureLookFrames.
    static constexpr int64_t kPictureKeepFrames = 20;
    static constexpr int64_t kPictureLookFrames = 8;
    static constexpr size_t kPictureDropBytes = size_t(256) * 1024;
    size_t CachedScaledBytes() const { return _scaledBytes; }

    // The renderer, pictures and fonts are borrowed and must outlive this object.
    DrawListRenderer(SDL_Renderer* renderer, PictureStore& pictures, FontLibrary& fonts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears the target to the list's clear colour (opaque) and draws every command into a target
    // of `pixelSize` output pixels. Does not present.
    void Execute(const DrawList& list, Vec2Int pixelSize);

    const Stats& LastStats() const { return _stats; }
    // The last frame drew less than its list: an opaque cover over the whole target hid the rest,
    // whose pictures are still being readied (see Execute). The next frame must be executed even
    // if its list is the same.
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
    void SetRowFills(bool on) { _rowFills = on; }
    // The target lost what it showed (a window resized or exposed): the next frame is drawn whole.
    void InvalidateFrame() { _lastKeys.clear(); }
    // The pixel format of the target (software renderer), so the static layer copies plainly.
    void SetTargetFormat(uint32_t format) { _layerFormat = format; }
    // Software renderer: the surface it draws into when no texture is its target, the headless
    // picture or the window's surface (`window`, asked for it each frame, as SDL's renderer asks).
    // Tinted or faded 1:1 copies of pictures and texts whose pixels can be read are then blended
    // onto it directly (ModulatedBlend.h), several times faster than SDL's one-pixel-at-a-time
    // blitter and with its bytes. Unset, SDL draws them.
    void SetFrameSurface(SDL_Surface* surface) { _fixedFrame = surface; }
    void SetFrameWindow(SDL_Window* window) { _frameWindow = window; }
    // True when the renderer is SDL's software one (triangles are cut to its limits).
    bool IsSoftware() const { return _software; }
    size_t CachedTextCount() const { return _textLru.size(); }
    // Pictures that have a texture now.
    size_t PictureTextureCount() const;
    // Drops every cached texture (pictures and text), e.g. after the renderer lost its targets.
    void ReleaseTextures();

private:
    // A picture's texture and what its pixels allow: opaque ones are copied without blending, and
    // one-colour ones (a white strip tinted) are drawn as a plain fill.
    struct Picture {
        TextureId id = 0;
        SDL_Texture* texture = nullptr;
        Vec2Int size;
        bool opaque = false;
        bool uniform = false;
        uint8_t rgba[4] = {255, 255, 255, 255};  // the colour of a uniform picture
        int64_t lastFrame = 0;                   // drawn last
        // Software renderer: each row's longest run of one colour (a panel's middle and its top
        // and bottom edges are rows of one colour each, a gradient).
        struct RowRun {
            uint16_t first = 0, end = 0;  // columns
            uint8_t rgba[4] = {0, 0, 0, 0};
        };
        std::vector<RowRun> rows;
    };
    // A one-colour rectangle on whole pixels, `c` already tinted (straight alpha).
    bool FillColor(const SDL_FRect& rect, SDL_Color c);
    static constexpr int64_t kRowFillMinPixels = 64 * 64;  // drawn pixels worth filling by rows
    void DropIdlePictures(const DrawList& list);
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
    static constexpr int64_t kTextKeepFrames = 600;  // a text not drawn for this long goes
    bool RenderText(const DrawCommand& cmd, int pixelSize, TextEntry& entry);
    const Picture* PictureFor(TextureId id);
    const TextEntry* TextTexture(const DrawCommand& cmd, int pixelSize);
    // A textured rectangle found in two triangles, ready for SDL_RenderCopyF.
    struct CopyQuad;
    // True when each row of `source` in the picture is one colour.
    static bool RowsOfOneColour(const Picture& picture, const SDL_Rect& source);
    // Draws such a part scaled as fills of its rows' colours, the pixels SDL's linear scaling
    // gives (see the .cpp); far cheaper than scaling and blending it pixel by pixel.
    bool FillRows(const Picture& picture, const CopyQuad& quad);
    void DrawTriangles(const DrawList& list, const DrawCommand& cmd);
    // Draws `count` indices (whole triangles) into `verts`; `tex` may be null. False if SDL failed.
    bool DrawMesh(SDL_Texture* tex, Vec2Int texSize, const SDL_Vertex* verts, int vertexCount,
                  const int* indices, int count, const Picture* picture = nullptr);
    bool FindCopyQuad(Vec2Int texSize, const SDL_Vertex* verts, const int* six, CopyQuad& out) const;
    bool DrawCopyQuad(SDL_Texture* tex, const CopyQuad& quad, const Picture* picture);
    void DrawCommands(const DrawList& list, const CanvasMapping& mapping, size_t first, size_t end);
    // A frame whose commands before `cover` do not show: only the cover and what follows it are
    // drawn, the rest is readied.
    void DrawUnderCover(const DrawList& list, const CanvasMapping& mapping, size_t cover);
    // Notes since when each command of this frame (_own) has been drawn as it is; returns those frames.
    std::vector<int64_t> NoteAges();
    // The static layer: brings it up to this frame (commands that changed leave it, commands
    // steady long enough join it) and returns how many of this frame's commands it shows (0: none;
    // they are marked in _member). Commands from `joinEnd` on never join (a cover, which goes
    // soon); past `budget` pixels the layer's regions to draw again are owed (see RepairLayer).
    size_t PrepareLayer(const DrawList& list, const CanvasMapping& mapping, size_t joinEnd = SIZE_MAX,
                        int64_t budget = INT64_MAX);
    // One see-through rectangle over (nearly) the whole target: a cover dimming what is below.
    bool BlendsOverMost(const DrawCommand& cmd, const PixelRect& bounds);
    // Draws the layer's commands again inside `damage` (the whole layer if it has to be made), at
    // most `budget` pixels of it; the rest goes to _owed.
    bool RepairLayer(const DrawList& list, const CanvasMapping& mapping, std::vector<PixelRect>& damage,
                     int64_t budget);
    void DropLayer();
    // Compares the frame's commands with the previous frame's and sets _partial and _dirty.
    void FindChanges(const DrawList& list, const CanvasMapping& mapping);
    // Joins rectangles that overlap, then the pairs that waste least, until at most `most` are left
    // and no pair's union adds more than `slack` pixels.
    static void MergeRects(std::vector<PixelRect>& rects, size_t most, int64_t slack = 0);
    PixelRect CommandBounds(const DrawList& list, const DrawCommand& cmd, const CanvasMapping& mapping);
    // The pixels of the triangles of indices first .. first + count of `cmd`.
    PixelRect VertexBounds(uint64_t first, uint64_t count, const DrawCommand& cmd,
                           const CanvasMapping& mapping) const;
    // Software renderer: `picture` kept at the quad's drawn size, once that size has been drawn two
    // frames in a row; null to draw it scaled as usual.
    SDL_Texture* ScaledPicture(const Picture& picture, const CopyQuad& quad);
    void TrimScaled();
    // Drops the pictures at their drawn size least recently drawn (not this frame or the one
    // before) until `bytes` more fit the budget; false when they do not.
    bool MakeScaledRoom(size_t bytes, size_t budget);
    void EvictTexts();
    void DropScaled();
    bool FindFillRect(const SDL_Vertex* verts, const int* six, SDL_FRect& out, SDL_Color& color) const;
    bool DrawPlain(const SDL_Vertex* verts, int vertexCount, const int* indices, int count);
    // Software renderer: a large translucent fill on whole pixels as copies of a strip of its
    // colour. False when it does not apply (the caller fills as usual).
    bool BlendStrips(const SDL_FRect& rect, SDL_Color color);
    bool SubmitTriangles(SDL_Texture* tex, Vec2Int texSize, const SDL_Vertex* verts, int vertexCount,
                         const int* indices, int count);
    void AddSafePieces(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxEdge,
                       int depth);
    void DrawText(const DrawCommand& cmd, const CanvasMapping& mapping);
    // A text's raster (or a ring of it) as a quad: `texel` is one raster pixel along axisX, in
    // canvas units; the quad's top-left corner is `origin`.
    bool DrawTextQuad(SDL_Texture* tex, Vec2Int size, const DrawCommand& cmd, Vec2 origin, float texel,
                      const CanvasMapping& mapping);
    // Eight copies of one text in a row that differ only in where they sit (an outline drawn
    // around a text) are drawn as one picture: their union made once from the raster. Returns how
    // many commands it drew (0: commands `i`... are not such a ring).
    size_t DrawTextRing(const DrawList& list, const CanvasMapping& mapping, size_t i, size_t end);
    void DropRings();
    void SetClip(const DrawCommand& cmd, const CanvasMapping& mapping, bool& visible);
    // The last command that covers the whole target in one opaque colour, with at most
    // kCoverFollowers commands after it; 0 when none does (what comes before it does not show).
    size_t OpaqueCover(const DrawList& list, const CanvasMapping& mapping) const;
    // Readies the pictures of the commands before `cover`: missing ones go to the store's
    // decoding thread, decoded ones become textures, for at most kReadyBudgetSeconds a frame.
    // True when nothing was missing.
    bool ReadyUnder(const DrawList& list, size_t cover);
    static constexpr double kReadyBudgetSeconds = 0.004;
    static constexpr size_t kCoverFollowers = 8;
    bool _behind = false;
    bool _afterCover = false;  // the frames before were drawn behind a cover, their pictures not ready
    // The layer's pixels a frame behind a cover draws at most: a part of the target.
    static constexpr int64_t kCoveredLayerParts = 3;
    std::vector<PixelRect> _owed;      // regions of the layer still to be drawn (see RepairLayer)
    bool _layerOnFrame = false;        // the layer is drawn on the frame and copied (see RepairLayer)
    std::vector<PixelRect> _repaired;  // this frame's regions of the layer drawn on the frame
    void WarnOnce(int kind, const std::string& text);

    SDL_Renderer* _renderer;
    PictureStore& _pictures;
    FontLibrary& _fonts;
    std::unordered_map<TextureId, Picture> _pictureTextures;  // null texture: could not be made
    std::list<TextEntry> _textLru;                            // most recent first
    std::unordered_map<std::string, std::list<TextEntry>::iterator> _textIndex;
    size_t _textBytes = 0;
    // Outline rings: the union of eight raster copies, by text, raster size and offsets.
    struct RingEntry {
        SDL_Texture* texture = nullptr;  // null: could not be made
        Vec2Int size;
        int pad = 0;  // raster pixels added on each side
        size_t bytes = 0;
        int64_t lastFrame = 0;
    };
    static constexpr size_t kRingCopies = 8;
    static constexpr int kMaxRingPad = 64;
    static constexpr size_t kMaxRingBytes = size_t(8) * 1024 * 1024;
    std::unordered_map<std::string, RingEntry> _rings;
    size_t _ringBytes = 0;
    std::vector<SDL_Vertex> _vertices;  // the list's vertices in render pixels
    std::vector<int> _indices;
    std::vector<SDL_Vertex> _pieces;    // software renderer: triangles cut to its limits, three a triangle
    std::vector<SDL_Color> _rowColors;  // FillRows: the drawn colour of each target row
    // FillRows: `n` (at most kStripRows) rows of one alpha at (x, y), `w` wide, each its colour.
    bool BlendRows(int x, int y, int w, const SDL_Color* colors, int n);
    SDL_Texture* _rowStrip = nullptr;  // kStripRows rows, RGB888, written for each copy
    int _rowStripWidth = 0;
    bool _rowFills = true;
    bool _software = false;
    Vec2Int _targetSize;
    bool _clipOn = false;
    PixelRect _clip;
    Stats _stats;
    uint32_t _warned = 0;  // bit per kind of malformed command already logged

    // Partial redraw: each command of the last frame by a key (its content and the command before
    // it) with the pixels it covered; what differs between two frames is the part drawn again.
    struct CommandKey {
        uint64_t key = 0;
        PixelRect bounds;
        bool operator<(const CommandKey& o) const { return key < o.key; }
    };
    bool _partialAllowed = false;
    bool _partial = false;               // this frame draws only _dirty
    PixelRect _dirty;                    // the one being drawn
    std::vector<PixelRect> _dirtyRects;  // what changed, in a few rectangles
    static constexpr size_t kMaxDirtyRects = 8;
    std::vector<PixelRect> _bounds;     // this frame's, per command
    std::vector<CommandKey> _lastKeys;  // sorted; empty: the next frame is drawn whole
    uint64_t _lastFrameHash = 0;        // clear colour, canvas and target size
    bool _orderedComparable = false;

    // The static layer: the clear colour and the commands (_layerHashes) that stayed the same for a
    // while, drawn in a texture of the target's size; each drawn region starts from its pixels and
    // draws only the other commands. It follows the frames piece by piece: where a command leaves
    // or joins it, only that command's rectangle of it is drawn again.
    SDL_Texture* _layer = nullptr;
    uint32_t _layerFormat = 0;  // set by the constructor (ARGB8888) or SetTargetFormat
    Vec2Int _layerSize;
    std::vector<uint64_t> _layerHashes;   // the content of the commands in it, in order
    std::vector<PixelRect> _layerBounds;  // and the pixels each covers
    // A mesh of several quads (a board's cells of one picture) is followed quad by quad as well:
    // when a few of its quads change, the new mesh takes the old one's place in the layer and only
    // the changed quads' places are drawn again (see TakesPlaceOf).
    struct Piece {
        uint64_t hash = 0;
        PixelRect bounds;
    };
    std::vector<int64_t> _layerSince;                // the frame each took its place in the layer as it is
    std::vector<uint64_t> _layerKinds;               // per command in it: kind, clip and picture
    std::vector<std::vector<Piece>> _layerPieces;    // and its quads (none when not followed)
    std::vector<uint64_t> _kind;                     // this frame's, per command
    std::vector<Piece> _quads;                       // this frame's quads, command after command
    std::vector<std::pair<size_t, size_t>> _quadAt;  // per command: first quad and count
    static constexpr size_t kMaxPieces = 512;        // quads followed in one command
    bool TakesPlaceOf(size_t command, size_t member, std::vector<PixelRect>& damage) const;
    // Command contents of the last frame (sorted) with the frame each was first drawn so.
    std::vector<std::pair<uint64_t, int64_t>> _seen;
    static constexpr int64_t kLayerSteadyFrames = 20;
    std::vector<uint64_t> _own;  // this frame's command contents (not chained)
    std::vector<char> _member;   // this frame's commands in the layer
    bool _onLayer = false;       // drawing skips the commands that are not _drawMembers
    char _drawMembers = 0;
    uint64_t _layerFrameHash = 0;
    bool _lastHeavy = false;  // the frame before redrew most of the target

    // Software renderer: the visible part of a scaled copy is first scaled into this texture
    // (ARGB8888, the target's width, a chunk of rows at a time, see CopyScaledPart), then copied
    // 1:1; SDL would otherwise scale the copy whole through a surface of the drawn size made and
    // freed for each copy. It goes after kScratchKeepFrames frames without use.
    SDL_Texture* StretchScratch();
    // A texture of the surface's pixels (see the definition for the software renderer's kind).
    SDL_Texture* TextureOf(SDL_Surface* s);
    // Blends the scaled part in the scratch onto `shown`, bands of rows of one colour as such.
    bool BlendScaledByRows(const Picture& picture, const CopyQuad& quad, const PixelRect& to,
                           const PixelRect& shown, SDL_Texture* scratch);
    static constexpr int kRowBlendMinColumns = 64;
    // Scales the part `shown` of the copy to `to` through the scratch and draws it there; false
    // when the picture or the scratch cannot take that path (nothing drawn).
    bool CopyScaledPart(const Picture& picture, const CopyQuad& quad, const PixelRect& to,
                        const PixelRect& shown, bool opaque);
    void TrimScratch();
    // Blends `part` of the streaming ARGB8888 texture 1:1 at (x, y) of the frame surface with a
    // tint that is not plain white, inside the clip; false (nothing drawn) where that does not
    // apply (another target, another format, no tint), for SDL to draw it.
    bool BlendDirect(SDL_Texture* tex, const SDL_Rect& part, int x, int y, SDL_Color tint);
    // A see-through fill over the whole target, blended straight onto the frame surface.
    bool BlendOverFrame(const SDL_FRect& rect, SDL_Color c);
    SDL_Surface* _fixedFrame = nullptr;
    SDL_Window* _frameWindow = nullptr;
    SDL_Surface* _frame32 = nullptr;  // this frame's frame surface, when RGB888 or ARGB8888
    int64_t _restFrames = 0;          // frames not drawn since the last one drawn
    SDL_Texture* _scratch = nullptr;
    Vec2Int _scratchSize;
    int64_t _scratchUsed = 0;
    static constexpr int64_t kScratchPixels = int64_t(1) << 18;  // 1 MiB
    static constexpr int64_t kScratchKeepFrames = 30;
    SDL_Texture* _strip = nullptr;  // one colour, kStripRows high (software renderer)
    int _stripWidth = 0;
    uint32_t _stripColor = 0;
    static constexpr int kStripRows = 32;
    static constexpr int kStripMinPixels = 256 * 256;

    // Pictures at their drawn size (software renderer).
    struct ScaledKey {
        TextureId id;
        int sx, sy, sw, sh, w, h;
        bool operator==(const ScaledKey& o) const {
            return id == o.id && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && w == o.w && h == o.h;
        }
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            size_t h = k.id;
            for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ size_t(uint32_t(v));
            return h;
        }
    };
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;
        int64_t lastFrame = 0;
        size_t bytes = 0;
    };
    // The ceiling of CacheBudget for pictures at their drawn size.
    static constexpr size_t kMaxScaledBytes = size_t(24) * 1024 * 1024;
    static constexpr int64_t kScaledKeepFrames = 120;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> _scaled;
    size_t _scaledBytes = 0;
    int64_t _frame = 0;
};

}  // namespace engine::platform
