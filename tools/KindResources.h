#pragma once
// What the programs that write a module's kind resources share: from the module's kind table the
// category configuration, the kinds' menu entries in "Menus.cfg" (in place of the run of entries under
// the kinds' menu prefix, where the first of them stood) and each kind's import template
// "<caption>.xlsx" from its column layout. Header only: a program that includes it links kwo_declaring,
// kwo_records and kwo_spreadsheet.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "declaring/KindServices.h"
#include "tools/SheetTemplets.h"

namespace kwo::templet {

inline bool WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
        return false;
    }
    return true;
}

// The program's run with the arguments <configuration folder> <template folder>: 0 when everything
// was written, 1 when something failed (the reason on standard error), 2 for wrong arguments.
inline int WriteKindResources(int argc, char** argv, const TKindFamily& family,
                              const std::vector<const TKindEntry*>& kinds) {
    if (!HasArguments(argc, argv, 2, "<configuration folder> <template folder>"))
        return 2;
    const std::string configs = std::string(argv[1]) + "/";
    const std::string out = std::string(argv[2]) + "/";
    int failures = 0;
    if (!WriteText(configs + family.configFile, KindCategoryConfig(family, kinds)))
        ++failures;
    std::stringstream menu;
    menu << std::ifstream(configs + "Menus.cfg", std::ios::binary).rdbuf();
    const std::string written = WithKindMenuLines(menu.str(), family, kinds);
    if (written.empty())
        std::fprintf(stderr, "Menus.cfg: no entry %s… to put the kinds' entries in place of\n",
                     family.menuPrefix);
    if (written.empty() || !WriteText(configs + "Menus.cfg", written))
        ++failures;
    for (const TKindEntry* kind : kinds)
        if (!SaveLayoutWorkbook(configs + "ColumnInfos/" + kind->names.layout + ".dat",
                                out + kind->names.caption + ".xlsx"))
            ++failures;
    return failures == 0 ? 0 : 1;
}

}  // namespace kwo::templet
