#pragma once
// The shared implementation of the deduction records. A kind derives its head, row and head list from
// these, describes its tables (ZXFJKCKind) and overrides what differs: the row's identity text and
// checks, the head's checks and its monthly amounts. Loading and storing of heads, rows and monthly
// amounts are done here from the kind's description, every value bound.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "deductions/deductcore/ZXFJKCBaseIntf.h"
#include "deductions/deductcore/ZXFJKCMgrIntf.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

// What a kind stores: its deduction code (KCLX), its caption and tables, and the row columns of its
// own (published properties of its row class of the same name) beside the shared ones. Each member has
// its default, so that a kind names only what it has.
struct ZXFJKCKind {
    std::string code{};
    std::string name{};
    std::string headTable{};
    std::string rowTable{};
    std::vector<std::string> rowColumns{};
    // The row columns that name one entry: stored rows of a payee and year alike in all of them are
    // an entry kept twice (`duplicateMessage`).
    std::vector<std::string> duplicateKey{};
    std::string duplicateMessage{};
    // Tables of further row data keyed by KJYWRID, NSRID, BSND and the row's WYID (the loans of a
    // home), removed with the rows.
    std::vector<std::string> extraTables{};
    // The head columns of the kind's own (published properties of its head class of the same name).
    std::vector<std::string> headColumns{};
    // Tables of further head data keyed by KJYWRID, NSRID and BSND (the co-supporters of the elderly),
    // written whole by the head's save and removed with the head.
    std::vector<std::string> headTables{};
    // What the manager's import and export say (the kinds offer neither), and what they answer.
    std::string importMessage = "暂无此功能！";
    int importResult = 0;
    std::string exportMessage = "暂无此功能！";
    bool exportResult = true;
};

// The text of a date property value that the landed readers expect: "yyyy-MM-dd"; with the time
// "yyyy-MM-dd hh:nn:ss", or to the minute "yyyy-MM-dd hh:nn". Written directly rather than through a
// format pattern: a batch of many records writes several of them per record.
std::string ZXFJKCDateText(DateTime value);
std::string ZXFJKCDateTimeText(DateTime value, bool seconds = true);
// The month of a date as yyyy * 100 + MM: months compare as their "yyyyMM" texts do.
int ZXFJKCMonthNumber(DateTime value);
// A date that counts as given: after the zero date and not the no-date sentinel.
bool ZXFJKCHasDate(DateTime value);
// The status text of a state code, empty for another value.
std::string ZXFJKCStatusText(int sbbz);

// A live row as the monthly amounts read it: its validity, when and by whom it was collected, and what
// a kind's rules ask of it. The rules see rows only so, whether the rows are a head's objects or were
// read from the store for many payees at once, so that both give the same figures.
struct ZXFJKCAmountRow {
    DateTime from, to;  // KCYXQQ, KCYXQZ
    std::string cjly;   // "0": the bureau's
    DateTime cjsj;
    std::string tmzy;
    std::optional<std::string> key;  // the entry the row stands for in its kind; none: it counts for none
    Amount share;                    // children's education: the row's share of the standard, in percent
    std::string city;                // housing rent: the city of the lease
};
using ZXFJKCAmountRows = std::vector<ZXFJKCAmountRow>;
// Record base: Assign, IsSame and Clone over the published properties.
class TKWO_ZXFJKC_Base : public Extends<TKWO_ZXFJKC_Base, TBusinessObject, IKWO_ZXFJKC_Base> {
  public:
    void Assign(IKWO_ZXFJKC_Base* source) override;
    bool IsSame(IKWO_ZXFJKC_Base* other) override;
    Ref<IKWO_ZXFJKC_Base> Clone() override;

  protected:
    // The record's own class, new and empty.
    virtual Ref<IKWO_ZXFJKC_Base> NewSame() = 0;
    // Copies what the property table does not hold (payee, rows).
    virtual void AssignExtra(IKWO_ZXFJKC_Base*) {}
};

