#include "withholding/items/TaxItemKinds.h"

#include "declaring/rows/FigureCaptions.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/items/BonusPolicy.h"
#include "withholding/items/CategoryAccess.h"
#include "withholding/items/ItemDicts.h"

namespace kwo {

namespace {

// The rate of a payment's expenses above the fixed amount, in percent ("20").
std::string RatePercentText(const std::string& month) {
    return ShortestText(GetItemDicts()->GetZHCSBySDYF("DLJCFYBL", month) * Amount::FromYuan(100));
}

// The expenses of one payment as the standards of the month set them, in the words of the checks.
std::string FeeRule(const std::string& month) {
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    const std::string upTo = ShortestText(dicts->GetZHCSBySDYF("DEJCFYSX", month));
    return "当本期收入小于" + upTo + "时，费用等于" + ShortestText(dicts->GetZHCSBySDYF("DEJCFY", month)) +
           "，本期收入大于" + upTo + "时，费用等于本期收入的" + RatePercentText(month) + "%。";
}

bool IsImport(const std::string& params) {
    return EqualsNoCase(GetParamValue(params, "SAVETYPE"), "IMPORT_EXCEL");
}

// The deductions each kind copies from another row.
constexpr const char* kCommissionCopied[] = {"BQQTKC.NJ",   "BQQTKC.SYJKBX",  "BQQTKC.SYYLBX", "BQQTKC.QT",
                                             "BQQTKC.JCFY", "BQQTKC.YXKCDSF", "BQQTKC.ZYCB"};
constexpr const char* kDeductionsCopied[] = {"BQQTKC.NJ", "BQQTKC.SYJKBX", "BQQTKC.SYYLBX", "BQQTKC.QT",
                                             "BQQTKC.JCFY"};
constexpr const char* kBonusCopied[] = {"BQQTKC.NJ", "BQQTKC.SYJKBX", "BQQTKC.SYYLBX", "BQQTKC.QT"};
constexpr const char* kOtherCopied[] = {"BQQTKC.QT"};

// basic deduction in the total, emptied with the row, copied paths
constexpr QTKCKind kLWBCDeductions{false, true, kCommissionCopied};
constexpr QTKCKind kFeeDeductions{true, true, kDeductionsCopied};
constexpr QTKCKind kQNJDeductions{false, true, kBonusCopied};
constexpr QTKCKind kNJLQDeductions{false, false, kDeductionsCopied};
constexpr QTKCKind kJCLDHTYCXBCDeductions{true, true, kDeductionsCopied};
constexpr QTKCKind kTQTXDeductions{true, false, kOtherCopied};

}  // namespace

// ---- labour remuneration

const PropList& TKWO_YKYJ_TaxItemLWBC::ClassProps() {
    using T = TKWO_YKYJ_TaxItemLWBC;
    static const PropList list = PropListBuilder<T>(TKWO_YKYJ_TaxItem::ClassProps())
                                     .Property("BQQTKC", &T::QTKC) KWO_YKYJ_LWBC_FIELDS(KWO_FIELD_PROPERTY)
                                     .Build();
    return list;
}

TKWO_YKYJ_TaxItemLWBC::TKWO_YKYJ_TaxItemLWBC(const PropList* shared) : TQTKCItem(shared, kLWBCDeductions) {}

bool TKWO_YKYJ_TaxItemLWBC::IsCommission() const {
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    return SdxmIs(dicts->GetBXYXYDM()) || SdxmIs(dicts->GetZQJJRDM());
}

std::string TKWO_YKYJ_TaxItemLWBC::ItemKey() const {
    return StoredWYID().empty() ? TKWO_YKYJ_TaxItem::ItemKey() : StoredWYID();
}

void TKWO_YKYJ_TaxItemLWBC::Calc(const std::string&) {
    TraceScope trace("TKWO_YKYJ_TaxItemLWBC.Calc");
    try {
        if (!IsCommission()) {
            FY_ = GetDefaultFY();
            return;
        }
        Ref<ITaxItemDicts> dicts = GetItemDicts();
        FY_ = GetDefaultFY();
        BQQTKC_->SetZYCB(RateOf(GetSRE() - FY_, dicts->GetZHCSBySDYF("ZYCBBL", GetSDYF())));
        JCFY_ = dicts->GetYZSFYKCSBySDYF(GetSDYF());
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void TKWO_YKYJ_TaxItemLWBC::CheckEmploymentType(const std::string& code, const std::string& type,
                                                const std::string& id) {
    if (!SdxmIs(code))
        return;
    Ref<INsrItem> payee = GetNsrItem();
    if (payee && std::to_string(payee->GetRZSGCYLX()) != type)
        AddError("XM", EmploymentTypeRequiredText(GetItemDicts()->GetRZSGCYLXName(type)), id);
}

void TKWO_YKYJ_TaxItemLWBC::DoVerify(const std::string& id) {
    BaseChecks(id);
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    CheckEmploymentType(dicts->GetBXYXYDM(), dicts->GetBXYXYCode(), id);
    CheckEmploymentType(dicts->GetZQJJRDM(), dicts->GetZQJJRCode(), id);
    CheckDeductionsNotAboveIncome(BQQTKC_.get(), id);
    CheckNotFilled("BQQTKC.NJ", BQQTKC_->GetNJ(), "年金", id);
    CheckHealthInsuranceCap(BQQTKC_.get(), id);
    CheckNegative("BQQTKC.SYJKBX", BQQTKC_->GetSYJKBX(), kHealthInsuranceFeeName, id);
    CheckNegative("BQQTKC.SYYLBX", BQQTKC_->GetSYYLBX(), kDeferredPensionFeeName, id);
    CheckPensionCap(BQQTKC_.get(), id);
    if (FY_ != GetDefaultFY())
        AddError("FY", FeeRule(GetSDYF()), id);
    if (GetMSSD() > Amount::Max(GetSRE() - FY_, Amount())) {
        const bool general = SdxmIs(dicts->GetYBLWBCDM()) || SdxmIs(dicts->GetQTLWBCDM());
        AddError("MSSD",
                 std::string("本期免税收入不能大于(本期收入-费用)，") +
                     (general ? "其中" + FeeRule(GetSDYF())
                              : "费用等于本期收入的" + RatePercentText(GetSDYF()) + "%"),
                 id);
    }
    CheckNegative("BQQTKC.JCFY", BQQTKC_->GetJCFY(), "减除费用", id);
    CheckOtherQT(BQQTKC_.get(), id);
    if (IsCommission()) {
        CheckNegative("BQQTKC.YXKCDSF", BQQTKC_->GetYXKCDSF(), kAllowedTaxesCaption, id);
        CheckRange("BQQTKC.YXKCDSF", BQQTKC_->GetYXKCDSF(), kAllowedTaxesCaption, id);
        CheckNegative("BQQTKC.ZYCB", BQQTKC_->GetZYCB(), "展业成本", id);
        CheckRange("BQQTKC.ZYCB", BQQTKC_->GetZYCB(), "展业成本", id);
    } else {
        CheckTaxFeesNotFilled(BQQTKC_.get(), id);
    }
}

// ---- author's remuneration and royalties

template <class Self, class I>
const PropList& TFeeItem<Self, I>::ClassProps() {
    using T = Self;
    static const PropList list = PropListBuilder<T>(TKWO_YKYJ_TaxItem::ClassProps())
                                     .Property("BQQTKC", &T::QTKC)
                                     .Property("FY", &T::FYValue, &T::SetFY)
                                     .Build();
    return list;
}

template <class Self, class I>
TFeeItem<Self, I>::TFeeItem(const PropList* shared) : TQTKCItem<Self, I>(shared, kFeeDeductions) {}

template <class Self, class I>
void TFeeItem<Self, I>::FeeChecks(const std::string& id, bool withDefaultMSSD, Amount defaultMSSD) {
    IKWO_YKYJ_BQQTKC* qtkc = this->BQQTKC_.get();
    this->CheckDeductionsNotAboveIncome(qtkc, id);
    if (FY_ != this->GetDefaultFY())
        this->AddError("FY", FeeRule(this->GetSDYF()), id);
    if (withDefaultMSSD && this->GetMSSD() < defaultMSSD)
        this->AddError("MSSD", "本期免税收入不允许小于默认值" + defaultMSSD.Format(2), id);
    if (this->GetMSSD() > Amount::Max(this->GetSRE() - FY_, Amount()))
        this->AddError("MSSD", "本期免税收入不能大于（本期收入-费用），其中" + FeeRule(this->GetSDYF()), id);
    this->CheckInsurancesNotFilled(qtkc, id);
    if (withDefaultMSSD) {
        this->CheckOtherQT(qtkc, id);
        this->CheckNegative("BQQTKC.JCFY", qtkc->GetJCFY(), "减除费用", id);
    } else {
        this->CheckNegative("BQQTKC.JCFY", qtkc->GetJCFY(), "减除费用", id);
        this->CheckOtherQT(qtkc, id);
    }
    this->CheckTaxFeesNotFilled(qtkc, id);
}

template class TFeeItem<TKWO_YKYJ_TaxItemGCSD, IKWO_YKYJ_TaxItemGCSD>;
template class TFeeItem<TKWO_YKYJ_TaxItemTXQSYFSD, IKWO_YKYJ_TaxItemTXQSYFSD>;

Amount TKWO_YKYJ_TaxItemGCSD::GetDefaultMSSD() {
    return Amount::Max(Amount(),
                       RateOf(GetSRE() - FY_, GetItemDicts()->GetZHCSBySDYF("GCSDMSBL", GetSDYF())));
}

void TKWO_YKYJ_TaxItemGCSD::Calc(const std::string& params) {
    TraceScope trace("TKWO_YKYJ_TaxItemGCSD.Calc");
    try {
        FY_ = GetDefaultFY();
        const Amount defaultMSSD = GetDefaultMSSD();
        if (IsImport(params) && defaultMSSD > GetMSSD())
            SetMSSD(defaultMSSD);
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void TKWO_YKYJ_TaxItemGCSD::DoVerify(const std::string& id) {
    BaseChecks(id);
    FeeChecks(id, true, GetDefaultMSSD());
}

void TKWO_YKYJ_TaxItemTXQSYFSD::Calc(const std::string&) {
    TraceScope trace("TKWO_YKYJ_TaxItemTXQSYFSD.Calc");
    try {
        FY_ = GetDefaultFY();
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void TKWO_YKYJ_TaxItemTXQSYFSD::DoVerify(const std::string& id) {
    BaseChecks(id);
    FeeChecks(id, false, Amount());
}

// ---- annual one-off bonus

const PropList& TKWO_YKYJ_TaxItemQNJ::ClassProps() {
    using T = TKWO_YKYJ_TaxItemQNJ;
    static const PropList list = PropListBuilder<T>(TKWO_YKYJ_TaxItem::ClassProps())
                                     .Property("BQQTKC", &T::QTKC) KWO_YKYJ_QNJ_FIELDS(KWO_FIELD_PROPERTY)
                                     .Build();
    return list;
}

TKWO_YKYJ_TaxItemQNJ::TKWO_YKYJ_TaxItemQNJ(const PropList* shared) : TQTKCItem(shared, kQNJDeductions) {}

void TKWO_YKYJ_TaxItemQNJ::Calc(const std::string&) {
    TraceScope trace("TKWO_YKYJ_TaxItemQNJ.Calc");
}

int TKWO_YKYJ_TaxItemQNJ::CheckGzxjExist(std::string& message) {
    message.clear();
    try {
        Ref<IKWO_YKYJ_TaxItemManagerGZXJ> wages = GetKWO_YKYJ_CategoryManager()->GetTaxItemManagerGZXJ();
        Ref<IKWO_YKYJ_TaxQueryCondition> condition = wages->NewQueryCondition();
        condition->SetNSRID(GetNSRID());
        condition->SetSDXM(GetItemDicts()->GetZCGZXJDM());
        condition->SetPreciseQuery(true);
        Ref<IKWO_YKYJ_TaxItems> rows = wages->NewTaxItems();
        if (wages->LoadObjects(rows.get(), true, nullptr, nullptr, condition.get(), false) != 0) {
            message = wages->GetErrorInfo()->GetErrorText();
            return -1;
        }
        if (rows->GetCount() > 0)
            return 0;
        message = kNoWagesText;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_YKYJ_TaxItemQNJ.CheckGzxjExist]") + e.what());
        message = e.what();
    }
    return -1;
}

int TKWO_YKYJ_TaxItemQNJ::CheckQnjExist(std::string& message) {
    message.clear();
    try {
        Ref<IKWO_YKYJ_TaxItemManagerQNJ> bonus = GetKWO_YKYJ_CategoryManager()->GetTaxItemManagerQNJ();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const std::string month = GetSDYF();
        const std::string year = month.substr(0, 4);
        // The first of the year's other months names the bonus taxed apart; its periods count together.
        const std::string sql = FormatSQL(
            "SELECT 1, SDYF, SUM(SRE) FROM %s WHERE KJYWRID=%d AND NSRID=%q AND SDYF<>%q AND SDYF>=%q AND "
            "SDYF<=%q GROUP BY SDYF ORDER BY SDYF LIMIT 1",
            {bonus->GetTableName(), agent ? agent->GetKJYWRID() : 0, GetNSRID(), month, year + "01",
             year + "12"});
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        if (!query || !query->OpenSQL(sql)) {
            if (query)
                TraceSQLError(sql, query->GetLastErrorText());
            message = kDatabaseQueryFailedText;
            return -1;
        }
        if (query->IsEof())
            return 0;
        Ref<IDBFields> fields = query->GetFields();
        message = SecondBonusReason(month, fields->GetField(1)->AsString(), fields->GetField(2)->AsCurrency(),
                                    bonus->GetCaption());
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_YKYJ_TaxItemQNJ.CheckQnjExist]") + e.what());
        message = e.what();
    }
    return -1;
}

bool TKWO_YKYJ_TaxItemQNJ::IsNewRow() {
    // A row saved as new, or one no save has tagged yet that was not loaded from the store (an editor's,
    // an import's, a payroll program's new row): each would add a bonus to the payee's year.
    const std::string type = GetTagValue("SAVETYPE");
    return EqualsNoCase(type, "INSERT") || (type.empty() && GetTagValue("STATE") != "0");
}

void TKWO_YKYJ_TaxItemQNJ::DoVerify(const std::string& id) {
    if (IsNewRow()) {
        std::string message;
        if (CheckQnjExist(message) == -1) {
            AddError("SRE", message, id);
            return;
        }
    }
    BaseChecks(id);
    if (GetSRE() > Amount() && !BonusTaxedApart(GetSDYF()))
        AddError("SRE", BonusNotApartReason(GetSDYF()), id);
    CheckDeductionsNotAboveIncome(BQQTKC_.get(), id);
    CheckNegative("BQQTKC.JCFY", BQQTKC_->GetJCFY(), "减除费用", id);
    HintHealthInsuranceAboveCap(BQQTKC_.get(), id);
    CheckInsurancesNotFilled(BQQTKC_.get(), id);
    CheckOtherQT(BQQTKC_.get(), id);
    CheckTaxFeesNotFilled(BQQTKC_.get(), id);
}

// ---- annuity receipts

const PropList& TKWO_YKYJ_TaxItemNJLQ::ClassProps() {
    using T = TKWO_YKYJ_TaxItemNJLQ;
    static const PropList list = PropListBuilder<T>(TKWO_YKYJ_TaxItem::ClassProps())
                                     KWO_YKYJ_NJLQ_FIELDS(KWO_FIELD_PROPERTY)
                                         .Property("BQQTKC", &T::QTKC)
                                         .Build();
    return list;
}

TKWO_YKYJ_TaxItemNJLQ::TKWO_YKYJ_TaxItemNJLQ(const PropList* shared) : TQTKCItem(shared, kNJLQDeductions) {}

void TKWO_YKYJ_TaxItemNJLQ::DoVerify(const std::string& id) {
    BaseChecks(id);
    if (GetSRE() <= Amount())
        AddError("SRE", "年金领取收入不能小于等于0。", id);
    if (YWSJFE_ < Amount())
        AddError("YWSJFE", "已完税缴费额不能小于0。", id);
    CheckRange("YWSJFE", YWSJFE_, "已完税缴费额", id);
    if (QBJFE_ < YWSJFE_)
        AddError("YWSJFE", "已完税缴费额不能大于全部缴费额。", id);
    if (QBJFE_ <= Amount())
        AddError("QBJFE", "全部缴费额不能小于等于0。", id);
    if (SFYCXLQ_) {
        const char* rule =
            "当选择一次性领取余额时，分摊月份数只能填写1或者12。“分摊月份数”为12仅适用于个人出国定居或死亡后"
            "继承"
            "的情形。";
        if (FTYFS_ != 1 && FTYFS_ != 12)
            AddError("FTYFS", rule, id);
        else if (FTYFS_ == 12)
            AddHint("FTYFS", rule, id);
    } else if (FTYFS_ < 1 || FTYFS_ > 12) {
        AddError("FTYFS", "分摊月份数只能填1至12的数字。", id);
    }
    CheckDeductionsNotAboveIncome(BQQTKC_.get(), id);
    CheckNotFilled("BQQTKC.NJ", BQQTKC_->GetNJ(), "年金", id);
    CheckNegative("BQQTKC.SYJKBX", BQQTKC_->GetSYJKBX(), kHealthInsuranceFeeName, id);
    HintHealthInsuranceAboveCap(BQQTKC_.get(), id);
    CheckRange("BQQTKC.SYYLBX", BQQTKC_->GetSYYLBX(), kDeferredPensionFeeName, id);
    CheckNegative("BQQTKC.SYYLBX", BQQTKC_->GetSYYLBX(), kDeferredPensionFeeName, id);
    CheckNegative("BQQTKC.JCFY", BQQTKC_->GetJCFY(), "减除费用", id);
    CheckOtherQT(BQQTKC_.get(), id);
    CheckTaxFeesNotFilled(BQQTKC_.get(), id);
}

// ---- equity incentives

KWO_FIELD_CLASS_PROPS(TKWO_YKYJ_TaxItemGQJL, TKWO_YKYJ_TaxItem, KWO_YKYJ_GQJL_FIELDS)

void TKWO_YKYJ_TaxItemGQJL::LoadPreMonthLJSRE() {
    TraceScope trace("TKWO_YKYJ_TaxItemGQJL.LoadPreMonthLJSRE");
    try {
        const std::string month = GetSDYF();
        if (month.size() < 6)
            return;
        // The payee's latest stored month of this year before the row's own month: another year's
        // total, or the row's own stored figures, would be counted into this month's cumulative income.
        // The tax withheld up to then is that month's earlier tax and what its month run left to pay
        // (the equity results), so that the year's tax is counted once.
        const std::string table = GetKWO_YKYJ_CategoryManager()->GetTaxItemManagerGQJL()->GetTableName();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const int agentId = agent ? agent->GetKJYWRID() : 0;
        const std::string sql = FormatSQL(
            "SELECT (A.LJSRE + A.SRE + 0.0) AS SRE, (A.YKJSE + IFNULL(B.YBTSE, 0) + 0.0) AS YKJSE FROM %s A "
            "LEFT JOIN KWO_YKYJ_GRGQJLSRJSB B ON B.KJYWRID=A.KJYWRID AND B.SDYF=A.SDYF AND B.NSRID=A.NSRID "
            "AND B.SDXM=A.SDXM WHERE A.KJYWRID=%d AND A.NSRID=%q AND A.SDYF=(SELECT MAX(SDYF) FROM %s "
            "WHERE KJYWRID=%d AND NSRID=%q AND SDYF<%q AND SDYF>=%q)",
            {table, agentId, GetNSRID(), table, agentId, GetNSRID(), month, month.substr(0, 4) + "01"});
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            TraceSQLError(sql, query->GetLastErrorText());
            return;
        }
        if (!query->IsEof()) {
            LJSRE_ = query->GetFields()->GetField(0)->AsCurrency();
            SetYKJSE(query->GetFields()->GetField(1)->AsCurrency());
        }
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void TKWO_YKYJ_TaxItemGQJL::Calc(const std::string& params) {
    if (!IsImport(params))
        return;
    const std::string taken = GetTagValue("COL_USERCHANGE");
    if (taken.find("|LJSRE|") != std::string::npos)
        return;
    const Amount withheld = GetYKJSE();
    LoadPreMonthLJSRE();
    if (taken.find("|YKJSE|") != std::string::npos)
        SetYKJSE(withheld);
}

void TKWO_YKYJ_TaxItemGQJL::DoVerify(const std::string& id) {
    BaseChecks(id);
    if (LJSRE_ < Amount())
        AddError("LJSRE", "[本年累计行权收入（不含本月）]不能小于零，请检查。", id);
    const Amount income = GetSRE() + LJSRE_;
    if (GetMSSD() > income)
        AddError("MSSD", "[本年累计免税收入]不能大于[本月行权收入]+[本年累计行权收入（不含本月）]，请检查。",
                 id);
    CheckNegative("QT", QT_, kYearOtherFigure, id);
    CheckRange("QT", QT_, kYearOtherFigure, id);
    if (QT_ > Amount() && GetBZ().empty())
        AddError("BZ", "根据政策要求，填写[本年累计其他]项，需在备注中写明具体扣除项目名称。", id);
    if (QT_ > income)
        AddError("QT", "[本年累计其他]不能大于[本月行权收入]+[本年累计行权收入（不含本月）]，请检查。", id);
}

// ---- compensation for ending a labour contract

const PropList& TKWO_YKYJ_TaxItemJCLDHTYCXBC::ClassProps() {
    using T = TKWO_YKYJ_TaxItemJCLDHTYCXBC;
    static const PropList list =
        PropListBuilder<T>(TKWO_YKYJ_TaxItem::ClassProps()).Property("BQQTKC", &T::QTKC).Build();
    return list;
}

TKWO_YKYJ_TaxItemJCLDHTYCXBC::TKWO_YKYJ_TaxItemJCLDHTYCXBC(const PropList* shared)
    : TQTKCItem(shared, kJCLDHTYCXBCDeductions) {}

Amount TKWO_YKYJ_TaxItemJCLDHTYCXBC::GetDefaultMSSD() {
    return Amount::Min(ExemptCeiling(), GetSRE());
}

Amount TKWO_YKYJ_TaxItemJCLDHTYCXBC::ExemptCeiling() {
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    return dicts->GetDDZGNDPJGZ() * dicts->GetZHCSBySDYF("JCBCMSBS", GetSDYF());
}

void TKWO_YKYJ_TaxItemJCLDHTYCXBC::Calc(const std::string& params) {
    if (IsImport(params) && GetMSSD().IsZero())
        SetMSSD(GetDefaultMSSD());
}

void TKWO_YKYJ_TaxItemJCLDHTYCXBC::DoVerify(const std::string& id) {
    BaseChecks(id);
    if (GetSRE() < BQQTKC_->GetBQQTKCHJ())
        AddError("SRE", "本期其他扣除不能大于一次性补偿收入，请检查。", id);
    if (GetMSSD() > ExemptCeiling())
        AddError("MSSD", "免税收入不能大于本地年平均工资的3倍", id);
    CheckInsurancesNotFilled(BQQTKC_.get(), id);
    CheckOtherQT(BQQTKC_.get(), id);
    CheckNegative("BQQTKC.JCFY", BQQTKC_->GetJCFY(), "减除费用", id);
    CheckTaxFeesNotFilled(BQQTKC_.get(), id);
}

// ---- early retirement

const PropList& TKWO_YKYJ_TaxItemTQTX::ClassProps() {
    using T = TKWO_YKYJ_TaxItemTQTX;
    static const PropList list = PropListBuilder<T>(TKWO_YKYJ_TaxItem::ClassProps())
                                     KWO_YKYJ_TQTX_FIELDS(KWO_FIELD_PROPERTY)
                                         .Property("BQQTKC", &T::QTKC)
                                         .Build();
    return list;
}

TKWO_YKYJ_TaxItemTQTX::TKWO_YKYJ_TaxItemTQTX(const PropList* shared) : TQTKCItem(shared, kTQTXDeductions) {
    // The yearly basic deduction (twelve of the current month's) until the row says otherwise.
    NJJCFY_ = GetItemDicts()->GetYZSFYKCS() * 12;
    BQQTKC_->SetJCFY(JCFY_);
}

void TKWO_YKYJ_TaxItemTQTX::Calc(const std::string&) {
    JCFY_ = (NJJCFY_ * YearNum_).Round(2);
    BQQTKC_->SetJCFY(JCFY_);
}

void TKWO_YKYJ_TaxItemTQTX::DoVerify(const std::string& id) {
    BaseChecks(id);
    if (GetSRE() <= Amount())
        AddError("SRE", "一次性补贴收入不能小于等于0", id);
    if (YearNum_ <= 0)
        AddError("YEARNUM", "分摊年度数不能小于等于0", id);
    else if (YearNum_ >= 100)
        AddError("YEARNUM", "分摊年度数不能大于99", id);
    CheckInsurancesNotFilled(BQQTKC_.get(), id);
    CheckNegative("BQQTKC.QT", BQQTKC_->GetQT(), "其他", id);
    CheckRange("BQQTKC.QT", BQQTKC_->GetQT(), "其他", id);
    CheckNegative("BQQTKC.JCFY", BQQTKC_->GetJCFY(), "减除费用", id);
    if (BQQTKC_->GetQT() > Amount() && GetBZ().empty())
        AddError("BZ", kOtherDeductionRemarkText, id);
    CheckTaxFeesNotFilled(BQQTKC_.get(), id);
}

}  // namespace kwo
