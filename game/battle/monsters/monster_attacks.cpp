// What monsters do to the pod: ranged monsters and small bosses shoot, the carrier launches small
// bosses in bursts, and a shot that reaches the pod is caught here. Also the machine gun's spent
// shells, which fly like the monsters' debris.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/log.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_progress.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/common/game_random.h"

namespace {

constexpr float kFrameSeconds = 0.15f;
constexpr float kLaunchDelaySeconds = 0.5f;
constexpr float kFlashSeconds = 0.5f;
constexpr float kFlashBackSeconds = 1.0f;
constexpr float kStandStillSeconds = 1.0f;  // after the flash: 2.5 s in all before the chase resumes
constexpr float kFadeSeconds = 0.5f;

float attackTravelSeconds(float distance, float speed) { return speed > 0 ? distance / speed : 0.0f; }

std::shared_ptr<eng::Action> flashThenWhite(eng::Color3B flash) {
    return eng::Sequence::create({eng::TintTo::create(kFlashSeconds, flash),
                                  eng::TintTo::create(kFlashBackSeconds, eng::colors::white)});
}

// The rectangle half as wide and high as the node's box, centred on it.
eng::Rect hitBox(const eng::Node& node) {
    const eng::Size box = node.getBoundingBox().size;
    const eng::Vec2 p = node.getPosition();
    return {p.x - 0.25f * box.width, p.y - 0.25f * box.height, 0.5f * box.width, 0.5f * box.height};
}

}  // namespace

bool BattleMonsters::readyToAct(const MonsterKind& k, const eng::Sprite& monster) const {
    // A sprite put in the list without its per-tag entries never acts.
    const int tag = monster.getTag();
    if (tag < 0 || static_cast<std::size_t>(tag) >= std::min(k.hitPoints.size(), k.actionTimes.size()))
        return false;
    const auto i = static_cast<std::size_t>(tag);
    return monster.isVisible() && stage_.field.arena.containsPoint(monster.getPosition()) &&
           k.hitPoints[i] > 0 && now() > k.actionTimes[i];
}

void BattleMonsters::enemiesAttack() {
    attackWithRanged();
    launchFromCarriers();
    attackWithSmallBosses();
}

void BattleMonsters::attackWithRanged() {
    MonsterKind& ranged = kind(MonsterKindId::Ranged);
    for (const auto& monster : ranged.monsters) {
        if (!readyToAct(ranged, *monster)) continue;
        face(monster.get(), podPosition());
        ranged.actionTimes[static_cast<std::size_t>(monster->getTag())] =
            now() + shotStats(MonsterShotId::Ranged).refireDelayMs;
        spawnMonster_projectile(MonsterShotId::Ranged, monster.get(), monster->getPosition());
        return;  // one ranged shot a frame
    }
}

void BattleMonsters::launchFromCarriers() {
    MonsterKind& carriers = kind(MonsterKindId::CarrierBoss);
    const int zone = stage_.progress->zoneNumber;
    // Launching adds small bosses, never carriers, so the walk is safe.
    for (const auto& carrier : carriers.monsters) {
        if (!readyToAct(carriers, *carrier)) continue;
        const double firstShot = std::trunc(now() + game_random::uniform(2.0f, 5.0f) * 1000.0f);
        spawnMonster2(firstShot, carrier->getPosition());
        ++spawn_.carrierSpawnCount;
        eng::logf("carrier spawn count %d", spawn_.carrierSpawnCount);
        double& due = carriers.actionTimes[static_cast<std::size_t>(carrier->getTag())];
        if (spawn_.carrierSpawnCount == carrierBurstLength(zone)) {
            due = now() + carrierBurstPauseMs(zone);
            spawn_.carrierSpawnCount = 0;
        } else {
            due = now() + carrierBurstGapMs(zone);
        }
    }
}

void BattleMonsters::attackWithSmallBosses() {
    MonsterKind& bosses = kind(MonsterKindId::SmallBoss);
    for (const auto& boss : bosses.monsters) {
        if (!readyToAct(bosses, *boss)) continue;
        bosses.actionTimes[static_cast<std::size_t>(boss->getTag())] =
            now() + shotStats(MonsterShotId::SmallBoss).refireDelayMs;
        face(boss.get(), podPosition());
        spawnMonster_projectile(MonsterShotId::SmallBoss, boss.get(), boss->getPosition());
        return;  // one small-boss shot a frame
    }
}

