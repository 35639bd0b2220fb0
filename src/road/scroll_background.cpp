/*
 * Scrolls the road picture down by a quarter of the player's Step each frame, keeping Y within one
 * picture height. It draws three copies stacked one above another, so the screen stays covered at
 * any Y. Shake offsets move only the drawing, never Y.
 */
#include "road/scroll_background.h"

#include "core/race_state.h"
#include "assets/picture_collection.h"
#include "player/my_car_sprite.h"
#include "sprites/sprite_engine.h"

namespace vontra {

TScrollBackground::TScrollBackground(RaceState& race, std::string_view imageName)
    : TBackgroundSprite(race.RaceRoot()), race_(race) {
  SetMapSize(1, 1);
  SetMapImage(race.FindScreenImage(imageName));
  X = 0;
  Y = 0;
  SetZ(1);
  Tile = true;
}

void TScrollBackground::MoveSelf(int32_t) {
  if (!race_.RaceOnScreen() || Image == nullptr) return;
  const double step = race_.PlayerCar != nullptr ? race_.PlayerCar->Step : 0.0;
  // A Step of 8 moves the road 2 pixels down.
  Y = Y + step * 1.0 * 0.5 * 0.5;
  const double h = Image->Height();
  // Equal to the height does not wrap.
  if (Y > h) Y = Y - h;
}

void TScrollBackground::DrawSelf() {
  TPictureCollectionItem* image = Image;
  if (image == nullptr || Engine() == nullptr || Engine()->DrawSurface == nullptr) return;
  Surface& dest = *Engine()->DrawSurface;
  const double h = image->Height();
  const int x = RoundHalfEven(X + race_.ShakeDX);
  // With Y between 0 and the height, the copy drawn at Y - h fills the gap that opens above the
  // middle copy.
  for (double offset : {-h, 0.0, h}) {
    image->Draw(dest, x, RoundHalfEven(Y + offset + race_.ShakeDY), 0);
  }
}

}  // namespace vontra
