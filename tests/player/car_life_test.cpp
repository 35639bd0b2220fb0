/*
 * Drives the player car through damage, destruction and respawn in a RaceWorld that neither spawns
 * nor draws. Damage tests set HasShield and Energy directly and read back what TakeDamage removed.
 * Destruction tests step the world frame by frame and time the two big-blast cycles against
 * BlastCycleFrames, then check either the respawn or a single game-over window. Lives, Score and
 * ShakeActive live on world.Form(), which the car updates.
 */
#include <gtest/gtest.h>

#include "assets/picture_collection.h"
#include "player/explosion.h"
#include "player/my_car_sprite.h"
#include "support/race_world.h"

namespace vontra {
namespace {

// Frames of one cycle of the big blast at the world's 85 frames a second: it advances 21.25
// frames a second and wraps half a frame early.
double BlastCycleFrames(const TExplosion& blast) {
  // Worked: with FrameCount 8, a cycle is 7.5 / 0.25 = 30 world frames.
  return (blast.FrameCount - 0.5) / (21.25 / 85);
}

// Lives defaults to 4, which FinishedCarCannotBeDestroyed expects to find unchanged.
RaceWorld::Options Quiet(int32_t lives = 4) {
  RaceWorld::Options options;
  options.Spawn = false;
  options.Draw = false;
  options.Lives = lives;
  return options;
}

TEST(CarLife, ShieldHalvesDamagePlusOne) {
  struct Case {
    bool shield;
    int32_t amount;
    int32_t cost;
  };
  // The shielded cost is amount / 2 + 1 in integers: 11 gives 6, 21 gives 11, 30 gives 16, and 1
  // gives 0 + 1 = 1, the same as without the shield.
  const Case cases[] = {{false, 11, 11}, {true, 11, 6}, {false, 21, 21},
                        {true, 21, 11},  {true, 1, 1},  {true, 30, 16}};
  RaceWorld world(Quiet());
  TMyCarSprite& car = world.Car();
  for (const Case& c : cases) {
    car.HasShield = c.shield;
    // Reset on each case so that costs do not pile up on the one car.
    car.Energy = 100;
    car.TakeDamage(c.amount);
    EXPECT_EQ(car.Energy, 100 - c.cost) << "shield " << c.shield << " amount " << c.amount;
  }
}

TEST(CarLife, DestroyedCarExplodesTwiceThenRespawnsWithFullEnergy) {
  RaceWorld world(Quiet(3));
  TMyCarSprite& car = world.Car();
  TExplosion& blast = world.BigExplosion();
  car.Speed = 10;
  car.GiveBonus(BonusCodes::kRocket);
  car.Energy = 15;
  // Energy 15 taking 21 goes below zero, and the checks that follow show the car destroyed at
  // once: a life lost, energy refilled, speed zeroed and the rocket replaced by the gun.
  car.TakeDamage(21);
  EXPECT_EQ(car.State, CarStates::kDestroyed);
  EXPECT_EQ(world.Form().Lives, 2);
  EXPECT_EQ(car.Energy, 100);
  EXPECT_EQ(car.Speed, 0.0);
  EXPECT_FALSE(car.Visible);
  EXPECT_TRUE(blast.Visible);
  EXPECT_TRUE(car.Carries(BonusCodes::kGun)) << "bonuses are lost";
  EXPECT_TRUE(world.Form().ShakeActive);
  EXPECT_EQ(world.SoundCount("PlayerExplosion"), 1);
  // A second call while the car is kDestroyed must not cost another life.
  car.DestroyCar();
  EXPECT_EQ(world.Form().Lives, 2) << "a destroyed car is not destroyed again";

  int frames = 0;
  // The loop ends when DeathCycles leaves 2, that is when the first blast cycle ends; the
  // 500-frame cap stops a hang.
  while (car.DeathCycles == 2 && frames < 500) {
    world.Step({.Accelerate = true});
    ++frames;
  }
  EXPECT_NEAR(frames, BlastCycleFrames(blast), 2);
  world.Step();
  // The second cycle places the blast so that its bottom edge meets the car's bottom edge.
  EXPECT_EQ(blast.Y, car.Y + car.Height - blast.Height) << "second cycle at the bottom edge";
  while (car.State == CarStates::kDestroyed && frames < 500) {
    world.Step({.Accelerate = true});
    ++frames;
  }
  // Both cycles together, so the tolerance doubles.
  EXPECT_NEAR(frames, 2 * BlastCycleFrames(blast), 4);
  EXPECT_EQ(car.State, CarStates::kDriving);
  EXPECT_EQ(world.Form().Lives, 2);
  EXPECT_FALSE(blast.Visible);
  // Visibility returns one step after the state goes back to kDriving.
  world.Step();
  EXPECT_TRUE(car.Visible);
  EXPECT_GE(car.X, 177.0);
  EXPECT_LT(car.X, 177.0 + 432 - car.Width);
  // No window opens while lives remain.
  EXPECT_TRUE(world.WindowsOpened().empty());
}

TEST(CarLife, LosingTheLastLifeEndsTheGameOnceAfterTwoCycles) {
  RaceWorld world(Quiet(1));
  TMyCarSprite& car = world.Car();
  // With one life, Lives drops to 0 at once, but the game-over window waits for both blasts to
  // finish.
  car.DestroyCar();
  EXPECT_EQ(world.Form().Lives, 0);
  int frames = 0;
  while (world.WindowsOpened().empty() && frames < 500) {
    world.MovePass();
    ++frames;
  }
  EXPECT_NEAR(frames, 2 * BlastCycleFrames(world.BigExplosion()), 4);
  ASSERT_EQ(world.WindowsOpened(), std::vector<WindowKinds>{WindowKinds::kGameOver});
  EXPECT_FALSE(world.BigExplosion().Visible);
  EXPECT_EQ(car.State, CarStates::kDestroyed);
  // Further passes must not raise the window again.
  world.MovePass();
  world.MovePass();
  EXPECT_EQ(world.WindowsOpened().size(), 1u) << "game over is raised once";
  car.DestroyCar();
  EXPECT_EQ(world.Form().Lives, 0) << "lives never go below 0";
}

TEST(CarLife, FinishedCarCannotBeDestroyed) {
  RaceWorld world(Quiet());
  TMyCarSprite& car = world.Car();
  car.State = CarStates::kFinished;
  car.TakeDamage(150);
  EXPECT_EQ(car.State, CarStates::kFinished);
  EXPECT_EQ(world.Form().Lives, 4);
}

TEST(CarLife, ScoreTakesPointsAsSixteenBitUnsigned) {
  RaceWorld world(Quiet());
  world.Form().Score = 10;
  // Worked: 10 plus 65535 gives 65545, so the total is not wrapped to 16 bits.
  world.Car().AddScore(static_cast<uint16_t>(65535));
  EXPECT_EQ(world.Form().Score, 65545);
}

TEST(CarLife, EnergyGaugeDrawsOneCellPerLostFortySecondPart) {
  struct Case {
    int32_t energy;
    int cells;
  };
  // round((100 - energy) * 0.42), halves to even.
  const Case cases[] = {{100, 0}, {99, 0}, {98, 1}, {50, 21}, {1, 42}};
  RaceWorld::Options options = Quiet();
  options.Draw = true;
  RaceWorld world(options);
  TMyCarSprite& car = world.Car();
  // The first prepared pixel of the small energy bar image serves as the colour that marks a drawn
  // cell.
  const uint16_t cell = world.Form().MDXImageList3->Find("EnergyBarSmall").PreparedPixels()[0];
  for (const Case& c : cases) {
    car.Energy = c.energy;
    world.Step();
    int drawn = 0;
    for (int i = 1; i <= 45; ++i) {
      // Cells run leftward from x 595 in steps of 10 and are sampled 4 pixels in, on row 593 (i =
      // 1 samples x 599). Forty-five places are scanned, so any extra cell would be counted.
      const int x = 605 - 10 * i;
      if (world.Frame().At(x + 4, 593) == cell) ++drawn;
    }
    EXPECT_EQ(drawn, c.cells) << "energy " << c.energy;
  }
}

}  // namespace
}  // namespace vontra
