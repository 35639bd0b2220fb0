#pragma once
// The verifier replays recordings anyone may upload. Once it has read its data and its input,
// it seals itself: from then on the process can open no file, make no connection and start no
// program, whatever a hostile recording makes the replay do. Irreversible, for this process
// and any child.
#include <string>

namespace vontra {

// True when sealed; false (with the reason in `why`) where the system cannot do it.
bool SealProcess(std::string& why);

}  // namespace vontra
