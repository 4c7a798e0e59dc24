// The engine's own frame costs: stepping many actions, and a frame of a large node tree.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/actions/action_manager.h"
#include "engine/core/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/nodes/sprite.h"
#include "engine/core/render_backend.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/resources/resources.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Actions of the kinds the battle runs most: movement, endless frame-like spins, delayed calls.
static void BM_ActionStep(benchmark::State& state) {
    eng::VirtualClock clock;
    eng::Director director({960, 640}, clock);
    auto scene = eng::Scene::create();
    director.runWithScene(scene);
    director.stepFrame(0);
    const auto count = static_cast<int>(state.range(0));
    std::vector<eng::NodePtr> nodes;
    for (int i = 0; i < count; ++i) {
        auto node = eng::Node::create();
        scene->addChild(node);
        switch (i % 3) {
            case 0:
                node->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    {eng::MoveBy::create(1, {10, 0}), eng::MoveBy::create(1, {-10, 0})})));
                break;
            case 1:
                node->runAction(eng::RepeatForever::create(eng::RotateBy::create(2, 360)));
                break;
            default:
                node->runAction(eng::RepeatForever::create(
                    eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([] {})})));
                break;
        }
        nodes.push_back(node);
    }
    for (auto _ : state) eng::actionManager().update(kFrame);
    state.counters["actions"] = static_cast<double>(eng::actionManager().size());
}
BENCHMARK(BM_ActionStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A backend that draws nothing but touches what it is given, so the traversal is not optimised away.
class CountingBackend : public eng::RenderBackend {
public:
    void drawSprite(const eng::SpriteDraw& d) override { sum_ += d.toWorld.tx; }
    void drawRect(const eng::Transform& t, eng::Size, eng::Color3B, float) override { sum_ += t.tx; }
    void drawText(const eng::TextDraw& d) override { sum_ += d.origin.x; }
    void drawParticles(const std::vector<eng::ParticleDraw>& p) override {
        sum_ += static_cast<float>(p.size());
    }
    void setClip(const eng::Rect&) override {}
    float sum() const { return sum_; }

private:
    float sum_ = 0;
};

// A frame of a 2,000-node tree: 40 layers of 50 sprites, each moving and turning, with no
// rendering (the tree is visited as a renderer would, against a backend that draws nothing).
static void BM_TreeFrame2000(benchmark::State& state) {
    eng::setLogEcho(false);
    eng::VirtualClock clock;
    eng::Director director({960, 640}, clock);
    auto scene = eng::Scene::create();
    for (int l = 0; l < 40; ++l) {
        auto layer = eng::Node::create();
        layer->setPosition(static_cast<float>(l * 3), 0);
        scene->addChild(layer, l % 3);
        for (int i = 0; i < 49; ++i) {
            auto sprite = eng::Sprite::createWithSpriteFrame(eng::Resources::placeholderFrame("bench"));
            sprite->setPosition(static_cast<float>((i * 37) % 960), static_cast<float>((i * 53) % 640));
            sprite->setRotation(static_cast<float>(i * 7));
            sprite->setScale(0.5f + static_cast<float>(i % 4) * 0.25f);
            sprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)));
            layer->addChild(sprite, i % 5);
        }
    }
    director.runWithScene(scene);
    director.stepFrame(0);
    CountingBackend backend;
    for (auto _ : state) {
        clock.advanceFrame();
        director.stepFrame(kFrame);
        director.render(backend);
    }
    benchmark::DoNotOptimize(backend.sum());
}
BENCHMARK(BM_TreeFrame2000)->Unit(benchmark::kMicrosecond);

}  // namespace
