#include "game/app/screens.h"

#include <array>

#include "game/app/main_menu.h"
#include "game/app/splash_layer.h"
#include "game/battle/hello_world.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "game/map/map_scene.h"

namespace {

struct ScreenEntry {
    std::string_view name;
    eng::ScenePtr (*factory)();  // null: the screen is not part of this build yet
};

// The bonus stage lands with its own screen; until then its entry makes nothing.
constexpr std::array<ScreenEntry, 6> kScreens{{
    {kSplashScreen, &CSplashLayer::scene},
    {"menu", &MainMenu::createScene},
    {"map", &MapScene::createScene},
    {"battle", &HelloWorld::createScene},
    {"hangar", &UpgradeMenuScene2::createScene2},
    {"bonus", nullptr},
}};

}  // namespace

eng::ScenePtr createScreen(std::string_view name) {
    for (const ScreenEntry& entry : kScreens)
        if (entry.name == name) return entry.factory ? entry.factory() : nullptr;
    return nullptr;
}

bool screenIsBuilt(std::string_view name) {
    for (const ScreenEntry& entry : kScreens)
        if (entry.name == name) return entry.factory != nullptr;
    return false;
}

std::vector<std::string> screenNames() {
    std::vector<std::string> names;
    for (const ScreenEntry& entry : kScreens)
        if (entry.name != kSplashScreen) names.emplace_back(entry.name);
    return names;
}
