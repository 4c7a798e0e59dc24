#pragma once

#include <functional>

#include "game/common/stored_values.h"

namespace eng {
class Node;
}  // namespace eng

struct Arena;
struct BattleProgress;
struct BossGauge;
struct CrystalRain;
struct HudNodes;

// What completing the zone reads and writes that others hold.
struct ZoneCompletionStage {
    CrystalRain* rain = nullptr;           // falls where the boss died
    BattleProgress* progress = nullptr;    // the zone number and its completion
    const Arena* arena = nullptr;          // the background loses the boss fight's tint
    const BossGauge* bossGauge = nullptr;  // fades out
    const HudNodes* hud = nullptr;         // the objective line says the zone is complete
    StoredValues store;                    // the zones opened, kept at once
};

// What completing the zone causes elsewhere.
struct ZoneCompletionHooks {
    std::function<void()> hideWeaponSwitch;
    std::function<void()> showNextButton;  // createNextMenu
};

// The zone's boss is dead: progress is saved at once, a crystal rain falls where it died and the
// next button leads to the zone-complete result.
class ZoneCompletion {
public:
    void setUp(const ZoneCompletionStage& stage, ZoneCompletionHooks hooks);
    // The carrier boss died (already hidden, its actions stopped).
    void zoneCompleteInstance(eng::Node* boss);

private:
    ZoneCompletionStage stage_;
    ZoneCompletionHooks hooks_;
};
