/*
 * Builds the zone map screen and runs it until another scene takes over. The init step clears a
 * replay flag, records the window size, resets time scale and music volume, then stacks the
 * backdrop, a button layer, the map and the hangar button. Two static functions turn the stored
 * progress number into open zones and lit portals without touching any state, so both can be
 * called without a map. From then on update feeds the drifting stars, while the button and back
 * key callbacks replace the scene.
 */
#include "game/map/map_scene.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/log.h"
#include "engine/store/key_value_store.h"
#include "game/common/back_key.h"
#include "game/common/background_stars.h"
#include "game/common/front_screen_setup.h"
#include "game/common/galaxy_backdrop.h"
#include "game/common/game_clock.h"
#include "game/common/game_manager.h"
#include "game/common/screen_pattern.h"
#include "game/common/screen_registry.h"
#include "game/progress/progress_keys.h"

namespace {
constexpr float kHangarBackOpacity = 100;
}  // namespace

// The store is kept as a reference taken from the current director, so a director must be current
// before a map is constructed, and its store must outlive the map.
MapScene::MapScene() : store_(eng::Director::current()->store()) {}

std::shared_ptr<MapScene> MapScene::create() { return screen_pattern::create<MapScene>(); }

eng::ScenePtr MapScene::createScene() { return screen_pattern::scene<MapScene>(screen_pattern::World::None); }

int MapScene::openZoneCount(int accomplishedZone) {
    // 0 (nothing completed) still opens zone 1; 5 (all four completed) and anything beyond,
    // which only a zone past the fourth could write, open all four.
    if (accomplishedZone < 1) return 1;
    if (accomplishedZone > kZones) return kZones;
    return accomplishedZone;
}

// A zone's portals light once the stored value has moved at least two past its index. With 3
// stored, indexes 0 and 1 are lit and 2 is not; with 5 all four are, since 3 < 4. An index outside
// 0 to 3 gives false.
bool MapScene::portalsLit(int zoneIndex, int accomplishedZone) {
    return zoneIndex >= 0 && zoneIndex < kZones && zoneIndex < accomplishedZone - 1;
}

bool MapScene::init() {
    if (!eng::Layer::init()) return false;
    eng::Director& director = *eng::Director::current();

    // Each opening of the map clears this flag, as the main menu's defaults do, and commits it
    // before anything is built.
    store_.setBool(std::string(keys::kPlayAgain), false);
    store_.commit();
    // The logged number goes through clampStored, so a stored 9 appears as 5.
    eng::logf(
        "accomplishedZone %d",
        keys::clampStored(keys::kAccomplishedZone, store_.getInteger(std::string(keys::kAccomplishedZone))));

    // Read first because the backdrop, the hangar button's corner and the stars are all placed
    // from it.
    window_ = director.getWinSize();
    loadFrontScreenAtlases();

    startFrontScreenAudio(director.audio());
    // A battle left behind may have slowed time (a death, a hint card, the special laser) and
    // halved the music; the map and its 3 s of loading run as they are meant to.
    director.setTimeScale(1.0f);
    director.audio().setBackgroundMusicVolume(1.0f);

    addChild(galaxyBackdrop(window_));

    buttonLayer_ = eng::Layer::create();
    addChild(buttonLayer_, 1);

    initialize_map();
    showMap();
    buildHangarButton();
    addBackKey(*this, [] { eng::Director::current()->replaceScene(createScreen("menu")); });
    scheduleUpdate();
    return true;
}

// Both pictures hang from the window's top left corner: anchor {0, 1} is their own top left, so
// scaling grows them right and down and never off the screen.
void MapScene::buildHangarButton() {
    const float sx = CGameManager::Instance()->GetScaleX();
    const eng::Vec2 topLeft{0, window_.height};

    auto back = eng::Sprite::create("upgradesBt_back.png");
    back->setOpacity(kHangarBackOpacity);
    back->setScale(sx);
    back->setAnchorPoint({0, 1});
    back->setPosition(topLeft);
    buttonLayer_->addChild(back);

    // The callback holds a plain pointer to the map, so the item must not be used after the map is
    // gone.
    hangarItem_ = eng::MenuItemSprite::createWithImages("upgradesBt.png", "upgradesBt_1.png",
                                                        [this](eng::Node*) { goToUpgrades(); });
    hangarItem_->setScale(sx);
    hangarItem_->setAnchorPoint({0, 1});
    hangarItem_->setPosition(topLeft);
    auto menu = eng::Menu::create();
    // With the menu at the origin, the item's position means the same point as the backing
    // picture's.
    menu->setPosition(0, 0);
    menu->addItem(hangarItem_);
    buttonLayer_->addChild(menu);
}

// The frame time is ignored: stars are due by the game clock, measured against nextStarTime_.
void MapScene::update(float) { background_stars::spawnIfDue(*this, window_, gameClockMs(), nextStarTime_); }

void MapScene::visitState(eng::StateVisitor& v) {
    v.value("windowWidth", static_cast<double>(window_.width));
    v.value("windowHeight", static_cast<double>(window_.height));
    v.field("nextStarTime", nextStarTime_);
    v.value("accomplishedZone", accomplishedZone_);
    v.value("openZones", openZones_);
    v.beginGroup("zones");
    // Groups are named from 1, while the tests inside use the index from 0.
    for (int i = 0; i < kZones; ++i) {
        const std::string name = std::to_string(i + 1);
        v.beginGroup(name.c_str());
        v.value("open", i < openZones_);
        v.value("completed", i < openZones_ - 1);
        v.value("portalsLit", portalsLit(i, accomplishedZone_));
        v.endGroup();
    }
    v.endGroup();
    // The loading lock is read again by every press; the rest records what the map did.
    v.field("loading", loading_);
    v.value("chosenZone", chosenZone_);
    v.value("chosenSubZone", chosenSubZone_);
    v.value("firstLoadingPicture", firstLoadingPicture_);
    v.value("secondLoadingPicture", secondLoadingPicture_);
    v.value("battlePushed", battlePushed_);
}
