#pragma once
// Rectangles of one colour and pictures drawn as rows of one colour, the cheapest ways to put
// pixels on SDL's software renderer.
//
// - Fill: a one-colour rectangle on whole pixels (straight alpha). Opaque: SDL's fill. See-through
//   over the whole frame surface: blended in place (FrameBlends.h). A see-through one of
//   kStripMinPixels or more without a clip: copies of an opaque strip of its colour with alpha
//   modulation, kStripRows high, since SDL's blitter blends two pixels at once where its fill
//   blends one. Otherwise SDL's blended fill.
// - FillRows: a part of a picture whose rows are each one colour (a panel's middle, its top and
//   bottom edges, a button's gradient), drawn over kRowFillMinPixels or more, is not scaled at
//   all: each target row is one colour too, worked out as SDL's linear scaling samples it
//   (SDL_SoftStretchLinear, SDL 2.26: 16.16 fixed-point steps, 7-bit row weights, edge rows held).
//   Opaque rows of one colour are one fill (the same pixels as the scaled copy); see-through rows
//   go up to kStripRows at a time into a strip of their colours blended as one copy with their
//   alpha (within a level or two of the blended copy). Only the part inside the target and the
//   clip is drawn.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::platform {

struct CopyQuad;
struct DrawTarget;
struct Picture;

class ColourFills {
public:
    static constexpr int kStripRows = 32;
    static constexpr int kStripMinPixels = 256 * 256;
    static constexpr int64_t kRowFillMinPixels = 64 * 64;  // drawn pixels worth filling by rows

    explicit ColourFills(DrawTarget& target) : _target(target) {}  // borrowed for this object's life
    ~ColourFills() { Release(); }
    ColourFills(const ColourFills&) = delete;
    ColourFills& operator=(const ColourFills&) = delete;

    // A one-colour rectangle on whole pixels, `c` already tinted (straight alpha).
    bool Fill(const SDL_FRect& rect, SDL_Color c);
    // True when each row of `source` in the picture is one colour.
    static bool RowsOfOneColour(const Picture& picture, const SDL_Rect& source);
    // Draws such a part scaled as fills of its rows' colours (see above).
    bool FillRows(const Picture& picture, const CopyQuad& quad);
    // `n` (at most kStripRows) rows of one alpha at (x, y), `w` wide, each its own colour.
    bool BlendRows(int x, int y, int w, const SDL_Color* colors, int n);
    void Release();

private:
    // A large see-through fill on whole pixels as copies of a strip of its colour; false when it
    // does not apply (the caller fills as usual).
    bool BlendStrips(const SDL_FRect& rect, SDL_Color color);

    DrawTarget& _target;
    SDL_Texture* _strip = nullptr;  // one colour, kStripRows high
    int _stripWidth = 0;
    uint32_t _stripColor = 0;
    SDL_Texture* _rowStrip = nullptr;  // kStripRows rows, RGB888, written for each copy
    int _rowStripWidth = 0;
    std::vector<SDL_Color> _rowColors;  // FillRows: the drawn colour of each target row
};

}  // namespace engine::platform
