// Choosing a zone: the stored choice, the loading pictures and the battle on top of the map.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "engine/resources/resources.h"
#include "engine/store/key_value_store.h"
#include "game/battle/battle_pictures.h"
#include "game/common/game_manager.h"
#include "game/common/game_random.h"
#include "game/common/screen_registry.h"
#include "game/map/map_scene.h"
#include "game/progress/progress_keys.h"

namespace {
constexpr float kLoadingScale = 0.8f;
constexpr int kFirstPictures = 4;
constexpr int kSecondPictures = 2;
}  // namespace

std::shared_ptr<eng::Sprite> MapScene::loadingPicture(int picture) const {
    auto sprite = eng::Sprite::create("loadingScreen" + std::to_string(picture) + "_2.png");
    sprite->setScale(kLoadingScale * CGameManager::Instance()->GetScaleX());
    sprite->setPosition(window_.width / 2, window_.height / 2);
    return sprite;
}

void MapScene::showLoadingScreen(int zoneIndex, int subZone) {
    // The sequence cannot be cancelled or started twice.
    if (loading_) return;
    loading_ = true;
    chosenZone_ = zoneIndex + 1;
    chosenSubZone_ = subZone;
    store_.setInteger(std::string(keys::kCurrentZone), zoneIndex + 1);
    store_.setInteger(std::string(keys::kCurrentSubZone), subZone);
    store_.commit();

    removeAllChildren(true);
    firstLoadingPicture_ = static_cast<int>(game_random::choice(kFirstPictures)) + 1;
    addChild(loadingPicture(firstLoadingPicture_), 1);
    preloadBattlePictures();
    runAction(eng::Sequence::create({eng::DelayTime::create(kLoadingSeconds),
                                     eng::CallFunc::create([this] { createLoadingScreen(); }),
                                     eng::CallFunc::create([this] { play(); })}));
}

void MapScene::preloadBattlePictures() const {
    // The battle loads the same sheets in the same order when it opens; then it finds them loaded.
    const int zoneFace = std::min(chosenZone_, kZones);
    eng::Resources& res = eng::resources();
    std::vector<std::string> files;
    for (const std::string& sheet : battle_pictures::sheets(zoneFace)) {
        res.addSpriteFramesFromFile(sheet);
        if (std::string texture = res.sheetTexture(sheet); !texture.empty())
            files.push_back(std::move(texture));
    }
    for (std::string& image : battle_pictures::images(zoneFace)) files.push_back(std::move(image));
    res.preloadPictures(std::move(files));
}

void MapScene::createLoadingScreen() {
    secondLoadingPicture_ = static_cast<int>(game_random::choice(kSecondPictures)) + 1;
    // The second picture lives for the one frame before the battle covers the map; drawn, it
    // would flash another picture over the one the player has been looking at.
    auto second = loadingPicture(secondLoadingPicture_);
    second->setOpacity(0);
    addChild(second, 1);
}

void MapScene::play() {
    // The map stays beneath the battle; the battle leaves by replacing itself.
    battlePushed_ = true;
    eng::Director::current()->pushScene(createScreen("battle"));
}

void MapScene::goToUpgrades() { eng::Director::current()->replaceScene(createScreen("hangar")); }
