// Writes what the classified kind table offers: the category configuration
// ("KWO_FLSD_CategoryConfig.dat"), the kinds' menu entries in "Menus.cfg" (in place of the entries of
// the kinds' lists, "300-05-02-…", where the first of them stood) and each kind's import template
// "<caption>.xlsx" from its column layout. Run when a kind changes:
//   flsd_kinds_gen resources/Configs resources/Help/zy

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "classified/service/CategoryManager.h"
#include "classified/service/FLSDKinds.h"
#include "tools/SheetTemplets.h"

namespace {

bool Write(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!kwo::templet::HasArguments(argc, argv, 2, "<configuration folder> <template folder>"))
        return 2;
    const std::string configs = std::string(argv[1]) + "/";
    const std::string out = std::string(argv[2]) + "/";
    int failures = 0;
    if (!Write(configs + kwo::TKWO_FLSD_CategoryManager::kConfigFile,
               kwo::FLSDCategoryConfig(kwo::FLSDKinds())))
        ++failures;
    std::ifstream menuFile(configs + "Menus.cfg", std::ios::binary);
    std::stringstream menu;
    menu << menuFile.rdbuf();
    std::string written;
    bool placed = false;
    for (std::string line; std::getline(menu, line);) {
        if (line.rfind(kwo::kFLSDKindMenuPrefix, 0) != 0) {
            written += line + "\n";
            continue;
        }
        if (!placed)
            for (const std::string& entry : kwo::FLSDMenuLines())
                written += entry + "\n";
        placed = true;
    }
    if (!placed)
        std::fprintf(stderr, "Menus.cfg: no entry %s… to put the kinds' entries in place of\n",
                     kwo::kFLSDKindMenuPrefix);
    if (!placed || !Write(configs + "Menus.cfg", written))
        ++failures;
    for (const kwo::FLSDKindInfo& kind : kwo::FLSDKinds())
        if (!kwo::templet::SaveLayoutWorkbook(configs + "ColumnInfos/" + kind.names.layout + ".dat",
                                              out + kind.names.caption + ".xlsx"))
            ++failures;
    return failures == 0 ? 0 : 1;
}
