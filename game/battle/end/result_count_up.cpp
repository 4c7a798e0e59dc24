// The result's count-up: the frame loop runs it while the battle stands still.
#include <algorithm>
#include <string>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "game/battle/battle_style.h"
#include "game/battle/end/run_banking.h"
#include "game/battle/hello_world.h"

namespace {
constexpr double kCoinSoundGapMs = 125;
constexpr float kPulseSeconds = 0.2f;

void pulse(eng::Label& label, float scale) {
    label.stopAllActions();
    label.setScale(1.5f * scale);
    label.setTextColor(eng::colors::yellow);
    label.runAction(eng::ScaleTo::create(kPulseSeconds, scale));
    label.runAction(eng::TintTo::create(kPulseSeconds, battle_style::kTextColour));
}
}  // namespace

void HelloWorld::countUpResult() {
    const run_banking::CountFrame frame = run_banking::advanceCount(endOfRun);
    // A script may start the count with no result on screen: the numbers still count.
    if (frame.scoreChanged && result.scoreNumber)
        result.scoreNumber->setString(std::to_string(endOfRun.scoreShown));
    if (frame.crystalsChanged && result.crystalsNumber) {
        result.crystalsNumber->setString(std::to_string(endOfRun.crystalsShown));
        pulse(*result.crystalsLabel, std::min(scaleX_, scaleY_));
        pulse(*result.crystalsNumber, std::min(scaleX_, scaleY_));
    }
    if (clock.nowMs > endOfRun.nextCoinSoundMs && endOfRun.crystalsShown < endOfRun.resultTarget) {
        endOfRun.nextCoinSoundMs = clock.nowMs + kCoinSoundGapMs;
        playEffect("coin.wav");
    }
}

void HelloWorld::restartResultCount() {
    // The video offer closed over the result: count again, to the score as it stands now (a
    // reward raised it).
    video.recount = false;
    const int score = progress.runScore;
    endOfRun.resultTarget = score;
    endOfRun.scoreShown = score;
    endOfRun.crystalsShown = 0;
    endOfRun.countStep = run_banking::countStep(score);
    if (result.scoreNumber) result.scoreNumber->setString(std::to_string(score));
    if (result.crystalsNumber) result.crystalsNumber->setString("0");
    endOfRun.counting = true;
}
