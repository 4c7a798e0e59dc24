/*
 * Checks particle effects from plist text to drawn batches. readParticleConfig turns a parsed
 * plist into a ParticleConfig or an error, and a ParticleSystem built from one emits, ages and
 * draws its particles. Most system tests add the system to a running parent, which schedules it,
 * then step the shared scheduler in frames of 1/60 s and read the particle count or what a
 * recording backend received. Expected counts follow from the emission rate, which is maxParticles
 * divided by lifespan. The scheduler, the resources and the log are shared by the process, so the
 * fixture cleans up after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/actions/scheduler.h"
#include "engine/core/nodes/node.h"
#include "engine/core/nodes/particle_system.h"
#include "engine/core/render_backend.h"
#include "engine/platform/random.h"
#include "engine/resources/particle_plist.h"
#include "engine/resources/resources.h"
#include "resources_test_support.h"

namespace {

using restest::logLinesStartingWith;
using restest::plistDocument;

std::string real(const char* key, double v) {
    return std::string("<key>") + key + "</key><real>" + std::to_string(v) + "</real>";
}

// Gives nearly every key its own value, so a reader that mixed up two fields would fail. A few
// colour keys are left out on purpose to check what absent ones become.
TEST(ParticleConfigReader, ReadsTheEmitterKeys) {
    std::string body = "<dict><key>maxParticles</key><integer>120</integer>";
    body += real("duration", 0.5) + real("particleLifespan", 2) + real("particleLifespanVariance", 0.25);
    body += real("speed", 80) + real("speedVariance", 8) + real("angle", 45) + real("angleVariance", 360);
    body += real("gravityx", -3) + real("gravityy", -98);
    body += real("radialAcceleration", 5) + real("radialAccelVariance", 1);
    body += real("tangentialAcceleration", 6) + real("tangentialAccelVariance", 2);
    body += real("startParticleSize", 32) + real("startParticleSizeVariance", 4);
    body += real("finishParticleSize", -1) + real("finishParticleSizeVariance", 3);
    body += real("rotationStart", 10) + real("rotationStartVariance", 11);
    body += real("rotationEnd", 20) + real("rotationEndVariance", 21);
    body += real("sourcePositionVariancex", 7) + real("sourcePositionVariancey", 9);
    body += real("startColorRed", 1) + real("startColorGreen", 0.5) + real("startColorBlue", 0.25) +
            real("startColorAlpha", 0.75);
    body += real("startColorVarianceRed", 0.1) + real("startColorVarianceAlpha", 0.2);
    // finishColorGreen is left out: an absent colour channel reads as 1, while an absent variance
    // reads as 0.
    body += real("finishColorRed", 0) + real("finishColorBlue", 1) + real("finishColorAlpha", 0);
    body += real("finishColorVarianceGreen", 0.3);
    body +=
        "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>";
    body += "<key>emitterType</key><real>0</real>";
    body += "<key>textureFileName</key><string>spark.png</string></dict>";
    auto parsed = eng::parsePlist(plistDocument(body));
    ASSERT_TRUE(parsed) << parsed.error;
    std::string error;
    auto c = eng::readParticleConfig(*parsed.value, "fx/boom.plist", error);
    ASSERT_TRUE(c) << error;

    EXPECT_EQ(c->name, "fx/boom.plist");
    // The texture name is taken relative to the plist's folder: "spark.png" named in
    // "fx/boom.plist" becomes "fx/spark.png".
    EXPECT_EQ(c->textureFileName, "fx/spark.png");
    EXPECT_EQ(c->maxParticles, 120u);
    EXPECT_FLOAT_EQ(c->duration, 0.5f);
    EXPECT_FLOAT_EQ(c->lifespan, 2);
    EXPECT_FLOAT_EQ(c->lifespanVariance, 0.25f);
    // 120 particles / 2 s of life = 60 a second, the rate that keeps the system just full.
    EXPECT_FLOAT_EQ(c->emissionRate(), 60);
    EXPECT_FLOAT_EQ(c->speed, 80);
    EXPECT_FLOAT_EQ(c->speedVariance, 8);
    EXPECT_FLOAT_EQ(c->angle, 45);
    EXPECT_FLOAT_EQ(c->angleVariance, 360);
    EXPECT_FLOAT_EQ(c->gravityX, -3);
    EXPECT_FLOAT_EQ(c->gravityY, -98);
    EXPECT_FLOAT_EQ(c->radialAccel, 5);
    EXPECT_FLOAT_EQ(c->radialAccelVariance, 1);
    EXPECT_FLOAT_EQ(c->tangentialAccel, 6);
    EXPECT_FLOAT_EQ(c->tangentialAccelVariance, 2);
    EXPECT_FLOAT_EQ(c->startSize, 32);
    EXPECT_FLOAT_EQ(c->startSizeVariance, 4);
    // The -1 in the plist is a marker and not a size; it has to come through unchanged for the
    // system to recognise it.
    EXPECT_FLOAT_EQ(c->finishSize, eng::ParticleConfig::kFinishSizeSameAsStart);
    EXPECT_FLOAT_EQ(c->finishSizeVariance, 3);
    EXPECT_FLOAT_EQ(c->rotationStart, 10);
    EXPECT_FLOAT_EQ(c->rotationStartVariance, 11);
    EXPECT_FLOAT_EQ(c->rotationEnd, 20);
    EXPECT_FLOAT_EQ(c->rotationEndVariance, 21);
    EXPECT_FLOAT_EQ(c->sourceVarianceX, 7);
    EXPECT_FLOAT_EQ(c->sourceVarianceY, 9);
    EXPECT_FLOAT_EQ(c->startColor.r, 1);
    EXPECT_FLOAT_EQ(c->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c->startColor.b, 0.25f);
    EXPECT_FLOAT_EQ(c->startColor.a, 0.75f);
    EXPECT_FLOAT_EQ(c->startColorVariance.r, 0.1f);
    EXPECT_FLOAT_EQ(c->startColorVariance.g, 0);  // absent keys are 0, not the colour default of 1
    EXPECT_FLOAT_EQ(c->startColorVariance.a, 0.2f);
    EXPECT_FLOAT_EQ(c->finishColor.r, 0);
    EXPECT_FLOAT_EQ(c->finishColor.g, 1);
    EXPECT_FLOAT_EQ(c->finishColor.b, 1);
    EXPECT_FLOAT_EQ(c->finishColor.a, 0);
    EXPECT_FLOAT_EQ(c->finishColorVariance.g, 0.3f);
    EXPECT_TRUE(c->additive);
}

// Blending is additive for destination factor 1 and not for 771 or an absent key. An absent
// duration reads as -1 and so does -7, while 0 stays 0 and does not turn into "forever".
TEST(ParticleConfigReader, BlendAndLimits) {
    struct Case {
        std::string extra;
        bool additive;
        unsigned maxParticles;
        float duration;
    };
    const Case cases[] = {
        {"<key>blendFuncDestination</key><integer>771</integer>", false, 10, -1},
        {"<key>blendFuncDestination</key><real>1</real><key>duration</key><real>-7</real>", true, 10, -1},
        {"<key>duration</key><real>0</real>", false, 10, 0},
    };
    for (const Case& c : cases) {
        auto parsed = eng::parsePlist(
            plistDocument("<dict><key>maxParticles</key><integer>10</integer>" + c.extra + "</dict>"));
        ASSERT_TRUE(parsed) << parsed.error;
        std::string error;
        auto config = eng::readParticleConfig(*parsed.value, "p.plist", error);
        ASSERT_TRUE(config) << error;
        EXPECT_EQ(config->additive, c.additive) << c.extra;
        EXPECT_EQ(config->maxParticles, c.maxParticles) << c.extra;
        EXPECT_EQ(config->duration, c.duration) << c.extra;
        EXPECT_TRUE(config->textureFileName.empty());
    }
    auto huge =
        eng::parsePlist(plistDocument("<dict><key>maxParticles</key><integer>5000000</integer></dict>"));
    std::string error;
    // A count above the limit is lowered to it and the effect still loads, unlike a negative
    // count, which is refused.
    EXPECT_EQ(eng::readParticleConfig(*huge.value, "p.plist", error)->maxParticles,
              eng::kMaxParticlesPerSystem);
}

TEST(ParticleConfigReader, RefusesWhatIsNotAnEmitter) {
    struct Case {
        std::string body;
        // Only a piece of the message is matched, enough to show which key was refused and why.
        const char* errorPart;
    };
    const Case cases[] = {
        {"<array/>", "root is not a dictionary"},
        {"<dict><key>frames</key><dict/></dict>", "maxParticles"},
        {"<dict><key>maxParticles</key><string>ten</string></dict>", "'maxParticles' is not a number"},
        {"<dict><key>maxParticles</key><integer>-4</integer></dict>", "negative"},
        {"<dict><key>maxParticles</key><integer>4</integer><key>speed</key><dict/></dict>", "'speed' is not"},
        {"<dict><key>maxParticles</key><integer>4</integer><key>angle</key><real>1e300</real></dict>",
         "'angle' is out of range"},
        {"<dict><key>maxParticles</key><integer>4</integer><key>startColorRed</key><real>nan</real></dict>",
         "'startColorRed' is out of range"},
        {"<dict><key>maxParticles</key><integer>4</integer><key>textureFileName</key><true/></dict>",
         "'textureFileName' is not a string"},
    };
    for (const Case& c : cases) {
        auto parsed = eng::parsePlist(plistDocument(c.body));
        // The plist itself must parse, so that the refusal below comes from the config reader and
        // not from the parser.
        ASSERT_TRUE(parsed) << c.body << ": " << parsed.error;
        std::string error;
        EXPECT_FALSE(eng::readParticleConfig(*parsed.value, "p.plist", error)) << c.body;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.body << "\n  error: " << error;
    }
}

// Keeps a copy of each particle batch it is given and drops other drawing, so a test can look at a
// batch after draw has returned. The outer vector has one entry per drawParticles call, which lets
// tests count batches as well as particles.
class RecordingBackend : public eng::RenderBackend {
public:
    void drawSprite(const eng::SpriteDraw&) override {}
    void drawRect(const eng::Transform&, eng::Size, eng::Color3B, float) override {}
    void drawText(const eng::TextDraw&) override {}
    void drawParticles(const std::vector<eng::ParticleDraw>& particles) override {
        calls.push_back(particles);
    }
    void setClip(const eng::Rect&) override {}
    std::vector<std::vector<eng::ParticleDraw>> calls;
};

// A running parent to hold systems, stepped by the scheduler as a frame would.
class ParticleSystemTest : public restest::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        parent = eng::Node::create();
        // The parent must be running before systems are added: a child is scheduled on entering,
        // and without that frames() would not step it.
        parent->onEnter();
    }
    // Children leave while the parent is still running, so none stays in the shared scheduler for
    // the next test. The search paths are shared too and are reset before the base class cleans
    // up.
    void TearDown() override {
        parent->removeAllChildren();
        parent->onExit();
        eng::resources().setSearchPaths({});
        ScratchFolderTest::TearDown();
    }

    // The system gets its own copy of the config, so a test may go on changing the one it passed
    // in.
    std::shared_ptr<eng::ParticleSystem> add(const eng::ParticleConfig& config) {
        auto system = eng::ParticleSystem::createWithConfig(std::make_shared<eng::ParticleConfig>(config));
        parent->addChild(system);
        return system;
    }
    // Steps whatever is in the shared scheduler, so several systems added by one test advance
    // together.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::scheduler().update(1.0f / 60);
    }

    eng::NodePtr parent;
};

// A short effect with known numbers: 30 / 0.5 s = 60 particles a second for 0.25 s makes 15 in
// all. The last is born at about frame 15 and dies 30 frames later, so the effect is spent by
// about frame 45. The variances give the seed tests something random to compare.
eng::ParticleConfig burst() {
    eng::ParticleConfig c;
    c.name = "burst.plist";
    c.maxParticles = 30;
    c.lifespan = 0.5f;  // 60 a second
    c.duration = 0.25f;
    c.speed = 40;
    c.speedVariance = 20;
    c.angleVariance = 180;
    c.startColorVariance = {0.5f, 0.5f, 0.5f, 0};
    return c;
}

TEST_F(ParticleSystemTest, EmitsForItsDurationThenRunsOutAndRemovesItself) {
    auto system = add(burst());
    system->setAutoRemoveOnFinish(true);
    std::weak_ptr<eng::ParticleSystem> weak = system;
    // Leaves the parent as the only owner, so the weak pointer expires once the system removes
    // itself.
    system.reset();

    frames(10);
    ASSERT_FALSE(weak.expired());
    EXPECT_TRUE(weak.lock()->isActive());
    EXPECT_NEAR(static_cast<double>(weak.lock()->particleCount()), 10, 1);

    frames(10);  // past 0.25 s: emission is over, all 15 still live
    EXPECT_FALSE(weak.lock()->isActive());
    EXPECT_NEAR(static_cast<double>(weak.lock()->particleCount()), 15, 1);

    frames(15);  // the first ones have lived their half second
    ASSERT_FALSE(weak.expired());
    const size_t left = weak.lock()->particleCount();
    EXPECT_GT(left, 0u);
    // At frame 35, about 0.58 s, those born in the first 0.08 s are gone: roughly 5 of 15, leaving
    // about 10.
    EXPECT_LT(left, 14u);
    EXPECT_EQ(weak.lock()->getParent(), parent.get());

    // This reaches frame 50, past the last death at about frame 45.
    frames(15);  // every particle has lived its half second
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_TRUE(weak.expired());
}

TEST_F(ParticleSystemTest, StaysInItsParentWhenNotAutoRemoving) {
    auto system = add(burst());
    // Two seconds, well past the 0.75 s the effect needs, so staying in the parent is not just a
    // matter of timing.
    frames(120);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), parent.get());

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    frames(6);
    EXPECT_GT(system->particleCount(), 0u);
}

// What a system draws: its particles' places and sizes, in drawing order.
std::vector<std::pair<eng::Vec2, float>> drawnParticles(eng::ParticleSystem& system) {
    // Draws with an identity transform at full opacity, so positions and sizes depend only on the
    // system itself. A system without particles may make no call at all, hence the check before
    // reading the first batch.
    RecordingBackend backend;
    system.draw(backend, eng::Transform{}, 1);
    std::vector<std::pair<eng::Vec2, float>> out;
    if (!backend.calls.empty())
        for (const eng::ParticleDraw& d : backend.calls[0]) out.emplace_back(d.position, d.size);
    return out;
}

TEST_F(ParticleSystemTest, ASpentSystemStopsBeingSteppedAndAResetOneRunsLikeANewOne) {
    auto spent = add(burst());
    frames(60);  // a quarter second of emission, half a second of life
    ASSERT_FALSE(spent->isActive());
    ASSERT_EQ(spent->particleCount(), 0u);
    EXPECT_FALSE(eng::scheduler().hasUpdate(spent.get()));

    // Reset with the same seed as a new system, the spent one emits and moves exactly like it.
    auto fresh = add(burst());
    // The spent system has left the scheduler, so the reset must put it back at once, before any
    // frame runs.
    spent->resetSystem();
    EXPECT_TRUE(eng::scheduler().hasUpdate(spent.get()));
    // Both are seeded after the reset and before their first frame, so they draw the same random
    // numbers from the first particle on.
    spent->setRandomSeed(77);
    fresh->setRandomSeed(77);
    // 40 frames cover the whole emission and the first deaths, so births, movement and removal are
    // all compared.
    for (int frame = 1; frame <= 40; ++frame) {
        frames(1);
        SCOPED_TRACE(frame);
        ASSERT_EQ(spent->particleCount(), fresh->particleCount());
        ASSERT_EQ(drawnParticles(*spent), drawnParticles(*fresh));
    }
    // Particles are still alive at frame 40, which shows that the loop did not just compare empty
    // lists.
    EXPECT_GT(drawnParticles(*fresh).size(), 0u);

    // Both are spent again after their run, and neither is stepped.
    frames(30);
    EXPECT_FALSE(eng::scheduler().hasUpdate(spent.get()));
    EXPECT_FALSE(eng::scheduler().hasUpdate(fresh.get()));
}

TEST_F(ParticleSystemTest, ASpentSystemToldToRemoveItselfLeavesOnTheNextFrame) {
    auto system = add(burst());
    frames(60);
    ASSERT_FALSE(eng::scheduler().hasUpdate(system.get()));
    ASSERT_EQ(system->getParent(), parent.get());
    // The system is no longer being stepped when the flag is set, so setting it must still lead to
    // removal within one frame. The local pointer keeps the system alive for the check on its
    // parent.
    system->setAutoRemoveOnFinish(true);
    frames(1);
    EXPECT_EQ(system->getParent(), nullptr);
}

// Entering schedules any system, spent or not. A spent one must drop out again after one frame,
// yet stay in its parent because auto-removal is off.
TEST_F(ParticleSystemTest, ASpentSystemThatLeavesAndEntersAgainIsNotSteppedForNothing) {
    auto system = add(burst());
    frames(60);
    system->removeFromParent();
    parent->addChild(system);  // entering schedules it; its first frame finds nothing to do
    EXPECT_TRUE(eng::scheduler().hasUpdate(system.get()));
    frames(1);
    EXPECT_FALSE(eng::scheduler().hasUpdate(system.get()));
    EXPECT_EQ(system->getParent(), parent.get());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndResetStartsOver) {
    eng::ParticleConfig forever = burst();
    forever.duration = -1;
    forever.lifespan = 1;
    forever.maxParticles = 600;  // 600 a second: 10 a frame
    auto system = add(forever);
    frames(60);
    EXPECT_TRUE(system->isActive());
    // 60 frames at 10 a frame reach 600 just as the first particles come to the end of their
    // second; the tolerance is one frame's worth.
    EXPECT_NEAR(static_cast<double>(system->particleCount()), 600, 10);

    system->stopSystem();
    frames(1);
    EXPECT_FALSE(system->isActive());
    // Counted once emission is over, so from here the number can only fall: ten frames should take
    // away about 100 of the oldest.
    const size_t stopped = system->particleCount();
    frames(10);
    EXPECT_LT(system->particleCount(), stopped);

    system->resetSystem();
    // Checked before any frame runs: the reset itself drops the old particles. Otherwise the count
    // after the next frame would be far above 10.
    EXPECT_EQ(system->particleCount(), 0u);
    frames(1);
    EXPECT_NEAR(static_cast<double>(system->particleCount()), 10, 1);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
    eng::ParticleConfig c = burst();
    c.duration = -1;
    c.maxParticles = 5;
    c.lifespan = 0.01f;  // 500 a second, far more than five fit
    c.lifespanVariance = 0;
    auto system = add(c);
    // Calls update directly to pass a step no frame would have. At 500 a second, ten seconds would
    // ask for 5000 particles where 5 fit.
    system->update(10);  // one long frame must not emit a flood either
    EXPECT_LE(system->particleCount(), 5u);
    for (int i = 0; i < 30; ++i) {
        system->update(1.0f / 60);
        EXPECT_LE(system->particleCount(), 5u);
    }
}

// With no speed and equal start and end values for colour and rotation, only size changes with
// age. What is drawn can then be worked out from the node's position, scale and opacity.
TEST_F(ParticleSystemTest, DrawsOneBatchInWorldSpace) {
    eng::ParticleConfig c;
    c.name = "still.plist";
    c.maxParticles = 60;
    c.lifespan = 1;
    c.speed = 0;
    c.startSize = 10;
    c.finishSize = 30;
    c.startColor = {1, 0.5f, 0, 0.8f};
    c.finishColor = c.startColor;
    c.rotationStart = 15;
    c.rotationEnd = 15;
    c.additive = true;
    auto system = add(c);
    system->setPosition(100, 50);
    system->setScale(2);
    // Half of 255, so the alpha of 0.8 is drawn as 0.4 while red and green stay as configured.
    system->setOpacity(127.5f);
    frames(30);
    const size_t live = system->particleCount();
    ASSERT_GT(live, 0u);

    RecordingBackend backend;
    // Visits from the parent, so the system's own transform is applied on the way down, as in a
    // real frame.
    parent->visit(backend, eng::Transform{}, 1);
    ASSERT_EQ(backend.calls.size(), 1u);
    ASSERT_EQ(backend.calls[0].size(), live);
    for (const eng::ParticleDraw& d : backend.calls[0]) {
        EXPECT_EQ(d.position, (eng::Vec2{100, 50}));
        EXPECT_GE(d.size, 2 * 10.0f);  // growing from 10 towards 30, times the node's scale
        EXPECT_LE(d.size, 2 * 20.0f);  // none is older than half its life
        EXPECT_FLOAT_EQ(d.rotation, 15);
        EXPECT_FLOAT_EQ(d.r, 1);
        EXPECT_FLOAT_EQ(d.g, 0.5f);
        EXPECT_FLOAT_EQ(d.a, 0.4f);  // the node's opacity applies
        EXPECT_TRUE(d.additive);
        ASSERT_NE(d.frame, nullptr);
        EXPECT_TRUE(d.frame->placeholder);  // no texture named
    }
    // The oldest particle has grown the most.
    EXPECT_NEAR(backend.calls[0].front().size, 2 * (10 + 20 * 29.0f / 60), 0.5);

    system->setVisible(false);
    parent->visit(backend, eng::Transform{}, 1);
    // Still the one batch from the first visit: a hidden system adds none.
    EXPECT_EQ(backend.calls.size(), 1u);
}

TEST_F(ParticleSystemTest, ParticlesMoveAndFallUnderGravity) {
    eng::ParticleConfig c;
    c.maxParticles = 1;
    c.lifespan = 2;  // one particle every two seconds, living two seconds
    c.duration = -1;
    c.angle = 0;
    c.speed = 60;
    c.gravityY = -100;
    auto system = add(c);
    // One frame short of two seconds, so the first particle is not due yet.
    frames(119);
    ASSERT_EQ(system->particleCount(), 0u);
    // Allows up to three frames, since adding 1/60 as a float may reach two seconds slightly early
    // or late. Stopping at the birth keeps the flight time below known.
    for (int i = 0; i < 3 && system->particleCount() == 0; ++i) frames(1);  // due at two seconds
    ASSERT_EQ(system->particleCount(), 1u);
    frames(60);  // a second of flight
    RecordingBackend backend;
    system->draw(backend, eng::Transform{}, 1);
    ASSERT_EQ(backend.calls.size(), 1u);
    ASSERT_EQ(backend.calls[0].size(), 1u);
    const eng::Vec2 p = backend.calls[0][0].position;
    // One second at 60 points a second along angle 0. The tolerances allow for a frame or so of
    // difference in the birth time and for stepwise integration.
    EXPECT_NEAR(p.x, 60, 2);
    EXPECT_NEAR(p.y, -50, 3);  // half g t squared
}

// Effects must not use up numbers from the shared generator, or showing one would change the
// game's later random results. Its state is saved before the systems are created, so creation is
// covered as well as stepping.
TEST_F(ParticleSystemTest, DoesNotTouchTheGameRandomGeneratorAndRepeatsWithASeed) {
    const uint64_t before = eng::globalRandom().state();
    auto a = add(burst());
    auto b = add(burst());
    auto c = add(burst());
    a->setRandomSeed(7);
    b->setRandomSeed(7);
    c->setRandomSeed(8);
    frames(10);
    EXPECT_EQ(eng::globalRandom().state(), before);

    RecordingBackend ra, rb, rc;
    a->draw(ra, eng::Transform{}, 1);
    b->draw(rb, eng::Transform{}, 1);
    c->draw(rc, eng::Transform{}, 1);
    ASSERT_EQ(ra.calls.size(), 1u);
    ASSERT_EQ(ra.calls[0].size(), rb.calls[0].size());
    bool differs = false;
    for (size_t i = 0; i < ra.calls[0].size(); ++i) {
        EXPECT_EQ(ra.calls[0][i].position, rb.calls[0][i].position);
        EXPECT_EQ(ra.calls[0][i].r, rb.calls[0][i].r);
        // Seed 8 only has to differ from seed 7 in one particle; the index check guards against a
        // shorter batch.
        if (i < rc.calls[0].size() && !(ra.calls[0][i].position == rc.calls[0][i].position)) differs = true;
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleSystemTest, LoadsItsPlistThroughTheResources) {
    write("fx/spark.png", restest::pngFile(8, 8));
    std::string body = "<dict><key>maxParticles</key><integer>12</integer>" + real("particleLifespan", 1) +
                       "<key>textureFileName</key><string>spark.png</string></dict>";
    write("fx/spark.plist", plistDocument(body));
    // The files are written first, then the folder is made the search path, so the names below are
    // found relative to it.
    eng::resources().setSearchPaths({dir.string()});

    auto system = eng::ParticleSystem::create("fx/spark.plist");
    EXPECT_STREQ(system->typeName(), "ParticleSystem");
    EXPECT_EQ(system->config().maxParticles, 12u);
    eng::NodeInfo info;
    system->inspect(info);
    // A node inspector is shown the effect's plist name, not its texture.
    EXPECT_EQ(info.image, "fx/spark.plist");
    parent->addChild(system);
    // 12 a second for half a second gives about 6 particles, all younger than their one second of
    // life.
    frames(30);
    RecordingBackend backend;
    system->draw(backend, eng::Transform{}, 1);
    ASSERT_FALSE(backend.calls.empty());
    ASSERT_NE(backend.calls[0][0].frame, nullptr);
    EXPECT_EQ(backend.calls[0][0].frame->texture, "fx/spark.png");
    EXPECT_TRUE(logLinesStartingWith("resources:").empty());

    // A texture may be a frame of a loaded sheet; a missing one is logged as a missing image.
    write("sheet.plist",
          plistDocument("<dict><key>frames</key><dict><key>glow.png</key><dict><key>frame</key>"
                        "<string>{{0,0},{4,4}}</string></dict></dict></dict>"));
    write("sheet.png", restest::pngFile(4, 4));
    // The sheet has to be loaded before the effect is drawn, as "glow.png" exists only as a frame
    // inside it and not as a file.
    ASSERT_TRUE(eng::resources().addSpriteFramesFromFile("sheet.plist"));
    write("glow.plist",
          plistDocument("<dict><key>maxParticles</key><integer>1</integer><key>textureFileName</key>"
                        "<string>glow.png</string></dict>"));
    write("dark.plist",
          plistDocument("<dict><key>maxParticles</key><integer>1</integer><key>textureFileName</key>"
                        "<string>dark.png</string></dict>"));
    auto glow = eng::ParticleSystem::create("glow.plist");
    auto dark = eng::ParticleSystem::create("dark.plist");
    // Neither system is in a parent, so the scheduler does not step them; one long update brings
    // out the particle that the draws need.
    glow->update(2);
    dark->update(2);
    RecordingBackend textures;
    glow->draw(textures, eng::Transform{}, 1);
    dark->draw(textures, eng::Transform{}, 1);
    ASSERT_EQ(textures.calls.size(), 2u);
    // Compares pointers: the system draws with the same frame object that the resources hand out,
    // not with a copy.
    EXPECT_EQ(textures.calls[0][0].frame, eng::resources().spriteFrame("glow.png").get());
    EXPECT_TRUE(textures.calls[1][0].frame->placeholder);
    EXPECT_EQ(logLinesStartingWith("resources:"),
              std::vector<std::string>{"resources: missing image 'dark.png'"});

    // Missing: the defaults, a placeholder texture, one log line.
    auto missing = eng::ParticleSystem::create("fx/none.plist");
    auto again = eng::ParticleSystem::create("fx/none.plist");
    EXPECT_EQ(missing->config().maxParticles, eng::ParticleConfig{}.maxParticles);
    // Two failed loads give one line. The earlier 'dark.png' line is not expected again, so each
    // check sees only what was logged since the one before.
    EXPECT_EQ(logLinesStartingWith("resources:"),
              std::vector<std::string>{"resources: missing particle effect 'fx/none.plist'"});
    EXPECT_TRUE(eng::resources().missingNames().count("fx/none.plist"));
}

}  // namespace
