// Set-up of the heads-up display: labels, prompts and the two gauges.
#include <algorithm>

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_style.h"
#include "game/battle/hello_world.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/items/item_state.h"
#include "game/battle/special/special_laser_state.h"
#include "game/battle/weapons/weapon_state.h"
#include "game/progress/progress_keys.h"

namespace {

// Creates a label in the HUD font and adds it to the given parent. Scale, anchor and position are
// left to the caller.
std::shared_ptr<eng::Label> hudLabel(eng::Node& hud, const std::string& text, float size,
                                     eng::Color3B colour = battle_style::kTextColour) {
    auto label = eng::Label::createWithTTF(text, battle_style::kFont, size);
    label->setTextColor(colour);
    hud.addChild(label);
    return label;
}

// The bounding box takes in the node's scale, so measure only after the scale is set.
eng::Size boxSize(const eng::Node& node) { return node.getBoundingBox().size; }

}  // namespace

// Creates the labels and icons that `placeHudLabels` later positions, so it must run first. Some
// start hidden by visibility and others by zero opacity; showing one again means undoing the same
// property.
void HelloWorld::buildHudLabels() {
    eng::Node& layer = *layers.hud;
    const float base = battle_style::kBaseFontSize;
    const float sX = scaleX_, sY = scaleY_;

    hud.zoneLabel = hudLabel(
        layer, "ZONE " + std::to_string(progress.zoneNumber) + " WAVE " + std::to_string(progress.waveNumber),
        base);
    hud.zoneLabel->setScale(sX);

    // The cast drops the fraction, so a speed of 7.9 reads as 7.
    hud.speedLabel = hudLabel(layer, "SPEED: " + std::to_string(static_cast<int>(input.podSpeed)), base);
    hud.speedLabel->setScale(sX);
    hud.speedLabel->setVisible(false);

    hud.specialCountdownLabel = hudLabel(layer, "0", 2 * base);
    hud.specialCountdownLabel->setScale(sX, sY);
    hud.specialCountdownLabel->setVisible(false);

    hud.specialPrompt = hudLabel(layer, "DRAG YOUR FINGER AROUND THE SCREEN!", base, eng::colors::yellow);
    hud.specialPrompt->setScale(sX, sY);
    hud.specialPrompt->setVisible(false);

    hud.scoreLabel = hudLabel(layer, "SCORE 0000", base);
    hud.scoreLabel->setScale(sX);

    hud.monstersLabel = hudLabel(layer, "MONSTERS 10", 10);
    hud.monstersLabel->setScale(sX, sY);

    // The inner cast cuts the size to a whole number: a base of 25 gives 37.5 and then 37.
    const float ammoSize = static_cast<float>(static_cast<int>(1.5f * base));
    hud.mainAmmoLabel = hudLabel(layer, ammoText(weapons.slot1Ammo), ammoSize);
    hud.mainAmmoLabel->setScale(sX);
    // The weapon icons show the turret's first picture until the weapon table gives them theirs.
    hud.mainWeaponIcon = eng::Sprite::createWithSpriteFrameName("weap_machinegun.png");
    hud.mainWeaponIcon->setScale(sX);
    layer.addChild(hud.mainWeaponIcon);

    hud.secondaryAmmoLabel = hudLabel(layer, ammoText(weapons.slot2Ammo), ammoSize);
    hud.secondaryAmmoLabel->setScale(sX * 0.7f);
    hud.secondaryWeaponIcon = eng::Sprite::createWithSpriteFrameName("weap_machinegun.png");
    hud.secondaryWeaponIcon->setScale(sX * 0.7f);
    layer.addChild(hud.secondaryWeaponIcon);

    hud.waveBanner = hudLabel(layer, "WAVE 0", 2 * base, eng::colors::yellow);
    hud.waveBanner->setScale(sX, sY);
    hud.waveBanner->setOpacity(0);

    // Wrapped at 600 points, or narrower where 600 scaled would not fit the window: scaled by
    // scale X, a 600-point line is wider than any window (the window is 432 to 528 unscaled points).
    const float wrap = std::min(600.0f, arena.windowSize.width / sX);
    // The wrap width is in unscaled points, because the label is scaled afterwards. A window 960
    // wide at scale 2 gives min(600, 480) = 480, which is drawn 960 wide.
    hud.objectiveLabel =
        eng::Label::createWithTTF("OBJECTIVE: REACH WAVE 10 AND BEAT THE BOSS WHO STOLE YOUR CHEESEBURGER!",
                                  battle_style::kFont, base, {wrap, 0}, eng::TextHAlign::Center);
    hud.objectiveLabel->setTextColor(battle_style::kTextColour);
    hud.objectiveLabel->setScale(sX);
    hud.objectiveLabel->setOpacity(0);
    layer.addChild(hud.objectiveLabel);
}

