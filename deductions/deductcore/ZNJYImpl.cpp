/*
 * Checks, identifies and prices the children's education deduction: rows that name a child and a
 * stage, the head that holds a payee's rows for a year, and the manager that works out a row's
 * validity period. The head's check runs the shared checks, then those of each live client row,
 * and compares digests to find duplicates. Saving turns the live rows into amount rows, which
 * ZXFJKCChildAmounts turns into periods child by child. The year-wide path feeds that same
 * function from stored columns, so both paths must build the same key, share and digest.
 */
#include "deductions/deductcore/ZNJYImpl.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

namespace {

// The day of the month is dropped so that dates compare by month: 2020-09-15 and 2020-09-30 both
// become 2020-09-01. Parts that form no date give the zero date.
DateTime MonthStart(DateTime d) {
    return DateTime::FromParts(d.Year(), d.Month(), 1).value_or(DateTime());
}

DateTime MonthEnd(DateTime d) {
    return DateTime::FromParts(d.Year(), d.Month(), DaysInMonth(d.Year(), d.Month())).value_or(DateTime());
}

// A year text that does not start with a number makes std::stoi throw, so callers need a handler,
// as CalcMXItemKCYXQQZ has.
DateTime YearDay(const std::string& year, int month, int day) {
    return DateTime::FromParts(std::stoi(year), month, day).value_or(DateTime());
}

}  // namespace

// ---- child row

KWO_FIELD_CLASS_PROPS(TKWO_ZXFJKC_ZNJYMXB, TKWO_ZXFJKC_SBMXB, KWO_ZXFJKC_ZNJY_FIELDS)

TKWO_ZXFJKC_ZNJYMXB::TKWO_ZXFJKC_ZNJYMXB() {
    // No date of birth yet; the payee takes the whole deduction until told otherwise.
    ZNCSNY_ = DateTime::NoDate();
    FPBL_ = Amount::FromYuan(100);
}

// The dates and the share are not part of the identity: two rows for one child and stage have the
// same digest even when their periods differ. ZXFJKCChildAmountsOfYear lists the same five values
// in the same order and must change together with this list.
std::string TKWO_ZXFJKC_ZNJYMXB::GetTMZY() {
    return KindDigest(ZNJYKind().code, {ZNXM_, ZNZZLX_, ZNZZHM_, ZNGJDQ_, SJYJD_});
}

// A scratch payee does the work: it gets the document type and number, derives its data from the
// number, and its birth date is copied back. On any -1 the row keeps the birth date it had.
int TKWO_ZXFJKC_ZNJYMXB::RefreshCSNY() {
    try {
        if (ZNZZLX_ != GetZZLXCodeDict()->GetSFZCode())
            return -1;
        Ref<INsrItem> person = ZXFJKCNewPayee();
        if (!person)
            return -1;
        person->SetZZLX(ZNZZLX_);
        person->SetZZHM(ZNZZHM_);
        person->DeriveFromProp("ZZHM");
        ZNCSNY_ = person->GetCSNY();
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_ZNJYMXB.RefreshCSNY]") + e.what());
        return -1;
    }
}

