// How monsters move by themselves: straight chase legs toward where the pod was, and the crystal
// miner's one crossing of the arena.
#include <cmath>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/node.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/common/game_random.h"

namespace {

// Seconds to cover `distance` at `speed`; a monster with no speed never arrives.
float travelSeconds(float distance, float speed) { return speed > 0 ? distance / speed : 0.0f; }

}  // namespace

void BattleMonsters::startChase(eng::Node& monster, float speed) {
    const eng::Vec2 target = podPosition();
    auto leg = eng::Sequence::create(
        {eng::MoveTo::create(travelSeconds(monster.getPosition().distance(target), speed), target),
         eng::CallFuncN::create([this, speed](eng::Node* n) { moveTowardsPlayer2(n, speed); })});
    leg->setTag(kMoveTag);
    monster.runAction(leg);
}

void BattleMonsters::moveTowardsPlayer2(eng::Node* monster, float speed) {
    // After game over a monster finishes its leg and stays there.
    if (stage_.clock->gameOver) return;
    // The actions of a chase are made once and run again for every leg: a monster on the pod ends
    // a leg every frame.
    auto move = eng::MoveTo::create(0, {});
    auto next = eng::CallFuncN::create(nullptr);
    auto leg = eng::Sequence::create({move, next});
    leg->setTag(kMoveTag);
    aimChaseLeg(*monster, speed, *move);
    // The leg owns both actions. Its call-back runs only inside the leg's own step, while the
    // action manager holds the leg, so plain pointers to them are safe there; it drops no node,
    // so it needs no hold on the monster either.
    next->setFunction([this, speed, move = move.get(), leg = leg.get()](eng::Node* n) {
        // Running the leg from its own call-back restarts it: the manager retires the finished
        // run and the new one begins next frame, as a fresh leg would.
        if (aimChaseLeg(*n, speed, *move)) n->rerunAction(leg);
    });
    next->withoutHold();
    monster->runAction(leg);
}

bool BattleMonsters::aimChaseLeg(eng::Node& monster, float speed, eng::MoveTo& move) {
    if (stage_.clock->gameOver) return false;
    const eng::Vec2 target = podPosition();
    const float seconds = travelSeconds(monster.getPosition().distance(target), std::trunc(speed));
    face(&monster, target);
    move.setDestination(seconds, target);
    return true;
}

void BattleMonsters::startCrossing(eng::Node& monster, float speed) {
    const float arenaW = stage_.field.background->getBoundingBox().size.width;
    const float arenaH = stage_.field.background->getBoundingBox().size.height;
    const eng::Size box = monster.getBoundingBox().size;
    const float x = monster.getPositionX();
    // From the near side it crosses to somewhere past the middle; from beyond the far edge it
    // comes back across the whole arena.
    eng::Vec2 target{0, 0};
    if (x != arenaW) {
        const float tx = x < arenaW ? x + std::trunc(game_random::uniform(0.5f * arenaW, arenaW + box.width))
                                    : x - (arenaW + box.width);
        const float ty = game_random::uniform(0.75f * box.height, arenaH - 0.75f * box.height);
        target = {std::trunc(tx), std::trunc(ty)};
    }
    // The time is measured to the pod, not to the target: a miner far from the pod crosses slowly.
    const float seconds = travelSeconds(monster.getPosition().distance(podPosition()), speed);
    auto crossing = eng::Sequence::create(
        {eng::MoveTo::create(seconds, target), eng::CallFuncN::create([this](eng::Node* n) {
             if (hooks_.removeMonster) hooks_.removeMonster(n);
         })});
    crossing->setTag(kMoveTag);
    monster.runAction(crossing);
}
