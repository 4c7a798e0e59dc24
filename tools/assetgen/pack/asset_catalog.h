#pragma once

#include <array>
#include <string>
#include <vector>

// Every asset name the game asks for, in one place. The drawing families make the files and
// frames; main checks the finished pack against these lists so a forgotten name fails the build.
namespace assetgen::catalog {

constexpr int kZones = 4;  // zone faces: zones 5 and up reuse zone 4's art
constexpr int kPodVersions = 4;
constexpr int kPartLevels = 3;  // ship-part art exists for zones 1 to 3

enum class Monster { Small, Medium, Big, Ranged, SmallBoss, CarrierBoss };

struct MonsterInfo {
    Monster kind;
    const char* suffix;  // appended to "zone" + F
    bool fires;          // has "_firing_" frames and a "_projectile.png" shot picture
};

const std::array<MonsterInfo, 6>& monsters();

inline constexpr const char* kCrystalMiner = "crystal_miner";

std::string zoneName(int zone);                                   // "zone2"
std::string kindName(int zone, Monster kind);                     // "zone2_monster_big"
std::string monsterAtlas(int zone);                               // "zone2_monster.plist"
std::string meatAtlas(const std::string& kind, int part);         // "zone2_monster_big_meat_3.plist"
std::string podFrame(int version, const char* animation, int n);  // "pod3_thrust_2.png"
std::string podPicture(int version);                              // "pod (3).png"
std::string partFrame(int level, int type, int n);                // "zone1_Part_2_1.png"

// Named atlases whose frames no screen asks for by name; each still needs a sheet.
inline constexpr const char* kAssetAtlas = "asset.plist";
inline constexpr const char* kPodsAtlas = "pods.plist";
inline constexpr const char* kEnhancedWeaponsAtlas = "enhancedWeapons.plist";
inline constexpr const char* kProjectilesAtlas = "weapons_projectiles.plist";
inline constexpr const char* kSpecialWeaponsAtlas = "specialWeapons.plist";
inline constexpr const char* kCrystalDropAtlas = "new_crystalDrop.plist";
inline constexpr const char* kCrystalMinerAtlas = "new_crystal_miner.plist";
inline constexpr const char* kAmmoAtlas = "a_ammo.plist";
inline constexpr const char* kPartsAtlas = "floating_parts.plist";
inline constexpr const char* kBombAtlas = "bomb_parts.plist";
inline constexpr const char* kNewButtonsAtlas = "newButtons.plist";
std::string starAtlas(int kind);  // "bg_star_2.plist"

// What one screen loads and uses.
struct ScreenNeeds {
    std::string screen;
    std::vector<std::string> atlases;    // property lists it loads (frames must come from these)
    std::vector<std::string> frames;     // frames it shows
    std::vector<std::string> images;     // image files it shows
    std::vector<std::string> particles;  // particle property lists
    std::vector<std::string> sounds;
    std::vector<std::string> fonts;
};

// Splash, main menu, map, hangar, bonus stage and the battle of every zone face.
std::vector<ScreenNeeds> screens();

std::vector<std::string> soundEffects();
std::vector<std::string> musicLoops();
std::vector<std::string> fonts();

}  // namespace assetgen::catalog
