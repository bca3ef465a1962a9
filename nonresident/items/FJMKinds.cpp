#include "nonresident/items/FJMKinds.h"

#include <array>

#include "framework/core/TextCodec.h"
#include "nonresident/items/TaxItemCCZR.h"
#include "nonresident/items/TaxItemLWBC.h"
#include "nonresident/items/TaxItemQNJ.h"
#include "nonresident/items/TaxItemZHSD.h"

namespace kwo {

namespace {

template <class T, class I>
constexpr FJMKindInfo Kind(TFJMKind kind, const char* name, const char* sdxm, const char* className,
                           bool ldsd) {
    return {{kind, name, sdxm, className, I::IID, &FJMKindInfo::Make<T>, &T::ClassProps}, ldsd};
}

const std::array<FJMKindInfo, 14> kKinds{{
    Kind<TKWO_FJM_TaxItemWJRZCGZXJ, IKWO_FJM_TaxItemWJRZCGZXJ>(TFJMKind::WJRZCGZXJ, "WJRZCGZXJ", "0102",
                                                               "TKWO_FJM_TaxItemWJRZCGZXJ", true),
    Kind<TKWO_FJM_TaxItemWJRYSYJJ, IKWO_FJM_TaxItemWJRYSYJJ>(TFJMKind::WJRYSYJJ, "WJRYSYJJ", "0104",
                                                             "TKWO_FJM_TaxItemWJRYSYJJ", true),
    Kind<TKWO_FJM_TaxItemJCLDHTYCXBC, IKWO_FJM_TaxItemJCLDHTYCXBC>(
        TFJMKind::JCLDHTYCXBC, "JCLDHTYCXBC", "0108", "TKWO_FJM_TaxItemJCLDHTYCXBC", true),
    Kind<TKWO_FJM_TaxItemGPQQXQSR, IKWO_FJM_TaxItemGPQQXQSR>(TFJMKind::GPQQXQSR, "GPQQXQSR", "0109",
                                                             "TKWO_FJM_TaxItemGPQQXQSR", true),
    Kind<TKWO_FJM_TaxItemLWBC, IKWO_FJM_TaxItemLWBC>(TFJMKind::LWBC, "LWBC", "0401", "TKWO_FJM_TaxItemLWBC",
                                                     true),
    Kind<TKWO_FJM_TaxItemGCSD, IKWO_FJM_TaxItemGCSD>(TFJMKind::GCSD, "GCSD", "0501", "TKWO_FJM_TaxItemGCSD",
                                                     true),
    Kind<TKWO_FJM_TaxItemTXQSYFSD, IKWO_FJM_TaxItemTXQSYFSD>(TFJMKind::TXQSYFSD, "TXQSYFSD", "0601",
                                                             "TKWO_FJM_TaxItemTXQSYFSD", true),
    Kind<TKWO_FJM_TaxItemQNJ, IKWO_FJM_TaxItemQNJ>(TFJMKind::QNJ, "QNJ", "0103", "TKWO_FJM_TaxItemQNJ", true),
    Kind<TKWO_FJM_TaxItemLGH, IKWO_FJM_TaxItemLGH>(TFJMKind::LGH, "LGH", "0701", "TKWO_FJM_TaxItemLGH",
                                                   false),
    Kind<TKWO_FJM_TaxItemCCZL, IKWO_FJM_TaxItemCCZL>(TFJMKind::CCZL, "CCZL", "0803", "TKWO_FJM_TaxItemCCZL",
                                                     false),
    Kind<TKWO_FJM_TaxItemPMSD, IKWO_FJM_TaxItemPMSD>(TFJMKind::PMSD, "PMSD", "0905", "TKWO_FJM_TaxItemPMSD",
                                                     false),
    Kind<TKWO_FJM_TaxItemGQZR, IKWO_FJM_TaxItemGQZR>(TFJMKind::GQZR, "GQZR", "0906", "TKWO_FJM_TaxItemGQZR",
                                                     false),
    Kind<TKWO_FJM_TaxItemCCZR, IKWO_FJM_TaxItemCCZR>(TFJMKind::CCZR, "CCZR", "0999", "TKWO_FJM_TaxItemCCZR",
                                                     false),
    Kind<TKWO_FJM_TaxItemORSD, IKWO_FJM_TaxItemORSD>(TFJMKind::ORSD, "ORSD", "1001", "TKWO_FJM_TaxItemORSD",
                                                     false),
}};

}  // namespace

std::span<const FJMKindInfo> FJMKinds() {
    return kKinds;
}

const FJMKindInfo& FJMKindOf(TFJMKind kind) {
    return kKinds[static_cast<size_t>(kind)];
}

const FJMKindInfo* FindFJMKind(const std::string& nameOrSdxm) {
    for (const FJMKindInfo& k : kKinds)
        if (EqualsNoCase(nameOrSdxm, k.name) || nameOrSdxm == k.sdxm)
            return &k;
    return nullptr;
}

Ref<IKWO_FJM_TaxItem> NewFJMTaxItem(TFJMKind kind) {
    return FJMKindOf(kind).NewRow();
}

}  // namespace kwo
