#pragma once
// The policy switches the edit commands follow, read when a command runs so
// that a changed policy takes effect at once.
namespace settings {
struct KVSettings;
}

namespace editor_session {

// The policy value "nexlanmode": courses are served by Korvala Nexlan.
bool nexlanMode(const settings::KVSettings& kv);
// The policy value "aiccmode": every saved course gets its AICC export set.
bool aiccMode(const settings::KVSettings& kv);

} // namespace editor_session
