/*
 * Replays a recorded game by giving the platform's events, input, clock, HTTP client and files one
 * shared Cursor, which every replacement reads through a shared_ptr. Each replacement owns the
 * object it replaced but does not use it to answer calls. The Cursor joins every run's clock
 * readings and HTTP outcomes, then the tail's, into one sequence each, used up in call order.
 * Input is read run by run, each run repeating its held states for its frame count, and a run's
 * recorded events are queued as the run before it ends. Once frames and queue are spent, the
 * events give one Quit.
 */
#include "platform/recording/session_replay.h"

#include <algorithm>

#include "core/virtual_keys.h"
#include "platform/recording/replay_files.h"

namespace vontra {

struct SessionReplay::Cursor {
  // The clock and HTTP sequences are joined run after run with the tail last; runs with clocks
  // {5,10} and {15} and a tail with {20} give {5,10,15,20}. The first run's events are queued now,
  // or the tail's when there are no runs.
  explicit Cursor(const RecordedGame& g) : game(g), total(g.TotalFrames()) {
    for (const RecordedRun& run : game.Runs) {
      clock.insert(clock.end(), run.Clock.begin(), run.Clock.end());
      http.insert(http.end(), run.Http.begin(), run.Http.end());
    }
    clock.insert(clock.end(), game.Tail.Clock.begin(), game.Tail.Clock.end());
    http.insert(http.end(), game.Tail.Http.begin(), game.Tail.Http.end());
    QueueEvents(game.Runs.empty() ? game.Tail.Events : game.Runs[0].Events);
  }

  void QueueEvents(const std::vector<PlatformEvent>& events) {
    queue.insert(queue.end(), events.begin(), events.end());
    // This overwrites rather than adds, so the flag tells only whether the last list queued had
    // any events; Read clears it as it passes it to onFrame.
    queuedEvents = !events.empty();
  }

  // Frames alone are not enough: the tail's events must also have been polled before the session
  // counts as over.
  bool Finished() const { return frame >= total && queue.empty(); }

  bool Poll(PlatformEvent& event) {
    if (!queue.empty()) {
      event = queue.front();
      queue.pop_front();
      return true;
    }
    // quitSent makes the Quit a single event; later polls return false.
    if (frame >= total && !quitSent) {
      // The recording is over: the game ends here, as the session did.
      quitSent = true;
      event = PlatformEvent{};
      event.kind = PlatformEvent::Kind::Quit;
      return true;
    }
    return false;
  }

  // Past the last run this neither counts a frame nor calls onFrame, and returns an empty state
  // set.
  InputStateSet Read() {
    if (run >= game.Runs.size()) {
      overrun = true;
      return {};
    }
    const RecordedRun& current = game.Runs[run];
    ++frame;
    const bool events = queuedEvents;
    queuedEvents = false;
    if (onFrame) onFrame(frame, current.Held, events);
    // A run with Frames 3 returns its Held three times; the third read moves on and queues the
    // next run's events, or the tail's, so they are polled before that run's first frame.
    if (++inRun >= current.Frames) {
      ++run;
      inRun = 0;
      QueueEvents(run < game.Runs.size() ? game.Runs[run].Events : game.Tail.Events);
    }
    return current.Held;
  }

  // Every NowMs call takes one reading, so the game must ask for the time exactly as often as it
  // did while recording.
  uint64_t NextReading() {
    if (nextReading < clock.size()) return clock[nextReading++];
    // A missing reading only matters if the game goes on: the last one stands.
    overrunClock = true;
    // Running past the end sets overrunClock, not overrun.
    return clock.empty() ? 0 : clock.back();
  }

  bool NextHttp() {
    // Outcomes are handed out in order whatever the URL, so requests must come in the recorded
    // order.
    if (nextHttp < http.size()) return http[nextHttp++];
    overrun = true;
    return false;
  }

  const RecordedGame& game;
  int64_t total;
  size_t run = 0;
  int64_t inRun = 0;
  int64_t frame = 0;
  std::deque<PlatformEvent> queue;
  bool queuedEvents = false;
  std::vector<uint64_t> clock;
  size_t nextReading = 0;
  std::vector<bool> http;
  size_t nextHttp = 0;
  bool quitSent = false;
  bool stopped = false;
  bool overrun = false;
  bool overrunClock = false;
  ReplayFiles* files = nullptr;
  std::function<void(int64_t, const InputStateSet&, bool)> onFrame;
};

namespace {

using Cursor = SessionReplay::Cursor;

class ReplayEvents : public IEventSource {
 public:
  ReplayEvents(std::shared_ptr<Cursor> c, std::unique_ptr<IEventSource> live, bool watching)
      : c_(std::move(c)), live_(std::move(live)), watching_(watching) {}
  bool Poll(PlatformEvent& event) override {
    // While watching, all pending live events are drained before each recorded one, so Escape or a
    // close takes effect at once.
    if (watching_ && StopAsked()) return Quit(event);
    return c_->Poll(event);
  }
  bool Wait(PlatformEvent& event, int timeoutMs) override {
    // Recorded events come first; a Quit at the end of the recording also comes from here.
    if (c_->Poll(event)) return true;
    // Nothing recorded is due (the timer is off): watching waits on the window.
    if (watching_) {
      PlatformEvent live;
      // Live events other than a stop are dropped; after the wait the cursor is polled again.
      if (live_->Wait(live, timeoutMs) && Stops(live)) return Quit(event);
      return c_->Poll(event);
    }
    // Not watching, nothing is waited on: the call returns at once with no event.
    return false;
  }

