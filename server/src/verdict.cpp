/*
 * Turns the outcome of one verifier run into a Verdict for its job. The way the process ended, its
 * exit status and the key=value lines it printed are checked in turn, and the verified name and
 * score are compared with those the job was submitted with. Timeouts, signals, nonzero exit
 * statuses and unreadable output are requeued while attempts remain and rejected after that. A
 * cancelled run or a verifier that cannot run at all is requeued without counting an attempt.
 * Mismatches and the faults the verifier reports reject the job, and an unsupported version marks
 * the result unverifiable.
 */
#include "verdict.h"

#include <charconv>
#include <optional>

#include "platform/cp1251.h"

namespace vontra::scores {
namespace {

// The verifier's words go into the database and the log: one printable line, bounded.
std::string OneLine(std::string_view text) {
  std::string out;
  // Keeps at most 200 bytes and turns control bytes and DEL into spaces.
  for (const char c : text.substr(0, 200))
    out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
  return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
  // Each pair of hex digits becomes one byte, as "4a" becomes 0x4A; an odd length or a non-hex
  // digit gives nullopt.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
    bytes += static_cast<char>(value);
  }
  return bytes;
}

std::optional<int64_t> Integer(std::string_view text) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Verdict Rejected(std::string reason, std::string detail) {
  return {JobState::kRejected, std::move(reason), OneLine(detail)};
}

// The run went wrong in a way that may not be the recording's fault: once more, then rejected.
Verdict RetryOr(const VerifyJob& job, std::string reason, std::string detail) {
  // Below kMaxAttempts the job is queued again with no reason; at the limit it is rejected with
  // the given reason.
  if (job.attempt < kMaxAttempts) return {JobState::kQueued, "", OneLine(detail)};
  return Rejected(std::move(reason), std::move(detail));
}

}  // namespace

std::map<std::string, std::string, std::less<>> ReadFindings(std::string_view output) {
  std::map<std::string, std::string, std::less<>> findings;
  // Splits on '\n' and drops a trailing '\r'. Lines without '=' are ignored, a repeated key keeps
  // its last value, and a value may itself contain '='. For example, "status=ok\r\nscore=12" gives
  // status "ok" and score "12".
  while (!output.empty()) {
    const size_t end = output.find('\n');
    std::string_view line = output.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos)
      findings[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
    if (end == std::string_view::npos) break;
    output.remove_prefix(end + 1);
  }
  return findings;
}

Verdict Judge(const VerifyJob& job, const ChildRun& run) {
  switch (run.end) {
    case ChildRun::End::kCancelled:
      // The last field false means the run uses up no attempt.
      return {JobState::kQueued, "", "the service stopped in the middle", false};
    case ChildRun::End::kCannotStart:
      return {JobState::kQueued, "", OneLine("the verifier cannot start: " + run.output), false};
    case ChildRun::End::kOutOfTime:
      // A timeout or a signal may not be the recording's fault, so the job is retried.
      return RetryOr(job, "limit", "the verifier ran out of time");
    case ChildRun::End::kSignalled:
      return RetryOr(job, "crashed",
                     "the verifier was stopped by signal " + std::to_string(run.code));
    case ChildRun::End::kExited:
      break;
  }
  // Exit status 2: the verifier could not read its own data or was called wrongly; nothing the
  // recording did. The job waits for an operator rather than failing every result.
  if (run.code == 2) {
    return {JobState::kQueued, "", OneLine("the verifier cannot run: " + run.output), false};
  }
  if (run.code != 0) {
    return RetryOr(job, "crashed", "the verifier exited with status " + std::to_string(run.code));
  }
  // Only an exit status of 0 reaches the findings.
  const auto findings = ReadFindings(run.output);
  const auto get = [&findings](std::string_view key) -> std::string_view {
    const auto it = findings.find(key);
    return it != findings.end() ? std::string_view(it->second) : std::string_view();
  };
  const std::string_view status = get("status");
  const std::string reason(get("reason"));
  if (status == "malformed") return Rejected("malformed", reason);
  if (status == "version") return {JobState::kUnverifiable, "version", OneLine(reason)};
  if (status == "limit") return Rejected("limit", reason);
  // A missing or unknown status is handled like a crash.
  if (status != "ok") return RetryOr(job, "crashed", "the verifier said nothing one can read");
  if (get("end_matches") != "1") {
    return Rejected("diverged", "the replay ended on " + std::string(get("end")) +
                                    ", not on the state the recording names");
  }
  if (get("entered") != "1") return Rejected("no-entry", "the replay entered no result");
  // The name arrives as hex-encoded CP1251 bytes and is converted to UTF-8, the form in which the
  // job's name was stored.
  const auto name = FromHex(get("name"));
  const auto score = Integer(get("score"));
  // Unreadable values are blamed on the verifier, not on the recording.
  if (!name || !score) return RetryOr(job, "crashed", "the verifier's name or score is unreadable");
  const std::string entered = Cp1251ToUtf8(*name);
  if (entered != job.name) return Rejected("name-mismatch", "the replay entered " + entered);
  if (*score != job.score)
    return Rejected("score-mismatch", "the replay reached " + std::to_string(*score));
  // The detail records the frames value, which is empty when the verifier gave none.
  return {JobState::kVerified, "", "frames=" + std::string(get("frames"))};
}

}  // namespace vontra::scores
