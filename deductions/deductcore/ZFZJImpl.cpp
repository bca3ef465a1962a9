#include "deductions/deductcore/ZFZJImpl.h"

#include <array>
#include <optional>

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TKWO_ZXFJKC_ZFZJZCMXB, TKWO_ZXFJKC_SBMXB, KWO_ZXFJKC_ZFZJ_FIELDS, KWO_FIELD_PROPERTY,
                      KWO_FIELD_PROPERTY)

std::string TKWO_ZXFJKC_ZFZJZCMXB::GetTMZY() {
    return KindDigest(ZFZJKind().code, {ZXFJKCDateText(ZLRQQ_), ZXFJKCDateText(ZLRQQ_)});
}

int TKWO_ZXFJKC_ZFZJZCMXB::Verify(const std::string& params) {
    constexpr ZXFJKCOnThrow kFailed{1000001, "住房租金信息校验异常出错。"};
    return CheckRow(params, kFailed, [&](const std::string& p, std::string& message) {
        auto wants = [&p](const char* prop) { return p.empty() || p == prop; };
        if (wants("CZFLX") && CZFLX_.empty())
            message = "[出租方类型]未填写，请修改！";
        else if (wants("CZFLX") && GetCZFLXCodeDict()->IndexOfCode(CZFLX_) == -1)
            message = "[出租方类型]不正确，请修改！";
        else if (wants("FWXXDZ") && ZXFJKCBureauLength(FWXXDZ_) > 80)
            message = "[房屋坐落楼牌号]超过80个字符的长度！";
        else if (wants("FWXXDZ") && FWXXDZ_.empty())
            message = "[房屋坐落楼牌号]未填写，请修改！";
        else if (wants("ZLRQQ") && !ZXFJKCHasDate(ZLRQQ_))
            message = "[租赁日期起]未填写。";
        else if (wants("ZLRQZ") && !ZXFJKCHasDate(ZLRQZ_))
            message = "[租赁日期止]未填写。";
        else if (wants("ZLRQZ") && ZLRQQ_ > ZLRQZ_)
            message = "[租赁日期止]必须大于[租赁日期起]。";
        else if (p.empty() &&
                 (GetKCYXQQ().Format("yyyy") > GetBSND() || GetKCYXQZ().Format("yyyy") < GetBSND()))
            message = kOutsideDeductionYearText;
        if (message.empty() && p.empty() && CZFZZLX_ == GetZZLXCodeDict()->GetSFZCode() && GetCJLY() == "1" &&
            !CZFMC_.empty() && !CZFTYSHXYDM_.empty()) {
            IKWO_ZXFJKC_ZFZJZCManager* manager = GetKWO_ZXFJKC_ZFZJZCManager();
            if (manager->CheckRenYuanXX(CZFZZLX_, CZFTYSHXYDM_, CZFMC_, DateTime()) == -1)
                message = "【出租方信息】中" + manager->GetErrorInfo()->GetErrorMsg();
        }
        return message.empty() ? TKWO_ZXFJKC_SBMXB::Verify(params) : -1;
    });
}

int TKWO_ZXFJKC_ZFZJZCZB::Verify(const std::string& params) {
    return CheckHead({}, [&] {
        if (TKWO_ZXFJKC_SBZB::Verify(params) != 0 || VerifyPoXX(params) != 0)
            return -1;
        if (GetHASPO() && VerifySpouseAsPerson(GetKWO_ZXFJKC_ZFZJZCManager()) != 0)
            return -1;
        const std::vector<Ref<IKWO_ZXFJKC_SBMXB>> live = LiveRows();
        if (GetChildrenItems()->GetCount() == 0) {
            GetErrorInfo()->SetError(1, kNoDetailRowText);
            return -1;
        }
        if (!live.empty() &&
            VerifyNotExcludedBy("KWO_ZXFJKC_ZFDKZCMXB",
                                "纳税人已经采集了住房贷款扣除信息，不能再采集住房租金扣除信息。") != 0)
            return -1;
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = GetChildrenItems();
        const int system = GetSJLYCount();
        std::string text;
        for (int r = 0; r < rows->GetCount(); ++r) {
            Ref<IKWO_ZXFJKC_SBMXB> row = rows->GetSBMXB(r);
            if (!kwo::Query<IKWO_ZXFJKC_ZFZJZCMXB>(row)) {
                TraceError("TKWO_ZXFJKC_ZFZJZCZB.Verify 未实现住房租金专项附加扣除明细类。");
                GetErrorInfo()->SetError(1, "参数异常。");
                return -1;
            }
            if (row->GetCZZT() == 2 || row->GetCJLY() == "0")
                continue;
            const std::string qr = row->GetKCYXQQ().MonthText(), zr = row->GetKCYXQZ().MonthText();
            for (int i = 0; i < rows->GetCount(); ++i) {
                Ref<IKWO_ZXFJKC_SBMXB> other = rows->GetSBMXB(i);
                if (other->GetWYID() == row->GetWYID() || other->GetCZZT() == 2)
                    continue;
                const std::string qi = other->GetKCYXQQ().MonthText(), zi = other->GetKCYXQZ().MonthText();
                if (!((qr <= qi && qi <= zr) || (qr <= zi && zi <= zr) || (qi <= qr && zi >= zr)))
                    continue;
                // Rows entered here come first in the list, the imported ones after them.
                const bool rowImported = row->GetSJLY() != 1, otherImported = other->GetSJLY() != 1;
                const std::string a = std::to_string(otherImported ? i + 1 - system : i + 1);
                const std::string b = std::to_string(rowImported ? r + 1 - system : r + 1);
                std::string message;
                if (!rowImported && !otherImported)
                    message = "【明细行" + b + "】与【明细行" + a + "】租赁日期起、止存在交叉重复。";
                else if (!rowImported)
                    message = "Excel文件导入的【明细行" + a + "】与系统【明细行" + b +
                              "】租赁日期起、止存在交叉重复。";
                else if (otherImported)
                    message =
                        "Excel文件导入的【明细行" + a + "】与【明细行" + b + "】租赁日期起、止存在交叉重复。";
                else
                    message = "Excel文件导入的【明细行" + b + "】与系统【明细行" + a +
                              "】租赁日期起、止存在交叉重复。";
                GetErrorInfo()->SetError(1, message);
                return -1;
            }
            if (row->Verify(params) == -1)
                text +=
                    "【明细行" + std::to_string(r + 1) + "】:" + row->GetErrorInfo()->GetErrorMsg() + "\r\n";
        }
        if (text.empty())
            return 0;
        GetErrorInfo()->SetError(1, text);
        return -1;
    });
}

