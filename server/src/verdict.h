#pragma once
// What the verifier's run says about a result: its key=value lines read, and weighed against
// the name and score the result claims.
#include <map>
#include <string>
#include <string_view>

#include "score_store.h"
#include "verifier_process.h"

namespace vontra::scores {

// "key=value" lines; later keys win; lines without "=" are ignored.
std::map<std::string, std::string, std::less<>> ReadFindings(std::string_view output);

// The verdict on one attempt at `job` that ended as `run` did.
Verdict Judge(const VerifyJob& job, const ChildRun& run);

}  // namespace vontra::scores
