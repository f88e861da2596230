#include "platform/sdl/draw/LinearStretch.h"

#include <algorithm>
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

#if !defined(__SSE2__)
// Blends top and bottom rows by their weights, then the two columns, each pass rounded (SDL's C
// code), byte by byte.
inline void Blend(const uint8_t* top, const uint8_t* bottom, const Column& c, unsigned frac0, unsigned frac1,
                  uint8_t* out) {
    const unsigned w1 = c.frac, w0 = kFracOne - c.frac;
    for (int k = 0; k < 4; ++k) {
        const unsigned v0 = frac1 * top[c.first + k] + frac0 * bottom[c.first + k];
        const unsigned v1 = frac1 * top[c.second + k] + frac0 * bottom[c.second + k];
        out[k] = uint8_t((w0 * (v0 >> 7) + w1 * (v1 >> 7)) >> 7);
    }
}
#endif

}  // namespace

LinearAxis::LinearAxis(int src, int dst) : _src(src), _dst(dst) {
    const Axis a = AxisFor(src, dst);
    _leftPad = a.leftPad;
    _rightPad = a.rightPad;
    _start = a.start;
    _step = a.step;
}

LinearSample LinearAxis::At(int i) const {
    LinearSample s;
    if (i < _leftPad) return s;
    if (i > _dst - 1 - _rightPad) {
        s.first = s.second = _src - 1;
        return s;
    }
    const int64_t fp = _start + int64_t(i) * _step;
    s.first = int(fp >> 16);
    s.second = s.first + 1;
    s.frac = Frac(fp);
    return s;
}

namespace {

// Where the part's columns sample the source row: padded ones the edge column alone, the others a
// column and the next one; [middleFirst, middleEnd) are the unpadded ones, a run. False for sizes
// or parts StretchLinear refuses.
bool PartColumns(int srcW, int srcH, int dstW, int dstH, StretchPart part, std::vector<Column>& columns,
                 int& middleFirst, int& middleEnd) {
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0 || srcW > kMaxSide || srcH > kMaxSide ||
        dstW > kMaxSide || dstH > kMaxSide)
        return false;
    if (part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x > dstW - part.w ||
        part.y > dstH - part.h)
        return false;
    const Axis across = AxisFor(srcW, dstW);
    columns.assign(size_t(part.w), Column{});
    middleFirst = part.w;
    middleEnd = 0;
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
    return true;
}

// The sums of SDL's SSE2 code, one rounding: with `wide`, SSE2 loops; without, the same integers a
// pixel at a time.
void OneRounding(const uint8_t* src, int srcPitch, const LinearAxis& rows, StretchPart part,
                 const std::vector<Column>& columns, int middleFirst, int middleEnd, uint8_t* out,
                 int outPitch, bool wide) {
    // One sum rounded once is separable: each source row the part reads is blended across once
    // (w0 * left + w1 * right, 15 bits a channel), and each target row blends two such rows down
    // ((frac1 * upper + frac0 * lower) >> 14), the same integers in another order. A magnified
    // picture reads each source row for several target rows.
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
#endif
    // Each unpadded column's two weights, four lanes each, made once for all rows.
    std::vector<uint16_t> columnWeights(size_t(std::max(middleEnd - middleFirst, 0)) * 8);
    for (int j = middleFirst; j < middleEnd; ++j) {
        const uint16_t f = uint16_t(columns[size_t(j)].frac),
                       g = uint16_t(kFracOne - columns[size_t(j)].frac);
        uint16_t* lanes = columnWeights.data() + size_t(j - middleFirst) * 8;
        for (int k = 0; k < 4; ++k) {
            lanes[k] = g;  // the first pixel's four bytes
            lanes[4 + k] = f;
        }
    }
    (void)columnWeights;
    std::vector<uint16_t> across0(size_t(part.w) * 4 + 4), across1(size_t(part.w) * 4 + 4);
    uint16_t* upper = across0.data();
    uint16_t* lower = across1.data();
    int upperRow = -1, lowerRow = -1;
    auto blendAcross = [&](int row, uint16_t* to) {
        const uint8_t* line = src + std::ptrdiff_t(row) * srcPitch;
        auto edge = [&](int j) {
            const Column& c = columns[size_t(j)];
            for (int k = 0; k < 4; ++k)
                to[j * 4 + k] =
                    uint16_t((kFracOne - c.frac) * line[c.first + k] + c.frac * line[c.second + k]);
        };
        if (!wide) {
            for (int j = 0; j < part.w; ++j) edge(j);
            return;
        }
#if defined(__SSE2__)
        for (int j = 0; j < std::min(middleFirst, part.w); ++j) edge(j);
        for (int j = middleFirst; j < middleEnd; ++j) {
            // A pixel and the next one in one load, weighted and summed.
            const __m128i two = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + columns[size_t(j)].first)), zero);
            const __m128i weights = _mm_loadu_si128(
                reinterpret_cast<const __m128i*>(columnWeights.data() + size_t(j - middleFirst) * 8));
            const __m128i w = _mm_mullo_epi16(two, weights);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to + j * 4), _mm_add_epi16(w, _mm_srli_si128(w, 8)));
        }
        for (int j = std::max(middleEnd, middleFirst); j < part.w; ++j) edge(j);
