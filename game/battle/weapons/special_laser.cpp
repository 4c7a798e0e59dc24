// The special laser's beam: built once, hidden until the special mode shows and turns it.
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"

namespace {
constexpr float kReach = 0.55f;  // of the window's width and height
constexpr float kFrameSeconds = 0.025f;
}  // namespace

void HelloWorld::initialize_specialLaser() {
    auto beam = eng::Sprite::createWithSpriteFrameName("projectile_laser.png");
    beam->setVisible(false);
    beam->setAnchorPoint({0, 0.5f});
    const eng::Vec2 at = pod.pod->getPosition();
    const eng::Size win = arena.windowSize;
    const float length = at.distance({at.x + kReach * win.width, at.y + kReach * win.height});
    beam->setScale(length / beam->getContentSize().width, 2 * scaleX_);
    layers.game->addChild(beam);
    beam->setPosition(at);
    beam->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::fromPrefix(
        "projectile_laser_" + std::to_string(progress.podVersion), 3, kFrameSeconds))));
    special.beam = beam;
}
