#pragma once
// What each bonus is made of, as data: the weapons the car can carry (ammunition, reload, the
// barrels its shots leave from and how they are drawn, sounds) and where every bonus's icon
// stands on the race's instrument panel and on the help's bonus page. A new weapon is a row in
// each table here, its bonus code and icon slot in core/named_states.h and its pictures.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/named_states.h"

namespace vontra {

// The points round the car where shots leave it, in the order of the car's MountPoints.
enum class Mounts : uint8_t {
  kMgTopMuzzle,
  kMgLeftMuzzle,
  kMgRightMuzzle,
  kRocketTopLaunch,
  kRocketLeftLaunch,
  kRocketRightLaunch,
};
constexpr int kMountCount = 6;

// A mount point sits Distance pixels from the car's centre, turned with the car's heading; the
// x and y offsets turn by their own number of 256ths of a turn.
struct MountPlace {
  double Distance;
  int32_t AngleX;
  int32_t AngleY;
};
const MountPlace& MountPlaceOf(Mounts mount);

// One barrel of a weapon: where its shot leaves, the gun drawn over the car (none when Picture
// is null) and the muzzle flash drawn while firing; both are pivoted on the car's centre.
struct Barrel {
  Mounts Mount;
  const char* Picture;
  double PivotX;
  double PivotY;
  double FlashX;
  double FlashY;
};

// How the fire key works a weapon.
enum class WeaponTriggers : uint8_t {
  kVolleys,  // a volley every ReloadTimeMs while the key is held
  kBlast,    // MegaBombBlast once per press, with a cooldown
};

struct WeaponKind {
  BonusCodes Bonus;
  int32_t Ammo;
  int32_t ReloadTimeMs;
  int32_t ReloadMs;  // the first wait after the bonus is taken
  bool CountsAmmo;   // false: the basic gun, which never runs out
  WeaponTriggers Trigger;
  ShotKinds Shot;
  bool LauncherAngle;       // the guns are drawn one step off a heading of 0
  const char* HeldSound;    // started when firing starts; null for none
  const char* VolleySound;  // played before each volley; null for none
  const char* LossStops;    // the sound stopped when the weapon goes; null for none
  int BarrelCount;
  Barrel Barrels[2];
};

// The fallback weapon: given at the start and whenever the others are gone.
constexpr BonusCodes kBasicGun = BonusCodes::kGun;

// The weapon a bonus code gives, or null for the other bonuses.
const WeaponKind* FindWeapon(BonusCodes code);
std::span<const WeaponKind> Weapons();

// A bonus's icons: on the race's right panel (in WeaponIcons[Hud]; Hud 0 for none) and on the
// help's bonus page, with the label written beside it.
struct BonusIcon {
  BonusCodes Bonus;
  int Hud;
  const char* PanelImage;
  int PanelX;
  int PanelY;
  const char* HelpImage;
  int HelpX;
  int HelpY;
  std::string_view HelpLabel;  // Windows-1251
};

// In the order the icons are created; the panel's slots come out in HudIcons order.
std::span<const BonusIcon> BonusIcons();

}  // namespace vontra
