#include "game/ads/desktop_ad_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/scene.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"

namespace ads {

namespace {
// The stand-in's sizes before its scale (2 at the design size of 960 x 640).
constexpr float kDesignHalfWidth = 480.0f;
constexpr float kDesignHalfHeight = 320.0f;
constexpr float kTitleSize = 16.0f;
constexpr float kCountdownSize = 24.0f;
constexpr float kCloseSize = 12.0f;

constexpr int kStandInZ = 1000;  // over everything a screen draws
constexpr const char* kTickKey = "desktopAds";
const eng::Color3B kTextColour{253, 192, 130};

double nowMs() { return eng::Director::current()->clock().nowMs(); }

// The service's events go to whoever listens; with nobody listening they are dropped.
void send(const char* event, const std::string& payload = "") { deliverAdEvent(event, payload, nullptr); }

}  // namespace

DesktopAdService::DesktopAdService() = default;

DesktopAdService::~DesktopAdService() {
    if (standIn_) standIn_->removeFromParent();
}

void DesktopAdService::startVideoCaching() {
    SimulatedAdService::startVideoCaching();
    if (!isEnabled() || !eng::Director::current()) return;
    // A repeated call keeps the one ticker and only moves the deadline, so two requests before the
    // first is due give a single download event.
    if (!ticker_) {
        ticker_ = eng::Node::create();
        ticker_->resume();  // it is on no scene, yet its checks must run
        ticker_->schedule([this](float) { tick(); }, 0, kTickKey);
    }
    downloadDueMs_ = nowMs() + options_.downloadSeconds * 1000.0;
}

void DesktopAdService::getVideo(const std::string& screenName) {
    SimulatedAdService::getVideo(screenName);
    if (!isEnabled() || playing() || !eng::Director::current()) return;
    showStandIn();
}

void DesktopAdService::tick() {
    retired_ = nullptr;
    const double now = nowMs();
    if (downloading() && now >= downloadDueMs_) {
        // Cleared before the event goes out, so that a listener asking for the next video from
        // inside it keeps the new deadline.
        downloadDueMs_ = -1;
        send(events::kDownloadCompleted);
    }
    if (!playing()) return;
    const double left = videoEndMs_ - now;
    if (left <= 0) {
        finish(true);
        return;
    }
    // Rounded up: 2100 ms left shows 3, and 1 stays until the end, so 0 is never shown.
    countdown_->setString(std::to_string(static_cast<int>(std::ceil(left / 1000.0))));
}

void DesktopAdService::showStandIn() {
    eng::Director& director = *eng::Director::current();
    eng::Scene* scene = director.getRunningScene();
    if (!scene) return;
    const eng::Size win = director.getWinSize();
    standIn_ = eng::LayerColor::create({0, 0, 0}, 255, win);
    // Sized like the rest of the game: a scale of 2 at the 960 x 640 design size, smaller or
    // larger with the window, so its text reads the same on a phone.
    const float scale = std::min(win.width / kDesignHalfWidth, win.height / kDesignHalfHeight);
    auto title = eng::Label::createWithTTF("REWARDED VIDEO", "ka1.ttf", kTitleSize);
    title->setScale(scale);
    title->setTextColor(kTextColour);
    title->setPosition(win.width / 2, win.height * 0.6f);
    standIn_->addChild(title);
    countdown_ = eng::Label::createWithTTF("", "ka1.ttf", kCountdownSize);
    countdown_->setScale(scale);
    countdown_->setTextColor(eng::colors::yellow);
    countdown_->setPosition(win.width / 2, win.height * 0.45f);
    standIn_->addChild(countdown_);
    auto closeLabel = eng::Label::createWithTTF(kCloseText, "ka1.ttf", kCloseSize);
    closeLabel->setTextColor(kTextColour);
    auto close = eng::MenuItemLabel::create(closeLabel, [this](eng::Node*) { closeStandIn(); });
    close->setScale(scale);
    // Clear of the corner: half its own height from the top and the right edge.
    const eng::Size closeBox = close->getBoundingBox().size;
    close->setPosition(win.width - closeBox.width / 2 - closeBox.height / 2, win.height - closeBox.height);
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    menu->addItem(close);
    standIn_->addChild(menu);
    scene->addChild(standIn_, kStandInZ);

    videoEndMs_ = nowMs() + options_.videoSeconds * 1000.0;
    countdown_->setString(std::to_string(static_cast<int>(std::ceil(options_.videoSeconds))));
    eng::logf("ads: playing the stand-in video for %.1f s", options_.videoSeconds);
    send(events::kVideoDisplayed, "video displayed");
}

void DesktopAdService::closeStandIn() {
    if (playing()) finish(false);
}

void DesktopAdService::finish(bool watched) {
    // Taken off the screen first: a listener may open another video. It is kept until the next
    // tick, since the close button that got here is one of its children.
    retired_ = std::move(standIn_);
    countdown_ = nullptr;
    retired_->removeFromParent();
    if (watched) {
        send(events::kVideoCompleted, "video completed");
        send(events::kVideoGratified, std::to_string(options_.reward));
    } else {
        send(events::kVideoSkipped, "video skipped");
    }
    send(events::kVideoClosed, "video closed");
}

}  // namespace ads
