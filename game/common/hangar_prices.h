#pragma once

// What the hangar charges, and where its ranks and pod versions stop.
namespace hangar_prices {

inline constexpr int kMaxRank = 19;
inline constexpr int kMaxPodVersion = 4;
// A weapon can take one of its two enhanced forms from this rank on.
inline constexpr int kEnhanceRank = 10;
inline constexpr int kMachineGunEnhancement = 1500;
inline constexpr int kOtherEnhancement = 3000;

// The next rank of a weapon (1 machine gun, 2 laser, 3 rocket launcher) at rank r.
int rankPrice(int weaponId, int rank);
// The next pod version from version v.
int podPrice(int podVersion);
// Either enhanced form of a weapon.
int enhancementPrice(int weaponId);

}  // namespace hangar_prices
