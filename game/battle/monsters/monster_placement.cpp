#include "game/battle/monsters/monster_placement.h"

#include <algorithm>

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
            return {pod.x - halfW - 1.5f * content.width, along};
        case ScreenSide::Top:
            return {along, pod.y + halfH + 1.5f * content.height};
        case ScreenSide::Right:
            return {pod.x + halfW + 1.5f * content.width, along};
        case ScreenSide::Bottom:
            return {along, pod.y - halfH - 1.5f * content.height};
    }
    return pod;
}

eng::Vec2 randomPositionOutsideBox(eng::Vec2 pod, eng::Size window, eng::Size content) {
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
    if (monster.x > pod.x + 0.5f * W) return ArrowPlacement{ScreenSide::Right, {W - (margin + aw), screenY}};
    if (monster.y > pod.y + 0.5f * H) return ArrowPlacement{ScreenSide::Top, {screenX, H - (margin + ah)}};
    if (monster.x < pod.x - 0.5f * W) return ArrowPlacement{ScreenSide::Left, {margin + aw, screenY}};
    if (monster.y < pod.y - 0.5f * H) return ArrowPlacement{ScreenSide::Bottom, {screenX, margin + ah}};
    return std::nullopt;
}
