// A gib's one action against the plain actions it stands for, run side by side on two gibs.
#include "game/battle/effects/gib_flight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/actions/action_manager.h"
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/director.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/clock.h"
#include "engine/resources/sprite_frame.h"

namespace {

eng::SpriteFramePtr frameNamed(const std::string& name) {
    auto frame = std::make_shared<eng::SpriteFrame>();
    frame->name = name;
    frame->rect = {0, 0, 8, 8};
    frame->originalSize = {8, 8};
    return frame;
}

class GibFlightTest : public ::testing::Test {
protected:
    GibFlightTest() : director({960, 640}, clock) {
        scene = eng::Scene::createWithPhysics();
        scene->getPhysicsWorld()->setGravity({0, 0});
        director.runWithScene(scene);
        director.stepFrame(0);
        auto animation = std::make_shared<eng::Animation>();
        animation->frames = {frameNamed("piece_1.png"), frameNamed("piece_2.png")};
        animation->delayPerUnit = 0.15f;
        flutter = animation;
    }

    // A gib at `at`, turned by `rotation`, with a body, on the scene.
    std::shared_ptr<eng::Sprite> gib(eng::Vec2 at, float rotation) {
        auto sprite = eng::Sprite::createWithNamedFrame(flutter->frames.front());
        sprite->setPosition(at);
        sprite->setRotation(rotation);
        auto body = eng::PhysicsBody::createCircle(4);
        body->setPairGroupBitmask(0);  // the two gibs side by side must not push each other
        sprite->setPhysicsBody(body);
        scene->addChild(sprite, 1);
        return sprite;
    }

    // The four actions the one stands for: a turn repeated forever, the flutter looped, a move by,
    // and a delay before the body leaves the world and the node its parent.
    void runPlainActions(eng::Sprite& sprite, const GibFlight::Path& path) {
        sprite.runAction(eng::RepeatForever::create(eng::RotateBy::create(path.spinSeconds, 360.0f)));
        sprite.runAction(eng::RepeatForever::create(eng::Animate::create(flutter)));
        sprite.runAction(eng::MoveBy::create(path.flightSeconds, path.drift));
        sprite.runAction(eng::Sequence::create(
            {eng::DelayTime::create(path.lifeSeconds), eng::CallFuncN::create([](eng::Node* n) {
                 n->getPhysicsBody()->removeFromWorld();
                 n->stopAllActions();
                 n->getParent()->removeChild(n, true);
             })}));
    }

    eng::VirtualClock clock;
    eng::Director director;
    eng::ScenePtr scene;
    std::shared_ptr<const eng::Animation> flutter;
};

TEST_F(GibFlightTest, TurnsFluttersDriftsAndLeavesOnTheStepsThePlainActionsDo) {
    struct Case {
        const char* what;
        GibFlight::Path path;
        float dt;
        int leavesAtFrame;  // 1 = the first step after it starts
    };
    const std::vector<Case> cases = {
        {"a gib's usual life", {3.5f, 7.25f, {31, -17}, 2.0f}, 1.0f / 60, 120},
        {"the flight ends before the life", {1.0f, 5.0f, {-40, 22}, 2.75f}, 1.0f / 60, 165},
        {"turns and flutters past whole rounds", {4.0f, 0.4f, {12, 45}, 1.3f}, 1.0f / 60, 78},
        {"slow motion", {2.0f, 9.0f, {-8, -30}, 1.5f}, 1.0f / 240, 360},
        {"long frames", {1.2f, 0.25f, {25, 25}, 1.0f}, 0.07f, 15},
        // Three frames of 0.1 s fall just short of a 0.3 s round: it ends within the tolerance
        // with nothing left over.
        {"frames that end rounds exactly", {2.0f, 0.6f, {10, -10}, 1.0f}, 0.1f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto one = gib({100, 200}, 30);
        auto plain = gib({100, 200}, 30);
        one->runAction(GibFlight::create(c.path, flutter));
        runPlainActions(*plain, c.path);
        eng::PhysicsBody* oneBody = one->getPhysicsBody();
        int oneGone = 0, plainGone = 0;
        for (int frame = 1; frame <= 1000 && !(oneGone && plainGone); ++frame) {
            director.stepFrame(c.dt);
            if (!oneGone && !one->getParent()) oneGone = frame;
            if (!plainGone && !plain->getParent()) plainGone = frame;
            SCOPED_TRACE(frame);
            ASSERT_EQ(one->getPosition(), plain->getPosition());
            ASSERT_EQ(one->getRotation(), plain->getRotation());
            ASSERT_EQ(one->getSpriteFrame()->name, plain->getSpriteFrame()->name);
        }
        EXPECT_EQ(oneGone, c.leavesAtFrame);
        EXPECT_EQ(plainGone, c.leavesAtFrame);
        EXPECT_FALSE(oneBody->isInWorld());
        EXPECT_EQ(one->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(GibFlightTest, TheDriftAddsToWhatElseMovesTheGib) {
    auto one = gib({0, 0}, 0);
    one->runAction(GibFlight::create({1.0f, 5.0f, {60, 0}, 3.0f}, flutter));
    one->runAction(eng::MoveBy::create(1.0f, {0, -30}));
    for (int i = 0; i < 90; ++i) director.stepFrame(1.0f / 60);
    EXPECT_NEAR(one->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(one->getPositionY(), -30, 1e-3);
}

}  // namespace
