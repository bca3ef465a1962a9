#include "deductions/deductcore/ZFDKImpl.h"

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

namespace {

const char* const kFundLoan = "1";
const char* const kCommercialLoan = "2";

DateTime MonthStart(DateTime d) {
    return DateTime::FromParts(d.Year(), d.Month(), 1).value_or(DateTime());
}

DateTime MonthEnd(DateTime d) {
    return DateTime::FromParts(d.Year(), d.Month(), DaysInMonth(d.Year(), d.Month())).value_or(DateTime());
}

DateTime Day(int y, int m, int d) {
    return DateTime::FromParts(y, m, d).value_or(DateTime());
}

}  // namespace

// ---- loan

KWO_FIELD_CLASS_PROPS(TKWO_ZXFJKC_DKFSItem, TKWO_ZXFJKC_SBMXB, KWO_ZXFJKC_DKFS_FIELDS, KWO_FIELD_PROPERTY,
                      KWO_FIELD_PROPERTY)

bool TKWO_ZXFJKC_DKFSItem::HasLoanData() {
    return ZXFJKCHasDate(SCHKRQ_) || !DKHTBH_.empty() || DKQX_ > 0;
}

void TKWO_ZXFJKC_DKFSItem::Derive() {
    if (!ZXFJKCHasDate(SCHKRQ_))
        return;
    const int year = std::stoi(GetBSND().empty() ? std::string("2019") : GetBSND());
    SetKCYXQQ(std::max({Day(year, 1, 1), Day(2019, 1, 1), MonthStart(SCHKRQ_)}));
    if (DKQX_ <= 0)
        return;
    DKJSRQ_ = SCHKRQ_.AddMonths(DKQX_ - 1);
    // The end of the declaration year, not of the income month's: a head of another year keeps its own.
    SetKCYXQZ(std::min({MonthEnd(DKJSRQ_), Day(9999, 1, 31), Day(year, 12, 31)}));
}

int TKWO_ZXFJKC_DKFSItem::Verify(const std::string& params) {
    if (!HasLoanData())
        return 0;
    return ZXFJKCRunCheck(*GetErrorInfo(), GetClassName(), {}, [&](std::string& message) {
        std::string p = ZXFJKCVerifyProp(params);
        if (const size_t underscore = p.find('_'); underscore != std::string::npos)
            p = p.substr(underscore + 1);
        auto wants = [&p](const char* prop) { return p.empty() || p == prop; };
        if (wants("DKHTBH") && DKHTBH_.empty())
            message = "[贷款合同编号]未填写。";
        else if (wants("JRJGMC") && DKFS_ == kCommercialLoan && JRJGMC_.empty())
            message = "[贷款银行]未填写。";
        else if (wants("SCHKRQ") && SCHKRQ_.IsNoDate())
            message = "[首次还款日期]未填写。";
        else if (wants("SCHKRQ") && !ZXFJKCHasDate(SCHKRQ_))
            message = "[首次还款日期]不正确。";
        else if (wants("DKQX") && DKQX_ <= 0)
            message = "[贷款期限]必须大于0。";
        if (message.empty()) {
            if (wants("SCHKRQ") || wants("DKQX"))
                Derive();
            if (wants("KCYXQQ") && MonthStart(GetKCYXQQ()) < std::max(Day(2019, 1, 1), MonthStart(SCHKRQ_)))
                message = "[扣除有效期起]不能小于【Max（首次还款日期，政策生效日期起）】。";
            else if (wants("KCYXQZ") && MonthEnd(GetKCYXQZ()) > std::min(Day(9999, 1, 31), MonthEnd(DKJSRQ_)))
                message = "[扣除有效期止]不能大于【Min（贷款结束日期，政策生效日期止）】。";
            else if (p.empty() &&
                     (GetKCYXQQ().Format("yyyy") > GetBSND() || GetKCYXQZ().Format("yyyy") < GetBSND()))
                message = kOutsideDeductionYearText;
        }
        return message.empty() ? TKWO_ZXFJKC_SBMXB::Verify(params) : -1;
    });
}

// ---- home

KWO_FIELD_CLASS_PROPS(TKWO_ZXFJKC_ZFDKZCMXB, TKWO_ZXFJKC_SBMXB, KWO_ZXFJKC_ZFDK_FIELDS, KWO_FIELD_PROPERTY,
                      KWO_FIELD_PROPERTY)

