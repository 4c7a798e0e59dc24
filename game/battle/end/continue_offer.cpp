// The continue offer: built hidden at set-up, opened after each death while retries are left.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_progress.h"
#include "game/battle/battle_style.h"
#include "game/battle/end/end_of_run_widgets.h"
#include "game/battle/end/run_continues.h"
#include "game/battle/pod_nodes.h"
#include "game/common/saturating_add.h"

namespace {
// Each side of a YES or NO caption, the panel behind it reaches out by this share of its height.
constexpr float kPanelPadding = 0.35f;
const std::string kOfferFont = "Minecraftia-Regular.ttf";
}  // namespace

// Comes before initialize_continue, which reads the window size, the scale and the end menu layer
// from the stage.
void RunContinues::setUp(const ContinueStage& stage, ContinueHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

// Lays the offer out as a chain: the icon is placed from the title, and the FOR, cost and retries
// labels from the icon. Each widget is scaled before it is measured, since the bounding boxes used
// for the spacing include the scale.
void RunContinues::initialize_continue() {
    // Set before the retries label below is built from it.
    stage_.endOfRun->retriesLeft = EndOfRunState::kRetries;
    const eng::Size win = stage_.view.fit.window;
    eng::Node& node = *stage_.view.layers->endMenu;

    offer.title = eng::Label::createWithTTF("CONTINUE?", kOfferFont, 25);
    offer.title->setScale(stage_.view.fit.scale.x);
    offer.title->setPosition(0.5f * win.width, 0.7f * win.height);
    node.addChild(offer.title);

    offer.crystalIcon = eng::Sprite::createWithSpriteFrameName("asset_crystal_1.png");
    offer.crystalIcon->setScale(stage_.view.fit.scale.x * 0.8f);
    offer.crystalIcon->setPosition(offer.title->getPositionX(),
                                   offer.title->getPositionY() - end_widgets::height(*offer.title) / 2 -
                                       end_widgets::height(*offer.crystalIcon) / 2);
    node.addChild(offer.crystalIcon);

    offer.forLabel = eng::Label::createWithTTF("FOR", kOfferFont, 15);
    offer.forLabel->setScale(stage_.view.fit.scale.x);
    // Six tenths of the icon's width plus half the label's leaves a gap of a tenth of the icon
    // between them. placeCostLabel mirrors this on the right.
    offer.forLabel->setPosition(offer.crystalIcon->getPositionX() -
                                    0.6f * end_widgets::width(*offer.crystalIcon) -
                                    0.5f * end_widgets::width(*offer.forLabel),
                                offer.crystalIcon->getPositionY());
    node.addChild(offer.forLabel);

    // The first price stands in until continueCrystals writes the real one, just before the offer
    // shows.
    offer.costLabel =
        eng::Label::createWithTTF(std::to_string(EndOfRunState::kContinueCostStep), kOfferFont, 15);
    offer.costLabel->setScale(stage_.view.fit.scale.x);
    node.addChild(offer.costLabel);
    placeCostLabel();

    offer.retriesLabel = eng::Label::createWithTTF(
        "RETRIES LEFT " + std::to_string(stage_.endOfRun->retriesLeft), kOfferFont, 10);
    offer.retriesLabel->setScale(stage_.view.fit.scale.x);
    offer.retriesLabel->setPosition(offer.title->getPositionX(),
                                    offer.crystalIcon->getPositionY() -
                                        0.6f * end_widgets::height(*offer.crystalIcon) -
                                        0.5f * end_widgets::height(*offer.retriesLabel));
    node.addChild(offer.retriesLabel);

    offer.animatedCrystal = eng::Sprite::createWithSpriteFrameName("asset_crystal_1.png");
    offer.animatedCrystal->setScale(stage_.view.fit.scale.x);
    // Anchored by its top left corner, so that the position below pins it to the corner of the
    // window.
    offer.animatedCrystal->setAnchorPoint({0, 1});
    offer.animatedCrystal->setPosition(0, win.height);
    offer.animatedCrystal->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::fromPrefix("asset_crystal", 2, 0.15f))));
    node.addChild(offer.animatedCrystal);

    // This caption also gives the label its first text only; continueCrystals replaces it with the
    // bare number of crystals.
    offer.crystalsLabel = eng::Label::createWithTTF("CRYSTALS LEFT", battle_style::kFont, 25);
    offer.crystalsLabel->setTextColor(battle_style::kTextColour);
    offer.crystalsLabel->setScale(stage_.view.fit.scale.x);
    offer.crystalsLabel->setAnchorPoint({0, 1});
    offer.crystalsLabel->setPosition(end_widgets::width(*offer.animatedCrystal), win.height);
    node.addChild(offer.crystalsLabel);

    auto yes = end_widgets::textButton("YES", 20, stage_.view.fit.scale.x, stage_.view.fit.scale.x,
                                       [this] { revive(); });
    // A plain pointer into the item, valid as long as offer.yes holds that item.
    offer.yesLabel = yes->getLabel();
    offer.yes = yes;
    offer.no = end_widgets::textButton("NO", 20, stage_.view.fit.scale.x, stage_.view.fit.scale.x,
                                       [this] { hooks_.gameOverResult(); });
    const float buttonsY = 0.4f * win.height;
    // The inner edges of the buttons stay 5% of the window apart whatever their widths. In a
    // window 800 wide, YES ends at 380 and NO starts at 420, so a YES 60 wide is centred at 350.
    offer.yes->setPosition(0.475f * win.width - end_widgets::width(*offer.yes) / 2, buttonsY);
    offer.no->setPosition(0.525f * win.width + end_widgets::width(*offer.no) / 2, buttonsY);
    // Panels behind the two captions, drawn beneath the menu.
    auto panelBehind = [&](const char* picture, const eng::MenuItem& button) {
        auto panel = eng::Sprite::create(picture);
        const eng::Size caption = button.getBoundingBox().size;
        const eng::Size own = panel->getContentSize();
        const float padding = kPanelPadding * caption.height;
        // A caption of 100 by 20 gets a padding of 7 and a panel of 114 by 27: the full padding on
        // each side, but half of it above and below. The lower bound of 1 avoids dividing by the
        // size of an empty picture.
        panel->setScale((caption.width + 2 * padding) / std::max(1.0f, own.width),
                        (caption.height + padding) / std::max(1.0f, own.height));
        panel->setPosition(button.getPosition());
        node.addChild(panel);
        return panel;
    };
    offer.yesPanel = panelBehind("continue_panel.png", *offer.yes);
    offer.yesPanelOff = panelBehind("continue_panel_off.png", *offer.yes);
    offer.noPanel = panelBehind("continue_panel.png", *offer.no);
    offer.menu = eng::Menu::createWithItems({offer.yes, offer.no});
    // With the menu at the origin, the button positions mean the same in the menu as in the layer,
    // where the panels were placed by them.
    offer.menu->setPosition(0, 0);
    node.addChild(offer.menu);

    setContinueOfferVisible(false);
}

