#include "platform/recording/replay_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vontra {

namespace {

bool InSaveFolder(const std::string& path) {
  // True only when the path begins with Data\Save\; the match is exact, so case and separators
  // count.
  return path.rfind("Data\\Save\\", 0) == 0;
}

}  // namespace

ReplayFiles::ReplayFiles(std::unique_ptr<IFiles> data, const std::vector<RecordedSaveFile>& saves)
    : data_(std::move(data)) {
  for (const RecordedSaveFile& file : saves) {
    // Files that were missing when recorded stay out of the map, so Exists and ReadAll report them
    // missing.
    if (file.Bytes) saves_[file.Path] = *file.Bytes;
  }
}

bool ReplayFiles::Exists(const std::string& path) {
  if (InSaveFolder(path)) return saves_.count(path) != 0;
  // Paths outside the save folder are never looked for in the map; with no data_ they do not
  // exist.
  return data_ && data_->Exists(path);
}

std::optional<std::vector<uint8_t>> ReplayFiles::ReadAll(const std::string& path) {
  if (InSaveFolder(path)) {
    auto it = saves_.find(path);
    if (it == saves_.end()) return std::nullopt;
    return it->second;
  }
  return data_ ? data_->ReadAll(path) : std::nullopt;
}

std::unique_ptr<FileBytes> ReplayFiles::OpenForReading(const std::string& path) {
  // Save files, and every path when there is no data_, fall back to the base IFiles
  // implementation.
  if (InSaveFolder(path) || !data_) return IFiles::OpenForReading(path);
  return data_->OpenForReading(path);
}

bool ReplayFiles::WriteAtomic(const std::string& path, const std::vector<uint8_t>& data) {
  // A map entry is replaced whole, so an atomic write is the same as a plain one.
  return Write(path, data);
}

bool ReplayFiles::Write(const std::string& path, const std::vector<uint8_t>& data) {
  // Writes outside the save folder fail, which keeps the data source unwritten.
  if (!InSaveFolder(path)) return false;
  saves_[path] = data;
  return true;
}

bool ReplayFiles::Sync(const std::string& path) {
  // Only reports whether the path is held; there is nothing to flush.
  return saves_.count(path) != 0;
}

bool ReplayFiles::Rename(const std::string& from, const std::string& to) {
  auto it = saves_.find(from);
  // Fails when the source is not held or the target leaves the save folder; an existing target is
  // overwritten.
  if (it == saves_.end() || !InSaveFolder(to)) return false;
  std::vector<uint8_t> bytes = std::move(it->second);
  saves_.erase(it);
  saves_[to] = std::move(bytes);
  return true;
}

bool ReplayFiles::Remove(const std::string& path) {
  // Reports success whether or not the path was held.
  saves_.erase(path);
  return true;
}

std::string ReplayFiles::NativePath(const std::string& path) {
  return data_ ? data_->NativePath(path) : std::string();
}

bool DataFolderFiles::Exists(const std::string& path) {
  std::error_code ec;
  const std::string native = NativePath(path);
  return !native.empty() && std::filesystem::is_regular_file(native, ec);
}

std::optional<std::vector<uint8_t>> DataFolderFiles::ReadAll(const std::string& path) {
  const std::string native = NativePath(path);
  if (native.empty()) return std::nullopt;
  std::ifstream in(native, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string DataFolderFiles::NativePath(const std::string& path) {
  constexpr const char* kPrefix = "Data\\";
  if (path.rfind(kPrefix, 0) != 0) return {};
  // 5 is the length of Data\, so Data\Res\a.pak becomes <folder>/Res/a.pak.
  std::string rest = path.substr(5);
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  // No way out of the folder.
  if (rest.find("..") != std::string::npos) return {};
  return folder_ + "/" + rest;
}

HeldDataFiles::HeldDataFiles(const std::string& folder) : on_disk_(folder) {
  for (const char* sub : {"Res", "Music"}) {
    std::error_code ec;
    // A missing folder sets ec and ends the loop; the iterator is not recursive, so only files
    // directly in Res and Music are held.
    for (std::filesystem::directory_iterator it(std::filesystem::path(folder) / sub, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string path = std::string("Data\\") + sub + "\\" + it->path().filename().string();
      if (auto bytes = on_disk_.ReadAll(path)) files_[path] = std::move(*bytes);
    }
  }
}

bool HeldDataFiles::Exists(const std::string& path) {
  return files_.contains(path);
}

std::optional<std::vector<uint8_t>> HeldDataFiles::ReadAll(const std::string& path) {
  const auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

}  // namespace vontra
