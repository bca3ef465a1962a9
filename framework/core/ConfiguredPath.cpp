#include "framework/core/ConfiguredPath.h"

#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"

namespace kwo {

namespace fs = std::filesystem;

fs::path ConfiguredPath(std::string_view name, const fs::path& base) {
    name = Trim(name);
    if (name.empty())
        return {};
    if (name.starts_with(kDataPlaceholder)) {
        std::string_view rest = name.substr(kDataPlaceholder.size());
        if (!rest.empty() && rest.front() != '/' && rest.front() != '\\')
            return base / fs::path(name);  // a name that only begins so, "%DATA%x"
        while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\'))
            rest.remove_prefix(1);
        const fs::path inside = fs::path(rest).lexically_normal();
        if (!inside.empty() && (*inside.begin() == ".." || inside.is_absolute()))
            return {};
        return rest.empty() ? DataFolder() : DataFolder() / inside;
    }
    const fs::path path(name);
    return path.is_absolute() ? path : base / path;
}

ClientCertificate ConfiguredClientCertificate(std::string_view cert, std::string_view key,
                                              const fs::path& base, bool bureauGiven) {
    if (Trim(cert).empty()) {
        std::error_code ec;
        if (!bureauGiven || !fs::exists(ConfiguredPath(kLocalBureauClientCert, base), ec))
            return {};
        cert = kLocalBureauClientCert;
        key = kLocalBureauClientKey;
    }
    ClientCertificate out;
    out.cert = ConfiguredPath(cert, base);
    out.key = Trim(key).empty() ? out.cert : ConfiguredPath(key, base);
    // A name that leaves the data folder names no file: none is presented, and the server says so.
    if (out.cert.empty() || out.key.empty())
        return {};
    return out;
}

}  // namespace kwo
