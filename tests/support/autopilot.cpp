/*
 * Plays a game with no person at the keys, drawing every choice from its own seeded generator.
 * Step is called once per frame, before the tick. On menu screens it clicks buttons and types
 * characters through the hands' Send. In a race it builds this frame's held keys, adds any
 * one-frame press, and passes them to Hold. PlanRace draws each race's pause time, quit time and
 * idle flag when a level banner closes. Drive re-plans a target lane and steers toward it. The
 * frame counter, the quiet frame and the last window seen link one Step to the next.
 */
#include "support/autopilot.h"

#include <cmath>
#include <limits>

#include "app/mform.h"
#include "core/virtual_keys.h"
#include "frontend/menu_button.h"
#include "player/my_car_sprite.h"
#include "road/wall_kinds.h"
#include "road/wall_sprite.h"

namespace vontra {

namespace {

// Frames after a click or an Escape during which Menu does nothing, so the next screen can settle
// before the pilot acts again.
constexpr int kSettleFrames = 20;
// The carriageway the car keeps to.
constexpr double kRoadLeft = 167;
constexpr double kRoadRight = 620;
// How far up the road the pilot looks, and how much room it leaves beside an obstacle.
constexpr double kLookAhead = 320;
constexpr double kMargin = 10;

}  // namespace

// Cars are numbered from 1 but car_ counts from 0, so the car button is slot 7 + car_; FirstCar 3
// gives car_ 2 and slot 9.
Autopilot::Autopilot(const AutopilotSettings& settings)
    : settings_(settings), random_(settings.Seed), car_(settings.FirstCar - 1) {}

bool Autopilot::Chance(double p) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p;
}

void Autopilot::PlanRace() {
  raceFrames_ = 0;
  // Pause and quit times are race frames from 60 to 2400 inclusive; the draws run in a fixed
  // order, so one seed always gives the same plans.
  std::uniform_int_distribution<int64_t> when(60, 2400);
  pauseAt_ = Chance(settings_.PauseChance) ? when(random_) : -1;
  quitAt_ = Chance(settings_.QuitChance) ? when(random_) : -1;
  idle_ = Chance(settings_.IdleChance);
  // A negative target makes Drive plan at once on the race's first frame.
  targetX_ = -1;
}

void Autopilot::ClickSlot(TMForm& form, const AutopilotHands& hands, int slot) {
  const TMenuButton* button = form.WidgetSlots[slot].get();
  if (!button) return;
  PlatformEvent e;
  // The pointer goes to the button's middle, and is moved there before the click.
  e.X = static_cast<int>(button->X) + button->Width / 2;
  e.Y = static_cast<int>(button->Y) + button->Height / 2;
  e.kind = PlatformEvent::Kind::MouseMove;
  hands.Send(e);
  e.kind = PlatformEvent::Kind::MouseClick;
  hands.Send(e);
  quietUntil_ = frame_ + kSettleFrames;
}

void Autopilot::Type(const AutopilotHands& hands, uint8_t c) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::Char;
  e.Char = c;
  hands.Send(e);
}

void Autopilot::Step(TMForm& form, const AutopilotHands& hands) {
  ++frame_;
  InputStateSet held;
  if (form.ScreenState == ScreenStates::kRace) {
    Race(form, hands, held);
  } else {
    Menu(form, hands);
  }
  // A pressed key is let go the next frame, so the next press is an edge again.
  if (pressed_) {
    pressed_ = false;
  } else if (press_ != InputStateSet{}) {
    held.Pause |= press_.Pause;
    held.Escape |= press_.Escape;
    held.Yes |= press_.Yes;
    held.No |= press_.No;
    pressed_ = true;
  }
  press_ = {};
  // Race compares this with the next frame's window to catch a banner opening or closing.
  lastWindow_ = form.WindowKind;
  hands.Hold(held);
}

void Autopilot::Menu(TMForm& form, const AutopilotHands& hands) {
  if (form.WindowKind == WindowKinds::kQuitQuestion ||
      form.WindowKind == WindowKinds::kClearQuestion) {
    // Quit and clear questions are always answered No, on any screen.
    press_.No = true;
    return;
  }
  if (frame_ < quietUntil_) return;
  switch (form.ScreenState) {
    case ScreenStates::kMainMenu:
      // Once Finish has been called, the pilot stays on the main menu and starts no game.
      if (form.MenuIntroPhase == 0 && !finishing_) ClickSlot(form, hands, 1);
      break;
    case ScreenStates::kCarChoice:
      ClickSlot(form, hands, 7 + car_);
      // The next game takes the next car, wrapping from the fourth back to the first.
      car_ = (car_ + 1) % 4;
      break;
    case ScreenStates::kOptions:
    case ScreenStates::kHighScores:
    case ScreenStates::kHelp:
      Type(hands, kCharEscape);
      quietUntil_ = frame_ + kSettleFrames;
      break;
    default:
      break;
  }
}

