#pragma once
// The table of road-object kinds: picture, group, where it stands and how it reacts. A new
// kind is a row at the end (and a spawn row in road/spawner.cpp to make it come).
#include <cstdint>

#include "core/named_states.h"

namespace vontra {

enum class WallGroup : uint8_t { kNone, kBonus, kObstacle, kRoadside, kCar, kFinish };

// How the creation X is found.
enum class WallPlacement : uint8_t {
  kNone,
  kLane8,  // PickLane8(LaneBase)
  kLane4,  // PickLane4(LaneBase)
  kVerge,  // a verge (Side 0 either, 2 left, 3 right)
  kFixed,  // FixedX
};

// What touching the player's car does, for the objects that are neither bonuses nor traffic
// (bonuses hand over their Bonus, traffic cars ram). The obstacles let the car through after
// slowing it, except a crash.
enum class ContactEffects : uint8_t {
  kNone,
  kSlowDown,  // the car slows to Speed times its speed
  kSkid,      // the car skids to a random side for ModeMs, losing Speed
  kSpikes,    // the accelerator is dead and the car brakes to Speed, at least ModeMs
  kCrash,     // the object is wrecked and the car destroyed
};

struct ContactReaction {
  ContactEffects Effect = ContactEffects::kNone;
  const char* Sound = nullptr;  // played on contact
  double Speed = 0;
  int32_t ModeMs = 0;
};

struct WallKindInfo {
  const char* Image;  // empty for the unused kinds 24 and 25
  WallGroup Group;
  WallPlacement Placement;
  int32_t LaneBase;  // kLane8 / kLane4
  int32_t FixedX;    // kFixed
  uint8_t Side;      // kVerge: 0 either verge, 2 left, 3 right
  bool ShotProof;
  int32_t ExplosionClass;
  BonusCodes Bonus;   // handed to the car, bonuses only
  int32_t HitPoints;  // traffic cars only
  bool SameDirection;
  ContactReaction Contact = {};
  bool WrecksTraffic = false;  // a traffic car running into it is wrecked with it
};

// The table covers every kind; a kind past its end reads as an unused kind.
const WallKindInfo& WallKind(uint8_t kind);
int WallKindCount();

}  // namespace vontra
