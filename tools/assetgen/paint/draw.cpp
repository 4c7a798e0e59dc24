/*
 * Draws with cairo on a context the caller owns, from colour mixing and path building up to
 * finished motifs such as eyes, panels, gems and text. Path builders leave their shape as the
 * current path, and the gradient fills consume it and clear it, so a shape that is filled and then
 * stroked has to be built twice or copied first. Random shapes take their numbers from a generator
 * passed by reference, so the order of the draws is part of the picture. Text is measured and
 * drawn through the same font selection, which keeps widths and output in step.
 */
#include "paint/draw.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace assetgen {

Rgb mix(Rgb a, Rgb b, double t) {
    // Linear per channel, and t is not clamped. With b white and t = 0.55, a channel of 0.2
    // becomes 0.2 + 0.8 * 0.55 = 0.64.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setSource(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 10 by 4
    // box with radius 5 gets radius 2.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_path(cr);
    // The arcs run clockwise from the top right corner. cairo_arc joins each one to the end of the
    // last with a straight line, and those lines are the sides.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void smoothClosedPath(cairo_t* cr, const std::vector<Point>& p) {
    cairo_new_path(cr);
    const std::size_t n = p.size();
    // Fewer than three points leave the path empty, so a fill or stroke that follows paints
    // nothing.
    if (n < 3) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    // Catmull-Rom through every point, as cubic Bezier segments.
    for (std::size_t i = 0; i < n; ++i) {
        // Indices wrap round the ring; adding n before subtracting 1 keeps the unsigned index from
        // going below zero. With n = 4 and i = 0 the four points are 3, 0, 1 and 2.
        const Point& p0 = p[(i + n - 1) % n];
        const Point& p1 = p[i];
        const Point& p2 = p[(i + 1) % n];
        const Point& p3 = p[(i + 2) % n];
        // Each control point lies one sixth of the distance between a point's two neighbours away
        // from it. Both segments that meet at a point use the same direction there, so the join
        // has no corner.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

std::vector<Point> blobOutline(double cx, double cy, double rx, double ry, int count, Rng& rng, double wobble,
                               double phase) {
    double freq[3], amp[3], ph[3];
    for (int k = 0; k < 3; ++k) {
        // The frequencies have to be whole numbers for the outline to meet itself after a full
        // turn. All draws happen in this loop and none depends on `phase`, so equal generator
        // states give the same lumps in each frame.
        freq[k] = 2 + rng.below(4) + k;
        amp[k] = rng.range(0.3, 1.0) / (k + 1);
        ph[k] = rng.range(0, 2 * kPi);
    }
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double a = 2 * kPi * i / count;
        double m = 0;
        for (int k = 0; k < 3; ++k) m += amp[k] * std::sin(freq[k] * a + ph[k] + phase * (k + 1));
        // The largest amplitudes are 1, 1/2 and 1/3, about 1.8 together, so the division keeps the
        // radius factor near 1 ± wobble.
        const double s = 1 + wobble * m / 1.8;
        out.push_back({cx + std::cos(a) * rx * s, cy + std::sin(a) * ry * s});
    }
    return out;
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // The -kPi / 2 puts the first outer tip straight up when rotation is 0. Tips and notches
        // alternate in half steps: 5 points give 10 corners, 36 degrees apart.
        const double a = rotation + kPi * i / points - kPi / 2;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, const std::vector<Point>& points) {
    cairo_new_path(cr);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, points[i].x, points[i].y);
        } else {
            cairo_line_to(cr, points[i].x, points[i].y);
        }
    }
    cairo_close_path(cr);
}

namespace {

// Takes over the caller's reference to the pattern. The context holds its own reference while the
// pattern is its source, so the destroy here leaks nothing and breaks nothing. The path is gone
// afterwards.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
    cairo_new_path(cr);
}

void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

}  // namespace

void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    // y0 and y1 are only the ends of the gradient, not limits of the shape: cairo carries the end
    // colours on beyond them.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, top, alpha);
    addStop(p, 1, bottom, alpha);
    fillWith(cr, p);
}

void fillHorizontal(cairo_t* cr, double x0, double x1, Rgb left, Rgb right, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    addStop(p, 0, left, alpha);
    addStop(p, 1, right, alpha);
    fillWith(cr, p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, inner, alpha);
    addStop(p, 1, outer, alpha);
    fillWith(cr, p);
}

