#pragma once
// Blending of straight-alpha ARGB8888 pixels, tinted and faded, onto a 32-bit target, byte for
// byte as SDL 2.26's software blitter blends them (its generic "Modulate_Blend" blits from
// ARGB8888 to RGB888 or ARGB8888): per channel, in integers,
//   s = s * tint / 255, a = a * fade / 255, s = s * a / 255 (when a < 255),
//   d = s + (255 - a) * d / 255,
// and in an ARGB8888 target also its alpha, d_a = a + (255 - a) * d_a / 255; an RGB888 target's
// fourth byte becomes 0. SDL does this one pixel at a time; here four at a time with SSE2 (always there
// on x86-64), else a pixel at a time (the `plain` loops).
#include <cstdint>

namespace engine::platform {

struct BlendTint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Blends `w` x `h` pixels from `src` (rows `srcPitch` bytes apart, 0 for one row over all rows)
// onto `dst` (rows `dstPitch` bytes apart); `dstAlpha` when the target is ARGB8888, else RGB888.
// With a white, opaque tint these are also the sums of SDL's blended fill of a colour.
void BlendModulated(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h,
                    BlendTint tint, bool dstAlpha);

// Blends one colour (straight alpha) over `w` x `h` target pixels with the sums of SDL's blended
// fill, the same as BlendModulated of that colour untinted: d = c * a / 255 + (255 - a) * d / 255.
void BlendColor(uint8_t* dst, int dstPitch, int w, int h, BlendTint color, bool dstAlpha);

// Blends `w` x `h` pixels as SDL 2.26 blends an untinted copy on x86 (its MMX blitter for
// ARGB8888 onto a target of the same channel places): a fully transparent pixel leaves the target
// as it is, an opaque one replaces it whole, and the others are, per byte,
//   d = (s * a >> 8) + (d * (255 - a) >> 8), the alpha byte taking s * 255 >> 8 for its first term.
void BlendStraight(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h);

// The same three blends a pixel at a time: the loops of targets without SSE2, and what the SSE2
// loops (four pixels at a time) are checked against, byte for byte.
namespace plain {
void BlendModulated(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h,
                    BlendTint tint, bool dstAlpha);
void BlendColor(uint8_t* dst, int dstPitch, int w, int h, BlendTint color, bool dstAlpha);
void BlendStraight(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h);
}  // namespace plain

}  // namespace engine::platform