TKCJEXXArray ZXFJKCRentAmounts(const std::string& bsnd, const ZXFJKCAmountRows& live) {
    TKCJEXXArray periods;
    if (live.empty())
        return periods;
    std::vector<const ZXFJKCAmountRow*> all;
    all.reserve(live.size());
    for (const ZXFJKCAmountRow& row : live)
        all.push_back(&row);
    const std::vector<ZXFJKCAmountSpan> rows = ZXFJKCSpansOf(all);
    // A lease's standards are its city's class's, found when a month first asks for them.
    std::vector<std::optional<std::array<Amount, 12>>> standards(rows.size());
    auto standard = [&](size_t i, int m) {
        if (!standards[i]) {
            const std::string kind = RentCityClass(rows[i].row->city);
            standards[i] = kind.empty() ? std::array<Amount, 12>{} : ZXFJKCStandardsOfYear(kind, bsnd);
        }
        return (*standards[i])[static_cast<size_t>(m - 1)];
    };
    TKcMonthArray months;
    if (ZXFJKCMonthsCovered(bsnd, rows, months) && !months.empty())
        ZXFJKCPeriodsOfMonths(
            bsnd, months, [&](int m) { return ZXFJKCBestAmountOfMonth(bsnd, rows, m, standard); }, periods);
    return periods;
}

bool ZXFJKCRentAmountsOfYear(ZXFJKCAmountSource& source, const std::string& bsnd, ZXFJKCPeriodsByPayee& out,
                             std::string& error) {
    return ZXFJKCAmountsOfYear(
        source, ZFZJKind(), nullptr, {"GZCS"},
        [](ZXFJKCAmountCells& f, ZXFJKCAmountRow& row) { row.city = f.Text(6); },
        [&](const std::string&, Amount, const ZXFJKCAmountRows& rows) {
            return ZXFJKCRentAmounts(bsnd, rows);
        },
        out, error);
}

int TKWO_ZXFJKC_ZFZJZCZB::SaveZXFJKCJE(bool ownTransaction) {
    try {
        const ZXFJKCAmountRows rows = LiveAmountRows([](IKWO_ZXFJKC_SBMXB* live, ZXFJKCAmountRow& row) {
            row.city = kwo::Query<IKWO_ZXFJKC_ZFZJZCMXB>(live)->GetGZCS();
        });
        return DoSaveZXFJKCJE(ZFZJKind().code, ZXFJKCRentAmounts(GetBSND(), rows), ownTransaction);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_ZFZJZCZB.SaveZXFJKCJE]") + e.what());
        return -1;
    }
}

std::vector<ZXFJKCStoredCheck> TKWO_ZXFJKC_ZFZJZCManager::StoredChecks(const std::string&) {
    return {
        {"SELECT 1 FROM KWO_ZXFJKC_ZFZJZCMXB A WHERE A.KJYWRID = :KJYWRID AND A.BSND = :BSND AND A.NSRID = "
         ":NSRID AND A.CZZT <> 2 AND EXISTS (SELECT 1 FROM KWO_ZXFJKC_ZFZJZCMXB B WHERE B.KJYWRID = "
         "A.KJYWRID AND B.BSND = A.BSND AND B.NSRID = A.NSRID AND B.WYID <> A.WYID AND B.CZZT <> 2 AND "
         "B.ZLRQQ <= A.ZLRQQ AND A.ZLRQQ <= B.ZLRQZ)",
         kRentOverlapText}};
}

}  // namespace kwo
