/*
 * Writes a packed recording into the shelf folder under a name built from the local time, then
 * trims the folder to the newest keep recordings.
 */
#include "platform/recording/replay_shelf.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vontra {

namespace fs = std::filesystem;

namespace {

std::string Stamp(std::time_t when) {
  std::tm local{};
  // localtime_r fills local itself rather than sharing the static buffer std::localtime returns.
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::string ShelveRecording(const std::string& folder, const std::vector<uint8_t>& bytes,
                            std::time_t when, int keep) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string stamp = Stamp(when);
  fs::path path = fs::path(folder) / (stamp + ".vontra");
  // A name already taken in the same second is stepped through -2, -3 and on.
  for (int n = 2; fs::exists(path, ec) && n < 100; ++n) {
    path = fs::path(folder) / (stamp + "-" + std::to_string(n) + ".vontra");
  }
  // Writing to a .tmp name first means a partly written file never ends in .vontra, so it is never
  // listed below or taken for a recording.
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      fs::remove(temporary, ec);
      return {};
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return {};
  }
  // The names sort by time; the oldest go first.
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".vontra") {
      kept.push_back(entry.path());
    }
  }
  std::sort(kept.begin(), kept.end());
  // With keep 20 and 23 files, i runs from 0 to 2 and the three oldest are removed.
  for (size_t i = 0; i + static_cast<size_t>(keep) < kept.size(); ++i) fs::remove(kept[i], ec);
  return path.string();
}

}  // namespace vontra
