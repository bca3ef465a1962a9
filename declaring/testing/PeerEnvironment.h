#pragma once
// The local bureau peer of a test folder: the peer over HTTPS with the program's certificates, the
// communication file of the folder's resources naming it, and the hub environment over those
// resources. The resources come from the caller (LinkResources without the communication file, or a
// folder of its own), so that each test keeps its own configuration files.
//
// Header only, like HubEnvironment.h.

#include <filesystem>
#include <memory>
#include <string>

#include "bureau/BureauPeer.h"
#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"

namespace kwo_test {

// The peer, which the caller keeps as long as the test runs; its answers are awaited `seconds`.
inline std::unique_ptr<kwo::localbureau::BureauPeer> StartPeerEnvironment(const fs::path& folder,
                                                                          const std::string& keys,
                                                                          const fs::path& resources,
                                                                          int seconds = 10) {
    SetHubEnvironment(folder, keys, resources);
    auto peer = std::make_unique<kwo::localbureau::BureauPeer>(kwo::localbureau::ProgramCertificates());
    WritePeerCommunications(resources / "Configs", peer->Port(),
                            kwo::localbureau::ProgramCertificates().caCert, seconds);
    return peer;
}

}  // namespace kwo_test
