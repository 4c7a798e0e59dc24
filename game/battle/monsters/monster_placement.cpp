/*
 * Works out, by plain geometry, where a monster enters and where its warning arrow goes. No state
 * is kept between calls; the results depend on the arguments and, for random entry, on two draws.
 * Entry picks a side and a coordinate along it, then pushes the point out past that side. The
 * arrow takes two steps in order: warningArrowPlacement picks the screen edge and a first
 * position, and arrowClearOf then slides that position along the same edge.
 */
#include "game/battle/monsters/monster_placement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/common/game_random.h"

namespace {

// Like std::clamp, but a range turned inside out (a screen smaller than the arrow) keeps the low end
// instead of being undefined.
float clampTo(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

eng::Vec2 positionOutsideBox(ScreenSide side, float along, eng::Vec2 pod, eng::Size window,
                             eng::Size content) {
    const float halfW = 0.5f * window.width;
    const float halfH = 0.5f * window.height;
    switch (side) {
        case ScreenSide::Left:
            // With the pod at x 1000, a window 960 wide and content 40 wide, this gives 1000 - 480
            // - 60 = 460.
            return {pod.x - halfW - 1.5f * content.width, along};
        case ScreenSide::Top:
            return {along, pod.y + halfH + 1.5f * content.height};
        case ScreenSide::Right:
            return {pod.x + halfW + 1.5f * content.width, along};
        case ScreenSide::Bottom:
            return {along, pod.y - halfH - 1.5f * content.height};
    }
    // Reached only when `side` holds none of the four enumerators.
    return pod;
}

eng::Vec2 randomPositionOutsideBox(eng::Vec2 pod, eng::Size window, eng::Size content) {
    // ScreenSide starts at 1, hence the shift of the draw.
    const auto side = static_cast<ScreenSide>(game_random::choice(4) + 1);
    const bool vertical = side == ScreenSide::Left || side == ScreenSide::Right;
    const float along = vertical
                            ? game_random::uniform(pod.y - 0.5f * window.height, pod.y + 0.5f * window.height)
                            : game_random::uniform(pod.x - 0.5f * window.width, pod.x + 0.5f * window.width);
    return positionOutsideBox(side, along, pod, window, content);
}

std::optional<ArrowPlacement> warningArrowPlacement(eng::Vec2 monster, eng::Vec2 monsterOnScreen,
                                                    eng::Vec2 pod, eng::Size window, eng::Size arrowContent,
                                                    float arrowBoxHeight) {
    const float W = window.width;
    const float H = window.height;
    const float aw = arrowContent.width;
    const float ah = arrowContent.height;
    const float margin = 0.3f * aw;
    const float screenY = clampTo(monsterOnScreen.y, 0.5f * arrowBoxHeight, H - 0.5f * arrowBoxHeight);
    const float screenX = clampTo(monsterOnScreen.x, 0.5f * aw, W - 0.5f * aw);
    // The order decides corners: with the pod at 0,0 and a 960 x 640 window, a monster at 500,400
    // is past both right and top, and gets Right. The comparisons are strict, so a monster exactly
    // on the edge gets no arrow.
    if (monster.x > pod.x + 0.5f * W) return ArrowPlacement{ScreenSide::Right, {W - (margin + aw), screenY}};
    if (monster.y > pod.y + 0.5f * H) return ArrowPlacement{ScreenSide::Top, {screenX, H - (margin + ah)}};
    if (monster.x < pod.x - 0.5f * W) return ArrowPlacement{ScreenSide::Left, {margin + aw, screenY}};
    if (monster.y < pod.y - 0.5f * H) return ArrowPlacement{ScreenSide::Bottom, {screenX, margin + ah}};
    return std::nullopt;
}

eng::Vec2 arrowClearOf(const ArrowPlacement& placed, eng::Size arrowBox, eng::Size window,
                       const std::vector<eng::Rect>& keepOut) {
    const bool vertical = placed.side == ScreenSide::Left || placed.side == ScreenSide::Right;
    const eng::Vec2 at = placed.position;
    const float along = vertical ? at.y : at.x;
    const float half = 0.5f * (vertical ? arrowBox.height : arrowBox.width);
    const float length = vertical ? window.height : window.width;
    // The extent across the side never changes while the arrow slides, so a rectangle outside this
    // band, or merely touching it, can't be hit.
    const float acrossLo = vertical ? at.x - 0.5f * arrowBox.width : at.y - 0.5f * arrowBox.height;
    const float acrossHi = vertical ? at.x + 0.5f * arrowBox.width : at.y + 0.5f * arrowBox.height;

    // Along the side, the centres each rectangle forbids: an open interval.
    std::vector<std::pair<float, float>> blocked;
    for (const eng::Rect& r : keepOut) {
        const float lo = vertical ? r.minX() : r.minY();
        const float hi = vertical ? r.maxX() : r.maxY();
        if (hi <= acrossLo || lo >= acrossHi) continue;
        // Widening by half the arrow lets its centre be tested as a point: a rectangle from y 540
        // to 640 and an arrow 40 high forbid centres between 520 and 660.
        blocked.emplace_back((vertical ? r.minY() : r.minX()) - half,
                             (vertical ? r.maxY() : r.maxX()) + half);
    }
    // The 0.01 slack keeps the exact ends of an interval usable despite float rounding.
    const auto free = [&](float c) {
        if (c < half - 0.01f || c > length - half + 0.01f) return false;
        return std::none_of(blocked.begin(), blocked.end(),
                            [c](const auto& b) { return c > b.first + 0.01f && c < b.second - 0.01f; });
    };
    // From a blocked spot inside the window, the nearest free centre is an end of some interval,
    // so no other points need trying. In a window 640 high, 600 is blocked by 520 to 660, 660 lies
    // past the limit of 620, and 520 wins.
    std::vector<float> candidates{along};
    for (const auto& b : blocked) {
        candidates.push_back(b.first);
        candidates.push_back(b.second);
    }
    float best = along;
    // Negative means nothing accepted yet.
    float bestDistance = -1;
    for (const float c : candidates) {
        if (!free(c)) continue;
        const float d = std::fabs(c - along);
        if (bestDistance < 0 || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return vertical ? eng::Vec2{at.x, best} : eng::Vec2{best, at.y};
}
