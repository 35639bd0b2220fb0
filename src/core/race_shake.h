#pragma once
// The screen shake of the player's car's explosion: ten moves of five pixels, one every 50 ms,
// started by the car and stepped by the race frame.
#include "core/race_state.h"

namespace vontra {

constexpr int kShakeSteps = 11;
constexpr int kShakeStepMs = 50;
constexpr int kShakeOffset = 5;

inline void StartShake(RaceState& race) {
  race.ShakeActive = true;
  race.ShakeCount = kShakeSteps;
  race.ShakeTimer = 0;
  race.ShakeDX = kShakeOffset;
  race.ShakeDY = kShakeOffset;
}

}  // namespace vontra
