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
    // The leg owns both actions; the call-back holds it weakly and runs only while it runs.
    next->setFunction(
        [this, speed, move = move.get(), weakLeg = std::weak_ptr<eng::Sequence>(leg)](eng::Node* n) {
            if (auto running = weakLeg.lock()) nextChaseLeg(*n, speed, *move, running);
        });
    nextChaseLeg(*monster, speed, *move, leg);
}

void BattleMonsters::nextChaseLeg(eng::Node& monster, float speed, eng::MoveTo& move,
                                  const std::shared_ptr<eng::Sequence>& leg) {
    if (stage_.clock->gameOver) return;
    const eng::Vec2 target = podPosition();
    const float seconds = travelSeconds(monster.getPosition().distance(target), std::trunc(speed));
    face(&monster, target);
    move.setDestination(seconds, target);
    // Running the leg from its own call-back restarts it: the manager retires the finished run and
    // the new one begins next frame, as a fresh leg would.
    monster.runAction(leg);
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
