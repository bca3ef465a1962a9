/*
 * Holds what the deduction kinds share: text and month forms of dates, copying and comparing of
 * records, the base row and head with their lists, and the reading and writing of their tables. A
 * head loads rows through LoadRowTable and saves head, rows, extras and monthly amounts in that
 * order. The lists keep search keys beside their items, taken when an item is added or set, so a
 * later change to an item needs another set. For the amounts, rows become spans of month numbers,
 * from which a kind's rule makes the periods that are stored or collected for a year's payees.
 */
#include "deductions/deductcore/ZXFJKCBaseImpl.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "deductions/deductcore/ZXFJKCServices.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

// The lambda takes unsigned char because std::toupper is undefined for negative values, which the
// bytes of Chinese text are where char is signed.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Takes a month as yyyyMM: "201905" gives "2019", and a text shorter than four characters gives an
// empty year.
std::string YearOfMonth(const std::string& month) {
    return month.size() >= 4 ? month.substr(0, 4) : std::string();
}

// The first or last day of a yyyyMM month: "202002" gives 2020-02-01 or, with `last`, 2020-02-29.
// A shorter text gives the zero date; text that is not numeric makes std::stoi throw.
DateTime MonthEdge(const std::string& month, bool last) {
    if (month.size() < 6)
        return DateTime();
    const int y = std::stoi(month.substr(0, 4));
    const int m = std::stoi(month.substr(4, 2));
    return DateTime::FromParts(y, m, last ? DaysInMonth(y, m) : 1).value_or(DateTime());
}

// The text a property value is stored as in the kinds' tables; a text value is taken as it is.
std::string StoredText(PropKind kind, PropValue value) {
    // The kind must fit the value held: for dates and money std::get throws on a mismatch, while a
    // String property that holds something else is stored as an empty text.
    switch (kind) {
        case PropKind::Date:
            return ZXFJKCDateText(std::get<DateTime>(value));
        case PropKind::DateTime:
            return ZXFJKCDateTimeText(std::get<DateTime>(value));
        case PropKind::Currency:
            return std::get<Amount>(value).Format(2);
        case PropKind::String: {
            std::string* text = std::get_if<std::string>(&value);
            return text ? std::move(*text) : std::string();
        }
        default:
            return PropValueToText(kind, value);
    }
}

// The shared stored columns of every kind's row table, before the kind's own.
const std::vector<std::string>& SharedRowColumns() {
    // The order is part of the contract: WriteRowTable addresses KJYWRID, NSRID, WYID, BSND, CJLY
    // and TMZY by their positions 0, 1, 2, 3, 7 and 13. A column put in between shifts them.
    static const std::vector<std::string> columns = {"KJYWRID", "NSRID", "WYID",    "BSND", "KCYXQQ",
                                                     "KCYXQZ",  "CJSJ",  "CJLY",    "CZZT", "FKXX",
                                                     "SBBZ",    "CJXH",  "CJYBLSH", "TMZY"};
    return columns;
}

// The stored columns of a row table whose own columns are `own`: the shared ones first.
const std::vector<std::string>& RowColumns(const std::vector<std::string>& own,
                                           std::vector<std::string>& scratch) {
    // The result can refer to `scratch`, so the caller must keep that vector alive for as long as
    // it uses the list.
    return ZXFJKCBatchList(&own, scratch, [&own] {
        std::vector<std::string> columns = SharedRowColumns();
        columns.insert(columns.end(), own.begin(), own.end());
        return columns;
    });
}

// The prefix turns column names into parameter names: A and B with ":" give ":A, :B".
std::string JoinColumns(const std::vector<std::string>& columns, const std::string& prefix = "") {
    std::string text;
    for (const std::string& c : columns)
        text += (text.empty() ? "" : ", ") + prefix + c;
    return text;
}

}  // namespace

