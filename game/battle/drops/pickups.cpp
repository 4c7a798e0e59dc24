// The pod flying over a drop picks it up: there is no magnet, the boxes must meet. A picked-up
// drop is only hidden.
#include <algorithm>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/arena.h"
#include "game/battle/battle_style.h"
#include "game/battle/drops/battle_drops.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/pod_nodes.h"
#include "game/common/saturating_add.h"
#include "game/progress/progress_keys.h"

namespace {

// A full rain of twenty crystals is therefore worth 1000 points if the pod takes them all.
constexpr int kRainCrystalValue = 50;
constexpr int kKillCrystalValue = 25;
constexpr float kPulseSeconds = 0.2f;
constexpr float kPopupFadeSeconds = 6.0f;

// The names end in V because the level number is joined straight on: type 1 at level 2 reads
// "BOOSTER V2 ACQUIRED". Type 3 takes the default branch.
const char* partDisplayName(int type) {
    switch (type) {
        case 1:
            return "BOOSTER V";
        case 2:
            return "ENGINE V";
        default:
            return "CHASSIS V";
    }
}

// Both sequences end on fixed values, not on whatever the label had before, so several pulses
// started in one pass still settle at the normal size and colour.
void pulseScore(eng::Label& score, float scale) {
    score.runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0, 1.5f * scale), eng::ScaleTo::create(kPulseSeconds, scale)}));
    score.runAction(eng::Sequence::create({eng::TintTo::create(0, eng::colors::yellow),
                                           eng::TintTo::create(kPulseSeconds, battle_style::kTextColour)}));
}

}  // namespace

// The pod's box is measured once, so all three lists are tested against the same position. Taken
// drops stay in their lists, and the visibility test in `reached` is what stops them from being
// credited again on the next pass.
void BattleDrops::pickUpDrops() {
    const eng::Rect podBox = stage_.pickup.pod->pod->getBoundingBox();
    auto reached = [&podBox](const eng::Sprite& drop) {
        return drop.isVisible() && drop.getBoundingBox().intersectsRect(podBox);
    };
    for (const auto& crystal : drops.rainCrystals) {
        if (!reached(*crystal)) continue;
        crystal->setVisible(false);
        // The label's text waits for the next score change that writes it.
        stage_.progress->runScore = saturatingAdd(stage_.progress->runScore, kRainCrystalValue);
        hooks_.sound("coin.wav");
        pulseScore(*stage_.pickup.hud->scoreLabel, stage_.scale.x);
    }
    for (const auto& crystal : drops.killCrystals) {
        if (!reached(*crystal)) continue;
        crystal->setVisible(false);
        stage_.progress->runScore = saturatingAdd(stage_.progress->runScore, kKillCrystalValue);
        // Writes the whole run score, so it also brings in rain crystals taken just before: from
        // 100, one of each kind shows 175.
        stage_.pickup.hud->scoreLabel->setString("SCORE " + std::to_string(stage_.progress->runScore));
        hooks_.sound("coin.wav");
        pulseScore(*stage_.pickup.hud->scoreLabel, stage_.scale.x);
    }
    // Counts from 1 for the popup text and the storage key, while zoneArt counts from 0, hence the
    // level - 1 below. A zoneFace of 2 gives level 3; 3 and above give 4.
    const int level = std::min(stage_.progress->zoneFace, 3) + 1;
    for (const auto& part : drops.shipParts) {
        if (!reached(*part)) continue;
        part->setVisible(false);
        const int tag = part->getTag();
        // Guards the index into partTypes. The part is already hidden by now, so one with a bad
        // tag vanishes without credit and is not tried again.
        if (tag < 0 || static_cast<std::size_t>(tag) >= drops.partTypes.size()) continue;
        const int type = drops.partTypes[static_cast<std::size_t>(tag)];
        hooks_.sound("coin.wav");

        // There is one popup for all parts: when two are taken in the same pass both are stored,
        // but the later one's picture and text remain.
        eng::Sprite& icon = *stage_.pickup.hud->shipPartIcon;
        eng::Label& label = *stage_.pickup.hud->shipPartLabel;
        // The new frame and text go in before the boxes are measured, because the label's place
        // depends on the icon's width and on both heights.
        icon.setSpriteFrame(battle_style::zoneArt(level - 1, "_Part_" + std::to_string(type) + "_1.png"));
        label.setString(std::string(partDisplayName(type)) + std::to_string(level) + " ACQUIRED");
        const std::string partKey = keys::shipPartKey(type, level);
        hooks_.store.keepInt(partKey, hooks_.store.readInt(partKey) + 1);

        const eng::Size iconBox = icon.getBoundingBox().size;
        // With an icon 80 wide and a window 1000 wide, x is 80 + 40 = 120. For y, an icon at 100
        // and 60 high with a label 20 high gives 100 - 30 + 10 = 80, which lines up the lower
        // edges when both are anchored at their centres.
        label.setPosition(
            iconBox.width + 0.04f * stage_.arena->windowSize.width,
            icon.getPositionY() - 0.5f * iconBox.height + 0.5f * label.getBoundingBox().size.height);
        for (eng::Node* shown : {static_cast<eng::Node*>(&icon), static_cast<eng::Node*>(&label)}) {
            // Ends the fade left from an earlier part, which would otherwise go on dimming the new
            // popup. The size pulses start after this loop, since it would stop them too.
            shown->stopAllActions();
            shown->setVisible(true);
            shown->setOpacity(255);
            shown->runAction(eng::FadeTo::create(kPopupFadeSeconds, 0));
        }
        icon.runAction(eng::Sequence::create({eng::ScaleTo::create(0, 0.7f * stage_.scale.x),
                                              eng::ScaleTo::create(kPulseSeconds, 0.6f * stage_.scale.x)}));
        label.runAction(eng::Sequence::create({eng::ScaleTo::create(0, 1.1f * stage_.scale.x),
                                               eng::ScaleTo::create(kPulseSeconds, stage_.scale.x)}));
    }
}
