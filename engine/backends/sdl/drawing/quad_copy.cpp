#include "engine/backends/sdl/drawing/quad_copy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace eng::sdl {

namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// SDL's software renderer looks at the quad's second triangle (0, 2, 3) for the corners nearest the
// top-left (A) and bottom-right (B) of the screen, and copies when both triangles are right-angled
// halves of the rectangle A-B. This is that test, step for step: true when SDL would take the quad
// as a rectangle, with `copy` set to the copy it then makes (left empty where SDL would fill the
// rectangle with the colour instead, which the triangles keep doing).
bool takenAsRectangle(const SDL_Vertex* v, int textureW, int textureH, std::optional<QuadCopy>& copy) {
    const std::array<int, 3> k = {0, 2, 3};
    const auto x = [&](int i) { return v[i].position.x; };
    const auto y = [&](int i) { return v[i].position.y; };
    int a = 0, b = 0;
    if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1]))
        a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
    else
        a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
    if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1]))
        b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
    else
        b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
    const auto other = [&](std::array<int, 3> of) {
        for (int i : of)
            if (i != a && i != b) return i;
        return of[2];
    };
    const int c = other(k), c2 = other({0, 1, 2});
    const auto rightAngled = [&](int third) {
        return (x(a) == x(third) && y(b) == y(third)) || (y(a) == y(third) && x(b) == x(third));
    };
    if (!rightAngled(c) || !rightAngled(c2)) return false;
    // SDL takes the texture region from A and B alone, which loses a quarter turn of the texture (a
    // frame stored turned, a sprite turned by 90 degrees): those are left to the turned copy.
    const auto texelsAlongEdges = [&](int third) {
        const SDL_FPoint t = v[third].tex_coord;
        return x(third) == x(a) ? t.x == v[a].tex_coord.x && t.y == v[b].tex_coord.y
                                : t.x == v[b].tex_coord.x && t.y == v[a].tex_coord.y;
    };
    if (!texelsAlongEdges(c) || !texelsAlongEdges(c2)) return false;

    QuadCopy made;
    SDL_Rect& s = made.source;
    const float texW = static_cast<float>(textureW), texH = static_cast<float>(textureH);
    s.x = static_cast<int>(v[a].tex_coord.x * texW);
    s.y = static_cast<int>(v[a].tex_coord.y * texH);
    s.w = static_cast<int>(v[b].tex_coord.x * texW - static_cast<float>(s.x));
    s.h = static_cast<int>(v[b].tex_coord.y * texH - static_cast<float>(s.y));
    if (s.w == 0 || s.h == 0) return true;
    made.destination = {x(a), y(a), x(b) - x(a), y(b) - y(a)};
    if (s.w < 0) {
        made.flip = static_cast<SDL_RendererFlip>(made.flip | SDL_FLIP_HORIZONTAL);
        s.w = -s.w;
        s.x -= s.w;
    }
    if (s.h < 0) {
        made.flip = static_cast<SDL_RendererFlip>(made.flip | SDL_FLIP_VERTICAL);
        s.h = -s.h;
        s.y -= s.h;
    }
    copy = made;
    return true;
}

struct Point {
    double x, y;
};

// Any other rectangle: find where the texture region's own corners landed, and turn the copy so its
// top edge runs where the region's top edge runs (mirrored when the quad shows the region's back).
std::optional<QuadCopy> turnedCopy(const SDL_Vertex* v, int textureW, int textureH) {
    constexpr double kTexelSlack = 1e-3;  // texture corners must sit on whole pixels
    std::array<Point, 4> texel{}, at{};
    for (size_t i = 0; i < 4; ++i) {
        texel[i] = {static_cast<double>(v[i].tex_coord.x) * textureW,
                    static_cast<double>(v[i].tex_coord.y) * textureH};
        if (std::abs(texel[i].x - std::round(texel[i].x)) > kTexelSlack ||
            std::abs(texel[i].y - std::round(texel[i].y)) > kTexelSlack)
            return std::nullopt;
        texel[i] = {std::round(texel[i].x), std::round(texel[i].y)};
        at[i] = {v[i].position.x, v[i].position.y};
    }
    double u0 = texel[0].x, u1 = u0, v0 = texel[0].y, v1 = v0;
    for (const Point& t : texel) {
        u0 = std::min(u0, t.x), u1 = std::max(u1, t.x);
        v0 = std::min(v0, t.y), v1 = std::max(v1, t.y);
    }
    const auto corner = [&](double u, double vv) -> int {
        for (int i = 0; i < 4; ++i)
            if (texel[static_cast<size_t>(i)].x == u && texel[static_cast<size_t>(i)].y == vv) return i;
        return -1;
    };
    const int topLeft = corner(u0, v0), topRight = corner(u1, v0), bottomLeft = corner(u0, v1);
    if (topLeft < 0 || topRight < 0 || bottomLeft < 0 || corner(u1, v1) < 0) return std::nullopt;
    const Point origin = at[static_cast<size_t>(topLeft)];
    Point across{at[static_cast<size_t>(topRight)].x - origin.x,
                 at[static_cast<size_t>(topRight)].y - origin.y};
    const Point down{at[static_cast<size_t>(bottomLeft)].x - origin.x,
                     at[static_cast<size_t>(bottomLeft)].y - origin.y};
    const double w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
    if (w < 1 || h < 1) return std::nullopt;
    constexpr double kSquareSlack = 1e-4;  // cosine of the corner angle: no skew
    if (std::abs(across.x * down.x + across.y * down.y) > kSquareSlack * w * h) return std::nullopt;

    QuadCopy copy;
    copy.nearest = true;
    if (across.x * down.y - across.y * down.x < 0) {
        copy.flip = SDL_FLIP_HORIZONTAL;
        across = {-across.x, -across.y};
    }
    double angle = std::atan2(across.y, across.x) * 180 / std::numbers::pi;
    // Quarter turns exactly, so SDL takes its pixel-exact path for them.
    if (const double quarter = std::round(angle / 90) * 90; std::abs(angle - quarter) < 1e-6) angle = quarter;
    copy.angle = angle;
    copy.source = {static_cast<int>(u0), static_cast<int>(v0), static_cast<int>(u1 - u0),
                   static_cast<int>(v1 - v0)};
    // Whole pixels, centred where the quad's centre is.
    const double cx = origin.x + (at[static_cast<size_t>(topRight)].x - origin.x + down.x) / 2;
    const double cy = origin.y + (at[static_cast<size_t>(topRight)].y - origin.y + down.y) / 2;
    const double dw = std::round(w), dh = std::round(h);
    copy.destination = {static_cast<float>(std::round(cx - dw / 2)),
                        static_cast<float>(std::round(cy - dh / 2)), static_cast<float>(dw),
                        static_cast<float>(dh)};
    return copy;
}

}  // namespace

std::optional<QuadCopy> quadAsCopy(const SDL_Vertex* v, int textureW, int textureH) {
    if (textureW <= 0 || textureH <= 0) return std::nullopt;
    for (int i = 1; i < 4; ++i)
        if (!sameColor(v[i].color, v[0].color)) return std::nullopt;
    if (std::optional<QuadCopy> copy; takenAsRectangle(v, textureW, textureH, copy)) return copy;
    return turnedCopy(v, textureW, textureH);
}

bool quadOutsideView(const SDL_Vertex* v, float width, float height) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    return x1 <= 0 || y1 <= 0 || x0 >= width || y0 >= height;
}

}  // namespace eng::sdl
