#pragma once
// Where the link sockets live: a folder of the user's own that no one else may enter, so that no
// other user can listen in the worker's place or speak to it.

#include <string>

namespace kwo::pipe {

// The per-user folder of the link sockets: $XDG_RUNTIME_DIR/kwo-withholding, else
// /tmp/kwo-withholding-<uid>; created with mode 0700 and refused when another user owns it or
// others may enter it. False with the reason.
bool PrivateRuntimeFolder(std::string& folder, std::string& error);
std::string SocketPathOf(const std::string& folder, const std::string& pipeName);

}  // namespace kwo::pipe
