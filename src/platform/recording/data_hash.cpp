#include "platform/recording/data_hash.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/files.h"

namespace vontra {

namespace {

constexpr const char* kArchives[] = {"Data\\Res\\Res1.dxg", "Data\\Res\\Res3.dxg",
                                     "Data\\Res\\Sounds.dxw"};

void Mix(uint64_t& h, const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
}

}  // namespace

std::string DataArchivesHash(IFiles& files) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const char* name : kArchives) {
    Mix(h, reinterpret_cast<const uint8_t*>(name), std::char_traits<char>::length(name) + 1);
    std::unique_ptr<FileBytes> bytes = files.OpenForReading(name);
    if (!bytes) continue;  // a missing archive hashes as its name alone
    const auto span = bytes->Bytes();
    constexpr size_t kStep = 1 << 20;
    for (size_t at = 0; at < span.size(); at += kStep) {
      const size_t n = std::min(kStep, span.size() - at);
      Mix(h, span.data() + at, n);
      bytes->DoneBefore(at + n);
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, h);
  return text;
}

}  // namespace vontra
