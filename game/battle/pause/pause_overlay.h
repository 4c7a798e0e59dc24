#pragma once

#include <functional>
#include <memory>

#include "engine/core/nodes/layer.h"
#include "engine/core/subtree_freeze.h"

namespace eng {
class Label;
class Menu;
}  // namespace eng

// The small menu over a paused battle: resume, the music and effects levels, quit to the map.
// Esc, the gamepad's Start or B resume as RESUME does; the arrows walk the items.
class PauseOverlay : public eng::Layer {
public:
    static constexpr float kLevelStep = 0.1f;
    static constexpr float kFontSize = 15;

    struct Actions {
        std::function<void()> resume;
        std::function<void()> quitToMap;
    };

    static std::shared_ptr<PauseOverlay> create(eng::Size window, float scale, Actions actions);
    const char* typeName() const override { return "PauseOverlay"; }

    eng::Menu* menu() const { return menu_.get(); }

private:
    void build(eng::Size window, float scale);
    void changeMusic(float by);
    void changeEffects(float by);
    void showLevels();

    Actions actions_;
    std::shared_ptr<eng::Menu> menu_;
    std::shared_ptr<eng::Label> musicLabel_;
    std::shared_ptr<eng::Label> effectsLabel_;
};

// A battle's pause: the overlay on its scene and the freeze that holds the battle meanwhile.
struct BattlePause {
    std::shared_ptr<PauseOverlay> overlay;
    std::unique_ptr<eng::SubtreeFreeze> freeze;
    bool isOpen() const { return overlay != nullptr; }
};
