// The six deduction kinds side by side: what each stores and checks twice, and its manager.

#include <array>

#include "deductions/deductcore/DBYLImpl.h"
#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

enum Kind { kZNJY, kZFDK, kZFZJ, kDBYL, kSYLR, kJXJY, kKindCount };

const std::array<ZXFJKCKind, kKindCount>& Kinds() {
    // The lease row stores beside its own fields where it came from; the certificates of continuing
    // education are a table of their own beside the degree rows.
    static const std::array<ZXFJKCKind, kKindCount> kinds{{
        {.code = "0201",
         .name = kChildEducationDeductionName,
         .headTable = "KWO_ZXFJKC_ZNJYZB",
         .rowTable = "KWO_ZXFJKC_ZNJYMXB",
         .rowColumns = {"GX", "ZNXM", "ZNZZLX", "ZNZZHM", "ZNCSNY", "ZNGJDQ", "JDGJDQ", "JDXX", "SJYJD",
                        "SJYRQQ", "SJYRQZ", "JYZZRQ", "FPBL"},
         .duplicateKey = {"ZNXM", "ZNZZLX", "ZNZZHM", "ZNGJDQ", "SJYJD"},
         .duplicateMessage = kChildEducationTwiceText},
        {.code = "0204",
         .name = "住房贷款支出",
         .headTable = "KWO_ZXFJKC_ZFDKZCZB",
         .rowTable = "KWO_ZXFJKC_ZFDKZCMXB",
         .rowColumns = {KWO_ZXFJKC_ZFDK_FIELDS(KWO_FIELD_NAME, KWO_FIELD_NAME, KWO_FIELD_NAME)},
         .extraTables = {"KWO_ZXFJKC_ZFDKLXB"}},
        {.code = "0205",
         .name = kRentDeductionName,
         .headTable = "KWO_ZXFJKC_ZFZJZCZB",
         .rowTable = "KWO_ZXFJKC_ZFZJZCMXB",
         .rowColumns = {KWO_ZXFJKC_ZFZJ_FIELDS(KWO_FIELD_NAME, KWO_FIELD_NAME, KWO_FIELD_NAME) "SJLY"}},
        {.code = "0203",
         .name = "大病医疗支出",
         .headTable = "KWO_ZXFJKC_DBYLZB",
         .rowTable = "KWO_ZXFJKC_DBYLMXB",
         .rowColumns = {KWO_ZXFJKC_DBYL_FIELDS(KWO_FIELD_NAME)},
         .importMessage = kNotOfferedYetText,
         .exportResult = false},
        {.code = "0206",
         .name = kElderlySupportName,
         .headTable = "KWO_ZXFJKC_SYLRZB",
         .rowTable = "KWO_ZXFJKC_SYLRMXB",
         .rowColumns = {"XM", "ZZLX", "ZZHM", "GJDQ", "CSRQ", "YNSRGX"},
         .duplicateKey = {"ZZLX", "ZZHM", "XM", "GJDQ"},
         .duplicateMessage = kElderlySupportTwiceText,
         .headColumns = {KWO_ZXFJKC_SYLRZB_FIELDS(KWO_FIELD_NAME)},
         .headTables = {"KWO_ZXFJKC_SYLRFB"},
         .importMessage = kNotOfferedYetText,
         .importResult = -1,
         .exportMessage = "此功能暂无！",
         .exportResult = false},
        {.code = "0202",
         .name = kContinuingEducationDeductionName,
         .headTable = "KWO_ZXFJKC_JXJYZB",
         .rowTable = "KWO_ZXFJKC_XLJYMXB",
         .rowColumns = {KWO_ZXFJKC_XLJY_FIELDS(KWO_FIELD_NAME)},
         .duplicateKey = {"JYJD"},
         .duplicateMessage = kDegreeEducationTwiceText,
         .headTables = {"KWO_ZXFJKC_FXLJYMXB"},
         .importMessage = kNotOfferedYetText,
         .importResult = -1,
         .exportMessage = kNotOfferedYetText,
         .exportResult = false},
    }};
    return kinds;
}

}  // namespace

const ZXFJKCKind& ZNJYKind() {
    return Kinds()[kZNJY];
}

const ZXFJKCKind& ZFDKKind() {
    return Kinds()[kZFDK];
}

const ZXFJKCKind& ZFZJKind() {
    return Kinds()[kZFZJ];
}

const ZXFJKCKind& DBYLKind() {
    return Kinds()[kDBYL];
}

const ZXFJKCKind& SYLRKind() {
    return Kinds()[kSYLR];
}

const ZXFJKCKind& JXJYKind() {
    return Kinds()[kJXJY];
}

IKWO_ZXFJKC_DBYLManager* GetKWO_ZXFJKC_DBYLManager() {
    return ZXFJKCKindManager<IKWO_ZXFJKC_DBYLManager>("创建大病医疗信息管理接口失败！",
                                                      "IKWO_ZXFJKC_DBYLManager");
}

IKWO_ZXFJKC_JXJYManager* GetKWO_ZXFJKC_JXJYManager() {
    return ZXFJKCKindManager<IKWO_ZXFJKC_JXJYManager>("创建继续教育信息管理接口失败！",
                                                      "KWO_ZXFJKC_JXJYManager");
}

IKWO_ZXFJKC_SYLRManager* GetKWO_ZXFJKC_SYLRManager() {
    return ZXFJKCKindManager<IKWO_ZXFJKC_SYLRManager>("创建赡养老人信息管理接口失败！",
                                                      "KWO_ZXFJKC_SYLRManager");
}

IKWO_ZXFJKC_ZFDKZCManager* GetKWO_ZXFJKC_ZFDKZCManager() {
    return ZXFJKCKindManager<IKWO_ZXFJKC_ZFDKZCManager>("创建住房贷款支出管理接口失败！",
                                                        "IKWO_ZXFJKC_ZFDKZCManager");
}

IKWO_ZXFJKC_ZFZJZCManager* GetKWO_ZXFJKC_ZFZJZCManager() {
    return ZXFJKCKindManager<IKWO_ZXFJKC_ZFZJZCManager>("创建住房租金支出信息管理接口失败！",
                                                        "IKWO_ZXFJKC_ZFZJZCManager");
}

IKWO_ZXFJKC_ZNJYManager* GetKWO_ZXFJKC_ZNJYManager() {
    return ZXFJKCKindManager<IKWO_ZXFJKC_ZNJYManager>("创建子女教育支出管理接口失败！",
                                                      "IKWO_ZXFJKC_ZNJYManager");
}

}  // namespace kwo
