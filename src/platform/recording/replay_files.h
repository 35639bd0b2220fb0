#pragma once
// The files a replay sees: the save folder in memory, filled from the recording, and the
// game's data read (never written) through another IFiles.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/recording/recorded_game.h"

namespace vontra {

class ReplayFiles : public IFiles {
 public:
  // `data` answers every path outside Data\Save; null: there is nothing else.
  ReplayFiles(std::unique_ptr<IFiles> data, const std::vector<RecordedSaveFile>& saves);
  bool Exists(const std::string& path) override;
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) override;
  std::unique_ptr<FileBytes> OpenForReading(const std::string& path) override;
  bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& data) override;
  bool Write(const std::string& path, const std::vector<uint8_t>& data) override;
  bool Sync(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  std::string NativePath(const std::string& path) override;

  // The save folder as the replay left it.
  const std::map<std::string, std::vector<uint8_t>>& Saves() const { return saves_; }

 private:
  std::unique_ptr<IFiles> data_;
  std::map<std::string, std::vector<uint8_t>> saves_;
};

// Files the replay only reads: every write fails.
class ReadOnlyFiles : public IFiles {
 public:
  bool WriteAtomic(const std::string&, const std::vector<uint8_t>&) override { return false; }
  bool Write(const std::string&, const std::vector<uint8_t>&) override { return false; }
  bool Sync(const std::string&) override { return false; }
  bool Rename(const std::string&, const std::string&) override { return false; }
  bool Remove(const std::string&) override { return false; }
};

// A game data folder (the one holding Res and Music) read-only, for "Data\..." paths.
class DataFolderFiles : public ReadOnlyFiles {
 public:
  explicit DataFolderFiles(std::string folder) : folder_(std::move(folder)) {}
  bool Exists(const std::string& path) override;
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) override;
  // Outside Data the path leads nowhere.
  std::string NativePath(const std::string& path) override;

 private:
  std::string folder_;
};

// The game's data folder (Res and Music) read into memory at once, for "Data\..." paths: a
// replay that answers every read from here touches no file after the start.
class HeldDataFiles : public ReadOnlyFiles {
 public:
  explicit HeldDataFiles(const std::string& folder);
  bool Exists(const std::string& path) override;
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) override;
  std::string NativePath(const std::string& path) override { return on_disk_.NativePath(path); }

 private:
  DataFolderFiles on_disk_;
  std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace vontra
