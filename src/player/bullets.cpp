/*
 * Keeps every shot of the race in fixed parallel arrays, indexed from 1, and moves, hits and draws
 * them all as one sprite. AddShot fills a free slot. Each MoveSelf moves flying shots along Y,
 * tests traffic shots against the player's car and player shots against the road objects, and
 * frees any shot that leaves the play area. A hit goes through AttachHit: Target then names what
 * was hit, and ShotX/ShotY hold the offset from that object. The shot then counts Blast frames
 * against frame time until its explosion ends, and DrawSelf draws each slot as a flying picture or
 * as an explosion on its target.
 */
#include "player/bullets.h"

#include "core/race_state.h"
#include "assets/picture_collection.h"
#include "player/my_car_sprite.h"
#include "player/race_context.h"
#include "road/wall_sprite.h"

namespace vontra {
namespace {

// A hit explosion plays 17 frames at 50 frames a second whatever the frame rate.
constexpr double kBlastFrames = 17;
constexpr double kBlastRate = 50;

// Inclusive on all four edges, so a box with X 100 and Width 40 holds x 140 but not 140.5. Works
// for any type with X, Y, Width and Height, here the car and the road objects.
template <typename Box>
bool PointInBox(double x, double y, const Box& box) {
  return box.X <= x && x <= box.X + box.Width && box.Y <= y && y <= box.Y + box.Height;
}

}  // namespace

// With the player's shield on, TakeDamage halves this and adds one, so a rocket costs 11 energy
// and any other shot 6.
int32_t ShotDamage(ShotKinds kind) {
  return kind == ShotKinds::kRocket ? 21 : 11;
}

// The shots pick their own pictures per slot in DrawSelf; the sprite itself stays at the origin at
// depth 5.
TBullets::TBullets(RaceState& race) : TImageSprite(SpriteRoot(race)), race_(race) {
  AssignImage(RaceImage(race, "BulletMGMy"));
  X = 0;
  Y = 0;
  SetZ(5);
}

// Target and Blast must be cleared, because FreeShot only clears Active and leaves the old hit
// data in the slot.
void TBullets::AddShot(int32_t angle, ShotKinds kind, double x, double y, double speed,
                       ShotOwners owner) {
  for (int32_t i = 1; i <= kShotSlots; ++i) {
    if (Active[i]) continue;
    Active[i] = true;
    ShotX[i] = x;
    ShotY[i] = y;
    Speed[i] = speed;
    Angle[i] = angle;
    Kind[i] = kind;
    Owner[i] = owner;
    Target[i] = 0;
    Blast[i] = 0;
    return;
  }
}

// Turns a flying shot into an explosion without freeing it. From here on ShotX/ShotY are offsets
// from the target's X and Y instead of screen positions.
void TBullets::AttachHit(int32_t slot, int32_t target, int32_t dx, int32_t dy) {
  Target[slot] = target;
  ShotX[slot] = dx;
  ShotY[slot] = dy;
}

// Only the Active flags are cleared; AddShot resets the other arrays when it reuses a slot.
void TBullets::FreeAllShots() {
  for (int32_t i = 1; i <= kShotSlots; ++i) FreeShot(i);
}

int32_t TBullets::ActiveCount() const {
  int32_t n = 0;
  for (int32_t i = 1; i <= kShotSlots; ++i) n += Active[i] ? 1 : 0;
  return n;
}

void TBullets::MoveSelf(int32_t elapsedMs) {
  TImageSprite::MoveSelf(elapsedMs);
  TMyCarSprite* car = race_.PlayerCar.get();
  for (int32_t i = 1; i <= kShotSlots; ++i) {
    if (!Active[i]) continue;
    // Read per shot: a shot earlier in this loop may have destroyed the car and stopped it.
    const double carStep = car ? car->Step : 0.0;
    // Blast grows by 50 frames a second of real time. At 20 ms frames that is 1 per move, so the
    // 17 frames take 17 moves; at 10 ms frames they take 34.
    if (Target[i] != 0) {
      Blast[i] += race_.FrameTimeMs / 1000.0 * kBlastRate;
      if (Blast[i] >= kBlastFrames) FreeShot(i);
    }
    if (Target[i] == 0) {
      // The shot's own speed and the road's scrolling, weighted as the game always has.
      ShotY[i] -= Speed[i] * race_.SpeedFactor * 0.25 - carStep * race_.SpeedFactor * 0.125;
    } else if (Target[i] > 0) {
      // An explosion on road object j ends early once that slot is empty or the object is wrecked.
      const int32_t j = Target[i];
      if (!race_.RoadObjects[j] || race_.RoadObjects[j]->Wrecked) FreeShot(i);
    } else if (!car || car->State == CarStates::kDestroyed) {
      FreeShot(i);
    }
    // A shot that is exploding takes no further hits. The check is repeated after HitPlayerCar so
    // that a shot which has just hit the car does not also reach the road objects.
    if (Target[i] != 0) continue;
    HitPlayerCar(i);
    if (Target[i] != 0) continue;
    if (Owner[i] == ShotOwners::kPlayer) HitRoadObjects(i);
    // The Target test keeps a shot that has just attached to a car from being freed for lying
    // outside the area; the offsets it now holds are not screen positions.
    if (Target[i] == 0 && !(110 < ShotX[i] && ShotX[i] < 665 && -10 < ShotY[i] && ShotY[i] < 600)) {
      FreeShot(i);
    }
  }
}

// Only traffic shots can hit the car, and only while it is driving. The stored offset is taken
// from the car's horizontal centre and a quarter of its height. Example: car at X 300, Width 40, Y
// 450, Height 80, shot at (315, 470) gives dx = 315 - 300 - 20 = -5 and dy = 470 - 450 - 20 = 0.
void TBullets::HitPlayerCar(int32_t i) {
  TMyCarSprite* car = race_.PlayerCar.get();
  if (Owner[i] != ShotOwners::kTraffic || !car || car->State != CarStates::kDriving) return;
  if (!PointInBox(ShotX[i], ShotY[i], *car)) return;
  RacePlaySound(race_, "Bullet");
  AttachHit(i, -1, RoundHalfEven(ShotX[i] - car->X - car->Width / 2.0),
            RoundHalfEven(ShotY[i] - car->Y - car->Height / 4.0));
  car->TakeDamage(ShotDamage(Kind[i]));
}

// Scans the road slots in order. The first car holding the shot ends the scan: it is either
// wrecked, scoring its ScoreValue and freeing the shot, or left with an explosion offset from its
// centre. Example: a car with 30 HitPoints goes to 19, then 8, then -3 under bullets and is
// wrecked on the third hit. Obstacles that are not ShotProof are wrecked, and the scan goes on;
// ShotProof obstacles let the shot pass.
void TBullets::HitRoadObjects(int32_t i) {
  for (int32_t j = 1; j <= kRoadObjectSlots; ++j) {
    if (!race_.RoadObjects[j]) continue;
    TWallSprite& o = *race_.RoadObjects[j];
    if (o.Wrecked || !PointInBox(ShotX[i], ShotY[i], o)) continue;
    if (o.IsCar) {
      o.HitPoints -= ShotDamage(Kind[i]);
      if (o.HitPoints <= 0) {
        o.Wreck();
        if (race_.PlayerCar) race_.PlayerCar->AddScore(static_cast<uint16_t>(o.ScoreValue));
        FreeShot(i);
      } else {
        RacePlaySound(race_, "BulletSmall");
        AttachHit(i, j, RoundHalfEven(ShotX[i] - o.X - o.Width / 2.0),
                  RoundHalfEven(ShotY[i] - o.Y - o.Height / 2.0));
      }
      return;
    }
    if (!o.ShotProof) {
      // A shot destroys every obstacle whose box holds its point in this frame.
      FreeShot(i);
      o.Wreck();
    }
  }
}

// Flying shots draw frame 0, because AddShot zeroes Blast; exploding shots draw the frame Blast
// has reached.
void TBullets::DrawSelf() {
  Surface* surface = Engine() ? Engine()->DrawSurface : nullptr;
  if (!surface) return;
  for (int32_t i = 1; i <= kShotSlots; ++i) {
    if (!Active[i]) continue;
    const int32_t frame = Trunc(Blast[i]);
    if (Target[i] == 0) {
      if (Kind[i] == ShotKinds::kRocket) {
        TPictureCollectionItem* rocket = RaceImage(race_, "Rocket");
        // Angle only tilts the rocket picture; MoveSelf moves every flying shot along Y alone. A
        // tilted rocket is rotated about the centre of its 5 by 10 box, hence the 2.5 and 5
        // offsets.
        if (Angle[i] == 0) {
          rocket->Draw(*surface, RoundHalfEven(ShotX[i]), RoundHalfEven(ShotY[i]), 0);
        } else {
          rocket->DrawRotated(*surface, RoundHalfEven(ShotX[i] + 2.5), RoundHalfEven(ShotY[i] + 5),
                              5, 10, 0, 0.5, 0.5, Angle[i]);
        }
        continue;
      }
      // Shells have one picture; machine-gun bullets look different for the player and for the
      // traffic.
      const char* name = Kind[i] == ShotKinds::kShell
                             ? "BulletG"
                             : (Owner[i] == ShotOwners::kPlayer ? "BulletMGMy" : "BulletMGMonster");
      RaceImage(race_, name)
          ->Draw(*surface, RoundHalfEven(ShotX[i]), RoundHalfEven(ShotY[i]), frame);
      continue;
    }
    double tx = 0;
    double ty = 0;
    // The explosion is drawn at the target's top-left corner plus the offset stored by AttachHit.
    if (Target[i] < 0) {
      if (!race_.PlayerCar) continue;
      tx = race_.PlayerCar->X;
      ty = race_.PlayerCar->Y;
    } else {
      // The target may have been purged since the last move; its explosion goes with it.
      if (!race_.RoadObjects[Target[i]]) continue;
      tx = race_.RoadObjects[Target[i]]->X;
      ty = race_.RoadObjects[Target[i]]->Y;
    }
    const char* name = Kind[i] == ShotKinds::kRocket ? "RocketExplosion" : "BulletExplosion";
    RaceImage(race_, name)
        ->Draw(*surface, RoundHalfEven(tx + ShotX[i]), RoundHalfEven(ty + ShotY[i]), frame);
  }
}

}  // namespace vontra