namespace {

// The civil date of `value`, false for a year that four digits do not hold.
bool CivilParts(DateTime value, int& y, int& m, int& d) {
    // Integer division rounds towards zero, but a moment before the zero point belongs to the day
    // before. At -1 ms the quotient is 0 and the remainder -1, so the day becomes -1.
    int64_t days = value.Millis() / DateTime::kMsPerDay;
    if (value.Millis() % DateTime::kMsPerDay < 0)
        --days;
    CivilFromDays(days, y, m, d);
    return y >= 0 && y <= 9999;
}

// Fills from the right with leading zeros, so 7 in width 2 becomes "07". Digits beyond the width
// are dropped, which is why the callers first rule out years above 9999.
void PutDigits(char* at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10)
        at[i] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::string ZXFJKCDateText(DateTime value) {
    int y, m, d;
    if (!CivilParts(value, y, m, d))
        return value.Format("yyyy-MM-dd");
    // The template already holds the dashes; the digits go to offsets 0, 5 and 8.
    std::string text = "0000-00-00";
    PutDigits(&text[0], y, 4);
    PutDigits(&text[5], m, 2);
    PutDigits(&text[8], d, 2);
    return text;
}

std::string ZXFJKCDateTimeText(DateTime value, bool seconds) {
    int y, m, d;
    if (!CivilParts(value, y, m, d))
        return value.Format(seconds ? "yyyy-MM-dd hh:nn:ss" : "yyyy-MM-dd hh:nn");
    // The date takes ten characters and a space follows, so hour, minute and second start at
    // offsets 11, 14 and 17.
    std::string text = ZXFJKCDateText(value) + (seconds ? " 00:00:00" : " 00:00");
    PutDigits(&text[11], value.Hour(), 2);
    PutDigits(&text[14], value.Minute(), 2);
    if (seconds)
        PutDigits(&text[17], value.Second(), 2);
    return text;
}

// Gives one comparable number per month: 2020-03-15 becomes 202003. Numbers are in calendar order
// but not evenly spaced, since 202012 is followed by 202101; compare them, but do not subtract
// them to count months.
int ZXFJKCMonthNumber(DateTime value) {
    int y, m, d;
    CivilParts(value, y, m, d);
    return y * 100 + m;
}

// Two values stand for a missing date, the zero date and the no-date sentinel. Anything before the
// zero date counts as missing too.
bool ZXFJKCHasDate(DateTime value) {
    return value > DateTime() && !value.IsNoDate();
}

std::string ZXFJKCStatusText(int sbbz) {
    switch (sbbz) {
        case 0:
            return "待报送";
        case 1:
            return "待反馈";
        case 2:
            return "报送成功";
        case 3:
            return "报送失败";
        case 4:
            return "报送部分成功";
        case -1:
            return "失效";
        default:
            return {};
    }
}

// ---- record base

void TKWO_ZXFJKC_Base::Assign(IKWO_ZXFJKC_Base* source) {
    // A null source or one of another class leaves the record unchanged, without an error.
    // Properties are matched by name and only the writable ones are copied; what is not a
    // property, such as a head's payee and rows, comes through AssignExtra afterwards.
    if (!source || source->GetClassName() != GetClassName())
        return;
    for (int i = 0; i < GetPropCount(); ++i) {
        if (!IsPropWritable(i))
            continue;
        const int j = source->IndexOfProp(GetPropName(i));
        if (j >= 0)
            SetPropValue(i, source->GetPropValue(j));
    }
    AssignExtra(source);
}

// Compares the writable properties by their text and passes over those the other record does not
// have. The payee and the rows of a head are not compared, so two heads with different rows can be
// the same here.
bool TKWO_ZXFJKC_Base::IsSame(IKWO_ZXFJKC_Base* other) {
    if (!other || other->GetClassName() != GetClassName())
        return false;
    for (int i = 0; i < GetPropCount(); ++i) {
        if (!IsPropWritable(i))
            continue;
        const std::string name = GetPropName(i);
        if (other->PropExists(name) && other->GetPropTextByName(name) != GetPropText(i))
            return false;
    }
    return true;
}

// A failure while copying gives an empty reference instead of an exception, so callers must test
// the result.
Ref<IKWO_ZXFJKC_Base> TKWO_ZXFJKC_Base::Clone() {
    try {
        Ref<IKWO_ZXFJKC_Base> copy = NewSame();
        if (copy)
            copy->Assign(this);
        return copy;
    } catch (const std::exception&) {
        return {};
    }
}

// ---- row

const PropList& TKWO_ZXFJKC_SBMXB::ClassProps() {
    using T = Self;
    // Built once, on the first call, and shared by the rows; the base object's properties come
    // before the row's own.
    static const PropList list =
        PropListBuilder<T>(TBusinessObject::ClassProps()) KWO_ZXFJKC_SBMXB_FIELDS(KWO_FIELD_PROPERTY).Build();
    return list;
}

// The defaults depend on the current agent and month: in month 202002 the row gets the year 2020
// and a validity period from 2020-02-01 to 2020-02-29.
TKWO_ZXFJKC_SBMXB::TKWO_ZXFJKC_SBMXB() : error_(NewErrorInfo()) {
    // A new row is collected here and entered by hand.
    CJLY_ = "1";
    SJLY_ = 1;
    KJYWRID_ = ZXFJKCCurrentAgent();
    // No id is drawn while stored records are being made, since RowColumnReader fills WYID from
    // its column.
    if (!ZXFJKCMakingStoredRecords())
        WYID_ = ZXFJKCNewRowId();
    const std::string month = ZXFJKCCurrentMonth();
    KCYXQQ_ = MonthEdge(month, false);
    KCYXQZ_ = MonthEdge(month, true);
    CJSJ_ = DateTime::Now();
    BSND_ = YearOfMonth(month);
}

// Keeps the last text with its digest, so repeated calls on an unchanged row do not digest again.
// The test for an empty digest matters on a new row, where an empty text would otherwise look like
// one already digested.
std::string TKWO_ZXFJKC_SBMXB::DigestOf(const std::string& text) {
    if (digest_.empty() || text != digestText_) {
        digest_ = GetDefaultBaseFuncs()->ContentDigest(text);
        digestText_ = text;
    }
    return digest_;
}

// The base class is named in the call on purpose. A kind's GetTMZY calls this method, so a virtual
// call here would lead a bureau row into endless recursion.
std::string TKWO_ZXFJKC_SBMXB::KindDigest(const std::string& head,
                                          std::initializer_list<std::string_view> parts) {
    if (FromBureau())
        return TKWO_ZXFJKC_SBMXB::GetTMZY();
    return DigestOf(KindDigestText(head, GetBSND(), parts));
}

// Joins the parts with closing marks: head "K", year "2020" and parts "a" and "b" give
// "K#2020##a#b#". The 3 in the size counts the marks around the year, and each part adds one.
// Stored digests depend on this exact form, so changing it makes rows already stored look
// different from equal new ones.
std::string TKWO_ZXFJKC_SBMXB::KindDigestText(const std::string& head, const std::string& bsnd,
                                              std::initializer_list<std::string_view> parts) {
    size_t size = head.size() + bsnd.size() + 3;
    for (std::string_view part : parts)
        size += part.size() + 1;
    std::string text;
    text.reserve(size);
    text.append(head).append(1, '#').append(bsnd).append("##");
    for (std::string_view part : parts)
        text.append(part).append(1, '#');
    return text;
}

// A row already reported successfully needs reporting again once its CZZT is 1 or 2, so these two
// cases must be tested before the plain status text is taken.
std::string TKWO_ZXFJKC_SBMXB::GetSBBZText() {
    if (SBBZ_ == 2 && CZZT_ == 2)
        return "已删除待报送";
    if (SBBZ_ == 2 && CZZT_ == 1)
        return "待报送";
    return ZXFJKCStatusText(SBBZ_);
}

// Dates are compared as yyyyMMdd text, which ignores the time of day and allows a period of a
// single day. A full check reports a reversed period under the start date; the end date's text
// appears only when KCYXQZ itself is asked for. Other properties pass.
int TKWO_ZXFJKC_SBMXB::Verify(const std::string& params) {
    const std::string p = ZXFJKCVerifyProp(params);
    const bool reversed = KCYXQQ_.Format("yyyyMMdd") > KCYXQZ_.Format("yyyyMMdd");
    if ((p.empty() || p == "KCYXQQ") && reversed) {
        error_->SetError(1, "[扣除有效期起]不能大于[扣除有效期止]!");
        return -1;
    }
    if ((p.empty() || p == "KCYXQZ") && reversed) {
        error_->SetError(1, "[扣除有效期止]不能小于[扣除有效期起]!");
        return -1;
    }
    return 0;
}

// Gives the checks one way to report. A check may fill `message`, which becomes error 1 and makes
// the result -1 whatever the check returned, or it may set the error itself and return its own
// result. An exception is traced and gives -1; it reaches the error only if `onThrow` has a code,
// with the exception's own text when no message is given.
int ZXFJKCRunCheck(IErrorInfo& error, const std::string& className, ZXFJKCOnThrow onThrow,
                   const std::function<int(std::string& message)>& check) {
    try {
        std::string message;
        const int result = check(message);
        if (message.empty())
            return result;
        error.SetError(1, message);
        return -1;
    } catch (const std::exception& e) {
        TraceError("[" + className + ".Verify]" + e.what());
        if (onThrow.code != 0)
            error.SetError(onThrow.code, onThrow.message ? onThrow.message : e.what());
        return -1;
    }
}

// The bureau's rows pass unchecked. For others the name in `params` is resolved first, so `check`
// receives a property name, or an empty text for a full check.
int TKWO_ZXFJKC_SBMXB::CheckRow(const std::string& params, ZXFJKCOnThrow onThrow,
                                const std::function<int(const std::string&, std::string&)>& check) {
    if (FromBureau())
        return 0;
    return ZXFJKCRunCheck(*error_, GetClassName(), onThrow,
                          [&](std::string& message) { return check(ZXFJKCVerifyProp(params), message); });
}

// The message is not handed on, so a head's check must put its reason into the error itself; its
// result is returned as it is.
int TKWO_ZXFJKC_SBZB::CheckHead(ZXFJKCOnThrow onThrow, const std::function<int()>& check) {
    return ZXFJKCRunCheck(*error_, GetClassName(), onThrow, [&](std::string&) { return check(); });
}

// ---- row list

bool TKWO_ZXFJKC_SBMXBItems::SetSBMXB(int index, IKWO_ZXFJKC_SBMXB* item) {
    // The key lists run parallel to the items, and an index must mean the same row in all three.
    // They are touched only after the item was accepted. Setting a row in its own place again is
    // how changed keys are refreshed, as SaveObject does.
    if (!SetItem(index, item))
        return false;
    wyids_[static_cast<size_t>(index)] = item->GetWYID();
    tmzys_[static_cast<size_t>(index)] = item->GetTMZY();
    return true;
}

// The id and digest are read at this moment, so the row must exist and its identifying fields
// should be filled in before it is added.
int TKWO_ZXFJKC_SBMXBItems::AddSBMXB(IKWO_ZXFJKC_SBMXB* item) {
    wyids_.push_back(item->GetWYID());
    tmzys_.push_back(item->GetTMZY());
    return Add(item);
}

void TKWO_ZXFJKC_SBMXBItems::Clear() {
    wyids_.clear();
    tmzys_.clear();
    TItems::Clear();
}

// The keys at this index go with the item, otherwise later searches would give the position of a
// neighbouring row. An index outside the range leaves the keys alone and is left to the base list
// to answer.
bool TKWO_ZXFJKC_SBMXBItems::Delete(int index) {
    if (index >= 0 && static_cast<size_t>(index) < wyids_.size()) {
        wyids_.erase(wyids_.begin() + index);
        tmzys_.erase(tmzys_.begin() + index);
    }
    return TItems::Delete(index);
}

bool TKWO_ZXFJKC_SBMXBItems::RemoveSentDeletions() {
    // Runs backwards because each deletion moves the following rows down; going forwards would
    // pass over the row after a deleted one.
    for (int i = GetCount() - 1; i >= 0; --i) {
        Ref<IKWO_ZXFJKC_SBMXB> row = GetSBMXB(i);
        if (row && row->GetSBBZ() == 1 && row->GetCZZT() == 2)
            Delete(i);
    }
    return true;
}

// Looks for a client row that was reported successfully and has since been marked deleted, the
// state whose text is 已删除待报送.
bool TKWO_ZXFJKC_SBMXBItems::HasSentDeletions() {
    for (int i = 0; i < GetCount(); ++i) {
        Ref<IKWO_ZXFJKC_SBMXB> row = GetSBMXB(i);
        if (row && row->GetCJLY() != "0" && row->GetSBBZ() == 2 && row->GetCZZT() == 2)
            return true;
    }
    return false;
}

// Searches the ids noted when the rows were added or set, not those the rows hold now.
int TKWO_ZXFJKC_SBMXBItems::IndexOfWYID(const std::string& wyid) {
    auto it = std::find(wyids_.begin(), wyids_.end(), wyid);
    return it == wyids_.end() ? -1 : static_cast<int>(it - wyids_.begin());
}

// Rows can share a digest; the first in list order is found.
int TKWO_ZXFJKC_SBMXBItems::IndexOfTMZY(const std::string& tmzy) {
    auto it = std::find(tmzys_.begin(), tmzys_.end(), tmzy);
    return it == tmzys_.end() ? -1 : static_cast<int>(it - tmzys_.begin());
}

// ---- head

const PropList& TKWO_ZXFJKC_SBZB::ClassProps() {
    using T = Self;
    static const PropList list =
        PropListBuilder<T>(TBusinessObject::ClassProps()) KWO_ZXFJKC_SBZB_FIELDS(KWO_FIELD_PROPERTY).Build();
    return list;
}

// While stored records are being made the head starts without a payee, so code that runs before
// one is set must expect an empty reference.
TKWO_ZXFJKC_SBZB::TKWO_ZXFJKC_SBZB(const ZXFJKCKind& kind)
    : kind_(kind),
      nsr_(ZXFJKCMakingStoredRecords() ? Ref<INsrItem>() : ZXFJKCNewPayee()),
      error_(NewErrorInfo()) {
    KJYWRID_ = ZXFJKCCurrentAgent();
    BSND_ = YearOfMonth(ZXFJKCCurrentMonth());
    GXSJ_ = DateTime::Now();
}

// An own payee is overwritten in place, so others who hold that object see the change; a head
// without one takes the source's object itself. A source without payee or rows clears them here.
void TKWO_ZXFJKC_SBZB::AssignExtra(IKWO_ZXFJKC_Base* source) {
    Ref<IKWO_ZXFJKC_SBZB> head = Query<IKWO_ZXFJKC_SBZB>(source);
    if (!head)
        return;
    Ref<INsrItem> payee = head->GetNsr();
    if (!payee)
        nsr_ = Ref<INsrItem>();
    else if (nsr_)
        nsr_->AssignFrom(payee.get());
    else
        nsr_ = payee;
    Ref<IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
    if (!rows)
        rows_ = Ref<IKWO_ZXFJKC_SBMXBItems>();
    else if (rows_)
        ShareRows(*rows, *rows_);
}

// Hands over the row objects themselves, not clones, in the same order. The test for one and the
// same list is needed because Clear would empty the source before it is read.
void TKWO_ZXFJKC_SBZB::ShareRows(IKWO_ZXFJKC_SBMXBItems& from, IKWO_ZXFJKC_SBMXBItems& into) {
    if (&from == &into)
        return;
    into.Clear();
    for (int i = 0; i < from.GetCount(); ++i)
        into.AddSBMXB(from.GetSBMXB(i).get());
}

// Rows with CZZT 2 are marked deleted and stay in the head's list, so amounts must be worked out
// from this selection and not from the whole list.
std::vector<Ref<IKWO_ZXFJKC_SBMXB>> TKWO_ZXFJKC_SBZB::LiveRows() {
    std::vector<Ref<IKWO_ZXFJKC_SBMXB>> live;
    for (int i = 0; rows_ && i < rows_->GetCount(); ++i)
        if (Ref<IKWO_ZXFJKC_SBMXB> row = rows_->GetSBMXB(i); row && row->GetCZZT() != 2)
            live.push_back(row);
    return live;
}

// Fills the period, source and collection time that the kinds have in common; `take` adds the
// kind's own values, such as the key. Rows whose key is left unset are later passed over by the
// functions that group by key.
ZXFJKCAmountRows TKWO_ZXFJKC_SBZB::LiveAmountRows(
    const std::function<void(IKWO_ZXFJKC_SBMXB* live, ZXFJKCAmountRow& row)>& take) {
    ZXFJKCAmountRows rows;
    for (const Ref<IKWO_ZXFJKC_SBMXB>& live : LiveRows()) {
        ZXFJKCAmountRow& row = rows.emplace_back();
        row.from = live->GetKCYXQQ();
        row.to = live->GetKCYXQZ();
        row.cjly = live->GetCJLY();
        row.cjsj = live->GetCJSJ();
        take(live.get(), row);
    }
    return rows;
}

// Without a payee a full check fails, as does a check of XM, ZZLX or ZZHM, while other properties
// pass. With a payee these three must be filled, and the first empty one is reported.
int TKWO_ZXFJKC_SBZB::Verify(const std::string& params) {
    const std::string p = ZXFJKCVerifyProp(params);
    if (!nsr_) {
        if (p.empty())
            error_->SetError(1, "【纳税人信息】不能为空，请补充。");
        return p.empty() || p == "XM" || p == "ZZLX" || p == "ZZHM" ? -1 : 0;
    }
    if ((p.empty() || p == "XM") && nsr_->GetXM().empty()) {
        error_->SetError(1, "【纳税人信息-姓名】不能为空，请补充。");
        return -1;
    }
    if ((p.empty() || p == "ZZLX") && nsr_->GetZZLX().empty()) {
        error_->SetError(1, "【纳税人信息-证照类型】不能为空，请补充。");
        return -1;
    }
    if ((p.empty() || p == "ZZHM") && nsr_->GetZZHM().empty()) {
        error_->SetError(1, "【纳税人信息-证照号码】不能为空，请补充。");
        return -1;
    }
    return 0;
}

// Refuses when the payee has a live row for the same agent and year in the other table. A failed
// query refuses as well, under the database error code rather than with `refusal`. The table name
// goes into the statement as it stands, so it has to be a name fixed in the program.
int TKWO_ZXFJKC_SBZB::VerifyNotExcludedBy(const char* table, const char* refusal) {
    // Only live rows count: a row marked deleted waits for its deletion to be declared.
    Ref<IDBQuery> query = ZXFJKCQuery(GetDBMechanism().get(),
                                      std::string("SELECT 1 FROM ") + table +
                                          " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND "
                                          "AND CZZT <> 2");
    query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(GetKJYWRID());
    query->GetParams()->ParamByName("NSRID")->SetAsString(GetNSRID());
    query->GetParams()->ParamByName("BSND")->SetAsString(GetBSND());
    if (!query->Open()) {
        TraceError("[" + GetClassName() + ".Verify]错误原因:" + query->GetLastErrorText());
        error_->SetError(1000002, kDatabaseFailureText);
        return -1;
    }
    if (query->GetRecordCount() == 0)
        return 0;
    error_->SetError(1, refusal);
    return -1;
}

int TKWO_ZXFJKC_SBZB::VerifySpouseAsPerson(IKWO_ZXFJKC_Manager* manager) {
    // The head keeps no birth date for the spouse, so the zero date is passed in its place.
    if (manager->CheckRenYuanXX(POZZLX_, POZZHM_, POXM_, DateTime()) != -1)
        return 0;
    error_->SetError(1, "【配偶信息】中" + manager->GetErrorInfo()->GetErrorMsg());
    return -1;
}

// Clears the error before anything else, so it has to run after the base check has passed, as in
// the children's education head; an error set earlier would be lost. A head without a spouse
// passes at once.
int TKWO_ZXFJKC_SBZB::VerifyPoXX(const std::string& params) {
    error_->Clear();
    if (!HASPO_)
        return 0;
    try {
        const std::string p = ZXFJKCVerifyProp(params);
        Ref<IZZLXCodeDict> types = GetZZLXCodeDict();
        std::string message;
        if ((p.empty() || p == "POZZLX") && POZZLX_.empty())
            message = "配偶证件类型不能为空。";
        else if ((p.empty() || p == "POZZLX") && types->IndexOfCode(POZZLX_) == -1)
            message = "配偶证件类型不正确。";
        else if ((p.empty() || p == "POXM") && POXM_.empty())
            message = "配偶姓名不能为空。";
        else if ((p.empty() || p == "POZZHM") && POZZHM_.empty())
            message = "配偶证件号码不能为空。";
        else if ((p.empty() || p == "POZZHM") && POZZLX_ == types->GetSFZCode() &&
                 POZZHM_.find('*') == std::string::npos && POZZHM_.size() != 15 && POZZHM_.size() != 18)
            message = "配偶身份证号码长度不正确。";
        // An identity card number may have 15 or 18 characters. One that contains an asterisk is
        // masked, and its length is not tested.
        if (message.empty())
            return 0;
        error_->SetError(1, message);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_SBZB.VerifyPoXX]") + e.what());
    }
    return -1;
}

