/*
 * Blends rectangles of 32-bit pixels over a target with integer sums, in three ways: a plain copy,
 * one flat colour, and a tinted and faded copy. Each way pairs a function for one pixel with a
 * lambda that does four at once under SSE2. EachRow drives both: the lambda takes the start of a
 * row, the pixel function what is left. Both must give the same bytes, so a change of rounding in
 * one has to be made in the other too. The public functions and their twins in `plain` differ only
 * in the flag that lets the lambda run.
 */
#include "platform/sdl/draw/ModulatedBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::platform {

namespace {

// x / 255 for 0 <= x <= 255 * 255, exactly.
inline unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// Each product is divided and rounded down on its own, tint first and alpha after, so merging two
// divisions would change bytes. Half-transparent red 0x80FF0000, untinted, over opaque blue
// 0xFF0000FF: sa = 128, sr = 128, keep = 127, so red is 128, blue 127 and alpha 128 + 127 = 255,
// which packs to 0xFF80007F.
inline uint32_t BlendPixel(uint32_t s, uint32_t d, BlendTint t, bool dstAlpha) {
    unsigned sa = s >> 24, sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
    sr = Div255(sr * t.r);
    sg = Div255(sg * t.g);
    sb = Div255(sb * t.b);
    sa = Div255(sa * t.a);
    // Skipping this at 255 changes no byte, since x * 255 / 255 is x.
    if (sa < 255) {
        sr = Div255(sr * sa);
        sg = Div255(sg * sa);
        sb = Div255(sb * sa);
    }
    // A source channel is now at most sa and the target's share at most 255 - sa, so each sum fits
    // in 8 bits and cannot carry into the next channel when packed.
    const unsigned keep = 255 - sa;
    const unsigned dr = sr + Div255(keep * ((d >> 16) & 255));
    const unsigned dg = sg + Div255(keep * ((d >> 8) & 255));
    const unsigned db = sb + Div255(keep * (d & 255));
    const unsigned da = dstAlpha ? sa + Div255(keep * (d >> 24)) : 0;
    return da << 24 | dr << 16 | dg << 8 | db;
}

#if defined(__SSE2__)
// x / 255 in each 16-bit lane, 0 <= x <= 255 * 255.
inline __m128i Div255x8(__m128i x) {
    // floor(x / 255) == (x * 0x8081) >> 23 for every 16-bit x.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

// Two pixels in 16-bit lanes (b, g, r, a each): the same sums as BlendPixel.
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i tint, __m128i alphaLanes, __m128i keepMask,
                        bool dstAlpha) {
    // Lanes hold 0 to 255, so a product is at most 65025 and its low 16 bits are the whole of it
    // when read as unsigned. Div255x8 reads it so; signed arithmetic here would break products
    // above 32767.
    s = Div255x8(_mm_mullo_epi16(s, tint));  // tinted colour and faded alpha
    // The alpha of each pixel in all four of its lanes.
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // Colour lanes times alpha (the alpha lane times 255 stays itself); at full alpha the
    // product divided by 255 is the colour again, so no test is needed.
    const __m128i by =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    s = Div255x8(_mm_mullo_epi16(s, by));
    // Taken from the faded alpha, not the one in the source pixel, so a fade lets more of the
    // target through.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    __m128i out = _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(d, keep)));
    // For a target without alpha `keepMask` has zeros in the two alpha lanes, which gives the 0
    // that BlendPixel writes there.
    if (!dstAlpha) out = _mm_and_si128(out, keepMask);
    return out;
}
#endif

// The shift by 8 divides by 256, so results fall slightly short of a true blend: white at alpha
// 128 over white gives (255 * 128 >> 8) + (255 * 127 >> 8) = 127 + 126 = 253.
inline uint32_t StraightPixel(uint32_t s, uint32_t d) {
    const unsigned a = s >> 24;
    // The two ends need their own exits: through the sums below, a target byte of 255 under alpha
    // 0 would come out as 255 * 255 >> 8 = 254, and an opaque source would darken in the same way.
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        // The alpha byte is weighted by 255 in place of itself, as otherwise alpha would be
        // multiplied by alpha.
        const unsigned m = shift == 24 ? 255 : a;
        out |= (((sc * m) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// Blends row by row: `four` (when `wide`) blends a row's pixels four at a time from its start and
// returns how many it did, `one` blends each of the rest.
template <class Four, class One>
void EachRow(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h, bool wide, Four four,
             One one) {
    // With w = 10 and `wide` set, `four` does pixels 0 to 7 and `one` does 8 and 9. A width or
    // height of zero or less writes nothing.
    for (int y = 0; y < h; ++y) {
        // Widened before multiplying, so that row times pitch is not limited to the range of int.
        const uint8_t* s = src + std::ptrdiff_t(y) * srcPitch;
        uint8_t* d = dst + std::ptrdiff_t(y) * dstPitch;
        for (int x = wide ? four(s, d, w) : 0; x < w; ++x) {
            uint32_t sp, dp;
            // Copied through memcpy because rows are plain bytes: this holds for any alignment and
            // breaks no aliasing rule.
            std::memcpy(&sp, s + x * 4, 4);
            std::memcpy(&dp, d + x * 4, 4);
            const uint32_t out = one(sp, dp);
            std::memcpy(d + x * 4, &out, 4);
        }
    }
}

void Straight(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h, bool wide) {
    auto four = [](const uint8_t* s, uint8_t* d, int n) {
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i full = _mm_set1_epi32(255);
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        const __m128i max = _mm_set1_epi16(255);
        // Takes two pixels widened to 16-bit lanes and does the sums of StraightPixel, without its
        // exits for alpha 0 and 255; the masks further down put those pixels right.
        auto blend = [&](__m128i s16, __m128i d16) {
            __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
            a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
            const __m128i m = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, max));
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, m), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(max, a)), 8));
        };
        for (; x + 4 <= n; x += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x * 4));
            const __m128i alpha = _mm_srli_epi32(sp, 24);
            // Each comparison fills a pixel's 32 bits with ones or zeros, so the results serve
            // both as a test of all four and as a mask for choosing single pixels.
            const __m128i none = _mm_cmpeq_epi32(alpha, zero), whole = _mm_cmpeq_epi32(alpha, full);
            // Four see-through pixels leave the target as it is, four opaque ones replace it.
            if (_mm_movemask_epi8(none) == 0xFFFF) continue;
            if (_mm_movemask_epi8(whole) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x * 4), sp);
                continue;
            }
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x * 4));
            const __m128i mixed =
                _mm_packus_epi16(blend(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero)),
                                 blend(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero)));
            // In a mixed group, opaque pixels are taken from the source and see-through ones from
            // the target, since the shifted sums would have lowered their bytes.
            __m128i out = _mm_or_si128(_mm_and_si128(whole, sp), _mm_andnot_si128(whole, mixed));
            out = _mm_or_si128(_mm_and_si128(none, dp), _mm_andnot_si128(none, out));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x * 4), out);
        }