// What a kind's row check records when something in it throws: nothing (code 0), else the code with
// `message` (null: the exception's text).
struct ZXFJKCOnThrow {
    int code = 0;
    const char* message = nullptr;
};

// The run of a record's check: `check` answers 0 or -1; a message it leaves is the record's `error`
// (code 1) and fails the check. An exception fails it too, traced as "[`className`.Verify]".
int ZXFJKCRunCheck(IErrorInfo& error, const std::string& className, ZXFJKCOnThrow onThrow,
                   const std::function<int(std::string& message)>& check);

class TKWO_ZXFJKC_SBMXB : public Extends<TKWO_ZXFJKC_SBMXB, TKWO_ZXFJKC_Base, IKWO_ZXFJKC_SBMXB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_SBMXB;
    TKWO_ZXFJKC_SBMXB();

    KWO_ZXFJKC_SBMXB_FIELDS(KWO_FIELD_OVERRIDE)
    std::string GetSBBZText() override;
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_SBMXB"; }

    // A row that is neither deleted (CZZT 2) nor the bureau's counts in checks and amounts.
    bool IsLive() { return CZZT_ != 2; }
    bool FromBureau() { return CJLY_ == "0"; }

  protected:
    Ref<IKWO_ZXFJKC_Base> NewSame() override { return Ref<IKWO_ZXFJKC_Base>(new TKWO_ZXFJKC_SBMXB); }
    // The content digest of `text`, kept while the text stays the same: a save asks for a row's
    // digest several times (the list's keys, the statement, the amount rules).
    std::string DigestOf(const std::string& text);
    // The digest of a kind's row, of "head#year##" and each of `parts` followed by "#"; the bureau's rows
    // keep the one they came with.
    std::string KindDigest(const std::string& head, std::initializer_list<std::string_view> parts);

  public:
    // The text whose digest is a client's row's identity: "head#year##", then each of `parts` and "#".
    static std::string KindDigestText(const std::string& head, const std::string& bsnd,
                                      std::initializer_list<std::string_view> parts);

  protected:
    // The run of a kind's row check: a row from the bureau passes unchecked; `check` is given the
    // property asked for (empty: all) and answers 0 or -1; a message it leaves is the row's error
    // (code 1) and fails the check. An exception fails it too, traced under the class's name.
    int CheckRow(const std::string& params, ZXFJKCOnThrow onThrow,
                 const std::function<int(const std::string&, std::string&)>& check);

  private:
    std::string digestText_, digest_;
    KWO_ZXFJKC_SBMXB_FIELDS(KWO_FIELD_MEMBER)
    Ref<IErrorInfo> error_;
};

class TKWO_ZXFJKC_SBMXBItems : public Extends<TKWO_ZXFJKC_SBMXBItems, TItems, IKWO_ZXFJKC_SBMXBItems> {
  public:
    KWO_ITEMS_GET_OVERRIDE(SBMXB, IKWO_ZXFJKC_SBMXB)
    bool SetSBMXB(int index, IKWO_ZXFJKC_SBMXB* item) override;
    int AddSBMXB(IKWO_ZXFJKC_SBMXB* item) override;
    bool RemoveSentDeletions() override;
    bool HasSentDeletions() override;
    int IndexOfWYID(const std::string& wyid) override;
    int IndexOfTMZY(const std::string& tmzy) override;
    void Clear() override;
    bool Delete(int index) override;

  private:
    std::vector<std::string> wyids_, tmzys_;
};

