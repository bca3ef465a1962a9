#pragma once
// The insurance caps of the composite parameters as the law gives them, for the tests whose rows read a
// fixed dictionary table instead of the dictionary files.

#include "framework/core/Amount.h"
#include "withholding/items/ItemDicts.h"

namespace kwo_test {

inline void SetInsuranceStandards(kwo::TItemDictsTable* dicts) {
    dicts->SetZHCSFrom("SYJKBXSX", "201707", kwo::Amount::FromYuan(200));
    dicts->SetZHCSFrom("SYYLBXSX", "201805", kwo::Amount::FromYuan(1000));
    dicts->SetZHCSFrom("SYYLBXBL", "201805", *kwo::Amount::Parse("0.06"));
}

}  // namespace kwo_test
