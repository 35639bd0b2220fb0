/*
 * Tests the road spawner. It sets each race's track length and each row's spawn weight, picks
 * kinds per pass, runs a spawn cycle after enough distance, places the finish line and purges
 * finished objects. Each test builds a RaceWorld with automatic spawning and drawing off. It then
 * writes form.SpawnWeights, car.Step, car.Distance and form.SpawnDistance directly and calls
 * SpawnerTick by hand. Weights are indexed by row from 1, while SpawnRows() is indexed from 0.
 * Objects sit in slots 1..kRoadObjectSlots and are freed between ticks so free slots never run
 * out.
 */
#include <gtest/gtest.h>

#include <set>

#include "player/my_car_sprite.h"
#include "road/spawner.h"
#include "road/wall_kinds.h"
#include "road/wall_sprite.h"
#include "support/race_world.h"

namespace vontra {
namespace {

// A world that neither spawns on its own nor draws, with a chosen seed, so spawns come only from
// the test's own calls.
RaceWorld::Options Quiet(uint32_t seed = 1) {
  RaceWorld::Options options;
  options.Spawn = false;
  options.Draw = false;
  options.Seed = seed;
  return options;
}

TEST(Spawner, TrackGrowsEverySecondRace) {
  // Length grows by 13000 every second race: races 1 and 2 get 15000, 3 and 4 get 28000, 5 and 6
  // get 41000.
  const std::pair<int32_t, int32_t> cases[] = {{1, 15000}, {2, 15000}, {3, 28000},
                                               {4, 28000}, {5, 41000}, {6, 41000}};
  for (auto [race, length] : cases) EXPECT_EQ(TrackLength(race), length) << race;
}

// Race 2 applies each row's factor, and race 9 gives the same weight as race 2, so the factor is
// applied once, not per race. For example, row 26 goes from 0.02 to 0.028, a factor of 1.4. Row 2
// goes from 0.05 to 0.06. Roadside rows stay at 1.
TEST(Spawner, LaterRacesMultiplyEveryWeightOnce) {
  struct Case {
    int32_t row;
    uint8_t kind;
    SpawnPasses pass;
    double race1, race2;
  };
  const Case cases[] = {
      {1, 0, SpawnPasses::kCycle, 0.0, 0.0},         {2, 1, SpawnPasses::kCycle, 0.05, 0.06},
      {11, 10, SpawnPasses::kCycle, 0.3, 0.36},      {12, 11, SpawnPasses::kCycle, 0.0, 0.0},
      {16, 15, SpawnPasses::kCycle, 0.02, 0.024},    {24, 23, SpawnPasses::kCycle, 0.1, 0.12},
      {25, 26, SpawnPasses::kTraffic, 0.005, 0.006}, {26, 27, SpawnPasses::kTraffic, 0.02, 0.028},
      {56, 57, SpawnPasses::kTraffic, 0.02, 0.028},  {57, 14, SpawnPasses::kRoadside, 1, 1},
      {66, 23, SpawnPasses::kRoadside, 1, 1}};
  RaceWorld world(Quiet());
  TMForm& form = world.Form();
  // The weights array is indexed from 1 to 66, one entry per row.
  ASSERT_EQ(SpawnRows().size(), 66u);
  for (const Case& c : cases) {
    EXPECT_EQ(SpawnRows()[c.row - 1].Kind, c.kind) << c.row;
    EXPECT_EQ(SpawnRows()[c.row - 1].Pass, c.pass) << c.row;
    // Weights are recomputed for each race before reading, so no value is left over from the
    // previous call.
    ComputeSpawnWeights(form, 1);
    EXPECT_DOUBLE_EQ(form.SpawnWeights[c.row], c.race1) << c.row;
    ComputeSpawnWeights(form, 2);
    EXPECT_DOUBLE_EQ(form.SpawnWeights[c.row], c.race2) << c.row;
    ComputeSpawnWeights(form, 9);
    EXPECT_DOUBLE_EQ(form.SpawnWeights[c.row], c.race2) << c.row;
  }
}

// A row is all a kind needs to come, so a row must name a kind that can stand on the road in
// its pass.
TEST(Spawner, EveryRowNamesAKindItsPassCanPlace) {
  for (const SpawnRow& row : SpawnRows()) {
    ASSERT_LT(row.Kind, WallKindCount());
    const WallGroup group = WallKind(row.Kind).Group;
    EXPECT_GE(row.Weight, 0.0) << int(row.Kind);
    // A factor of at least 1 means later races never lower a weight.
    EXPECT_GE(row.Factor, 1.0) << int(row.Kind);
    switch (row.Pass) {
      case SpawnPasses::kCycle:
        EXPECT_TRUE(group == WallGroup::kBonus || group == WallGroup::kObstacle ||
                    group == WallGroup::kRoadside)
            << int(row.Kind);
        break;
      case SpawnPasses::kTraffic:
        EXPECT_EQ(group, WallGroup::kCar) << int(row.Kind);
        break;
      case SpawnPasses::kRoadside:
        EXPECT_EQ(group, WallGroup::kRoadside) << int(row.Kind);
        break;
    }
  }
}

// Only the rows decide what comes: each pass brings the kinds of its own rows that carry weight,
// and nothing when none does.
TEST(Spawner, EachPassBringsTheKindsOfItsWeightedRows) {
  struct Case {
    const char* what;
    std::set<SpawnPasses> weighted;
    // With bonuses weighted, the cycle fills up with them, so roadside rows never get a turn.
    bool bonuses;  // cycle rows of bonuses weighted too (they come first and fill the cycle)
    std::set<WallGroup> expected;
  };
  const Case cases[] = {
      {"the cycle's roadside rows", {SpawnPasses::kCycle}, false, {WallGroup::kRoadside}},
      {"the cycle's bonuses first", {SpawnPasses::kCycle}, true, {WallGroup::kBonus}},
      {"traffic", {SpawnPasses::kTraffic}, false, {WallGroup::kCar}},
      {"the roadside pass", {SpawnPasses::kRoadside}, false, {WallGroup::kRoadside}},
      {"no pass", {}, true, {}},
  };
  for (const Case& c : cases) {
    RaceWorld world(Quiet());
    TMForm& form = world.Form();
    TMyCarSprite& car = world.Car();
    for (size_t i = 1; i <= SpawnRows().size(); ++i) {
      const SpawnRow& row = SpawnRows()[i - 1];
      const WallGroup group = WallKind(row.Kind).Group;
      // A row gets weight 100 only if its pass is chosen. Cycle rows for bonuses and obstacles
      // also need the bonuses flag.
      const bool weighted =
          c.weighted.count(row.Pass) > 0 &&
          (c.bonuses || group == WallGroup::kRoadside || group == WallGroup::kCar);
      form.SpawnWeights[i] = weighted ? 100.0 : 0.0;
    }
    std::set<WallGroup> seen;
    // A steady step of 20 for 400 frames. Freeing everything after each tick keeps slots free, so
    // only the weights decide what appears.
    for (int frame = 0; frame < 400; ++frame) {
      car.Step = 20;
      form.SpawnDistance += 20;
      SpawnerTick(form);
      for (int32_t s = 1; s <= kRoadObjectSlots; ++s) {
        if (form.RoadObjects[s]) seen.insert(WallKind(form.RoadObjects[s]->Kind).Group);
      }
      FreeAllRoadObjects(form);
    }
    EXPECT_EQ(seen, c.expected) << c.what;
  }
}

TEST(Spawner, NothingComesWhileTheCarStands) {
  // The car never moves, so SpawnDistance stays at 0 and no cycle ever starts.
  RaceWorld::Options options = Quiet();
  options.Spawn = true;
  RaceWorld world(options);
  world.Run(3000);
  EXPECT_EQ(UsedRoadObjectCount(world.Form()), 0);
  EXPECT_EQ(world.Form().SpawnDistance, 0.0);
}

TEST(Spawner, ASpawnCycleCreatesAtMostTwoObjects) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RaceWorld world(Quiet(seed));
    TMForm& form = world.Form();
    TMyCarSprite& car = world.Car();
    // Every kind passes its test; traffic never; a crawl keeps the roadside pass quiet.
    for (size_t i = 1; i <= SpawnRows().size(); ++i) {
      // A weight of 1e12 makes every cycle row pass its test.
      form.SpawnWeights[i] = SpawnRows()[i - 1].Pass == SpawnPasses::kCycle ? 1e12 : 0;
    }
    // A near-zero step adds almost nothing to distance, so SpawnDistance alone drives the cycle.
    car.Step = 1e-6;
    // Anything past 100 triggers one cycle, which resets SpawnDistance to 0.
    form.SpawnDistance = 101;
    SpawnerTick(form);
    EXPECT_EQ(form.SpawnCount, 2) << seed;
    EXPECT_EQ(UsedRoadObjectCount(form), 2) << seed;
    EXPECT_EQ(form.SpawnDistance, 0.0);
    // Only the first kinds in index order get their chance: bonuses, obstacles.
    for (int32_t s = 1; s <= 2; ++s) EXPECT_LT(form.RoadObjects[s]->Kind, 14) << seed;
    // SpawnDistance is now 0 and the step is tiny, so this tick must add nothing.
    SpawnerTick(form);
    EXPECT_EQ(UsedRoadObjectCount(form), 2) << "no cycle before another 100 of Step";
  }
}

