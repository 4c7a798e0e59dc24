#include "engine/backends/sdl/drawing/pixel_rows.h"

#include <algorithm>
#include <cstring>

namespace eng::sdl {

void copyRows(const PixelView& from, SDL_Surface* to, int x, int y) {
    const int x0 = std::max(x, 0), x1 = std::min(x + from.w, to->w);
    const int y0 = std::max(y, 0), y1 = std::min(y + from.h, to->h);
    if (x0 >= x1 || y0 >= y1) return;
    const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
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
inline Uint32 div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// One row; `keepAlpha` for an ARGB8888 target, whose alpha SDL blends too (RGB888's is written 0).
template <bool add, bool keepAlpha>
void blendRow(const Uint32* src, Uint32* dst, int n, Modulation m) {
    for (int i = 0; i < n; ++i) {
        const Uint32 s = src[i], d = dst[i];
        const Uint32 sa = div255((s >> 24) * m.a);
        // The colour modulated, then multiplied by its alpha (SDL skips that step at 255, where it
        // changes nothing).
        const Uint32 sr = div255(div255(((s >> 16) & 0xff) * m.r) * sa);
        const Uint32 sg = div255(div255(((s >> 8) & 0xff) * m.g) * sa);
        const Uint32 sb = div255(div255((s & 0xff) * m.b) * sa);
        const Uint32 dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
        Uint32 r, g, b, a;
        if constexpr (add) {
            r = std::min<Uint32>(sr + dr, 255);
            g = std::min<Uint32>(sg + dg, 255);
            b = std::min<Uint32>(sb + db, 255);
            a = da;
        } else {
            r = sr + div255((255 - sa) * dr);
            g = sg + div255((255 - sa) * dg);
            b = sb + div255((255 - sa) * db);
            a = sa + div255((255 - sa) * da);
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
