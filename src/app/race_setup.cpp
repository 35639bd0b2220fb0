/*
 * Sets up and tears down a race session. StartRace switches the screen to the race, puts the land
 * picture on the backdrop, creates the HUD pictures, car sprites, weapon icons and explosions,
 * starts the frame timer, then sets score and lives and hands over to StartLevel for race 1.
 * LeaveRace undoes this: engine sound, music, cursor, timer, backdrop offset and shake, then every
 * HUD picture. LevelTimeMs gives each race its time budget.
 */
#include "app/race_setup.h"

#include <string>

#include "app/display_mode.h"
#include "app/mform.h"
#include "app/race_hud.h"
#include "app/race_level.h"
#include "assets/picture_collection.h"
#include "audio/music.h"
#include "audio/sound_effects.h"
#include "frontend/front_end.h"
#include "player/bonus_kinds.h"
#include "player/bullets.h"
#include "player/explosion.h"
#include "player/my_car_sprite.h"
#include "player/race_context.h"
#include "player/race_sprites.h"
#include "road/scroll_background.h"
#include "road/spawner.h"

namespace vontra {
namespace {

// HUD pictures sit at fixed positions on an 800-pixel-wide screen; those aligned to a right edge
// or a centre get X from their own width once made.
void CreateRaceSprites(TMForm& form) {
  form.LeftPanelSprite = NewCaption(form, "LeftPanel", 0, 0, 3);
  form.RightPanelSprite = NewCaption(form, "RightPanel", 0, 0, 3);
  // Right-aligned: a 100-wide panel lands at X = 800 - 100 - 1 = 699.
  form.RightPanelSprite->X = 800 - form.RightPanelSprite->Width - 1;
  form.ProgressCarSprite = NewCaption(form, "SmallCar", 0, kProgressStartY, 4);
  form.ProgressCarSprite->X = 733 - form.ProgressCarSprite->Width / 2.0;
  // Never drawn as a sprite: the needle is drawn rotated over the HUD.
  form.NeedleSprite = NewCaption(form, "Pointer", 0, 540, 4, false);
  form.NeedleSprite->X = 722 - form.NeedleSprite->Width;
  form.NeedleTimer = -1;
  form.NeedleJitter = 0;
  form.LivesSprite = NewCaption(form, "PanelLife", 36, 361, 4);
  form.LivesSprite->UseRaceImages = true;
  form.ShownLives = -1;
  form.EnergyBarSprite = NewCaption(form, "EnergyBar", 167, 576, 3);

  CreateCarSprites(form, static_cast<uint8_t>(form.CarChoice));
  // Only icons with a HUD slot (Hud non-zero) get a panel picture, so WeaponIcons[0] is never
  // filled.
  for (const BonusIcon& icon : BonusIcons()) {
    if (icon.Hud == 0) continue;
    form.WeaponIcons[icon.Hud] =
        NewCaption(form, icon.PanelImage, icon.PanelX, icon.PanelY, 4, false);
  }
  CreateExplosions(form);
}

}  // namespace

// The time grows by 30 s every two races: races 1 and 2 get 60000 ms, 3 and 4 get 90000, and race
// 5 gets 120000.
int32_t LevelTimeMs(int32_t race) {
  return 60000 + 30000 * ((race - 1) / 2);
}

void StartRace(TMForm& form) {
  RacePlaySound(form, "Engine");
  form.ScreenState = ScreenStates::kRace;
  PlayScreenMusic(form);
  form.ButtonCount = 0;
  HideMouseCursor(form);
  if (form.Background) {
    form.Background->SetMapImage(RaceImage(form, "Land"));
    form.Background->X = 124;
  }
  CreateRaceSprites(form);
  // Normally a no-op: LeaveRace has emptied the slots.
  FreeAllRoadObjects(form);
  EnableFrameTimer(form, true);
  DrawNeedle(form);
  // Score and lives are set here and not in StartLevel, so they carry across the races of one
  // game.
  form.Score = 0;
  form.Lives = 4;
  StartLevel(form, 1);
}

void LeaveRace(TMForm& form) {
  StopSound(form, "Engine");
  StopSong(form);
  ShowMouseCursor(form);
  EnableFrameTimer(form, false);
  if (form.Background) {
    form.Background->X = 0;
    form.Background->Y = 0;
  }
  // A game ended during the shake must not leave the next screen shifted.
  form.ShakeActive = false;
  form.ShakeDX = form.ShakeDY = 0;
  FreeRaceSprites(form);
  form.LeftPanelSprite.reset();
  form.RightPanelSprite.reset();
  form.ProgressCarSprite.reset();
  form.NeedleSprite.reset();
  form.LivesSprite.reset();
  form.EnergyBarSprite.reset();
  // Slots 1..kHudIconCount only, matching the icons CreateRaceSprites made.
  for (int i = 1; i <= kHudIconCount; ++i) form.WeaponIcons[i].reset();
}

}  // namespace vontra
