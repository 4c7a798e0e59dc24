#include "paint/canvas.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "pack/png_writer.h"

namespace assetgen {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
    if (width <= 0 || height <= 0 || cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " picture");
    }
    cairo_set_antialias(cr_.get(), CAIRO_ANTIALIAS_GOOD);
}

Canvas Canvas::clone() const {
    Canvas copy(width_, height_);
    cairo_surface_flush(surface_.get());
    cairo_set_source_surface(copy.cr(), surface_.get(), 0, 0);
    cairo_set_operator(copy.cr(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy.cr());
    cairo_set_operator(copy.cr(), CAIRO_OPERATOR_OVER);
    return copy;
}

namespace {
// A pixel at least this opaque is solid art; fainter ones fade out near the border.
constexpr std::uint32_t kSolidAlpha = 160;
// The border band: this share of the shorter side, between these widths in pixels.
constexpr double kBandShare = 0.15;
constexpr int kMinBand = 2;
constexpr int kMaxBand = 16;
}  // namespace

void Canvas::cleanEdges() {
    cairo_surface_flush(surface_.get());
    unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    const auto pixel = [&](int x, int y) -> std::uint32_t& {
        return *reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x);
    };
    // Mostly opaque border: a backdrop or a bar, drawn to its edges on purpose.
    std::uint64_t ringAlpha = 0;
    int ring = 0;
    for (int x = 0; x < width_; ++x, ring += 2)
        ringAlpha += (pixel(x, 0) >> 24) + (pixel(x, height_ - 1) >> 24);
    for (int y = 0; y < height_; ++y, ring += 2)
        ringAlpha += (pixel(0, y) >> 24) + (pixel(width_ - 1, y) >> 24);
    if (ringAlpha >= static_cast<std::uint64_t>(ring) * kSolidAlpha) return;

    const int band = std::clamp(static_cast<int>(kBandShare * std::min(width_, height_)), kMinBand, kMaxBand);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const int d = std::min({x, y, width_ - 1 - x, height_ - 1 - y});
            if (d >= band) continue;
            std::uint32_t& p = pixel(x, y);
            if ((p >> 24) >= kSolidAlpha) continue;
            // Premultiplied: every channel scales alike. Quadratic, so the outermost ring is near 0.
            const double t = (d + 0.5) / band;
            const auto f = static_cast<std::uint32_t>(t * t * 256.0);
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) out |= ((((p >> shift) & 0xffu) * f) >> 8) << shift;
            p = out;
        }
    }
    cairo_surface_mark_dirty(surface_.get());
}

std::string Canvas::pngBytes() const { return encodePng(surface_.get()); }

}  // namespace assetgen