TEST(Spawner, FinishLineComesOnceAtTheTrackLengthAndStopsTheCyclesButNotTraffic) {
  RaceWorld world(Quiet());
  TMForm& form = world.Form();
  TMyCarSprite& car = world.Car();
  // Roadside rows would take the slots before the finish line: only the other passes.
  for (size_t i = 1; i <= SpawnRows().size(); ++i) {
    form.SpawnWeights[i] = SpawnRows()[i - 1].Pass == SpawnPasses::kRoadside ? 0 : 1e12;
  }
  car.Step = 1e-6;
  // One unit short of the track length, no finish line appears.
  car.Distance = TrackLength(1) - 1;
  form.SpawnDistance = 0;
  SpawnerTick(form);
  EXPECT_FALSE(car.FinishSpawned);
  FreeAllRoadObjects(form);

  car.Distance = TrackLength(1);
  SpawnerTick(form);
  EXPECT_TRUE(car.FinishSpawned);
  // The finish line ends the tick, so no cycle or traffic object joins it even with every weight
  // at 1e12.
  ASSERT_EQ(UsedRoadObjectCount(form), 1) << "the finish ends the tick";
  EXPECT_EQ(form.RoadObjects[1]->Kind, 58);
  FreeAllRoadObjects(form);

  // After the finish, only traffic kinds 26 to 57 appear. SpawnDistance stays at 500 because no
  // cycle runs to reset it.
  form.SpawnDistance = 500;
  SpawnerTick(form);
  int traffic = 0;
  for (int32_t s = 1; s <= kRoadObjectSlots; ++s) {
    if (!form.RoadObjects[s]) continue;
    const uint8_t kind = form.RoadObjects[s]->Kind;
    EXPECT_TRUE(kind >= 26 && kind <= 57) << "no cycle object after the finish: " << int(kind);
    ++traffic;
  }
  EXPECT_GT(traffic, 0);
  EXPECT_EQ(form.SpawnDistance, 500.0);
}

