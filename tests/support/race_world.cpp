/*
 * Runs the race part of the game over a headless platform, without the shell's screens. The
 * constructor builds a form, records windows through a stub, fills the race pictures with flat
 * colours, creates the game's car sprites and explosions and starts the level. Step moves, and
 * optionally draws, the sprite tree. It then moves on to the next level when the car has stopped,
 * applies the controls and, when enabled, the road spawner. Afterwards it can check the
 * bookkeeping of slots, sprite counts, shots and the car, reporting failures through gtest. Sounds
 * are read from the mixer's effect log.
 */
#include "support/race_world.h"

#include <algorithm>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "app/frame_tick.h"
#include "app/race_level.h"
#include "assets/picture_collection.h"
#include "audio/sound_mixer.h"
#include "forge/pictures/picture_catalogue.h"
#include "frontend/message_window.h"
#include "player/bullets.h"
#include "player/explosion.h"
#include "player/my_car_sprite.h"
#include "player/race_sprites.h"
#include "road/spawner.h"
#include "road/wall_sprite.h"
#include "sprites/sprite_engine.h"

namespace vontra {
namespace {

HeadlessOptions PlatformOptions(const RaceWorld::Options& options) {
  HeadlessOptions platform;
  platform.FrameRate = options.FrameRate;
  platform.Seed = options.Seed;
  return platform;
}

// Counts every descendant, not the sprite itself.
int CountBelow(const TSprite& sprite) {
  int n = 0;
  for (const TSprite* child : sprite.Children()) n += 1 + CountBelow(*child);
  return n;
}

}  // namespace

void FillRaceImages(TPictureCollection& list) {
  uint32_t colour = 0x204080;
  for (const forge::PictureSpec& spec : forge::kPictures) {
    // Only pictures of the race archive are made.
    if (spec.archive != forge::Archive::Race) continue;
    TPictureCollectionItem& item = list.Add();
    item.SetName(std::string(spec.name));
    // The picture holds all frames side by side, and the pattern size cuts it into single frames.
    item.Picture.Width = spec.width * spec.frames;
    item.Picture.Height = spec.height;
    // Never pure black, which is the colour key.
    colour = (colour * 1103515245u + 12345u) & 0xFFFFFF;
    item.Picture.Pixels.assign(static_cast<size_t>(item.Picture.Width) * spec.height,
                               colour | 0x101010);
    item.PatternWidth = spec.width;
    item.PatternHeight = spec.height;
    item.Prepare();
  }
}

namespace {

// The world runs without the shell's windows: it notes the ones the race opens, and the level
// banner of a new race is shown to no one, so the race goes on at once.
class WorldWindows final : public MessageWindows {
 public:
  explicit WorldWindows(std::vector<WindowKinds>& opened) : opened_(opened) {}
  void Open(TMForm& form, WindowKinds kind) override {
    // The banner is neither recorded nor set as the window kind, so the race keeps moving.
    if (kind == WindowKinds::kLevelBanner) return;
    opened_.push_back(kind);
    form.WindowKind = kind;
  }
  // Both calls are failures, because the world never shows a window.
  void Frame(TMForm&, int) override { ADD_FAILURE() << "the race world draws no window"; }
  void Click(TMForm&) override { ADD_FAILURE() << "the race world answers no window"; }

