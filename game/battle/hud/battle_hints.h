#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/battle/hud/hud_nodes.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/common/stored_values.h"

namespace eng {
class Action;
}

struct Arena;
struct BattleClockState;
struct BattleInput;
struct BattleLayers;
struct WeaponSwitchPanel;

// Where the tutorial pictures go and what they sit beside; only initialize_hint reads it.
struct HintAnchors {
    const BattleLayers* layers = nullptr;            // the pictures' parents
    const SpecialGauge* specialGauge = nullptr;      // the special hint sits over it
    const WeaponSwitchPanel* weaponPanel = nullptr;  // the weapons hint sits under it
};

// What the hints read and write that others hold.
struct HintsStage {
    const Arena* arena = nullptr;             // the window and the background a card dims
    const HudNodes* hud = nullptr;            // the opening prompt and the ammunition label
    BattleInput* input = nullptr;             // the opening steers by taps; a card locks touches
    const BattleClockState* clock = nullptr;  // a running battle has no opening prompt
    HintAnchors anchors;
    float scale = 1.0f;  // the window's horizontal scale
};

// What the hints cause elsewhere.
struct HintsHooks {
    StoredValues store;  // the flags of what the player has been taught
    std::function<void(float scale)> setTimeScale;
    // Runs an action on the battle itself: the card's end rides the battle's clock.
    std::function<void(std::shared_ptr<eng::Action> action)> runOnBattle;
};

// The tutorial: the opening prompt, the tutorial pictures and the monster hint cards that hold the
// battle in slow motion. Operation names follow the battle's own, which forward here.
class BattleHints {
public:
    void setUp(const HintsStage& stage, HintsHooks hooks);

    void Ready();
    void initialize_hint();
    void pause_hint(const std::string& image, std::string_view key);
    void resume_game();

    TutorialState tutorial;
    HintPictures pictures;

private:
    HintsStage stage_;
    HintsHooks hooks_;
};
