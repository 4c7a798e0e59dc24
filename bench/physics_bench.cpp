// One physics step of a busy battle: our world (nodes, 32-bit mask filtering, contact queue,
// velocity limits) against the same bodies in a bare Box2D world. Goal: at most 1.2 times bare.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/nodes/node.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr int kBodies = 300;
constexpr float kDt = 1.0f / 60.0f;
// Bodies converge and scatter; after this many steps the scene is rebuilt (untimed) so every
// measured step comes from the same ten seconds of play.
constexpr int kEpisodeSteps = 600;
constexpr float kArenaWidth = 2000, kArenaHeight = 1300;
constexpr float kSpeedLimit = 500;
constexpr uint32_t kTypeCodes[] = {1, 2, 3, 5, 8, 10, 13};

struct BallSpec {
    eng::Vec2 position;
    eng::Vec2 velocity;
    float radius;
    float restitution;
    uint32_t typeCode;
};

// The fixed seed makes each call return the same list, so both scenes start from identical balls.
// Ball 9, for example, gets restitution 1 (9 is odd) and type code 3 (9 % 7 = 2).
std::vector<BallSpec> makeBalls() {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> x(0, kArenaWidth), y(0, kArenaHeight), radius(20, 40),
        speed(100, kSpeedLimit);
    const eng::Vec2 target{kArenaWidth / 2, kArenaHeight / 2};
    std::vector<BallSpec> balls;
    for (int i = 0; i < kBodies; ++i) {
        BallSpec b;
        b.position = {x(rng), y(rng)};
        const eng::Vec2 toward = target - b.position;
        // The floor of 1 avoids a division by zero for a ball that starts on the target. From
        // (200, 650) the way to the centre (1000, 650) is 800 long, so a drawn speed of 400 gives
        // the velocity (400, 0).
        const float length = std::max(toward.length(), 1.0f);
        b.velocity = toward * (speed(rng) / length);
        b.radius = radius(rng);
        b.restitution = static_cast<float>(i % 2);
        b.typeCode = kTypeCodes[i % std::size(kTypeCodes)];
        balls.push_back(b);
    }
    return balls;
}

// The contact callback captures this, so a scene must stay at one address; runEpisodes builds it
// in place on the heap.
struct EngineScene {
    explicit EngineScene(const std::vector<BallSpec>& balls) {
        world.setGravity({0, 0});
        world.setContactBeginCallback([this](eng::PhysicsContact& c) {
            // The sum is compared with 0 before anything is added, so one contact begin counts as
            // at most 1, however large the masks are.
            contacts += c.bodyA->getCollisionBitmask() + c.bodyB->getCollisionBitmask() > 0;
            return true;
        });
        for (const BallSpec& spec : balls) {
            auto node = eng::Node::create();
            node->setPosition(spec.position);
            auto body = eng::PhysicsBody::createCircle(spec.radius, {1, spec.restitution, 0});
            body->setGravityEnable(false);
            body->setVelocityLimit(kSpeedLimit);
            body->setAngularVelocity(0);
            // A spin limit of zero is the counterpart of fixedRotation on the bare bodies.
            body->setAngularVelocityLimit(0);
            body->setCollisionBitmask(spec.typeCode);
            body->setContactTestBitmask(1);
            body->setVelocity(spec.velocity);
            node->setPhysicsBody(body);
            layer->addChild(node);
            world.addBody(body.get());
        }
    }

    // Declared before world and so destroyed after it: the world, which was given raw body
    // pointers, goes first.
    eng::NodePtr layer = eng::Node::create();
    eng::PhysicsWorld world;
    int64_t contacts = 0;
};

// Gives Box2D the same balls in metres, with the same density, restitution and friction. No filter
// is set, so by Box2D's defaults all pairs can collide.
struct BareScene {
    explicit BareScene(const std::vector<BallSpec>& balls) : world(b2Vec2(0, 0)) {
        constexpr float ppm = eng::PhysicsWorld::kPointsPerMetre;
        // Sleeping bodies would drop out of the solver and make some steps cheaper than others.
        world.SetAllowSleeping(false);
        for (const BallSpec& spec : balls) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(spec.position.x / ppm, spec.position.y / ppm);
            def.linearVelocity.Set(spec.velocity.x / ppm, spec.velocity.y / ppm);
            def.allowSleep = false;
            def.fixedRotation = true;
            def.gravityScale = 0;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = spec.radius / ppm;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1;
            fixture.restitution = spec.restitution;
            fixture.friction = 0;
            body->CreateFixture(&fixture);
        }
    }

    b2World world;
};

template <typename Scene, typename Step>
void runEpisodes(benchmark::State& state, Step step) {
    const std::vector<BallSpec> balls = makeBalls();
    std::unique_ptr<Scene> scene;
    int stepsLeft = 0;
    for (auto _ : state) {
        // Zero at the start, so the first iteration builds the scene. A run of 1500 iterations
        // builds at 0, 600 and 1200.
        if (stepsLeft == 0) {
            state.PauseTiming();
            // Tears the old scene down before the new one is built, so the two never exist
            // together and the teardown stays untimed.
            scene.reset();
            scene = std::make_unique<Scene>(balls);
            stepsLeft = kEpisodeSteps;
            state.ResumeTiming();
        }
        step(*scene);
        --stepsLeft;
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}

void BM_PhysicsStep_EngineWorld(benchmark::State& state) {
    int64_t contacts = 0;
    runEpisodes<EngineScene>(state, [&](EngineScene& s) {
        const int64_t before = s.contacts;
        s.world.step(kDt);
        // A rebuilt scene counts from 0 again, so the differences are summed here instead of
        // reading the scene's total at the end.
        contacts += s.contacts - before;
    });
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(state.iterations()));
}

void BM_PhysicsStep_BareBox2D(benchmark::State& state) {
    runEpisodes<BareScene>(state, [](BareScene& s) {
        s.world.Step(kDt, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
    });
}

}  // namespace

// Both report microseconds, so the times divide directly: 120 for the engine against 100 bare is
// the limit of 1.2.
BENCHMARK(BM_PhysicsStep_BareBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_EngineWorld)->Unit(benchmark::kMicrosecond);