TEST(Spawner, FinishLineIsLostWhenEverySlotIsTaken) {
  RaceWorld world(Quiet());
  TMForm& form = world.Form();
  // Kind 20 objects at X 128, Y -700 to -700 + 20·(slots-1), take every slot.
  for (int s = 0; s < kRoadObjectSlots; ++s) world.Place(20, 128, -700 + 20 * s);
  world.Car().Distance = TrackLength(1);
  SpawnerTick(form);
  // The flag is set even though the line found no slot, so the line is never retried.
  EXPECT_TRUE(world.Car().FinishSpawned);
  world.MovePass();
  // No finish line exists to move, so FinishY keeps -100.
  EXPECT_EQ(form.FinishY, -100.0);
}

TEST(Spawner, PurgeRemovesWhatIsDone) {
  struct Case {
    const char* what;
    std::function<void(TWallSprite&)> setup;
    bool removed;
  };
  // Purge removes objects strictly beyond Y 1000 or -800, collected ones and explosions at their
  // last frame. Objects exactly at the bounds remain, as do explosions with frames left and
  // objects the car has driven over.
  const Case cases[] = {
      {"far below", [](TWallSprite& o) { o.Y = 1000.5; }, true},
      {"at 1000", [](TWallSprite& o) { o.Y = 1000; }, false},
      {"far above", [](TWallSprite& o) { o.Y = -800.5; }, true},
      {"at -800", [](TWallSprite& o) { o.Y = -800; }, false},
      {"collected", [](TWallSprite& o) { o.Collected = true; }, true},
      {"explosion at its last frame",
       [](TWallSprite& o) {
         o.Wreck();
         o.FramePos = o.FrameCount - 1;
       },
       true},
      {"explosion playing",
       [](TWallSprite& o) {
         o.Wreck();
         o.FramePos = o.FrameCount - 1.5;
       },
       false},
      {"driven over", [](TWallSprite& o) { o.CollisionEnabled = false; }, false},
  };
  for (const Case& c : cases) {
    RaceWorld world(Quiet());
    // The only object, so it sits in slot 1.
    TWallSprite& o = *world.Place(13, 300, 100);
    c.setup(o);
    PurgeRoadObjects(world.Form());
    EXPECT_EQ(UsedRoadObjectCount(world.Form()), c.removed ? 0 : 1) << c.what;
    EXPECT_EQ(world.Form().RoadObjects[1] == nullptr, c.removed) << c.what;
  }
}

}  // namespace
}  // namespace vontra
