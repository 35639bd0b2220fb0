#pragma once
// What a version-1 recording's check and end lines name: the game's state as the player sees
// it, the last frame's pixels and the save files, each a word.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/mform.h"
#include "platform/surface.h"

namespace vontra {

using ResultFields = std::vector<std::pair<std::string, std::string>>;

// Screen, window, race, score, lives, clock, the car's position and distance ("-" outside a
// race), sprite count.
ResultFields GameCheckpoint(TMForm& form);

// Every sprite under the engine's root, the root not counted.
int CountSprites(TMForm& form);
std::string FrameChecksum(const Surface& frame);
// The save folder's files by name (no folder part), in name order.
std::string SaveFilesChecksum(const std::map<std::string, std::vector<uint8_t>>& files);

// The field of `fields` named `key`, or null.
const std::string* FindField(const ResultFields& fields, const std::string& key);
// Empty when every expected field matches; otherwise "score 350, expected 300; ...".
std::string FieldDifferences(const ResultFields& expected, const ResultFields& actual);

}  // namespace vontra
