// What every kill shares, step by step, and the removal sequence that takes a monster out of play.
#include "game/battle/hits/battle_kills.h"

#include <algorithm>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/battle_progress.h"
#include "game/battle/battle_style.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/common/game_random.h"
#include "game/common/saturating_add.h"

namespace {
// Shared by the tally's shrink and its colour fade, so both end together.
constexpr float kPulseSeconds = 0.2f;
constexpr float kPopupRise = 10.0f;
// The shortest life of a popup; a recipe's hold time is added on top.
constexpr float kPopupRiseSeconds = 1.0f;

// A node without a body is passed over. Both the body-dropping kill step and the removal sequence
// come through here.
void removeBody(eng::Node& node) {
    if (eng::PhysicsBody* body = node.getPhysicsBody()) body->removeFromWorld();
}
}  // namespace

// Builds the kill table afresh from the zone, so a repeated set-up replaces the old scores and
// endings instead of adding to them.
void BattleKills::setUp(const KillStage& stage, KillHooks hooks, const ZoneParams& zone) {
    stage_ = stage;
    hooks_ = std::move(hooks);
    table_ = KillTable(zone);
}

// Returns a reference to the battle's own record, so counts and hit points changed through it are
// seen by everything else that reads the kind.
MonsterKind& BattleKills::kindOf(MonsterKindId id) const { return stage_.monsters->kind(id); }

// The name doubles as a file prefix: the blood step appends "_blood.plist" and the gibs append
// "_meat_1" to "_meat_3".
std::string BattleKills::kindNameOf(MonsterKindId id) const {
    // The art of the zone the battle was opened in: completing it moves the zone number on.
    return monsterKindName(id, stage_.progress->zoneFace);
}

// Runs the cause's recipe strictly in its listed order, so what a kill does is decided by the
// recipe and not by this switch. Order matters there: a StopActions step placed after HideNextStep
// or after a removing Ending would cancel the action they had just queued.
void BattleKills::kill(HitCause cause, eng::Sprite& monster, const HitTarget& target) {
    const KillRecipe& recipe = killRecipe(cause);
    MonsterKind& kind = kindOf(target.kind);
    const std::string name = kindNameOf(target.kind);
    for (KillStep step : recipe.steps) {
        switch (step) {
            case KillStep::CountKind:
                ++kind.killed;
                break;
            case KillStep::CountTowardWave:
                countKill();
                break;
            case KillStep::DrawCrystal:
                // Crystal and ship part are drawn separately, so one drawing says nothing about
                // the other. The spread is half the monster's box width: a box 80 wide gives 40.
                if (game_random::oneIn(kDropChance))
                    hooks_.dropCrystal(monster.getPosition(), 0.5f * monster.getBoundingBox().size.width);
                break;
            case KillStep::DrawShipPart:
                if (game_random::oneIn(kDropChance))
                    hooks_.dropShipPart(monster.getPosition(), 0.5f * monster.getBoundingBox().size.width);
                break;
            case KillStep::ZeroHitPoints:
                // The tag is the index, not the place in the monster list, so erasing a monster
                // from that list doesn't shift the hit points of the others. The tag has to be a
                // valid, non-negative slot.
                kind.hitPoints[static_cast<std::size_t>(monster.getTag())] = 0;
                break;
            case KillStep::Popup:
                showScorePopup(monster, target.killScore, recipe.popupHoldSeconds);
                break;
            case KillStep::ExplosionSound:
                hooks_.sound("rocketexplode.wav");
                break;
            case KillStep::MeatSound:
                hooks_.sound("meat.wav");
                break;
            case KillStep::Gibs:
                throwGibs(name, &monster, recipe.smallGibs);
                break;
            case KillStep::Blood:
                hooks_.effect(name + "_blood.plist", &monster, recipe.bloodScale);
                break;
            case KillStep::StopActions:
                monster.stopAllActions();
                break;
            case KillStep::HideNextStep: {
                BattleMonsters* monsters = stage_.monsters;
                // Captures the pointer by value, because this function's locals are gone by the
                // time a queued action runs.
                monster.runAction(eng::CallFuncN::create(
                    [monsters](eng::Node* n) { monsters->invisibleAndReposition(n); }));
                break;
            }
            case KillStep::DropBody:
                if (eng::PhysicsBody* body = monster.getPhysicsBody()) body->setEnabled(false);
                removeBody(monster);
                break;
            case KillStep::Ending:
                end(monster, target);
                break;
            case KillStep::AddScore:
                // The popup step only displays the score; the run's total changes here.
                addToRunScore(target.killScore);
                break;
        }
    }
}

