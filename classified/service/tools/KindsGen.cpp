// Writes what the classified kind table offers: the category configuration
// ("KWO_FLSD_CategoryConfig.dat"), the kinds' menu entries in "Menus.cfg" (the entries "300-05-02-…")
// and each kind's import template "<caption>.xlsx" from its column layout. Run when a kind changes:
//   flsd_kinds_gen resources/Configs resources/Help/zy

#include "classified/service/CategoryManager.h"
#include "tools/KindResources.h"

int main(int argc, char** argv) {
    return kwo::templet::WriteKindResources(argc, argv, kwo::FLSDKindFamily(),
                                            kwo::KindEntries(kwo::FLSDKinds()));
}