// Runs from the delayed call that gameover schedules. It either ends the run or prices the offer
// and shows it.
void RunContinues::continueCrystals() {
    // The battle holds still behind the offer; the offer's own buttons still take touches.
    stage_.view.screen->pause();
    setNextButtonVisible(false);
    // With no retries left the offer stays hidden and its counters are untouched.
    if (stage_.endOfRun->retriesLeft <= 0) {
        hooks_.gameOverResult();
        return;
    }
    stage_.endOfRun->crystalsAvailable = stage_.progress->runScore;
    offer.crystalsLabel->setString(std::to_string(stage_.endOfRun->crystalsAvailable));

    // `set` may leave the count anywhere: the cost stays within int and is never below one step.
    const int64_t offered = std::max(stage_.endOfRun->continuesOffered, 0);
    // The price rises with each offer made, accepted or not: with two behind it, the third costs
    // 500 * 3 = 1500. The product is taken in 64 bits so that it can be capped before it is
    // narrowed to int.
    stage_.endOfRun->continueCost = static_cast<int>(std::min<int64_t>(
        int64_t{EndOfRunState::kContinueCostStep} * (offered + 1), std::numeric_limits<int>::max()));
    stage_.endOfRun->continuesOffered = saturatingAdd(static_cast<int>(offered), 1);
    offer.costLabel->setString(std::to_string(stage_.endOfRun->continueCost));
    // A longer price, such as 1000 after 500, widens the label, so it is placed again to keep its
    // gap from the icon.
    placeCostLabel();
    offer.retriesLabel->setString("RETRIES LEFT " + std::to_string(stage_.endOfRun->retriesLeft));
    // A continue the run cannot pay looks disabled; YES still answers, with the refusal.
    const bool affordable = stage_.progress->runScore >= stage_.endOfRun->continueCost;
    // The two YES panels lie on the same spot and opacity picks one. Visibility could not hold the
    // choice, since setContinueOfferVisible below turns on every child of the layer.
    offer.yesPanel->setOpacity(affordable ? 255 : 0);
    offer.yesPanelOff->setOpacity(affordable ? 0 : 255);
    offer.yesLabel->setTextColor(affordable ? battle_style::kTextColour : eng::colors::gray);

    stage_.view.layers->endMenuOverlay->setVisible(true);
    setContinueOfferVisible(true);
}

// Covers whatever the end menu layer holds, not just the widgets built here. YES and NO are
// children of the menu rather than of the layer, so the loop misses them and they are set by
// themselves.
void RunContinues::setContinueOfferVisible(bool visible) {
    for (const eng::NodePtr& child : stage_.view.layers->endMenu->getChildren()) child->setVisible(visible);
    offer.yes->setVisible(visible);
    offer.no->setVisible(visible);
}

// Call after each change of the cost text, since the position depends on the label's width. With
// the icon at 400 and 40 wide, a label 30 wide goes to 400 + 24 + 15 = 439.
void RunContinues::placeCostLabel() {
    // Right of the icon, whatever the width of the price.
    const eng::Sprite& icon = *offer.crystalIcon;
    offer.costLabel->setPosition(
        icon.getPositionX() + 0.6f * end_widgets::width(icon) + 0.5f * end_widgets::width(*offer.costLabel),
        icon.getPositionY());
}
