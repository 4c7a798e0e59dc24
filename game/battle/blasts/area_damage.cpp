// Blast markers against the monsters. A marker examines each monster once: the first monster it
// has not yet examined is marked with its tag whether it lies inside or not, so a monster that
// walks in later is never hit by that marker, and a marker hurts at most one monster of a kind a
// frame.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/hello_world.h"
#include "game/common/game_random.h"

namespace {

constexpr unsigned kDropChance = 10;
constexpr float kSpecialPopupHoldSeconds = 1.5f;

bool aliveIndex(const MonsterKind& kind, int tag) {
    return tag >= 0 && static_cast<std::size_t>(tag) < kind.hitPoints.size() &&
           kind.hitPoints[static_cast<std::size_t>(tag)] > 0;
}

// The first monster the marker has not examined that lies inside it; every monster examined on
// the way is marked.
eng::Sprite* examineForMarker(MonsterKind& kind, const eng::Sprite& marker) {
    const eng::Rect area = marker.getBoundingBox();
    const int markerTag = marker.getTag();
    for (const auto& monster : kind.monsters) {
        const int tag = monster->getTag();
        if (!monster->isVisible() || !aliveIndex(kind, tag)) continue;
        int& last = kind.lastHitBy[static_cast<std::size_t>(tag)];
        if (last == markerTag) continue;
        last = markerTag;
        if (area.intersectsRect(monster->getBoundingBox())) return monster.get();
    }
    return nullptr;
}

void flashRed(eng::Node& monster) {
    monster.runAction(eng::Sequence::create(
        {eng::TintTo::create(0, eng::colors::red), eng::TintTo::create(0.5f, eng::colors::white)}));
}

}  // namespace

void HelloWorld::runRocketBlasts() {
    const HitTarget targets[] = {{MonsterKindId::Small, MonsterEnding::Remove, 1},
                                 {MonsterKindId::Medium, MonsterEnding::Remove, 3},
                                 {MonsterKindId::Big, MonsterEnding::Remove, 5},
                                 {MonsterKindId::Ranged, MonsterEnding::Remove, 3},
                                 {MonsterKindId::SmallBoss, MonsterEnding::Remove, 3},
                                 {MonsterKindId::CrystalMiner, MonsterEnding::StartRain, 1}};
    for (std::size_t i = 0; i < shots.rocketBlasts.size(); ++i) {
        const std::shared_ptr<eng::Sprite> marker = shots.rocketBlasts[i];
        for (const HitTarget& target : targets) AoeAfterEffect(*marker, target);
    }
}

void HelloWorld::runCannonBlasts() {
    const HitTarget targets[] = {{MonsterKindId::Small, MonsterEnding::Remove, 1},
                                 {MonsterKindId::Medium, MonsterEnding::Remove, 3},
                                 {MonsterKindId::Big, MonsterEnding::Remove, 5},
                                 {MonsterKindId::Ranged, MonsterEnding::Remove, 3},
                                 {MonsterKindId::SmallBoss, MonsterEnding::Remove, 3}};
    for (std::size_t i = 0; i < shots.cannonBlasts.size(); ++i) {
        const std::shared_ptr<eng::Sprite> marker = shots.cannonBlasts[i];
        for (const HitTarget& target : targets) cannonAOE(*marker, target);
    }
}

HelloWorld::BlastHit HelloWorld::blastHit(eng::Sprite& marker, const HitTarget& target, int damage) {
    MonsterKind& kind = kindOf(target.kind);
    eng::Sprite* monster = examineForMarker(kind, marker);
    if (!monster) return {};
    const auto index = static_cast<std::size_t>(monster->getTag());
    // Every blast hit feeds the special gauge, lethal or not.
    ++special.charge;
    gauge_update();
    return {&kind, monster, index, kind.hitPoints[index] - static_cast<float>(damage),
            kindNameOf(target.kind)};
}

