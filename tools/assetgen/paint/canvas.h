#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace assetgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// One transparent ARGB picture with its drawing context.
class Canvas {
public:
    Canvas(int width, int height);
    Canvas(Canvas&&) noexcept = default;
    Canvas& operator=(Canvas&&) noexcept = default;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_.get(); }
    cairo_surface_t* surface() const { return surface_.get(); }

    Canvas clone() const;
    // Fades faint pixels (a glow's or a shadow's tail) to nothing towards the picture's border, so
    // no picture shows the faint square of its own bounds. Solid art at the border is kept, and
    // pictures whose border is mostly opaque (backdrops, gauges) are left alone.
    void cleanEdges();
    // The picture as PNG bytes, always with an alpha channel (colour type RGBA).
    std::string pngBytes() const;

private:
    int width_;
    int height_;
    SurfacePtr surface_;
    ContextPtr cr_;
};

}  // namespace assetgen
