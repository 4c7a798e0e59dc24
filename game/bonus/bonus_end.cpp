// The end of play: the dimmed stage, the overlay that counts the winnings up, and the way back.
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "engine/store/key_value_store.h"
#include "game/bonus/bonus_stage.h"
#include "game/progress/progress_keys.h"

namespace {
constexpr float kBackFontSize = 50;
}  // namespace

void BonusStage::endBonusStage() {
    // One overlay, however often the end is reached.
    if (nodes.endOverlay) return;
    for (const auto& child : getChildren()) child->setColor(kDimColor);
    nodes.podBody->setVelocity({0, 0});

    nodes.endOverlay = eng::Layer::create();
    nodes.endOverlay->setContentSize(getContentSize());

    nodes.crystalIcon = eng::Sprite::createWithSpriteFrameName("asset_crystal_1.png");
    nodes.crystalIcon->setScale(scaleX_, scaleY_);
    nodes.crystalIcon->setPosition(0.4f * window_.width, 0.5f * window_.height);
    nodes.crystalIcon->runAction(eng::RepeatForever::create(eng::Animate::create(nodes.crystalAnimation)));

    nodes.countLabel = eng::Label::createWithTTF("0", kFont, static_cast<float>(baseFontSize_));
    nodes.countLabel->setColor(kMenuTextColor);
    // At the scale its count-up pulse returns it to, from the first frame.
    nodes.countLabel->setScale(scaleX_);
    nodes.countLabel->setPosition(0.6f * window_.width, 0.5f * window_.height);

    auto backLabel = eng::Label::createWithTTF("BACK", kFont, kBackFontSize);
    backLabel->setColor(kMenuTextColor);
    nodes.backItem = eng::MenuItemLabel::create(backLabel, [this](eng::Node*) { previousScene(); });
    nodes.backItem->setPosition(0.5f * window_.width, 0.3f * window_.height);
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    menu->addItem(nodes.backItem);

    nodes.endOverlay->addChild(menu, 1);
    nodes.endOverlay->addChild(nodes.crystalIcon);
    nodes.endOverlay->addChild(nodes.countLabel);
    // Beside the stage, above it, on the scene that holds it.
    if (eng::Node* scene = getParent()) scene->addChild(nodes.endOverlay, getLocalZOrder() + 1);
    clock.overlayShown = true;
}

void BonusStage::previousScene() {
    // Two presses in one frame would otherwise pop the battle as well.
    if (clock.leaving) return;
    clock.leaving = true;
    eng::Director& director = *eng::Director::current();
    director.audio().playEffect("button.wav");
    // The full winnings, however far the count has got; committed so leaving loses nothing.
    store_.setInteger(std::string(keys::kBonusCrystal), tally.reward);
    store_.commit();
    director.popScene();
}