void HelloWorld::AoeAfterEffect(eng::Sprite& marker, const HitTarget& target) {
    const auto [kindPtr, monster, index, h, name] = blastHit(marker, target, weapons.rocketDamage);
    if (!monster) return;
    MonsterKind& kind = *kindPtr;
    if (h < 1) {
        ++kind.killed;
        if (game_random::oneIn(kDropChance))
            dropCrystal2(monster->getPosition(), 0.5f * monster->getBoundingBox().size.width);
        showScorePopup(*monster, target.killScore, 0);
        playEffect("rocketexplode.wav");
        playEffect("meat.wav");
        throwGibs(name, monster, false);
        emit(name + "_blood.plist", monster, 0.3f);
        monster->stopAllActions();
        if (target.ending == MonsterEnding::StartRain) startCrystalRain(monster);
        removalSequence(kind, monster);
        countKill();
        addToRunScore(target.killScore);
    } else {
        flashRed(*monster);
        emit(name + "_blood.plist", monster, 0.1f);
    }
    kind.hitPoints[index] = h;
}

void HelloWorld::cannonAOE(eng::Sprite& marker, const HitTarget& target) {
    const auto [kindPtr, monster, index, h, name] = blastHit(marker, target, weapons.mgDamage);
    if (!monster) return;
    MonsterKind& kind = *kindPtr;
    if (h < 1) {
        ++kind.killed;
        const eng::Vec2 at = monster->getPosition();
        const float spread = 0.5f * monster->getBoundingBox().size.width;
        if (game_random::oneIn(kDropChance)) dropCrystal2(at, spread);
        if (game_random::oneIn(kDropChance)) dropShipPart(at, spread);
        showScorePopup(*monster, target.killScore, 0);
        playEffect("rocketexplode.wav");
        monster->stopAllActions();
        // Hidden on the next action step; the dead monster stays in its list, bodiless.
        monster->runAction(eng::CallFuncN::create([this](eng::Node* n) { invisibleAndReposition(n); }));
        playEffect("meat.wav");
        throwGibs(name, monster, false);
        emit(name + "_blood.plist", monster, 0.3f);
        setPhysicsBodyEnable(monster->getPhysicsBody(), false);
        removePhysicsBodyFromWorld(monster);
        countKill();
        addToRunScore(target.killScore);
    } else {
        emit(name + "_blood.plist", monster, 0.1f);
        flashRed(*monster);
    }
    kind.hitPoints[index] = h;
}

void HelloWorld::specialAoeUpdate() {
    specialAfterEffect(MonsterKindId::Small, 1);
    specialAfterEffect(MonsterKindId::Medium, 5);
    specialAfterEffect(MonsterKindId::Big, 5);
    specialAfterEffect(MonsterKindId::Ranged, 3);
    specialAfterEffect(MonsterKindId::SmallBoss, 3);
}

void HelloWorld::specialAfterEffect(MonsterKindId id, int killScore) {
    MonsterKind& kind = kindOf(id);
    const eng::Rect area = arena.specialBlastArea->getBoundingBox();
    const std::string name = kindNameOf(id);
    for (std::size_t i = 0; i < kind.monsters.size(); ++i) {
        eng::Sprite* monster = kind.monsters[i].get();
        const int tag = monster->getTag();
        // A monster dead this frame, still waiting for its removal, is not killed twice.
        if (!monster->isVisible() || !aliveIndex(kind, tag)) continue;
        if (!area.intersectsRect(monster->getBoundingBox())) continue;
        ++kind.killed;
        const eng::Vec2 at = monster->getPosition();
        const float spread = 0.5f * monster->getBoundingBox().size.width;
        if (game_random::oneIn(kDropChance)) dropCrystal2(at, spread);
        if (game_random::oneIn(kDropChance)) dropShipPart(at, spread);
        kind.hitPoints[static_cast<std::size_t>(tag)] = 0;
        showScorePopup(*monster, killScore, kSpecialPopupHoldSeconds);
        playEffect("meat.wav");
        throwGibs(name, monster, true);
        emit(name + "_blood.plist", monster, 0.25f);
        monster->stopAllActions();
        removalSequence(kind, monster);
        // No kill tally: the blast's kills do not count toward the wave.
        addToRunScore(killScore);
    }
}
