// Writes what the non-resident kind table offers: the category configuration
// ("KWO_FJM_CategoryConfig.dat"), the kinds' and the forms' menu entries in "Menus.cfg" (the run of
// entries "300-09-02-…") and each kind's import template "<caption>.xlsx" from its column layout. Run
// when a kind changes:
//   fjm_kinds_gen resources/Configs resources/Help/zy

#include "nonresident/managers/FJMCategoryManager.h"
#include "nonresident/managers/KindManagers.h"
#include "tools/KindResources.h"

int main(int argc, char** argv) {
    return kwo::templet::WriteKindResources(argc, argv, kwo::FJMKindFamily(),
                                            kwo::KindEntries(kwo::FJMKindEntries()));
}