// The stored status is 2 only if every row has SBBZ 2 and CZZT 0; one row that differs brings back
// the head's own status. A head without rows also gives 2.
int TKWO_ZXFJKC_SBZB::GetSavedSBBZ() {
    for (int i = 0; rows_ && i < rows_->GetCount(); ++i) {
        Ref<IKWO_ZXFJKC_SBMXB> row = rows_->GetSBMXB(i);
        if (row && (row->GetSBBZ() != 2 || row->GetCZZT() != 0))
            return SBBZ_;
    }
    return 2;
}

// Counts the rows whose SJLY is 1, the value a new row starts with. Rows marked deleted are
// counted too.
int TKWO_ZXFJKC_SBZB::GetSJLYCount() {
    int count = 0;
    for (int i = 0; rows_ && i < rows_->GetCount(); ++i)
        if (Ref<IKWO_ZXFJKC_SBMXB> row = rows_->GetSBMXB(i); row && row->GetSJLY() == 1)
            ++count;
    return count;
}

// The database's reason goes to the trace only; the error shown carries a general text.
void TKWO_ZXFJKC_SBZB::DatabaseFailure(const std::string& what, const std::string& reason) {
    TraceError(what + " " + reason);
    error_->SetError(1000002, kDatabaseFailureText);
}