 private:
  std::vector<WindowKinds>& opened_;
};

}  // namespace

RaceWorld::RaceWorld(const Options& options)
    : options_(options),
      platform_(MakeHeadlessPlatform(PlatformOptions(options))),
      surface_(kDisplayWidth, kDisplayHeight) {
  form_ = std::make_unique<TMForm>(platform_.platform);
  TMForm& form = *form_;
  // The log must be on before any sound plays, or Sounds would miss it.
  form.MDXSound->KeepEffectLog();
  // The stub goes in before anything can open a window.
  form.Screens.ReplaceWindows(std::make_unique<WorldWindows>(windows_));
  form.Random.Seed(options.Seed);
  form.MDXImageList3 = std::make_unique<TPictureCollection>();
  FillRaceImages(*form.MDXImageList3);
  // Sprites draw onto the world's own surface.
  form.MDXSpriteEngine->Root().AttachSurface(&surface_);
  SetFrameRate(options.FrameRate);
  form.ScreenState = ScreenStates::kRace;

  // The game's own race sprites, in the game's order, without the instrument panels.
  CreateCarSprites(form, options.Model);
  CreateExplosions(form);
  form.Lives = options.Lives;
  form.Score = 0;
  // The level starts only after the car sprites exist.
  StartLevel(options.Level);
}

RaceWorld::~RaceWorld() {
  FreeRaceSprites(*form_);
}

TMyCarSprite& RaceWorld::Car() {
  return *form_->PlayerCar;
}
TBullets& RaceWorld::Bullets() {
  return *form_->PlayerBullets;
}
TExplosion& RaceWorld::BigExplosion() {
  return *form_->BigExplosion;
}

void RaceWorld::SetFrameRate(int rate) {
  UpdateFrameTiming(*form_, rate);
}

void RaceWorld::StartLevel(int32_t level) {
  vontra::StartLevel(*form_, level);
}

void RaceWorld::MovePass() {
  form_->MDXSpriteEngine->Move(form_->FrameTimeMs);
}

bool RaceWorld::Step(const RaceControls& controls) {
  TMForm& form = *form_;
  ++frames_;
  // While a window is recorded as open, the frame is counted but nothing moves; only the checks
  // run.
  if (form.WindowKind == WindowKinds::kNone) {
    MovePass();
    if (options_.Draw) {
      // The surface is cleared to 0 before each draw.
      surface_.Fill(0);
      form.MDXSpriteEngine->Root().DrawAll();
    }
    // The world runs no race clock (its time-up opens a window only the shell closes): a car
    // stopped after the finish goes straight on to the next race, without the time bonus.
    if (Car().Stopped) {
      ++racesFinished_;
      // The next race starts at the next level.
      StartLevel(form.Level + 1);
    }
    CarStep(form, controls);
    if (options_.Spawn) RoadStep(form);
  }
  // With checks off, Step always reports success.
  if (!options_.Check) return true;
  const std::string problem = CheckBookkeeping();
  if (!problem.empty()) {
    ADD_FAILURE_AT(__FILE__, __LINE__) << "frame " << frames_ << ": " << problem;
    return false;
  }
  return true;
}

bool RaceWorld::Run(int frames, const RaceControls& controls) {
  for (int i = 0; i < frames; ++i) {
    // The run stops at the first frame whose checks fail.
    if (!Step(controls)) return false;
  }
  return true;
}

TWallSprite* RaceWorld::Place(uint8_t kind, double x, double y) {
  // PlaceRoadObject may return null, so that case is passed on to the caller; the given position
  // overrides the one it chose.
  TWallSprite* object = PlaceRoadObject(*form_, kind);
  if (!object) return nullptr;
  object->X = x;
  object->Y = y;
  return object;
}

std::string RaceWorld::CheckBookkeeping() const {
  const TMForm& form = *form_;
  std::ostringstream out;
  std::set<const TWallSprite*> seen;
  const TSpriteEngine& root = form.MDXSpriteEngine->Root();
  for (int32_t s = 1; s <= kRoadObjectSlots; ++s) {
    const TWallSprite* o = form.RoadObjects[s].get();
    if (!o) continue;
    // Each filled slot must hold an object that knows its own slot, hangs directly under the root,
    // and appears in no other slot.
    if (o->Slot != s) out << "slot " << s << " holds the object of slot " << o->Slot << "; ";
    if (o->Parent() != &root) out << "slot " << s << " object is not in the tree; ";
    if (!seen.insert(o).second) out << "slot " << s << " repeats an object; ";
  }
  const int inTree = CountBelow(root);
  // The root's SpriteCount must equal the number of sprites actually found below it.
  if (root.SpriteCount != inTree) {
    out << "SpriteCount " << root.SpriteCount << " but " << inTree << " sprites in the tree; ";
  }
  const TBullets& pool = *form.PlayerBullets;
  for (int32_t i = 1; i <= kShotSlots; ++i) {
    if (!pool.Active[i]) continue;
    // Active shots must have a kind from 0 to 2, an owner of at most 1, and a target from -1 to
    // kRoadObjectSlots.
    if (ToInt(pool.Kind[i]) < 0 || ToInt(pool.Kind[i]) > 2)
      out << "shot " << i << " kind " << ToInt(pool.Kind[i]);
    if (ToInt(pool.Owner[i]) > 1)
      out << "shot " << i << " owner " << int{ToInt(pool.Owner[i])} << "; ";
    if (pool.Target[i] < -1 || pool.Target[i] > kRoadObjectSlots) {
      out << "shot " << i << " target " << pool.Target[i] << "; ";
    }
    // A target of 0 marks a shot still flying, which must have no blast; any other target needs a
    // blast from 0 to 16.
    if (pool.Target[i] == 0 && pool.Blast[i] != 0) out << "flying shot " << i << " has a blast; ";
    if (pool.Target[i] != 0 && !(pool.Blast[i] >= 0 && pool.Blast[i] < 17)) {
      out << "shot " << i << " blast " << pool.Blast[i] << "; ";
    }
  }
  const TMyCarSprite& car = *form.PlayerCar;
  // The car must stay within road edges 167 and 620 and have no more than 100 energy.
  if (car.X < 167 || car.X + car.Width > 620) out << "car at x " << car.X << "; ";
  if (car.Energy > 100) out << "car energy " << car.Energy << "; ";
  return out.str();
}

const std::vector<std::string>& RaceWorld::Sounds() const {
  return form_->MDXSound->EffectLog();
}

void RaceWorld::ClearSounds() {
  form_->MDXSound->ClearEffectLog();
}

int RaceWorld::SoundCount(const std::string& name) const {
  // Counts entries equal to the whole name.
  return static_cast<int>(std::count(Sounds().begin(), Sounds().end(), name));
}

}  // namespace vontra
