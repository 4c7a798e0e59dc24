#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/state_visitor.h"
#include "engine/math/geometry.h"
#include "game/hangar/hangar_nodes.h"
#include "game/hangar/hangar_values.h"

namespace eng {
class KeyValueStore;
}

// The hangar: the player spends crystals on weapon ranks, enhanced forms and pod versions, puts
// weapons into the two equipment slots, or resets everything bought here for a full refund. One
// item is in view at a time; the arrows cycle through the three weapons and the pod. Every change
// is written to the store and committed at once. Each concern lives in its own source file
// (set-up, panels, upgrades, pod, enhancements, equipment, reset, feedback, ways out, state).
class UpgradeMenuScene2 : public eng::Layer, public eng::StateSource {
public:
    static constexpr float kFlashSeconds = 1.0f;
    static constexpr float kPromptFadeSeconds = 3.0f;
    static constexpr float kLoadingSeconds = 3.0f;
    static constexpr float kBobSeconds = 1.0f;
    static constexpr float kBobFraction = 0.15f;
    static constexpr int kFlashTag = 71;  // the tint back after a flash; one at a time per node
    static constexpr int kLeftArrowTag = 0;
    static constexpr int kRightArrowTag = 1;
    static constexpr eng::Color3B kMenuTextColor{253, 192, 130};

    UpgradeMenuScene2();
    // A scene with a physics world holding a new hangar.
    static eng::ScenePtr createScene2();
    static std::shared_ptr<UpgradeMenuScene2> create();

    const char* typeName() const override { return "UpgradeMenuScene2"; }
    bool init() override;
    void visitState(eng::StateVisitor& v) override;

    // --- panels ---
    void playerUpgrades_();
    void initialize_enhancer_();
    void initialize_Hangar_();
    // Shows the enhancement panel's state for the weapon in view at `rank`.
    void checkEnhancements_(int rank);

    // --- presses ---
    // The arrows (tag 0 left, 1 right); any other sender's tag refreshes the item in view.
    void switchItem_(eng::Node* sender);
    void upgradeWeapon_();
    void resetStats_();
    void enhanceItem_(int option);
    void enhanced_(int option);
    void equipThisWeapon();
    void playAgain_(eng::Node* sender);
    void play_();
    void goToMap_();

    // --- feedback ---
    void not_enough_();
    void needMoreLevels_();
    // Shows the status label (its text set by the caller) over the prompt picture, fading out.
    void promptError();

    // --- read access for tests ---
    const HangarValues& values() const { return values_; }
    const HangarMainNodes& mainNodes() const { return main_; }
    const EnhancementNodes& enhancementNodes() const { return enhancement_; }
    const PodPanelNodes& podNodes() const { return pod_; }
    const HangarExit& exitState() const { return exit_; }
    // The prompt text showing now; empty when no prompt shows.
    std::string statusShown() const;

private:
    // --- set-up ---
    void startAudio();
    void readProgress();
    void buildLayers();
    void loadAtlases();
    void buildPromptAndStatus();
    void buildMainLabels();
    void buildMainButtons();
    void buildPlayButton();
    void buildOption(int index);

    // --- item in view ---
    void moveSelector(int step);
    void showPodView();
    void showWeaponView();
    void refreshItemInView();
    void placeItemLabels();
    void placeEnhancementTexts();
    void placePriceLabel();
    void colourEquipCaption();
    void showBalanceAndSpent();

    // --- purchases ---
    int buyWeaponRank();
    int buyPodVersion();
    void finishPurchase(int charge);
    void setPodPicturesFor(int podVersion);
    void refreshPartCounts();
    void showOwnedForm(int weaponId, int variant, float pictureScale);
    void colourOption(int index, eng::Color3B button, eng::Color3B name);
    void setOptionPayable(int index, bool shown);

    // --- feedback ---
    // Shows `now` at once and `after` 1 s later; a newer flash of the node replaces an older one.
    static void flash(eng::Node& node, eng::Color3B now, eng::Color3B after);
    void playEffect(std::string_view name);

    // --- store ---
    int storedInt(std::string_view key) const;
    void storeInt(std::string_view key, int value);
    void commitStore();
    int storedVariant(int weaponId) const;
    bool isEquipped(int weaponId) const;

    eng::KeyValueStore& store_;
    eng::Size window_;
    float sx_ = 1.0f;
    float sy_ = 1.0f;
    HangarValues values_;
    HangarExit exit_;
    HangarMainNodes main_;
    EnhancementNodes enhancement_;
    PodPanelNodes pod_;
};