// Tests run as one chain, so only the first failure is reported. With an empty `p` every field is
// tested, otherwise just the tests of that property. Preschool rows need no school, school country
// or start date. Months are compared, not days: a start of 2020-09-01 with an end of 2020-09-30 is
// refused, because both fall in one month. The last test belongs to the full check alone and wants
// the validity period to touch the deduction year; for 2020, a period from 2019-09-01 to
// 2020-12-31 passes.
int TKWO_ZXFJKC_ZNJYMXB::CheckFields(const std::string& p, std::string& message) {
    auto wants = [&p](const char* prop) { return p.empty() || p == prop; };
    Ref<IZZLXCodeDict> types = GetZZLXCodeDict();
    Ref<IEduPhaseCodeDict> stages = GetEduPhaseCodeDict();
    if (wants("ZNXM") && ZNXM_.empty())
        message = "[子女姓名]不能为空。";
    else if (wants("ZNZZLX") && ZNZZLX_.empty())
        message = "[证照类型]不能为空。";
    else if (wants("ZNZZLX") &&
             (types->IndexOfCode(ZNZZLX_) == -1 || ZNZZLX_ == types->GetWorkPermitACode() ||
              ZNZZLX_ == types->GetWorkPermitBCode() || ZNZZLX_ == types->GetWorkPermitCCode()))
        message = "[证照类型]不正确。";
    else if (wants("ZNZZHM") && ZNZZHM_.empty())
        message = "[证照号码]不能为空。";
    else if (wants("ZNCSNY") && !ZXFJKCHasDate(ZNCSNY_))
        message = "[出生日期]不能为空。";
    else if (wants("ZNGJDQ") && ZNGJDQ_.empty())
        message = "[国籍(地区)]不能为空。";
    else if (wants("ZNGJDQ") && GetGJDQCodeDict()->IndexOfCode(ZNGJDQ_) == -1)
        message = "[国籍(地区)]不正确。";
    else if (wants("SJYJD") && SJYJD_.empty())
        message = "[受教育阶段]未填写。";
    else if (wants("SJYJD") && stages->IndexOfStage(SJYJD_) == -1)
        message = "[受教育阶段]不正确。";
    else if (SJYJD_ != stages->GetPreschoolCode() && wants("JDGJDQ") && JDGJDQ_.empty())
        message = "[就读国籍(地区)]未填写。";
    else if (SJYJD_ != stages->GetPreschoolCode() && wants("JDXX") && JDXX_.empty())
        message = "[就读学校名称]未填写。";
    else if (SJYJD_ != stages->GetPreschoolCode() && wants("SJYRQQ") && !ZXFJKCHasDate(SJYRQQ_))
        message = "[受教育日期起]未填写。";
    else if (SJYJD_ != stages->GetPreschoolCode() && wants("SJYRQQ") && SJYRQQ_ < ZNCSNY_)
        message = "【受教育日期起】不能小于【出生日期】。";
    else if (wants("SJYRQZ") && ZXFJKCHasDate(SJYRQZ_) && MonthStart(SJYRQZ_) <= MonthStart(SJYRQQ_))
        message = "[受教育日期止]必须大于[受教育日期起]。";
    else if (wants("JYZZRQ") && ZXFJKCHasDate(JYZZRQ_) && MonthStart(SJYRQQ_) >= MonthStart(JYZZRQ_))
        message = "[教育终止日期]必须大于[受教育日期起]。";
    else if (p.empty() && (GetKCYXQQ().Format("yyyy") > GetBSND() || GetKCYXQZ().Format("yyyy") < GetBSND()))
        message = kOutsideDeductionYearText;
    return message.empty() ? 0 : -1;
}

// CheckRow lets the bureau's rows pass before this check is reached. The own fields come first,
// then the person checks, and the shared test of the validity period last.
int TKWO_ZXFJKC_ZNJYMXB::Verify(const std::string& params) {
    constexpr ZXFJKCOnThrow kFailed{1, "校验子女教育明细数据错误。"};
    return CheckRow(params, kFailed, [&](const std::string& p, std::string& message) {
        if (CheckFields(p, message) != 0)
            return -1;
        if (p.empty() && GetCJLY() == "1") {
            IKWO_ZXFJKC_ZNJYManager* manager = GetKWO_ZXFJKC_ZNJYManager();
            if (manager->CheckRenYuanXX(ZNZZLX_, ZNZZHM_, ZNXM_, ZNGJDQ_, ZNCSNY_) == -1 ||
                manager->VerifyZZLXGJDQ(ZNXM_, ZNZZLX_, ZNZZHM_, ZNGJDQ_) == -1) {
                // The manager reports into an error object of its own. Its error is copied to the
                // row, and since `message` stays empty, ZXFJKCRunCheck returns the -1 without
                // overwriting it.
                GetErrorInfo()->Assign(manager->GetErrorInfo().get());
                return -1;
            }
        }
        return TKWO_ZXFJKC_SBMXB::Verify(params);
    });
}

// ---- head

