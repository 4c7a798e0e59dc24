#pragma once

#include <memory>

namespace eng {
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace eng

// The continue offer and the result screen's counters.
struct EndOfRunState {
    static constexpr int kRetries = 3;
    static constexpr int kContinueCostStep = 500;  // the n-th offer costs n times this

    int retriesLeft = 0;  // initialize_continue gives the run its retries
    int continuesOffered = 0;
    int continueCost = 0;
    int crystalsAvailable = 0;  // the run score when the offer opened
    // The result's count-up: the score counts down while the crystals count up to the target.
    int resultTarget = 0;
    int scoreShown = 0;
    int crystalsShown = 0;
    int countStep = 0;
    bool counting = false;
    double nextCoinSoundMs = 0;
    bool resultShown = false;  // a run is banked once: the first result screen closes the battle
};

// The continue offer's widgets, built once and shown or hidden.
struct ContinueOfferNodes {
    std::shared_ptr<eng::Label> title;
    std::shared_ptr<eng::Sprite> crystalIcon;
    std::shared_ptr<eng::Label> forLabel;
    std::shared_ptr<eng::Label> costLabel;
    std::shared_ptr<eng::Label> retriesLabel;
    std::shared_ptr<eng::Sprite> animatedCrystal;
    std::shared_ptr<eng::Label> crystalsLabel;
    std::shared_ptr<eng::Menu> menu;
    std::shared_ptr<eng::MenuItem> yes;
    std::shared_ptr<eng::MenuItem> no;
    eng::Label* yesLabel = nullptr;  // YES's caption, owned by its item
    // The panels behind YES and NO; YES has a dimmed one for a continue the run cannot pay.
    std::shared_ptr<eng::Sprite> yesPanel;
    std::shared_ptr<eng::Sprite> yesPanelOff;
    std::shared_ptr<eng::Sprite> noPanel;
};

// The labels of the result screen that is showing, made anew each time one opens.
struct ResultNodes {
    std::shared_ptr<eng::Label> title;
    std::shared_ptr<eng::Label> scoreNumber;
    std::shared_ptr<eng::Label> crystalsLabel;
    std::shared_ptr<eng::Label> crystalsNumber;
    std::shared_ptr<eng::Menu> menu;
};

// The button that leads from a completed zone to its result.
struct NextButtonNodes {
    std::shared_ptr<eng::Menu> menu;
    std::shared_ptr<eng::Sprite> blink;
};
