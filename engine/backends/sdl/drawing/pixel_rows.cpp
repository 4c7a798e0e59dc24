/*
 * Writes 32-bit pixels straight into a surface's memory in three ways: a clipped copy, a blend
 * with colour and alpha modulation, and a plain alpha blend. Each works out its byte addresses
 * from the two pitches and then walks source and target together, row by row. The two blends first
 * check the target's layout and that the picture lies inside it, and return false before a pixel
 * is touched. Their rounding differs, exact division by 255 in one and a shift by 8 in the other,
 * so they are not interchangeable.
 */
#include "engine/backends/sdl/drawing/pixel_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {

void copyRows(const PixelView& from, SDL_Surface* to, int x, int y) {
    const int x0 = std::max(x, 0), x1 = std::min(x + from.w, to->w);
    const int y0 = std::max(y, 0), y1 = std::min(y + from.h, to->h);
    // Stops when nothing overlaps. Past this point x1 - x0 is positive, which the cast to size_t
    // relies on: a negative width would become a huge byte count.
    if (x0 >= x1 || y0 >= y1) return;
    const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
    // Skips what is cut off at the left and top. With x = -3 and a picture 10 wide on a target 100
    // wide, x0 is 0 and x1 is 7: 28 bytes a row, starting 12 bytes into the source row.
    const auto* src = static_cast<const Uint8*>(from.pixels) + static_cast<ptrdiff_t>(y0 - y) * from.pitch +
                      static_cast<ptrdiff_t>(x0 - x) * 4;
    auto* dst = static_cast<Uint8*>(to->pixels) + static_cast<ptrdiff_t>(y0) * to->pitch +
                static_cast<ptrdiff_t>(x0) * 4;
    for (int row = y0; row < y1; ++row, src += from.pitch, dst += to->pitch) std::memcpy(dst, src, bytes);
}

}  // namespace eng::sdl

namespace eng::sdl {

namespace {

// x / 255 for x up to 255 * 255, exactly, in 16 bits.
inline Uint32 div255u(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

#if defined(__SSE2__)
// x / 255 in each 16-bit lane, exactly for x up to 255 * 255.
inline __m128i div255(__m128i x) {
    // The largest input, 65025, gives 65025 + 1 + 254 = 65280, which still fits an unsigned 16-bit
    // lane and shifts down to 255.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels, one channel a lane (b, g, r, a, b, g, r, a), through the same steps as below.
template <bool add>
inline __m128i blendTwo(__m128i s, __m128i d, __m128i mod) {
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    s = div255(_mm_mullo_epi16(s, mod));
    // Each pixel's alpha in all its lanes; the alpha lane itself is multiplied by 255 (kept).
    const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i by =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, sa), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    s = div255(_mm_mullo_epi16(s, by));
    if constexpr (add) {
        return _mm_andnot_si128(alphaLanes, s);  // added with saturation once packed; alpha stays
    } else {
        // The sum cannot pass 255: after the multiplication s is at most sa, and the target's
        // share is at most 255 - sa.
        return _mm_add_epi16(s, div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), sa))));
    }
}
#endif

