/*
 * Records a live session by wrapping a platform's clock, events, input, HTTP client and files in
 * recorders that share one SessionLog. Clock readings, events and HTTP outcomes gather as pending
 * notes until the game reads its input states, which closes a frame in the log's RecordingBuilder;
 * save-file reads are noted only before that first frame. SessionLog::Game assembles the version-2
 * recording from the builder and a header made on first request, and SessionRecorder::Snapshot
 * packs it with zlib.
 */
#include "platform/recording/session_recorder.h"

#include <cstdio>
#include <utility>

#include "core/fnv_hash.h"
#include "platform/recording/data_hash.h"
#include "platform/recording/recording_file.h"

#ifndef VONTRA_GAME_VERSION
// Builds that do not define the game version record it as 0.
#define VONTRA_GAME_VERSION "0"
#endif

namespace vontra {

namespace {

constexpr const char* kSaveFolder = "Data\\Save\\";

class RecordingClock : public IClock {
 public:
  RecordingClock(std::unique_ptr<IClock> inner, std::shared_ptr<SessionLog> log)
      : inner_(std::move(inner)), log_(std::move(log)) {}
  uint64_t NowMs() override {
    // Every reading the game gets is noted, in order; SleepMs hands the game no value, so it
    // passes through unnoted.
    const uint64_t now = inner_->NowMs();
    log_->Clock(now);
    return now;
  }
  void SleepMs(int ms) override { inner_->SleepMs(ms); }
  uint32_t RandomSeed() override {
    const uint32_t seed = inner_->RandomSeed();
    // The log keeps only the first seed handed out (see SessionLog::Seed).
    log_->Seed(seed);
    return seed;
  }

 private:
  std::unique_ptr<IClock> inner_;
  std::shared_ptr<SessionLog> log_;
};

class RecordingEvents : public IEventSource {
 public:
  RecordingEvents(std::unique_ptr<IEventSource> inner, std::shared_ptr<SessionLog> log)
      : inner_(std::move(inner)), log_(std::move(log)) {}
  bool Poll(PlatformEvent& event) override { return Note(inner_->Poll(event), event); }
  bool Wait(PlatformEvent& event, int timeoutMs) override {
    return Note(inner_->Wait(event, timeoutMs), event);
  }

 private:
  bool Note(bool got, const PlatformEvent& event) {
    // Only events actually delivered are noted; a Poll or Wait that returns false leaves the log
    // alone.
    if (got) log_->Event(event);
    return got;
  }
  std::unique_ptr<IEventSource> inner_;
  std::shared_ptr<SessionLog> log_;
};

class RecordingInput : public IInputStates {
 public:
  RecordingInput(std::unique_ptr<IInputStates> inner, std::shared_ptr<SessionLog> log)
      : inner_(std::move(inner)), log_(std::move(log)) {}
  InputStateSet Read() override {
    const InputStateSet held = inner_->Read();
    // Reading the held states is what closes a frame: everything noted since the last read goes
    // with it.
    log_->Frame(held);
    return held;
  }

 private:
  std::unique_ptr<IInputStates> inner_;
  std::shared_ptr<SessionLog> log_;
};

class RecordingHttp : public IHttpClient {
 public:
  RecordingHttp(std::unique_ptr<IHttpClient> inner, std::shared_ptr<SessionLog> log)
      : inner_(std::move(inner)), log_(std::move(log)) {}
  bool Get(const std::string& url, const std::vector<std::string>& headers) override {
    const bool answered = inner_->Get(url, headers);
    log_->Http(answered);
    return answered;
  }
  // A POST sends the recording itself; its outcome is not part of the game, and a replay has
  // no recording to send, so it is not noted.
  bool Post(const std::string& url, const std::vector<std::string>& headers,
            const std::vector<uint8_t>& body) override {
    return inner_->Post(url, headers, body);
  }

