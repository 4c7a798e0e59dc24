#pragma once

#include <memory>
#include <string>

namespace eng {
class Label;
class Menu;
class MenuItemLabel;
class Sprite;
}  // namespace eng

// The rewarded video as the battle sees it: whether one is downloaded, the offer panel shown over
// the game-over result, and what a reward has already paid.
struct VideoOffer {
    bool ready = false;    // a video has arrived; stays set while the scene lives
    bool recount = false;  // closing the panel over the result makes its crystals count up again
    // YES asked the service for a video and neither its reward nor its skip has come yet. A reward
    // with no video asked for (a repeated or stray event) pays nothing.
    bool awaitingOutcome = false;
    // Rewards already added to the stored crystals because the result screen had banked the run.
    int rewardsBanked = 0;

    std::shared_ptr<eng::Sprite> panel;
    std::shared_ptr<eng::Label> text;
    std::shared_ptr<eng::Menu> menu;
    std::shared_ptr<eng::MenuItemLabel> yes;
    std::shared_ptr<eng::MenuItemLabel> no;
    std::shared_ptr<eng::MenuItemLabel> ok;  // tag 1: the only item of the result state

    static constexpr int kOkTag = 1;
};