// One row; `keepAlpha` for an ARGB8888 target, whose alpha SDL blends too (RGB888's is written 0).
template <bool add, bool keepAlpha>
void blendRow(const Uint32* src, Uint32* dst, int n, Modulation m) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The arguments run from the highest lane down, so from the bottom the lanes read b, g, r, a,
    // matching the unpacked pixel bytes.
    const __m128i mod = _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
    const __m128i colourOnly = _mm_set1_epi32(0x00ffffff);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = blendTwo<add>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod);
        const __m128i hi = blendTwo<add>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod);
        __m128i out = _mm_packus_epi16(lo, hi);
        // The source's alpha lanes are zero here, so the saturated add clamps the colours at 255
        // and leaves the target's alpha as it was.
        if constexpr (add) out = _mm_adds_epu8(out, d);
        if constexpr (!keepAlpha) out = _mm_and_si128(out, colourOnly);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    // Takes the last pixels of a row, at most three after the loop above, or the whole row without
    // SSE2. The roundings are the same, so a pixel's result does not depend on its column.
    for (; i < n; ++i) {
        const Uint32 s = src[i], d = dst[i];
        const Uint32 sa = div255u((s >> 24) * m.a);
        // The colour modulated, then multiplied by its alpha (SDL skips that step at 255, where it
        // changes nothing).
        const Uint32 sr = div255u(div255u(((s >> 16) & 0xff) * m.r) * sa);
        const Uint32 sg = div255u(div255u(((s >> 8) & 0xff) * m.g) * sa);
        const Uint32 sb = div255u(div255u((s & 0xff) * m.b) * sa);
        const Uint32 dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
        Uint32 r, g, b, a;
        if constexpr (add) {
            r = std::min<Uint32>(sr + dr, 255);
            g = std::min<Uint32>(sg + dg, 255);
            b = std::min<Uint32>(sb + db, 255);
            a = da;
        } else {
            // Unmodulated, with sa = 128, a source red of 200 and a target red of 100: sr is 25600
            // / 255 = 100, the target adds 12700 / 255 = 49, and r is 149.
            r = sr + div255u((255 - sa) * dr);
            g = sg + div255u((255 - sa) * dg);
            b = sb + div255u((255 - sa) * db);
            a = sa + div255u((255 - sa) * da);
        }
        dst[i] = (keepAlpha ? a << 24 : 0) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace

bool blendRows(const PixelView& from, SDL_Surface* to, int x, int y, Modulation m) {
    const Uint32 format = to->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    if (x < 0 || y < 0 || x + from.w > to->w || y + from.h > to->h) return false;
    const bool keepAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    // Chosen once a call, so the pixel loops carry no test for the mode or the layout.
    auto row = m.add ? (keepAlpha ? blendRow<true, true> : blendRow<true, false>)
                     : (keepAlpha ? blendRow<false, true> : blendRow<false, false>);
    const auto* src = static_cast<const Uint8*>(from.pixels);
    auto* dst = static_cast<Uint8*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch +
                static_cast<ptrdiff_t>(x) * 4;
    for (int r = 0; r < from.h; ++r, src += from.pitch, dst += to->pitch)
        row(reinterpret_cast<const Uint32*>(src), reinterpret_cast<Uint32*>(dst), from.w, m);
    return true;
}

}  // namespace eng::sdl

namespace eng::sdl {

bool blendAlphaRows(const PixelView& from, SDL_Surface* to, int x, int y) {
#if defined(__SSE2__)
    const Uint32 format = to->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    if (x < 0 || y < 0 || x + from.w > to->w || y + from.h > to->h) return false;
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i all = _mm_set1_epi16(255);
    // Two pixels: (s * a >> 8) + (d * (255 - a) >> 8) a lane, the alpha lane's own weight 255.
    auto mix = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        const __m128i weight = _mm_or_si128(a, alphaLanes);
        // The shift divides by 256, so results come out slightly low: white at alpha 1 over white
        // gives 0 + 253 here, but 255 in blendRows. The xor below is 255 - a.
        const __m128i sPart = _mm_srli_epi16(_mm_mullo_epi16(s, weight), 8);
        const __m128i dPart = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, all)), 8);
        return _mm_add_epi16(sPart, dPart);
    };
    // Puts one pixel in the low lanes and runs it through the same mix, so the leftover pixels of
    // a row match those done in fours.
    auto mixOne = [&](Uint32 s, Uint32 d) {
        const __m128i out = mix(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(s)), zero),
                                _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero));
        return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero)));
    };
    const auto* srcRow = static_cast<const Uint8*>(from.pixels);
    auto* dstRow = static_cast<Uint8*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch +
                   static_cast<ptrdiff_t>(x) * 4;
    for (int r = 0; r < from.h; ++r, srcRow += from.pitch, dstRow += to->pitch) {
        const auto* src = reinterpret_cast<const Uint32*>(srcRow);
        auto* dst = reinterpret_cast<Uint32*>(dstRow);
        int i = 0;
        for (; i + 4 <= from.w; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i alpha = _mm_and_si128(s, alphaBits);
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
            if (_mm_movemask_epi8(clear) == 0xffff) continue;
            const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaBits);
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i out = s;
            // Clear and opaque pixels must bypass the mix: its shift would turn an opaque 255 into
            // 254, and lower a nonzero target channel by one under a clear pixel. The masks below
            // choose source, target or mixed for each pixel.
            if (_mm_movemask_epi8(opaque) != 0xffff) {
                const __m128i mixed =
                    _mm_packus_epi16(mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                     mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
                out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
                out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
        }
        for (; i < from.w; ++i) {
            const Uint32 a = src[i] >> 24;
            if (a == 255) {
                dst[i] = src[i];
            } else if (a != 0) {
                dst[i] = mixOne(src[i], dst[i]);
            }
        }
    }
    return true;
#else
    (void)from, (void)to, (void)x, (void)y;
    return false;
#endif
}

}  // namespace eng::sdl
