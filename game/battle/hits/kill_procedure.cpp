// What every kill shares: the kill tally, the score and its popup, the chance drops, the gibs, and
// the kind's ending; and the removal sequence that takes a monster out of play.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_style.h"
#include "game/battle/hello_world.h"
#include "game/common/game_random.h"

namespace {
constexpr float kPulseSeconds = 0.2f;
constexpr float kPopupRise = 10.0f;
constexpr float kPopupRiseSeconds = 1.0f;
constexpr unsigned kDropChance = 10;  // one in ten
}  // namespace

MonsterKind& HelloWorld::kindOf(MonsterKindId id) { return battleMonsters.kind(id); }

std::string HelloWorld::kindNameOf(MonsterKindId id) const {
    // The art of the zone the battle was opened in: completing it moves the zone number on.
    return monsterKindName(id, progress.zoneFace);
}

std::vector<HitTarget> HelloWorld::shotTargets(bool withMiner) const {
    std::vector<HitTarget> targets{{MonsterKindId::Small, MonsterEnding::Remove, zone.smallKillScore},
                                   {MonsterKindId::Medium, MonsterEnding::Remove, zone.killScore},
                                   {MonsterKindId::Big, MonsterEnding::Remove, zone.killScore},
                                   {MonsterKindId::Ranged, MonsterEnding::Remove, zone.killScore},
                                   {MonsterKindId::SmallBoss, MonsterEnding::Remove, 1}};
    if (withMiner) targets.push_back({MonsterKindId::CrystalMiner, MonsterEnding::StartRain, 1});
    return targets;
}

void HelloWorld::countKill() {
    ++progress.waveKillCount;
    --progress.monstersRemaining;
    eng::Label& tally = *hud.monstersLabel;
    tally.setString("MONSTERS " + std::to_string(progress.monstersRemaining));
    tally.runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0, 1.1f * scaleX_), eng::ScaleTo::create(kPulseSeconds, scaleX_)}));
    tally.runAction(eng::Sequence::create({eng::TintTo::create(0, eng::colors::yellow),
                                           eng::TintTo::create(kPulseSeconds, battle_style::kTextColour)}));
}

void HelloWorld::addToRunScore(int amount) {
    progress.runScore += amount;
    hud.scoreLabel->setString("Score: " + std::to_string(progress.runScore));
}

void HelloWorld::showScorePopup(eng::Node& monster, int score, float holdSeconds) {
    auto popup = eng::Label::createWithTTF("+" + std::to_string(score), battle_style::kFont,
                                           battle_style::kBaseFontSize);
    popup->setTextColor(eng::colors::yellow);
    popup->setPosition(monster.getPositionX(),
                       monster.getPositionY() + 0.5f * monster.getContentSize().height);
    popup->setScale(scaleX_, scaleY_);
    layers.game->addChild(popup);
    std::vector<eng::ActionPtr> steps{eng::MoveBy::create(kPopupRiseSeconds, {0, kPopupRise})};
    if (holdSeconds > 0) {
        steps.push_back(eng::DelayTime::create(holdSeconds));
        steps.push_back(eng::Hide::create());
    }
    // Removed rather than left hidden, so popups do not pile up in the layer.
    steps.push_back(eng::RemoveSelf::create());
    popup->runAction(eng::Sequence::create(std::move(steps)));
}

void HelloWorld::throwGibs(const std::string& kindName, eng::Node* monster, bool smallPieces) {
    free_object(kindName + "_meat_1", monster, 0.05f);
    free_object(kindName + "_meat_2", monster, smallPieces ? 0.1f : 0.2f);
    free_object(kindName + "_meat_2", monster, smallPieces ? 0.1f : 0.2f);
    free_object(kindName + "_meat_3", monster, 0.05f);
    if (!smallPieces) free_object(kindName + "_meat_3", monster, 0.1f);
}

void HelloWorld::killProcedure(int /*tag*/, eng::Sprite& monster, const HitTarget& target, bool chanceDrops) {
    MonsterKind& kind = kindOf(target.kind);
    ++kind.killed;
    countKill();
    if (chanceDrops) {
        const eng::Vec2 at = monster.getPosition();
        const float spread = 0.5f * monster.getBoundingBox().size.width;
        if (game_random::oneIn(kDropChance)) dropCrystal2(at, spread);
        if (game_random::oneIn(kDropChance)) dropShipPart(at, spread);
    }
    showScorePopup(monster, target.killScore, 0);

    monster.stopAllActions();
    playEffect("meat.wav");
    const std::string name = kindNameOf(target.kind);
    throwGibs(name, &monster, false);
    emit(name + "_blood.plist", &monster, 0.3f);

    switch (target.ending) {
        case MonsterEnding::Remove:
            removalSequence(kind, &monster);
            break;
        case MonsterEnding::CompleteZone:
            // The carrier stays in its list, hidden; every later test skips it.
            monster.setVisible(false);
            monster.stopAllActions();
            zoneCompleteInstance(&monster);
            break;
        case MonsterEnding::StartRain:
            startCrystalRain(&monster);
            removalSequence(kind, &monster);
            break;
    }
    addToRunScore(target.killScore);
}

void HelloWorld::startCrystalRain(eng::Node* at) {
    // A rain already falling starts over here, at this monster.
    crystalRain.active = true;
    crystalRain.count = 0;
    crystalRain.position = at->getPosition();
    crystalRain.spread = 0.5f * at->getBoundingBox().size.width;
}

void HelloWorld::removalSequence(MonsterKind& kind, eng::Node* monster) {
    // One call-back holds all the steps: stopping the node's actions would cut a sequence of
    // separate steps short after the second.
    monster->runAction(eng::CallFuncN::create([this, &kind](eng::Node* n) {
        invisibleAndReposition(n);
        stopAllActionsOfNode(n);
        removePhysicsBodyFromWorld(n);
        removeSpriteFromVec(dynamic_cast<eng::Sprite*>(n), kind.monsters);
        if (n->getParent()) removeNodeFromThisLayer(n->getParent(), n);
    }));
}