class TKWO_ZXFJKC_SBZB : public Extends<TKWO_ZXFJKC_SBZB, TKWO_ZXFJKC_Base, IKWO_ZXFJKC_SBZB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_SBZB;
    explicit TKWO_ZXFJKC_SBZB(const ZXFJKCKind& kind);

    KWO_ZXFJKC_SBZB_FIELDS(KWO_FIELD_OVERRIDE)
    std::string GetNSRID() override { return nsr_ ? nsr_->GetNSRID() : std::string(); }
    std::string GetSBBZText() override { return ZXFJKCStatusText(SBBZ_); }
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<INsrItem> GetNsr() override { return nsr_; }
    void SetNsr(INsrItem* value) override { nsr_ = Ref<INsrItem>(value); }
    Ref<IKWO_ZXFJKC_SBMXBItems> GetChildrenItems() override { return rows_; }
    void SetChildrenItems(IKWO_ZXFJKC_SBMXBItems* value) override {
        rows_ = Ref<IKWO_ZXFJKC_SBMXBItems>(value);
    }

    bool LoadChildItems() override;
    bool AddChildItem() override;
    // The payee's name and document (and the kind's own checks in overrides).
    int Verify(const std::string& params) override;
    // Head, the client's rows (each under a new record id, written back once stored) and the monthly
    // amounts, all or nothing.
    bool SaveObject(bool ownTransaction) override;
    int SaveZXFJKCJE(bool ownTransaction) override;
    bool DeleteChildItem(IKWO_ZXFJKC_SBMXB* detail) override;
    int GetSavedSBBZ() override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_SBZB." + kind_.code; }

    // The spouse: type, name, number (a resident card of 15 or 18 characters unless masked).
    int VerifyPoXX(const std::string& params);
    // The spouse as a person that `manager` knows among the payees: -1, "【配偶信息】中…", when it
    // does not.
    int VerifySpouseAsPerson(IKWO_ZXFJKC_Manager* manager);
    // `into` holds the rows of `from` (the same row objects, in order); nothing when both are one list.
    static void ShareRows(IKWO_ZXFJKC_SBMXBItems& from, IKWO_ZXFJKC_SBMXBItems& into);
    // The run of a kind's head check (ZXFJKCRunCheck): `check` sets the head's error itself.
    int CheckHead(ZXFJKCOnThrow onThrow, const std::function<int()>& check);
    // A kind that excludes this one: -1 with `refusal` as the error when the payee has live rows of
    // `table` in the agent's year (or with the store's failure when they cannot be read), else 0.
    int VerifyNotExcludedBy(const char* table, const char* refusal);
    // The live rows as the monthly amounts read them, `take` adding what the kind's rules ask of each.
    ZXFJKCAmountRows LiveAmountRows(
        const std::function<void(IKWO_ZXFJKC_SBMXB* live, ZXFJKCAmountRow& row)>& take);
    // Replaces the payee's periods of the kind and year with `items`.
    int DoSaveZXFJKCJE(const std::string& kclx, const TKCJEXXArray& items, bool ownTransaction);
    int GetSJLYCount();
    const ZXFJKCKind& Kind() const { return kind_; }

  protected:
    // A new empty row of the kind, with the head's agent and payee.
    virtual Ref<IKWO_ZXFJKC_SBMXB> NewRow() = 0;
    void AssignExtra(IKWO_ZXFJKC_Base* source) override;
    // What a kind keeps beside its row table for a row (stored under the row's new id `wyid`), and
    // reads back after the row's columns.
    virtual bool WriteRowExtras(IDBMechanism*, IKWO_ZXFJKC_SBMXB*, const std::string& /*wyid*/) {
        return true;
    }
    virtual bool LoadRowExtras(IKWO_ZXFJKC_SBMXB*) { return true; }
    // What a kind keeps per head in `headTables`: written after the rows inside the save's
    // transaction, read after the rows.
    virtual bool WriteHeadExtras(IDBMechanism*) { return true; }
    virtual bool LoadHeadExtras() { return true; }
    // After a committed save: the further data's objects take what the save stored (their new ids).
    virtual void SavedExtras() {}
    // Whether the head holds anything to save; the rows unless a kind keeps entries beside them.
    virtual bool HasEntries() { return rows_ && rows_->GetCount() > 0; }
    // Reads (writes) the shared row columns and `own` of `table` for the head's agent, payee and year:
    // the loading appends to `list` in rows made by `newRow`; the writing replaces the client's stored
    // rows by those of `list`, each under a new id noted in `newIds`.
    bool LoadRowTable(const std::string& table, const std::vector<std::string>& own,
                      IKWO_ZXFJKC_SBMXBItems* list, const std::function<Ref<IKWO_ZXFJKC_SBMXB>()>& newRow);
    bool WriteRowTable(IDBMechanism* db, const std::string& table, const std::vector<std::string>& own,
                       IKWO_ZXFJKC_SBMXBItems* list,
                       std::vector<std::pair<Ref<IKWO_ZXFJKC_SBMXB>, std::string>>& newIds);
    // Deletes the payee's rows of the year in |table| but the downloaded ones (CJLY '0'), by the batch's
    // statement that |owner| names; false after storing the failure.
    bool DeleteEnteredRows(IDBMechanism* db, const std::string& table, const void* owner);
    // The live rows (CZZT other than 2); the kinds' checks and amounts see no others.
    std::vector<Ref<IKWO_ZXFJKC_SBMXB>> LiveRows();

  private:
    bool WriteHead(IDBMechanism* db);
    bool WriteRows(IDBMechanism* db, std::vector<std::pair<Ref<IKWO_ZXFJKC_SBMXB>, std::string>>& newIds);
    void DatabaseFailure(const std::string& what, const std::string& reason);

    const ZXFJKCKind& kind_;
    Ref<INsrItem> nsr_;
    Ref<IKWO_ZXFJKC_SBMXBItems> rows_;
    KWO_ZXFJKC_SBZB_FIELDS(KWO_FIELD_MEMBER)
    Ref<IErrorInfo> error_;
};

