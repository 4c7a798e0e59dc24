#include "game/app/screens.h"

#include <array>

#include "engine/core/director.h"
#include "game/app/main_menu.h"
#include "game/app/splash_layer.h"
#include "game/battle/hello_world.h"
#include "game/bonus/bonus_stage.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "game/map/map_scene.h"

namespace {

using Factory = eng::ScenePtr (*)();

struct ScreenEntry {
    std::string_view name;
    Factory factory;  // null: the screen is not part of this build
    // The screen the game always shows it over, pushed over that one as the game pushes it.
    Factory beneath = nullptr;
    eng::Transition entrance = {};
};

// The bonus stage only ever covers a battle: it opens over a fresh one with the portal's tiles.
constexpr float kPortalTilesSeconds = 1.0f;

const std::array<ScreenEntry, 6> kScreens{{
    {kSplashScreen, &CSplashLayer::scene},
    {"menu", &MainMenu::createScene},
    {"map", &MapScene::createScene},
    {"battle", &HelloWorld::createScene},
    {"hangar", &UpgradeMenuScene2::createScene2},
    {"bonus", &BonusStage::createScene, &HelloWorld::createScene,
     eng::Transition::turnOffTiles(kPortalTilesSeconds)},
}};

const ScreenEntry* entryNamed(std::string_view name) {
    for (const ScreenEntry& entry : kScreens)
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace

eng::ScenePtr createScreen(std::string_view name) {
    const ScreenEntry* entry = entryNamed(name);
    return entry && entry->factory ? entry->factory() : nullptr;
}

bool openScreen(eng::Director& director, std::string_view name) {
    const ScreenEntry* entry = entryNamed(name);
    if (!entry || !entry->factory) return false;
    if (!entry->beneath) {
        eng::ScenePtr screen = entry->factory();
        if (!screen) return false;
        director.runWithScene(std::move(screen));
        return true;
    }
    // The screen beneath is set up first, as it is in play.
    eng::ScenePtr beneath = entry->beneath();
    if (!beneath) return false;
    eng::ScenePtr screen = entry->factory();
    if (!screen) return false;
    director.runWithScene(std::move(beneath));
    director.pushScene(std::move(screen), entry->entrance);
    return true;
}

bool screenIsBuilt(std::string_view name) {
    const ScreenEntry* entry = entryNamed(name);
    return entry && entry->factory != nullptr;
}

std::vector<std::string> screenNames() {
    std::vector<std::string> names;
    for (const ScreenEntry& entry : kScreens)
        if (entry.name != kSplashScreen) names.emplace_back(entry.name);
    return names;
}
