#include "platform/sdl/LinearStretch.h"

#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::platform {

namespace {

constexpr int kMaxSide = 65535;
constexpr unsigned kFracOne = 128;  // 7-bit weights

// Where the target's pixels along one side sample the source.
struct Axis {
    int64_t start = 0;  // sample of target pixel 0, 16.16 fixed point
    int64_t step = 0;
    int leftPad = 0;   // leading target pixels before the first source centre
    int rightPad = 0;  // trailing ones past the last but one

    bool Padded(int i, int dst) const { return i < leftPad || i > dst - 1 - rightPad; }
    int64_t At(int i) const { return start + int64_t(i) * step; }
};

Axis AxisFor(int src, int dst) {
    Axis a;
    a.step = int64_t((uint32_t(src) << 16) / uint32_t(dst));
    // The first centre at half a target pixel, rounded as pixman rounds it, back to its origin.
    a.start = ((a.step * 0x8000 + 0x8000) >> 16) - 0x8000;
    // Samples grow with i, so the pads are a run at each end.
    int64_t fp = a.start;
    for (int i = 0; i < dst; ++i, fp += a.step) {
        if (fp < 0)
            ++a.leftPad;
        else if (int(fp >> 16) > src - 2)
            ++a.rightPad;
    }
    return a;
}

unsigned Frac(int64_t fp) { return unsigned(uint64_t(fp) >> 9) & (kFracOne - 1); }

// One column of the part: the two source columns it blends and the weight of the second.
struct Column {
    int first = 0, second = 0;  // byte offsets in a source row
    unsigned frac = 0;
};

// Blends top and bottom rows by their weights, then the two columns: one sum rounded once (x86,
// SDL's SSE2 code) or each pass rounded (SDL's C code), byte by byte.
inline void Blend(const uint8_t* top, const uint8_t* bottom, const Column& c, unsigned frac0, unsigned frac1,
                  uint8_t* out) {
    const unsigned w1 = c.frac, w0 = kFracOne - c.frac;
    for (int k = 0; k < 4; ++k) {
        const unsigned v0 = frac1 * top[c.first + k] + frac0 * bottom[c.first + k];
        const unsigned v1 = frac1 * top[c.second + k] + frac0 * bottom[c.second + k];
#if defined(__SSE2__)
        out[k] = uint8_t((w0 * v0 + w1 * v1) >> 14);
#else
        out[k] = uint8_t((w0 * (v0 >> 7) + w1 * (v1 >> 7)) >> 7);
#endif
    }
}

}  // namespace

bool StretchLinear(const uint8_t* src, int srcPitch, int srcW, int srcH, int dstW, int dstH, StretchPart part,
                   uint8_t* out, int outPitch) {
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0 || srcW > kMaxSide || srcH > kMaxSide ||
        dstW > kMaxSide || dstH > kMaxSide)
        return false;
    if (part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x > dstW - part.w ||
        part.y > dstH - part.h)
        return false;
    const Axis across = AxisFor(srcW, dstW), down = AxisFor(srcH, dstH);

    // A padded column takes the edge column alone; the others blend a column and the next one.
    std::vector<Column> columns(size_t(part.w));
    int middleFirst = part.w, middleEnd = 0;  // the unpadded columns, a run
    for (int j = 0; j < part.w; ++j) {
        const int i = part.x + j;
        Column& c = columns[size_t(j)];
        if (across.Padded(i, dstW)) {
            c.first = c.second = (i < across.leftPad ? 0 : srcW - 1) * 4;
        } else {
            const int64_t fp = across.At(i);
            c.first = int(fp >> 16) * 4;
            c.second = c.first + 4;
            c.frac = Frac(fp);
            if (middleFirst > j) middleFirst = j;
            middleEnd = j + 1;
        }
    }

    for (int r = 0; r < part.h; ++r) {
        const int i = part.y + r;
        int row = 0;
        unsigned frac0 = 0;
        const bool padded = down.Padded(i, dstH);
        if (padded) {
            row = i < down.leftPad ? 0 : srcH - 1;
        } else {
            const int64_t fp = down.At(i);
            row = int(fp >> 16);
            frac0 = Frac(fp);
        }
        const unsigned frac1 = kFracOne - frac0;
        const uint8_t* top = src + std::ptrdiff_t(row) * srcPitch;
        const uint8_t* bottom = padded ? top : top + srcPitch;
        uint8_t* line = out + std::ptrdiff_t(r) * outPitch;
        int j = 0;
#if defined(__SSE2__)
        for (; j < middleFirst; ++j) Blend(top, bottom, columns[size_t(j)], frac0, frac1, line + j * 4);
        // Unpadded columns read a pixel and the next one: two pixels of each row in one load.
        const __m128i zero = _mm_setzero_si128();
        const __m128i weightTop = _mm_set1_epi16(short(frac1)), weightBottom = _mm_set1_epi16(short(frac0));
        for (; j < middleEnd; ++j) {
            const Column& c = columns[size_t(j)];
            const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + c.first));
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + c.first));
            const __m128i v = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), weightTop),
                                            _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), weightBottom));
            // Each channel of the first pixel beside the same channel of the second.
            const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
            const __m128i weights = _mm_set1_epi32(int(c.frac << 16 | (kFracOne - c.frac)));
            __m128i s = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
            s = _mm_packus_epi16(_mm_packs_epi32(s, s), zero);
            const uint32_t pixel = uint32_t(_mm_cvtsi128_si32(s));
            std::memcpy(line + j * 4, &pixel, 4);
        }
#endif
        for (; j < part.w; ++j) Blend(top, bottom, columns[size_t(j)], frac0, frac1, line + j * 4);
    }
    return true;
}

}  // namespace engine::platform