// With `ownTransaction` the periods are committed or rolled back here. Without it a failure only
// returns -1, and the caller has to undo what was written, because the old periods may already be
// removed.
int TKWO_ZXFJKC_SBZB::DoSaveZXFJKCJE(const std::string& kclx, const TKCJEXXArray& items,
                                     bool ownTransaction) {
    Ref<IDBMechanism> db = GetDBMechanism();
    if (ownTransaction)
        db->BeginTrans();
    std::string reason;
    if (!ZXFJKCWriteAmounts(db.get(), KJYWRID_, BSND_, GetNSRID(), kclx, items, reason)) {
        DatabaseFailure("[TKWO_ZXFJKC_SBZB.DoSaveZXFJKCJE]错误:", reason);
        if (ownTransaction)
            db->RollbackTrans();
        return -1;
    }
    if (ownTransaction && !db->CommitTrans()) {
        DatabaseFailure("[TKWO_ZXFJKC_SBZB.DoSaveZXFJKCJE]错误:", db->GetLastErrorText());
        return -1;
    }
    return 0;
}

// The row is marked, not taken out of the list, so that its deletion can still be declared. A null
// row counts as done, while a row whose id is not in the list gives false.
bool TKWO_ZXFJKC_SBZB::DeleteChildItem(IKWO_ZXFJKC_SBMXB* detail) {
    if (!detail)
        return true;
    const int i = rows_ ? rows_->IndexOfWYID(detail->GetWYID()) : -1;
    if (i < 0)
        return false;
    rows_->GetSBMXB(i)->SetCZZT(2);
    return true;
}

bool TKWO_ZXFJKC_SBZB::AddChildItem() {
    try {
        Ref<IKWO_ZXFJKC_SBMXB> row = NewRow();
        // Agent, payee and year are set before the row is added, because the list takes the digest
        // on adding and the digest contains the year.
        row->SetKJYWRID(KJYWRID_);
        row->SetNSRID(GetNSRID());
        row->SetBSND(BSND_);
        rows_->AddSBMXB(row.get());
        return true;
    } catch (const std::exception& e) {
        TraceError("[TKWO_ZXFJKC_SBZB.AddChildItem]" + std::string(e.what()));
        return false;
    }
}

bool TKWO_ZXFJKC_SBZB::LoadChildItems() {
    try {
        // The list is emptied first, so loading twice does not double the rows; a load that fails
        // later leaves the previous rows gone.
        rows_->Clear();
        if (!LoadRowTable(kind_.rowTable, kind_.rowColumns, rows_.get(), [this] { return NewRow(); }))
            return false;
        return LoadHeadExtras();
    } catch (const std::exception& e) {
        TraceError("[TKWO_ZXFJKC_SBZB.LoadChildItems]" + std::string(e.what()));
        error_->SetError(1, "查询明细数据出错。");
        return false;
    }
}

namespace {

// Sets the properties of rows from the current result row of a query (`columns` in their order). The
// rows of one query are of one class: their properties and kinds are found on the first row.
class RowColumnReader {
  public:
    // Only references to the two column lists are kept, so both must outlive the reader.
    RowColumnReader(const std::vector<std::string>& own, const std::vector<std::string>& columns)
        : own_(own), columns_(columns) {}