 private:
  static bool Stops(const PlatformEvent& e) {
    using Kind = PlatformEvent::Kind;
    return (e.kind == Kind::KeyDown && e.Key == kVkEscape) || e.kind == Kind::CloseRequest ||
           e.kind == Kind::Quit;
  }
  bool StopAsked() {
    PlatformEvent live;
    while (live_->Poll(live)) {
      if (Stops(live)) return true;
    }
    return false;
  }
  bool Quit(PlatformEvent& event) {
    // Marks the cursor so Stopped() can tell this early end from the recording's own Quit.
    c_->stopped = true;
    event = PlatformEvent{};
    event.kind = PlatformEvent::Kind::Quit;
    return true;
  }
  std::shared_ptr<Cursor> c_;
  std::unique_ptr<IEventSource> live_;
  bool watching_;
};

class ReplayInput : public IInputStates {
 public:
  ReplayInput(std::shared_ptr<Cursor> c, std::unique_ptr<IInputStates> replaced)
      : c_(std::move(c)), replaced_(std::move(replaced)) {}
  InputStateSet Read() override { return c_->Read(); }

 private:
  std::shared_ptr<Cursor> c_;
  // Kept only so the replaced object lives as long as this one; Read never calls it.
  std::unique_ptr<IInputStates> replaced_;
};

class ReplayClock : public IClock {
 public:
  ReplayClock(std::shared_ptr<Cursor> c, std::unique_ptr<IClock> real, bool paced)
      : c_(std::move(c)), real_(std::move(real)), paced_(paced) {}
  uint64_t NowMs() override {
    const uint64_t reading = c_->NextReading();
    if (paced_) Pace(reading);
    return reading;
  }
  void SleepMs(int) override {}  // the recording's own readings say how time went
  // The seed comes from the recording, so random draws repeat the recorded session.
  uint32_t RandomSeed() override { return c_->game.Seed; }

 private:
  // Waits until the real clock has moved as far from the first reading as the recording did.
  void Pace(uint64_t reading) {
    const uint64_t now = real_->NowMs();
    // The first reading and real time are only noted, which anchors every later wait to them.
    if (!started_) {
      started_ = true;
      firstReading_ = reading;
      realStart_ = now;
      return;
    }
    // With a first reading of 1000 at real time 50000, a reading of 1250 is due at 50250; if now
    // is 50100 it sleeps 150 ms. One call sleeps at most 1000 ms.
    const uint64_t due = realStart_ + (reading - firstReading_);
    if (due > now) real_->SleepMs(static_cast<int>(std::min<uint64_t>(due - now, 1000)));
  }
  std::shared_ptr<Cursor> c_;
  std::unique_ptr<IClock> real_;
  bool paced_;
  bool started_ = false;
  uint64_t firstReading_ = 0;
  uint64_t realStart_ = 0;
};

class ReplayHttp : public IHttpClient {
 public:
  ReplayHttp(std::shared_ptr<Cursor> c, std::unique_ptr<IHttpClient> replaced)
      : c_(std::move(c)), replaced_(std::move(replaced)) {}
  // Returns the next recorded outcome; no request is made.
  bool Get(const std::string&, const std::vector<std::string>&) override { return c_->NextHttp(); }
  // Not recorded (see the recorder): a replay sends nothing.
  bool Post(const std::string&, const std::vector<std::string>&,
            const std::vector<uint8_t>&) override {
    return false;
  }

 private:
  std::shared_ptr<Cursor> c_;
  std::unique_ptr<IHttpClient> replaced_;
};

// Owns the files it replaced, so whatever held them stays valid.
class OwningReplayFiles : public ReplayFiles {
 public:
  OwningReplayFiles(std::unique_ptr<IFiles> data, const std::vector<RecordedSaveFile>& saves,
                    std::unique_ptr<IFiles> replaced)
      : ReplayFiles(std::move(data), saves), replaced_(std::move(replaced)) {}

 private:
  std::unique_ptr<IFiles> replaced_;
};

}  // namespace

SessionReplay::SessionReplay(const RecordedGame& game) : cursor_(std::make_shared<Cursor>(game)) {}

// Must run before the game is built over the platform, or the game would keep the platform's own
// sources.
void SessionReplay::Install(Platform& platform, Options options) {
  platform.events =
      std::make_unique<ReplayEvents>(cursor_, std::move(platform.events), options.Watching);
  platform.input = std::make_unique<ReplayInput>(cursor_, std::move(platform.input));
  platform.clock = std::make_unique<ReplayClock>(cursor_, std::move(platform.clock), options.Paced);
  platform.http = std::make_unique<ReplayHttp>(cursor_, std::move(platform.http));
  auto files = std::make_unique<OwningReplayFiles>(std::move(options.Data), cursor_->game.SaveFiles,
                                                   std::move(platform.files));
  // The raw pointer is taken before ownership moves to the platform, so Files() is valid only
  // while the platform keeps these files.
  cursor_->files = files.get();
  platform.files = std::move(files);
  // Resetting the recording source keeps the replay from being recorded again.
  platform.recording.reset();
}

int64_t SessionReplay::Frame() const {
  return cursor_->frame;
}
int64_t SessionReplay::TotalFrames() const {
  return cursor_->total;
}
bool SessionReplay::Finished() const {
  return cursor_->Finished();
}
bool SessionReplay::Stopped() const {
  return cursor_->stopped;
}
bool SessionReplay::Overrun() const {
  return cursor_->overrun;
}
void SessionReplay::OnFrame(std::function<void(int64_t, const InputStateSet&, bool)> f) {
  cursor_->onFrame = std::move(f);
}
const ReplayFiles* SessionReplay::Files() const {
  return cursor_->files;
}

}  // namespace vontra
