#pragma once

#include <memory>

namespace eng {
class Label;
class Sprite;
}  // namespace eng

// Labels and pictures of the heads-up display.
struct HudNodes {
    std::shared_ptr<eng::Label> zoneLabel;
    std::shared_ptr<eng::Label> speedLabel;
    std::shared_ptr<eng::Label> specialCountdownLabel;
    std::shared_ptr<eng::Label> specialPrompt;
    std::shared_ptr<eng::Label> scoreLabel;
    std::shared_ptr<eng::Label> monstersLabel;
    std::shared_ptr<eng::Label> mainAmmoLabel;
    std::shared_ptr<eng::Sprite> mainWeaponIcon;
    std::shared_ptr<eng::Label> secondaryAmmoLabel;
    std::shared_ptr<eng::Sprite> secondaryWeaponIcon;
    std::shared_ptr<eng::Label> waveBanner;
    std::shared_ptr<eng::Label> objectiveLabel;
    std::shared_ptr<eng::Sprite> shipPartIcon;
    std::shared_ptr<eng::Label> shipPartLabel;
    std::shared_ptr<eng::Label> movePrompt;
    std::shared_ptr<eng::Sprite> gesture;
    std::shared_ptr<eng::Label> highScoreLabel;
    std::shared_ptr<eng::Sprite> lowAmmoSign;
};

// The tutorial pictures.
struct HintPictures {
    std::shared_ptr<eng::Sprite> ammo;
    std::shared_ptr<eng::Sprite> special;
    std::shared_ptr<eng::Sprite> weapons;
    std::shared_ptr<eng::Sprite> portal;
    std::shared_ptr<eng::Sprite> card;  // the monster hint card; its picture changes per hint
};

// The special gauge: a fill bar, and a shade that covers its uncharged part from the right.
struct SpecialGauge {
    std::shared_ptr<eng::Sprite> fill;
    std::shared_ptr<eng::Sprite> shade;
    std::shared_ptr<eng::Sprite> unlock;
};

// The carrier boss's hit points.
struct BossGauge {
    float maxHitPoints = 1.0f;
    float hitPoints = 1.0f;
    float fillScale = 0.0f;  // the fill's full horizontal scale
    std::shared_ptr<eng::Sprite> shade;
    std::shared_ptr<eng::Sprite> fill;  // child of the shade
    std::shared_ptr<eng::Label> label;
};
