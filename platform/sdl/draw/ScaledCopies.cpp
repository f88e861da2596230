#include "platform/sdl/draw/ScaledCopies.h"

#include <algorithm>
#include <cstddef>

#include "platform/sdl/draw/ColourFills.h"
#include "platform/sdl/draw/DrawTarget.h"
#include "platform/sdl/draw/FrameBlends.h"
#include "platform/sdl/draw/LinearStretch.h"
#include "platform/sdl/draw/PictureTextures.h"
#include "platform/sdl/draw/QuadShapes.h"

namespace engine::platform {

namespace {
constexpr int kStripRows = ColourFills::kStripRows;
}  // namespace

bool ScaledCopies::Copy(const Picture& picture, const CopyQuad& quad, const PixelRect& to,
                        const PixelRect& shown, bool opaque) {
    const SDL_Rect& from = quad.source;
    if (from.x < 0 || from.y < 0 || from.x + from.w > picture.size.x || from.y + from.h > picture.size.y)
        return false;
    // The scratch is ARGB8888. An opaque picture in RGB888 has its colours in the same bytes and is
    // copied without blending, which leaves the fourth byte unread; others take SDL's path.
    const uint32_t format = FormatOf(picture.texture);
    if (format != SDL_PIXELFORMAT_ARGB8888 && !(format == SDL_PIXELFORMAT_RGB888 && opaque)) return false;
    SDL_Texture* scratch = Scratch();
    if (!scratch) return false;
    // The software renderer's streaming textures are their pixels: locking one reads them.
    void* source = nullptr;
    int sourcePitch = 0;
    if (SDL_LockTexture(picture.texture, nullptr, &source, &sourcePitch) != 0) return false;
    const auto* first =
        static_cast<const uint8_t*>(source) + std::ptrdiff_t(from.y) * sourcePitch + from.x * 4;
    const bool byRows = !opaque && _target.rowFills && !picture.rows.empty() &&
                        int64_t(shown.w) * shown.h >= ColourFills::kRowFillMinPixels;
    // The part is scaled and drawn a chunk of rows at a time, so the scratch stays one small
    // texture however large the copy. Chunks end on the bands BlendByRows counts.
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
            ok = BlendByRows(picture, quad, to, chunk, scratch) && ok;
        } else if (opaque || !BlendOntoFrame(_target, scratch, part, chunk.x, chunk.y, quad.color)) {
            SetModulation(scratch, quad.color);
            SetBlend(scratch, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_Rect target{chunk.x, chunk.y, chunk.w, chunk.h};
            ok = SDL_RenderCopy(_target.renderer, scratch, &part, &target) == 0 && ok;
        }
        y = next;
    }
    SDL_UnlockTexture(picture.texture);
    return ok;
}

bool ScaledCopies::BlendByRows(const Picture& picture, const CopyQuad& quad, const PixelRect& to,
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
        if (BlendOntoFrame(_target, scratch, part, x0, y0, quad.color)) return;
        SetModulation(scratch, quad.color);
        SetBlend(scratch, SDL_BLENDMODE_BLEND);
        const SDL_Rect target{x0, y0, x1 - x0, y1 - y0};
        ok = SDL_RenderCopy(_target.renderer, scratch, &part, &target) == 0 && ok;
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
                ok = _fills.Fill(lines, rows[y - y0]) && ok;
                y = next;
            }
        } else if (rows[0].a != 0) {
            ok = _fills.BlendRows(x0, y0, x1 - x0, rows, y1 - y0) && ok;
        }
        ++_target.stats.rowBlendedBands;
    }
    copy(pending, end, shown.x, right);
    return ok;
}

void ScaledCopies::NoteFrame(bool drawn) {
    _restFrames = drawn ? 0 : _restFrames + 1;
    // The scratch goes once it has not been needed for a while, counting the frames the screen
    // stood still.
    if (_scratch && _target.frame - _scratchUsed + _restFrames > kScratchKeepFrames) {
        SDL_DestroyTexture(_scratch);
        _scratch = nullptr;
        _scratchSize = {};
    }
}

SDL_Texture* ScaledCopies::Scratch() {
    // The target's width, and as many whole bands of rows as kScratchPixels holds.
    const int width = std::max(_target.size.x, 1);
    const int rows = std::max(int(kScratchPixels / width) / kStripRows * kStripRows, kStripRows);
    _scratchUsed = _target.frame;
    if (_scratch && _scratchSize.x == width && _scratchSize.y == rows) return _scratch;
    if (_scratch) SDL_DestroyTexture(_scratch);
    _scratch = SDL_CreateTexture(_target.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, rows);
    _scratchSize = _scratch ? Vec2Int{width, rows} : Vec2Int{};
    return _scratch;
}

void ScaledCopies::Release() {
    if (_scratch) SDL_DestroyTexture(_scratch);
    _scratch = nullptr;
    _scratchSize = {};
}

}  // namespace engine::platform
