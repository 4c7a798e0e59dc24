// The result's count-up: the frame loop runs it while the battle stands still.
#include <algorithm>
#include <string>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_progress.h"
#include "game/battle/battle_style.h"
#include "game/battle/end/run_banking.h"
#include "game/battle/end/run_results.h"
#include "game/battle/video/video_offer.h"

namespace {
constexpr double kCoinSoundGapMs = 125;
constexpr float kCountPulseSeconds = 0.2f;

void pulse(eng::Label& label, float scale) {
    label.stopAllActions();
    label.setScale(1.5f * scale);
    label.setTextColor(eng::colors::yellow);
    label.runAction(eng::ScaleTo::create(kCountPulseSeconds, scale));
    label.runAction(eng::TintTo::create(kCountPulseSeconds, battle_style::kTextColour));
}
}  // namespace

void RunResults::countUpResult() {
    const run_banking::CountFrame frame = run_banking::advanceCount(state);
    // A script may start the count with no result on screen: the numbers still count.
    if (frame.scoreChanged && nodes.scoreNumber)
        nodes.scoreNumber->setString(std::to_string(state.scoreShown));
    if (frame.crystalsChanged && nodes.crystalsNumber) {
        nodes.crystalsNumber->setString(std::to_string(state.crystalsShown));
        pulse(*nodes.crystalsLabel, std::min(stage_.screen.scale.x, stage_.screen.scale.y));
        pulse(*nodes.crystalsNumber, std::min(stage_.screen.scale.x, stage_.screen.scale.y));
    }
    if (stage_.clock->nowMs > state.nextCoinSoundMs && state.crystalsShown < state.resultTarget) {
        state.nextCoinSoundMs = stage_.clock->nowMs + kCoinSoundGapMs;
        hooks_.sound("coin.wav");
    }
}

void RunResults::restartResultCount() {
    // The video offer closed over the result: count again, to the score as it stands now (a
    // reward raised it).
    stage_.video->recount = false;
    const int score = stage_.progress->runScore;
    state.resultTarget = score;
    state.scoreShown = score;
    state.crystalsShown = 0;
    state.countStep = run_banking::countStep(score);
    if (nodes.scoreNumber) nodes.scoreNumber->setString(std::to_string(score));
    if (nodes.crystalsNumber) nodes.crystalsNumber->setString("0");
    state.counting = true;
}
