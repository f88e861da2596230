#pragma once
// Draws a draw list's commands in order, one at a time, onto whatever the renderer targets now.
// The frame flow (DrawListRenderer) decides which commands and where: a Pass names a region of
// the target (only commands reaching into it are drawn, clipped to it) and which commands belong
// (those of the static layer, or those not in it).
//
// Per command: the clip rectangle (SDL_RenderSetClipRect; an empty one skips the command), then
// triangles or one line of text. Textured triangles go through the cheapest path that gives the
// same pixels:
//  - Two triangles in a row that make an upright rectangle (QuadShapes.h) are one copy: a picture
//    of one colour as a fill (ColourFills), rows of one colour as fills, a picture kept at its
//    drawn size (ScaledPictures), only the visible part of a scaled copy (ScaledCopies), a 1:1
//    tinted copy blended in place (FrameBlends), else SDL_RenderCopyF / SDL_RenderCopyExF
//    (mirrored) with the colour as texture colour and alpha modulation. Opaque pictures at full
//    alpha are copied without blending.
//  - Untextured rectangles of one colour are fills.
//  - Everything else goes through SDL_RenderGeometry with its tint in the vertex colours; on the
//    software renderer cut to its limits first (TriangleCutter.h) and submitted one triangle per
//    call, so SDL never reads two of them as a rectangle of its own. Textured ones onto the frame
//    surface are blended here with SDL's pixels instead (TriangleBlit.h).
// Text is its raster (TextCache) drawn as a quad along the command's axes, tinted by its colour;
// eight copies of one text in a row (an outline) are one ring (OutlineRings). Malformed commands
// (indices out of range, unknown textures, unreadable pictures) are skipped with one log line per
// kind, never drawn half.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/CanvasMapping.h"

namespace engine::platform {

class ColourFills;
class OutlineRings;
class PictureTextures;
class ScaledCopies;
class ScaledPictures;
class TextCache;
struct CopyQuad;
struct DrawTarget;
struct Picture;
struct TexelSource;
struct BlendTarget;

class CommandPainter {
public:
    // Which commands one call draws, and where.
    struct Pass {
        // Drawn only inside it, each command clipped to it and skipped when its bounds miss it
        // (null: the whole target).
        const PixelRect* region = nullptr;
        const std::vector<PixelRect>* bounds = nullptr;  // per command; needed with a region
        // When set, only the commands whose flag equals `members` are drawn.
        const std::vector<char>* member = nullptr;
        char members = 0;
    };
    struct Parts {
        PictureTextures& pictures;
        TextCache& texts;
        OutlineRings& rings;
        ScaledPictures& scaled;
        ScaledCopies& copies;
        ColourFills& fills;
    };

    // Everything borrowed for this object's life.
    CommandPainter(DrawTarget& target, const Parts& parts) : _target(target), _parts(parts) {}

    // Draws commands first .. end - 1 of `list` (whose vertices and indices the target holds in
    // render pixels) as `pass` says; leaves no clip set.
    void Draw(const DrawList& list, const CanvasMapping& mapping, size_t first, size_t end, const Pass& pass);
    // Draws `count` indices (whole triangles) of `verts`; `tex` may be null. False if SDL failed.
    bool DrawMesh(SDL_Texture* tex, Vec2Int texSize, const SDL_Vertex* verts, int vertexCount,
                  const int* indices, int count, const Picture* picture = nullptr);

private:
    bool Skips(size_t i) const;
    void SetClip(const DrawCommand& cmd, const CanvasMapping& mapping, bool& visible);
    void DrawTriangles(const DrawList& list, const DrawCommand& cmd);
    bool DrawCopyQuad(SDL_Texture* tex, const CopyQuad& quad, const Picture* picture);
    bool DrawPlain(const SDL_Vertex* verts, int vertexCount, const int* indices, int count);
    // Locks a streaming ARGB8888 texture for TriangleBlit onto the frame surface; false where that
    // does not apply (no frame surface, a texture as SDL's target, another kind of texture).
    bool LockForBlit(SDL_Texture* tex, TexelSource& texels, BlendTarget& frame);
    bool SubmitTriangles(SDL_Texture* tex, Vec2Int texSize, const SDL_Vertex* verts, int vertexCount,
                         const int* indices, int count);
    void DrawText(const DrawCommand& cmd, const CanvasMapping& mapping);
    // A text's raster (or a ring of it) as a quad: `texel` is one raster pixel along axisX, in
    // canvas units; the quad's top-left corner is `origin`.
    bool DrawTextQuad(SDL_Texture* tex, Vec2Int size, const DrawCommand& cmd, Vec2 origin, float texel,
                      const CanvasMapping& mapping);
    // Draws commands i .. i + 7 as one outline ring when they are one; returns how many commands
    // it took (0: they are not a ring, draw them one by one).
    size_t DrawTextRing(const DrawList& list, const CanvasMapping& mapping, size_t i, size_t end);

    DrawTarget& _target;
    Parts _parts;
    Pass _pass;
    std::vector<SDL_Vertex> _pieces;  // software renderer: triangles cut to its limits, three a triangle
    std::vector<uint32_t> _rows;      // TriangleBlit's scratch
};

}  // namespace engine::platform
