#pragma once

#include <memory>
#include <vector>

#include "engine/math/geometry.h"

namespace eng {
class Label;
class Layer;
class MenuItemLabel;
class PhysicsBody;
class Sprite;
struct Animation;
}  // namespace eng

// The ten seconds of play and the end that follows them.
struct BonusClock {
    int secondsElapsed = 0;
    double stageClock = 0;  // the game clock in ms, read once per frame
    bool ended = false;     // the time is up: touches no longer steer
    bool overlayShown = false;
    bool leaving = false;  // "BACK" was taken: the stage leaves once, whatever else is pressed
};

// What the stage has paid out and how far the end overlay has counted it.
struct BonusTally {
    int crystalsCollected = 0;
    int reward = 0;
    int displayedReward = 0;
    double nextCoinTime = 1.0;  // earlier than any clock reading: the first coin sounds at once
};

// The speed swipes give the pod.
struct BonusSteering {
    float swipeSpeed = 0;
    int lastSector = 0;
};

// The stage's nodes; the scene owns them, these keep them at hand.
struct BonusNodes {
    std::shared_ptr<eng::Sprite> background;
    std::shared_ptr<eng::Sprite> pod;
    std::shared_ptr<eng::PhysicsBody> podBody;
    std::vector<std::shared_ptr<eng::Sprite>> crystalSprites;  // hidden when picked up, never removed
    std::shared_ptr<eng::Label> collectedLabel;
    std::shared_ptr<eng::Label> countdownLabel;
    std::shared_ptr<const eng::Animation> podIdleAnimation;
    std::shared_ptr<const eng::Animation> crystalAnimation;
    // The end overlay, a layer of its own beside the stage so the dimming leaves it alone.
    std::shared_ptr<eng::Layer> endOverlay;
    std::shared_ptr<eng::Sprite> crystalIcon;
    std::shared_ptr<eng::Label> countLabel;
    std::shared_ptr<eng::MenuItemLabel> backItem;
};
