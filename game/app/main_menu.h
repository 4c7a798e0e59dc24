#pragma once

#include <memory>

#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/state_visitor.h"
#include "engine/math/geometry.h"

namespace eng {
class KeyValueStore;
class Menu;
class MenuItemLabel;
class Sprite;
}  // namespace eng

// The main menu: configures the advertising service and the equipment defaults, then offers
// PLAY (to the zone map) over a twinkling star field. The co-op entry exists but is never shown.
class MainMenu : public eng::Layer, public eng::StateSource {
public:
    static constexpr eng::Color3B kMenuTextColor{253, 192, 130};
    static constexpr float kItemFontSize = 20;
    static constexpr float kBobSeconds = 1.0f;
    static constexpr float kBobFraction = 0.15f;  // of the item's box height

    MainMenu();
    static std::shared_ptr<MainMenu> create();
    static eng::ScenePtr createScene();

    const char* typeName() const override { return "MainMenu"; }
    bool init() override;
    void update(float dt) override;
    void visitState(eng::StateVisitor& v) override;

    void showMap();
    void COOP_func();

    eng::MenuItemLabel* playItem() const { return playItem_.get(); }
    eng::MenuItemLabel* coopItem() const { return coopItem_.get(); }
    eng::Layer* frontLayer() const { return frontLayer_.get(); }
    double nextStarTime() const { return nextStarTime_; }

private:
    void buildBackground();
    void buildMenu();

    eng::KeyValueStore& store_;
    eng::Size window_;
    double nextStarTime_ = 0;  // the first star comes on the first frame
    std::shared_ptr<eng::Layer> frontLayer_;
    std::shared_ptr<eng::Layer> spareLayer_;
    std::shared_ptr<eng::Menu> menu_;
    std::shared_ptr<eng::MenuItemLabel> playItem_;
    std::shared_ptr<eng::MenuItemLabel> coopItem_;
    bool adsEnabled_ = false;
};
