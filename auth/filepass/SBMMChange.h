#pragma once
// Service 6029: the change of the declaration password at the bureau, on the second bureau link. The
// head carries the MD5 of each password's GBK bytes; neither the passwords nor the digests are traced.
// The declaration password dialog and the shell's declaration security page change it here.

#include <string>

#include "auth/filepass/SBMMLock.h"

namespace kwo::auth {

// True when the bureau took the new password (the lock then ends and its stored seconds are "0").
// False with the message for the user: the bureau's reason, or for a wrong old password the tries left
// ("原密码错误！您还有4次机会。"); the fifth wrong one starts the lock (Running() tells).
bool PostSbmmChange(TSbmmLock& lock, const std::string& agentCode, const std::string& oldPassword,
                    const std::string& newPassword, std::string& message);

}  // namespace kwo::auth
