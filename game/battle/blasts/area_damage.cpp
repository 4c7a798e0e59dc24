// Blast markers against the monsters. A marker examines each monster once: the first monster it
// has not yet examined is marked with its tag whether it lies inside or not, so a monster that
// walks in later is never hit by that marker, and a marker hurts at most one monster of a kind a
// frame.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hits/battle_hits.h"
#include "game/battle/hits/hit_box_cache.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/battle/weapons/shot_lists.h"

namespace {

// A monster's tag is its index in the per-kind arrays. This must pass before hitPoints or
// lastHitBy is indexed with it.
bool aliveIndex(const MonsterKind& kind, int tag) {
    return tag >= 0 && static_cast<std::size_t>(tag) < kind.hitPoints.size() &&
           kind.hitPoints[static_cast<std::size_t>(tag)] > 0;
}

// The first monster the marker has not examined that lies inside it; every monster examined on
// the way is marked.
eng::Sprite* examineForMarker(MonsterKind& kind, HitBoxCache& boxes, const eng::Sprite& marker) {
    const eng::Rect area = marker.getBoundingBox();
    const int markerTag = marker.getTag();
    for (std::size_t slot = 0; slot < kind.monsters.size(); ++slot) {
        const auto& monster = kind.monsters[slot];
        const int tag = monster->getTag();
        if (!monster->isVisible() || !aliveIndex(kind, tag)) continue;
        int& last = kind.lastHitBy[static_cast<std::size_t>(tag)];
        if (last == markerTag) continue;
        last = markerTag;
        if (area.intersectsRect(boxes.boundsOf(*monster, slot))) return monster.get();
    }
    return nullptr;
}

// The zero-length tint turns the monster red at once; white then restores its own colours over
// half a second.
void flashRed(eng::Node& monster) {
    monster.runAction(eng::Sequence::create(
        {eng::TintTo::create(0, eng::colors::red), eng::TintTo::create(0.5f, eng::colors::white)}));
}

}  // namespace

void BattleHits::runRocketBlasts() {
    const std::vector<HitTarget> all = targets(HitCause::RocketBlast);
    const ShotLists& shots = *stage_.shots;
    for (std::size_t i = 0; i < shots.rocketBlasts.size(); ++i) {
        const std::shared_ptr<eng::Sprite> marker = shots.rocketBlasts[i];
        for (const HitTarget& target : all) rocketBlast(*marker, target);
    }
}

void BattleHits::runCannonBlasts() {
    const std::vector<HitTarget> all = targets(HitCause::CannonBlast);
    const ShotLists& shots = *stage_.shots;
    for (std::size_t i = 0; i < shots.cannonBlasts.size(); ++i) {
        const std::shared_ptr<eng::Sprite> marker = shots.cannonBlasts[i];
        for (const HitTarget& target : all) cannonBlast(*marker, target);
    }
}

void BattleHits::rocketBlast(eng::Sprite& marker, const HitTarget& target) {
    blast(HitCause::RocketBlast, marker, target);
}

void BattleHits::cannonBlast(eng::Sprite& marker, const HitTarget& target) {
    blast(HitCause::CannonBlast, marker, target);
}

void BattleHits::blast(HitCause cause, eng::Sprite& marker, const HitTarget& target) {
    MonsterKind& kind = kills_.kindOf(target.kind);
    eng::Sprite* monster = examineForMarker(kind, hitBoxes_[kindIndex(target.kind)], marker);
    if (!monster) return;
    const auto index = static_cast<std::size_t>(monster->getTag());
    // Every blast hit feeds the special gauge, lethal or not.
    feedGauge(cause);
    const float h = kind.hitPoints[index] - damageOf(cause);
    if (h < 1) {
        kills_.kill(cause, *monster, target);
    } else {
        const std::string blood = kills_.kindNameOf(target.kind) + "_blood.plist";
        if (killRecipe(cause).survivorBloodFirst) {
            hooks_.effect(blood, monster, 0.1f);
            flashRed(*monster);
        } else {
            flashRed(*monster);
            hooks_.effect(blood, monster, 0.1f);
        }
    }
    kind.hitPoints[index] = h;
}

void BattleHits::runSpecialBlast() {
    for (const HitTarget& target : targets(HitCause::SpecialBlast))
        specialBlast(target.kind, target.killScore);
}

void BattleHits::specialBlast(MonsterKindId id, int killScore) {
    MonsterKind& kind = kills_.kindOf(id);
    const eng::Rect area = stage_.specialBlastArea->getBoundingBox();
    const HitTarget target{id, MonsterEnding::Remove, killScore};
    for (std::size_t i = 0; i < kind.monsters.size(); ++i) {
        eng::Sprite* monster = kind.monsters[i].get();
        // A monster dead this frame, still waiting for its removal, is not killed twice.
        if (!monster->isVisible() || !aliveIndex(kind, monster->getTag())) continue;
        if (!area.intersectsRect(monster->getBoundingBox())) continue;
        kills_.kill(HitCause::SpecialBlast, *monster, target);
    }
}
