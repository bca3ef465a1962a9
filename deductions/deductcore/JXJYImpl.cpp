#include "deductions/deductcore/JXJYImpl.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <unordered_map>

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

namespace {

const char* const kCertificateTable = "KWO_ZXFJKC_FXLJYMXB";
const std::vector<std::string>& CertificateColumns() {
    static const std::vector<std::string> columns = {KWO_ZXFJKC_FXLJY_FIELDS(KWO_FIELD_NAME)};
    return columns;
}

DateTime Day(int y, int m, int d) {
    return DateTime::FromParts(y, m, d).value_or(DateTime());
}

// One line more of a check's report.
void Join(std::string& text, const std::string& line) {
    text += (text.empty() ? "" : "\r\n") + line;
}

std::string RowLine(const char* pattern, int n) {
    std::string text = pattern;
    text.replace(text.find("%d"), 2, std::to_string(n));
    return text;
}

// The names of a list's rows for its checks: the line of a row whose key another entered row took
// first, and the head of a row's own failures (both with %d for the row's number).
struct ListLines {
    const char* duplicate;
    const char* failed;
};

// Checks the entered rows of a list (live, not downloaded: CJLY other than "0"), each by its own check
// after |prepare|, where no two may share a key and none the key of a downloaded row; the rows'
// failures are added to |errors|.
template <class RowAt, class Key, class Prepare>
void VerifyEntered(int count, RowAt rowAt, Key key, Prepare prepare, ListLines lines,
                   const std::string& params, std::string& errors) {
    std::set<std::string> taken;
    for (int i = 0; i < count; ++i)
        if (auto e = rowAt(i); e && e->GetCZZT() != 2 && e->GetCJLY() == "0")
            taken.insert(key(*e));
    for (int i = 0; i < count; ++i) {
        auto e = rowAt(i);
        if (!e || e->GetCZZT() == 2 || e->GetCJLY() == "0")
            continue;
        prepare(*e);
        if (!taken.insert(key(*e)).second)
            errors += RowLine(lines.duplicate, i + 1) + "\r\n";
        else if (e->Verify(params) != 0)
            Join(errors, RowLine(lines.failed, i + 1) + e->GetErrorInfo()->GetErrorMsg());
    }
}

}  // namespace

// ---- degree entry

KWO_FIELD_CLASS_PROPS(TKWO_ZXFJKC_XLJYMXB, TKWO_ZXFJKC_SBMXB, KWO_ZXFJKC_XLJY_FIELDS)

std::string TKWO_ZXFJKC_XLJYMXB::GetTMZY() {
    return KindDigest(JXJYKind().code + "#XLJXJY", {JYJD_});
}

int TKWO_ZXFJKC_XLJYMXB::Verify(const std::string& params) {
    return CheckRow(params, {}, [&](const std::string& p, std::string& message) {
        auto wants = [&p](const char* prop) { return p.empty() || p == prop; };
        const int year = std::stoi(GetBSND());
        if (wants("JYJD") && JYJD_.empty()) {
            message = "[教育阶段]不能为空！";
        } else if (wants("JYJD") && GetEduPhaseCodeDict()->IndexOfDegreeStage(JYJD_) == -1) {
            message = "[教育阶段]不正确！";
        } else if (wants("RXSJ") && !ZXFJKCHasDate(RXSJ_)) {
            message = "[入学时间起]不正确！";
        } else if (wants("BYSJ") && !ZXFJKCHasDate(BYSJ_)) {
            message = "[(预计)毕业时间]不正确！";
        } else if (wants("BYSJ") && RXSJ_ < DateTime()) {
            message = "[入学时间起]不正确！";
        } else if (wants("BYSJ") && BYSJ_ < RXSJ_) {
            message = "[(预计)毕业时间]必须大于[入学时间起]";
        }
        if (message.empty() && wants("RXSJ"))
            SetKCYXQQ(std::max({Day(RXSJ_.Year(), RXSJ_.Month(), 1), Day(2019, 1, 1), Day(year, 1, 1)}));
        if (message.empty() && wants("BYSJ"))
            SetKCYXQZ(std::min(Day(BYSJ_.Year(), BYSJ_.Month(), BYSJ_.DaysInMonth()), Day(year, 12, 31)));
        if (message.empty() && p.empty()) {
            if (GetKCYXQQ().Year() > year || GetKCYXQZ().Year() < year)
                message = kOutsideDeductionYearText;
            else if (GetKCYXQQ().Format("yyyyMMdd") > GetKCYXQZ().Format("yyyyMMdd"))
                message = "[预计毕业时间]需要大于等于[政策生效日期]，请重新选择日期!";
        }
        return 0;
    });
}

// ---- certificate