int TKWO_ZXFJKC_ZNJYZB::Verify(const std::string& params) {
    // The payee and spouse checks stop at the first failure, while the row checks gather the texts
    // of all failing rows into one message. Rows marked deleted still count as rows here, so a
    // head whose rows are all deleted is not refused as empty.
    return CheckHead({}, [&] {
        if (TKWO_ZXFJKC_SBZB::Verify(params) != 0 || VerifyPoXX(params) != 0)
            return -1;
        if (GetHASPO() && VerifySpouseAsPerson(GetKWO_ZXFJKC_ZNJYManager()) != 0)
            return -1;
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = GetChildrenItems();
        if (rows->GetCount() == 0) {
            GetErrorInfo()->SetError(1, kNoDetailRowText);
            return -1;
        }
        std::vector<std::string> digests;
        for (int i = 0; i < rows->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBMXB> row = rows->GetSBMXB(i);
            if (!Query<IKWO_ZXFJKC_ZNJYMXB>(row)) {
                TraceError("TKWO_ZXFJKC_ZNJYZB.Verify 未实现子女教育专项附加扣除明细类。");
                GetErrorInfo()->SetError(1, "参数异常。");
                return -1;
            }
            // The digests of the bureau's live rows are gathered before any client row is looked
            // at, so a client row that repeats one of them is refused wherever it stands in the
            // list.
            if (row->GetCZZT() != 2 && row->GetCJLY() == "0" &&
                std::find(digests.begin(), digests.end(), row->GetTMZY()) == digests.end())
                digests.push_back(row->GetTMZY());
        }
        std::string text;
        for (int i = 0; i < rows->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBMXB> row = rows->GetSBMXB(i);
            if (row->GetCZZT() == 2 || row->GetCJLY() == "0")
                continue;
            // Positions are told from 1 and count the skipped rows too, so the number matches the
            // row's place in the whole list.
            const std::string n = std::to_string(i + 1);
            if (row->Verify(params) == -1) {
                text += "【明细行" + n + "】:" + row->GetErrorInfo()->GetErrorMsg() + "\r\n";
            } else if (const std::string d = row->GetTMZY();
                       std::find(digests.begin(), digests.end(), d) == digests.end()) {
                // Only a row that passed its own check claims its digest; a failing row does not
                // make a later one a duplicate.
                digests.push_back(d);
            } else {
                text += "【明细行" + n + "】:同一个子女同一个教育阶段不能录入两次。\r\n";
            }
        }
        if (text.empty())
            return 0;
        GetErrorInfo()->SetError(1, text);
        return -1;
    });
}

namespace {

// A child's row as the amounts read it; its identity text is the row's own (ZNJYMXB's GetTMZY).
void TakeChild(ZXFJKCAmountRow& row, const std::string& zzlx, const std::string& zzhm, Amount share) {
    // Type and number are joined with a bar, so the same number under two document types makes two
    // children.
    row.key = zzlx + "|" + zzhm;
    row.share = share;
}

}  // namespace

// Rows are grouped by child, reduced to one per digest, and then joined month by month into
// periods. Children come in the order of their keys, and their periods are appended one child
// after another, never summed. Rows without a key are left out, as is a child with no covered
// month in the year.
TKCJEXXArray ZXFJKCChildAmounts(const std::string& bsnd, const ZXFJKCAmountRows& rows) {
    // One child is one document: two children of one name are two children.
    std::map<std::string, std::vector<const ZXFJKCAmountRow*>> children;
    for (const ZXFJKCAmountRow& row : rows) {
        if (!row.key)
            continue;
        std::vector<const ZXFJKCAmountRow*>& list = children[*row.key];
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const ZXFJKCAmountRow* kept) { return kept->tmzy == row.tmzy; });
        // Of two rows with one digest and one source the later collected stays, and on equal times
        // the first. When the sources differ, a bureau row that is already kept stays; otherwise
        // the new row takes its place.
        if (same == list.end())
            list.push_back(&row);
        else if ((*same)->cjly == row.cjly ? row.cjsj > (*same)->cjsj : (*same)->cjly != "0")
            *same = &row;
    }
    TKCJEXXArray periods;
    for (auto& [key, list] : children) {
        const std::vector<ZXFJKCAmountSpan> spans = ZXFJKCSpansOf(list);
        TKcMonthArray months;
        if (!ZXFJKCMonthsCovered(bsnd, spans, months) || months.empty())
            continue;
        const std::array<Amount, 12> standards = ZXFJKCStandardsOfYear(ZNJYKind().code, bsnd);
        // A child's share of the standard of the month, worked out again only when the row or the
        // standard differs from the month before.
        size_t lastRow = spans.size();
        Amount lastStandard, lastShare;
        auto share = [&](size_t i, int m) {
            const Amount standard = standards[static_cast<size_t>(m - 1)];
            if (i != lastRow || standard != lastStandard) {
                lastRow = i;
                lastStandard = standard;
                // The share is a percentage: 50 of a standard of 1000 gives 50 * 1000 / 100 = 500.
                lastShare = spans[i].row->share * standard / 100;
            }
            return lastShare;
        };
        ZXFJKCPeriodsOfMonths(
            bsnd, months, [&](int m) { return ZXFJKCBestAmountOfMonth(bsnd, spans, m, share); }, periods);
    }
    return periods;
}

