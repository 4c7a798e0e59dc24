// The panel that offers a rewarded video over the game-over result, and its result state.
#include "engine/core/input/touch.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/ads/ad_service.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_style.h"
#include "game/battle/video/battle_video.h"

namespace {

// Builds a hidden modal panel once, then moves it between three states: hidden, offer and result.
// setUp must come first, because the later methods reach the layers, the clock and the hooks
// through what it stores. YES asks the ad service for a video and leaves the panel up; the outcome
// comes back through showOfferResult, which swaps the choice for OK. NO and OK both close the
// panel through show_offerWall(false).
constexpr float kTextFontSize = 15.0f;
constexpr float kButtonFontSize = 20.0f;
constexpr float kTextWidth = 275.0f;

// The button starts hidden and disabled, so it can't be pressed until show_offerWall or
// showOfferResult turns it on.
std::shared_ptr<eng::MenuItemLabel> panelButton(const char* text, eng::Color3B colour, float scale,
                                                eng::MenuItem::Callback action) {
    auto label = eng::Label::createWithTTF(text, battle_style::kFont, kButtonFontSize);
    label->setTextColor(colour);
    auto item = eng::MenuItemLabel::create(label, std::move(action));
    item->setScale(scale);
    item->setVisible(false);
    item->setEnabled(false);
    return item;
}

}  // namespace

void BattleVideo::setUp(const VideoStage& stage, VideoHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

void BattleVideo::initialize_offerWall() {
    VideoOffer& video = state;
    const float scaleX_ = stage_.screen.scale.x;
    const float W = stage_.screen.window.width;
    const float H = stage_.screen.window.height;

    video.panel = eng::Sprite::create("prompt.png");
    video.panel->setVisible(false);
    video.panel->setScale(scaleX_, 2 * scaleX_);
    video.panel->setPosition(W / 2, H / 2);

    video.text =
        eng::Label::createWithTTF("WATCH VIDEO FOR FREE CRYSTALS", battle_style::kSmallFont, kTextFontSize,
                                  {kTextWidth, 0}, eng::TextHAlign::Center, eng::TextVAlign::Center);
    video.text->setVisible(false);
    video.text->setScale(scaleX_);
    video.text->setAnchorPoint({0.5f, 0.5f});
    video.text->setTextColor(eng::colors::yellow);
    video.text->setPosition(W / 2, 0.575f * H);

    video.yes = panelButton("YES", eng::colors::green, scaleX_, [this](eng::Node*) { POKKT_offerWall(); });
    video.no =
        panelButton("NO", battle_style::kTextColour, scaleX_, [this](eng::Node*) { show_offerWall(false); });
    video.ok =
        panelButton("OK", battle_style::kTextColour, scaleX_, [this](eng::Node*) { show_offerWall(false); });
    video.ok->setTag(VideoOffer::kOkTag);

    const eng::Vec2 panelAt = video.panel->getPosition();
    const float panelHeight = video.panel->getBoundingBox().size.height;
    const eng::Size yesBox = video.yes->getBoundingBox().size;
    // With the panel centred at y 300 and 200 high, and a button 30 high, 300 - 80 + 15 gives 235.
    // The button's lower edge is then at 220, a tenth of the panel's height above its bottom edge
    // at 200.
    const float buttonsY = panelAt.y - 0.4f * panelHeight + 0.5f * yesBox.height;
    // Both offsets use the width of YES, so the pair sits evenly about the centre: x 400 and width
    // 50 give 346 and 454.
    video.yes->setPosition(0.99f * panelAt.x - yesBox.width, buttonsY);
    video.no->setPosition(1.01f * panelAt.x + yesBox.width, buttonsY);
    video.ok->setPosition(panelAt.x, buttonsY);

    video.menu = eng::Menu::create();
    video.menu->setPosition(0, 0);
    video.menu->addItem(video.yes);
    video.menu->addItem(video.no);
    video.menu->addItem(video.ok, 0, VideoOffer::kOkTag);

    // The panel is modal: its dimmed backdrop takes every touch its own buttons (above it) leave.
    auto blocker = std::make_shared<eng::TouchListener>();
    blocker->swallowTouches = true;
    // Claims a touch only while the overlay is visible; otherwise the hidden panel would swallow
    // touches meant for what lies beneath.
    blocker->onBegan = [this](const eng::Touch&) { return stage_.layers->offerwallOverlay->isVisible(); };
    stage_.layers->offerwallOverlay->addTouchListener(blocker);

    stage_.layers->offerwall->addChild(video.panel);
    stage_.layers->offerwall->addChild(video.text);
    stage_.layers->offerwall->addChild(video.menu);
}

void BattleVideo::show_offerWall(bool show) {
    VideoOffer& video = state;
    stage_.layers->offerwallOverlay->setVisible(show);
    // This reaches the menu but not the items in it, which keep a visibility of their own, so YES
    // and NO are switched separately below.
    for (const eng::NodePtr& child : stage_.layers->offerwall->getChildren()) child->setVisible(show);
    // OK keeps whatever the last result left it as.
    for (const eng::NodePtr& item : video.menu->getChildren())
        if (item->getTag() != VideoOffer::kOkTag) item->setVisible(show);
    video.yes->setEnabled(show);
    video.no->setEnabled(show);
    // Nor do the result's buttons beneath take keys while it is up.
    hooks_.resultButtonsEnabled(!show);
    // Closing over a finished battle resumes it and asks for the recount whichever button was
    // pressed, NO included, even if no reward was paid.
    if (!show && stage_.clock->gameOver) {
        hooks_.resumeBattle();
        video.recount = true;
    }
}

void BattleVideo::POKKT_offerWall() {
    // Set before the request, so an outcome reported during the call itself would still count.
    state.awaitingOutcome = true;
    ads::adService().getVideo(ads::kVideoScreenName);
}

// Changes the panel's contents but doesn't show the overlay, so the panel must already be open for
// the result to be seen.
void BattleVideo::showOfferResult(const std::string& text) {
    VideoOffer& video = state;
    video.text->setString(text);
    for (const eng::NodePtr& item : video.menu->getChildren())
        item->setVisible(item->getTag() == VideoOffer::kOkTag);
    video.yes->setEnabled(false);
    video.no->setEnabled(false);
    video.ok->setEnabled(true);
}

std::string BattleVideo::offerPanelState() const {
    if (!stage_.layers->offerwallOverlay->isVisible()) return "hidden";
    // Both checks are needed: OK stays visible after a first result, so a reopened panel has OK
    // and YES visible and still counts as an offer.
    return state.ok->isVisible() && !state.yes->isVisible() ? "result" : "offer";
}