#endif
    };
    for (int r = 0; r < part.h; ++r) {
        const LinearSample s = rows.At(part.y + r);
        const int row = s.first, next = s.second;
        const unsigned frac0 = s.frac;
        // Rows only move down: the lower row blended before is often this one's upper row.
        if (upperRow != row) {
            if (lowerRow == row) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                blendAcross(row, upper);
                upperRow = row;
            }
        }
        if (next != row && lowerRow != next) {
            blendAcross(next, lower);
            lowerRow = next;
        }
        const uint16_t* below = next == row ? upper : lower;
        uint8_t* line = out + std::ptrdiff_t(r) * outPitch;
        int j = 0;
#if defined(__SSE2__)
        const __m128i weights = _mm_set1_epi32(int(frac0 << 16 | (kFracOne - frac0)));
        for (; wide && j + 2 <= part.w; j += 2) {  // two pixels at a time
            const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + j * 4));
            const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + j * 4));
            const __m128i first = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(u, l), weights), 14);
            const __m128i second = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(u, l), weights), 14);
            const __m128i pixels = _mm_packus_epi16(_mm_packs_epi32(first, second), zero);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(line + j * 4), pixels);
        }
#endif
        for (; j < part.w; ++j)
            for (int k = 0; k < 4; ++k)
                line[j * 4 + k] =
                    uint8_t(((kFracOne - frac0) * upper[j * 4 + k] + frac0 * below[j * 4 + k]) >> 14);
    }
}

#if !defined(__SSE2__)
// The sums of SDL's C code: each pass rounded.
void PerPass(const uint8_t* src, int srcPitch, const LinearAxis& rows, StretchPart part,
             const std::vector<Column>& columns, uint8_t* out, int outPitch) {
    for (int r = 0; r < part.h; ++r) {
        const LinearSample s = rows.At(part.y + r);
        const unsigned frac0 = s.frac, frac1 = kFracOne - frac0;
        const uint8_t* top = src + std::ptrdiff_t(s.first) * srcPitch;
        const uint8_t* bottom = src + std::ptrdiff_t(s.second) * srcPitch;
        uint8_t* line = out + std::ptrdiff_t(r) * outPitch;
        for (int j = 0; j < part.w; ++j) Blend(top, bottom, columns[size_t(j)], frac0, frac1, line + j * 4);
    }
}
#endif

}  // namespace

bool StretchLinear(const uint8_t* src, int srcPitch, int srcW, int srcH, int dstW, int dstH, StretchPart part,
                   uint8_t* out, int outPitch) {
    std::vector<Column> columns;
    int middleFirst = 0, middleEnd = 0;
    if (!PartColumns(srcW, srcH, dstW, dstH, part, columns, middleFirst, middleEnd)) return false;
    const LinearAxis rows(srcH, dstH);
#if defined(__SSE2__)
    OneRounding(src, srcPitch, rows, part, columns, middleFirst, middleEnd, out, outPitch, true);
#else
    PerPass(src, srcPitch, rows, part, columns, out, outPitch);
#endif
    return true;
}

namespace plain {

bool StretchLinear(const uint8_t* src, int srcPitch, int srcW, int srcH, int dstW, int dstH, StretchPart part,
                   uint8_t* out, int outPitch) {
    std::vector<Column> columns;
    int middleFirst = 0, middleEnd = 0;
    if (!PartColumns(srcW, srcH, dstW, dstH, part, columns, middleFirst, middleEnd)) return false;
    OneRounding(src, srcPitch, LinearAxis(srcH, dstH), part, columns, middleFirst, middleEnd, out, outPitch,
                false);
    return true;
}

}  // namespace plain

}  // namespace engine::platform