// ---- the monthly amounts

// A payee's periods of a kind's monthly amounts in a year, by NSRID.
using ZXFJKCPeriodsByPayee = std::unordered_map<std::string, TKCJEXXArray>;

// A row as a rule walks it: the months of its validity (yyyy * 100 + MM) and whether it is the bureau's.
struct ZXFJKCAmountSpan {
    const ZXFJKCAmountRow* row;
    int from, to;
    bool bureau;
};
std::vector<ZXFJKCAmountSpan> ZXFJKCSpansOf(const std::vector<const ZXFJKCAmountRow*>& rows);
// The rows with a key, one per key in the keys' order: the bureau's before the client's, then the one
// collected last.
std::vector<ZXFJKCAmountSpan> ZXFJKCOneRowPerKey(const ZXFJKCAmountRows& rows);
// The months 1..12 of year `bsnd` that some row's validity covers; false (traced) for a year that is no
// number.
bool ZXFJKCMonthsCovered(const std::string& bsnd, const std::vector<ZXFJKCAmountSpan>& rows,
                         TKcMonthArray& months);
// Month `m` of year `bsnd` as yyyy * 100 + MM; the first (last) day of month `m` of `year`.
int ZXFJKCMonthOfYear(const std::string& bsnd, int m);
DateTime ZXFJKCMonthDay(int year, int m, bool last);

// The amount of month `m` (1..12) of `bsnd` over the rows that cover it: the bureau's rows alone once
// one of them does, the highest of those that count; 0 when none covers the month. `amountOf(i, m)` is
// the amount of row i, asked only of the rows that cover the month.
template <class AmountOf>
Amount ZXFJKCBestAmountOfMonth(const std::string& bsnd, const std::vector<ZXFJKCAmountSpan>& rows, int m,
                               AmountOf&& amountOf) {
    const int number = ZXFJKCMonthOfYear(bsnd, m);
    bool bureau = false;
    Amount best;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ZXFJKCAmountSpan& row = rows[i];
        if (row.from > number || row.to < number)
            continue;
        const Amount amount = amountOf(i, m);
        if (row.bureau && !bureau) {
            bureau = true;
            best = amount;
        } else if (row.bureau || !bureau) {
            best = Amount::Max(best, amount);
        }
    }
    return best;
}