KWO_FIELD_CLASS_PROPS(TKWO_ZXFJKC_FXLJYMXB, TKWO_ZXFJKC_SBMXB, KWO_ZXFJKC_FXLJY_FIELDS)

std::string TKWO_ZXFJKC_FXLJYMXB::GetTMZY() {
    return KindDigest(JXJYKind().code + "#FXLJXJY", {FZJG_, ZSBH_});
}

int TKWO_ZXFJKC_FXLJYMXB::Verify(const std::string& params) {
    return CheckRow(params, {}, [&](const std::string& p, std::string& message) {
        if (TKWO_ZXFJKC_SBMXB::Verify(params) != 0)
            return -1;
        auto wants = [&p](const char* prop) { return p.empty() || p == prop; };
        Ref<IJXJYLXCodeDict> types = GetJXJYLXCodeDict();
        if (wants("JXJYLX") && JXJYLX_.empty()) {
            message = "[继续教育类型]不能为空！";
        } else if (wants("JXJYLX") && types->IndexOfCode(JXJYLX_) == -1) {
            message = "[继续教育类型]不正确！";
        } else if (wants("ZSQDSJ") && !ZXFJKCHasDate(ZSQDSJ_)) {
            message = "发证(批准)日期不正确！";
        } else if (wants("ZSQDSJ") && ZSQDSJ_.Format("yyyy") != GetBSND()) {
            message = "发证（批准）日期不是当前扣除年度，无法采集。";
        } else if (wants("ZSQDSJ") && ZSQDSJ_ > DateTime::Now()) {
            message = "发证（批准）日期不得大于系统当前日期。";
        } else if (wants("ZSMC") && ZSMC_.empty()) {
            message = "[证书名称]不能为空！";
        } else if (wants("ZSMC") && ((JXJYLX_ == types->GetJNRYTypeCode() &&
                                      GetJNRYZYZGCodeDict()->IndexOfCode(ZSMC_) == -1) ||
                                     (JXJYLX_ == types->GetZYJSRYTypeCode() &&
                                      GetZYJSRYZYZGCodeDict()->IndexOfCode(ZSMC_) == -1))) {
            message = "[证书名称]不正确！";
        } else if (wants("ZSBH") && ZSBH_.empty()) {
            message = "[证书编号]不能为空！";
        } else if (wants("FZJG") && FZJG_.empty()) {
            message = "[发证机关]不能为空！";
        }
        if (!message.empty())
            return -1;
        if (wants("ZSQDSJ")) {
            SetKCYXQQ(Day(ZSQDSJ_.Year(), 1, 1));
            SetKCYXQZ(Day(ZSQDSJ_.Year(), 12, 31));
        }
        return 0;
    });
}

// ---- head

TKWO_ZXFJKC_JXJYZB::TKWO_ZXFJKC_JXJYZB() : certificates_(new TKWO_ZXFJKC_FXLJYMXBItems) {}

void TKWO_ZXFJKC_JXJYZB::SetXLJYChildren(IKWO_ZXFJKC_SBMXBItems* value) {
    SetChildrenItems(value ? value : new TKWO_ZXFJKC_XLJYMXBItems);
}

void TKWO_ZXFJKC_JXJYZB::SetFXLJYChildren(IKWO_ZXFJKC_SBMXBItems* value) {
    // Neither list is ever absent: a head without certificates has an empty one.
    certificates_ = value ? Ref<IKWO_ZXFJKC_SBMXBItems>(value)
                          : Ref<IKWO_ZXFJKC_SBMXBItems>(new TKWO_ZXFJKC_FXLJYMXBItems);
}

bool TKWO_ZXFJKC_JXJYZB::AddChildItem(int kind) {
    try {
        Ref<IKWO_ZXFJKC_SBMXB> row = kind == 0 ? NewRow() : Ref<IKWO_ZXFJKC_SBMXB>(new TKWO_ZXFJKC_FXLJYMXB);
        row->SetKJYWRID(GetKJYWRID());
        row->SetNSRID(GetNSRID());
        row->SetBSND(GetBSND());
        (kind == 0 ? GetChildrenItems() : certificates_)->AddSBMXB(row.get());
        return true;
    } catch (const std::exception& e) {
        TraceError("[TKWO_ZXFJKC_JXJYZB.AddChildItem]" + std::string(e.what()));
        return false;
    }
}

void TKWO_ZXFJKC_JXJYZB::AssignExtra(IKWO_ZXFJKC_Base* source) {
    TKWO_ZXFJKC_SBZB::AssignExtra(source);
    if (Ref<IKWO_ZXFJKC_JXJYZB> head = Query<IKWO_ZXFJKC_JXJYZB>(source))
        ShareRows(*head->GetFXLJYChildren(), *certificates_);
}

