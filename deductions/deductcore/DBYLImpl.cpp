#include "deductions/deductcore/DBYLImpl.h"

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/core/ItemAmounts.h"
#include "framework/module/Trace.h"
#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

namespace {

// The standards' kind of the threshold of serious-illness costs.
constexpr const char* kThresholdKind = "0203.QF";

}  // namespace

KWO_FIELD_CLASS_PROPS(TKWO_ZXFJKC_DBYLMXB, TKWO_ZXFJKC_SBMXB, KWO_ZXFJKC_DBYL_FIELDS)

TKWO_ZXFJKC_DBYLMXB::TKWO_ZXFJKC_DBYLMXB() {
    SetBSND(GetBSND());
}

void TKWO_ZXFJKC_DBYLMXB::SetBSND(const std::string& value) {
    TKWO_ZXFJKC_SBMXB::SetBSND(value);
    const int year = value.size() == 4 ? std::stoi(value) : 2019;
    SetKCYXQQ(*DateTime::FromParts(std::max(year, 2019), 1, 1));
    SetKCYXQZ(*DateTime::FromParts(std::max(year, 2019), 12, 31));
}

std::string TKWO_ZXFJKC_DBYLMXB::GetTMZY() {
    return KindDigest(DBYLKind().code, {XM_, ZZLX_, ZZHM_, GJDQ_});
}

int TKWO_ZXFJKC_DBYLMXB::Verify(const std::string& params) {
    return CheckRow(params, {1000001}, [&](const std::string& p, std::string& message) {
        if (TKWO_ZXFJKC_SBMXB::Verify(params) != 0)
            return -1;
        auto wants = [&p](const char* prop) { return p.empty() || p == prop; };
        // The part borne from which the year's costs are deducted, by the standard of the record's year.
        const Amount threshold = ZXFJKCStandard(kThresholdKind, GetKCYXQQ().MonthText());
        if (wants("XM") && XM_.empty())
            message = "[患者姓名]不能为空！";
        else if (wants("GX") && GX_.empty())
            message = "[关系]不能为空！";
        else if (wants("ZZLX") && ZZLX_.empty())
            message = "[证照类型]不能为空！";
        else if (wants("ZZHM") && ZZHM_.empty())
            message = "[证照号码]不能为空！";
        else if (wants("GJDQ") && GJDQ_.empty())
            message = "[国籍地区]不能为空！";
        else if (wants("GRFDJE") && GRFDJE_ <= Amount())
            message = "[个人负担金额]必须大于0！";
        else if (wants("GRFDJE") && GRFDJE_ < threshold)
            message =
                "【" + XM_ + "】的个人负担金额小于标准起扣额度" + ShortestText(threshold) + "，无需采集。";
        else if (wants("YLZCZJE") && YLZCZJE_ <= Amount())
            message = "[医疗支出总金额]必须大于0！";
        else if (wants("YLZCZJE") && YLZCZJE_ < GRFDJE_)
            message = "【" + XM_ + "】的医疗支出总金额不能小于个人负担金额。！";
        if (!message.empty())
            return -1;
        if (p.empty() && GetCJLY() == "1") {
            IKWO_ZXFJKC_DBYLManager* manager = GetKWO_ZXFJKC_DBYLManager();
            if (manager->CheckRenYuanXX(ZZLX_, ZZHM_, XM_, GJDQ_, DateTime()) == -1) {
                GetErrorInfo()->SetError(1, "【大病医疗信息】中" + manager->GetErrorInfo()->GetErrorMsg());
                return -1;
            }
            if (manager->VerifyZZLXGJDQ(XM_, ZZLX_, ZZHM_, GJDQ_) != 0) {
                GetErrorInfo()->Assign(manager->GetErrorInfo().get());
                return -1;
            }
        }
        return 0;
    });
}

int TKWO_ZXFJKC_DBYLZB::Verify(const std::string& params) {
    return CheckHead({1000001}, [&] {
        if (TKWO_ZXFJKC_SBZB::Verify(params) != 0)
            return -1;
        if (!GetPOXM().empty() && VerifySpouseAsPerson(GetKWO_ZXFJKC_DBYLManager()) != 0)
            return -1;
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = GetChildrenItems();
        if (rows->GetCount() == 0) {
            GetErrorInfo()->SetError(1, kNoDetailRowText);
            return -1;
        }
        std::vector<std::pair<std::string, int>> seen;
        auto find = [&seen](const std::string& tmzy) {
            auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == tmzy; });
            return it == seen.end() ? -1 : it->second;
        };
        for (int i = 0; i < rows->GetCount(); ++i)
            if (Ref<IKWO_ZXFJKC_SBMXB> row = rows->GetSBMXB(i);
                row->GetCZZT() != 2 && row->GetCJLY() == "0" && find(row->GetTMZY()) < 0)
                seen.emplace_back(row->GetTMZY(), i);
        std::string errors, repeats;
        for (int i = 0; i < rows->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBMXB> row = rows->GetSBMXB(i);
            if (row->GetCZZT() == 2 || row->GetCJLY() == "0")
                continue;
            if (row->Verify(params) == -1)
                errors += (errors.empty() ? "" : "\r\n") + std::string("【明细行") + std::to_string(i + 1) +
                          "】：" + row->GetErrorInfo()->GetErrorMsg();
            if (const int q = find(row->GetTMZY()); q < 0)
                seen.emplace_back(row->GetTMZY(), i);
            else
                repeats += (repeats.empty() ? "" : "\r\n") + std::string("【明细行") + std::to_string(i + 1) +
                           "】大病支出信息已在【明细行" + std::to_string(q + 1) + "】填写过，不能重复添加。";
        }
        if (errors.empty() && repeats.empty())
            return 0;
        GetErrorInfo()->SetError(1, errors + (errors.empty() || repeats.empty() ? "" : "\r\n") + repeats);
        return -1;
    });
}

}  // namespace kwo