    // Field c of the query belongs to column c, so the SELECT must name the columns in exactly the
    // order of this list.
    void Read(IDBQuery* query, IKWO_ZXFJKC_SBMXB* row) {
        if (props_.empty()) {
            ZXFJKCColumnProps scratch;
            const ZXFJKCColumnProps& found = ZXFJKCPropIndexes(row, &own_, columns_, scratch);
            // Copied, because the lists found may lie in the local scratch object, which ends with
            // this block.
            props_ = found.indexes;
            kinds_ = found.kinds;
        }
        Ref<IDBFields> fields = query->GetFields();
        for (size_t c = 0; c < columns_.size(); ++c) {
            const int prop = props_[c];
            Ref<IDBValue> value = fields->GetField(static_cast<int>(c));
            switch (kinds_[c]) {
                case PropKind::Date:
                case PropKind::DateTime:
                    // Dates and money are set as values rather than through text, which spares
                    // formatting and parsing them for each row.
                    row->SetPropValue(prop, value->AsDateTime());
                    break;
                case PropKind::Currency:
                    row->SetPropValue(prop, value->AsCurrency());
                    break;
                case PropKind::String:
                    // Taken as it is, as its text would be, without a second copy.
                    row->SetPropValue(prop, PropValue(value->AsString()));
                    break;
                default:
                    row->SetPropText(prop, value->AsString());
            }
        }
    }

  private:
    const std::vector<std::string>& own_;
    const std::vector<std::string>& columns_;
    std::vector<int> props_;
    std::vector<PropKind> kinds_;
};

}  // namespace

// Rows come either from those already held for the whole batch, from a read of all payees that
// fills this store, or from a query for this payee alone. All three ways end in the same loop,
// which completes the rows and adds them to the list.
bool TKWO_ZXFJKC_SBZB::LoadRowTable(const std::string& table, const std::vector<std::string>& own,
                                    IKWO_ZXFJKC_SBMXBItems* list,
                                    const std::function<Ref<IKWO_ZXFJKC_SBMXB>()>& newRow) {
    std::vector<std::string> scratch;
    const std::vector<std::string>& columns = RowColumns(own, scratch);
    Ref<IDBMechanism> db = GetDBMechanism();
    // In a batch the text is made once per column list (the batch's own list of them names it); a
    // column list read from another table makes its text afresh.
    std::vector<std::string> selectScratch;
    const std::string from = " FROM " + table;
    auto makeSelect = [&] { return std::vector<std::string>{"SELECT " + JoinColumns(columns) + from}; };
    std::string select = ZXFJKCBatchList(&columns, selectScratch, makeSelect).front();
    if (select.size() < from.size() || select.compare(select.size() - from.size(), from.size(), from) != 0)
        select = makeSelect().front();
    // The key holds the statement, agent and year, so held rows are reused only for a read that
    // differs in nothing but the payee.
    const std::string key = select + "|" + std::to_string(KJYWRID_) + "|" + BSND_;
    std::vector<Ref<IKWO_ZXFJKC_SBMXB>> rows;
    const std::string nsrid = GetNSRID();
    // Three answers are possible: Held means `rows` is filled, Read asks this call to load every
    // payee, and anything else leads to the single query below.
    ZXFJKCBulk bulk = ZXFJKCBulkRows(db.get(), key, nsrid, rows);
    if (bulk == ZXFJKCBulk::Read) {
        // Every payee's rows of the agent and year in one statement, for the heads still to come. Read
        // in the table's own order: through the key's index they would be sorted by rowid afterwards,
        // each row looked up in the table from the index first.
        Ref<IDBQuery> all = ZXFJKCQuery(
            db.get(), select + " NOT INDEXED WHERE KJYWRID = :KJYWRID AND BSND = :BSND ORDER BY rowid");
        all->GetParams()->ParamByName("KJYWRID")->SetAsInteger(KJYWRID_);
        all->GetParams()->ParamByName("BSND")->SetAsString(BSND_);
        if (!all->Open()) {
            DatabaseFailure("查询" + kind_.name + "明细数据出错", all->GetLastErrorText());
            return false;
        }
        ZXFJKCRowsByPayee byPayee;
        RowColumnReader reader(own, columns);
        ZXFJKCStoredRecords stored;
        // A payee's rows mostly follow one another: the last payee's list is taken without hashing.
        const std::string* lastPayee = nullptr;
        std::vector<Ref<IKWO_ZXFJKC_SBMXB>>* lastRows = nullptr;
        for (; !all->IsEof(); all->Next()) {
            Ref<IKWO_ZXFJKC_SBMXB> row = newRow();
            reader.Read(all.get(), row.get());
            std::string payee = row->GetNSRID();
            // A change of payee looks up or makes that payee's list, so rows that do not stand
            // together still end in one list, in rowid order.
            if (!lastPayee || payee != *lastPayee) {
                auto it = byPayee.try_emplace(std::move(payee)).first;
                lastPayee = &it->first;
                lastRows = &it->second;
            }
            lastRows->push_back(std::move(row));
        }
        all->Close();
        ZXFJKCKeepBulkRows(db.get(), key, std::move(byPayee));
        // Asked again after storing, so the head that did the big read gets its rows the same way
        // as the heads after it.
        bulk = ZXFJKCBulkRows(db.get(), key, nsrid, rows);
    }
    if (bulk != ZXFJKCBulk::Held) {
        // Ordered by rowid like the read for all payees, so a head sees its rows in the same order
        // whichever way they were loaded.
        Ref<IDBQuery> query = ZXFJKCQuery(
            db.get(),
            select + " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND ORDER BY rowid");
        Ref<IDBParamList> params = query->GetParams();
        params->ParamByName("KJYWRID")->SetAsInteger(KJYWRID_);
        params->ParamByName("NSRID")->SetAsString(nsrid);
        params->ParamByName("BSND")->SetAsString(BSND_);
        if (!query->Open()) {
            DatabaseFailure("查询" + kind_.name + "明细数据出错", query->GetLastErrorText());
            return false;
        }
        RowColumnReader reader(own, columns);
        ZXFJKCStoredRecords stored;
        for (; !query->IsEof(); query->Next()) {
            rows.push_back(newRow());
            reader.Read(query.get(), rows.back().get());
        }
    }
    // The row joins the list last, after its extras are loaded, because the list notes the id and
    // digest at that moment.
    for (const Ref<IKWO_ZXFJKC_SBMXB>& row : rows) {
        row->SetBSND(BSND_);
        if (!LoadRowExtras(row.get())) {
            DatabaseFailure("查询" + kind_.name + "明细数据出错", "");
            return false;
        }
        list->AddSBMXB(row.get());
    }
    return true;
}

bool TKWO_ZXFJKC_SBZB::WriteHead(IDBMechanism* db) {
    // The shared head columns, then the kind's own; in a batch the list is made once.
    std::vector<std::string> scratch;
    const std::vector<std::string>& columns = ZXFJKCBatchList(&kind_.headColumns, scratch, [this] {
        std::vector<std::string> all = {"KJYWRID", "NSRID", "BSND", "WYSBH",  "YBLSH",  "SBBZ",   "FKXX",
                                        "GXSJ",    "HASPO", "POXM", "POZZLX", "POZZHM", "POGJDQ", "SFYBS"};
        all.insert(all.end(), kind_.headColumns.begin(), kind_.headColumns.end());
        return all;
    });
    // These values stand in the order of the shared columns above, fourteen of each, and the
    // kind's own follow in the order of headColumns. A new shared column needs its value at the
    // same place.
    std::vector<std::string> values = {std::to_string(KJYWRID_),
                                       GetNSRID(),
                                       BSND_,
                                       WYSBH_,
                                       YBLSH_,
                                       std::to_string(GetSavedSBBZ()),
                                       FKXX_,
                                       ZXFJKCDateTimeText(GXSJ_, false),
                                       HASPO_ ? "1" : "0",
                                       POXM_,
                                       POZZLX_,
                                       POZZHM_,
                                       POGJDQ_,
                                       std::to_string(SFYBS_)};
    for (const std::string& column : kind_.headColumns) {
        const int prop = IndexOfProp(column);
        values.push_back(StoredText(GetPropKind(prop), GetPropValue(prop)));
    }
    // A statement is told by its owner and a number, here the kind and 0, so two different
    // statements must not use the same pair. The insert replaces a stored head with the same key.
    Ref<IDBCommand> cmd = ZXFJKCCommand(db, &kind_, 0, [&] {
        return "INSERT OR REPLACE INTO " + kind_.headTable + " (" + JoinColumns(columns) + ") VALUES (" +
               JoinColumns(columns, ":") + ")";
    });
    const bool ok = ZXFJKCExecute(cmd.get(), values);
    if (!ok)
        DatabaseFailure("处理" + kind_.name + "数据出错", cmd->GetLastErrorText());
    return ok;
}