TKWO_ZXFJKC_ZFDKZCMXB::TKWO_ZXFJKC_ZFDKZCMXB()
    : gjj_(new TKWO_ZXFJKC_DKFSItem), syd_(new TKWO_ZXFJKC_DKFSItem) {
    // The payee is the borrower and takes the whole deduction until told otherwise.
    SFJKR_ = 1;
    FPBL_ = Amount::FromYuan(100);
    gjj_->SetDKFS(kFundLoan);
    syd_->SetDKFS(kCommercialLoan);
    SetWYID(TKWO_ZXFJKC_SBMXB::GetWYID());
}

void TKWO_ZXFJKC_ZFDKZCMXB::SetKJYWRID(int value) {
    TKWO_ZXFJKC_SBMXB::SetKJYWRID(value);
    for (IKWO_ZXFJKC_DKFSItem* loan : {gjj_.get(), syd_.get()})
        loan->SetKJYWRID(value);
}

void TKWO_ZXFJKC_ZFDKZCMXB::SetNSRID(const std::string& value) {
    TKWO_ZXFJKC_SBMXB::SetNSRID(value);
    for (IKWO_ZXFJKC_DKFSItem* loan : {gjj_.get(), syd_.get()})
        loan->SetNSRID(value);
}

void TKWO_ZXFJKC_ZFDKZCMXB::SetWYID(const std::string& value) {
    TKWO_ZXFJKC_SBMXB::SetWYID(value);
    for (IKWO_ZXFJKC_DKFSItem* loan : {gjj_.get(), syd_.get()})
        loan->SetWYID(value);
}

void TKWO_ZXFJKC_ZFDKZCMXB::SetBSND(const std::string& value) {
    TKWO_ZXFJKC_SBMXB::SetBSND(value);
    for (IKWO_ZXFJKC_DKFSItem* loan : {gjj_.get(), syd_.get()})
        loan->SetBSND(value);
}

void TKWO_ZXFJKC_ZFDKZCMXB::SetCJLY(const std::string& value) {
    for (IKWO_ZXFJKC_DKFSItem* loan : {gjj_.get(), syd_.get()})
        loan->SetCJLY(value);
}

std::string TKWO_ZXFJKC_ZFDKZCMXB::GetCJLY() {
    const bool fund = gjj_->HasLoanData(), commercial = syd_->HasLoanData();
    if (fund && commercial)
        return gjj_->GetCJLY() == "0" || syd_->GetCJLY() == "0" ? "0" : "1";
    if (commercial)
        return syd_->GetCJLY();
    if (fund)
        return gjj_->GetCJLY();
    return {};
}

std::string TKWO_ZXFJKC_ZFDKZCMXB::GetTMZY() {
    if (GetCJLY() == "0")
        return TKWO_ZXFJKC_SBMXB::GetTMZY();
    const std::string digest = DigestOf(ZFDKKind().code + "#" + GetBSND() + "##");
    return GetDefaultBaseFuncs()->ContentDigest(digest);
}

int TKWO_ZXFJKC_ZFDKZCMXB::Verify(const std::string& params) {
    constexpr ZXFJKCOnThrow kFailed{1000001, "住房贷款明细数据校验出错。"};
    return CheckRow(params, kFailed, [&](const std::string& p, std::string& message) {
        auto wants = [&p](const char* prop) { return p.empty() || p == prop; };
        if (wants("FWZSLX") && FWZSLX_.empty())
            message = "[房屋证书类型]未填写，请修改！";
        else if (wants("FWZSLX") && GetFWZSLXCodeDict()->IndexOfCode(FWZSLX_) == -1)
            message = "[房屋证书类型]填写不正确，请修改！";
        else if (wants("FWZSBH") && FWZSBH_.empty())
            message = "[房屋证书号]未填写，请修改！";
        else if (wants("FWZLDZ_XXDZ") && ZXFJKCBureauLength(FWZLDZ_XXDZ_) > 80)
            message = "[房屋坐落地址（详细地址）]超过80个字符的长度！";
        else if (wants("FWZLDZ_XXDZ") && FWZLDZ_XXDZ_.empty())
            message = "[房屋坐落地址（详细地址）]未填写，请修改！";
        if (message.empty()) {
            for (const Ref<IKWO_ZXFJKC_DKFSItem>& loan : {gjj_, syd_})
                if (loan->Verify(params) == -1) {
                    message = loan->GetErrorInfo()->GetErrorMsg();
                    break;
                }
        }
        if (message.empty() && p.empty() && !gjj_->HasLoanData() && !syd_->HasLoanData())
            message = "[贷款信息未填写]未填写。";
        return 0;
    });
}

