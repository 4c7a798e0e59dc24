/*
 * Owns a cairo image surface and its drawing context as one picture, which can be drawn on, copied
 * pixel for pixel or encoded as PNG.
 */
#include "canvas.h"

#include <stdexcept>

#include "png_writer.h"

namespace assetgen {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
    // Cairo reports failure through an error object rather than null, so one check after both
    // creations is enough.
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
    // SOURCE copies alpha without blending; OVER must come back for later drawing.
    cairo_set_operator(copy.cr(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy.cr());
    cairo_set_operator(copy.cr(), CAIRO_OPERATOR_OVER);
    return copy;
}

std::string Canvas::pngBytes() const { return encodePng(surface_.get()); }

}  // namespace assetgen