bool TKWO_ZXFJKC_SBZB::WriteRows(IDBMechanism* db,
                                 std::vector<std::pair<Ref<IKWO_ZXFJKC_SBMXB>, std::string>>& newIds) {
    // The extra tables are emptied of the client's rows before the row table is written, since
    // WriteRowExtras adds their new content row by row.
    for (const std::string& table : kind_.extraTables) {
        if (!DeleteEnteredRows(db, table, &table))
            return false;
    }
    return WriteRowTable(db, kind_.rowTable, kind_.rowColumns, rows_.get(), newIds);
}

// Removes what the client entered for this agent, payee and year and leaves the bureau's rows,
// whose CJLY is '0', in place.
bool TKWO_ZXFJKC_SBZB::DeleteEnteredRows(IDBMechanism* db, const std::string& table, const void* owner) {
    Ref<IDBCommand> cmd = ZXFJKCCommand(db, owner, 0, [&table] {
        return "DELETE FROM " + table +
               " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND AND CJLY <> '0'";
    });
    if (ZXFJKCExecute(cmd.get(), {std::to_string(KJYWRID_), GetNSRID(), BSND_}))
        return true;
    DatabaseFailure("处理" + kind_.name + "数据出错", cmd->GetLastErrorText());
    return false;
}

// Replaces the client's stored rows as a whole: the old ones are deleted, then each is inserted
// under a new id. The bureau's rows are neither deleted nor written, so a change made to one in
// memory is not stored here. The new ids are only collected, since the objects must keep their old
// ones if the save is undone.
bool TKWO_ZXFJKC_SBZB::WriteRowTable(IDBMechanism* db, const std::string& table,
                                     const std::vector<std::string>& own, IKWO_ZXFJKC_SBMXBItems* list,
                                     std::vector<std::pair<Ref<IKWO_ZXFJKC_SBMXB>, std::string>>& newIds) {
    // A row table's statements are named by its own columns, a list each kind keeps for the program.
    if (!DeleteEnteredRows(db, table, &own))
        return false;
    // The kind's further row data takes the connection, for statements of its own.
    IDBMechanism* extras = db;
    std::vector<std::string> scratch;
    const std::vector<std::string>& columns = RowColumns(own, scratch);
    Ref<IDBCommand> cmd = ZXFJKCCommand(db, &own, 1, [&] {
        return "INSERT OR REPLACE INTO " + table + " (" + JoinColumns(columns) + ") VALUES (" +
               JoinColumns(columns, ":") + ")";
    });
    // The shared columns come first, in the order of SharedRowColumns.
    enum Shared { kAgent = 0, kPayee = 1, kId = 2, kYear = 3, kSource = 7, kDigest = 13 };
    ZXFJKCColumnProps scratchProps;
    std::vector<std::string> values(columns.size());
    for (int i = 0; i < list->GetCount(); ++i) {
        Ref<IKWO_ZXFJKC_SBMXB> row = list->GetSBMXB(i);
        if (!row || row->GetCJLY() == "0")
            continue;
        const std::string id = ZXFJKCNewRowId();
        const ZXFJKCColumnProps& props = ZXFJKCPropIndexes(row.get(), &own, columns, scratchProps);
        // Agent, payee and year come from the head, not the row, so a row taken over from another
        // head is stored under this one. The digest is asked of GetTMZY, which works it out from
        // the present fields of a client row.
        for (size_t c = 0; c < columns.size(); ++c) {
            switch (c) {
                case kAgent:
                    values[c] = std::to_string(KJYWRID_);
                    break;
                case kPayee:
                    values[c] = GetNSRID();
                    break;
                case kId:
                    values[c] = id;
                    break;
                case kYear:
                    values[c] = BSND_;
                    break;
                case kSource:
                    values[c] = row->GetCJLY();
                    break;
                case kDigest:
                    values[c] = row->GetTMZY();
                    break;
                default:
                    values[c] = StoredText(props.kinds[c], row->GetPropValue(props.indexes[c]));
            }
        }
        // The extras are given the new id explicitly, because the row object still holds its old
        // one.
        if (!ZXFJKCExecute(cmd.get(), values) || !WriteRowExtras(extras, row.get(), id)) {
            DatabaseFailure("处理" + kind_.name + "数据出错",
                            cmd->GetLastErrorText() + extras->GetLastErrorText());
            return false;
        }
        newIds.emplace_back(row, id);
    }
    return true;
}

// Head, rows, extras and amounts are written in this order, and the first failure skips the rest.
// Row objects are changed only after all of it has succeeded.
bool TKWO_ZXFJKC_SBZB::SaveObject(bool ownTransaction) {
    if (!HasEntries()) {
        error_->SetError(1, "无明细数据不能保存。");
        return false;
    }
    Ref<IDBMechanism> db = GetDBMechanism();
    // Without a transaction of the caller's the head's work is one transaction of its own either way,
    // so that a failed row or period undoes the head too; inside the caller's, the caller ends it.
    const bool own = ownTransaction || !db->InTransaction();
    if (own)
        db->BeginTrans();
    std::vector<std::pair<Ref<IKWO_ZXFJKC_SBMXB>, std::string>> newIds;
    bool ok = WriteHead(db.get()) && WriteRows(db.get(), newIds) && WriteHeadExtras(db.get()) &&
              SaveZXFJKCJE(ownTransaction) == 0;
    if (!ok) {
        if (own)
            db->RollbackTrans();
        return false;
    }
    if (own && !db->CommitTrans()) {
        DatabaseFailure("处理" + kind_.name + "数据出错", db->GetLastErrorText());
        return false;
    }
    // The objects take their new ids only now, so that after a rollback they still match the
    // stored rows.
    for (auto& [row, id] : newIds)
        row->SetWYID(id);
    // The row list's keys follow the new ids.
    for (int i = 0; i < rows_->GetCount(); ++i)
        rows_->SetSBMXB(i, rows_->GetSBMXB(i).get());
    SavedExtras();
    return true;
}

// With no periods to write, this only removes those stored for the kind. Kinds that have amounts
// override it.
int TKWO_ZXFJKC_SBZB::SaveZXFJKCJE(bool ownTransaction) {
    return DoSaveZXFJKCJE(kind_.code, {}, ownTransaction);
}

// ---- head list

namespace {
// Letter case is levelled, so a number ending in "x" is found as "X". A head without a payee gets
// the bare bar, the same key as a payee with empty type and number.
std::string HeadKey(IKWO_ZXFJKC_SBZB* item) {
    Ref<INsrItem> payee = item->GetNsr();
    return payee ? Upper(payee->GetZZLX() + "|" + payee->GetZZHM()) : std::string("|");
}
}  // namespace

