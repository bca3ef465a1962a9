#pragma once
// The classified income kinds, one row each: its name (which names its record class and interface,
// IKWO_FLSD_TaxItem<NAME>, and its manager's interface, IKWO_FLSD_TaxItemManager<NAME>, whose GUID is
// the kind's everywhere), its manager class, the income item its manager starts with, its rate rule and
// whether the product is stored (FLSDKindInfo.h; the rates themselves are the formulas' of the row's
// month), what its manager is made of (FLSDKindNames) and where it is offered (FLSDKindOffer). The
// kinds' names, the kind table (FLSDKinds.cpp) and the screens' kinds are made from these rows, and the
// category configuration and the menu entries are written from the kind table (tools/KindsGen.cpp).
// The categories of the configuration come in the order of their first kind, each with its kinds in
// this order.
//
//   X(NAME, MANAGER, SDXM, RATE, STORES_PRODUCT,
//     (FLSDKindNames{…}), (FLSDKindOffer{…}))

#include "declaring/rows/RowTexts.h"
#include "framework/dictionaries/IncomeNames.h"

// clang-format off
#define KWO_FLSD_KIND_TABLE(X)                                                                              \
    X(LGH, TFLSDKindManager<IKWO_FLSD_TaxItemManagerLGH>, "0701", Own, true,                                \
      (FLSDKindNames{.furtherItems = "0702 0703 0704 0705 0706 0707 0708 0799",                            \
                     .itemName = kInterestItemName,                                                         \
                     .caption = kInterestIncomeName,                                                        \
                     .layout = "KWO_FLSD_LXGXHLSD",                                                         \
                     .accessFailure = kInterestManagerUnavailableText}),                                    \
      (FLSDKindOffer{"LXGXHL", kInterestIncomeName, "05-02-01-00", "ShowLGHList",                           \
                     "创建利息股息红利所得管理接口失败！"}))                                                \
    X(CCZL, TFLSDKindManager<IKWO_FLSD_TaxItemManagerCCZL>, "0803", Fixed, true,                            \
      (FLSDKindNames{.caption = kOtherPropertyLeaseIncomeName,                                              \
                     .layout = "KWO_FLSD_QTCCZLSD",                                                         \
                     .accessFailure = kPropertyTransferManagerUnavailableText}),                            \
      (FLSDKindOffer{"0803", kPropertyLeaseIncomeName, "05-02-02-00", "ShowCCZLList",                       \
                     "创建其他财产租赁所得管理接口失败！"}))                                                \
    X(GQZR, TFLSDKindManager<IKWO_FLSD_TaxItemManagerGQZR>, "0906", Formula, true,                          \
      (FLSDKindNames{.caption = kEquityTransferIncomeName,                                                  \
                     .layout = "KWO_FLSD_GQZRSD",                                                           \
                     .accessFailure = kEquityTransferManagerUnavailableText}),                              \
      (FLSDKindOffer{"CCZR", kPropertyTransferIncomeName, "05-02-04-00", "ShowGQZRList",                    \
                     "创建股权转让所得管理接口失败！"}))                                                    \
    X(PMSD, TKWO_FLSD_TaxItemManagerPMSD, "0905", Chosen, true,                                             \
      (FLSDKindNames{.caption = kAuctionIncomeName,                                                         \
                     .layout = "KWO_FLSD_CCPMSDHLWWPMSD",                                                   \
                     .accessFailure = kAuctionManagerUnavailableText}),                                     \
      (FLSDKindOffer{"CCZR", kPropertyTransferIncomeName, "05-02-03-00", "ShowCCPMList",                    \
                     "创建财产拍卖所得管理接口失败！"}))                                                    \
    X(CCZR, TFLSDKindManager<IKWO_FLSD_TaxItemManagerCCZR>, "0999", Formula, true,                          \
      (FLSDKindNames{.caption = kOtherPropertyTransferIncomeName,                                           \
                     .layout = "KWO_FLSD_QTCCZRSD",                                                         \
                     .accessFailure = kPropertyTransferManagerUnavailableText}),                            \
      (FLSDKindOffer{"CCZR", kPropertyTransferIncomeName, "05-02-05-00", "ShowQTCCZRList",                  \
                     "创建其他财产转让所得管理接口失败！"}))                                                \
    X(ORSD, TFLSDKindManager<IKWO_FLSD_TaxItemManagerORSD>, "1001", IncidentalItem, true,                   \
      (FLSDKindNames{.furtherItems = "1002 1003 1004 1005 1006 1099",                                      \
                     .itemName = "偶然所得",                                                                \
                     .caption = "偶然所得",                                                                 \
                     .layout = "KWO_FLSD_ORSD",                                                             \
                     .accessFailure = kIncidentalManagerUnavailableText}),                                  \
      (FLSDKindOffer{"ORSD", "偶然所得", "05-02-06-00", "ShowORSDList", kIncidentalManagerUnavailableText})) \
    X(QTSD, TFLSDKindManager<IKWO_FLSD_TaxItemManagerQTSD>, "9901", Formula, true,                          \
      (FLSDKindNames{.caption = "其他所得",                                                                 \
                     .layout = "KWO_FLSD_QTSD",                                                             \
                     .accessFailure = "创建其他所得管理接口失败！"}),                                       \
      (FLSDKindOffer{"QTSD", "其他所得", "05-02-08-00", "ShowQTSDList", "创建其他所得管理接口失败！"}))     \
    X(SYYL, TFLSDKindManager<IKWO_FLSD_TaxItemManagerSYYL>, "9999", Fixed, false,                           \
      (FLSDKindNames{.caption = "税收递延型商业养老金",                                                     \
                     .layout = "KWO_FLSD_SYYLJ",                                                            \
                     .accessFailure = "创建税延养老管理接口失败！"}),                                       \
      (FLSDKindOffer{"QTSD", "其他所得", "05-02-07-00", "ShowSYYLList",                                     \
                     "创建税收递延型商业养老金管理接口失败！"}))
// clang-format on
