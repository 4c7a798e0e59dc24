/*
 * Lists, screen by screen, the atlases, frames, images, particles, sounds and fonts the game asks
 * for by name. screens() puts the lists together on each call: battle() and hangar() build the
 * large ones from small helpers, and the rest are written in place. Name functions such as
 * zoneName and partFrame fix the spelling, so that code drawing an asset and code requesting it
 * can agree. Nothing here reads the disk or checks a name; findGaps in main.cpp compares the
 * result with what was really produced. The only lasting state is the constant table of monsters.
 */
#include "pack/asset_catalog.h"

namespace assetgen::catalog {
namespace {

using Names = std::vector<std::string>;

// The two lists must be different objects, since inserting a vector's own range into itself is not
// allowed.
void append(Names& to, const Names& from) { to.insert(to.end(), from.begin(), from.end()); }

std::string num(int n) { return std::to_string(n); }

Names starAtlases() { return {starAtlas(1), starAtlas(2), starAtlas(3)}; }

Names starFrames() {
    Names out;
    // Six names, from bg_star_1_1.png to bg_star_3_2.png.
    for (int k = 1; k <= 3; ++k) {
        for (int n = 1; n <= 2; ++n) out.push_back("bg_star_" + num(k) + "_" + num(n) + ".png");
    }
    return out;
}

Names portalFrames() { return {"asset_portal_1.png", "asset_portal_2.png", "asset_portal_3.png"}; }
Names crystalFrames() { return {"asset_crystal_1.png", "asset_crystal_2.png"}; }

// Turret and icon frames of every weapon variant, with the muzzle animations of the enhanced ones.
Names weaponFrames() {
    Names out;
    // Seven names per weapon: the plain one, then for each of two variants its still and two
    // numbered frames, as in weap_laser_2.png, weap_laser_2_1.png and weap_laser_2_2.png. That
    // makes 21.
    for (const char* w : {"weap_machinegun", "weap_laser", "weap_rocket"}) {
        out.push_back(std::string(w) + ".png");
        for (int v = 1; v <= 2; ++v) {
            out.push_back(std::string(w) + "_" + num(v) + ".png");
            for (int n = 1; n <= 2; ++n) out.push_back(std::string(w) + "_" + num(v) + "_" + num(n) + ".png");
        }
    }
    return out;
}

Names podFrames() {
    Names out;
    // Each version adds 3 x 4 + 8 = 20 names, so raising kPodVersions asks for 20 more frames in
    // every battle.
    for (int v = 1; v <= kPodVersions; ++v) {
        for (const char* anim : {"idle", "special", "thrust"}) {
            for (int n = 1; n <= 4; ++n) out.push_back(podFrame(v, anim, n));
        }
        for (int n = 1; n <= 8; ++n) out.push_back(podFrame(v, "death", n));
    }
    return out;
}

Names podPictures() {
    Names out;
    for (int v = 1; v <= kPodVersions; ++v) out.push_back(podPicture(v));
    return out;
}

// Shared by the main menu and the zone map, so an atlas added here is required by both.
Names menuAtlases() {
    Names out{kAssetAtlas};
    append(out, starAtlases());
    append(out, {"shootingstar.plist", kEnhancedWeaponsAtlas});
    return out;
}

// The zone decides just the monster and meat atlases; the rest is common to all battles. The bonus
// stage reuses the list with zone 1.
Names battleAtlases(int zone) {
    Names out{"asteroid.plist",  kAmmoAtlas,        "a_oxy.plist",      "gauge.plist",     kAssetAtlas,
              kProjectilesAtlas, kCrystalDropAtlas, kCrystalMinerAtlas, monsterAtlas(zone)};
    // These suffixes repeat those in monsters(), and the two lists must stay in step: battle()
    // asks for meat frames of each monster in that table, and their atlases are listed here. Six
    // kinds with three parts give 18 names, such as zone1_monster_big_meat_2.plist.
    for (const char* kind : {"_monster_big", "_monster_small", "_monster_medium", "_monster_ranged",
                             "_monster_small_boss", "_monster_carrier_boss"}) {
        for (int part = 1; part <= 3; ++part) out.push_back(meatAtlas(zoneName(zone) + kind, part));
    }
    append(out, starAtlases());
    append(out, {"shootingstar.plist", kEnhancedWeaponsAtlas, kPartsAtlas, kBombAtlas, kPodsAtlas,
                 kSpecialWeaponsAtlas});
    return out;
}

// The hangar belongs to no zone, so its monster atlas is fixed to that of zone 1.
Names hangarAtlases() {
    Names out{"p_rocket.plist",
              "weapons.plist",
              "asteroid.plist",
              kAmmoAtlas,
              "pod_death_event.plist",
              "a_oxy.plist",
              "button_upgrade_laser.plist",
              "button_upgrade_rocket.plist",
              "button_upgrade_mg.plist",
              "gauge.plist",
              "monsterhit_MG.plist",
              kAssetAtlas,
              kProjectilesAtlas,
              monsterAtlas(1)};
    append(out, starAtlases());
    append(out, {"shootingstar.plist", kEnhancedWeaponsAtlas, kPartsAtlas, kBombAtlas, kPodsAtlas,
                 kNewButtonsAtlas});
    return out;
}

ScreenNeeds battle(int zone) {
    ScreenNeeds s;
    s.screen = "battle " + zoneName(zone);
    s.atlases = battleAtlases(zone);
    // f, and img further down, refer to the lists inside s, so appending to them fills the result
    // directly.
    Names& f = s.frames;
    append(f, podFrames());
    append(f, weaponFrames());
    append(f, {"projectile_bullet.png", "cannon_bullet.png", "projectile_laser.png"});
    for (const char* rocket : {"projectile_rocket", "mlrs_rocket", "nuke_rocket"}) {
        for (int n = 1; n <= 2; ++n) f.push_back(std::string(rocket) + "_" + num(n) + ".png");
    }
    for (int v = 1; v <= kPodVersions; ++v) {
        for (int i = 1; i <= 3; ++i) f.push_back("projectile_laser_" + num(v) + "_" + num(i) + ".png");
    }
    append(f, portalFrames());
    append(f, crystalFrames());
    append(f, {"new_crystalDrop (1).png", "new_crystalDrop (2).png", "ammo_machinegun_1.png",
               "ammo_machinegun_2.png"});
    // Zones beyond the last part level reuse that level: were kPartLevels 3, zone 4 would ask for
    // the parts of level 3.
    const int level = zone < kPartLevels ? zone : kPartLevels;
    for (int type = 1; type <= 3; ++type) {
        for (int n = 1; n <= 2; ++n) f.push_back(partFrame(level, type, n));
    }
    append(f, {"bomb_split_1.png", "bomb_split_2.png", "bomb_split_3.png", "bomb_split_bottom.png",
               "bomb_split_top.png"});
    append(f, starFrames());

    Names& img = s.images;
    append(img, {zoneName(zone) + "_background.png",
                 "boundary.png",
                 "boundary_inner.png",
                 "attack_radius.png",
                 "movement_radius.png",
                 "movement_radius2.png",
                 "gesture.png",
                 "ammoWarn.png",
                 "special_bar_fill.png",
                 "special_bar_shade.png",
                 "unlock2.png",
                 "boss_gauge_shade.png",
                 "boss_gauge_fill.png",
                 "hint_ammo.png",
                 "hint_special.png",
                 "hint_weapons.png",
                 "hint_portal.png",
                 "hint_monster1.png",
                 "hint_monster2.png",
                 "hint_monster3.png",
                 "warning.png",
                 "shell.png",
                 "weaponSwitchPanel.png",
                 "weaponSwitchPanel_1.png",
                 "buy_ammo.png",
                 "buy_ammo_1.png",
                 "buy_bomb.png",
                 "buy_bomb_1.png",
                 "ammo_item.png",
                 "ammo_item_1.png",
                 "bomb_test.png",
                 "bomb_test_1.png",
                 "nextBt.png",
                 "nextBt_2.png",
                 "nextBt_blink.png",
                 "prompt.png",
                 "continue_panel.png",
                 "continue_panel_off.png"});

    // Adds what a kind leaves behind when it bursts: 3 x 2 = 6 meat frames and one blood effect.
    // For zone2_monster_big the first is zone2_monster_big_meat_1_1.png. It writes to f and s by
    // reference, so it is of use only within this function.
    auto gibs = [&](const std::string& kind) {
        for (int part = 1; part <= 3; ++part) {
            for (int n = 1; n <= 2; ++n) f.push_back(kind + "_meat_" + num(part) + "_" + num(n) + ".png");
        }
        s.particles.push_back(kind + "_blood.plist");
    };
    for (const auto& m : monsters()) {
        const std::string kind = kindName(zone, m.kind);
        for (int n = 1; n <= 2; ++n) f.push_back(kind + "_idle_" + num(n) + ".png");
        // Kinds marked as firing need three more frames and a projectile, which is requested as an
        // image file and not as a frame.
        if (m.fires) {
            for (int n = 1; n <= 3; ++n) f.push_back(kind + "_firing_" + num(n) + ".png");
            img.push_back(kind + "_projectile.png");
        }
        gibs(kind);
    }
    // The miner is handled outside the loop because it is not in monsters(), carries no zone
    // prefix and names its frames without "_idle_".
    f.push_back(std::string(kCrystalMiner) + "_1.png");
    f.push_back(std::string(kCrystalMiner) + "_2.png");
    gibs(kCrystalMiner);

    append(s.particles, {"effect_monster_hit_MG.plist", "effect_monster_hit_LASER.plist",
                         "effect_monster_hit_ROCKET.plist", "laser_beam4.plist", "nuclear2.plist"});
    // A battle asks for the full set of effects and both music loops, whatever the zone.
    s.sounds = soundEffects();
    append(s.sounds, musicLoops());
    s.fonts = fonts();
    return s;
}

ScreenNeeds hangar() {
    ScreenNeeds s;
    s.screen = "hangar";
    s.atlases = hangarAtlases();
    append(s.frames, crystalFrames());
    append(s.frames, weaponFrames());
    append(s.frames, podPictures());
    // These two are requested again among the images below, so the pack must hold them both as
    // frames and as files.
    append(s.frames, {"goToMapPanel.png", "goToMapPanel_1.png"});
    for (int level = 1; level <= kPartLevels; ++level) {
        // The hangar shows every part level but asks just for the first frame of each part; a
        // battle asks for both frames of a single level.
        for (int type = 1; type <= 3; ++type) s.frames.push_back(partFrame(level, type, 1));
    }
    s.images = {"galaxy_BG_1.png",      "upgrade0.png",         "upgrade1.png",
                "upgrade2.png",         "crystal_icon.png",     "upgradePanel.png",
                "arrow_left.png",       "arrow_right.png",      "playPanel.png",
                "playPanel_1.png",      "resetStatsPanel.png",  "resetStatsPanel_1.png",
                "goToMapPanel.png",     "goToMapPanel_1.png",   "prompt.png",
                "loadingScreen1_2.png", "loadingScreen2_2.png", "loadingScreen3_2.png",
                "loadingScreen4_2.png", "map_lock.png",         "option_locked_rim.png"};
    // The option list and item pictures may be set from a file as well as from a frame.
    append(s.images, weaponFrames());
    append(s.images, podPictures());
    s.sounds = {"coin.wav", "button.wav", "error.wav", "bgmusic.wav"};
    s.fonts = fonts();
    return s;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The flag at the end of an entry says whether the kind fires, and the array's size
// has to grow with a new entry.
const std::array<MonsterInfo, 6>& monsters() {
    static const std::array<MonsterInfo, 6> kinds{{
        {Monster::Small, "_monster_small", false},
        {Monster::Medium, "_monster_medium", false},
        {Monster::Big, "_monster_big", false},
        {Monster::Ranged, "_monster_ranged", true},
        {Monster::SmallBoss, "_monster_small_boss", true},
        {Monster::CarrierBoss, "_monster_carrier_boss", false},
    }};
    return kinds;
}

std::string zoneName(int zone) { return "zone" + num(zone); }

// Joins zone and suffix, so zone 3 with Monster::Big gives zone3_monster_big. A kind without an
// entry in the table yields the bare zone name instead of an error.
std::string kindName(int zone, Monster kind) {
    for (const auto& m : monsters()) {
        if (m.kind == kind) return zoneName(zone) + m.suffix;
    }
    return zoneName(zone);
}

std::string monsterAtlas(int zone) { return zoneName(zone) + "_monster.plist"; }
std::string meatAtlas(const std::string& kind, int part) { return kind + "_meat_" + num(part) + ".plist"; }
// podFrame(2, "idle", 3) gives pod2_idle_3.png. The animation text goes in unchanged, so it must
// match the spelling used in podFrames().
std::string podFrame(int version, const char* animation, int n) {
    return "pod" + num(version) + "_" + animation + "_" + num(n) + ".png";
}
// The space and the brackets are part of the name: version 2 gives "pod (2).png".
std::string podPicture(int version) { return "pod (" + num(version) + ").png"; }
// The level takes the place of the zone number: level 2, type 3, frame 1 gives zone2_Part_3_1.png.
std::string partFrame(int level, int type, int n) {
    return zoneName(level) + "_Part_" + num(type) + "_" + num(n) + ".png";
}
std::string starAtlas(int kind) { return "bg_star_" + num(kind) + ".plist"; }

std::vector<std::string> soundEffects() {
    return {"alienhit.wav",     "monsterbig.wav", "monstermedium.wav",   "monstersmallmany.wav",
            "weaponlaser.wav",  "rocket.wav",     "weaponmachingun.wav", "rocketexplode.wav",
            "laserhit.wav",     "gameover.wav",   "thrust.wav",          "meat.wav",
            "coin.wav",         "button.wav",     "error.wav",           "nuclear.wav",
            "specialLaser.wav", "powerup.wav"};
}

// These must match the names makeMusic writes, as those in fonts() must match the ones makeFonts
// copies.
std::vector<std::string> musicLoops() { return {"bgmusic.wav", "boss_battle.wav"}; }

std::vector<std::string> fonts() { return {"ka1.ttf", "Minecraftia-Regular.ttf"}; }

std::vector<ScreenNeeds> screens() {
    std::vector<ScreenNeeds> out;
    // Values go by position: screen, atlases, frames, images, particles, sounds, fonts. The lists
    // share the same form, so two swapped ones would still compile and show up only as gaps.
    out.push_back({"splash", {}, {}, {"orvo.png"}, {}, {"bgmusic.wav"}, {}});

    ScreenNeeds menu{"main menu",  menuAtlases(),
                     starFrames(), {"galaxy_BG_1.png", "vell_logo.png"},
                     {},           {"bgmusic.wav", "button.wav", "error.wav"},
                     fonts()};
    out.push_back(menu);

    ScreenNeeds map{
        "zone map", menuAtlases(), starFrames(), {}, {}, {"bgmusic.wav", "button.wav", "error.wav"}, fonts()};
    append(map.frames, portalFrames());
    // This assignment replaces the whole list, so it has to stand before the loop that adds the
    // pictures of each zone.
    map.images = {"galaxy_BG_1.png",    "crystalBG.png",       "pathWay.png",    "map_lock.png",
                  "map_locked_rim.png", "upgradesBt_back.png", "upgradesBt.png", "upgradesBt_1.png"};
    for (int i = 1; i <= kZones; ++i) {
        map.images.push_back(zoneName(i) + "_world.png");
        map.images.push_back("loadingScreen" + num(i) + "_2.png");
    }
    out.push_back(map);

    // One entry per zone, which makes a missing asset show up under the battle that needs it.
    for (int zone = 1; zone <= kZones; ++zone) out.push_back(battle(zone));
    out.push_back(hangar());

    // The bonus stage loads the pods itself and takes the crystals from the battle beneath it.
    ScreenNeeds bonus{
        "bonus stage", battleAtlases(1), {}, {"crystalBG.png"}, {}, {"coin.wav", "button.wav", "error.wav"},
        fonts()};
    for (int v = 1; v <= kPodVersions; ++v) {
        // Only the idle and thrust animations are requested here; the special and death frames are
        // left to the battles.
        for (int n = 1; n <= 4; ++n) {
            bonus.frames.push_back(podFrame(v, "idle", n));
            bonus.frames.push_back(podFrame(v, "thrust", n));
        }
    }
    append(bonus.frames, crystalFrames());
    out.push_back(bonus);
    return out;
}

}  // namespace assetgen::catalog
