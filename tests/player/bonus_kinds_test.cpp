/*
 * Checks that the bonus tables agree with each other and that each weapon's volley leaves from the
 * right mounts. The first test walks BonusIcons() and Weapons() together. Each icon with a nonzero
 * Hud claims a unique slot in 1..kHudIconCount and a unique panel position, and every icon needs a
 * help image, a unique help position and a label. Each weapon must match exactly one HUD icon and
 * be found again by FindWeapon. The second test builds a fresh RaceWorld per weapon with no
 * spawning or drawing, fires once, and compares the pooled shots with the car's mount points and
 * the rocket sound count.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/front_end_state.h"
#include "frontend/help_screen.h"
#include "player/bonus_kinds.h"
#include "player/bullets.h"
#include "player/my_car_sprite.h"
#include "support/race_world.h"

namespace vontra {
namespace {

// The tables are the only place a weapon or a bonus icon is described: a new row must fit the
// panel's and the help page's fixed slots and be drawable.
TEST(BonusKinds, EveryWeaponHasOnePanelSlotAndEveryIconFitsTheHelpPage) {
  // The sets fill as each row is checked; insert's .second is false when the key is already there,
  // which flags a duplicate slot or position.
  std::set<int> slots;
  std::set<std::pair<int, int>> panelPlaces, helpPlaces;
  for (const BonusIcon& icon : BonusIcons()) {
    if (icon.Hud != 0) {
      EXPECT_TRUE(slots.insert(icon.Hud).second) << "slot " << icon.Hud << " used twice";
      EXPECT_GE(icon.Hud, 1);
      EXPECT_LE(icon.Hud, kHudIconCount);
      ASSERT_NE(icon.PanelImage, nullptr) << icon.Hud;
      EXPECT_TRUE(panelPlaces.insert({icon.PanelX, icon.PanelY}).second) << icon.PanelImage;
    }
    ASSERT_NE(icon.HelpImage, nullptr);
    EXPECT_TRUE(helpPlaces.insert({icon.HelpX, icon.HelpY}).second) << icon.HelpImage;
    EXPECT_FALSE(icon.HelpLabel.empty()) << icon.HelpImage;
  }
  // The help page has a fixed number of icon places, so the table may not outgrow it even when
  // every position is distinct.
  EXPECT_LE(BonusIcons().size(), static_cast<size_t>(HelpScreen::kIconCount));
  for (const WeaponKind& weapon : Weapons()) {
    int icons = 0;
    // Adds a bool: an icon counts only when it grants this weapon's bonus and also has a HUD slot,
    // so help-only icons for the same code are not counted.
    for (const BonusIcon& icon : BonusIcons()) icons += icon.Bonus == weapon.Bonus && icon.Hud;
    EXPECT_EQ(icons, 1) << ToInt(weapon.Bonus);
    // FindWeapon must return the address of this very table entry, so pointers are compared.
    EXPECT_EQ(FindWeapon(weapon.Bonus), &weapon);
    // BarrelCount indexes the fixed Barrels array and must not run past its length.
    EXPECT_LE(weapon.BarrelCount, static_cast<int>(std::size(weapon.Barrels)));
    if (weapon.Trigger == WeaponTriggers::kVolleys) {
      EXPECT_GT(weapon.BarrelCount, 0);
    }
  }
  EXPECT_NE(FindWeapon(kBasicGun), nullptr);
  EXPECT_FALSE(FindWeapon(kBasicGun)->CountsAmmo) << "the fallback must never run out";
  // These codes have no weapon row, so FindWeapon must yield null for them.
  for (BonusCodes code : {BonusCodes::kTurbo, BonusCodes::kShield, BonusCodes::kRepair}) {
    EXPECT_EQ(FindWeapon(code), nullptr) << ToInt(code);
  }
}

TEST(BonusKinds, EachVolleyLeavesFromItsOwnMountsInOrder) {
  struct Case {
    BonusCodes code;
    ShotKinds kind;
    std::vector<Mounts> mounts;
    int rocketSounds;
  };
  // Each row gives the bonus, the expected shot kind, the mounts the shots must leave from in pool
  // order, and the ShotR count for one volley, which is 1 even for twin rockets.
  const Case cases[] = {
      {BonusCodes::kGun, ShotKinds::kMachineGun, {Mounts::kMgTopMuzzle}, 0},
      {BonusCodes::kTwinGuns,
       ShotKinds::kShell,
       {Mounts::kMgLeftMuzzle, Mounts::kMgRightMuzzle},
       0},
      {BonusCodes::kRocket, ShotKinds::kRocket, {Mounts::kRocketTopLaunch}, 1},
      {BonusCodes::kTwinRockets,
       ShotKinds::kRocket,
       {Mounts::kRocketLeftLaunch, Mounts::kRocketRightLaunch},
       1},
  };
  for (const Case& c : cases) {
    RaceWorld::Options options;
    options.Spawn = false;
    options.Draw = false;
    // A fresh world per case keeps pool slots and sound counts from earlier cases out.
    RaceWorld world(options);
    TMyCarSprite& car = world.Car();
    TBullets& pool = world.Bullets();
    car.GiveBonus(c.code);
    car.Heading = 7;  // turned, so that left, right and top mounts all differ
    // Recomputed after setting Heading, so that the mounts reflect the turned car before it fires.
    car.UpdateMountPoints();
    // With the pool emptied, the volley's shots take the first slots, which the loop below reads
    // from index 1.
    pool.FreeAllShots();
    world.ClearSounds();
    car.Fire();
    ASSERT_EQ(pool.ActiveCount(), static_cast<int>(c.mounts.size())) << ToInt(c.code);
    for (size_t i = 0; i < c.mounts.size(); ++i) {
      const TMountPoint& p = car.MountPoint(c.mounts[i]);
      // Slots are read from 1, so shot i sits at i + 1; for twin weapons, the left mount's shot is
      // in slot 1 and the right mount's in slot 2.
      EXPECT_EQ(pool.Kind[i + 1], c.kind) << ToInt(c.code);
      // The stored shot position is 3 pixels left of and above the mount, e.g. a mount at (100,
      // 50) gives (97, 47).
      EXPECT_DOUBLE_EQ(pool.ShotX[i + 1], p.X - 3) << ToInt(c.code) << " shot " << i;
      EXPECT_DOUBLE_EQ(pool.ShotY[i + 1], p.Y - 3) << ToInt(c.code) << " shot " << i;
      EXPECT_EQ(pool.Angle[i + 1], 7);
    }
    // Only ShotR is counted, so both gun rows expect 0.
    EXPECT_EQ(world.SoundCount("ShotR"), c.rocketSounds) << ToInt(c.code);
  }
}

}  // namespace
}  // namespace vontra
