#pragma once

#include <SDL.h>

#include <optional>

namespace eng::sdl {

// One textured quad as a rectangle copy: the source rectangle in texture pixels, scaled into
// `destination` (window pixels), flipped, then turned `angle` degrees clockwise about its centre.
struct QuadCopy {
    SDL_Rect source{};
    SDL_FRect destination{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // Sample the nearest texture pixel, as SDL's software triangles do, instead of the texture's own
    // scale mode: a turned copy shows the pixels the two triangles showed.
    bool nearest = false;
};

// The copy that draws the quad `v` (four vertices, the two triangles 0-1-2 and 0-2-3, one colour)
// of a texture of `textureW` x `textureH` pixels, or nothing when no copy draws it: a skewed or
// degenerate quad, texture corners between pixels, or corners of different colours.
//
// An upright quad whose texture runs along the screen axes becomes exactly the copy SDL's software
// renderer makes of such a quad itself (same source and destination arithmetic), so it draws the
// same pixels as before. Any other rectangle becomes a turned copy sampling the nearest pixel, as the
// triangles did; its destination is rounded to whole pixels, where the software renderer places
// turned copies (the triangles had sub-pixel corners: the picture may sit up to half a pixel apart).
std::optional<QuadCopy> quadAsCopy(const SDL_Vertex* v, int textureW, int textureH);

// True when the quad's bounding box lies wholly outside the `width` x `height` view: no pixel of it
// can show.
bool quadOutsideView(const SDL_Vertex* v, float width, float height);

}  // namespace eng::sdl
