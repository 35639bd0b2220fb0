/*
 * Turns the service's argv into a CommandLine, starting from the values the caller passes in and
 * overriding only the options given. Boost.Program_options splits and converts the arguments
 * against the table Options() builds. ParseCommandLine then range-checks each number, parses
 * --listen with ParseListenAt, checks the verifier and proxy settings, and turns every refusal
 * into a CommandLineError. Usage() prints the same table.
 */
#include "command_line.h"

#include <boost/program_options.hpp>
#include <charconv>
#include <cstdint>
#include <sstream>

namespace vontra::scores {
namespace {

namespace po = boost::program_options;

// Numbers are read wide and checked here: a negative count must never wrap or mean "no limit".
struct Ranged {
  const char* name;
  int64_t min;
  int64_t max;
  int64_t value;
};

// Builds a fresh table on each call. Counts are declared int64_t so a value such as -1 still
// parses and reaches the range check. The ranges in the help texts match what ParseCommandLine
// enforces, but the defaults named come from the caller's CommandLine, not from here.
po::options_description Options() {
  po::options_description options("Options");
  // clang-format off
  options.add_options()
      ("listen", po::value<std::string>()->value_name("HOST:PORT"),
       "address to listen on (default 127.0.0.1:8080; [::1]:8080 and localhost:8080 work)")
      ("database", po::value<std::string>()->value_name("URL"),
       "an SQLite file (default scores.db, created on start) or postgresql://user@host:port/dbname")
      ("rate-limit", po::value<int64_t>()->value_name("N"),
       "results per minute one sender may send, 0 to 100000 (default 10; 0: no limit); an IPv6 /64 "
       "is one sender")
      ("max-connections", po::value<int64_t>()->value_name("N"),
       "open connections at most, 1 to 1000000 (default 1024; lowered to fit ulimit -n)")
      ("max-connections-per-address", po::value<int64_t>()->value_name("N"),
       "open connections one sender may hold, 1 to 1000000 (default 64; trusted proxies have no "
       "cap of their own)")
      ("request-timeout", po::value<int64_t>()->value_name("S"),
       "seconds a client has to send each whole request, 1 to 3600 (default 10)")
      ("idle-timeout", po::value<int64_t>()->value_name("S"),
       "seconds a kept-alive connection may wait for its next request, 1 to 3600 (default 30)")
      ("threads", po::value<int64_t>()->value_name("N"), "network threads, 1 to 64 (default 2)")
      ("trusted-proxy", po::value<std::vector<std::string>>()->value_name("ADDR"),
       "a reverse proxy's address (repeatable): its requests count for the client its header names")
      ("proxy-header", po::value<std::string>()->value_name("NAME"),
       "the header the trusted proxies set: X-Forwarded-For (default) or Forwarded")
      ("max-recording-bytes", po::value<int64_t>()->value_name("N"),
       "largest recording a POST may carry, 1024 to 1073741824 (default 4194304; 413 above)")
      ("verifier", po::value<std::string>()->value_name("PATH"),
       "vontra-verify, which replays each recording to verify its result (default: none; "
       "recordings then wait queued)")
      ("verifier-data", po::value<std::string>()->value_name("DIR"),
       "the game's data folder the verifier replays with")
      ("verify-workers", po::value<int64_t>()->value_name("N"),
       "verifiers this instance runs at once, 0 to 64 (default 1; SQLite: at most 1)")
      ("verify-cpu-seconds", po::value<int64_t>()->value_name("S"),
       "CPU seconds one verification may use, 1 to 86400 (default 60)")
      ("verify-timeout", po::value<int64_t>()->value_name("S"),
       "seconds one verification may last on the clock, 1 to 86400 (default 180)")
      ("verify-nice", po::value<int64_t>()->value_name("N"),
       "niceness a verifier adds to the service's, 0 to 19 (default 10): the requests come first")
      ("verify-memory-mb", po::value<int64_t>()->value_name("MB"),
       "address space of one verifier in MiB, 0 to 1048576 (default 2048; 0: no limit, for "
       "sanitizer builds)")
      ("assets", po::value<std::string>()->value_name("DIR"),
       "folder holding screenshot-race.png for the home page")
      ("help,h", "this text");
  // clang-format on
  return options;
}

// Sets bit 0x20 on both bytes so 'A'..'Z' compare equal to 'a'..'z'; "forwarded" matches
// "Forwarded".
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

}  // namespace

ListenAt ParseListenAt(std::string_view text) {
  const auto bad = [&text](const char* why) {
    return CommandLineError("--listen " + std::string(text) + ": " + why);
  };
  // The last colon splits, so colons inside brackets stay in the host: "[::1]:8080" gives "[::1]"
  // and "8080".
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) throw bad("needs HOST:PORT");
  std::string_view host = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  // An unbracketed host with a colon, as "::1:8080" split into "::1" and "8080", is refused.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    throw bad("an IPv6 address goes in brackets, as [::1]:8080");
  }
  // Tested after stripping, so ":8080" and "[]:8080" both fail.
  if (host.empty()) throw bad("no host");
  unsigned value = 0;
  // Into an unsigned, from_chars takes digits only: "-1" and "+80" fail, "80x" leaves end short,
  // and 0 passes.
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value > 65535)
    throw bad("the port is 0 to 65535");
  return {std::string(host), static_cast<unsigned short>(value)};
}

