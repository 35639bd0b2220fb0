#pragma once
#include <string>

namespace vontra {

class IFiles;

// FNV-1a 64 over the data archives the game reads (pictures and sounds, each with its name),
// as 16 lowercase hex digits: a recording replays only over the same data.
std::string DataArchivesHash(IFiles& files);

}  // namespace vontra