// Creates the prompt and gesture that `BattleHints::Ready` animates; it also replaces this
// prompt's text. The high score is read from the store once, when the label is made.
void HelloWorld::buildOpeningHud() {
    eng::Node& layer = *layers.hud;
    hud.movePrompt = hudLabel(layer, "SWIPE TO MOVE", battle_style::kBaseFontSize);
    hud.movePrompt->setScale(scaleX_);
    hud.gesture = eng::Sprite::create("gesture.png");
    hud.gesture->setScale(scaleX_, scaleY_);
    layer.addChild(hud.gesture);
    hud.highScoreLabel = hudLabel(layer, "HIGHSCORE " + std::to_string(storedInt(keys::kBestScore)),
                                  battle_style::kBaseFontSize);
    hud.highScoreLabel->setScale(scaleX_, scaleY_);
}

void HelloWorld::buildSpecialGauge() {
    eng::Node& layer = *layers.hud;
    // Both factors come from `scaleX_`, so the bar keeps its proportions when the window's two
    // scales differ.
    const float sx = scaleX_ * 0.35f, sy = scaleX_ * 0.7f;
    specialGauge.fill = eng::Sprite::create("special_bar_fill.png");
    specialGauge.fill->setScale(sx, sy);
    specialGauge.fill->setAnchorPoint({0, 0});
    specialGauge.fill->setPosition(0, 0);
    layer.addChild(specialGauge.fill, 3);

    // Anchored at the fill's right end: a negative horizontal scale covers the bar from the right.
    specialGauge.shade = eng::Sprite::create("special_bar_shade.png");
    specialGauge.shade->setScale(sx, sy);
    specialGauge.shade->setAnchorPoint({0, 0.5f});
    // Read after the fill is scaled. As the fill is anchored by its lower left corner at the
    // origin, its width is also the x of its right end, and half its height is its middle line.
    const eng::Size fill = boxSize(*specialGauge.fill);
    specialGauge.shade->setPosition(fill.width, fill.height / 2);
    layer.addChild(specialGauge.shade, 3);

    specialGauge.unlock = eng::Sprite::create("unlock2.png");
    specialGauge.unlock->setScale(scaleX_ * 0.65f);
    specialGauge.unlock->setAnchorPoint({0, 0});
    specialGauge.unlock->setPosition(0, 0);
    specialGauge.unlock->setVisible(false);
    layer.addChild(specialGauge.unlock, 3);

    // The full scale and the starting charge are set before `gauge_update` is called. A
    // `chargeSpan` of 1000 starts the charge at -1000; the cast comes before the minus, so the
    // negation is done on an int.
    special.fillScale = specialGauge.fill->getScaleX();
    special.charge = -static_cast<int>(special.chargeSpan);
    gauge_update();
    initialize_specialLaser();
}

void HelloWorld::buildBossGauge() {
    eng::Node& layer = *layers.hud;
    const eng::Size win = arena.windowSize;
    bossGauge.shade = eng::Sprite::create("boss_gauge_shade.png");
    bossGauge.shade->setScale(scaleX_ * 0.8f * 0.7f, scaleX_);
    bossGauge.shade->setPosition(win.width / 2, win.height * 0.2f);
    bossGauge.shade->setOpacity(0);
    layer.addChild(bossGauge.shade);

    bossGauge.fill = eng::Sprite::create("boss_gauge_fill.png");
    bossGauge.fill->setAnchorPoint({0, 0});
    bossGauge.fill->setPosition(0, 0);
    bossGauge.fill->setVisible(false);
    bossGauge.fill->setOpacity(0);
    // As a child of the shade, the fill takes on the shade's position and scale, and its (0, 0) is
    // the shade's lower left corner. That is why it gets no window scale of its own.
    bossGauge.shade->addChild(bossGauge.fill);

    bossGauge.label = hudLabel(layer, "BOSS", battle_style::kBaseFontSize);
    bossGauge.label->setScale(scaleX_);
    bossGauge.label->setPosition(bossGauge.shade->getPosition());
    bossGauge.label->setOpacity(0);
    // Taken while the bar is still at full width. `boss_HP_update` shrinks the fill's own scale,
    // so reading it after an update would record a shortened bar as full.
    bossGauge.fillScale = bossGauge.fill->getScaleX();
}

