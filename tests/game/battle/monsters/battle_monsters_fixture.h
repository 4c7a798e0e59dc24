/*
 * Builds a small scene graph in the constructor and fills one `MonsterStage` with raw pointers to
 * the nodes and plain state it owns. A test then calls `startBattle`, which sets zone and wave and
 * hands the stage and the hooks to `monsters`; this has to come before any spawning. From there
 * the test runs frames and reads results from `kinds`, `progress`, `bossGauge` and the records the
 * hooks leave in `hints`, `removed` and `bossGaugeRedraws`.
 */
#pragma once

// A bare battle stage for the monster passes: the battle's layers, arena picture, pod and turret in
// a running physics scene, with the battle state the monsters read. The camera is held so the pod
// is at the centre of the screen. `everyFrame` runs as the battle's frame update would, after the
// actions of the frame and with the battle clock refreshed.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_progress.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/common/game_clock.h"
#include "support/game_fixture.h"

class MonsterStageTest : public GameFixture {
protected:
    static constexpr float kScaleX = 2.0f;

    MonsterStageTest() {
        for (const char* atlas : {"zone1_monster.plist", "zone4_monster.plist", "new_crystal_miner.plist"})
            eng::resources().addSpriteFramesFromFile(atlas);
        scene = eng::Scene::createWithPhysics();
        screen = eng::Layer::create();
        screen->init();
        scene->addChild(screen);
        gameLayer = eng::Layer::create();
        gameLayer->init();
        screen->addChild(gameLayer, 1);

        background = eng::Sprite::create("zone1_background.png");
        background->setScale(kScaleX * 0.6f);
        // The box is read after scaling, so it holds the drawn size. The same width and height
        // become the arena rectangle below, which starts at 0,0 in game layer coordinates.
        const eng::Size box = background->getBoundingBox().size;
        background->setPosition(box.width / 2, box.height / 2);
        gameLayer->addChild(background);
        pod = eng::Sprite::createWithSpriteFrameName("pod1_idle_1.png");
        pod->setScale(kScaleX * 0.5f);
        gameLayer->addChild(pod, 2);
        turret = eng::Sprite::createWithSpriteFrameName("weap_machinegun.png");
        gameLayer->addChild(turret, 3);
        killTally = eng::Label::createWithTTF("MONSTERS 10", "ka1.ttf", 10);
        screen->addChild(killTally);
        movePod(background->getPosition());

        // The stage keeps the address of each entry, so a test that wants a fresh kind assigns
        // `{}` to it in place and the pointers stay good.
        for (size_t i = 0; i < kinds.size(); ++i) stage.kinds[i] = &kinds[i];
        stage.field.screen = screen.get();
        stage.field.gameLayer = gameLayer.get();
        stage.target.pod = pod.get();
        stage.target.turret = turret.get();
        stage.field.background = background.get();
        stage.notices.killTally = killTally.get();
        stage.field.window = director->getWinSize();
        stage.field.arena = {0, 0, box.width, box.height};
        stage.field.scaleX = kScaleX;
        stage.clock = &clockState;
        stage.progress = &progress;
        stage.notices.tutorial = &tutorial;
        stage.notices.bossGauge = &bossGauge;

        screen->schedule(
            [this](float) {
                // The clock is refreshed before the callback, so whatever `everyFrame` spawns is
                // judged by this frame's time and not the last one's.
                clockState.nowMs = gameClockMs();
                if (everyFrame) everyFrame();
            },
            0, "battle");
        director->runWithScene(scene);
        // One frame has already run when a test body starts, so a test that needs an exact frame
        // must count from `clock.frameCount()`.
        runFrames(1);
    }

    // Zone and wave the next set-up uses.
    void startBattle(int zone, int wave) {
        progress.zoneNumber = zone;
        progress.waveNumber = wave;
        clockState.nowMs = gameClockMs();
        MonsterHooks hooks;
        hooks.pauseHint = [this](const std::string& picture, const std::string& key) {
            hints.push_back(picture + " " + key);
        };
        hooks.bossGaugeChanged = [this] { ++bossGaugeRedraws; };
        // The hook only records the pointer. The monster stays in its list and on its layer, so a
        // test can still read its position afterwards.
        hooks.removeMonster = [this](eng::Node* n) { removed.push_back(n); };
        monsters.setUp(stage, std::move(hooks));
    }

    // The pod, with the camera kept on it.
    void movePod(eng::Vec2 p) {
        pod->setPosition(p);
        const eng::Size win = director->getWinSize();
        // A child at p appears at p plus the layer's position, which comes to half the window.
        // With a 960 x 640 window and the pod at 1200,800 the layer goes to -720,-480.
        gameLayer->setPosition(win.width / 2 - p.x, win.height / 2 - p.y);
    }

    MonsterKind& kind(MonsterKindId id) { return kinds[kindIndex(id)]; }
    eng::Vec2 arenaCentre() const { return background->getPosition(); }

    eng::ScenePtr scene;
    std::shared_ptr<eng::Layer> screen;
    std::shared_ptr<eng::Layer> gameLayer;
    std::shared_ptr<eng::Sprite> background;
    std::shared_ptr<eng::Sprite> pod;
    std::shared_ptr<eng::Sprite> turret;
    std::shared_ptr<eng::Label> killTally;

    BattleClockState clockState;
    BattleProgress progress;
    TutorialState tutorial;
    BossGauge bossGauge;
    std::array<MonsterKind, kMonsterKindCount> kinds;
    MonsterStage stage;
    BattleMonsters monsters;

    // May be empty, in which case the frame skips it. A lambda that captures locals by reference
    // must be cleared before more frames run without those locals.
    std::function<void()> everyFrame;
    std::vector<std::string> hints;
    int bossGaugeRedraws = 0;
    std::vector<eng::Node*> removed;
};