bool TKWO_ZXFJKC_SBZBItems::SetSBZB(int index, IKWO_ZXFJKC_SBZB* item) {
    if (!SetItem(index, item))
        return false;
    keys_[static_cast<size_t>(index)] = HeadKey(item);
    return true;
}

// The key is taken now; if the payee's document changes afterwards, the head must be set again to
// be found under the new one.
int TKWO_ZXFJKC_SBZBItems::AddSBZB(IKWO_ZXFJKC_SBZB* item) {
    keys_.push_back(HeadKey(item));
    return Add(item);
}

void TKWO_ZXFJKC_SBZBItems::Clear() {
    keys_.clear();
    TItems::Clear();
}

bool TKWO_ZXFJKC_SBZBItems::Delete(int index) {
    if (index >= 0 && static_cast<size_t>(index) < keys_.size())
        keys_.erase(keys_.begin() + index);
    return TItems::Delete(index);
}

// The first match wins if several heads share a document; -1 means none.
int TKWO_ZXFJKC_SBZBItems::IndexByZzlxZzhm(const std::string& zzlx, const std::string& zzhm) {
    auto it = std::find(keys_.begin(), keys_.end(), Upper(zzlx + "|" + zzhm));
    return it == keys_.end() ? -1 : static_cast<int>(it - keys_.begin());
}

// Selects heads by payee and status into a new list, handing over the same head objects. Number,
// name and document number match on any part without regard to letter case, the document type only
// as a whole, and an empty condition matches everything. Heads without a payee are never found. If
// an exception stops the search, the heads found so far are returned.
Ref<IKWO_ZXFJKC_SBZBItems> TKWO_ZXFJKC_SBZBItems::Query(IKWO_ZXFJKC_Query* query) {
    Ref<IKWO_ZXFJKC_SBZBItems> found = NewItems();
    try {
        auto contains = [](const std::string& text, const std::string& part) {
            return part.empty() || Lower(text).find(Lower(part)) != std::string::npos;
        };
        for (int i = 0; i < GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBZB> head = GetSBZB(i);
            Ref<INsrItem> payee = head ? head->GetNsr() : Ref<INsrItem>();
            if (!payee || !contains(payee->GetGH(), query->GetGH()) ||
                !contains(payee->GetXM(), query->GetXM()) ||
                (!query->GetZZLX().empty() && query->GetZZLX() != payee->GetZZLX()) ||
                !contains(payee->GetZZHM(), query->GetZZHM()))
                continue;
            bool status = false;
            // One set flag that fits is enough. Flag -1 takes heads with SXBZ 1 or SBBZ -1, the
            // others only heads with SXBZ 0: a head with SBBZ 2 and SXBZ 1 is found by flag -1 and
            // not by flag 2.
            for (int s = -1; s <= 4 && !status; ++s)
                status = query->GetSBZTFlag(s) && (s == -1 ? head->GetSXBZ() == 1 || head->GetSBBZ() == -1
                                                           : head->GetSBBZ() == s && head->GetSXBZ() == 0);
            if (status)
                found->AddSBZB(head.get());
        }
    } catch (const std::exception& e) {
        TraceError("[TKWO_ZXFJKC_SBZBItems.Query]" + std::string(e.what()));
    }
    return found;
}

// ---- query

bool TKWO_ZXFJKC_Query::GetSBZTFlag(int status) {
    // Statuses run from -1 to 4 and are kept one place higher, so -1 is at index 0 and 4 at index
    // 5.
    if (status < -1 || status > 4)
        throw std::out_of_range("获取报送状态异常：没有对应的报送状态！");
    return flags_[status + 1];
}

void TKWO_ZXFJKC_Query::SetSBZTFlag(int status, bool value) {
    if (status < -1 || status > 4)
        throw std::out_of_range("设置报送状态异常：没有对应的报送状态！");
    flags_[status + 1] = value;
}

// After a reset nothing narrows the search: the texts are empty and all status flags are set.
void TKWO_ZXFJKC_Query::Reset() {
    GH_.clear();
    XM_.clear();
    ZZLX_.clear();
    ZZHM_.clear();
    std::fill(std::begin(flags_), std::end(flags_), true);
}

// ---- the monthly amounts

std::vector<ZXFJKCAmountSpan> ZXFJKCSpansOf(const std::vector<const ZXFJKCAmountRow*>& rows) {
    // Days are dropped here, so a row from 2020-03-20 counts for the whole of March. The spans
    // point to the given rows, which must stay alive and in place while the spans are used.
    std::vector<ZXFJKCAmountSpan> out;
    out.reserve(rows.size());
    for (const ZXFJKCAmountRow* row : rows)
        out.push_back({row, ZXFJKCMonthNumber(row->from), ZXFJKCMonthNumber(row->to), row->cjly == "0"});
    return out;
}

// Reduces the rows to one for each key. Between rows of one source the later collected wins, and
// the first stays on equal times; between different sources the bureau's row wins. Rows without a
// key are dropped, and the result follows the order of the keys, not that of the rows.
std::vector<ZXFJKCAmountSpan> ZXFJKCOneRowPerKey(const ZXFJKCAmountRows& rows) {
    std::map<std::string, const ZXFJKCAmountRow*> kept;
    for (const ZXFJKCAmountRow& row : rows) {
        if (!row.key)
            continue;
        auto [it, added] = kept.emplace(*row.key, &row);
        if (added)
            continue;
        const ZXFJKCAmountRow*& k = it->second;
        if (k->cjly == row.cjly ? row.cjsj > k->cjsj : row.cjly == "0")
            k = &row;
    }
    std::vector<const ZXFJKCAmountRow*> chosen;
    chosen.reserve(kept.size());
    for (const auto& [key, row] : kept)
        chosen.push_back(row);
    return ZXFJKCSpansOf(chosen);
}

// Lists the months of the year that at least one span touches, in ascending order. For 2020, a
// span from 201909 to 202003 gives 1, 2 and 3. A year text that is no number gives false, while a
// year without a covered month gives true and an empty list.
bool ZXFJKCMonthsCovered(const std::string& bsnd, const std::vector<ZXFJKCAmountSpan>& rows,
                         TKcMonthArray& months) {
    months.clear();
    months.reserve(12);
    try {
        const int year = std::stoi(bsnd);
        for (int m = 1; m <= 12; ++m) {
            const int period = year * 100 + m;
            if (std::any_of(rows.begin(), rows.end(), [period](const ZXFJKCAmountSpan& r) {
                    return r.from <= period && period <= r.to;
                }))
                months.push_back(m);
        }
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_SBZB.InitKCMonthArray]") + e.what());
        return false;
    }
}

// "2020" and 3 give 202003, the form that ZXFJKCMonthNumber makes of a date. The text must consist
// of digits, since no other character is caught here.
int ZXFJKCMonthOfYear(const std::string& bsnd, int m) {
    // The digits of the year's text, as the standards are asked by it.
    int number = 0;
    for (char c : bsnd)
        number = number * 10 + (c - '0');
    return number * 100 + m;
}

DateTime ZXFJKCMonthDay(int year, int m, bool last) {
    return DateTime::FromParts(year, m, last ? DaysInMonth(year, m) : 1).value_or(DateTime());
}

