// vontra-scores: the game's world table as a network service.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "command_line.h"
#include "http_server.h"
#include "locked_store.h"
#include "scores_service.h"
#include "verify_workers.h"

namespace {

// Whole seconds since the epoch by the system clock; it is the clock both the service and the
// verify workers are given.
int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  namespace scores = vontra::scores;
  // Parsing starts from these defaults, so the assets directory compiled into the build applies
  // unless the command line gives another.
  scores::CommandLine defaults;
  defaults.service.assetsDir = VONTRA_SCORES_ASSETS;
  scores::CommandLine line;
  try {
    line = scores::ParseCommandLine(argc, argv, defaults);
  } catch (const scores::CommandLineError& e) {
    std::fprintf(stderr, "vontra-scores: %s\n%s", e.what(), scores::Usage().c_str());
    // Exit codes: 2 for a bad command line, 1 for a failure once running, 0 for help or a clean
    // stop.
    return 2;
  }
  if (line.help) {
    std::fputs(scores::Usage().c_str(), stdout);
    return 0;
  }
  try {
    // Three connections to the same database: one for writes, one for reads, and one shared by the
    // side traffic through the LockedStore; workers open their own through the factory below.
    auto writes = scores::OpenScoreStore(line.database);
    auto reads = scores::OpenScoreStore(line.database);
    auto sideConnection = scores::OpenScoreStore(line.database);
    scores::LockedStore side(*sideConnection);
    scores::ScoresService service(*writes, *reads, side, line.service, Now);
    scores::VerifierOptions verifier = line.verifier;
    // One SQLite file has one worker: a job it finds running was left by a worker that died.
    if (!scores::IsPostgresUrl(line.database)) verifier.workers = std::min(verifier.workers, 1);
    // The factory captures `line` by reference, which stays valid because `line` outlives the
    // workers.
    scores::VerifyWorkers workers([&line] { return scores::OpenScoreStore(line.database); },
                                  verifier, Now, [&service] { service.Verified(); });
    service.OnRecordingQueued([&workers] { workers.Wake(); });
    scores::HttpServer server(service, line.listen.host, line.listen.port, line.limits,
                              scores::TrustedProxies(line.trustedProxies, line.proxyHeader));
    std::fprintf(stderr, "vontra-scores: listening on %s\n", server.ListenAddress().c_str());
    server.Run();
    // Stopped only after Run has returned, so no new recording can wake a worker that is shutting
    // down.
    workers.Stop();
    std::fprintf(stderr, "vontra-scores: stopped\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vontra-scores: %s\n", e.what());
    return 1;
  }
  return 0;
}
