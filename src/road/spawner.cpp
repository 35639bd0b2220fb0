#include "road/spawner.h"

#include <iterator>
#include <memory>

#include "core/race_state.h"
#include "player/my_car_sprite.h"
#include "road/wall_kinds.h"
#include "road/wall_sprite.h"

namespace vontra {
namespace {

constexpr double kSame = 0.005;     // a traffic car driving the player's way
constexpr double kOncoming = 0.02;  // one coming towards it
constexpr SpawnPasses kCycle = SpawnPasses::kCycle;
constexpr SpawnPasses kTraffic = SpawnPasses::kTraffic;
constexpr SpawnPasses kRoadside = SpawnPasses::kRoadside;

// Kind, weight, factor of the later races, pass. Spawn row i is entry i - 1; within a pass the
// rows take their chances in this order.
constexpr SpawnRow kSpawnRows[] = {
    // Bonuses; no "Gun".
    {0, 0.0, 1.2, kCycle},    // Gun
    {1, 0.05, 1.2, kCycle},   // Engine
    {2, 0.05, 1.2, kCycle},   // Shield
    {3, 0.08, 1.2, kCycle},   // Energy
    {4, 0.05, 1.2, kCycle},   // Gun2
    {5, 0.05, 1.2, kCycle},   // Rockets
    {6, 0.025, 1.2, kCycle},  // Rockets2
    {7, 0.025, 1.2, kCycle},  // MegaBomb
    // Obstacles; no "SpikesBig".
    {8, 0.05, 1.2, kCycle},   // Crack
    {9, 0.05, 1.2, kCycle},   // WaterSmall
    {10, 0.3, 1.2, kCycle},   // StonesSmall
    {11, 0.0, 1.2, kCycle},   // SpikesBig
    {12, 0.05, 1.2, kCycle},  // SpikesSmall
    {13, 0.05, 1.2, kCycle},  // WallSmall
    // Roadside, in the cycle as well as in a pass of their own.
    {14, 0.1, 1.2, kCycle},   // FenseLeft
    {15, 0.02, 1.2, kCycle},  // FenseRight
    {16, 0.05, 1.2, kCycle},  // SignLeftBlue
    {17, 0.1, 1.2, kCycle},   // SignLeftRed
    {18, 0.1, 1.2, kCycle},   // SignRightBlue
    {19, 0.1, 1.2, kCycle},   // SignRightRed
    {20, 0.1, 1.2, kCycle},   // BushLeft
    {21, 0.1, 1.2, kCycle},   // BushRight
    {22, 0.1, 1.2, kCycle},   // CarLeft
    {23, 0.1, 1.2, kCycle},   // CarRight
    // Traffic: each model driving the player's way, then coming towards it.
    {26, kSame, 1.2, kTraffic},      // Car5
    {27, kOncoming, 1.4, kTraffic},  // Car5_Inv
    {28, kSame, 1.2, kTraffic},      // Car6
    {29, kOncoming, 1.4, kTraffic},  // Car6_Inv
    {30, kSame, 1.2, kTraffic},      // Car7
    {31, kOncoming, 1.4, kTraffic},  // Car7_Inv
    {32, kSame, 1.2, kTraffic},      // Car8
    {33, kOncoming, 1.4, kTraffic},  // Car8_Inv
    {34, kSame, 1.2, kTraffic},      // Car9
    {35, kOncoming, 1.4, kTraffic},  // Car9_Inv
    {36, kSame, 1.2, kTraffic},      // Car10
    {37, kOncoming, 1.4, kTraffic},  // Car10_Inv
    {38, kSame, 1.2, kTraffic},      // Car11
    {39, kOncoming, 1.4, kTraffic},  // Car11_Inv
    {40, kSame, 1.2, kTraffic},      // Car12
    {41, kOncoming, 1.4, kTraffic},  // Car12_Inv
    {42, kSame, 1.2, kTraffic},      // Car13
    {43, kOncoming, 1.4, kTraffic},  // Car13_Inv
    {44, kSame, 1.2, kTraffic},      // Car14
    {45, kOncoming, 1.4, kTraffic},  // Car14_Inv
    {46, kSame, 1.2, kTraffic},      // Car15
    {47, kOncoming, 1.4, kTraffic},  // Car15_Inv
    {48, kSame, 1.2, kTraffic},      // Car16
    {49, kOncoming, 1.4, kTraffic},  // Car16_Inv
    {50, kSame, 1.2, kTraffic},      // Car17
    {51, kOncoming, 1.4, kTraffic},  // Car17_Inv
    {52, kSame, 1.2, kTraffic},      // Car18
    {53, kOncoming, 1.4, kTraffic},  // Car18_Inv
    {54, kSame, 1.2, kTraffic},      // Car19
    {55, kOncoming, 1.4, kTraffic},  // Car19_Inv
    {56, kSame, 1.2, kTraffic},      // Car20
    {57, kOncoming, 1.4, kTraffic},  // Car20_Inv
    // The roadside's own pass: fences, signs, bushes and wrecks along the verges.
    {14, 1, 1, kRoadside},  // FenseLeft
    {15, 1, 1, kRoadside},  // FenseRight
    {16, 1, 1, kRoadside},  // SignLeftBlue
    {17, 1, 1, kRoadside},  // SignLeftRed
    {18, 1, 1, kRoadside},  // SignRightBlue
    {19, 1, 1, kRoadside},  // SignRightRed
    {20, 1, 1, kRoadside},  // BushLeft
    {21, 1, 1, kRoadside},  // BushRight
    {22, 1, 1, kRoadside},  // CarLeft
    {23, 1, 1, kRoadside},  // CarRight
};

// This race's weight of row i (1-based); none before the level has set them.
double RowWeight(const RaceState& race, size_t i) {
  return i < race.SpawnWeights.size() ? race.SpawnWeights[i] : 0.0;
}

}  // namespace

int32_t TrackLength(int32_t race) {
  return 15000 + 13000 * ((race - 1) / 2);
}

std::span<const SpawnRow> SpawnRows() {
  return kSpawnRows;
}

void ComputeSpawnWeights(RaceState& race, int32_t raceNumber) {
  race.SpawnWeights.assign(std::size(kSpawnRows) + 1, 0.0);
  for (size_t i = 1; i <= std::size(kSpawnRows); ++i) {
    const SpawnRow& row = kSpawnRows[i - 1];
    race.SpawnWeights[i] = raceNumber == 1 ? row.Weight : row.Weight * row.Factor;
  }
}

TWallSprite* PlaceRoadObject(RaceState& race, uint8_t kind) {
  int32_t slot = 1;
  while (slot <= kRoadObjectSlots && race.RoadObjects[slot]) ++slot;
  if (slot > kRoadObjectSlots) return nullptr;
  race.RoadObjects[slot] = std::make_unique<TWallSprite>(race, kind, slot);
  return race.RoadObjects[slot].get();
}

void FreeRoadObject(RaceState& race, int32_t slot) {
  race.RoadObjects[slot].reset();
}

void SpawnObject(RaceState& race, uint8_t kind) {
  TWallSprite* object = PlaceRoadObject(race, kind);
  if (!object) return;
  if (object->Overlaps) {
    FreeRoadObject(race, object->Slot);
    return;
  }
  race.SpawnCount += 1;
}

void SpawnerTick(RaceState& race) {
  TMyCarSprite* car = race.PlayerCar.get();
  if (!car) return;
  GameRandom& random = race.Random;
  const double step = car->Step;

  // Roadside pass: about Speed / 12000 per kind and frame.
  const double roadside = 0.2 * (1.0 / race.SpeedFactor) * (step / 600) * 0.5 * 0.5;
  for (size_t i = 1; i <= std::size(kSpawnRows); ++i) {
    const SpawnRow& row = kSpawnRows[i - 1];
    if (row.Pass == kRoadside && random.Chance(RowWeight(race, i) * roadside)) {
      SpawnObject(race, row.Kind);
    }
  }

  const double c = step / 60 * 0.5 * 0.5 * 0.5;
  if (TrackLength(race.Level) <= car->Distance && !car->FinishSpawned) {
    SpawnObject(race, ToInt(RoadObjectKinds::kFinishLine));
    car->FinishSpawned = true;
    return;
  }
  // A cycle each time the summed Step passes 100, at most two objects per cycle.
  if (!car->FinishSpawned && race.SpawnDistance > 100) {
    race.SpawnDistance = 0;
    race.SpawnCount = 0;
    for (size_t i = 1; i <= std::size(kSpawnRows); ++i) {
      const SpawnRow& row = kSpawnRows[i - 1];
      if (row.Pass != kCycle) continue;
      if (random.Chance(RowWeight(race, i) * c / 2)) SpawnObject(race, row.Kind);
      if (race.SpawnCount >= 2) break;
    }
  }
  // Traffic keeps coming until the race ends.
  for (size_t i = 1; i <= std::size(kSpawnRows); ++i) {
    const SpawnRow& row = kSpawnRows[i - 1];
    if (row.Pass == kTraffic && random.Chance(RowWeight(race, i) * c / 3)) {
      SpawnObject(race, row.Kind);
    }
  }
}

void PurgeRoadObjects(RaceState& race) {
  for (int32_t s = 1; s <= kRoadObjectSlots; ++s) {
    if (!race.RoadObjects[s]) continue;
    const TWallSprite* o = race.RoadObjects[s].get();
    const double a = o->FramePos;
    const double n = o->FrameCount;
    const bool done = (a >= n - 1 && !o->CollisionEnabled && a > 0) || o->Y > 1000 || o->Y < -800 ||
                      o->Collected || (o->Wrecked && a >= n - 1);
    if (done) FreeRoadObject(race, s);
  }
}

void FreeAllRoadObjects(RaceState& race) {
  for (int32_t s = 1; s <= kRoadObjectSlots; ++s) {
    if (race.RoadObjects[s]) FreeRoadObject(race, s);
  }
}

int32_t UsedRoadObjectCount(const RaceState& race) {
  int32_t n = 0;
  for (int32_t s = 1; s <= kRoadObjectSlots; ++s) n += race.RoadObjects[s] ? 1 : 0;
  return n;
}

}  // namespace vontra