void Autopilot::Race(TMForm& form, const AutopilotHands& hands, InputStateSet& held) {
  // A race is counted only when the banner first appears, not on every frame it stays up.
  if (form.WindowKind == WindowKinds::kLevelBanner && lastWindow_ != WindowKinds::kLevelBanner)
    ++races_;
  // The plan is drawn as the banner closes, so its frame counts start with the driving.
  if (form.WindowKind == WindowKinds::kNone && lastWindow_ == WindowKinds::kLevelBanner) PlanRace();
  switch (form.WindowKind) {
    case WindowKinds::kNone:
      break;
    case WindowKinds::kPause:  // paused: a while, then on again
      // A request is made on every paused frame after the 45th; the pressed_ rule lets one through
      // every other frame until the pause window closes.
      if (++pausedFrames_ > 45) press_.Pause = true;
      return;
    case WindowKinds::kFinishQuestion:
      press_.Yes = true;
      return;
    case WindowKinds::kNameEntry:
      // The name and Enter are typed only once per entry; the send question that follows clears
      // the flag for the next game.
      if (!typedName_) {
        for (char c : settings_.Name) Type(hands, static_cast<uint8_t>(c));
        Type(hands, kCharEnter);
        typedName_ = true;
      }
      return;
    case WindowKinds::kSendQuestion:
      typedName_ = false;
      if (settings_.SendResult) {
        press_.Yes = true;
      } else {
        press_.No = true;
      }
      return;
    case WindowKinds::kQuitQuestion:
    case WindowKinds::kClearQuestion:
      press_.No = true;
      return;
    default:  // banners and messages run by themselves
      return;
  }
  // Only frames with no window open are counted, so pauses and banners do not move the pause and
  // quit times.
  ++raceFrames_;
  // Escape is ignored while the screen shakes: the pilot waits for it to end.
  const bool quitting = finishing_ || (quitAt_ >= 0 && raceFrames_ >= quitAt_);
  // While finishing_ is set, Escape is asked for again whenever the previous press has been
  // released.
  if (quitting && !form.ShakeActive && !pressed_) {
    press_.Escape = true;
    quitAt_ = -1;
    return;
  }
  if (pauseAt_ >= 0 && raceFrames_ >= pauseAt_ && !pressed_) {
    pausedFrames_ = 0;
    press_.Pause = true;
    pauseAt_ = -1;
    return;
  }
  // An idle race holds no keys at all, so the car stands until the clock runs out.
  if (idle_) return;
  held.Up = true;
  held.Fire = true;
  Drive(form, held);
}

void Autopilot::Drive(TMForm& form, InputStateSet& held) {
  const TMyCarSprite* car = form.PlayerCar.get();
  if (!car) return;
  const double carW = car->Width;
  // Re-plan every few frames: steady keys, and short recordings.
  if (targetX_ < 0 || raceFrames_ % 6 == 0) {
    double best = std::numeric_limits<double>::max();
    // Candidate left edges run every 8 px while the car still fits: with a 40 px car that is 167,
    // 175 and so on up to 575, 52 lanes.
    for (double x = kRoadLeft; x + carW <= kRoadRight; x += 8) {
      // Moving costs a little, 0.02 per pixel, so of two equally free lanes the nearer one wins;
      // 100 px away adds 2.
      double cost = 0.02 * std::abs(x - car->X);
      for (int slot = 1; slot <= kRoadObjectSlots; ++slot) {
        const TWallSprite* w = form.RoadObjects[slot].get();
        if (!w || w->Wrecked || w->Collected) continue;
        const WallGroup group = WallKind(w->Kind).Group;
        const bool bonus = group == WallGroup::kBonus;
        if (!bonus && group != WallGroup::kObstacle && group != WallGroup::kCar) continue;
        // ahead is the gap between the object's bottom and the car's top, negative when they
        // overlap; objects too far up or wholly below the car are ignored.
        const double ahead = car->Y - (w->Y + w->Height);
        if (ahead > kLookAhead || w->Y > car->Y + car->Height) continue;
        const double margin = bonus ? 0 : kMargin;
        // The candidate lane is widened by kMargin on each side for obstacles and cars, and not
        // widened at all for bonuses.
        if (w->X + w->Width <= x - margin || w->X >= x + carW + margin) continue;
        // Near objects weigh most: at ahead 0 an obstacle adds 1000 and a bonus takes off 20; at
        // ahead 120, nearness is 4, so they add 250 and take off 5.
        const double nearness = 1.0 + std::max(ahead, 0.0) / 40.0;
        cost += bonus ? -20.0 / nearness : 1000.0 / nearness;
      }
      // A strict comparison keeps the leftmost of lanes with equal cost.
      if (cost < best) {
        best = cost;
        targetX_ = x;
      }
    }
  }
  // A frame's sideways step is up to 4 pixels at 85 frames a second: a dead band wider than
  // that keeps the car from swinging around its target.
  const double deadBand = 3.0 * form.SpeedFactor + 1.0;
  // With SpeedFactor 1 the band is 4 px: a target 5 px to the right holds Right, one 3 px to the
  // right holds neither key.
  if (targetX_ > car->X + deadBand) held.Right = true;
  if (targetX_ < car->X - deadBand) held.Left = true;
}

}  // namespace vontra
