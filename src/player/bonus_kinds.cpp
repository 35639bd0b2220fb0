/*
 * Constant tables behind the bonus lookups: mount positions in Mounts order, one row per weapon,
 * and one icon row per bonus. Callers reach them only through the four functions below. Those
 * return references, pointers or spans into static arrays, so the results stay valid for the whole
 * program. Weapon rows are matched by bonus code. Repair has an icon row with no panel image and a
 * Hud of 0, and no weapon row.
 */
#include "player/bonus_kinds.h"

#include <iterator>

#include "platform/cp1251.h"

namespace vontra {
namespace {

// Indexed by Mounts.
constexpr MountPlace kMountPlaces[kMountCount] = {
    {28, 0, 0}, {30, -35, -35}, {32, 35, 37}, {-6, 0, 0}, {41, -25, -25}, {43, 25, 25},
};

// Barrels: mount, gun picture and its pivot, muzzle flash pivot; left before right.
constexpr WeaponKind kWeapons[] = {
    {BonusCodes::kGun,
     999,
     100,
     100,
     false,
     WeaponTriggers::kVolleys,
     ShotKinds::kMachineGun,
     false,
     "Shot",
     nullptr,
     "Shot",
     1,
     {{Mounts::kMgTopMuzzle, "MG_Top", 0.5, 0.7, 0.49, 0.85}}},
    {BonusCodes::kTwinGuns,
     30,
     100,
     100,
     true,
     WeaponTriggers::kVolleys,
     ShotKinds::kShell,
     false,
     "Shot",
     nullptr,
     "Shot",
     2,
     {{Mounts::kMgLeftMuzzle, "MG_Left", 3, 0.5, 0.84, 0.7},
      {Mounts::kMgRightMuzzle, "MG_Right", -2.18, 0.5, 0.12, 0.7}}},
    {BonusCodes::kRocket,
     20,
     200,
     200,
     true,
     WeaponTriggers::kVolleys,
     ShotKinds::kRocket,
     true,
     nullptr,
     "ShotR",
     nullptr,
     1,
     {{Mounts::kRocketTopLaunch, "R_Top", 0.5, -0.4, 0.49, 0.3}}},
    {BonusCodes::kTwinRockets,
     20,
     200,
     200,
     true,
     WeaponTriggers::kVolleys,
     ShotKinds::kRocket,
     true,
     nullptr,
     "ShotR",
     nullptr,
     2,
     {{Mounts::kRocketLeftLaunch, "R_Left", 2.5, 1.4, 0.85, 0.95},
      {Mounts::kRocketRightLaunch, "R_Right", -1.55, 1.4, 0.12, 0.95}}},
    // The bomb has no gun on the car: it wrecks every traffic car on the screen at once.
    {BonusCodes::kMegaBomb,
     1,
     1000,
     0,
     true,
     WeaponTriggers::kBlast,
     ShotKinds::kShell,
     false,
     nullptr,
     nullptr,
     "Shot",
     0,
     {}},
};

// Weapons in the panel's top row and the help's left column, then the rest.
constexpr BonusIcon kBonusIcons[] = {
    {BonusCodes::kGun, ToInt(HudIcons::kGun), "PanelGun", 689, 341, "Gun", 55, 190,
     "Пулемёт"_w1251},
    {BonusCodes::kTwinGuns, ToInt(HudIcons::kTwinGuns), "PanelGun2", 709, 341, "Gun2", 55, 240,
     "Двойной пулемёт"_w1251},
    {BonusCodes::kRocket, ToInt(HudIcons::kRocket), "PanelRocket", 729, 341, "Rockets", 55, 290,
     "Ракетница"_w1251},
    {BonusCodes::kTwinRockets, ToInt(HudIcons::kTwinRockets), "PanelRocket2", 749, 341, "Rockets2",
     55, 340, "Двойная ракетница"_w1251},
    {BonusCodes::kMegaBomb, ToInt(HudIcons::kMegaBomb), "PanelMegaBomb", 769, 341, "MegaBomb", 310,
     190, "Мега бомба"_w1251},
    {BonusCodes::kRepair, 0, nullptr, 0, 0, "Energy", 310, 240, "Энергия"_w1251},
    {BonusCodes::kTurbo, ToInt(HudIcons::kTurbo), "PanelEngine", 691, 417, "Engine", 310, 290,
     "Супер двигатель"_w1251},
    {BonusCodes::kShield, ToInt(HudIcons::kShield), "PanelShield", 746, 417, "Shield", 310, 340,
     "Броня"_w1251},
};

}  // namespace

// The enum's value is the index; the six Mounts values, 0 to 5, line up with the kMountCount rows
// in order.
const MountPlace& MountPlaceOf(Mounts mount) {
  return kMountPlaces[static_cast<int>(mount)];
}

// A linear search that returns the first row with the code; for a non-weapon code such as kRepair
// it finds none and returns null.
const WeaponKind* FindWeapon(BonusCodes code) {
  for (const WeaponKind& weapon : kWeapons) {
    if (weapon.Bonus == code) return &weapon;
  }
  return nullptr;
}

// The span covers the whole static array, in table order: gun, twin guns, rocket, twin rockets,
// mega bomb.
std::span<const WeaponKind> Weapons() {
  return kWeapons;
}

// Table order is the order icons are created; callers needing the panel's slot order go by each
// row's Hud value.
std::span<const BonusIcon> BonusIcons() {
  return kBonusIcons;
}

}  // namespace vontra
