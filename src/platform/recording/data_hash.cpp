/*
 * Hashes the listed archives in order, each as its name followed by its contents, so renaming or
 * editing any archive changes the hash.
 */
#include "platform/recording/data_hash.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/fnv_hash.h"
#include "platform/files.h"

namespace vontra {

std::string DataArchivesHash(IFiles& files) {
  Fnv1a h;
  for (const char* name : kDataArchives) {
    // The plus one takes in the name's terminating zero, which keeps the name apart from the file
    // bytes after it.
    h.Bytes(name, std::char_traits<char>::length(name) + 1);
    std::unique_ptr<FileBytes> bytes = files.OpenForReading(name);
    if (!bytes) continue;  // a missing archive hashes as its name alone
    const auto span = bytes->Bytes();
    constexpr size_t kStep = 1 << 20;
    for (size_t at = 0; at < span.size(); at += kStep) {
      const size_t n = std::min(kStep, span.size() - at);
      h.Bytes(span.data() + at, n);
      bytes->DoneBefore(at + n);
    }
  }
  return Hex16(h.Value());
}

}  // namespace vontra
