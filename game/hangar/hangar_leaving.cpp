// The ways out: another battle after a loading picture, or back to the zone map.

#include "engine/core/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "game/common/game_random.h"
#include "game/common/screen_registry.h"
#include "game/hangar/upgrade_menu_scene2.h"

namespace {
constexpr float kLoadingScale = 0.8f;
constexpr int kLoadingPictures = 4;
}  // namespace

void UpgradeMenuScene2::playAgain_(eng::Node*) {
    playEffect("button.wav");
    removeAllChildren(true);
    exit_.loadingPicture = static_cast<int>(game_random::choice(kLoadingPictures)) + 1;
    auto picture = eng::Sprite::create("loadingScreen" + std::to_string(exit_.loadingPicture) + "_2.png");
    picture->setScale(kLoadingScale * sx_);
    picture->setPosition(window_.width / 2, window_.height / 2);
    addChild(picture);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kLoadingSeconds), eng::CallFunc::create([this] { play_(); })}));
}

void UpgradeMenuScene2::play_() {
    // The hangar stays beneath the battle; the battle leaves by replacing itself.
    exit_.battlePushed = true;
    eng::Director::current()->pushScene(createScreen("battle"));
}

void UpgradeMenuScene2::goToMap_() {
    playEffect("button.wav");
    eng::Director::current()->replaceScene(createScreen("map"));
}