bool TKWO_ZXFJKC_JXJYZB::HasEntries() {
    return TKWO_ZXFJKC_SBZB::HasEntries() || certificates_->GetCount() > 0;
}

bool TKWO_ZXFJKC_JXJYZB::LoadHeadExtras() {
    certificates_->Clear();
    return LoadRowTable(kCertificateTable, CertificateColumns(), certificates_.get(),
                        [] { return Ref<IKWO_ZXFJKC_SBMXB>(new TKWO_ZXFJKC_FXLJYMXB); });
}

bool TKWO_ZXFJKC_JXJYZB::WriteHeadExtras(IDBMechanism* db) {
    for (int i = 0; i < certificates_->GetCount(); ++i)
        if (!Query<IKWO_ZXFJKC_FXLJYMXB>(certificates_->GetSBMXB(i))) {
            TraceError("TKWO_ZXFJKC_JXJYZB.SaveObject 未实现专项附加扣除-继续教育明细表类。");
            GetErrorInfo()->SetError(1, "参数异常。");
            return false;
        }
    certificateIds_.clear();
    return WriteRowTable(db, kCertificateTable, CertificateColumns(), certificates_.get(), certificateIds_);
}

void TKWO_ZXFJKC_JXJYZB::SavedExtras() {
    for (auto& [row, id] : certificateIds_)
        row->SetWYID(id);
    for (int i = 0; i < certificates_->GetCount(); ++i)
        certificates_->SetSBMXB(i, certificates_->GetSBMXB(i).get());
    certificateIds_.clear();
}

int TKWO_ZXFJKC_JXJYZB::VerifyDegrees(const std::string& params, std::string& errors) {
    Ref<IKWO_ZXFJKC_SBMXBItems> rows = GetChildrenItems();
    VerifyEntered(
        rows->GetCount(), [&rows](int i) { return Query<IKWO_ZXFJKC_XLJYMXB>(rows->GetSBMXB(i)); },
        [](IKWO_ZXFJKC_XLJYMXB& e) { return e.GetJYJD(); }, [](IKWO_ZXFJKC_XLJYMXB&) {},
        {"【明细行%d】:同一个受教育阶段不能录入两次。", "【学历(学位)继续教育情况】【明细行%d】"}, params,
        errors);
    return errors.empty() ? 0 : -1;
}

int TKWO_ZXFJKC_JXJYZB::VerifyCertificates(const std::string& params, std::string& errors) {
    VerifyEntered(
        certificates_->GetCount(), [this](int i) { return certificates_->GetSBMXB(i); },
        [](IKWO_ZXFJKC_SBMXB& e) { return e.GetTMZY(); },
        [this](IKWO_ZXFJKC_SBMXB& e) { e.SetBSND(GetBSND()); },
        {"【明细行%d】:同一个证书不能录入两次。", "【职业资格继续教育情况】【明细行%d】"}, params, errors);
    return errors.empty() ? 0 : -1;
}

int TKWO_ZXFJKC_JXJYZB::Verify(const std::string& params) {
    return CheckHead({}, [&] {
        if (TKWO_ZXFJKC_SBZB::Verify(params) != 0)
            return -1;
        if (!HasEntries()) {
            GetErrorInfo()->SetError(1, kNoDetailRowText);
            return -1;
        }
        std::string errors;
        VerifyDegrees(params, errors);
        VerifyCertificates(params, errors);
        if (errors.empty())
            return 0;
        GetErrorInfo()->SetError(1, errors);
        return -1;
    });
}

TKCJEXXArray ZXFJKCStudyAmounts(const std::string& bsnd, const ZXFJKCAmountRows& degrees, bool certificate) {
    // One entry per stage counts.
    const std::vector<ZXFJKCAmountSpan> rows = ZXFJKCOneRowPerKey(degrees);
    TKCJEXXArray periods;
    TKcMonthArray months;
    if (!rows.empty() && ZXFJKCMonthsCovered(bsnd, rows, months) && !months.empty()) {
        const std::array<Amount, 12> standards = ZXFJKCStandardsOfYear(JXJYKind().code, bsnd);
        ZXFJKCPeriodsOfMonths(
            bsnd, months, [&](int m) { return standards[static_cast<size_t>(m - 1)]; }, periods);
    }
    // A certificate obtained in the year counts once for the whole year, however many there are, at the
    // standard of the year.
    if (certificate) {
        const int year = std::stoi(bsnd);
        periods.push_back({Day(year, 1, 1), Day(year, 12, 31), ZXFJKCStandard("0202.ZY", bsnd + "01"), 0});
    }
    return periods;
}

