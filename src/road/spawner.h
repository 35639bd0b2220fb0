#pragma once
// Level generation: every race is made while it is driven. Each race frame the spawner decides
// at random, weighted per kind and scaled by the player's speed, which road objects appear above
// the screen, places the finish line after the race's track length and purges finished objects.
#include <cstdint>
#include <span>

namespace vontra {

class RaceState;
class TWallSprite;

// Road pixels from the start to the finish line of race n.
int32_t TrackLength(int32_t race);
// How the spawner draws a kind.
enum class SpawnPasses : uint8_t {
  kCycle,     // each time the road has moved 100 on; at most two objects a cycle
  kTraffic,   // every frame until the race ends
  kRoadside,  // every frame, with a chance that grows with the speed
};

// One way a road-object kind comes: its base weight in the first race, the factor on it in the
// later ones, and its pass. A kind may come in more than one pass.
struct SpawnRow {
  uint8_t Kind;
  double Weight;
  double Factor;
  SpawnPasses Pass;
};

// The rows in the order they take their chances; row i (from 1) is entry i - 1, and its weight
// in this race is SpawnWeights[i].
std::span<const SpawnRow> SpawnRows();

void ComputeSpawnWeights(RaceState& race, int32_t raceNumber);
// The road-object slots are claimed here and freed here, nowhere else: the lowest free slot gets
// a new object of `kind`, which the slot owns (none when all 30 are taken); freeing destroys the
// object and empties its slot.
TWallSprite* PlaceRoadObject(RaceState& race, uint8_t kind);
void FreeRoadObject(RaceState& race, int32_t slot);
// Places a new object of `kind`; an object touching another is discarded.
void SpawnObject(RaceState& race, uint8_t kind);
void SpawnerTick(RaceState& race);
void PurgeRoadObjects(RaceState& race);
void FreeAllRoadObjects(RaceState& race);
int32_t UsedRoadObjectCount(const RaceState& race);

}  // namespace vontra
