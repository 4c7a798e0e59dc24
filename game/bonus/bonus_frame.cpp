// The stage's frame: the countdown, the pick-ups, the window's edges and the end's count-up.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/bonus/bonus_stage.h"
#include "game/common/game_clock.h"
#include "game/common/saturating_add.h"

namespace {
constexpr float kBonusPulseSeconds = 0.2f;
constexpr float kPulseScale = 1.5f;
constexpr float kEdgeInset = 10;
constexpr int kPulseTag = 1;
constexpr int kFlashTag = 2;
}  // namespace

void BonusStage::update(float) {
    showCountdown();
    pickUpCrystals();
    keepPodInWindow();
    clock.stageClock = gameClockMs();
    countUp();
}

void BonusStage::showCountdown() {
    if (clock.secondsElapsed >= kStageSeconds && !clock.ended) {
        nodes.countdownLabel->setVisible(false);
        nodes.collectedLabel->setVisible(false);
        endBonusStage();
        clock.ended = true;
        return;
    }
    // Past the end the label is hidden; it still follows the seconds, as it always has.
    // Within the stage's seconds: a script's `set` may put the seconds anywhere.
    nodes.countdownLabel->setString(
        std::to_string(std::clamp<int64_t>(int64_t{kStageSeconds} - clock.secondsElapsed, 0, kStageSeconds)));
    nodes.countdownLabel->setPosition(0.5f * window_.width, 0.8f * window_.height);
}

void BonusStage::pickUpCrystals() {
    // Still tested after the end: a crystal that bobs into the stopped pod is still paid.
    const eng::Rect pod = nodes.pod->getBoundingBox();
    for (const auto& crystal : nodes.crystalSprites) {
        if (!crystal->isVisible() || !pod.intersectsRect(crystal->getBoundingBox())) continue;
        tally.crystalsCollected = saturatingAdd(tally.crystalsCollected, 1);
        crystal->setVisible(false);
        tally.reward = saturatingAdd(tally.reward, kCrystalValue);
        eng::Director::current()->audio().playEffect("coin.wav");
        nodes.collectedLabel->setString("Crystals Collected: " + std::to_string(tally.crystalsCollected));
        nodes.collectedLabel->setPosition(0.5f * window_.width, 0.6f * window_.height);
    }
}

void BonusStage::keepPodInWindow() {
    // One edge a frame, in the order right, top, left, bottom.
    eng::Sprite& pod = *nodes.pod;
    const eng::Vec2 p = pod.getPosition();
    if (p.x > window_.width) {
        pod.setPosition(window_.width - kEdgeInset, p.y);
    } else if (p.y > window_.height) {
        pod.setPosition(p.x, window_.height - kEdgeInset);
    } else if (p.x < 0) {
        pod.setPosition(kEdgeInset, p.y);
    } else if (p.y < 0) {
        pod.setPosition(p.x, kEdgeInset);
    } else {
        return;
    }
    nodes.podBody->setVelocity({0, 0});
}

void BonusStage::countUp() {
    if (!clock.overlayShown || tally.displayedReward >= tally.reward || !nodes.countLabel) return;
    if (clock.stageClock > tally.nextCoinTime) {
        tally.nextCoinTime = clock.stageClock + kCoinIntervalMs;
        eng::Director::current()->audio().playEffect("coin.wav");
    }
    // Never past the winnings, even when they are not a whole number of steps.
    tally.displayedReward = std::min(saturatingAdd(tally.displayedReward, kCountStep), tally.reward);
    eng::Label& label = *nodes.countLabel;
    label.setString("x " + std::to_string(tally.displayedReward));
    label.stopActionByTag(kPulseTag);
    label.stopActionByTag(kFlashTag);
    auto pulse = eng::Sequence::create(
        {eng::ScaleTo::create(0, kPulseScale * scaleX_), eng::ScaleTo::create(kBonusPulseSeconds, scaleX_)});
    pulse->setTag(kPulseTag);
    auto flash = eng::Sequence::create({eng::TintTo::create(0, eng::Color3B{255, 255, 0}),
                                        eng::TintTo::create(kBonusPulseSeconds, kMenuTextColor)});
    flash->setTag(kFlashTag);
    label.runAction(pulse);
    label.runAction(flash);
}
