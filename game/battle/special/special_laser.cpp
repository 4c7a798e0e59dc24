// The special laser's beam: built once, hidden until the special mode shows and turns it.
#include "game/battle/special/special_laser.h"

#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/arena.h"
#include "game/battle/pod_nodes.h"

namespace {
constexpr float kReach = 0.55f;  // of the window's width and height
constexpr float kFrameSeconds = 0.025f;
}  // namespace

void SpecialLaser::setUp(const SpecialLaserStage& stage, SpecialLaserHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

// Needs setUp first, with the pod and the arena's window size already in place, since both are
// read here.
void SpecialLaser::initialize_specialLaser(eng::Node& gameLayer, int podVersion, float scale) {
    auto beam = eng::Sprite::createWithSpriteFrameName("projectile_laser.png");
    beam->setVisible(false);
    // The anchor is the middle of the left edge, so the beam starts at the pod and turns about
    // that end.
    beam->setAnchorPoint({0, 0.5f});
    const eng::Vec2 at = stage_.pod->pod->getPosition();
    const eng::Size win = stage_.arena->windowSize;
    // This comes to 0.55 of the window's diagonal: an 800 by 600 window gives offsets of 440 and
    // 330, so a length of 550. A picture 100 wide is then stretched 5.5 times.
    const float length = at.distance({at.x + kReach * win.width, at.y + kReach * win.height});
    beam->setScale(length / beam->getContentSize().width, 2 * scale);
    gameLayer.addChild(beam);
    beam->setPosition(at);
    beam->runAction(eng::RepeatForever::create(eng::Animate::create(
        eng::Animation::fromPrefix("projectile_laser_" + std::to_string(podVersion), 3, kFrameSeconds))));
    state.beam = beam;
}
