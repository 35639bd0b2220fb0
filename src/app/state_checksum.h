#pragma once
#include <cstdint>

namespace vontra {

class TMForm;

// FNV-1a 64 over what a replay must reproduce: screen and window, race, score, lives, clock,
// the generator, the car, the road objects, the name and the high-score table. Nothing drawn
// goes in (fonts and pixels differ between the desktop and the headless platform).
uint64_t StateChecksum(const TMForm& form);

}  // namespace vontra
