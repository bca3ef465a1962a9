#include "withholding/items/TaxItemGZXJ.h"

#include <algorithm>
#include <tuple>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/IncomeNames.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/items/DeductionStandards.h"
#include "withholding/items/ItemDicts.h"

namespace kwo {

const PropList& TKWO_YKYJ_TaxItemGZXJ::ClassProps() {
    using T = TKWO_YKYJ_TaxItemGZXJ;
    static const PropList list =
        PropListBuilder<T>(TKWO_YKYJ_TaxItem::ClassProps())
            .Record<TKWO_YKYJ_BQZXKC>("BQZXKC", &T::ViewOfBQZXKC, &T::ValueIn<TKWO_YKYJ_BQZXKC, T::kBQZXKCAt>,
                                      &T::AmountIn<TKWO_YKYJ_BQZXKC, T::kBQZXKCAt>)
            .Record<TKWO_YKYJ_BQZXFJKC>("BQZXFJKC", &T::ViewOfBQZXFJKC,
                                        &T::ValueIn<TKWO_YKYJ_BQZXFJKC, T::kBQZXFJKCAt>,
                                        &T::AmountIn<TKWO_YKYJ_BQZXFJKC, T::kBQZXFJKCAt>)
            .Record<TKWO_YKYJ_BQZXFJKC>("LJZXFJKC", &T::ViewOfLJZXFJKC,
                                        &T::ValueIn<TKWO_YKYJ_BQZXFJKC, T::kLJZXFJKCAt>,
                                        &T::AmountIn<TKWO_YKYJ_BQZXFJKC, T::kLJZXFJKCAt>)
            .Record<TKWO_YKYJ_BQQTKC>("BQQTKC", &T::ViewOfBQQTKC, &T::ValueIn<TKWO_YKYJ_BQQTKC, T::kBQQTKCAt>,
                                      &T::AmountIn<TKWO_YKYJ_BQQTKC, T::kBQQTKCAt>)
            .Build();
    return list;
}

TKWO_YKYJ_TaxItemGZXJ::TKWO_YKYJ_TaxItemGZXJ(const PropList* shared) : Extends(shared) {
    TKWO_YKYJ_BQQTKC::Amounts other = BQQTKC();
    other.TJJCFY_ = false;
    other.JCFY_ = GetItemDicts()->GetYZSFYKCS();
    Store<TKWO_YKYJ_BQQTKC, kBQQTKCAt>(other);
}

Amount TKWO_YKYJ_TaxItemGZXJ::ComputeKCJJCHJ() const {
    const TKWO_YKYJ_BQQTKC::Amounts other = BQQTKC();
    return TKWO_YKYJ_BQQTKC::TotalOf(other) + TKWO_YKYJ_BQZXKC::TotalOf(BQZXKC()) +
           TKWO_YKYJ_BQZXFJKC::TotalOf(BQZXFJKC()) + other.JCFY_;
}

void TKWO_YKYJ_TaxItemGZXJ::ResetValues() {
    TKWO_YKYJ_TaxItem::ResetValues();
    // Every amount but the basic deduction and its flag, which ResetOf keeps.
    TKWO_YKYJ_BQQTKC::Amounts other = BQQTKC();
    TKWO_YKYJ_BQQTKC::ResetOf(other);
    deductions_.Clear();
    Store<TKWO_YKYJ_BQQTKC, kBQQTKCAt>(other);
}

void TKWO_YKYJ_TaxItemGZXJ::AssignFrom(IBusinessObject* source) {
    if (!source || source->GetObject() == GetObject())
        return;
    TKWO_YKYJ_TaxItem::AssignFrom(source);
    CopyPaths(source, {"BQZXKC.JBYLAOBXF",  "BQZXKC.JBYLBXF",  "BQZXKC.SYBXF",      "BQZXKC.ZFGJJ",
                       "BQZXFJKC.ZNJYZC",   "BQZXFJKC.DBYLZC", "BQZXFJKC.JXJYZC",   "BQZXFJKC.SYLRZC",
                       "BQZXFJKC.ZFDKLXZC", "BQZXFJKC.ZFZJZC", "LJZXFJKC.ZNJYZC",   "LJZXFJKC.DBYLZC",
                       "LJZXFJKC.JXJYZC",   "LJZXFJKC.SYLRZC", "LJZXFJKC.ZFDKLXZC", "LJZXFJKC.ZFZJZC",
                       "BQQTKC.NJ",         "BQQTKC.SYJKBX",   "BQQTKC.SYYLBX",     "BQQTKC.QT",
                       "BQQTKC.JCFY"});
}

TKWO_YKYJ_TaxItemGZXJ::Limits TKWO_YKYJ_TaxItemGZXJ::GetZXFJKCLimits() {
    return LimitsOf(GetSDYF());
}

TKWO_YKYJ_TaxItemGZXJ::Limits TKWO_YKYJ_TaxItemGZXJ::LimitsOf(const std::string& month) {
    auto digits = [&month](size_t count) {
        return month.size() >= count && std::all_of(month.begin(), month.begin() + static_cast<long>(count),
                                                    [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(6))
        return {};
    const int year = std::stoi(month.substr(0, 4)), m = std::stoi(month.substr(4, 2));
    if (m < 1 || m > 12)
        return {};
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    // Without the payee's leases, the rent of the highest class of each month.
    const Amount rent = CumulativeCap(dicts.get(), "0205.1", year, 1, m, [&](int at, Amount first) {
        Amount best = first;
        for (const char* cityClass : {"0205.2", "0205.3"})
            best = Amount::Max(best, dicts->GetZXFJKCBZ(cityClass, MonthText(year, at)));
        return best;
    });
    return {rent, CumulativeCap(dicts.get(), "0204", year, 1, m),
            CumulativeCap(dicts.get(), "0206", year, 1, m)};
}

void TKWO_YKYJ_TaxItemGZXJ::DoVerify(const std::string& id) {
    BaseChecks(id);
    struct Insurance {
        const char* path;
        Amount value;
        const char* label;
    };
    const TKWO_YKYJ_BQZXKC::Amounts special = BQZXKC();
    for (const Insurance& i : {Insurance{"BQZXKC.JBYLBXF", special.JBYLBXF_, kMedicalFeeName},
                               Insurance{"BQZXKC.JBYLAOBXF", special.JBYLAOBXF_, kPensionFeeName},
                               Insurance{"BQZXKC.SYBXF", special.SYBXF_, kUnemploymentFeeName}}) {
        CheckRange(i.path, i.value, i.label, id);
        CheckNegative(i.path, i.value, i.label, id);
    }
    CheckHousingFund(id);
    CheckSpecialAdditional(id);
    CheckAnnuity(id);

    const Ref<IKWO_YKYJ_BQQTKC> qtkc = GetBQQTKC();
    CheckHealthInsuranceCap(qtkc.get(), id);
    const TKWO_YKYJ_BQQTKC::Amounts other = BQQTKC();
    CheckNegative("BQQTKC.SYJKBX", other.SYJKBX_, kHealthInsuranceFeeName, id);
    CheckPensionCap(qtkc.get(), id);
    CheckNegative("BQQTKC.SYYLBX", other.SYYLBX_, kDeferredPensionFeeName, id);
    CheckNegative("BQQTKC.JCFY", other.JCFY_, "减除费用", id);
    CheckOtherQT(qtkc.get(), id);
    CheckTaxFeesNotFilled(qtkc.get(), id);
}

void TKWO_YKYJ_TaxItemGZXJ::CheckHousingFund(const std::string& id) {
    const Amount fund = BQZXKC().ZFGJJ_;
    if (fund > kMaxItemAmount) {
        AddError("BQZXKC.ZFGJJ", RangeMessage(kHousingFundName), id);
    } else if (fund > Amount()) {  // no limit is below 0: most rows hold no fund to compare
        Ref<ISysConfig> config = GetSysConfig();
        if (config->GetCheckZFGJJSX()) {
            const Amount limit = GetItemDicts()->GetZYKCGJJBySDYF(GetSDYF()).Round(2);
            if (fund > limit) {
                if (!config->GetCXGJJYXKC())
                    AddError(
                        "BQZXKC.ZFGJJ",
                        "您填写的公积金已超过本地可扣除上限" + limit.Format(2) +
                            "元，按政策规定只能按上限标准扣除，请修改。并请确认填写的收入是否已包含单位缴纳"
                            "公积金超过上限部分。",
                        id);
                else if (!HasError())
                    AddHint("BQZXKC.ZFGJJ",
                            "您填写的公积金已超过本地可扣除上限" + limit.Format(2) + "元，请注意。", id);
            }
        }
    }
    CheckNegative("BQZXKC.ZFGJJ", fund, kHousingFundName, id);
}

void TKWO_YKYJ_TaxItemGZXJ::CheckSpecialAdditional(const std::string& id) {
    const TKWO_YKYJ_BQZXFJKC::Amounts month = BQZXFJKC();
    const TKWO_YKYJ_BQZXFJKC::Amounts year = LJZXFJKC();
    if (month.ZFDKLXZC_ > Amount() && month.ZFZJZC_ > Amount())
        AddError("BQZXFJKC.ZFDKLXZC", "住房贷款利息支出和租房租金支出不允许同时填写", id);

    const Amount loan = year.ZFDKLXZC_;
    const Amount rent = year.ZFZJZC_;
    const Amount elderly = year.SYLRZC_;
    struct Cumulative {
        const char* path;
        Amount value;
        const char* message;
    };
    for (const Cumulative& c : {Cumulative{"LJZXFJKC.ZNJYZC", year.ZNJYZC_, "累计子女教育不能小于0"},
                                Cumulative{"LJZXFJKC.DBYLZC", year.DBYLZC_, "累计大病医疗不能小于0"},
                                Cumulative{"LJZXFJKC.JXJYZC", year.JXJYZC_, "累计继续教育不能小于0"},
                                Cumulative{"LJZXFJKC.SYLRZC", elderly, "累计赡养老人不能小于0"},
                                Cumulative{"LJZXFJKC.ZFDKLXZC", loan, "累计住房贷款利息不能小于0"},
                                Cumulative{"LJZXFJKC.ZFZJZC", rent, "累计住房租金不能小于0"}}) {
        if (c.value < Amount())
            AddError(c.path, c.message, id);
    }
    // The law deducts serious illness only in the annual reconciliation; a monthly amount would lower
    // the tax withheld.
    for (const auto& [path, value, label] : {std::tuple{"BQZXFJKC.DBYLZC", month.DBYLZC_, "大病医疗"},
                                             std::tuple{"LJZXFJKC.DBYLZC", year.DBYLZC_, "累计大病医疗"}})
        if (value > Amount())
            AddError(path,
                     std::string("大病医疗支出不在预扣预缴时扣除，由纳税人在次年办理综合所得年度汇算时扣除，"
                                 "请将【") +
                         label + "】改为0。",
                     id);

    if (loan > Amount() && rent > Amount()) {
        const std::string changed = GetTagValue("COL_USERCHANGE");
        if (EqualsNoCase(changed, "LJZXFJKC.ZFDKLXZC"))
            AddError("LJZXFJKC.ZFDKLXZC", "已填写了住房租金支出扣除额，不允许同时享受这两项扣除", id);
        else if (EqualsNoCase(changed, "LJZXFJKC.ZFZJZC"))
            AddError("LJZXFJKC.ZFZJZC", "已填写了住房贷款利息支出扣除额，不允许同时享受这两项扣除", id);
        else
            AddError("LJZXFJKC.ZFDKLXZC", "纳税人不得同时享受住房贷款利息专项附加扣除和住房租金专项附加扣除",
                     id);
    }

    if (loan > Amount() || rent > Amount() || elderly > Amount()) {
        const Limits limits = GetZXFJKCLimits();
        auto overLimit = [&](const char* path, Amount value, Amount limit, const char* label) {
            if (value > Amount() && value > limit)
                AddError(path, OverDeductionCapText(false, label, ShortestText(limit)), id);
        };
        overLimit("LJZXFJKC.ZFDKLXZC", loan, limits.loan, kHousingLoanDeductionName);
        overLimit("LJZXFJKC.ZFZJZC", rent, limits.rent, kRentDeductionName);
        overLimit("LJZXFJKC.SYLRZC", elderly, limits.elderly, kElderlySupportName);
    }
}

void TKWO_YKYJ_TaxItemGZXJ::CheckAnnuity(const std::string& id) {
    const Amount annuity = BQQTKC().NJ_;
    // No limit is below 0: most rows hold no annuity to compare.
    if (annuity > Amount()) {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent || agent->GetNJBABZ() != 1) {
            AddError("BQQTKC.NJ",
                     "系统未获取到本单位的年金申报资格，请到主管税务机关备案后重新获取税务局信息。", id);
        } else if (annuity > kMaxItemAmount) {
            AddError("BQQTKC.NJ", RangeMessage("年金"), id);
        } else if (Ref<ISysConfig> config = GetSysConfig(); config->GetCheckNJSX()) {
            const Amount limit = GetItemDicts()->GetZYKCNJBySDYF(GetSDYF()).Round(2);
            if (annuity > limit) {
                if (!config->GetCXNJYXKC())
                    AddError("BQQTKC.NJ",
                             "您填写的【年金】已超过本地缴存上限[" + limit.Format(2) + "]，请修改。", id);
                else if (!HasError())
                    AddHint("BQQTKC.NJ",
                            "您填写的【年金】已超过本地缴存上限[" + limit.Format(2) + "]，请注意。", id);
            }
        }
    }
    CheckNegative("BQQTKC.NJ", annuity, "年金", id);
}

}  // namespace kwo
