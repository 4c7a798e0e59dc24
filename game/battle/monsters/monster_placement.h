#pragma once

#include <optional>
#include <vector>

#include "engine/math/geometry.h"

// Where monsters enter: just outside the window-sized box around the pod, on one of its four sides,
// and where the warning arrow that flags them sits on the screen.

enum class ScreenSide : int { Left = 1, Top = 2, Right = 3, Bottom = 4 };

// A point on `side` just outside the window box centred on `pod`: 1.5 content sizes beyond the edge.
// `along` is the coordinate along that side (y for left and right, x for top and bottom).
eng::Vec2 positionOutsideBox(ScreenSide side, float along, eng::Vec2 pod, eng::Size window,
                             eng::Size content);

// The same with a random side and a random point along it (side first, then the coordinate).
eng::Vec2 randomPositionOutsideBox(eng::Vec2 pod, eng::Size window, eng::Size content);

struct ArrowPlacement {
    ScreenSide side;
    eng::Vec2 position;  // screen space
};

// The warning arrow for a monster at `monster` (game layer) shown at `monsterOnScreen`. The side is
// decided against the window box around the pod; the arrow sits at that screen edge, following the
// monster along it within the screen. No placement when the monster is inside the box.
std::optional<ArrowPlacement> warningArrowPlacement(eng::Vec2 monster, eng::Vec2 monsterOnScreen,
                                                    eng::Vec2 pod, eng::Size window, eng::Size arrowContent,
                                                    float arrowBoxHeight);

// The arrow's position moved along its side, as little as it takes, so that its box (`arrowBox`,
// centred on it) meets none of the `keepOut` rectangles (the HUD's corners, screen space) and
// stays inside the window. When no spot along the side is free the position is kept.
eng::Vec2 arrowClearOf(const ArrowPlacement& placed, eng::Size arrowBox, eng::Size window,
                       const std::vector<eng::Rect>& keepOut);