void BattleMonsters::spawnMonster_projectile(MonsterShotId id, eng::Node* shooter, eng::Vec2 position) {
    const MonsterShotStats& s = shotStats(id);
    MonsterShotKind& k = shots(id);
    eng::Director::current()->audio().playEffect(s.sound, false, 1.0f, 0.0f, 1.0f);

    auto shot = eng::Sprite::create(s.shotKindName + "_projectile.png");
    shot->setScale(s.pictureScale * stage_.field.scaleX);
    shot->setTag(k.shotCounter);
    k.shots.push_back(shot);
    // Hidden, and so harmless, until it is launched.
    shot->setVisible(false);
    stage_.field.gameLayer->addChild(shot);

    shooter->stopActionByTag(kMoveTag);
    shooter->stopActionByTag(kIdleTag);
    shooter->stopActionByTag(kFiringTag);
    auto firing =
        eng::Animate::create(eng::Animation::fromPrefix(s.shotKindName + "_firing", 3, kFrameSeconds));
    firing->setTag(kFiringTag);
    shooter->runAction(firing);
    k.hitPoints.push_back(1);

    eng::Sprite* shotPtr = shot.get();
    shooter->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kLaunchDelaySeconds),
         eng::CallFuncN::create([this, id, shotPtr](eng::Node* n) { start_moving(id, shotPtr, n); })}));
    shot->setPosition(position);
    shot->runAction(eng::RepeatForever::create(flashThenWhite(s.flash)));

    // The shooter flashes, holds still, then charges at where the pod was when it fired.
    const eng::Vec2 podThen = podPosition();
    const auto chaseSpeed = static_cast<float>(s.chaseSpeed);
    auto afterFiring = eng::Sequence::create(
        {flashThenWhite(s.flash), eng::DelayTime::create(kStandStillSeconds),
         eng::MoveTo::create(attackTravelSeconds(shooter->getPosition().distance(podThen), chaseSpeed),
                             podThen),
         eng::CallFuncN::create([this, chaseSpeed](eng::Node* n) { moveTowardsPlayer2(n, chaseSpeed); })});
    afterFiring->setTag(kMoveTag);
    shooter->runAction(afterFiring);
    ++k.shotCounter;
}

void BattleMonsters::start_moving(MonsterShotId id, eng::Sprite* shot, eng::Node* shooter) {
    const MonsterShotStats& s = shotStats(id);
    // A ranged monster takes on its own look with its first shot.
    auto idle = eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::fromPrefix(s.shotKindName + "_idle", 2, kFrameSeconds)));
    idle->setTag(kIdleTag);
    shooter->runAction(idle);

    // Not steered: it flies to where the pod is now.
    const eng::Vec2 target = podPosition();
    const float seconds =
        attackTravelSeconds(shot->getPosition().distance(target), static_cast<float>(s.shotSpeed));
    shot->setVisible(true);
    shot->runAction(eng::Sequence::create({eng::MoveTo::create(seconds, target),
                                           eng::CallFuncN::create([this](eng::Node* n) { dieAndFade(n); })}));
}

void BattleMonsters::dieAndFade(eng::Node* shot) {
    // Still lethal while it fades: its hit point stays until it is hidden.
    shot->runAction(
        eng::Sequence::create({eng::FadeTo::create(kFadeSeconds, 0),
                               eng::CallFuncN::create([this](eng::Node* n) { invisibleAndReposition(n); })}));
}

int BattleMonsters::playerCollisionOnProjectile(MonsterShotId id) {
    MonsterShotKind& k = shots(id);
    const eng::Rect podBox = stage_.target.pod->getBoundingBox();
    int reached = 0;
    for (const auto& shot : k.shots) {
        int& hp = k.hitPoints[static_cast<std::size_t>(shot->getTag())];
        const bool armed = id == MonsterShotId::Ranged ? hp >= 1 : hp != 0;
        if (!shot->isVisible() || !armed) continue;
        if (!hitBox(*shot).intersectsRect(podBox)) continue;
        shot->stopAllActions();
        hp = 0;
        shot->runAction(eng::CallFuncN::create([this](eng::Node* n) { invisibleAndReposition(n); }));
        if (hooks_.shotReachedPod) hooks_.shotReachedPod(shot.get());
        ++podHitsDetected_;
        ++reached;
        if (hooks_.podReached)
            hooks_.podReached(id == MonsterShotId::Ranged ? "rangedShot" : "smallBossShot");
    }
    return reached;
}

void BattleMonsters::fallingShell() {
    auto shell = eng::Sprite::create("shell.png");
    shell->setScale(stage_.field.scaleX);
    shell->setPosition(stage_.target.turret->getPosition());
    stage_.field.gameLayer->addChild(shell, kShellZ);
    const float flight = game_random::uniform(1.0f, 5.0f);
    const float spin = game_random::uniform(5.0f, 15.0f);
    const float reach = 0.05f * stage_.field.window.width;
    const float dx = game_random::uniform(-reach, reach);
    const float dy = game_random::uniform(-reach, reach);
    shell->runAction(eng::RepeatForever::create(eng::RotateBy::create(spin, 360.0f)));
    shell->runAction(eng::MoveBy::create(flight, {dx, dy}));
    // Gone after a second, usually mid-flight.
    shell->runAction(eng::Sequence::create({eng::DelayTime::create(1.0f), eng::RemoveSelf::create()}));
}