// Replaces the stored periods of one payee, year and kind: the old ones are removed, then the new
// ones added. It handles no transaction, so after a failure the caller must roll back, or the
// payee is left with a part of his periods.
bool ZXFJKCWriteAmounts(IDBMechanism* db, int agent, const std::string& bsnd, const std::string& nsrid,
                        const std::string& kclx, const TKCJEXXArray& items, std::string& error) {
    const std::string key[] = {std::to_string(agent), bsnd, nsrid, kclx};
    static const char* const kRemove =
        "DELETE FROM KWO_ZXFJKC_KCJEB WHERE KJYWRID = :KJYWRID AND BSND = :BSND AND NSRID = :NSRID AND "
        "KCLX = :KCLX";
    static const char* const kAdd =
        "INSERT INTO KWO_ZXFJKC_KCJEB (KJYWRID, BSND, NSRID, KCLX, KCYXQQ, KCYXQZ, KCJE, YDBZ) VALUES "
        "(:KJYWRID, :BSND, :NSRID, :KCLX, :KCYXQQ, :KCYXQZ, :KCJE, :YDBZ)";
    Ref<IDBCommand> cmd = ZXFJKCCommand(db, kRemove, 0, [] { return std::string(kRemove); });
    // The removal is skipped when the payee is known to hold no amounts for this kind and year.
    bool ok = !ZXFJKCMayHoldAmounts(agent, bsnd, kclx, nsrid) ||
              ZXFJKCExecute(cmd.get(), {key[0], key[1], key[2], key[3]});
    if (ok && !items.empty()) {
        // The payee is noted as a holder before the first insert, so that his next save does not
        // skip the removal.
        ZXFJKCCountAmountHolder(agent, bsnd, kclx, nsrid);
        cmd = ZXFJKCCommand(db, kAdd, 0, [] { return std::string(kAdd); });
        for (const KCJEXX& item : items) {
            ok = ZXFJKCExecute(cmd.get(),
                               {key[0], key[1], key[2], key[3], ZXFJKCDateText(item.KCYXQQ),
                                ZXFJKCDateText(item.KCYXQZ), item.KCJE.Format(2), std::to_string(item.YDBZ)});
            if (!ok)
                break;
        }
    }
    // `cmd` is by now the command that failed, either the removal or the insert, so its error is
    // the right one to report.
    if (!ok)
        error = cmd->GetLastErrorText();
    return ok;
}

namespace {

// The cells of the current row of a store read.
class FieldCells : public ZXFJKCAmountCells {
  public:
    // The fields are borrowed, so the caller must keep them alive while the cells are read, as
    // Rows does with its local reference.
    explicit FieldCells(IDBFields* fields) : fields_(fields) {}
    std::string Text(int column) override { return fields_->GetField(column)->AsString(); }
    Amount Money(int column) override { return fields_->GetField(column)->AsCurrency(); }
    DateTime Date(int column) override { return fields_->GetField(column)->AsDateTime(); }

  private:
    IDBFields* fields_;
};

// An open query of the agent's year; empty with the reason.
Ref<IDBQuery> OpenOfYear(const std::string& sql, int agent, const std::string& bsnd, std::string& error) {
    Ref<IDBQuery> query = ZXFJKCQuery(GetDBMechanism().get(), sql);
    query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent);
    query->GetParams()->ParamByName("BSND")->SetAsString(bsnd);
    if (query->Open())
        return query;
    error = query->GetLastErrorText();
    return {};
}

}  // namespace

void ZXFJKCAmountRowsOfPayees::Add(ZXFJKCAmountCells& cells, const ZXFJKCTakeAmountRow& take) {
    // The state as the row's property reads its stored text: 0 when it is no number.
    PropValue state;
    std::string reason;
    // Rows marked deleted are dropped before their payee gets an entry, which matches what
    // LiveRows leaves out when a head is saved. A state that is no number counts as live.
    if (PropValueFromText(PropKind::Integer, cells.Text(1), state, reason) && std::get<int64_t>(state) == 2)
        return;
    std::string payee = cells.Text(0);
    // Rows of one payee that follow one another reuse the last entry without a lookup. The kept
    // pointers stay good when the map grows, because std::unordered_map does not move its
    // elements.
    if (!lastPayee_ || payee != *lastPayee_) {
        auto it = out_.try_emplace(std::move(payee)).first;
        lastPayee_ = &it->first;
        lastRows_ = &it->second;
    }
    ZXFJKCAmountRow& row = lastRows_->emplace_back();
    row.from = cells.Date(2);
    row.to = cells.Date(3);
    row.cjly = cells.Text(4);
    row.cjsj = cells.Date(5);
    take(cells, row);
}

bool ZXFJKCStoredAmounts::Rows(const std::string& table, const std::vector<std::string>& columns,
                               const ZXFJKCTakeAmountRow& take,
                               std::unordered_map<std::string, ZXFJKCAmountRows>& out, std::string& error) {
    // Add reads these six columns by position, 0 to 5, and a kind's `take` finds its own columns
    // from 6 on. Neither the order nor the number can change here alone.
    std::string select = "SELECT NSRID, CZZT, KCYXQQ, KCYXQZ, CJLY, CJSJ";
    for (const std::string& c : columns)
        select += ", " + c;
    // In the table's own order, as a head's rows are read.
    Ref<IDBQuery> query = OpenOfYear(
        select + " FROM " + table + " NOT INDEXED WHERE KJYWRID = :KJYWRID AND BSND = :BSND ORDER BY rowid",
        agent_, bsnd_, error);
    if (!query)
        return false;
    ZXFJKCAmountRowsOfPayees rows(out);
    for (; !query->IsEof(); query->Next()) {
        Ref<IDBFields> f = query->GetFields();
        FieldCells cells(f.get());
        rows.Add(cells, take);
    }
    query->Close();
    return true;
}

bool ZXFJKCStoredAmounts::Heads(const std::string& table, const char* headAmount,
                                const std::function<void(std::string nsrid, Amount amount)>& each,
                                std::string& error) {
    // Without `headAmount` only the payee is selected, and `each` gets a default amount, so column
    // 1 must not be read in that case.
    Ref<IDBQuery> query =
        OpenOfYear(std::string("SELECT NSRID") + (headAmount ? std::string(", ") + headAmount : "") +
                       " FROM " + table + " WHERE KJYWRID = :KJYWRID AND BSND = :BSND",
                   agent_, bsnd_, error);
    if (!query)
        return false;
    for (; !query->IsEof(); query->Next()) {
        Ref<IDBFields> f = query->GetFields();
        each(f->GetField(0)->AsString(), headAmount ? f->GetField(1)->AsCurrency() : Amount());
    }
    query->Close();
    return true;
}

// Reads all rows of the year first, grouped by payee, and then applies the rule head by head. The
// heads decide who gets a result: a payee with rows but no head gets none, and one with a head but
// no live rows gets the rule's answer for an empty set.
bool ZXFJKCAmountsOfYear(ZXFJKCAmountSource& source, const ZXFJKCKind& kind, const char* headAmount,
                         const std::vector<std::string>& columns, const ZXFJKCTakeAmountRow& take,
                         const ZXFJKCAmountRule& rule, ZXFJKCPeriodsByPayee& out, std::string& error) {
    std::unordered_map<std::string, ZXFJKCAmountRows> rows;
    if (!source.Rows(kind.rowTable, columns, take, rows, error))
        return false;
    static const ZXFJKCAmountRows kNone;
    return source.Heads(
        kind.headTable, headAmount,
        [&](std::string nsrid, Amount amount) {
            // A payee already in `out` keeps his periods, and the rule is not run for him again.
            if (out.count(nsrid))
                return;
            auto it = rows.find(nsrid);
            TKCJEXXArray periods = rule(nsrid, amount, it == rows.end() ? kNone : it->second);
            // The id is moved only here, after the lookup and the rule have used it.
            out.emplace(std::move(nsrid), std::move(periods));
        },
        error);
}

}  // namespace kwo
