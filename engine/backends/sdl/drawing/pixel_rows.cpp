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
