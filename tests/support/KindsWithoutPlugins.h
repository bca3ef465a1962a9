#pragma once
// The shipped authentication kinds for the tests that load no plug-in module: the configuration
// folder's cryptConfig.xml becomes a copy of the shipped one in which the declaration password's kind
// takes the bureau's own route instead of its plug-in. The tests of the shipped kinds read the
// shipped file itself. Header only.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kwo_test {

// False when the shipped file names no plug-in for the declaration password.
inline bool WriteKindsWithoutPlugins(const std::filesystem::path& shipped,
                                     const std::filesystem::path& configs) {
    std::ifstream in(shipped);
    std::string kinds((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string plugin = "{5E0C7A2B-93D4-4F61-B8A7-1C2D3E4F5A61}";
    const size_t at = kinds.find(plugin);
    if (at == std::string::npos)
        return false;
    kinds.replace(at, plugin.size(), "builtin");
    std::error_code ec;
    std::filesystem::remove(configs / "cryptConfig.xml", ec);
    std::ofstream(configs / "cryptConfig.xml", std::ios::trunc) << kinds;
    return true;
}

}  // namespace kwo_test
