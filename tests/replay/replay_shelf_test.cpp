// The folder of the player's last sessions.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/recording/replay_shelf.h"

namespace vontra {
namespace {

namespace fs = std::filesystem;

// The names are sorted so the checks do not depend on directory order.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplayShelf, KeepsTheNewestSessionsUnderTheirLocalTimeAndNothingElseGoes) {
  // The process id in the folder name keeps parallel runs apart.
  const fs::path folder = fs::temp_directory_path() / ("vontra-shelf-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "notes.txt") << "the player's own file";
  std::tm start{};
  start.tm_year = 2026 - 1900;
  start.tm_mon = 11;
  start.tm_mday = 31;
  start.tm_hour = 23;
  start.tm_min = 59;
  start.tm_sec = 50;
  // With tm_isdst at -1, mktime decides daylight saving itself, so t0 is ten seconds before local
  // midnight.
  start.tm_isdst = -1;
  const std::time_t t0 = std::mktime(&start);
  // 23 sessions, one every second across midnight and the year's end.
  for (int i = 0; i < 23; ++i) {
    // Each session at t0 + i is named from its local time, with 20 passed as the number to keep.
    const std::string path =
        ShelveRecording(folder.string(), {0x78, static_cast<uint8_t>(i)}, t0 + i, 20);
    ASSERT_FALSE(path.empty());
  }
  // Two in the same second keep both.
  const std::string twin = ShelveRecording(folder.string(), {0x78, 99}, t0 + 22, 20);
  EXPECT_EQ(fs::path(twin).filename(), "20270101-000012-2.vontra");

  const std::vector<std::string> names = Names(folder);
  // 24 files were written and 20 are kept: the four oldest go and notes.txt stays.
  ASSERT_EQ(names.size(), 21u);                        // twenty sessions and the player's file
  EXPECT_EQ(names.front(), "20261231-235954.vontra");  // the four oldest went
  EXPECT_EQ(names[19], "20270101-000012.vontra");
  EXPECT_EQ(names.back(), "notes.txt");
  std::ifstream in(folder / "20270101-000012.vontra", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The unsuffixed file still holds session 22's bytes; its second byte is the loop index 22, or
  // 0x16, not the twin's 99.
  EXPECT_EQ(bytes, std::string("\x78\x16"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vontra
