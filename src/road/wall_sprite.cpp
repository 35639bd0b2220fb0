/*
 * Builds a road object from its kind's row and starts it at kSpawnY, above the screen. Each frame
 * MoveSelf advances the animation and checks collisions, then moves the object by MoveCar for
 * traffic or by a quarter of the player's Step for everything else. A collision with the player's
 * car goes to ContactWithPlayer: a bonus is handed over and marked Collected, a traffic car rams,
 * and any other kind applies its ContactReaction. A traffic car meeting a car or a crash wall
 * wrecks both. Wreck swaps in an explosion that plays once, and the spawner's purge later frees
 * the slot.
 */
#include "road/wall_sprite.h"

#include <algorithm>

#include "assets/picture_collection.h"
#include "core/race_state.h"
#include "player/lanes.h"
#include "player/my_car_sprite.h"
#include "player/race_context.h"
#include "road/wall_kinds.h"

namespace vontra {
namespace {

constexpr double kSpawnY = -220;
constexpr double kLeftVerge = 125;
constexpr double kRightVerge = 620;

}  // namespace

TWallSprite::TWallSprite(RaceState& race, uint8_t kind, int32_t slot)
    : TImageSprite(SpriteRoot(race)), race_(race) {
  Slot = slot;
  Kind = kind;
  const WallKindInfo& info = WallKind(kind);
  ShotProof = info.ShotProof;
  ExplosionClass = info.ExplosionClass;
  RandomSideX = info.Placement == WallPlacement::kVerge;
  Side = info.Side;
  Animated = info.Group == WallGroup::kBonus;
  HitPoints = info.HitPoints;
  SameDirection = info.SameDirection;
  if (info.Group == WallGroup::kFinish) SetZ(2);
  switch (info.Placement) {
    case WallPlacement::kLane8:
      // A traffic car picks its lane with its other start values.
      if (info.Group != WallGroup::kCar) X = PickLane8(race.Random, info.LaneBase);
      break;
    case WallPlacement::kLane4:
      X = PickLane4(race.Random, info.LaneBase);
      break;
    case WallPlacement::kFixed:
      X = info.FixedX;
      break;
    default:
      break;
  }
  // This runs after the row's values are copied because it overrides ShotProof and ExplosionClass
  // and picks the car's X.
  if (info.Group == WallGroup::kCar) SetCarStartValues();
  // A traffic car is worth its hit points; every other kind has 0.
  ScoreValue = HitPoints;
  BurstShotsLeft = ShotTimerMs = BurstTimerMs = 0;
  SetImageByName(info.Image);
  // Placing on a verge needs Width, so it must come after the image is set.
  if (RandomSideX) PlaceOnVerge();
  Y = kSpawnY;
  if (Z() == 0) SetZ(2);
  // The overlap test runs only once X and Y are final. The finish line is exempt so that
  // SpawnObject never discards it.
  Overlaps = kind != ToInt(RoadObjectKinds::kFinishLine) && TouchesOtherObject();
  if (Animated) {
    FramePos = 0;
    AnimRate = 5;
    LoopFrames = true;
    FrameCount = Image ? Image->PatternCount() : 0;
  }
}

void TWallSprite::SetImageByName(std::string_view name) {
  AssignImage(RaceImage(race_, name));
}

void TWallSprite::PlaceOnVerge() {
  // Side 2 means the left verge, 0 means a coin toss, and any other value the right. Example:
  // Width 20 puts a left-verge object at 125 + Next(17).
  bool left = Side == 2;
  if (Side == 0) left = race_.Random.Next(2) == 0;
  if (left) {
    X = kLeftVerge + race_.Random.Next(37 - Width);
  } else {
    X = kRightVerge + race_.Random.Next(42 - Width);
  }
}

bool TWallSprite::TouchesOtherObject() const {
  // Edges included: a shared edge or corner counts as touching.
  for (int32_t s = 1; s <= kRoadObjectSlots; ++s) {
    const TWallSprite* o = race_.RoadObjects[s].get();
    if (s == Slot || !o) continue;
    // Example: an object at X 100 with Width 20 touches one at X 120, because the bounds are
    // inclusive.
    if (X <= o->X + o->Width && o->X <= X + Width && Y <= o->Y + o->Height && o->Y <= Y + Height) {
      return true;
    }
  }
  return false;
}

void TWallSprite::MoveSelf(int32_t elapsedMs) {
  TImageSprite::MoveSelf(elapsedMs);
  if (FramePos >= FrameCount - 0.5) FramePos = 0;
  // FrameSpeed grows with SpeedFactor and AnimRate and shrinks with the frame time, which is
  // floored at 1 ms to avoid dividing by 0. SpeedFactor 1, AnimRate 5 and 20 ms give 0.0025.
  FrameSpeed = 1.0 * race_.SpeedFactor * AnimRate * (1.0 / std::max(race_.FrameTimeMs, 1)) / 100;
  CheckCollisions();
  // FinishY is republished every frame the finish line moves.
  if (Kind == ToInt(RoadObjectKinds::kFinishLine)) race_.FinishY = Y;
  if (IsCar) {
    MoveCar();
  } else {
    const double step = race_.PlayerCar ? race_.PlayerCar->Step : 0.0;
    Y += step * 1.0 * 0.5 * 0.5;
  }
}

void TWallSprite::DrawSelf() {
  Surface* surface = Engine() ? Engine()->DrawSurface : nullptr;
  if (!surface || !Image) return;
  Image->Draw(*surface, RoundHalfEven(X), RoundHalfEven(Y), Trunc(FramePos));
  if (IsCar && !Wrecked) DrawCarWeapon();
}

void TWallSprite::Wreck() {
  // The explosion sound plays only while the player's car is driving.
  if (race_.PlayerCar && race_.PlayerCar->State == CarStates::kDriving)
    RacePlaySound(race_, "WallExplosion");
  const int32_t w0 = Width;
  const int32_t h0 = Height;
  static constexpr const char* kExplosions[4] = {nullptr, "ExplosionSmall", "ExplosionBig",
                                                 "BombExplosion"};
  // With ExplosionClass 0 the object keeps its current picture.
  if (ExplosionClass >= 1 && ExplosionClass <= 3) SetImageByName(kExplosions[ExplosionClass]);
  if (Image) {
    Width = Image->Width();
    Height = Image->Height();
  }
  // The explosion stays centred on the object.
  X += (w0 - Width) / 2.0;
  Y += (h0 - Height) / 2.0;
  FrameCount = Image ? Image->PatternCount() : 0;
  // The explosion plays once at rate 25. The purge frees the slot when FramePos reaches FrameCount
  // - 1.
  LoopFrames = false;
  AnimRate = 25;
  FramePos = 0;
  OwnSpeed = 0;
  LateralSpeed = 0;
  Wrecked = true;
}

void TWallSprite::CollideWith(TSprite& other, bool& /*done*/) {
  TMyCarSprite* car = race_.PlayerCar.get();
  if (car && &other == car) {
    // After the finish, and on a wreck, touching the player's car has no effect.
    if (!Wrecked && !car->Finished) ContactWithPlayer();
    return;
  }
  auto* o = dynamic_cast<TWallSprite*>(&other);
  // Between road objects, only an unwrecked traffic car reacts, and only to an unwrecked object.
  if (!o || Wrecked || o->Wrecked || !IsCar) return;
  // A traffic car crashing into another car or into a wall wrecks both.
  if (o->IsCar || WallKind(o->Kind).WrecksTraffic) {
    o->Wreck();
    Wreck();
  }
}

void TWallSprite::ContactWithPlayer() {
  TMyCarSprite& car = *race_.PlayerCar.get();
  const WallKindInfo& info = WallKind(Kind);
  if (info.Group == WallGroup::kBonus) {
    car.GiveBonus(info.Bonus);
    Collected = true;
    return;
  }
  if (IsCar) {
    Ram();
    return;
  }
  const ContactReaction& contact = info.Contact;
  if (contact.Sound) RacePlaySound(race_, contact.Sound);
  switch (contact.Effect) {
    case ContactEffects::kSlowDown:
      // Switching collisions off makes an obstacle act on the car once. The purge also uses this
      // flag to free the object once its frames have run out.
      CollisionEnabled = false;
      car.SpeedMode = SpeedModes::kDownToTarget;
      car.TargetSpeed = contact.Speed * car.Speed;
      break;
    case ContactEffects::kSkid:
      CollisionEnabled = false;
      car.SpeedMode = race_.Random.Next(2) == 0 ? SpeedModes::kSkidLeft : SpeedModes::kSkidRight;
      car.ModeTimerMs = contact.ModeMs;
      // The floor at 0 keeps a slow car from getting a negative target speed.
      car.TargetSpeed = car.Speed > contact.Speed ? car.Speed - contact.Speed : 0.0;
      break;
    case ContactEffects::kSpikes:
      CollisionEnabled = false;
      car.SpeedMode = SpeedModes::kSpikes;
      car.TargetSpeed = contact.Speed;
      car.ModeTimerMs = contact.ModeMs;
      break;
    case ContactEffects::kCrash:
      Wreck();
      car.DestroyCar();
      break;
    case ContactEffects::kNone:
      break;
  }
}

}  // namespace vontra
