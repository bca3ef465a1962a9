#include "withholding/declare/platform/ZBXSYJKBXItem.h"

#include <cctype>
#include <exception>

#include "framework/module/Trace.h"
#include "payees/manager/SpecialChars.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/declare/platform/PlatformSupport.h"
#include "withholding/items/TaxItems.h"

namespace kwo {

std::string ZBXBDZTCaption(const std::string& code) {
    return code == "01" ? "有效" : code == "02" ? "中止" : code == "03" ? "终止" : code == "00" ? "全部" : "";
}

std::string ZBXBDZTCode(const std::string& caption) {
    return caption == "有效"   ? "01"
           : caption == "中止" ? "02"
           : caption == "终止" ? "03"
           : caption == "全部" ? "00"
                               : "";
}

namespace {

// 18 characters, the last "1", the first four a year from 2015 on.
bool FollowsCodeRule(const std::string& code) {
    if (code.size() != 18 || code.back() != '1')
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(code[static_cast<size_t>(i)])))
            return false;
    }
    return std::stoi(code.substr(0, 4)) >= 2015;
}

}  // namespace

const PropList& TKWO_YKYK_ZBXSYJKBXItem::ClassProps() {
    using T = TKWO_YKYK_ZBXSYJKBXItem;
    static const PropList list = [] {
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_YKYJ_ZBXSYJKBX_FIELDS_A(KWO_FIELD_PROPERTY);
        b.Property("BDZTCaption", [](const T& t) { return ZBXBDZTCaption(t.BDZT_); });
        b KWO_YKYJ_ZBXSYJKBX_FIELDS_B(KWO_FIELD_PROPERTY);
        b.Property("DKZTCaption", [](const T& t) { return platform::DKZTCaption(t.DKZT_); });
        b KWO_YKYJ_ZBXSYJKBX_FIELDS_C(KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

std::string TKWO_YKYK_ZBXSYJKBXItem::GetDKZTCaption() {
    return platform::DKZTCaption(DKZT_);
}

std::string TKWO_YKYK_ZBXSYJKBXItem::CheckFields(std::string& field) {
    field = "SYSBM";
    if (SYSBM_.empty())
        return kTaxCodeEmptyText;
    if (!FollowsCodeRule(SYSBM_))
        return kTaxCodeInvalidText;
    if (HasSpecialChar(SYSBM_))
        return kTaxCodeForbiddenCharsOpening + GetSpecialCharsHint() + "。";
    field = "BDSXRQ";
    if (BDSXRQ_.empty())
        return kPolicyStartEmptyText;
    for (auto [name, value, caption] :
         {std::tuple{"NDBF", NDBF_, "年度保费"}, std::tuple{"YDBF", YDBF_, "月度保费"},
          std::tuple{"BQKCJE", BQKCJE_, kDeductedThisPeriodCaption}}) {
        field = name;
        if (std::string m = platform::CheckPremium(value, caption); !m.empty())
            return m;
    }
    field = "YDBF";
    if (NDBF_ < YDBF_)
        return kMonthlyOverYearlyPremiumText;
    field.clear();
    return {};
}

int TKWO_YKYK_ZBXSYJKBXItem::Verify(IKWO_YKYJ_TaxItems* taxItems, std::string& field,
                                    const std::string& params, std::string& message) {
    return platform::VerifyRecord(
        "TKWO_YKYK_ZBXSYJKBXItem.Verify", field, params, message,
        [this](std::string& f) { return CheckFields(f); },
        [&](const std::string& itemName) {
            field = "SYJKBX";
            auto taken = [&message](const std::string& item, Amount amount) {
                message =
                    IErrorInfo::FormatText("已在[%s]中税前扣除[商业健康保险]%s，无需进行商业健康险税优抵扣。",
                                           item, amount.Format(2));
                return -1;
            };
            for (const Ref<IKWO_YKYJ_TaxItem>& row : platform::RowsOfPayee(taxItems, ZZLX_, ZZHM_)) {
                if (const Amount own = platform::RowAmount(row.get(), "BQQTKC.SYJKBX"); own > Amount())
                    return taken(itemName, own);
                // One deduction per payee and month: the rows of another income item may carry it already.
                std::string takenSdxm;
                Amount stored;
                if (!platform::StoredDeduction("SYJKBX", row->GetNSRID(), takenSdxm, stored)) {
                    message = kDatabaseFailureText;
                    return -1;
                }
                if (stored > Amount())
                    return taken(platform::ItemName(takenSdxm), stored);
                std::string errors;
                if (!platform::TryDeduction(row.get(), "BQQTKC.SYJKBX", BQKCJE_, errors)) {
                    message = errors;
                    return -1;
                }
                field.clear();
                return 0;
            }
            message = IErrorInfo::FormatText("未填写[%s]，无需进行商业健康险税优抵扣。", itemName);
            return -1;
        });
}

KWO_PLATFORM_QUERY_CONDITION_PROPS(SYJKBX)

}  // namespace kwo
