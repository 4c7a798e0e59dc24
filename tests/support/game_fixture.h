#pragma once

// An in-process game: a director on a virtual clock, an in-memory store, recorded audio and the
// generated asset pack, so game screens can be driven frame by frame in tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/recording_audio.h"
#include "engine/core/director.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/menu_lookup.h"
#include "engine/core/nodes/scene.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/resources/resources.h"
#include "engine/store/key_value_store.h"
#include "support/test_assets.h"

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        eng::setLogEcho(false);
        eng::takeLogLines();
        eng::globalRandom() = eng::Random48{};
        eng::resources().clearCaches();
        eng::resources().setSearchPaths({testAssetDir()});
        store = eng::KeyValueStore::open(":memory:");
        director = std::make_unique<eng::Director>(eng::Size{960, 640}, clock);
        director->setAudio(&audio);
        director->setStore(store.get());
    }
    ~GameFixture() override { director.reset(); }

    // One frame of 1/60 s, as the headless driver runs it.
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceFrame();
            director->stepFrame(1.0f / 60.0f);
        }
    }
    void runSeconds(double s) { runFrames(static_cast<int>(s * 60.0 + 0.999999)); }

    // Queues a tap; it is delivered at the start of the next frame.
    void tap(float x, float y) {
        director->touchBegan(0, {x, y});
        director->touchEnded(0, {x, y});
    }

    // The visible, enabled menu item showing `name` (or captioned `name`) on the running scene,
    // or nullptr; the headless driver's `press` finds the same one.
    eng::MenuItem* findItem(const std::string& name) const {
        eng::Scene* scene = director->getRunningScene();
        return scene ? eng::findMenuItemNamed(*scene, name) : nullptr;
    }

    // Taps the item showing `name` and runs the frame that delivers the tap.
    bool press(const std::string& name) {
        eng::MenuItem* item = findItem(name);
        if (!item) return false;
        const eng::Rect box = item->getWorldBoundingBox();
        tap(box.midX(), box.midY());
        runFrames(1);
        return true;
    }

    // The layer of the running scene, as the screen class T.
    template <class T>
    T* running() const {
        eng::Scene* scene = director->getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        return nullptr;
    }

    eng::VirtualClock clock;
    // Sounds resolve through the asset pack, so a missing one is logged as in the game.
    eng::RecordingAudio audio{[](const std::string& name) { return eng::resources().fullPath(name); }};
    std::unique_ptr<eng::KeyValueStore> store;
    std::unique_ptr<eng::Director> director;
};
