// What one look at a battle-like screen keeps: the arena's things on screen sorted by their
// pictures, the pod, the boundary, the edge arrows and a hint card outside the arena; nothing
// hidden, faded out, off screen, an effect or a monster's remains.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bot/glance.h"
#include "engine/core/director.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/clock.h"
#include "engine/resources/sprite_frame.h"

namespace {

std::shared_ptr<eng::Sprite> picture(eng::Node& parent, const std::string& name, eng::Vec2 at,
                                     float opacity = 255, bool visible = true) {
    auto frame = std::make_shared<eng::SpriteFrame>();
    frame->name = name;
    frame->originalSize = {40, 30};
    auto sprite = eng::Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(at);
    sprite->setOpacity(opacity);
    sprite->setVisible(visible);
    parent.addChild(sprite);
    return sprite;
}

TEST(GlanceSorting, KeepsWhatAPlayerSeesByItsPicture) {
    eng::VirtualClock clock;
    eng::Director director({960, 640}, clock);
    auto scene = eng::Scene::create();
    auto screen = eng::Node::create();
    scene->addChild(screen);
    auto hud = eng::Node::create();
    screen->addChild(hud);
    // The arena scrolls: its things are drawn 100 points left and 50 down of where they stand.
    auto arena = eng::Node::create();
    arena->setPosition({-100, -50});
    screen->addChild(arena);

    picture(*arena, "pod1_idle_2.png", {580, 370});
    picture(*arena, "boundary.png", {500, 400});
    picture(*arena, "zone2_monster_small_1.png", {200, 150});
    picture(*arena, "zone2_monster_big_1.png", {1300, 150});  // off screen to the right
    picture(*arena, "zone2_monster_big_2.png", {400, 300}, 255, false);
    picture(*arena, "zone2_monster_big_3.png", {400, 300}, 0);
    picture(*arena, "effect_monster_small.png", {300, 300});
    picture(*arena, "zone2_monster_meat_1.png", {300, 300});
    picture(*arena, "zone2_monster_ranged_projectile.png", {700, 500});
    picture(*arena, "new_crystalDrop_1.png", {150, 600});
    picture(*arena, "asset_Part_3.png", {250, 600});
    picture(*arena, "ammo_machinegun_crate.png", {350, 600});
    picture(*arena, "crystal_miner_1.png", {450, 600});
    picture(*arena, "asset_portal_1.png", {800, 200}, 200);  // still fading in
    picture(*arena, "asset_portal_2.png", {850, 250});
    picture(*hud, "warning.png", {1000, 320});  // an edge arrow counts even past the window
    picture(*hud, "hint_monster_big.png", {480, 320});
    picture(*hud, "zone2_monster_small_1.png", {480, 320});  // a card's picture, not a monster

    const Glance g = takeGlance(*scene, {960, 640});
    ASSERT_TRUE(g.podSeen);
    EXPECT_EQ(g.pod.picture, "pod1_idle_2.png");
    EXPECT_FLOAT_EQ(g.pod.at.x, 480);
    EXPECT_FLOAT_EQ(g.pod.at.y, 320);
    EXPECT_FLOAT_EQ(g.pod.size.x, 40);
    ASSERT_TRUE(g.arenaSeen);
    EXPECT_FLOAT_EQ(g.arena.midX(), 400);
    EXPECT_FLOAT_EQ(g.arena.midY(), 350);
    const struct {
        const char* what;
        const std::vector<Sighting>& list;
        const char* picture;
        float x, y;
    } kept[] = {
        {"monsters", g.monsters, "zone2_monster_small_1.png", 100, 100},
        {"shots", g.shots, "zone2_monster_ranged_projectile.png", 600, 450},
        {"crystals", g.crystals, "new_crystalDrop_1.png", 50, 550},
        {"parts", g.parts, "asset_Part_3.png", 150, 550},
        {"crates", g.crates, "ammo_machinegun_crate.png", 250, 550},
        {"miners", g.miners, "crystal_miner_1.png", 350, 550},
        {"portals", g.portals, "asset_portal_2.png", 750, 200},
        {"arrows", g.arrows, "warning.png", 1000, 320},
    };
    for (const auto& k : kept) {
        ASSERT_EQ(k.list.size(), 1u) << k.what;
        EXPECT_EQ(k.list[0].picture, k.picture) << k.what;
        EXPECT_FLOAT_EQ(k.list[0].at.x, k.x) << k.what;
        EXPECT_FLOAT_EQ(k.list[0].at.y, k.y) << k.what;
    }
    EXPECT_TRUE(g.hintCard);
}

}  // namespace
