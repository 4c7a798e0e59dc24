#pragma once

#include <memory>

namespace eng {
class Layer;
class LayerColor;
}  // namespace eng

// The seven layers of the battle, in drawing order.
struct BattleLayers {
    std::shared_ptr<eng::Layer> game;  // the arena and everything that moves; the camera scrolls it
    std::shared_ptr<eng::Layer> hud;   // labels, gauges and hints, fixed on screen
    std::shared_ptr<eng::LayerColor> endMenuOverlay;
    std::shared_ptr<eng::Layer> endMenu;
    std::shared_ptr<eng::Layer> result;
    std::shared_ptr<eng::LayerColor> offerwallOverlay;
    std::shared_ptr<eng::Layer> offerwall;
};
