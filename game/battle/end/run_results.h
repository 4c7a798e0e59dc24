#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/geometry.h"
#include "game/battle/end/end_of_run_state.h"
#include "game/battle/screen_fit.h"
#include "game/common/stored_values.h"

namespace eng {}

struct BattleClockState;
struct BattleLayers;
struct BattleProgress;
struct VideoOffer;

// What the results read and write that others hold.
struct ResultStage {
    BattleClockState* clock = nullptr;     // whether the pod died; the count-up's coin clock
    BattleProgress* progress = nullptr;    // the run score the result banks
    VideoOffer* video = nullptr;           // a video ready, rewards banked, the recount asked for
    StoredValues store;                    // the crystals, the best score, the way back in
    const BattleLayers* layers = nullptr;  // the result layer and its overlay
    ScreenFit screen;                      // the window laid out in, the screen scale
};

// What the results cause elsewhere in the battle.
struct ResultHooks {
    std::function<void(const std::string& sound)> sound;
    std::function<void(bool show)> showVideoOffer;  // show_offerWall
    std::function<void()> hideContinueOffer;
    std::function<void()> hideNextButton;
    std::function<void()> resumeBattle;  // the battle layer runs again, so its frame loop counts
    std::function<void()> playAgain;     // playerUpgrades: PLAY AGAIN
    std::function<void()> toMap;         // goToMap: GO TO MAP
};

// The end of a run as a result: the game-over and zone-complete screens, banking the run's
// crystals and the best score, and the count-up.
// It holds the end of the run's counters, which the continue offer shares. Operation names follow
// the battle's own, which forward here.
class RunResults {
public:
    void setUp(const ResultStage& stage, ResultHooks hooks);

    // The game-over result; banks the run.
    void show_endMenu();
    // The zone-complete result; banks the run.
    void show_endMenu2();
    // One frame of the count-up.
    void countUpResult();
    // The video offer closed over the result: count again, to the score as it stands now.
    void restartResultCount();

    EndOfRunState state;
    ResultNodes nodes;

private:
    void openResult(const std::string& title, bool offerPlayAgain);
    void bankRun();
    int storedInt(std::string_view key) const;
    void storeInt(std::string_view key, int value);
    void commitStore();

    ResultStage stage_;
    ResultHooks hooks_;
};