// Appends the periods of `months` (ascending, of `bsnd`) with the amount `amountOf(m)` of each month: a
// new one at a gap or a change of amount.
template <class AmountOf>
void ZXFJKCPeriodsOfMonths(const std::string& bsnd, const TKcMonthArray& months, AmountOf&& amountOf,
                           TKCJEXXArray& periods) {
    if (months.empty())
        return;
    const int year = std::stoi(bsnd);
    int previous = 0;
    Amount previousAmount;
    for (int m : months) {
        const Amount amount = amountOf(m);
        if (previous == 0 || m > previous + 1 || amount != previousAmount) {
            if (previous != 0)
                periods.back().KCYXQZ = ZXFJKCMonthDay(year, previous, true);
            KCJEXX period;
            period.KCYXQQ = ZXFJKCMonthDay(year, m, false);
            period.KCJE = amount;
            period.YDBZ = 1;
            periods.push_back(period);
        }
        previous = m;
        previousAmount = amount;
    }
    periods.back().KCYXQZ = ZXFJKCMonthDay(year, previous, true);
}

// Replaces the payee's periods of kind `kclx` of the agent's year with `items` through `db`; false with
// the database's reason.
bool ZXFJKCWriteAmounts(IDBMechanism* db, int agent, const std::string& bsnd, const std::string& nsrid,
                        const std::string& kclx, const TKCJEXXArray& items, std::string& error);

// The columns of one stored row as the amounts read them, by position, each as a row object reads its
// property: a text, money, a date (the zero date for none).
class ZXFJKCAmountCells {
  public:
    virtual ~ZXFJKCAmountCells() = default;
    virtual std::string Text(int column) = 0;
    virtual Amount Money(int column) = 0;
    virtual DateTime Date(int column) = 0;
};
// Fills a row's kind values from the cells of its columns.
using ZXFJKCTakeAmountRow = std::function<void(ZXFJKCAmountCells& cells, ZXFJKCAmountRow& row)>;

// Where the amounts of many payees find the rows and heads of a kind in the agent's year.
class ZXFJKCAmountSource {
  public:
    virtual ~ZXFJKCAmountSource() = default;
    // The live rows (CZZT other than 2) of `table` by payee, in their stored order: `take` fills each
    // from the cells of `columns`, which follow NSRID, CZZT, KCYXQQ, KCYXQZ, CJLY and CJSJ (from index 6).
    // False with the reason.
    virtual bool Rows(const std::string& table, const std::vector<std::string>& columns,
                      const ZXFJKCTakeAmountRow& take, std::unordered_map<std::string, ZXFJKCAmountRows>& out,
                      std::string& error) = 0;
    // Each head of `table` with its money column `headAmount` (zero when none is named). False with the
    // reason.
    virtual bool Heads(const std::string& table, const char* headAmount,
                       const std::function<void(std::string nsrid, Amount amount)>& each,
                       std::string& error) = 0;
};

// Appends the row of `cells` (NSRID, CZZT, KCYXQQ, KCYXQZ, CJLY, CJSJ, then the kind's columns) to its
// payee's rows unless it is marked deleted; `last` keeps the payee of the row before, as rows come
// grouped.
class ZXFJKCAmountRowsOfPayees {
  public:
    explicit ZXFJKCAmountRowsOfPayees(std::unordered_map<std::string, ZXFJKCAmountRows>& out) : out_(out) {}
    void Add(ZXFJKCAmountCells& cells, const ZXFJKCTakeAmountRow& take);

  private:
    std::unordered_map<std::string, ZXFJKCAmountRows>& out_;
    const std::string* lastPayee_ = nullptr;
    ZXFJKCAmountRows* lastRows_ = nullptr;
};

// The store of the agent's year read for many payees at once, through the connection of the moment.
class ZXFJKCStoredAmounts : public ZXFJKCAmountSource {
  public:
    ZXFJKCStoredAmounts(int agent, std::string bsnd) : agent_(agent), bsnd_(std::move(bsnd)) {}
    bool Rows(const std::string& table, const std::vector<std::string>& columns,
              const ZXFJKCTakeAmountRow& take, std::unordered_map<std::string, ZXFJKCAmountRows>& out,
              std::string& error) override;
    bool Heads(const std::string& table, const char* headAmount,
               const std::function<void(std::string nsrid, Amount amount)>& each,
               std::string& error) override;

