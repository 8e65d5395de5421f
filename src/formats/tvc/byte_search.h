#pragma once
// Finding the next byte that matters in a long text, sixteen bytes at a time
// where SSE2 is there: the C source scans spend most of a large file in
// stretches where only two or three byte values can change their state.

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tvc {

// The first of the bytes a, b or c in [p, end), or end.
inline const std::uint8_t* find_first_of(const std::uint8_t* p, const std::uint8_t* const end,
                                         std::uint8_t a, std::uint8_t b, std::uint8_t c) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(static_cast<char>(a));
    const __m128i vb = _mm_set1_epi8(static_cast<char>(b));
    const __m128i vc = _mm_set1_epi8(static_cast<char>(c));
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                         _mm_cmpeq_epi8(v, vc));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask != 0)
            return p + std::countr_zero(mask);
        p += 16;
    }
#endif
    while (p < end && *p != a && *p != b && *p != c)
        ++p;
    return p;
}

// The first decimal digit in [p, end), or end: 64 bytes a step with SSE2.
inline const std::uint8_t* find_digit(const std::uint8_t* p, const std::uint8_t* const end) {
#if defined(__SSE2__)
    const __m128i zero_char = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    // 0xFF in each lane that holds a digit: c - '0', taken unsigned, is at most 9.
    const auto digits = [&](const std::uint8_t* at) {
        const __m128i v =
            _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), zero_char);
        return _mm_cmpeq_epi8(_mm_min_epu8(v, nine), v);
    };
    while (end - p >= 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(digits(p), digits(p + 16)),
                                         _mm_or_si128(digits(p + 32), digits(p + 48)));
        if (_mm_movemask_epi8(any) != 0)
            break;
        p += 64;
    }
    while (end - p >= 16) {
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(digits(p)));
        if (mask != 0)
            return p + std::countr_zero(mask);
        p += 16;
    }
#endif
    while (p<end&& static_cast<std::uint8_t>(*p - '0')> 9)
        ++p;
    return p;
}

} // namespace tvc
