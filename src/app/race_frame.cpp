/*
 * Runs one race frame. An open window takes the frame; otherwise pause or escape may open one, and
 * the scene is drawn. If the race is still on screen, the HUD follows. With no window and a car,
 * the shake, the progress marker and the race clock step. The car and the road step only if the
 * clock opened no window. The frame is always presented.
 */
#include "app/race_frame.h"

#include "app/mform.h"
#include "app/race_events.h"
#include "app/race_hud.h"
#include "app/race_level.h"
#include "app/race_step.h"
#include "frontend/front_end.h"
#include "player/my_car_sprite.h"
#include "player/race_context.h"

namespace vontra {
namespace {

constexpr int kBonusPointsPerSecond = 5;
constexpr int kBonusSpeedUp = 10;
constexpr int32_t kWarningMs = 10000;

void OpenWindow(TMForm& form, WindowKinds kind) {
  form.Screens.Windows().Open(form, kind);
}

RaceControls ControlsFromInput(const TMForm& form) {
  const InputStateSet& in = form.InputStates;
  return RaceControls{.Accelerate = in.Up,
                      .Brake = in.Down,
                      .Left = in.Left,
                      .Right = in.Right,
                      .Fire = in.Fire || form.CtrlDown};
}

}  // namespace

void RaceClockStep(TMForm& form) {
  TMyCarSprite& car = *form.PlayerCar;
  if (car.Stopped) {
    if (form.TimeLeftMs <= 0) {
      StartLevel(form, form.Level + 1);
      return;
    }
    const int32_t old = form.TimeLeftMs;
    // Once the car has stopped, leftover time drains ten times faster and pays 5 points per
    // second. At 15 ms frames, 150 ms go per frame: 3020 to 2870 crosses one second, giving one
    // tick and 5 points.
    form.TimeLeftMs -= kBonusSpeedUp * form.FrameTimeMs;
    // At most one tick and one second's points per frame.
    if (form.TimeLeftMs / 1000 < old / 1000) {
      RacePlaySound(form, "Tick");
      car.AddScore(kBonusPointsPerSecond);
    }
    return;
  }
  // Time is up: a moving car brakes to 0. Once stopped, if it is still below FinishY, a life is
  // lost and energy refilled, and the window shown is game over when no life is left.
  if (form.TimeLeftMs <= 0) {
    if (car.Speed > 0) {
      car.SpeedMode = SpeedModes::kDownToTarget;
      car.TargetSpeed = 0;
    } else if (car.Y > form.FinishY) {
      if (form.Lives > 0) {
        form.Lives -= 1;
        car.Energy = 100;
      }
      OpenWindow(form, form.Lives == 0 ? WindowKinds::kGameOver : WindowKinds::kTimeOver);
    }
    return;
  }
  // Under 10 s, a tick sounds when this frame's step crosses a whole second. For example, 5010 ms
  // with 15 ms frames gives 5 against 4.
  if (form.TimeLeftMs < kWarningMs &&
      form.TimeLeftMs / 1000 > (form.TimeLeftMs - form.FrameTimeMs) / 1000) {
    RacePlaySound(form, "Tick");
  }
  // The clock stops counting once the car has finished.
  if (!car.Finished) form.TimeLeftMs -= form.FrameTimeMs;
}

void PauseRaceFromOutside(TMForm& form) {
  if (form.ScreenState == ScreenStates::kRace &&
      (form.WindowKind == WindowKinds::kNone || form.WindowKind == WindowKinds::kLevelBanner)) {
    OpenWindow(form, WindowKinds::kPause);
  }
}

void RaceFrame(TMForm& form, int lagCount) {
  if (form.WindowKind != WindowKinds::kNone) {
    form.Screens.Windows().Frame(form, lagCount);
  } else {
    if (form.PausePressed) OpenWindow(form, WindowKinds::kPause);
    if (form.EscapePressed && !form.ShakeActive) OpenWindow(form, WindowKinds::kFinishQuestion);
    RenderScene(form, lagCount, true);
  }
  // A window handled above may have left the race screen, and then nothing below applies.
  if (form.ScreenState != ScreenStates::kRace) return;
  if (form.MDXDraw.CanDraw()) {
    DrawNeedle(form);
    DrawHudText(form);
    UpdateHudPanels(form);
  }
  if (form.WindowKind == WindowKinds::kNone && form.PlayerCar) {
    UpdateShake(form);
    UpdateProgressCar(form);
    RaceClockStep(form);
    // A new race started by the clock opens its banner; the rest waits for it.
    if (form.WindowKind == WindowKinds::kNone) {
      CarStep(form, ControlsFromInput(form));
      RoadStep(form);
    }
  }
  PresentFrame(form);
}

}  // namespace vontra