bool ZXFJKCStudyAmountsOfYear(ZXFJKCAmountSource& source, const std::string& bsnd, ZXFJKCPeriodsByPayee& out,
                              std::string& error) {
    std::unordered_map<std::string, ZXFJKCAmountRows> certificates;
    if (!source.Rows(
            kCertificateTable, {}, [](ZXFJKCAmountCells&, ZXFJKCAmountRow&) {}, certificates, error))
        return false;
    return ZXFJKCAmountsOfYear(
        source, JXJYKind(), nullptr, {"JYJD"},
        [](ZXFJKCAmountCells& f, ZXFJKCAmountRow& row) { row.key = f.Text(6); },
        [&](const std::string& nsrid, Amount, const ZXFJKCAmountRows& rows) {
            auto held = certificates.find(nsrid);
            return ZXFJKCStudyAmounts(bsnd, rows, held != certificates.end() && !held->second.empty());
        },
        out, error);
}

int TKWO_ZXFJKC_JXJYZB::SaveZXFJKCJE(bool ownTransaction) {
    try {
        const ZXFJKCAmountRows rows = LiveAmountRows([](IKWO_ZXFJKC_SBMXB* live, ZXFJKCAmountRow& row) {
            if (Ref<IKWO_ZXFJKC_XLJYMXB> degree = Query<IKWO_ZXFJKC_XLJYMXB>(live))
                row.key = degree->GetJYJD();
        });
        bool certificate = false;
        for (int i = 0; i < certificates_->GetCount(); ++i)
            certificate = certificate || certificates_->GetSBMXB(i)->GetCZZT() != 2;
        return DoSaveZXFJKCJE(JXJYKind().code, ZXFJKCStudyAmounts(GetBSND(), rows, certificate),
                              ownTransaction);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_JXJYZB.SaveZXFJKCJE]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_JXJYZB::GetSavedSBBZ() {
    for (int i = 0; i < certificates_->GetCount(); ++i)
        if (Ref<IKWO_ZXFJKC_SBMXB> e = certificates_->GetSBMXB(i); e->GetSBBZ() != 2 || e->GetCZZT() != 0)
            return GetSBBZ();
    return TKWO_ZXFJKC_SBZB::GetSavedSBBZ();
}

// ---- manager

Ref<IKWO_ZXFJKC_SBMXBItems> TKWO_ZXFJKC_JXJYManager::NewMXBItems(int kind) {
    if (kind == 0)
        return Ref<IKWO_ZXFJKC_SBMXBItems>(new TKWO_ZXFJKC_XLJYMXBItems);
    return Ref<IKWO_ZXFJKC_SBMXBItems>(new TKWO_ZXFJKC_FXLJYMXBItems);
}

Ref<IKWO_ZXFJKC_SBMXB> TKWO_ZXFJKC_JXJYManager::NewMXB(int kind) {
    return kind == 0 ? NewSBMXB() : Ref<IKWO_ZXFJKC_SBMXB>(new TKWO_ZXFJKC_FXLJYMXB);
}

std::vector<ZXFJKCStoredCheck> TKWO_ZXFJKC_JXJYManager::StoredChecks(const std::string& params) {
    std::vector<ZXFJKCStoredCheck> checks;
    auto repeats = [](const char* table, const char* key) {
        return std::string("SELECT COUNT(*) FROM ") + table +
               " WHERE KJYWRID = :KJYWRID AND BSND = :BSND AND NSRID = :NSRID AND CZZT <> 2 GROUP BY "
               "KJYWRID, "
               "NSRID, BSND, " +
               key + " HAVING COUNT(*) > 1";
    };
    if (ZXFJKCParamFlag(params, "XueLi"))
        checks.push_back({repeats(JXJYKind().rowTable.c_str(), "JYJD"), JXJYKind().duplicateMessage});
    if (ZXFJKCParamFlag(params, "FXueLi"))
        checks.push_back(
            {repeats(kCertificateTable, "JXJYLX, ZSMC, ZSBH, FZJG"), kVocationalEducationTwiceText});
    return checks;
}

bool TKWO_ZXFJKC_JXJYManager::KeepSentExtras(IKWO_ZXFJKC_SBZB* head) {
    Ref<IKWO_ZXFJKC_JXJYZB> education = Query<IKWO_ZXFJKC_JXJYZB>(head);
    if (!education)
        return false;
    return KeepSentEntries(education->GetFXLJYChildren().get());
}

std::vector<Ref<IKWO_ZXFJKC_SBMXBItems>> TKWO_ZXFJKC_JXJYManager::EntryLists(IKWO_ZXFJKC_SBZB* head) {
    std::vector<Ref<IKWO_ZXFJKC_SBMXBItems>> lists = TKWO_ZXFJKC_Manager::EntryLists(head);
    if (Ref<IKWO_ZXFJKC_JXJYZB> education = Query<IKWO_ZXFJKC_JXJYZB>(head))
        lists.push_back(education->GetFXLJYChildren());
    return lists;
}

}  // namespace kwo