CommandLine ParseCommandLine(int argc, const char* const* argv, CommandLine line) {
  po::variables_map vm;
  // Unknown options and values that fail to convert, such as "--threads two", surface as
  // po::error.
  try {
    // No positional arguments: a stray word is refused, not ignored.
    const po::positional_options_description none;
    po::store(po::command_line_parser(argc, argv).options(Options()).positional(none).run(), vm);
    po::notify(vm);
  } catch (const po::error& e) {
    throw CommandLineError(e.what());
  }
  // Other options go unchecked with --help; only a token Boost cannot parse still throws.
  if (vm.count("help")) {
    line.help = true;
    return line;
  }
  // An absent option returns the caller's fallback unchecked. A given value outside [min, max]
  // throws, e.g. "--rate-limit -5: must be 0 to 100000". Each value is checked before the casts
  // below, so they cannot wrap.
  const auto ranged = [&vm](const char* name, int64_t min, int64_t max, int64_t fallback) {
    if (!vm.count(name)) return fallback;
    const auto value = vm[name].as<int64_t>();
    if (value < min || value > max) {
      throw CommandLineError("--" + std::string(name) + " " + std::to_string(value) + ": must be " +
                             std::to_string(min) + " to " + std::to_string(max));
    }
    return value;
  };
  if (vm.count("listen")) line.listen = ParseListenAt(vm["listen"].as<std::string>());
  if (vm.count("database")) line.database = vm["database"].as<std::string>();
  if (vm.count("assets")) line.service.assetsDir = vm["assets"].as<std::string>();
  line.service.resultsPerMinute =
      static_cast<int>(ranged("rate-limit", 0, 100000, line.service.resultsPerMinute));
  ServerLimits& limits = line.limits;
  limits.maxConnections = static_cast<size_t>(
      ranged("max-connections", 1, 1000000, static_cast<int64_t>(limits.maxConnections)));
  limits.maxConnectionsPerSender =
      static_cast<size_t>(ranged("max-connections-per-address", 1, 1000000,
                                 static_cast<int64_t>(limits.maxConnectionsPerSender)));
  limits.requestTimeout =
      std::chrono::seconds(ranged("request-timeout", 1, 3600, limits.requestTimeout.count()));
  limits.idleTimeout =
      std::chrono::seconds(ranged("idle-timeout", 1, 3600, limits.idleTimeout.count()));
  limits.threads = static_cast<int>(ranged("threads", 1, 64, limits.threads));
  limits.maxBodyBytes = static_cast<size_t>(ranged("max-recording-bytes", 1024, int64_t{1} << 30,
                                                   static_cast<int64_t>(limits.maxBodyBytes)));
  // Keeps the HTTP body cap and the service's recording limit equal.
  line.service.maxRecordingBytes = limits.maxBodyBytes;
  VerifierOptions& verifier = line.verifier;
  if (vm.count("verifier")) verifier.program = vm["verifier"].as<std::string>();
  if (vm.count("verifier-data")) verifier.dataDir = vm["verifier-data"].as<std::string>();
  // Checked after both are read, so their order does not matter.
  if (!verifier.program.empty() && verifier.dataDir.empty())
    throw CommandLineError("--verifier needs --verifier-data DIR, the game's data");
  verifier.workers = static_cast<int>(ranged("verify-workers", 0, 64, verifier.workers));
  verifier.limits.cpuSeconds =
      static_cast<int>(ranged("verify-cpu-seconds", 1, 86400, verifier.limits.cpuSeconds));
  // The fallback is the default wall limit cut to whole seconds.
  verifier.limits.wall = std::chrono::seconds(
      ranged("verify-timeout", 1, 86400,
             std::chrono::duration_cast<std::chrono::seconds>(verifier.limits.wall).count()));
  verifier.limits.niceness =
      static_cast<int>(ranged("verify-nice", 0, 19, verifier.limits.niceness));
  // Read in MiB, stored in bytes. The value is widened to uint64_t before the shift, so 1048576
  // MiB becomes 2^40 bytes; 2048 gives 2147483648.
  verifier.limits.memoryBytes =
      static_cast<uint64_t>(ranged("verify-memory-mb", 0, 1 << 20,
                                   static_cast<int64_t>(verifier.limits.memoryBytes >> 20)))
      << 20;
  // The first address CanonicalAddress rejects stops the parse, after trustedProxies is already
  // replaced.
  if (vm.count("trusted-proxy")) {
    line.trustedProxies = vm["trusted-proxy"].as<std::vector<std::string>>();
    for (const std::string& proxy : line.trustedProxies) {
      if (!CanonicalAddress(proxy))
        throw CommandLineError("--trusted-proxy " + proxy + ": not an IP address");
    }
  }
  if (vm.count("proxy-header")) {
    const auto name = vm["proxy-header"].as<std::string>();
    if (SameLetters(name, "X-Forwarded-For")) {
      line.proxyHeader = ProxyHeader::kXForwardedFor;
    } else if (SameLetters(name, "Forwarded")) {
      line.proxyHeader = ProxyHeader::kForwarded;
    } else {
      throw CommandLineError("--proxy-header " + name + ": X-Forwarded-For or Forwarded");
    }
  }
  return line;
}

// Uses Options() again, so the text lists exactly what ParseCommandLine accepts.
std::string Usage() {
  std::ostringstream text;
  text << "Usage: vontra-scores [--listen HOST:PORT] [--database URL] [options]\n"
          "The Vontra world table: takes the results the game sends and serves the table pages.\n\n"
       << Options()
       << "\nOne line per request goes to stderr. SIGTERM stops the service after answering the "
          "results\nalready taken.\n";
  return text.str();
}

}  // namespace vontra::scores
