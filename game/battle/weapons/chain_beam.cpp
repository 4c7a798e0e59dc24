// A chain beam: a PRISM blast marker reaches out to a monster next to it. It costs no ammunition
// and leaves the cool-down alone.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/weapons/battle_guns.h"
#include "game/battle/weapons/shot_flight.h"

namespace {
// Draws a short-lived beam between two nodes, lists it in chainBeams and lets a timed sequence
// take it away again. Without either node it does nothing. Both positions are read once, so the
// beam doesn't follow a target that moves.
constexpr float kFadeSeconds = 0.2f;
}  // namespace

void BattleGuns::laser_fire2(eng::Node* source, eng::Node* target) {
    if (!source || !target) return;
    auto beam = eng::Sprite::createWithSpriteFrameName("projectile_laser.png");
    beam->setScale(0.8f * stage_.canvas.scale.x);
    shots.chainBeams.push_back(beam);
    stage_.canvas.gameLayer->addChild(beam, 2);
    beam->setTag(weapons.projectileTagCounter++);
    const eng::Vec2 from = source->getPosition();
    const eng::Vec2 to = target->getPosition();
    beam->setPosition(from);
    face(beam.get(), to);
    hooks_.sound("weaponlaser.wav");
    const float ratio = shot_flight::spanRatio(beam->getContentSize().width, from.distance(to));
    // A ratio of 0.25 stretches the beam to 4 times its width; the sequence below then scales it
    // to 0.25.
    beam->setScaleX(1 / ratio);
    beam->setPosition(shot_flight::midpoint(from, to));
    showBeamFlash(from, to);
    eng::Sprite* b = beam.get();
    // The beam leaves chainBeams once it has shrunk, so it is no longer listed while it fades.
    beam->runAction(
        eng::Sequence::create({eng::ScaleTo::create(shot_flight::kBeamShrinkSeconds, ratio),
                               eng::CallFunc::create([this, b] { leaveList(b, shots.chainBeams); }),
                               eng::FadeTo::create(kFadeSeconds, 0), eng::RemoveSelf::create()}));
}
