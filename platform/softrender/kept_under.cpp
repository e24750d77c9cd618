// A kept picture laid under a frame already drawn.
#include "platform/softrender/kept_under.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The alpha of a pixel a picture was laid under: nothing laid under it later shows through.
constexpr uint32_t kFinal = 0xff000000u;

// One pixel laid under, whatever the frame holds there: the formula of the header, which
// leaves a covered pixel (alpha 255) as it is and gives an untouched one (the background,
// alpha 0) the picture's colours.
uint32_t layOne(uint32_t frame, uint32_t kept, uint32_t background) {
    const uint32_t through = 255u - (frame >> 24);
    uint32_t laid = kFinal;
    for (int shift = 0; shift < 24; shift += 8) {
        const int level = static_cast<int>((frame >> shift) & 255u) -
                          static_cast<int>(productOfLevels((background >> shift) & 255u, through)) +
                          static_cast<int>(productOfLevels((kept >> shift) & 255u, through));
        laid |= static_cast<uint32_t>(level < 0 ? 0 : level > 255 ? 255 : level) << shift;
    }
    return laid;
}

#if defined(__SSE2__)
// productOfLevels in each 16-bit lane: a x b + 128 is at most 65,153, and with its top byte
// added 65,407, so the sums stay within the lanes.
inline __m128i productsOfLevels(__m128i levels, __m128i through) {
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(levels, through), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// layOne for two pixels whose channels are 16-bit lanes; the sums, between -255 and 510, are
// held within the levels as they are packed back into bytes.
inline __m128i layTwo(__m128i frame, __m128i kept, __m128i background) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(frame, 0xff), 0xff);
    const __m128i through = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(_mm_sub_epi16(frame, productsOfLevels(background, through)),
                         productsOfLevels(kept, through));
}
#endif

// layOne for `count` pixels, four at a time where the processor allows.
void layEach(uint32_t* frameRow, const uint32_t* keptRow, int count, uint32_t background) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), finalAlpha = _mm_set1_epi32(static_cast<int>(kFinal));
    const __m128i back = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(background)), zero);
    for (; x + 4 <= count; x += 4) {
        const __m128i frame = _mm_loadu_si128(reinterpret_cast<const __m128i*>(frameRow + x));
        const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keptRow + x));
        const __m128i low = layTwo(_mm_unpacklo_epi8(frame, zero), _mm_unpacklo_epi8(kept, zero), back);
        const __m128i high = layTwo(_mm_unpackhi_epi8(frame, zero), _mm_unpackhi_epi8(kept, zero), back);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(frameRow + x), _mm_or_si128(_mm_packus_epi16(low, high), finalAlpha));
    }
#endif
    for (; x < count; ++x) frameRow[x] = layOne(frameRow[x], keptRow[x], background);
}

}  // namespace

void layKeptUnder(uint32_t* __restrict frameRow, const uint32_t* __restrict keptRow, int count, uint32_t background) {
    // Most of a picture's rectangle is untouched (the picture alone) or covered (the frame
    // alone): a choice between two values, which the compiler makes for several pixels at a
    // time, in pieces of 16 pixels. The few pieces with a pixel partly covered, its alpha
    // below 255, are laid pixel by pixel at once, while they are at hand.
    constexpr int kPiece = 16;
    for (int start = 0; start < count; start += kPiece) {
        const int length = count - start < kPiece ? count - start : kPiece;
        uint32_t* frame = frameRow + start;
        const uint32_t* kept = keptRow + start;
        uint32_t partly = 0;
        for (int x = 0; x < length; ++x) {
            const uint32_t pixel = frame[x], picture = kept[x] | kFinal;
            const bool untouched = pixel == background;
            partly |= untouched ? 0u : ~pixel & kFinal;
            frame[x] = untouched ? picture : pixel;
        }
        if (partly != 0) layEach(frame, kept, length, background);
    }
}