#else
        (void)s, (void)d, (void)n;
#endif
        // Tells EachRow where to go on. Without SSE2 it is 0, and the whole row falls to
        // StraightPixel.
        return x;
    };
    EachRow(src, srcPitch, dst, dstPitch, w, h, wide, four, StraightPixel);
}

// Everything that depends on the colour alone is worked out before the loops. A channel of 200 at
// alpha 128 becomes 25600 / 255 = 100; over a target value of 50 the rest is 127 * 50 / 255 = 24,
// giving 124.
void Colour(uint8_t* dst, int dstPitch, int w, int h, BlendTint color, bool dstAlpha, bool wide) {
    const unsigned a = color.a, keep = 255 - a;
    // The colour premultiplied once; an opaque one stays itself (x * 255 / 255 == x).
    const unsigned r = Div255(color.r * a), g = Div255(color.g * a), b = Div255(color.b * a);
    const unsigned topA = dstAlpha ? a : 0;
    auto one = [&](uint32_t, uint32_t d) {
        const unsigned da = dstAlpha ? topA + Div255(keep * (d >> 24)) : 0;
        return da << 24 | (r + Div255(keep * ((d >> 16) & 255))) << 16 |
               (g + Div255(keep * ((d >> 8) & 255))) << 8 | (b + Div255(keep * (d & 255)));
    };
    auto four = [&](const uint8_t*, uint8_t* d, int n) {
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        // Lanes run b, g, r, a because an ARGB8888 value lies in memory in that byte order on x86.
        const __m128i top = _mm_setr_epi16(short(b), short(g), short(r), short(topA), short(b), short(g),
                                           short(r), short(topA));
        // For a target without alpha the factor in the alpha lanes is 0, as is `topA`, so the
        // fourth byte comes out 0 with no extra mask.
        const __m128i keepLanes =
            _mm_setr_epi16(short(keep), short(keep), short(keep), short(dstAlpha ? keep : 0), short(keep),
                           short(keep), short(keep), short(dstAlpha ? keep : 0));
        for (; x + 4 <= n; x += 4) {
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x * 4));
            const __m128i lo =
                _mm_add_epi16(top, Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), keepLanes)));
            const __m128i hi =
                _mm_add_epi16(top, Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dp, zero), keepLanes)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x * 4), _mm_packus_epi16(lo, hi));
        }
