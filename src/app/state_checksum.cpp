/*
 * Folds what a replay must reproduce into one FNV-1a value. Integers go in as 8 bytes, doubles by
 * their exact bit pattern, and strings with their length in front. The car goes in only when it
 * exists. Each occupied road slot goes in with its slot number, so empty slots add nothing.
 */
#include "app/state_checksum.h"

#include <cstring>
#include <string>

#include "app/mform.h"
#include "core/fnv_hash.h"
#include "player/my_car_sprite.h"
#include "road/wall_sprite.h"

namespace vontra {

namespace {

class Fnv : public Fnv1a {
 public:
  // Every integer is widened to 8 bytes, so the hash does not depend on a field's declared width.
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  // Bit for bit: a replay that drifts in the last place has gone another way.
  void Real(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Text(const std::string& s) {
    // The length prefix keeps "ab" followed by "c" apart from "a" followed by "bc".
    Int(static_cast<int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
};

}  // namespace

uint64_t StateChecksum(const TMForm& form) {
  Fnv h;
  h.Int(static_cast<int64_t>(form.ScreenState));
  h.Int(static_cast<int64_t>(form.WindowKind));
  h.Int(form.Level);
  h.Int(form.Score);
  h.Int(form.Lives);
  h.Int(form.TimeLeftMs);
  h.Int(form.FrameTimeMs);
  h.Int(form.Random.State());
  h.Text(form.PlayerName);
  // Rows 1..10 only; scratch row 11 stays out.
  for (int row = 1; row <= 10; ++row) {
    h.Text(form.HighScores[row].Name);
    h.Int(form.HighScores[row].Score);
  }
  if (const TMyCarSprite* car = form.PlayerCar.get()) {
    h.Real(car->X);
    h.Real(car->Y);
    h.Real(car->Speed);
    h.Real(car->Distance);
    h.Int(static_cast<int64_t>(car->State));
  }
  for (int slot = 1; slot <= kRoadObjectSlots; ++slot) {
    const TWallSprite* object = form.RoadObjects[slot].get();
    if (!object) continue;
    // The slot number tells apart object sets that differ only in which slots hold them.
    h.Int(slot);
    h.Int(object->Kind);
    h.Real(object->X);
    h.Real(object->Y);
  }
  return h.Value();
}

}  // namespace vontra
