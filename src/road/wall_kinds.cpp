/*
 * Holds one constant row per road-object kind, indexed by the kind number, and hands it out
 * through WallKind. TWallSprite's constructor copies the image, placement, shot-proofing,
 * explosion class, hit points and direction from it. ContactWithPlayer reads the bonus code or the
 * ContactReaction, and CollideWith reads WrecksTraffic. Rows 24 and 25 are blank, so the traffic
 * cars sit at 26 to 57, which are the kinds the spawn table asks for, and FinishLine is row 58.
 * Inserting a row anywhere but the end shifts every later kind and breaks both tables.
 */
#include "road/wall_kinds.h"

#include <iterator>

namespace vontra {
namespace {

// What the obstacles do to the player's car.
constexpr ContactReaction kSlowsALittle{ContactEffects::kSlowDown, nullptr, 0.75};
// Both slow-downs set the car's target speed to a fraction of its current speed, 0.75 for Crack
// and 0.5 for StonesSmall: at speed 40 the targets are 30 and 20. They carry no sound, and
// ContactWithPlayer plays one only when Sound is set.
constexpr ContactReaction kSlowsToHalf{ContactEffects::kSlowDown, nullptr, 0.5};
// A skid sends the car to a random side for 700 ms, and its target speed is its speed less 25/7
// (about 3.57), floored at 0. At speed 10 the target is about 6.43; at speed 3 it is 0. "Water" is
// played on contact.
constexpr ContactReaction kSkids{ContactEffects::kSkid, "Water", 25.0 / 7.0, 700};
// Unlike the skid, the spikes set a fixed target speed of 25/7 whatever the car's speed, with a
// mode timer of 5000 ms. SpikesBig and SpikesSmall share this reaction.
constexpr ContactReaction kPunctures{ContactEffects::kSpikes, "Spike", 25.0 / 7.0, 5000};
// Speed and ModeMs stay 0 because a crash uses neither: ContactWithPlayer wrecks the object and
// destroys the car. Only WallSmall uses it, and that row also sets WrecksTraffic, so traffic cars
// are wrecked on it too.
constexpr ContactReaction kCrashes{ContactEffects::kCrash};

// Image, group, placement, lane base, fixed X, verge side, shot-proof, explosion class, bonus code,
// hit points, same direction; obstacles add their contact reaction and whether traffic crashes
// into them. Indexed by kind.
constexpr WallKindInfo kKinds[] = {
    {"Gun", WallGroup::kBonus, WallPlacement::kLane8, 7, 0, 0, false, 1, BonusCodes::kGun, 0,
     false},
    {"Engine", WallGroup::kBonus, WallPlacement::kLane8, 7, 0, 0, false, 1, BonusCodes::kTurbo, 0,
     false},
    {"Shield", WallGroup::kBonus, WallPlacement::kLane8, 7, 0, 0, false, 1, BonusCodes::kShield, 0,
     false},
    {"Energy", WallGroup::kBonus, WallPlacement::kLane8, 7, 0, 0, false, 1, BonusCodes::kRepair, 0,
     false},
    {"Gun2", WallGroup::kBonus, WallPlacement::kLane8, 7, 0, 0, false, 1, BonusCodes::kTwinGuns, 0,
     false},
    {"Rockets", WallGroup::kBonus, WallPlacement::kLane8, 7, 0, 0, false, 1, BonusCodes::kRocket, 0,
     false},
    {"Rockets2", WallGroup::kBonus, WallPlacement::kLane8, 7, 0, 0, false, 1,
     BonusCodes::kTwinRockets, 0, false},
    {"MegaBomb", WallGroup::kBonus, WallPlacement::kLane8, 7, 0, 0, false, 1, BonusCodes::kMegaBomb,
     0, false},
    {"Crack", WallGroup::kObstacle, WallPlacement::kLane8, 4, 0, 0, true, 1, BonusCodes::kNone, 0,
     false, kSlowsALittle},
    {"WaterSmall", WallGroup::kObstacle, WallPlacement::kLane8, 1, 0, 0, true, 1, BonusCodes::kNone,
     0, false, kSkids},
    {"StonesSmall", WallGroup::kObstacle, WallPlacement::kLane8, 4, 0, 0, true, 1,
     BonusCodes::kNone, 0, false, kSlowsToHalf},
    {"SpikesBig", WallGroup::kObstacle, WallPlacement::kLane4, -1, 0, 0, true, 1, BonusCodes::kNone,
     0, false, kPunctures},
    {"SpikesSmall", WallGroup::kObstacle, WallPlacement::kLane8, -2, 0, 0, true, 1,
     BonusCodes::kNone, 0, false, kPunctures},
    {"WallSmall", WallGroup::kObstacle, WallPlacement::kLane8, 1, 0, 0, false, 1, BonusCodes::kNone,
     0, false, kCrashes, true},
    {"FenseLeft", WallGroup::kRoadside, WallPlacement::kVerge, 0, 0, 0, true, 0, BonusCodes::kNone,
     0, false},
    {"FenseRight", WallGroup::kRoadside, WallPlacement::kVerge, 0, 0, 0, true, 0, BonusCodes::kNone,
     0, false},
    {"SignLeftBlue", WallGroup::kRoadside, WallPlacement::kVerge, 0, 0, 2, true, 0,
     BonusCodes::kNone, 0, false},
    {"SignLeftRed", WallGroup::kRoadside, WallPlacement::kVerge, 0, 0, 2, true, 0,
     BonusCodes::kNone, 0, false},
    {"SignRightBlue", WallGroup::kRoadside, WallPlacement::kVerge, 0, 0, 3, true, 0,
     BonusCodes::kNone, 0, false},
    {"SignRightRed", WallGroup::kRoadside, WallPlacement::kVerge, 0, 0, 3, true, 0,
     BonusCodes::kNone, 0, false},
    {"BushLeft", WallGroup::kRoadside, WallPlacement::kFixed, 0, 128, 0, true, 0, BonusCodes::kNone,
     0, false},
    {"BushRight", WallGroup::kRoadside, WallPlacement::kFixed, 0, 621, 0, true, 0,
     BonusCodes::kNone, 0, false},
    {"CarLeft", WallGroup::kRoadside, WallPlacement::kFixed, 0, 125, 0, true, 0, BonusCodes::kNone,
     0, false},
    {"CarRight", WallGroup::kRoadside, WallPlacement::kFixed, 0, 615, 0, true, 0, BonusCodes::kNone,
     0, false},
    {"", WallGroup::kNone, WallPlacement::kNone, 0, 0, 0, false, 0, BonusCodes::kNone, 0, false},
    {"", WallGroup::kNone, WallPlacement::kNone, 0, 0, 0, false, 0, BonusCodes::kNone, 0, false},
    {"Car5", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     true},
    {"Car5_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     false},
    {"Car6", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 10,
     true},
    {"Car6_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 10,
     false},
    {"Car7", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     true},
    {"Car7_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     false},
    {"Car8", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     true},
    {"Car8_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     false},
    {"Car9", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     true},
    {"Car9_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     false},
    {"Car10", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     true},
    {"Car10_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     false},
    {"Car11", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     true},
    {"Car11_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     false},
    {"Car12", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 10,
     true},
    {"Car12_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 10,
     false},
    {"Car13", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     true},
    {"Car13_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     false},
    {"Car14", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     true},
    {"Car14_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     false},
    {"Car15", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     true},
    {"Car15_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 20,
     false},
    {"Car16", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     true},
    {"Car16_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     false},
    {"Car17", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     true},
    {"Car17_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     false},
    {"Car18", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     true},
    {"Car18_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     false},
    {"Car19", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     true},
    {"Car19_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     false},
    {"Car20", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     true},
    {"Car20_Inv", WallGroup::kCar, WallPlacement::kLane8, 1, 0, 0, false, 2, BonusCodes::kNone, 30,
     false},
    {"FinishLine", WallGroup::kFinish, WallPlacement::kFixed, 0, 167, 0, true, 0, BonusCodes::kNone,
     0, false},
};

}  // namespace

// Compilation fails if the kind enum names more kinds than the table has rows. Extra rows past the
// named kinds are allowed.
static_assert(std::size(kKinds) >= kRoadObjectKindCount, "every named kind has its row");

const WallKindInfo& WallKind(uint8_t kind) {
  // A kind past the table's end reads the row of kUnused1, whose group and placement are kNone. A
  // stray kind therefore gets no lane, no bonus and no contact effect instead of reading out of
  // bounds.
  return kKinds[kind < std::size(kKinds) ? kind : ToInt(RoadObjectKinds::kUnused1)];
}

// Counts every row, including the two blank ones and the finish line, not only the kinds the
// spawner draws.
int WallKindCount() {
  return static_cast<int>(std::size(kKinds));
}

}  // namespace vontra
