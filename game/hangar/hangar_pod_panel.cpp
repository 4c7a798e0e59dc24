// The pod panel: the ship parts the next pod version needs, the next pod, and buying it.

#include <algorithm>

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/node.h"
#include "engine/core/nodes/sprite.h"
#include "game/common/hangar_prices.h"
#include "game/hangar/hangar_style.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "game/progress/progress_keys.h"

using hangar_style::label;
using hangar_style::widthOf;

namespace {
constexpr float kHeadingSize = 15.0f;
constexpr float kCountSize = 10.0f;
constexpr int kAbove = 1;

std::string podPicture(int version) { return "pod (" + std::to_string(version) + ").png"; }
// The pod shown as the next one: never past the last version.
int nextPodShown(int version) { return std::min(version + 1, hangar_prices::kMaxPodVersion); }
// Part pictures of the zone whose parts serve the next version shown.
std::string partFrame(int version, int part) {
    return "zone" + std::to_string(nextPodShown(version) - 1) + "_Part_" + std::to_string(part) + "_1.png";
}
}  // namespace

void UpgradeMenuScene2::initialize_Hangar_() {
    const int v = values_.podVersion;
    pod_.panel = eng::Node::create();
    addChild(pod_.panel);
    pod_.menu = eng::Menu::create();
    pod_.menu->setPosition(0, 0);
    pod_.panel->addChild(pod_.menu);

    pod_.heading = label("REQUIREMENTS", kHeadingSize, sx_, sx_, kMenuTextColor);
    pod_.heading->setPosition(0.5f * window_.width + 0.6f * widthOf(*pod_.heading), 0.8f * window_.height);
    pod_.panel->addChild(pod_.heading, kAbove);

    const float gapToCount = 0.02f * window_.width;
    const float gapToPart = 0.03f * window_.width;
    for (int i = 0; i < 3; ++i) {
        auto part = eng::Sprite::createWithSpriteFrameName(partFrame(v, i + 1));
        part->setScale(0.7f * sx_);
        if (i == 0) {
            part->setPosition(pod_.heading->getPositionX() - widthOf(*pod_.heading) / 2 + widthOf(*part) / 2,
                              0.6f * window_.height);
        } else {
            // The third part keeps its distance by the second part's width, as the panel always had.
            const float previousHalf = i == 2 ? widthOf(*pod_.parts[1]) / 2 : widthOf(*pod_.counts[0]) / 2;
            part->setPosition(pod_.counts[static_cast<std::size_t>(i - 1)]->getPositionX() + gapToPart +
                                  previousHalf + widthOf(*part) / 2,
                              pod_.parts[0]->getPositionY());
        }
        pod_.panel->addChild(part);
        pod_.parts[static_cast<std::size_t>(i)] = part;

        auto count = label("0/1", kCountSize, sx_, sx_, eng::colors::white, hangar_style::kSmallPrint);
        count->setPosition(part->getPositionX() + gapToCount + widthOf(*part) / 2 + widthOf(*count) / 2,
                           part->getPositionY());
        pod_.panel->addChild(count, kAbove);
        pod_.counts[static_cast<std::size_t>(i)] = count;
    }
    refreshPartCounts();

    pod_.nextPod = eng::Sprite::createWithSpriteFrameName(podPicture(nextPodShown(v)));
    pod_.nextPod->setScale(sx_);
    pod_.nextPod->setPosition(pod_.heading->getPositionX(), 0.4f * window_.height);
    pod_.panel->addChild(pod_.nextPod);

    for (const auto& child : pod_.panel->getChildren()) child->setVisible(false);
}

void UpgradeMenuScene2::refreshPartCounts() {
    // The counts are those of the version after the current one; past the last version nothing
    // is ever collected, so they read 0.
    for (int i = 0; i < 3; ++i) {
        const int count = storedInt(keys::shipPartKey(i + 1, values_.podVersion + 1));
        pod_.counts[static_cast<std::size_t>(i)]->setString(std::to_string(count) + "/1");
    }
}

void UpgradeMenuScene2::setPodPicturesFor(int podVersion) {
    pod_.nextPod->setSpriteFrame(podPicture(nextPodShown(podVersion)));
    for (int i = 0; i < 3; ++i)
        pod_.parts[static_cast<std::size_t>(i)]->setSpriteFrame(partFrame(podVersion, i + 1));
    refreshPartCounts();
}

int UpgradeMenuScene2::buyPodVersion() {
    if (values_.podVersion >= hangar_prices::kMaxPodVersion) return 0;
    if (values_.balance < values_.price) {
        not_enough_();
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        if (storedInt(keys::shipPartKey(i + 1, values_.podVersion + 1)) > 0) continue;
        // The first missing part, booster first, refuses the purchase.
        playEffect("error.wav");
        flash(*pod_.parts[static_cast<std::size_t>(i)], eng::colors::red, kMenuTextColor);
        flash(*pod_.counts[static_cast<std::size_t>(i)], eng::colors::red, eng::colors::white);
        return 0;
    }
    playEffect("button.wav");
    const int charge = values_.price;
    values_.balance -= charge;
    ++values_.podVersion;
    values_.price = hangar_prices::podPrice(values_.podVersion);
    main_.itemPicture->setSpriteFrame(podPicture(values_.podVersion));
    main_.itemPicture->setScale(sx_);
    // The parts are checked, not used up.
    setPodPicturesFor(values_.podVersion);
    return charge;
}
