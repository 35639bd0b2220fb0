/*
 * Routes each HTTP request to a static asset, a ranking page, a result submission, or a recording
 * upload or download, and answers through a done callback that may run later on another thread.
 * Results go to the writer, and its commit callback invalidates the all-results sync so the next
 * page catches up first. Lookups, recordings and uncached pages run on the pool through Offload,
 * which brings both rankings up to date first when the work reads them. Pages are cached by key
 * and ranking version, and they are answered inline only when both syncs are fresh and the cache
 * already holds the page.
 */
#include "scores_service.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "pages.h"
#include "platform/cp1251.h"
#include "query.h"
#include "result_query.h"

namespace vontra::scores {
namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
// The largest page number accepted; a larger or non-numeric page parameter is answered 400.
constexpr int64_t kMaxPage = 10'000;
// Reads run below the writer and the network threads (see WorkPool).
constexpr int kReadNiceness = 5;

// Plain-text reply whose body always ends in a newline.
Reply Text(int status, std::string text) {
  return {status, "text/plain; charset=utf-8",
          std::make_shared<const std::string>(std::move(text) + "\n")};
}

// Accepts only a whole string of decimal digits whose value lies in [0, max]. An empty string,
// "12a" or "-1" yields nullopt, so does Number("3", 2), while Number("2", 2) yields 2.
std::optional<int64_t> Number(const std::string& text, int64_t max) {
  int64_t value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
    return std::nullopt;
  return value;
}

// A database's message, which may quote what a client sent, as one printable line.
std::string OneLine(std::string_view text) {
  std::string out;
  // Keeps at most 300 bytes and turns control bytes and DEL into spaces, so a quoted client string
  // cannot split the log line.
  for (const char c : text.substr(0, 300)) {
    out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Reads the whole file as bytes; nullptr when it cannot be opened, which Handle turns into a 404
// for /race.png.
std::shared_ptr<const std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream data;
  data << in.rdbuf();
  return std::make_shared<const std::string>(data.str());
}

}  // namespace

// Members are built in their declaration order in the class, not in this list's order. The
// picture, stylesheet and install page are made once here and shared by every reply. Each limiter
// takes resultsPerMinute on its own.
ScoresService::ScoresService(ScoreStore& writes, ScoreStore& reads, ScoreStore& side,
                             ServiceOptions options, Clock clock)
    : reads_(reads),
      side_(side),
      options_(std::move(options)),
      clock_(std::move(clock)),
      limiter_(options_.resultsPerMinute),
      recordingLimiter_(options_.resultsPerMinute),
      racePicture_(ReadFile(options_.assetsDir + "/screenshot-race.png")),
      stylesheet_(std::make_shared<const std::string>(RenderStylesheet())),
      installPage_(std::make_shared<const std::string>(RenderInstallPage())),
      sync_(ranking_, clock_, options_.maxTableAge),
      verifiedSync_(verifiedRanking_, clock_, options_.maxTableAge, TableSync::Feed::kVerified),
      cache_(options_.pageCacheBytes),
      pool_(options_.readThreads, options_.maxQueuedReads, kReadNiceness),
      writer_(writes, [this] { AfterCommit(); }) {
  // The first catch-ups run on the constructing thread, before any request, so the first pages may
  // be served from the cache without a pool task.
  sync_.CatchUp(reads_);
  verifiedSync_.CatchUp(side_);
}

void ScoresService::Handle(std::string_view method, std::string_view target,
                           const std::string& address, std::string body, Done done) {
  if (method != "GET" && method != "HEAD" && method != "POST")
    return done(Text(405, "only GET and POST"));
  const Target t = ParseTarget(target);
  // param dereferences find unchecked, so every use below is guarded by has(key) first.
  const auto has = [&t](std::string_view key) { return t.params.find(key) != t.params.end(); };
  const auto param = [&t](std::string_view key) -> const std::string& {
    return t.params.find(key)->second;
  };
  const bool isReplay = t.path == "/cgi/version.pl" && has("replay");
  // Only a recording is sent by POST, and a recording only by POST.
  if ((method == "POST") != isReplay) return done(Text(405, "recordings only by POST"));
  if (t.path == "/") {
    // The home page is the first 10 rows of the all-time verified tab, cached under "home".
    return CachedPage(
        "home", false, [this] { return RenderHomePage(Rows(Period::kAllTime, false, 0, 10)); },
        done);
  }
  if (t.path == "/style.css") return done({200, "text/css; charset=utf-8", stylesheet_});
  if (t.path == "/install") return done({200, kHtml, installPage_});
  if (t.path == "/race.png") {
    if (!racePicture_) return done(Text(404, "no picture"));
    return done({200, "image/png", racePicture_});
  }
  // substr(9) drops the nine characters of "/replays/", leaving the id text.
  if (t.path.starts_with("/replays/")) return Recording(t.path.substr(9), done);
  if (t.path != "/cgi/version.pl") return done(Text(404, "not found"));
  if (!has("prg") || param("prg") != "Vontra") return done(Text(400, "unknown program"));
  if (isReplay) {
    if (!has("inf")) return done(Text(400, "no result"));
    return HandleRecording(param("inf"), address, std::move(body), done);
  }
  if (has("hs")) {
    // A result is stored by a GET alone; a HEAD must not change anything.
    if (method != "GET") return done(Text(405, "results only by GET"));
    if (!has("inf")) return done(Text(400, "no result"));
    return HandleResult(param("inf"), address, done);
  }
  if (has("show")) {
    // An absent type or page means 0; a type must be 0 to 2 before it is cast to Period.
    const auto type = has("type") ? Number(param("type"), 2) : std::optional<int64_t>(0);
    if (!type) return done(Text(400, "bad type"));
    const auto page = has("page") ? Number(param("page"), kMaxPage) : std::optional<int64_t>(0);
    if (!page) return done(Text(400, "bad page"));
    // The mere presence of all selects every result rather than only verified ones.
    const bool all = has("all");
    if (has("name")) {
      std::optional<std::string> name = DecodeLookupName(param("name"));
      if (!name) return done(Text(400, "bad name"));
      // A name lookup is never cached: it always goes to the pool.
      return LookupPage(static_cast<Period>(*type), all, std::move(*name), done);
    }
    return TablePage(static_cast<Period>(*type), all, *page, done);
  }
  done(Text(400, "unknown request"));
}

void ScoresService::HandleResult(std::string_view inf, const std::string& address, Done& done) {
  const ResultDecoding decoded = DecodeResult(inf);
  if (!decoded.result) return done(Text(400, decoded.error));
  // A result that fails to decode is answered before the limiter is consulted.
  const int64_t now = clock_();
  if (!limiter_.Allow(address, now)) return done(Text(429, "too many results"));
  // Name and extra arrive in CP1251 and are stored as UTF-8, together with the sender's address
  // and the arrival time.
  NewResult result{Cp1251ToUtf8(decoded.result->name), decoded.result->score,
                   Cp1251ToUtf8(decoded.result->extra), address, now};
  // done is moved into the commit callback, so the client is answered only once the writer knows
  // whether the batch was stored.
  writer_.Submit(std::move(result), [done = std::move(done)](bool committed) {
    done(committed ? Text(200, "OK") : Text(503, "not stored, try again"));
  });
}

void ScoresService::HandleRecording(std::string_view inf, const std::string& address,
                                    std::string body, Done& done) {
  const ResultDecoding decoded = DecodeResult(inf);
  if (!decoded.result) return done(Text(400, decoded.error));
  // Size checks come before the limiter, so empty or oversized uploads are refused without being
  // counted.
  if (body.empty()) return done(Text(400, "no recording"));
  if (body.size() > options_.maxRecordingBytes) return done(Text(413, "recording too large"));
  const int64_t now = clock_();
  if (!recordingLimiter_.Allow(address, now)) return done(Text(429, "too many recordings"));
  NewResult result{Cp1251ToUtf8(decoded.result->name), decoded.result->score,
                   Cp1251ToUtf8(decoded.result->extra), address, now};
  // A std::function must be copyable, so the body is held by shared_ptr rather than moved into the
  // lambda by value.
  auto recording = std::make_shared<std::string>(std::move(body));
  // freshTables is false because attaching writes through side_ and reads no ranking; a thrown
  // error is answered "not stored, try again".
  Offload(done, false, [this, result = std::move(result), recording] {
    const auto id = side_.AttachRecording(result, *recording);
    if (!id) return Text(404, "no result of yours with that payload waits for a recording");
    // The hook is optional; when set it runs on this pool thread.
    if (recordingQueued_) recordingQueued_();
    return Text(202, "stored, to be verified: /replays/" + std::to_string(*id));
  });
}

void ScoresService::Recording(std::string_view idText, Done& done) {
  // A non-numeric id is answered 404, like an unknown one, not 400.
  const auto id = Number(std::string(idText), INT64_MAX);
  if (!id) return done(Text(404, "not found"));
  Offload(done, true, [this, id = *id] {
    // Only a verified result's recording is served; the ranking knows them without a query.
    std::optional<std::string> recording;
    // Holds is checked first, so an id without a verified result never reaches the store.
    if (verifiedRanking_.Holds(id)) recording = side_.VerifiedRecording(id);
    if (!recording) return Text(404, "no verified recording");
    return Reply{200, "application/x-vontra-recording",
                 std::make_shared<const std::string>(std::move(*recording)),
                 "attachment; filename=\"vontra-" + std::to_string(id) + ".vontra\""};
  });
}

std::vector<TableRow> ScoresService::Rows(Period period, bool all, int64_t offset,
                                          int64_t limit) const {
  // Rows from the verified ranking are all marked verified; in the all-results tab each row is
  // looked up in the verified ranking.
  std::vector<TableRow> rows = (all ? ranking_ : verifiedRanking_).Rows(period, offset, limit);
  for (TableRow& row : rows) row.verified = !all || verifiedRanking_.Holds(row.id);
  return rows;
}

void ScoresService::TablePage(Period period, bool all, int64_t page, Done& done) {
  CachedPage(
      std::string(all ? "all" : "verified") + std::to_string(static_cast<int>(period)) + "/" +
          std::to_string(page),
      all,
      [this, period, all, page] {
        // Page n starts at row n * kRowsPerPage; the two nullopt fields leave the name lookup
        // empty.
        return RenderTablePage({period, all, page, std::nullopt, std::nullopt,
                                Rows(period, all, page * kRowsPerPage, kRowsPerPage)});
      },
      done);
}

void ScoresService::LookupPage(Period period, bool all, std::string name, Done& done) {
  Offload(done, true, [this, period, all, name = std::move(name)] {
    const Ranking& ranking = all ? ranking_ : verifiedRanking_;
    // An unknown name leaves nameRank empty, and the page shows no rows.
    TableView view{period, all, 0, name, ranking.RankOf(period, name), {}};
    // The player's row with the ranks around it.
    if (view.nameRank)
      view.rows = Rows(period, all, std::max<int64_t>(0, *view.nameRank - 1 - 10), 21);
    return Reply{200, kHtml, std::make_shared<const std::string>(RenderTablePage(view))};
  });
}

void ScoresService::CachedPage(std::string key, bool all, std::function<std::string()> render,
                               Done& done) {
  // A page's version comes from the ranking its rows come from.
  const auto version = [this, all] {
    return all ? ranking_.Version() : verifiedRanking_.Version();
  };
  const auto fullKey = [this, all, key] {
    // A page of all results also shows verified marks, so the verified version goes into its key,
    // as in "all0/2@17".
    return all ? key + "@" + std::to_string(verifiedRanking_.Version()) : key;
  };
  // The common case, fresh tables and a page already made, is answered right here.
  if (sync_.Fresh() && verifiedSync_.Fresh()) {
    if (auto page = cache_.Find(fullKey(), version())) return done({200, kHtml, page});
  }
  Offload(done, true, [this, version, fullKey, render = std::move(render)] {
    // Key and version are computed after EnsureFresh, so they match the rankings just caught up;
    // Get renders only on a miss.
    return Reply{200, kHtml, cache_.Get(fullKey(), version(), render)};
  });
}

void ScoresService::Offload(Done& done, bool freshTables, std::function<Reply()> work) {
  // done is moved into a shared_ptr so that both the pool task and the refusal below can reach it.
  auto answer = std::make_shared<Done>(std::move(done));
  const bool queued = pool_.TrySubmit([this, answer, freshTables, work = std::move(work)] {
    Reply reply;
    try {
      // EnsureFresh throws when the store fails; that is caught below like a failure of work.
      if (freshTables) {
        sync_.EnsureFresh(reads_);
        verifiedSync_.EnsureFresh(side_);
      }
      reply = work();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "vontra-scores: reading the table failed: %s\n",
                   OneLine(e.what()).c_str());
      // The message tells a failed read apart from a failed write, according to freshTables.
      reply = Text(503, freshTables ? "table unavailable, try again" : "not stored, try again");
    }
    (*answer)(std::move(reply));
  });
  // A full pool is answered at once, on the calling thread.
  if (!queued) (*answer)(Text(503, "busy, try again"));
}

// Runs on the writer thread after each commit. Only the all-results sync follows this feed;
// verdicts invalidate the other one through Verified.
void ScoresService::AfterCommit() {
  // The results just committed are on the next page this instance serves.
  sync_.Invalidate();
}

}  // namespace vontra::scores
