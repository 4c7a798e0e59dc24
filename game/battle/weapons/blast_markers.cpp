// Blast markers: invisible circles that cannon shells, PRISM beams and rockets leave for a moment
// where they land; area damage reads them while they last.
#include <functional>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/weapons/battle_guns.h"

namespace {
constexpr int kMarkerActionTag = 1;  // the PRISM pass reads a marker only while this runs
constexpr float kLaserBlastLife = 0.1f;

std::shared_ptr<eng::Sprite> placeMarker(eng::Node& gameLayer, eng::Node& at, int tag, float scale) {
    auto marker = eng::Sprite::create("attack_radius.png");
    marker->setVisible(false);
    marker->setTag(tag);
    marker->setScale(scale);
    marker->setPosition(at.getPosition());
    gameLayer.addChild(marker);
    return marker;
}

// After its life the marker leaves its list and the layer.
eng::ActionPtr removal(std::function<void()> leaveList, float life) {
    return eng::Sequence::create({eng::DelayTime::create(life), eng::CallFunc::create(std::move(leaveList)),
                                  eng::RemoveSelf::create()});
}
}  // namespace

void BattleGuns::releaseCannonDiameter(eng::Node* node, float scale, float life) {
    if (!node) return;
    auto marker = placeMarker(*stage_.canvas.gameLayer, *node, weapons.projectileTagCounter++, scale);
    shots.cannonBlasts.push_back(marker);
    eng::Sprite* m = marker.get();
    auto action = removal([this, m] { leaveList(m, shots.cannonBlasts); }, life);
    action->setTag(kMarkerActionTag);
    marker->runAction(action);
}

void BattleGuns::releaseLaserDiameter(eng::Node* node) {
    if (!node) return;
    auto marker =
        placeMarker(*stage_.canvas.gameLayer, *node, weapons.projectileTagCounter++, stage_.canvas.scale.x);
    shots.laserBlasts.push_back(marker);
    eng::Sprite* m = marker.get();
    auto action = removal([this, m] { leaveList(m, shots.laserBlasts); }, kLaserBlastLife);
    action->setTag(kMarkerActionTag);
    marker->runAction(action);
}

void BattleGuns::releaseRocketDiameter(eng::Node* node, float scale, float life) {
    if (!node) return;
    auto marker = placeMarker(*stage_.canvas.gameLayer, *node, weapons.projectileTagCounter++,
                              stage_.canvas.scale.x * scale);
    shots.rocketBlasts.push_back(marker);
    eng::Sprite* m = marker.get();
    marker->runAction(removal([this, m] { leaveList(m, shots.rocketBlasts); }, life));
}
