#pragma once
// The non-resident income kinds, one row each, in the order their managers are registered: its name
// (which names its record class and interface, IKWO_FJM_TaxItem<NAME>), its manager's name (which names
// the manager's interface, IKWO_FJM_TaxItemManager<MANAGER_NAME>, whose GUID is the kind's everywhere,
// and its accessor), its manager class, its default income item, whether it is a comprehensive-income
// kind, what its manager is made of (FJMKindNames, FJMKindInfo.h) and where it is offered (TKindOffer,
// declaring/KindServices.h: the report's caption is the kind in messages unless the offer names one,
// the list's failure text the accessor's). The kinds' names, the row table (FJMKinds.cpp), the
// managers' table (managers/KindManagers.cpp) and the screens' kinds are made from these rows, and the
// category configuration and the menu entries are written from the managers' table
// (managers/tools/KindsGen.cpp). The categories of the configuration come in the order of their first
// kind, each with its kinds in this order.
//
//   X(NAME, MANAGER_NAME, MANAGER, SDXM, LDSD, (FJMKindNames{…}), (TKindOffer{…}))

#include "declaring/rows/RowTexts.h"
#include "framework/dictionaries/IncomeNames.h"
#include "nonresident/NonresidentTexts.h"

// clang-format off
#define KWO_FJM_KIND_TABLE(X)                                                                               \
    X(WJRZCGZXJ, WJRZCGZXJ, TKWO_FJM_TaxItemManagerWJRZCGZXJ, "0102", true,                                 \
      (FJMKindNames{.caption = "非居民正常工资薪金所得",                                                    \
                    .layout = "KWO_FJM_WJRZCGZXJ",                                                          \
                    .accessFailure = "创建外籍人正常工资薪金管理接口失败！"}),                              \
      (TKindOffer{"0100", "工资、薪金所得", "09-02-01-00", "ShowWJRZCGZXJList", "", kRegularWageItemName,   \
                  kForeignRegularWageItemName}))                                                            \
    X(WJRYSYJJ, WJRYSYJJ, TKWO_FJM_TaxItemManagerWJRYSYJJ, "0104", true,                                    \
      (FJMKindNames{.itemName = "外籍人员数月奖金",                                                         \
                    .caption = "外籍人员数月奖金",                                                          \
                    .layout = "KWO_FJM_WJRYSYJJMXB",                                                        \
                    .accessFailure = "创建外籍人数月奖金管理接口失败！"}),                                  \
      (TKindOffer{"0100", "工资、薪金所得", "09-02-02-00", "ShowWJRYSYJJList", ""}))                        \
    X(JCLDHTYCXBC, JCLDHTYCXBC, TKWO_FJM_TaxItemManagerJCLDHTYCXBC, "0108", true,                           \
      (FJMKindNames{.itemName = kSeveranceItemName,                                                 \
                    .caption = "非居民解除劳动合同一次性补偿金",                                            \
                    .layout = "KWO_FJM_JCLDHTYCXBC",                                                        \
                    .accessFailure = "创建解除劳动合同管理接口失败！"}),                                    \
      (TKindOffer{"0100", "工资、薪金所得", "09-02-03-00", "ShowJCLDHTYCXBCList", ""}))                     \
    X(GPQQXQSR, GPQQXQSR, TKWO_FJM_TaxItemManagerGPQQXQSR, "0109", true,                                    \
      (FJMKindNames{.itemName = kEquityIncentiveItemName,                                                         \
                    .caption = "非居民个人股权激励收入",                                                    \
                    .layout = "KWO_FJM_GPQQXQSR",                                                           \
                    .accessFailure = "创建股票期权行权管理接口失败！"}),                                    \
      (TKindOffer{"0100", "工资、薪金所得", "09-02-04-00", "ShowGPQQXQSRList", ""}))                        \
    X(LWBC, LWBC, TKWO_FJM_TaxItemManagerLWBC, "0401", true,                                                \
      (FJMKindNames{.furtherItems = "0402 0403 0499",                                                       \
                    .itemName = kLabourRemunerationItemName,                                                             \
                    .caption = "非居民劳务报酬所得",                                                        \
                    .layout = "KWO_FJM_LWBCMXB",                                                            \
                    .accessFailure = "创建劳务报酬管理接口失败！"}),                                        \
      (TKindOffer{"0400", kLabourRemunerationItemName, "09-02-05-00", "ShowLWBCList", ""}))                              \
    X(GCSD, GCSD, TFJMKindManager<IKWO_FJM_TaxItemManagerGCSD>, "0501", true,                               \
      (FJMKindNames{.itemName = "稿酬所得",                                                                 \
                    .caption = "非居民稿酬所得",                                                            \
                    .layout = "KWO_FJM_GCSD",                                                               \
                    .accessFailure = "创建稿酬所得管理接口失败！",                                          \
                    .uniqueByPayee = false}),                                                               \
      (TKindOffer{"0500", "稿酬所得", "09-02-06-00", "ShowGCSDList", ""}))                                  \
    X(TXQSYFSD, TXQSYFSD, TKWO_FJM_TaxItemManagerTXQSYFSD, "0601", true,                                    \
      (FJMKindNames{.itemName = kRoyaltiesItemName,                                                         \
                    .caption = "非居民特许权使用费所得",                                                    \
                    .layout = "KWO_FJM_TXQSYF",                                                             \
                    .accessFailure = "创建特许权使用费所得管理接口失败！",                                  \
                    .uniqueByPayee = false}),                                                               \
      (TKindOffer{"0600", kRoyaltiesItemName, "09-02-07-00", "ShowTXQSYFSDList", ""}))                      \
    X(LGH, LGH, TKWO_FJM_TaxItemManagerLGH, "0701", false,                                                  \
      (FJMKindNames{.furtherItems = "0702 0703 0704 0705 0706 0707 0799",                                   \
                    .itemName = kInterestItemName,                                                          \
                    .caption = "非居民利息股息红利所得",                                                    \
                    .layout = "KWO_FJM_LGH",                                                                \
                    .accessFailure = kInterestManagerUnavailableText}),                                     \
      (TKindOffer{"0700", kInterestIncomeName, "09-02-08-00", "ShowLGHList", ""}))                          \
    X(CCZL, QTCCZL, TFJMKindManager<IKWO_FJM_TaxItemManagerQTCCZL>, "0803", false,                          \
      (FJMKindNames{.itemName = kOtherPropertyLeaseIncomeName,                                              \
                    .caption = "非居民其他财产租赁所得",                                                    \
                    .layout = "KWO_FJM_QTCCZL",                                                             \
                    .accessFailure = "创建其他财产租赁管理接口失败！"}),                                    \
      (TKindOffer{"0803", kPropertyLeaseIncomeName, "09-02-09-00", "ShowQTCCZLList", ""}))                  \
    X(PMSD, PMSD, TKWO_FJM_TaxItemManagerPMSD, "0905", false,                                               \
      (FJMKindNames{.itemName = kAuctionIncomeName,                                                         \
                    .caption = "非居民财产拍卖所得及回流文物拍卖所得",                                      \
                    .layout = "KWO_FJM_CCPMSDHLWWPMSD",                                                     \
                    .accessFailure = kAuctionManagerUnavailableText}),                                      \
      (TKindOffer{"0900", kPropertyTransferIncomeName, "09-02-10-00", "ShowPMSDList", ""}))                 \
    X(GQZR, GQZR, TFJMKindManager<IKWO_FJM_TaxItemManagerGQZR>, "0906", false,                              \
      (FJMKindNames{.itemName = kEquityTransferIncomeName,                                                  \
                    .caption = "非居民股权转让所得",                                                        \
                    .layout = "KWO_FJM_GQZRSD",                                                             \
                    .accessFailure = kEquityTransferManagerUnavailableText}),                               \
      (TKindOffer{"0900", kPropertyTransferIncomeName, "09-02-11-00", "ShowGQZRList", ""}))                 \
    X(CCZR, CCZR, TFJMKindManager<IKWO_FJM_TaxItemManagerCCZR>, "0999", false,                              \
      (FJMKindNames{.itemName = kOtherPropertyTransferIncomeName,                                           \
                    .caption = "非居民其他财产转让所得",                                                    \
                    .layout = "KWO_FJM_QTCCZRSD",                                                           \
                    .accessFailure = kPropertyTransferManagerUnavailableText}),                             \
      (TKindOffer{"0900", kPropertyTransferIncomeName, "09-02-12-00", "ShowCCZRList", ""}))                 \
    X(ORSD, ORSD, TFJMKindManager<IKWO_FJM_TaxItemManagerORSD>, "1001", false,                              \
      (FJMKindNames{.furtherItems = "1002 1003 1004 1005 1006 1099",                                        \
                    .itemName = "偶然所得",                                                                 \
                    .caption = "非居民偶然所得",                                                            \
                    .layout = "KWO_FJM_ORSD",                                                               \
                    .accessFailure = kIncidentalManagerUnavailableText}),                                   \
      (TKindOffer{"1000", "偶然所得", "09-02-13-00", "ShowORSDList", ""}))                                  \
    X(QNJ, QNJ, TKWO_FJM_TaxItemManagerQNJ, "0103", true,                                                   \
      (FJMKindNames{.itemName = kBonusItemName,                                                       \
                    .caption = "非居民全年一次性奖金收入",                                                  \
                    .layout = "KWO_FJM_QNJ",                                                                \
                    .accessFailure = kBonusManagerUnavailableText}),                                        \
      (TKindOffer{"0100", "工资、薪金所得", "09-02-17-00", "ShowQNJList", ""}))
// clang-format on
