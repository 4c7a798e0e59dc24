/*
 * Adds at most one twinkling star per call, when its time has come. The caller keeps the due time
 * between calls and passes it back in. Each star carries its own endless animation and its own
 * timed removal, so no list of live stars is kept here.
 */
#include "game/common/background_stars.h"

#include <string>

#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/sprite.h"
#include "game/common/game_manager.h"
#include "game/common/game_random.h"

namespace background_stars {

namespace {
std::string frameName(unsigned kind, int frame) {
    return "bg_star_" + std::to_string(kind) + "_" + std::to_string(frame) + ".png";
}
}  // namespace

bool spawnIfDue(eng::Node& parent, eng::Size window, double now, double& nextStarMs) {
    if (now <= nextStarMs) return false;
    // The draws come in this order: kind, size, next time, x, y, lifetime.
    const unsigned kind = game_random::choice(kKinds) + 1;
    const float size = 0.1f + 0.4f * game_random::fraction();
    // Counted from now and not from the old due time, so a long gap between calls yields one star,
    // not a burst.
    nextStarMs = now + (1.0 + 2.0 * static_cast<double>(game_random::fraction())) * 1000.0;

    auto star = eng::Sprite::createWithSpriteFrameName(frameName(kind, 1));
    star->setScale(CGameManager::Instance()->GetScaleX() * size);
    star->setColor(kStarColor);
    auto twinkle = eng::Animation::fromFrameNames({frameName(kind, 1), frameName(kind, 2)}, kFrameSeconds);
    star->runAction(eng::RepeatForever::create(eng::Animate::create(twinkle)));
    parent.addChild(star, 0);

    const eng::Rect box = star->getBoundingBox();
    const float b = box.size.width;
    const float c = box.size.height;
    // With a window 480 wide and a star 10 wide, x runs from 20 up to 460.
    const float x = 2 * b + game_random::fraction() * (window.width - 4 * b);
    const float y = 2 * c + game_random::fraction() * (window.height - 4 * c);
    star->setPosition(x, y);

    const float lifetime = 5.0f + 15.0f * game_random::fraction();
    star->runAction(eng::Sequence::create({eng::DelayTime::create(lifetime), eng::RemoveSelf::create()}));
    return true;
}

}  // namespace background_stars