void BattleKills::end(eng::Sprite& monster, const HitTarget& target) {
    MonsterKind& kind = kindOf(target.kind);
    switch (target.ending) {
        case MonsterEnding::Remove:
            removalSequence(kind, &monster);
            break;
        case MonsterEnding::CompleteZone:
            // The carrier stays in its list, hidden; every later test skips it.
            monster.setVisible(false);
            // Stopping comes before the hook, so any action the hook starts on the boss is not cut
            // off. It also drops a hide still queued, which is why visibility is set directly
            // above.
            monster.stopAllActions();
            hooks_.completeZone(&monster);
            break;
        case MonsterEnding::StartRain:
            // The rain is started before the removal is queued, while the monster is still in
            // place to start it from.
            hooks_.startRain(&monster);
            removalSequence(kind, &monster);
            break;
    }
}

void BattleKills::countKill() {
    BattleProgress& progress = *stage_.progress;
    ++progress.waveKillCount;
    --progress.monstersRemaining;
    eng::Label& tally = *stage_.tally;
    const float scale = stage_.scale.x;
    tally.setString("MONSTERS " + std::to_string(progress.monstersRemaining));
    // The zero-length step jumps to the larger size at once, then the label shrinks back: a scale
    // of 0.5 goes to 0.55 and returns in 0.2 seconds. Both targets are absolute, so kills in quick
    // succession don't make the label grow.
    tally.runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0, 1.1f * scale), eng::ScaleTo::create(kPulseSeconds, scale)}));
    tally.runAction(eng::Sequence::create({eng::TintTo::create(0, eng::colors::yellow),
                                           eng::TintTo::create(kPulseSeconds, battle_style::kTextColour)}));
}

void BattleKills::addToRunScore(int amount) {
    // Saturating addition holds a huge score at the limit instead of letting it wrap round to a
    // negative one.
    stage_.progress->runScore = saturatingAdd(stage_.progress->runScore, amount);
    stage_.score->setString("Score: " + std::to_string(stage_.progress->runScore));
}

// The popup is a child of the game layer and not of the monster, so hiding or removing the monster
// leaves it on screen. It starts half the unscaled content height above the monster's position: y
// 200 with height 60 gives 230.
void BattleKills::showScorePopup(eng::Node& monster, int score, float holdSeconds) {
    auto popup = eng::Label::createWithTTF("+" + std::to_string(score), battle_style::kFont,
                                           battle_style::kBaseFontSize);
    popup->setTextColor(eng::colors::yellow);
    popup->setPosition(monster.getPositionX(),
                       monster.getPositionY() + 0.5f * monster.getContentSize().height);
    popup->setScale(stage_.scale.x, stage_.scale.y);
    stage_.gameLayer->addChild(popup);
    std::vector<eng::ActionPtr> steps{eng::MoveBy::create(kPopupRiseSeconds, {0, kPopupRise})};
    // A hold of 0.5 makes the popup last 1.5 seconds, rise included; with zero it is removed as
    // soon as the rise ends.
    if (holdSeconds > 0) {
        steps.push_back(eng::DelayTime::create(holdSeconds));
        steps.push_back(eng::Hide::create());
    }
    // Removed rather than left hidden, so popups do not pile up in the layer.
    steps.push_back(eng::RemoveSelf::create());
    popup->runAction(eng::Sequence::create(std::move(steps)));
}

// Full size throws five pieces, small size four: the second piece shrinks from 0.2 to 0.1 and the
// last, larger third piece is left out.
void BattleKills::throwGibs(const std::string& kindName, eng::Node* monster, bool smallPieces) {
    hooks_.gib(kindName + "_meat_1", monster, 0.05f);
    hooks_.gib(kindName + "_meat_2", monster, smallPieces ? 0.1f : 0.2f);
    hooks_.gib(kindName + "_meat_2", monster, smallPieces ? 0.1f : 0.2f);
    hooks_.gib(kindName + "_meat_3", monster, 0.05f);
    if (!smallPieces) hooks_.gib(kindName + "_meat_3", monster, 0.1f);
}

void BattleKills::removalSequence(MonsterKind& kind, eng::Node* monster) const {
    // One call-back holds all the steps: stopping the node's actions would cut a sequence of
    // separate steps short after the second.
    BattleMonsters* monsters = stage_.monsters;
    // The kind is captured by reference, so it must outlive the queued action.
    monster->runAction(eng::CallFuncN::create([monsters, &kind](eng::Node* n) {
        monsters->invisibleAndReposition(n);
        n->stopAllActions();
        removeBody(*n);
        auto& list = kind.monsters;
        const auto it = std::find_if(list.begin(), list.end(), [n](const auto& s) { return s.get() == n; });
        // The search is by address, and a monster already gone from the list leaves it unchanged.
        if (it != list.end()) list.erase(it);
        if (eng::Node* parent = n->getParent()) {
            n->stopAllActions();
            parent->removeChild(n, true);
        }
    }));
}
