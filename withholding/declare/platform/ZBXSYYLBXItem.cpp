#include "withholding/declare/platform/ZBXSYYLBXItem.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/declare/platform/PlatformSupport.h"
#include "withholding/items/TaxItems.h"

namespace kwo {

const PropList& TKWO_YKYJ_ZBXSYYLBXItem::ClassProps() {
    using T = TKWO_YKYJ_ZBXSYYLBXItem;
    static const PropList list = [] {
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_YKYJ_ZBXSYYLBX_FIELDS_A(KWO_FIELD_PROPERTY);
        b.Property("DKZTCaption", [](const T& t) { return platform::DKZTCaption(t.DKZT_); });
        b KWO_YKYJ_ZBXSYYLBX_FIELDS_B(KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

std::string TKWO_YKYJ_ZBXSYYLBXItem::GetDKZTCaption() {
    return platform::DKZTCaption(DKZT_);
}

std::string TKWO_YKYJ_ZBXSYYLBXItem::CheckFields(std::string& field) {
    field = "SYYLZHBH";
    if (SYYLZHBH_.empty())
        return kPensionAccountEmptyText;
    if (Utf8Length(SYYLZHBH_) > 50)
        return kPensionAccountTooLongText;
    field = "SBKCYF";
    if (SBKCYF_.empty())
        return "【申报扣除月份】不能为空。";
    field = "BSJYM";
    if (BSJYM_.empty())
        return kCheckCodeEmptyText;
    if (BSJYM_.size() != 4 || !std::all_of(BSJYM_.begin(), BSJYM_.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return kCheckCodeDigitsText;
    field.clear();
    return {};
}

int TKWO_YKYJ_ZBXSYYLBXItem::Verify(IKWO_YKYJ_TaxItems* taxItems, std::string& field,
                                    const std::string& params, std::string& message) {
    return platform::VerifyRecord(
        "TKWO_YKYJ_ZBXSYYLBXItem.Verify", field, params, message,
        [this](std::string& f) { return CheckFields(f); },
        [&](const std::string& itemName) {
            field = "SYYLBX";
            const std::vector<Ref<IKWO_YKYJ_TaxItem>> rows = platform::RowsOfPayee(taxItems, ZZLX_, ZZHM_);
            if (rows.empty()) {
                message = IErrorInfo::FormatText("未填写[%s]，无需进行税延养老险税优抵扣。", itemName);
                return -1;
            }
            // One cap per payee and month: over the payee's whole income of the item, taken on its first row.
            Amount income;
            for (const Ref<IKWO_YKYJ_TaxItem>& row : rows) {
                const Amount own = platform::RowAmount(row.get(), "BQQTKC.SYYLBX");
                if (own > Amount()) {
                    message = IErrorInfo::FormatText(
                        "已在[%s]项目中税前扣除[税延养老保险]%s，无需进行税延养老险税优抵扣。", itemName,
                        own.Format(2));
                    return -1;
                }
                income += row->GetSRE();
            }
            // The month's cap is the payee's, not the item's: a deduction already carried by the rows of
            // another income item (an earlier import into it, or an entry) leaves none for this one.
            std::string takenSdxm;
            Amount taken;
            if (!platform::StoredDeduction("SYYLBX", rows.front()->GetNSRID(), takenSdxm, taken)) {
                message = kDatabaseFailureText;
                return -1;
            }
            if (taken > Amount()) {
                message = IErrorInfo::FormatText(
                    "已在[%s]项目中税前扣除[税延养老保险]%s，无需进行税延养老险税优抵扣。",
                    platform::ItemName(takenSdxm), taken.Format(2));
                return -1;
            }
            const Amount cap = platform::PensionCap(income);
            if (BQKCJE_ > cap) {
                field = "YDBF";
                message = IErrorInfo::FormatText(
                    "【月度保费】或【月度平均保费】超过税延养老保险费的扣除上限【%"
                    "s】，系统已为您按照允许扣除的上限扣除，请注意。",
                    cap.Format(2));
            }
            std::string errors;
            if (!platform::TryDeduction(rows.front().get(), "BQQTKC.SYYLBX", Amount::Min(cap, BQKCJE_),
                                        errors)) {
                field = "SYYLBX";
                message += errors;
                return -1;
            }
            return 0;
        });
}

KWO_PLATFORM_QUERY_CONDITION_PROPS(SYYLBX)

}  // namespace kwo
