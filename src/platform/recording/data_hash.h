#pragma once
#include <string>

namespace vontra {

class IFiles;

// The archives the game's simulation reads: what a replay needs and what the hash covers.
inline constexpr const char* kDataArchives[] = {"Data\\Res\\Res1.dxg", "Data\\Res\\Res3.dxg",
                                                "Data\\Res\\Sounds.dxw"};

// FNV-1a 64 over the data archives the game reads (pictures and sounds, each with its name),
// as 16 lowercase hex digits: a recording replays only over the same data.
std::string DataArchivesHash(IFiles& files);

}  // namespace vontra