void fillShaded(cairo_t* cr, double cx, double cy, double r, Rgb base, double alpha) {
    // The small inner circle sits up and to the left, which places the highlight. The outer circle
    // reaches 1.1 r, so the edge of a disc of radius r stays a little lighter than the last stop.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.1);
    addStop(p, 0, lighter(base, 0.55), alpha);
    addStop(p, 0.45, base, alpha);
    addStop(p, 1, darker(base, 0.55), alpha);
    fillWith(cr, p);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    if (r <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, c, alpha);
    // At 35% of the radius the alpha is already down to 45%, where a straight fade would still
    // have 65%. This gives a bright core with a long, faint tail.
    addStop(p, 0.35, c, alpha * 0.45);
    addStop(p, 1, c, 0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillWith(cr, p);
}

void eye(cairo_t* cr, double cx, double cy, double r, Rgb iris, double lookX, double lookY, double openness) {
    openness = std::clamp(openness, 0.0, 1.0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (openness < 0.15) {
        // Shut: a curved lid line.
        cairo_new_path(cr);
        cairo_move_to(cr, -r, 0);
        cairo_curve_to(cr, -r * 0.4, r * 0.45, r * 0.4, r * 0.45, r, 0);
        setSource(cr, kBlack, 0.85);
        cairo_set_line_width(cr, std::max(1.0, r * 0.25));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    // The vertical squash is active only while the circle is added to the path. Restoring before
    // any painting keeps the gradient and the rim's line width unsquashed.
    cairo_save(cr);
    cairo_scale(cr, 1, openness);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    // The fill below clears the path, but the socket is needed again as the clip and for the rim.
    // This copy belongs to the function and is destroyed after the rim is stroked.
    cairo_path_t* socket = cairo_copy_path(cr);
    fillRadial(cr, -r * 0.2, -r * 0.3, r * 1.2, kWhite, rgb(200, 205, 215));
    // Iris and pupil, clipped to the socket.
    cairo_save(cr);
    cairo_append_path(cr, socket);
    cairo_clip(cr);
    // A full look to one side moves the iris centre by 0.35 r. With its radius of 0.58 r it
    // reaches 0.93 r, just inside a wide open socket; in a narrowed one the clip cuts it.
    const double ix = lookX * r * 0.35, iy = lookY * r * 0.35;
    cairo_new_path(cr);
    cairo_arc(cr, ix, iy, r * 0.58, 0, 2 * kPi);
    fillRadial(cr, ix, iy, r * 0.58, lighter(iris, 0.35), darker(iris, 0.35));
    cairo_new_path(cr);
    cairo_arc(cr, ix + lookX * r * 0.08, iy + lookY * r * 0.08, r * 0.28, 0, 2 * kPi);
    setSource(cr, rgb(10, 8, 12));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, ix - r * 0.2, iy - r * 0.22, r * 0.14, 0, 2 * kPi);
    setSource(cr, kWhite, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
    // Rim.
    cairo_new_path(cr);
    cairo_append_path(cr, socket);
    setSource(cr, kBlack, 0.6);
    cairo_set_line_width(cr, std::max(0.8, r * 0.12));
    cairo_stroke(cr);
    cairo_path_destroy(socket);
    cairo_restore(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb top, Rgb bottom,
           Rgb border, double borderWidth) {
    // A stroke is centred on its path, so half the border width is taken off each side. With x =
    // 0, w = 100 and a border of 4, the path runs from 2 to 98 and the ink from 0 to 100.
    const double inset = borderWidth / 2;
    roundedRect(cr, x + inset, y + inset, w - borderWidth, h - borderWidth, radius);
    fillVertical(cr, y, y + h, top, bottom);
    // Gloss on the upper half.
    roundedRect(cr, x + borderWidth * 1.5, y + borderWidth * 1.5, w - borderWidth * 3,
                (h - borderWidth * 3) * 0.48, std::max(0.0, radius - borderWidth));
    fillVertical(cr, y, y + h * 0.5, kWhite, kWhite, 0.18);
    roundedRect(cr, x + inset, y + inset, w - borderWidth, h - borderWidth, radius);
    setSource(cr, border);
    cairo_set_line_width(cr, borderWidth);
    cairo_stroke(cr);
}

void starField(cairo_t* cr, double w, double h, int count, Rng& rng, double maxRadius, double maxAlpha) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h);
        // Cubing favours small stars: a draw of 0.5 gives only 0.125.
        const double size = std::pow(rng.uniform(), 3.0);
        const double r = 0.4 + size * maxRadius;
        const double a = maxAlpha * (0.25 + 0.75 * rng.uniform());
        const Rgb tint =
            mix(kWhite, rng.uniform() < 0.5 ? rgb(170, 200, 255) : rgb(255, 220, 180), rng.uniform() * 0.6);
        // The halo is kept for the larger stars. With maxRadius 2 it takes a size above 0.3, so a
        // draw above about 0.67.
        if (r > maxRadius * 0.5) glow(cr, x, y, r * 4, tint, a * 0.35);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setSource(cr, tint, a);
        cairo_fill(cr);
    }
}

void gem(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb base, double sparkle) {
    glow(cr, cx, cy, std::max(rx, ry) * 1.6, base, 0.45);
    // Kept as a list because the fill clears the path and the rim at the end needs the same
    // corners.
    const std::vector<Point> outline{
        {cx, cy - ry}, {cx + rx, cy - ry * 0.35},      {cx + rx * 0.7, cy + ry * 0.6},
        {cx, cy + ry}, {cx - rx * 0.7, cy + ry * 0.6}, {cx - rx, cy - ry * 0.35}};
    polygonPath(cr, outline);
    fillVertical(cr, cy - ry, cy + ry, lighter(base, 0.4), darker(base, 0.35));
    // Facets: a table on top and two lit faces.
    polygonPath(cr,
                {{cx, cy - ry}, {cx + rx, cy - ry * 0.35}, {cx, cy - ry * 0.05}, {cx - rx, cy - ry * 0.35}});
    setSource(cr, lighter(base, 0.65), 0.85);
    cairo_fill(cr);
    polygonPath(
        cr, {{cx - rx, cy - ry * 0.35}, {cx, cy - ry * 0.05}, {cx, cy + ry}, {cx - rx * 0.7, cy + ry * 0.6}});
    setSource(cr, lighter(base, 0.25), 0.5);
    cairo_fill(cr);
    polygonPath(cr, outline);
    setSource(cr, darker(base, 0.6), 0.9);
    cairo_set_line_width(cr, std::max(0.8, rx * 0.08));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (sparkle > 0) {
        const double sx = cx - rx * 0.35, sy = cy - ry * 0.45, s = std::max(rx, ry) * 0.55 * sparkle;
        glow(cr, sx, sy, s, kWhite, 0.9);
        starPath(cr, sx, sy, s, s * 0.18, 4, 0);
        setSource(cr, kWhite, 0.95);
        cairo_fill(cr);
    }
}

namespace {

void selectFont(cairo_t* cr, const TextStyle& style) {
    cairo_select_font_face(cr, style.mono ? "DejaVu Sans Mono" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
}

}  // namespace

double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style) {
    selectFont(cr, style);
    cairo_text_extents_t ext;
    // Cairo needs a null-terminated string, which a string_view does not promise.
    const std::string s(text);
    cairo_text_extents(cr, s.c_str(), &ext);
    // The advance, unlike the ink width, counts spaces at the ends. The context keeps the font
    // chosen here.
    return ext.x_advance;
}

void drawText(cairo_t* cr, std::string_view text, double x, double y, TextStyle style) {
    const std::string s(text);
    selectFont(cr, style);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // Centre on capital letters so that lines of different content sit on the same line.
    cairo_text_extents_t caps;
    cairo_text_extents(cr, "H", &caps);
    double left = x;
    if (style.align == Align::Center) left = x - ext.x_advance / 2;
    if (style.align == Align::Right) left = x - ext.x_advance;
    // y_bearing is negative for ink above the baseline. With a bearing of -9 and a height of 9 the
    // baseline lands at y + 4.5, so the middle of a capital is on y.
    const double baseline = y - (caps.y_bearing + caps.height / 2);
    cairo_new_path(cr);
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, s.c_str());
    if (style.outline > 0) {
        setSource(cr, style.outlineColor, 0.9);
        cairo_set_line_width(cr, style.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The path has to survive for the fill, which then covers the inner half of the stroke;
        // only the outer half shows.
        cairo_stroke_preserve(cr);
    }
    setSource(cr, style.fill);
    cairo_fill(cr);
}

// Shrinks by 6% a round and stops once the size is 4 or less, so a very long text can still be
// wider than maxWidth.
void drawTextFit(cairo_t* cr, std::string_view text, double x, double y, double maxWidth, TextStyle style) {
    while (style.size > 4 && textWidth(cr, text, style) > maxWidth) style.size *= 0.94;
    drawText(cr, text, x, y, style);
}

std::vector<std::string> wrapText(cairo_t* cr, std::string_view text, double maxWidth,
                                  const TextStyle& style) {
    std::istringstream words{std::string(text)};
    std::vector<std::string> lines;
    std::string line, word;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word too wide for a line gets one of its own and is not split. Runs of white space
        // count as one space, and empty text gives no lines.
        if (!line.empty() && textWidth(cr, candidate, style) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace assetgen
