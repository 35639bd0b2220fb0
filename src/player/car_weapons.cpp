// The car's weapons and bonuses: what it carries, how it fires, where its shots leave it and how
// its guns and muzzle flashes are drawn over it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/picture_collection.h"
#include "core/race_state.h"
#include "player/bullets.h"
#include "player/explosion.h"
#include "player/my_car_sprite.h"
#include "player/race_context.h"
#include "road/wall_sprite.h"

namespace vontra {
namespace {

// Headings count 256 steps to a full turn, so a heading of 64 is a quarter turn.
constexpr double kAngleUnit = 2.0 * std::numbers::pi / 256.0;

// Gives the point Distance away from the car's centre, turned with the heading. Screen y grows
// downward, so the minus sign puts a mount with Distance 20 and both angles 0 at (cx, cy - 20)
// when the heading is 0. AngleX and AngleY shift the sine and the cosine separately.
TMountPoint PlaceMount(double cx, double cy, int32_t heading, const MountPlace& place) {
  return {cx + place.Distance * std::sin((heading + place.AngleX) * kAngleUnit),
          cy - place.Distance * std::cos((heading + place.AngleY) * kAngleUnit)};
}

// Turbo, shield and repair come on top of the weapon; every other bonus replaces it.
bool KeepsWeapon(BonusCodes code) {
  return code == BonusCodes::kTurbo || code == BonusCodes::kShield || code == BonusCodes::kRepair;
}

}  // namespace

// MoveSelf calls this before it moves the car, so shots fired in a frame leave from where the car
// was at the start of that frame.
void TMyCarSprite::UpdateMountPoints() {
  const double cx = X + Width / 2.0;
  const double cy = Y + Height / 2.0;
  for (int m = 0; m < kMountCount; ++m) {
    MountPoints[m] = PlaceMount(cx, cy, Heading, MountPlaceOf(static_cast<Mounts>(m)));
  }
}

// A blast weapon clears its cooldown, so it can go off on the first frame it is held.
void TMyCarSprite::TakeWeapon(const WeaponKind& weapon) {
  Weapon = weapon.Bonus;
  Ammo = weapon.Ammo;
  ReloadTimeMs = weapon.ReloadTimeMs;
  ReloadMs = weapon.ReloadMs;
  if (weapon.Trigger == WeaponTriggers::kBlast) MegaBombCooldownMs = 0;
}

void TMyCarSprite::GiveBasicGun() {
  TakeWeapon(*FindWeapon(kBasicGun));
}

// The weapon is cleared first, unless the bonus keeps it. A code with a weapon row installs that
// weapon. Turbo doubles the acceleration only when the turbo is not already on; a second pickup
// only restarts the 10 s timer. Repair caps Energy at 100, so 70 becomes 100 and 40 becomes 90.
// Any other code leaves no weapon, and MoveSelf then hands out kGun.
void TMyCarSprite::GiveBonus(BonusCodes code) {
  RacePlaySound(race_, "Bonus");
  if (!KeepsWeapon(code)) Weapon = BonusCodes::kNone;
  if (const WeaponKind* weapon = FindWeapon(code)) {
    TakeWeapon(*weapon);
    return;
  }
  switch (code) {
    case BonusCodes::kTurbo:
      TurboMs = 10000;
      if (!HasTurbo) {
        MaxSpeed = kTurboMaxSpeed;
        Acceleration *= 2;
        Deceleration *= 2;
      }
      HasTurbo = true;
      break;
    case BonusCodes::kShield:
      HasShield = true;
      ShieldMs = 10000;
      break;
    case BonusCodes::kRepair:
      Energy = std::min(Energy + 50, 100);
      break;
    default:
      break;
  }
}

// Losing a weapon stops firing and its held sound and empties Ammo. Losing the turbo halves the
// doubled rates again and, above normal top speed, lets SlowDown bring the car down to it.
void TMyCarSprite::LoseBonus(BonusCodes code, bool withSound) {
  if (withSound) RacePlaySound(race_, "BonusLost");
  if (const WeaponKind* weapon = FindWeapon(code)) {
    if (Weapon == code) Weapon = BonusCodes::kNone;
    Firing = false;
    if (weapon->LossStops) RaceStopSound(race_, weapon->LossStops);
    Ammo = 0;
  } else if (code == BonusCodes::kTurbo) {
    HasTurbo = false;
    MaxSpeed = kCarMaxSpeed;
    Acceleration /= 2;
    Deceleration /= 2;
    if (Speed > kCarMaxSpeed) {
      SpeedMode = SpeedModes::kDownToTarget;
      TargetSpeed = kCarMaxSpeed;
    }
  } else if (code == BonusCodes::kShield) {
    HasShield = false;
  }
  // Whatever went, a car without a weapon of its own has the basic gun again, freshly loaded.
  if (Weapon == BonusCodes::kNone || Weapon == kBasicGun) GiveBasicGun();
}

// The basic gun is never taken away here; no loss sound plays.
void TMyCarSprite::LoseAllBonuses() {
  if (HasTurbo) LoseBonus(BonusCodes::kTurbo, false);
  if (HasShield) LoseBonus(BonusCodes::kShield, false);
  if (HasAnyWeapon() && Weapon != kBasicGun) LoseBonus(Weapon, false);
}

// The reload clock restarts before anything else, even when nothing is fired. Shots leave at the
// car's Step plus 40, one per barrel, 3 pixels up and left of each mount. When the last counted
// shot is spent, the bonus is lost and the basic gun comes back.
void TMyCarSprite::Fire() {
  ReloadMs = ReloadTimeMs;
  const WeaponKind* weapon = CarriedWeapon();
  if (!weapon) {
    Ammo -= 1;
    return;
  }
  if (weapon->Trigger == WeaponTriggers::kBlast) {
    MegaBombBlast();
  } else {
    if (weapon->VolleySound) RacePlaySound(race_, weapon->VolleySound);
    if (TBullets* pool = race_.PlayerBullets.get()) {
      const double speed = Step + 40;
      for (int b = 0; b < weapon->BarrelCount; ++b) {
        const TMountPoint& p = MountPoint(weapon->Barrels[b].Mount);
        pool->AddShot(Heading, weapon->Shot, p.X - 3, p.Y - 3, speed, ShotOwners::kPlayer);
      }
    }
  }
  if (!weapon->CountsAmmo) return;
  Ammo -= 1;
  if (Ammo <= 0) LoseBonus(weapon->Bonus, false);
}

// Only intact cars are wrecked, each adding its ScoreValue; non-car obstacles are left standing.
void TMyCarSprite::MegaBombBlast() {
  for (int s = 1; s <= kRoadObjectSlots; ++s) {
    TWallSprite* o = race_.RoadObjects[s].get();
    if (!o || !o->IsCar || o->Wrecked) continue;
    AddScore(static_cast<uint16_t>(o->ScoreValue));
    o->ExplosionClass = 3;
    o->Wreck();
  }
}

// MegaBombHeld follows the key for blast weapons. Firing is set only for volley weapons, because
// HasShootingWeapon is true only then, so weapon is non-null at the sound check. Releasing the key
// stops the "Shot" sound only if firing was on.
void TMyCarSprite::ApplyFiringControls(bool fireHeld) {
  if (fireHeld) {
    const WeaponKind* weapon = CarriedWeapon();
    if (weapon && weapon->Trigger == WeaponTriggers::kBlast) MegaBombHeld = true;
    if (MegaBombCooldownMs <= 0 && State == CarStates::kDriving && !Finished && !Firing &&
        HasShootingWeapon()) {
      if (weapon->HeldSound) RacePlaySound(race_, weapon->HeldSound);
      Firing = true;
    }
  } else {
    MegaBombHeld = false;
    if (Firing) RaceStopSound(race_, "Shot");
    Firing = false;
  }
}

// Barrel pictures are drawn at the car's centre and rotated about their own pivots. Muzzle flashes
// follow only while Firing, on the frame of the hidden GunFire sprite's clock.
void TMyCarSprite::DrawWeaponOverlays(int32_t x0, int32_t y0) {
  const WeaponKind* weapon = CarriedWeapon();
  if (!weapon) return;
  Surface& surface = *Engine()->DrawSurface;
  auto draw = [&](const char* name, int32_t x, int32_t frame, double px, double py, int32_t angle) {
    TPictureCollectionItem* item = RaceImage(race_, name);
    item->DrawRotated(surface, x, y0, item->Width(), item->Height(), frame, px, py, angle);
  };
  // Launchers are always drawn one step off the car's heading.
  const int32_t angle = weapon->LauncherAngle && Heading == 0 ? -1 : Heading;
  const std::span<const Barrel> barrels(weapon->Barrels, weapon->BarrelCount);
  for (const Barrel& b : barrels) {
    if (b.Picture) draw(b.Picture, x0, 0, b.PivotX, b.PivotY, angle);
  }
  if (!Firing) return;
  const int32_t fx = Trunc(CentreX - 1);
  const int32_t frame = race_.GunFireSprite ? Trunc(race_.GunFireSprite->FramePos) : 0;
  for (const Barrel& b : barrels) draw("GunFire", fx, frame, b.FlashX, b.FlashY, Heading);
}

}  // namespace vontra
