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

}  // namespace kwo
