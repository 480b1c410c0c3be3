#pragma once

namespace kestrune {

// The open overhead view; it has no state of its own and closes at the next
// input.
struct PeerView {};

} // namespace kestrune
