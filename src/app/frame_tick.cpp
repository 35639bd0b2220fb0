/*
 * Runs one timer tick. It checks the music, reads the input and derives its edge flags, then gives
 * the frame to a window covering the screen or else to the current screen. Last, it refreshes the
 * frame timing from the timer's measured rate.
 */
#include "app/frame_tick.h"

#include "app/frame_timer.h"
#include "app/input_dispatch.h"
#include "app/mform.h"
#include "audio/music.h"
#include "core/rounding.h"

namespace vontra {

void MDXTimerTimer(TMForm& form, int lagCount) {
  MusicWatchdog(form);
  form.InputStates = form.MDXInput.Read();
  UpdateInputFlags(form);
  if (WindowCoversScreen(form.WindowKind)) {
    form.Screens.Windows().Frame(form, lagCount);
  } else if (Screen* screen = CurrentScreen(form)) {
    screen->Frame(form, lagCount);
  }
  UpdateFrameTiming(form, form.MDXTimer->FrameRate());
}

void UpdateFrameTiming(TMForm& form, int reportedFrameRate) {
  form.FrameRate = reportedFrameRate;
  if (form.FrameRate != 0) {
    // Above 2000 frames a second the frame would round to 0 ms and freeze every countdown.
    const int32_t ms = RoundHalfEven(1000.0 / form.FrameRate);
    form.FrameTimeMs = ms < 1 ? 1 : ms;
  } else {
    // Before the timer has measured a rate, it counts as 85 frames a second with 11 ms frames, so
    // SpeedFactor is exactly 1.
    form.FrameTimeMs = 11;
    form.FrameRate = 85;
  }
  form.SpeedFactor = 85.0 / form.FrameRate;
}

}  // namespace vontra
