#pragma once

#include <cairo.h>

#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "rng.h"

// Small drawing vocabulary shared by the art families: colours, smooth organic outlines, glows,
// eyes, panels and outlined text.
namespace assetgen {

constexpr double kPi = std::numbers::pi;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kMenuText = rgb(253, 192, 130);

Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighter(Rgb c, double t) { return mix(c, kWhite, t); }
inline Rgb darker(Rgb c, double t) { return mix(c, kBlack, t); }
void setSource(cairo_t* cr, Rgb c, double alpha = 1.0);

struct Point {
    double x = 0, y = 0;
};

// Paths (they replace the current path; the caller fills or strokes).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void smoothClosedPath(cairo_t* cr, const std::vector<Point>& points);
// Points of a lumpy closed outline around (cx, cy): three random harmonics of strength `wobble`;
// `phase` moves the lumps, which is how idle frames wobble.
std::vector<Point> blobOutline(double cx, double cy, double rx, double ry, int count, Rng& rng, double wobble,
                               double phase);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
void polygonPath(cairo_t* cr, const std::vector<Point>& points);

// Fills of the current path.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
void fillHorizontal(cairo_t* cr, double x0, double x1, Rgb left, Rgb right, double alpha = 1.0);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha = 1.0);
// The current path shaded like a lit ball: highlight towards the top left.
void fillShaded(cairo_t* cr, double cx, double cy, double r, Rgb base, double alpha = 1.0);

// A soft disc that fades from `alpha` at the centre to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// An eye looking along (lookX, lookY) in [-1, 1]; openness 0 is shut, 1 wide open.
void eye(cairo_t* cr, double cx, double cy, double r, Rgb iris, double lookX, double lookY, double openness);

// A raised panel: gradient body, border, glossy top half.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb top, Rgb bottom,
           Rgb border, double borderWidth);
// Scattered stars of random size and brightness.
void starField(cairo_t* cr, double w, double h, int count, Rng& rng, double maxRadius, double maxAlpha);
// A gem: faceted hexagon with light facets and a sparkle.
void gem(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb base, double sparkle);

enum class Align { Left, Center, Right };

struct TextStyle {
    double size = 12;
    Rgb fill = kWhite;
    bool bold = true;
    bool mono = false;
    double outline = 0;  // stroke width under the fill; 0 for none
    Rgb outlineColor = kBlack;
    Align align = Align::Center;
};

double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style);
// Text whose ink is vertically centred on y; x is the left edge, centre or right edge by alignment.
void drawText(cairo_t* cr, std::string_view text, double x, double y, TextStyle style);
// The same, shrinking the size until the text fits `maxWidth`.
void drawTextFit(cairo_t* cr, std::string_view text, double x, double y, double maxWidth, TextStyle style);
// Greedy word wrap at `maxWidth`.
std::vector<std::string> wrapText(cairo_t* cr, std::string_view text, double maxWidth,
                                  const TextStyle& style);

}  // namespace assetgen
