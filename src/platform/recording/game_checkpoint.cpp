/*
 * Turns the running game into the named text fields that a recording's check and end lines
 * compare. It also hashes the last frame and the save files with FNV-1a into 16 hex digits.
 * GameCheckpoint gathers the fields, and FindField and FieldDifferences compare an expected list
 * against them by name, reporting in the expected list's order.
 */
#include "platform/recording/game_checkpoint.h"

#include <cstdio>

#include "core/fnv_hash.h"
#include "player/my_car_sprite.h"
#include "sprites/sprite_engine.h"

namespace vontra {

namespace {

// Three decimals make a coordinate comparable as text; for example, 12.34567 becomes "12.346".
std::string Fixed(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// Counts the sprite's children and, recursively, all of theirs; the sprite itself is not counted,
// so a childless sprite gives 0.
int CountBelow(const TSprite& sprite) {
  int n = 0;
  for (const TSprite* child : sprite.Children()) n += 1 + CountBelow(*child);
  return n;
}

}  // namespace

int CountSprites(TMForm& form) {
  return form.MDXSpriteEngine && form.MDXSpriteEngine->Engine
             ? CountBelow(*form.MDXSpriteEngine->Engine)
             : 0;
}

ResultFields GameCheckpoint(TMForm& form) {
  ResultFields f;
  f.emplace_back("screen", std::to_string(ToInt(form.ScreenState)));
  f.emplace_back("window", std::to_string(ToInt(form.WindowKind)));
  f.emplace_back("level", std::to_string(form.Level));
  f.emplace_back("score", std::to_string(form.Score));
  f.emplace_back("lives", std::to_string(form.Lives));
  f.emplace_back("time", std::to_string(form.TimeLeftMs));
  // Outside a race the car fields read "-", even when a car object is still held.
  const TMyCarSprite* car =
      form.ScreenState == ScreenStates::kRace ? form.PlayerCar.get() : nullptr;
  f.emplace_back("carx", car ? Fixed(car->X) : std::string("-"));
  f.emplace_back("cary", car ? Fixed(car->Y) : std::string("-"));
  f.emplace_back("distance", car ? Fixed(car->Distance) : std::string("-"));
  f.emplace_back("sprites", std::to_string(CountSprites(form)));
  return f;
}

std::string FrameChecksum(const Surface& frame) {
  Fnv1a h;
  const uint16_t* p = frame.Pixels();
  const size_t n = static_cast<size_t>(frame.Width()) * static_cast<size_t>(frame.Height());
  for (size_t i = 0; i < n; ++i) {
    // Each pixel is fed low byte first, so the hash does not depend on the machine's byte order.
    const uint8_t bytes[2] = {static_cast<uint8_t>(p[i] & 0xFF), static_cast<uint8_t>(p[i] >> 8)};
    h.Bytes(bytes, 2);
  }
  return Hex16(h.Value());
}

std::string SaveFilesChecksum(const std::map<std::string, std::vector<uint8_t>>& files) {
  Fnv1a h;
  for (const auto& [name, data] : files) {
    // The name's terminating zero separates it from its data, so moving bytes between a name and
    // its contents changes the hash.
    h.Bytes(name.c_str(), name.size() + 1);
    h.Bytes(data.data(), data.size());
  }
  return Hex16(h.Value());
}

const std::string* FindField(const ResultFields& fields, const std::string& key) {
  for (const auto& [k, v] : fields) {
    if (k == key) return &v;
  }
  return nullptr;
}

std::string FieldDifferences(const ResultFields& expected, const ResultFields& actual) {
  std::string out;
  // Only fields named in expected are compared; extra fields in actual are ignored.
  for (const auto& [key, want] : expected) {
    const std::string* got = FindField(actual, key);
    std::string diff;
    if (!got) {
      diff = "'" + key + "' is not a result the replayer knows";
    } else if (*got != want) {
      diff = key + " " + *got + ", expected " + want;
    }
    if (diff.empty()) continue;
    if (!out.empty()) out += "; ";
    out += diff;
  }
  return out;
}

}  // namespace vontra