bool ZXFJKCChildAmountsOfYear(ZXFJKCAmountSource& source, const std::string& bsnd, ZXFJKCPeriodsByPayee& out,
                              std::string& error) {
    const ZXFJKCKind& kind = ZNJYKind();
    return ZXFJKCAmountsOfYear(
        source, kind, nullptr, {"TMZY", "ZNZZLX", "ZNZZHM", "FPBL", "ZNXM", "ZNGJDQ", "SJYJD"},
        [&](ZXFJKCAmountCells& f, ZXFJKCAmountRow& row) {
            // Columns 0 to 5 are the fixed ones that ZXFJKCStoredAmounts selects, so the list
            // above starts at 6: TMZY is 6, ZNZZLX 7, ZNZZHM 8, FPBL 9, ZNXM 10, ZNGJDQ 11 and
            // SJYJD 12. A change in that list moves these numbers.
            const std::string zzlx = f.Text(7);
            const std::string zzhm = f.Text(8);
            // A client's row is told by the digest that the row object's GetTMZY makes.
            row.tmzy = row.cjly == "0"
                           ? f.Text(6)
                           : GetDefaultBaseFuncs()->ContentDigest(TKWO_ZXFJKC_SBMXB::KindDigestText(
                                 kind.code, bsnd, {f.Text(10), zzlx, zzhm, f.Text(11), f.Text(12)}));
            TakeChild(row, zzlx, zzhm, f.Money(9));
        },
        [&](const std::string&, Amount, const ZXFJKCAmountRows& rows) {
            return ZXFJKCChildAmounts(bsnd, rows);
        },
        out, error);
}

// Works from the rows in memory, not from the table. If no live row yields a period, the empty
// result still removes the periods stored before. An exception becomes -1, which makes SaveObject
// undo the whole save.
int TKWO_ZXFJKC_ZNJYZB::SaveZXFJKCJE(bool ownTransaction) {
    try {
        const ZXFJKCAmountRows rows = LiveAmountRows([](IKWO_ZXFJKC_SBMXB* live, ZXFJKCAmountRow& row) {
            row.tmzy = live->GetTMZY();
            if (Ref<IKWO_ZXFJKC_ZNJYMXB> child = Query<IKWO_ZXFJKC_ZNJYMXB>(live))
                TakeChild(row, child->GetZNZZLX(), child->GetZNZZHM(), child->GetFPBL());
        });
        return DoSaveZXFJKCJE(ZNJYKind().code, ZXFJKCChildAmounts(GetBSND(), rows), ownTransaction);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_ZNJYZB.SaveZXFJKCJE]") + e.what());
        return -1;
    }
}

// ---- manager

void TKWO_ZXFJKC_ZNJYManager::CalcMXItemKCYXQQZ(const std::string& bsnd, IKWO_ZXFJKC_ZNJYMXB* row) {
    // The start depends on the stage, the end on the stop date. For 2020, a school row begun on
    // 2018-09-01 starts on 2020-01-01, the latest of its three dates; with a stop on 2020-06-15 it
    // ends on 2020-06-30. A stop in an earlier year gives an end before the deduction year, which
    // CheckFields refuses. Exceptions are only traced, so the caller gets no sign of them.
    try {
        const DateTime lawStart = YearDay("2019", 1, 1);
        const DateTime yearEnd = YearDay(bsnd, 12, 31);
        const bool preschool = row->GetSJYJD() == GetEduPhaseCodeDict()->GetPreschoolCode();
        DateTime start;
        if (!preschool) {
            start = std::max({lawStart, MonthStart(row->GetSJYRQQ()), YearDay(bsnd, 1, 1)});
        } else {
            const DateTime birth = row->GetZNCSNY();
            // The third birthday may not exist: for a birth on 2016-02-29 the year 2019 has no
            // such day, and 2019-02-28 is taken. A birthday late in the month costs nothing, as
            // the amounts count whole months.
            DateTime third =
                DateTime::FromParts(birth.Year() + 3, birth.Month(), birth.Day())
                    .value_or(DateTime::FromParts(birth.Year() + 3, birth.Month(), 28).value_or(DateTime()));
            start = std::max(lawStart, third);
        }
        row->SetKCYXQQ(start);
        // A stop date at the zero date is a date never given, as the no-date sentinel is.
        const DateTime stop = row->GetJYZZRQ();
        if (!ZXFJKCHasDate(stop) || MonthStart(stop) > YearDay(bsnd, 12, 1))
            row->SetKCYXQZ(yearEnd);
        else if (!preschool)
            row->SetKCYXQZ(std::min(MonthEnd(stop), YearDay(std::to_string(start.Year()), 12, 31)));
        else
            row->SetKCYXQZ(std::min(MonthEnd(stop), yearEnd));
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_ZNJYManager.CalcMXItemKCYXQQZ]") + e.what());
    }
}

}  // namespace kwo