// ---- head

int TKWO_ZXFJKC_ZFDKZCZB::Verify(const std::string& params) {
    return CheckHead({1, "住房贷款信息校验出错。"}, [&] {
        if (TKWO_ZXFJKC_SBZB::Verify(params) != 0 || VerifyPoXX(params) != 0)
            return -1;
        // The spouse is checked as a person, all three fields together: a check of one field runs it only
        // for a spouse field and once the other two are given, so that a spouse still being typed in (or
        // a house field) gets no message about another field.
        const std::string prop = ZXFJKCVerifyProp(params);
        const bool spouseField = prop == "POXM" || prop == "POZZLX" || prop == "POZZHM";
        const bool spouseGiven = !GetPOXM().empty() && !GetPOZZLX().empty() && !GetPOZZHM().empty();
        if (GetHASPO() && (prop.empty() || (spouseField && spouseGiven)) &&
            VerifySpouseAsPerson(GetKWO_ZXFJKC_ZFDKZCManager()) != 0)
            return -1;
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = GetChildrenItems();
        if (rows->GetCount() != 1) {
            GetErrorInfo()->SetError(
                1, rows->GetCount() == 0 ? kNoDetailRowText : "贷款的住房每个纳税人只能填写一条。");
            return -1;
        }
        Ref<IKWO_ZXFJKC_SBMXB> home = rows->GetSBMXB(0);
        if (home->GetCZZT() == 2)
            return 0;
        if (VerifyNotExcludedBy("KWO_ZXFJKC_ZFZJZCMXB",
                                "纳税人已经采集了住房租金扣除信息，不能再采集住房贷款扣除信息。") != 0)
            return -1;
        if (home->Verify(params) == -1) {
            GetErrorInfo()->Assign(home->GetErrorInfo().get());
            return -1;
        }
        return 0;
    });
}

int TKWO_ZXFJKC_ZFDKZCZB::SaveZXFJKCJE(bool ownTransaction) {
    try {
        TKCJEXXArray periods;
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = GetChildrenItems();
        Ref<IKWO_ZXFJKC_ZFDKZCMXB> home = kwo::Query<IKWO_ZXFJKC_ZFDKZCMXB>(rows->GetSBMXB(0));
        // A home deleted since it was sent deducts nothing while its deletion waits to be declared.
        if (home && home->GetCZZT() != 2) {
            KCJEXX period;
            Ref<IKWO_ZXFJKC_DKFSItem> fund = home->GetGJJDKItem(), commercial = home->GetSYDKItem();
            if (fund->HasLoanData() && commercial->HasLoanData()) {
                period.KCYXQQ = std::min(fund->GetKCYXQQ(), commercial->GetKCYXQQ());
                period.KCYXQZ = std::max(fund->GetKCYXQZ(), commercial->GetKCYXQZ());
            } else if (IKWO_ZXFJKC_DKFSItem* loan = fund->HasLoanData()         ? fund.get()
                                                    : commercial->HasLoanData() ? commercial.get()
                                                                                : nullptr) {
                period.KCYXQQ = loan->GetKCYXQQ();
                period.KCYXQZ = loan->GetKCYXQZ();
            }
            period.KCJE = home->GetFPBL() * ZXFJKCStandard(ZFDKKind().code, period.KCYXQQ.MonthText()) / 100;
            period.YDBZ = 1;
            periods.push_back(period);
        }
        return DoSaveZXFJKCJE(ZFDKKind().code, periods, ownTransaction);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_ZFDKZCZB.SaveZXFJKCJE]") + e.what());
        GetErrorInfo()->SetError(1, "保存贷款信息扣除金额出错。");
        return -1;
    }
}