  private:
    int agent_;
    std::string bsnd_;
};

// A kind's rule for one payee: given his id, his head's money column and his live rows, his periods.
using ZXFJKCAmountRule =
    std::function<TKCJEXXArray(const std::string& nsrid, Amount headAmount, const ZXFJKCAmountRows& rows)>;
// Every payee's periods of a kind's amounts in year `bsnd`, for each head of the kind's table that
// `source` gives, for all of them at once: `rule` given the payee, the head's money column `headAmount`
// (zero when none is named) and his live rows of the kind's row table (`columns` and `take` as
// ZXFJKCAmountSource::Rows reads them). False with the reason.
bool ZXFJKCAmountsOfYear(ZXFJKCAmountSource& source, const ZXFJKCKind& kind, const char* headAmount,
                         const std::vector<std::string>& columns, const ZXFJKCTakeAmountRow& take,
                         const ZXFJKCAmountRule& rule, ZXFJKCPeriodsByPayee& out, std::string& error);

// A kind's record class `Self` over a shared row or head class `Base`, answering `Intfs` besides: its
// copies are made as the same class.
template <class Self, class Base, class... Intfs>
class ZXFJKCRecord : public Extends<Self, Base, Intfs...> {
  public:
    using Extends<Self, Base, Intfs...>::Extends;

  protected:
    Ref<IKWO_ZXFJKC_Base> NewSame() override { return Ref<IKWO_ZXFJKC_Base>(new Self); }
};

// A kind's head class `Self`: the description `KindOf()` and rows of `Row`, held in a list of
// `RowItems`.
template <class Self, const ZXFJKCKind& (*KindOf)(), class Row, class RowItems = TKWO_ZXFJKC_SBMXBItems,
          class... Intfs>
class ZXFJKCHead : public ZXFJKCRecord<Self, TKWO_ZXFJKC_SBZB, Intfs...> {
  public:
    ZXFJKCHead() : ZXFJKCRecord<Self, TKWO_ZXFJKC_SBZB, Intfs...>(KindOf()) {
        this->SetChildrenItems(new RowItems);
    }

  protected:
    Ref<IKWO_ZXFJKC_SBMXB> NewRow() override { return Ref<IKWO_ZXFJKC_SBMXB>(new Row); }
};

class TKWO_ZXFJKC_SBZBItems : public Extends<TKWO_ZXFJKC_SBZBItems, TItems, IKWO_ZXFJKC_SBZBItems> {
  public:
    KWO_ITEMS_GET_OVERRIDE(SBZB, IKWO_ZXFJKC_SBZB)
    bool SetSBZB(int index, IKWO_ZXFJKC_SBZB* item) override;
    int AddSBZB(IKWO_ZXFJKC_SBZB* item) override;
    Ref<IKWO_ZXFJKC_SBZBItems> Query(IKWO_ZXFJKC_Query* query) override;
    int IndexByZzlxZzhm(const std::string& zzlx, const std::string& zzhm) override;
    Ref<IKWO_ZXFJKC_SBZBItems> NewItems() override {
        return Ref<IKWO_ZXFJKC_SBZBItems>(new TKWO_ZXFJKC_SBZBItems);
    }
    void Clear() override;
    bool Delete(int index) override;

  private:
    std::vector<std::string> keys_;  // upper-cased "type|number"
};

class TKWO_ZXFJKC_Query : public Extends<TKWO_ZXFJKC_Query, TBusinessObject, IKWO_ZXFJKC_Query> {
  public:
    TKWO_ZXFJKC_Query() { Reset(); }
    KWO_PAYEE_KEY_FIELDS(KWO_FIELD_OVERRIDE)
    bool GetSBZTFlag(int status) override;
    void SetSBZTFlag(int status, bool value) override;
    void Reset() override;

  private:
    KWO_PAYEE_KEY_FIELDS(KWO_FIELD_MEMBER)
    bool flags_[6] = {};
};

}  // namespace kwo
