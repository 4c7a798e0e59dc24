#pragma once

#include <memory>

#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/state_visitor.h"
#include "engine/math/geometry.h"
#include "game/bonus/bonus_state.h"

namespace eng {
class KeyValueStore;
struct Touch;
}  // namespace eng

// The bonus stage behind the battle's portal: ten seconds to steer the pod through thirty
// crystals, 50 each; then the stage freezes, counts the winnings up and waits for "BACK", which
// leaves them in the store for the battle beneath and goes back to it.
class BonusStage : public eng::Layer, public eng::StateSource {
public:
    static constexpr int kCrystals = 30;
    static constexpr int kCrystalValue = 50;
    static constexpr int kStageSeconds = 10;
    static constexpr int kCountStep = 10;
    static constexpr double kCoinIntervalMs = 250;
    static constexpr float kFrameSeconds = 0.15f;
    static constexpr float kVelocityLimit = 500;
    static constexpr int kIdleTag = 1;
    static constexpr int kThrustTag = 2;
    static constexpr eng::Color3B kMenuTextColor{253, 192, 130};
    static constexpr eng::Color3B kDimColor{96, 96, 96};
    static constexpr const char* kFont = "ka1.ttf";

    BonusStage();
    static std::shared_ptr<BonusStage> create();
    // A scene with a physics world holding one bonus stage.
    static eng::ScenePtr createScene();

    const char* typeName() const override { return "BonusStage"; }
    bool init() override;
    void update(float dt) override;
    void visitState(eng::StateVisitor& v) override;

    // Every 1 s from set-up, after the end too.
    void UpdateTimer(float dt);
    // Gives the sprite's body `speed` in the direction from `from` to `to`.
    void setSpeed(float speed, eng::Vec2 from, eng::Vec2 to, eng::Node* sprite);
    // Freezes play and shows the end overlay with its count-up and "BACK".
    void endBonusStage();
    // "BACK": leaves the winnings in the store and goes back to the battle beneath.
    void previousScene();

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);

    int crystalsLeft() const;

    BonusClock clock;
    BonusTally tally;
    BonusSteering steering;
    BonusNodes nodes;

private:
    void buildPod();
    void scatterCrystals();
    void buildLabels();
    void showCountdown();
    void pickUpCrystals();
    void keepPodInWindow();
    void countUp();
    void turnPodToward(eng::Vec2 point);
    void thrust();

    eng::KeyValueStore& store_;
    eng::Size window_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    int podVersion_ = 1;
    int baseFontSize_ = 15;
};
