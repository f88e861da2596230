#pragma once
// Linear scaling of 32-bit pixels that gives, pixel for pixel, what SDL 2.26's software scaling
// (SDL_SoftStretchLinear) gives for the whole picture, but computes only a part of the result.
//
// SDL scales a copy whole even where a clip cuts it; asked for the visible part alone, it samples
// that part as a picture of its own and the result shows seams where a redrawn region ends. Here
// the sample positions are those of the whole target, so a part is exactly the same pixels as the
// whole, and a small region redrawn over a large scaled picture (a board's plate under a cleared
// cell) costs its own area only.
//
// The sampling is SDL's: target pixel i samples the source at x0 + i * step in 16.16 fixed point
// (step = (src << 16) / dst, x0 rounded as pixman does), with 7-bit weights, and target pixels
// before the first or past the last source centre take the edge column or row. Channels are
// independent bytes, so any 32-bit format works. On x86 the two weights are applied in one sum
// with one rounding, as SDL's SSE2 code does; elsewhere each pass is rounded, as its C code does.
#include <cstdint>

namespace engine::platform {

struct StretchPart {
    int x = 0, y = 0, w = 0, h = 0;  // the part of the scaled target to compute
};

// Where the target pixels along one side sample the source, as StretchLinear samples them: each
// blends two source pixels (`first`, `second`, the same one past the first or last centre) with
// `frac` / 128 of the second. `first` and `second` never decrease along the side.
struct LinearSample {
    int first = 0, second = 0;
    unsigned frac = 0;
};
class LinearAxis {
public:
    LinearAxis(int src, int dst);  // both 1 .. 65535
    LinearSample At(int i) const;  // i in 0 .. dst - 1

private:
    int _src = 1, _dst = 1, _leftPad = 0, _rightPad = 0;
    int64_t _start = 0, _step = 0;
};

// Scales the source (srcW x srcH pixels at `src`, rows `srcPitch` bytes apart) to dstW x dstH and
// writes the pixels of `part` (inside 0..dstW x 0..dstH) to `out`, its top-left pixel first, rows
// `outPitch` bytes apart. Returns false, writing nothing, when a size is not positive, a size is
// over 65535 (SDL refuses those) or the part is not inside the target.
bool StretchLinear(const uint8_t* src, int srcPitch, int srcW, int srcH, int dstW, int dstH, StretchPart part,
                   uint8_t* out, int outPitch);

// The same scaling with SDL's SSE2 sums (one rounding) a pixel at a time: what the SSE2 loops
// (several pixels at a time) are checked against, byte for byte. Targets without SSE2 take
// SDL's C sums instead, as SDL does there.
namespace plain {
bool StretchLinear(const uint8_t* src, int srcPitch, int srcW, int srcH, int dstW, int dstH, StretchPart part,
                   uint8_t* out, int outPitch);
}  // namespace plain

}  // namespace engine::platform
