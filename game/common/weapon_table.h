#pragma once

#include <array>
#include <optional>
#include <string_view>

// The three weapons, their three variants each, and what a variant does at a given rank. Pure
// data and arithmetic: the battle and the hangar both read it.
namespace weapon_table {

inline constexpr int kMachineGun = 1;
inline constexpr int kLaser = 2;
inline constexpr int kRocket = 3;
inline constexpr int kVariantCount = 9;

// A variant's code is weapon id x 10 + variant (10 MG .. 32 NUCLEAR).
constexpr int codeOf(int weaponId, int variant) { return weaponId * 10 + variant; }

struct Variant {
    int code;
    std::string_view label;         // the battle's name for it ("MINI GUN")
    std::string_view iconFrame;     // turret and HUD icon frame
    int baseAmmo;                   // capacity before the pod-version bonus
    int projectileSpeed;            // points per second; 0 for the instant beams
    std::string_view muzzlePrefix;  // turret animation when it fires; empty for none
    std::string_view projectileFrame;
};

// In code order: 10, 11, 12, 20, 21, 22, 30, 31, 32.
inline constexpr std::array<Variant, kVariantCount> kVariants{{
    {10, "MG", "weap_machinegun.png", 100, 800, "", "projectile_bullet.png"},
    {11, "MINI GUN", "weap_machinegun_1.png", 200, 800, "weap_machinegun_1", "projectile_bullet.png"},
    {12, "CANNON", "weap_machinegun_2.png", 60, 500, "weap_machinegun_2", "cannon_bullet.png"},
    {20, "LASER", "weap_laser.png", 40, 0, "", "projectile_laser.png"},
    {21, "PRISM", "weap_laser_1.png", 40, 0, "weap_laser_1", "projectile_laser.png"},
    {22, "YAMATO", "weap_laser_2.png", 15, 0, "weap_laser_2", "projectile_laser.png"},
    {30, "ROCKET", "weap_rocket.png", 25, 400, "", "projectile_rocket_1.png"},
    {31, "MLRS", "weap_rocket_1.png", 60, 1000, "weap_rocket_1", "mlrs_rocket_1.png"},
    {32, "NUCLEAR", "weap_rocket_2.png", 10, 400, "weap_rocket_2", "nuke_rocket_1.png"},
}};

// The variant of a weapon id and variant number; ids outside 1..3 and variants outside 0..2 have
// none (no screen writes them; a hand-edited save may).
std::optional<Variant> find(int weaponId, int variant);
// Position of a code in kVariants, or nullopt.
std::optional<int> indexOfCode(int code);

// The upgrade ranks, 0..19, as bought in the hangar.
struct Ranks {
    int mg = 0;
    int laser = 0;
    int rocket = 0;
};

// Damage of one hit. The rocket family grows with the machine-gun rank, not its own.
int damage(int code, Ranks ranks);
// The nine damages in code order.
std::array<int, kVariantCount> damageTable(Ranks ranks);
// Milliseconds between shots; for MLRS, the pause after a full salvo.
float fireInterval(int code, Ranks ranks);
inline constexpr float kMlrsSalvoGapMs = 100.0f;
inline constexpr int kMlrsSalvoLength = 8;

// A rocket variant's blast: marker scale (times the screen scale), explosion effect scale and
// how long the marker lives.
struct RocketBlast {
    float blastScale;
    float effectScale;
    float lifeSeconds;
};
RocketBlast rocketBlast(int variant);

// A slot's capacity: the base raised by a quarter of itself per pod version above 1 (truncated).
int capacity(int baseAmmo, int podVersion);

}  // namespace weapon_table
