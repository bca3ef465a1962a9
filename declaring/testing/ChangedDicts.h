#pragma once
// Dictionaries whose standards differ from the shipped ones, for the tests that show a calculation or a
// check follows the dictionary: a resources folder of the test's own whose dictionary file is the
// staged one with a change made to its text, read again by the running code dictionary service.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "declaring/testing/HubEnvironment.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "testing/ChangedStandards.h"

namespace kwo_test {

// `resources`/Dicts (a link to the staged dictionaries, as LinkResources makes it) becomes a folder of
// links to their files but `file`, which is the staged text with `change` made to it; the running code
// dictionary service reads every dictionary again.
inline void ChangeDict(const fs::path& resources, const std::string& file,
                       const std::function<std::string(std::string)>& change) {
    const fs::path dicts = resources / "Dicts";
    const fs::path staged = StagedResources() / "Dicts";
    if (fs::is_symlink(dicts)) {
        fs::remove(dicts);
        fs::create_directories(dicts);
        for (const auto& entry : fs::directory_iterator(staged))
            fs::create_symlink(entry.path(), dicts / entry.path().filename());
    }
    std::ifstream in(staged / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(dicts / file);
    std::ofstream(dicts / file, std::ios::binary) << change(text.str());
    kwo::GetCodeDictService()->UpdateAllDict(0);
}

// For a test on the staged resources: a resources folder `folder`/resources of its own (LinkResources)
// with the changed dictionary, named by the environment from now on.
inline void UseChangedDict(const fs::path& folder, const std::string& file,
                           const std::function<std::string(std::string)>& change) {
    const fs::path resources = LinkResources(folder, "");
    setenv("KWO_RESOURCE_DIR", resources.c_str(), 1);
    ChangeDict(resources, file, change);
}

// The text of the formulas (JSGS.formula) in which the item block headed `header` ("item 0601,0803",
// as the file writes it up to its months) has the proportional rate `rate` from `month` on: the block
// open to the end is split there. Unchanged when no such block exists.
inline std::string ItemRateFrom(std::string text, const std::string& header, const std::string& month,
                                const std::string& rate) {
    std::istringstream lines(text);
    std::string line, out, block;
    bool in = false;
    while (std::getline(lines, line)) {
        const bool head = line == header || line.starts_with(header + " from ");
        if (!in && head && line.find(" to ") == std::string::npos) {
            in = true;
            block = line + "\n";
            continue;
        }
        if (!in) {
            out += line + "\n";
            continue;
        }
        block += line + "\n";
        if (line != "end")
            continue;
        in = false;
        const size_t eol = block.find('\n');
        const std::string first = block.substr(0, eol), body = block.substr(eol + 1);
        out += first + " to " + MonthBefore(month) + "\n" + body;
        std::string later = body;
        const size_t at = later.find("  rate ");
        if (at != std::string::npos)
            later.replace(at, later.find('\n', at) - at, "  rate " + rate);
        const std::string from =
            first.find(" from ") == std::string::npos ? first : first.substr(0, first.find(" from "));
        out += from + " from " + month + "\n" + later;
    }
    return out;
}

}  // namespace kwo_test