bool TKWO_ZXFJKC_ZFDKZCZB::WriteRowExtras(IDBMechanism* db, IKWO_ZXFJKC_SBMXB* row, const std::string& wyid) {
    Ref<IKWO_ZXFJKC_ZFDKZCMXB> home = kwo::Query<IKWO_ZXFJKC_ZFDKZCMXB>(row);
    if (!home)
        return false;
    Ref<IDBCommand> cmd = ZXFJKCCommand(
        db,
        "INSERT OR REPLACE INTO KWO_ZXFJKC_ZFDKLXB (KJYWRID, BSND, NSRID, WYID, DKFS, JRJGMC, DKHTBH, "
        "SCHKRQ, "
        "DKQX, DKJSRQ, DKJE, KCYXQQ, KCYXQZ, CJLY) VALUES (:KJYWRID, :BSND, :NSRID, :WYID, :DKFS, :JRJGMC, "
        ":DKHTBH, :SCHKRQ, :DKQX, :DKJSRQ, :DKJE, :KCYXQQ, :KCYXQZ, :CJLY)");
    for (const Ref<IKWO_ZXFJKC_DKFSItem>& loan : {home->GetGJJDKItem(), home->GetSYDKItem()}) {
        if (!ZXFJKCExecute(cmd.get(),
                           {std::to_string(GetKJYWRID()), GetBSND(), GetNSRID(), wyid, loan->GetDKFS(),
                            loan->GetJRJGMC(), loan->GetDKHTBH(), ZXFJKCDateText(loan->GetSCHKRQ()),
                            std::to_string(loan->GetDKQX()), ZXFJKCDateText(loan->GetDKJSRQ()),
                            loan->GetDKJE().Format(2), ZXFJKCDateText(loan->GetKCYXQQ()),
                            ZXFJKCDateText(loan->GetKCYXQZ()), loan->GetCJLY()}))
            return false;
    }
    // The loans follow the home's new id once the save is done.
    return true;
}

bool TKWO_ZXFJKC_ZFDKZCZB::LoadRowExtras(IKWO_ZXFJKC_SBMXB* row) {
    Ref<IKWO_ZXFJKC_ZFDKZCMXB> home = kwo::Query<IKWO_ZXFJKC_ZFDKZCMXB>(row);
    if (!home)
        return false;
    home->SetWYID(row->GetWYID());
    Ref<IDBQuery> query =
        ZXFJKCQuery(GetDBMechanism().get(),
                    "SELECT DKFS, JRJGMC, DKHTBH, SCHKRQ, DKQX, DKJSRQ, DKJE, KCYXQQ, KCYXQZ, CJLY FROM "
                    "KWO_ZXFJKC_ZFDKLXB "
                    "WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND AND WYID = :WYID");
    Ref<IDBParamList> params = query->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(GetKJYWRID());
    params->ParamByName("NSRID")->SetAsString(GetNSRID());
    params->ParamByName("BSND")->SetAsString(GetBSND());
    params->ParamByName("WYID")->SetAsString(row->GetWYID());
    if (!query->Open())
        return false;
    for (; !query->IsEof(); query->Next()) {
        Ref<IDBFields> f = query->GetFields();
        const std::string dkfs = f->GetField(0)->AsString();
        Ref<IKWO_ZXFJKC_DKFSItem> loan = dkfs == kFundLoan         ? home->GetGJJDKItem()
                                         : dkfs == kCommercialLoan ? home->GetSYDKItem()
                                                                   : Ref<IKWO_ZXFJKC_DKFSItem>();
        if (!loan)
            continue;
        loan->SetJRJGMC(f->GetField(1)->AsString());
        loan->SetDKHTBH(f->GetField(2)->AsString());
        loan->SetSCHKRQ(f->GetField(3)->AsDateTime());
        loan->SetDKQX(f->GetField(4)->AsInteger());
        loan->SetDKJSRQ(f->GetField(5)->AsDateTime());
        loan->SetDKJE(f->GetField(6)->AsCurrency());
        loan->SetKCYXQQ(f->GetField(7)->AsDateTime());
        loan->SetKCYXQZ(f->GetField(8)->AsDateTime());
        loan->SetCJLY(f->GetField(9)->AsString());
    }
    return true;
}

std::vector<ZXFJKCStoredCheck> TKWO_ZXFJKC_ZFDKZCManager::StoredChecks(const std::string&) {
    // Rows marked deleted count for neither side: they only wait for their deletion to be declared.
    return {
        {"SELECT 1 FROM KWO_ZXFJKC_ZFDKZCMXB A WHERE A.KJYWRID = :KJYWRID AND A.BSND = :BSND AND A.NSRID = "
         ":NSRID AND A.CZZT <> 2 AND EXISTS (SELECT 1 FROM KWO_ZXFJKC_ZFZJZCMXB B WHERE B.KJYWRID = "
         "A.KJYWRID AND B.BSND = A.BSND AND B.NSRID = A.NSRID AND B.CZZT <> 2)",
         " 同时采集了住房租金支出和住房贷款利息支出。"}};
}

}  // namespace kwo