 private:
  std::unique_ptr<IHttpClient> inner_;
  std::shared_ptr<SessionLog> log_;
};

// Notes the save files as the game reads them at start; everything else passes through.
class RecordingFiles : public IFiles {
 public:
  RecordingFiles(std::unique_ptr<IFiles> inner, std::shared_ptr<SessionLog> log)
      : inner_(std::move(inner)), log_(std::move(log)) {}
  bool Exists(const std::string& path) override { return inner_->Exists(path); }
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) override {
    auto bytes = inner_->ReadAll(path);
    if (IsSave(path)) log_->SaveFileRead(path, bytes);
    return bytes;
  }
  std::unique_ptr<FileBytes> OpenForReading(const std::string& path) override {
    if (!IsSave(path)) return inner_->OpenForReading(path);
    // A save file is read whole through ReadAll so that this open is noted too, and the game gets
    // the same contents the log holds.
    auto bytes = ReadAll(path);
    if (!bytes) return nullptr;
    return std::make_unique<HeldFileBytes>(std::move(*bytes));
  }
  bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& data) override {
    return inner_->WriteAtomic(path, data);
  }
  bool Write(const std::string& path, const std::vector<uint8_t>& data) override {
    return inner_->Write(path, data);
  }
  bool Sync(const std::string& path) override { return inner_->Sync(path); }
  bool Rename(const std::string& from, const std::string& to) override {
    return inner_->Rename(from, to);
  }
  bool Remove(const std::string& path) override { return inner_->Remove(path); }
  std::string NativePath(const std::string& path) override { return inner_->NativePath(path); }

 private:
  bool IsSave(const std::string& path) const {
    // After the first frame every read passes through unnoted, so only the state the game started
    // from is kept.
    return !log_->Started() && path.rfind(kSaveFolder, 0) == 0;
  }
  std::unique_ptr<IFiles> inner_;
  std::shared_ptr<SessionLog> log_;
};

}  // namespace

void SessionLog::Seed(uint32_t seed) {
  if (seeded_) return;
  seed_ = seed;
  seeded_ = true;
}

void SessionLog::Event(const PlatformEvent& e) {
  builder_.AddEvent(e);
}

void SessionLog::Frame(const InputStateSet& held) {
  // The checksum is taken before the frame is counted, at the moment the game reads its input;
  // each frame overwrites lastSum_, which stays 0 when no checksum is set.
  if (checksum_) lastSum_ = checksum_();
  builder_.AddFrame(held);
}

void SessionLog::SaveFileRead(const std::string& path,
                              const std::optional<std::vector<uint8_t>>& bytes) {
  for (const RecordedSaveFile& file : saves_) {
    // A path read again keeps the contents of its first read.
    if (file.Path == path) return;
  }
  saves_.push_back({path, bytes});
}

RecordedGame SessionLog::Game() {
  // The header is made once, on the first request, and kept for every later snapshot.
  if (!header_) header_ = makeHeader_();
  RecordedGame game;
  game.Version = kSessionRecordingVersion;
  game.GameVersion = header_->GameVersion;
  game.DataHash = header_->DataHash;
  game.Seed = seed_;
  game.SaveFiles = saves_;
  // Runs and pending notes are copied, so the log keeps recording after a snapshot.
  game.Runs = builder_.Runs();
  game.Tail = builder_.Pending();
  // The end frame is the count of frames so far; the pending notes after it form the tail.
  game.End.Frame = builder_.Frames();
  game.End.Fields.emplace_back("sum", Hex16(lastSum_));
  return game;
}

std::vector<uint8_t> SessionRecorder::Snapshot() {
  if (!log_->Started()) return {};
  return PackRecording(WriteRecordedGame(log_->Game()));
}

void SessionRecorder::WatchState(std::function<uint64_t()> stateChecksum) {
  log_->SetStateChecksum(std::move(stateChecksum));
}

SessionRecorder& RecordSession(Platform& platform, std::function<SessionHeader()> header) {
  // Each recorder takes the platform's previous object and a share of the same log.
  auto log = std::make_shared<SessionLog>(std::move(header));
  platform.clock = std::make_unique<RecordingClock>(std::move(platform.clock), log);
  platform.events = std::make_unique<RecordingEvents>(std::move(platform.events), log);
  platform.input = std::make_unique<RecordingInput>(std::move(platform.input), log);
  platform.http = std::make_unique<RecordingHttp>(std::move(platform.http), log);
  platform.files = std::make_unique<RecordingFiles>(std::move(platform.files), log);
  auto recorder = std::make_unique<SessionRecorder>(log);
  // The reference is taken before ownership moves to platform.recording, and stays valid while the
  // platform holds the recorder.
  SessionRecorder& ref = *recorder;
  platform.recording = std::move(recorder);
  return ref;
}

SessionHeader ThisGameHeader(IFiles& files) {
  return {VONTRA_GAME_VERSION, DataArchivesHash(files)};
}

}  // namespace vontra