// Positions nodes that must all exist by now, including the ship part's icon and label and the low
// ammunition sign, which the builders above do not create. The order matters where one node's
// place is worked out from another's.
void HelloWorld::placeHudLabels() {
    const float W = arena.windowSize.width, H = arena.windowSize.height;
    // The anchor picks which point of the node lands on (x, y), so a top left anchor at (0, H)
    // tucks it into the window's corner.
    auto place = [](eng::Node& node, eng::Vec2 anchor, float x, float y) {
        node.setAnchorPoint(anchor);
        node.setPosition(x, y);
    };
    const eng::Vec2 topMiddle{0.5f, 1}, rightMiddle{1, 0.5f}, bottomMiddle{0.5f, 0}, topLeft{0, 1},
        bottomRight{1, 0}, centre{0.5f, 0.5f};

    place(*hud.zoneLabel, topMiddle, W / 2, H);
    place(*hud.speedLabel, rightMiddle, W, H / 2);
    place(*hud.specialPrompt, bottomMiddle, W / 2, boxSize(*hud.specialPrompt).height * 3.5f);
    // Reads the special prompt's position, so it has to follow the line that places the prompt.
    placeSpecialCountdown();
    place(*hud.scoreLabel, topLeft, 0, H);
    place(*hud.monstersLabel, topLeft, 0, H - boxSize(*hud.scoreLabel).height);
    place(*hud.mainAmmoLabel, bottomRight, W, boxSize(*hud.mainAmmoLabel).height / 2);
    const eng::Size mainLabel = boxSize(*hud.mainAmmoLabel);
    // The factor 1.02 leaves a small gap between icon and label: with W 480 and a label 100 wide,
    // the icon's right edge is at 378.
    place(*hud.mainWeaponIcon, bottomRight, W - mainLabel.width * 1.02f, mainLabel.height / 2);
    place(*hud.secondaryAmmoLabel, bottomRight, W, 0);
    place(*hud.waveBanner, centre, W / 2, H - 3 * hud.waveBanner->getContentSize().height);
    // Leaves a gap of a fifth of the banner's height. With the banner's centre at 650, its height
    // 50 and the objective's 40, the centre is 650 - 35 - 20 = 595, so the text's top is 615 and
    // the banner's bottom 625.
    place(*hud.objectiveLabel, centre, W / 2,
          hud.waveBanner->getPositionY() - boxSize(*hud.waveBanner).height * 0.7f -
              boxSize(*hud.objectiveLabel).height / 2);
    place(*hud.shipPartIcon, topLeft, W * 0.02f,
          H - boxSize(*hud.scoreLabel).height - boxSize(*hud.monstersLabel).height);
    const eng::Size icon = boxSize(*hud.shipPartIcon);
    // Centres the label on the icon's middle, though both are anchored by their top left corners.
    // An icon with its top at 700 and height 60 has its middle at 670; a label 20 high gets its
    // top at 680 and spans 660 to 680.
    place(*hud.shipPartLabel, topLeft, W * 0.02f + icon.width + W * 0.02f,
          hud.shipPartIcon->getPositionY() - icon.height / 2 + boxSize(*hud.shipPartLabel).height / 2);
    // Shares the top left corner with the score and monster labels; `applyTutorialDone` hides
    // either those two or this one.
    place(*hud.highScoreLabel, topLeft, 0, H - boxSize(*hud.zoneLabel).height);
    hud.lowAmmoSign->setVisible(false);
}

// The special laser's title and countdown sit just above its prompt, in the lower middle of the
// screen where no HUD label is: the wave banner and the objective take the top middle.
void HelloWorld::placeSpecialCountdown() {
    eng::Label& countdown = *hud.specialCountdownLabel;
    const eng::Label& prompt = *hud.specialPrompt;
    countdown.setAnchorPoint({0.5f, 0});
    // The prompt is anchored by its bottom edge, so 1.3 heights clears it: a prompt at y 70 and 20
    // high ends at 90, and the countdown starts at 96.
    countdown.setPosition(prompt.getPositionX(), prompt.getPositionY() + boxSize(prompt).height * 1.3f);
}

// Chooses between the two HUD layouts. It must run after the labels are placed and the hint
// pictures exist, as it overrides their visibility and moves the special prompt.
void HelloWorld::applyTutorialDone() {
    if (tutorial.tutorialDone) {
        // Comes before the prompt is moved below, because that step measures the ammunition item's
        // button.
        initialize_items();
        initialize_shop();
        hud.scoreLabel->setVisible(false);
        hud.monstersLabel->setVisible(false);
        hints.ammo->setVisible(false);
        hints.special->setVisible(false);
        hints.weapons->setVisible(false);
        // Lifts the prompt clear of the item button: a button 60 high and a prompt 20 high give y
        // 60 + 40 = 100. The bottom middle anchor set earlier still applies.
        hud.specialPrompt->setPosition(
            arena.windowSize.width / 2,
            boxSize(*items.ammo.button).height + 2 * boxSize(*hud.specialPrompt).height);
        // The countdown's place was worked out from the prompt's old position, so it must be
        // worked out again or it would stay behind.
        placeSpecialCountdown();
    } else {
        hud.highScoreLabel->setVisible(false);
    }
}