#else
        (void)d, (void)n;
#endif
        return x;
    };
    // The source is not read: the target's own rows stand in for it.
    EachRow(dst, dstPitch, dst, dstPitch, w, h, wide, four, one);
}

void Modulated(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h, BlendTint tint,
               bool dstAlpha, bool wide) {
    // Only with target alpha can this stop early: an RGB888 target must still have its fourth byte
    // set to 0, so there the loops run even at a fade of 0.
    if (tint.a == 0 && dstAlpha) return;  // faded out whole: every pixel stays as it is
    auto four = [&](const uint8_t* s, uint8_t* d, int n) {
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i tintLanes =
            _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
        const __m128i alphaBytes = _mm_set1_epi32(int(0xFF000000u));
        // The bitwise and of the four is 255 only when each of them is 255.
        const bool white = (tint.r & tint.g & tint.b & tint.a) == 255;
        for (; x + 4 <= n; x += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x * 4));
            // Four see-through pixels leave the target as it is (an RGB888 one loses its fourth
            // byte); four opaque ones, untinted, replace it: the sums give those very bytes.
            const __m128i alpha = _mm_and_si128(sp, alphaBytes);
            if (white && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x * 4),
                                 dstAlpha ? sp : _mm_andnot_si128(alphaBytes, sp));
                continue;
            }
            // This shortcut needs no white tint: an alpha of 0 stays 0 after any fade, which makes
            // the colour terms 0 and keeps the target whole.
            const bool clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF;
            if (clear && dstAlpha) continue;
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x * 4));
            if (clear) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x * 4), _mm_andnot_si128(alphaBytes, dp));
                continue;
            }
            const __m128i lo = BlendTwo(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), tintLanes,
                                        alphaLanes, colourLanes, dstAlpha);
            const __m128i hi = BlendTwo(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), tintLanes,
                                        alphaLanes, colourLanes, dstAlpha);
            // The low half holds pixels 0 and 1, the high half 2 and 3, and packing restores that
            // order. Sums stay within 255, so the saturation of the pack does not alter them.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x * 4), _mm_packus_epi16(lo, hi));
        }
#else
        (void)s, (void)d, (void)n;
#endif
        return x;
    };
    EachRow(src, srcPitch, dst, dstPitch, w, h, wide, four,
            [&](uint32_t sp, uint32_t dp) { return BlendPixel(sp, dp, tint, dstAlpha); });
}

}  // namespace

// Passing true only permits the four-pixel path; in a build without SSE2 it does no pixels and the
// result is the same.
void BlendStraight(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h) {
    Straight(src, srcPitch, dst, dstPitch, w, h, true);
}

void BlendColor(uint8_t* dst, int dstPitch, int w, int h, BlendTint color, bool dstAlpha) {
    Colour(dst, dstPitch, w, h, color, dstAlpha, true);
}

void BlendModulated(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h,
                    BlendTint tint, bool dstAlpha) {
    Modulated(src, srcPitch, dst, dstPitch, w, h, tint, dstAlpha, true);
}

namespace plain {

// False keeps the four-pixel lambda from being called, so each pixel goes through StraightPixel.
void BlendStraight(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h) {
    Straight(src, srcPitch, dst, dstPitch, w, h, false);
}

void BlendColor(uint8_t* dst, int dstPitch, int w, int h, BlendTint color, bool dstAlpha) {
    Colour(dst, dstPitch, w, h, color, dstAlpha, false);
}

void BlendModulated(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h,
                    BlendTint tint, bool dstAlpha) {
    Modulated(src, srcPitch, dst, dstPitch, w, h, tint, dstAlpha, false);
}

}  // namespace plain

}  // namespace engine::platform
