#pragma once
// A file a shipped configuration names (a CA file of a communication, for one). The program folder can
// be read-only while such a file is made per user, so a name may start with the placeholder "%DATA%",
// which stands for the user's data folder (DataFolder()).

#include <filesystem>
#include <string_view>

namespace kwo {

inline constexpr std::string_view kDataPlaceholder = "%DATA%";

// "%DATA%" or "%DATA%/<rest>": the data folder or <rest> inside it ("..", leaving it, is refused: the
// result is empty). An absolute path stands as it is; any other name lies in `base`, the folder of the
// configuration. Empty for an empty name (blanks around it do not count).
std::filesystem::path ConfiguredPath(std::string_view name, const std::filesystem::path& base);

// Where the local bureau keeps the client certificate it takes connections from, and its key.
inline constexpr std::string_view kLocalBureauClientCert = "%DATA%/bureau/client.pem";
inline constexpr std::string_view kLocalBureauClientKey = "%DATA%/bureau/client.key";

// The client certificate a communication presents and its key: the files its CLIENTCERT and CLIENTKEY
// name (ConfiguredPath; a key not named is read from the certificate's own file). While `bureauGiven`
// (the server is the one KWO_BUREAU_URL names, the local bureau scripts/with-bureau started), a
// communication that names no certificate presents the local bureau's, once the bureau made it. Both
// empty: none is presented.
struct ClientCertificate {
    std::filesystem::path cert, key;
};
ClientCertificate ConfiguredClientCertificate(std::string_view cert, std::string_view key,
                                              const std::filesystem::path& base, bool bureauGiven);

}  // namespace kwo
