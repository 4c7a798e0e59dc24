#pragma once

#include <functional>
#include <string>

#include "engine/math/geometry.h"
#include "game/battle/end/end_of_run_state.h"
#include "game/battle/screen_fit.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

struct BattleClockState;
struct BattleLayers;
struct BattleProgress;
struct PodNodes;

// What the death and the continues read and write that others hold.
// Where the offer and the next button show: what the menus are laid out in.
struct ContinueView {
    eng::Layer* screen = nullptr;          // the battle layer: held still behind the offer, timers
    const BattleLayers* layers = nullptr;  // the offer's layer and overlay; the HUD's next button
    ScreenFit fit;                         // the window laid out in, the screen scale
};

struct ContinueStage {
    ContinueView view;
    BattleClockState* clock = nullptr;   // the run's phase flags
    BattleProgress* progress = nullptr;  // the run score that pays a continue; the pod version
    EndOfRunState* endOfRun = nullptr;   // the results' counters: retries, offers, cost
    const PodNodes* pod = nullptr;       // the pod that dies and comes back
};

// What the death and the continues cause elsewhere in the battle.
struct ContinueHooks {
    std::function<void(const std::string& sound)> sound;
    std::function<void(float scale)> timeScale;
    std::function<void(eng::Node* at)> specialBlast;  // special_explode, when the pod comes back
    std::function<void(int tag)> runIdle;             // the pod's idle loop under the tag
    std::function<void()> gameOverResult;             // show_endMenu
    std::function<void()> zoneCompleteResult;         // show_endMenu2
};

// The pod's death and what may follow it before a result: the continue offer (up to three,
// paid out of the run score), the revive with its special blast, and the next button of a completed
// zone. Operation names follow the battle's own, which forward here.
class RunContinues {
public:
    void setUp(const ContinueStage& stage, ContinueHooks hooks);

    // A monster or a monster shot reached the pod: the pod dies unless it is invulnerable.
    void gameover(const std::string& cause);
    void initialize_continue();
    // 1.5 s after the death: the continue offer, or the result when no retries are left.
    void continueCrystals();
    // YES: pays the continue out of the run score and brings the pod back.
    void revive();
    void setContinueOfferVisible(bool visible);
    void createNextMenu();
    void setNextButtonVisible(bool visible);

    ContinueOfferNodes offer;
    NextButtonNodes next;

private:
    void placeCostLabel();

    ContinueStage stage_;
    ContinueHooks hooks_;
};
