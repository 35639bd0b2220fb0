/*
 * Steps the screen shake and ends the game. While shaking, each frame counts ShakeTimer down by
 * the frame time. When it runs out, the timer restarts, ShakeCount drops, every sprite but the
 * background moves by the offsets, and the offsets flip sign. When the count reaches zero the
 * offsets are zeroed and shaking stops.
 */
#include "app/race_events.h"

#include "app/mform.h"
#include "core/race_shake.h"
#include "road/scroll_background.h"
#include "sprites/sprite_engine.h"

namespace vontra {

void UpdateShake(TMForm& form) {
  if (!form.ShakeActive) return;
  if (form.ShakeTimer > 0) {
    form.ShakeTimer -= form.FrameTimeMs;
    return;
  }
  form.ShakeTimer = kShakeStepMs;
  form.ShakeCount -= 1;
  if (form.ShakeCount == 0) {
    form.ShakeActive = false;
    form.ShakeDX = 0;
    form.ShakeDY = 0;
  }
  for (TSprite* sprite : form.MDXSpriteEngine->Root().Children()) {
    if (sprite == form.Background.get()) continue;
    sprite->X += form.ShakeDX;
    sprite->Y += form.ShakeDY;
  }
  form.ShakeDX = -form.ShakeDX;
  form.ShakeDY = -form.ShakeDY;
}

void GameOver(TMForm& form) {
  // Lives are forced to 0 before the window opens, whatever was left.
  form.Lives = 0;
  form.Screens.Windows().Open(form, WindowKinds::kGameOver);
}

}  // namespace vontra
