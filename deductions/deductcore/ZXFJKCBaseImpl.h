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
    // A row as the monthly amounts see it, read once: the months of its validity period (yyyy * 100 + MM)
    // and whether it is the bureau's.
    struct AmountRow {
        IKWO_ZXFJKC_SBMXB* row;
        int from, to;
        bool bureau;
    };
    static AmountRow AmountRowOf(IKWO_ZXFJKC_SBMXB* row);
    static std::vector<AmountRow> AmountRows(const std::vector<Ref<IKWO_ZXFJKC_SBMXB>>& rows);
    // The live rows that `keyOf` gives a key (none: not counted), one per key in the keys' order: the
    // bureau's before the client's, then the one created last.
    std::vector<AmountRow> OneRowPerKey(
        const std::function<std::optional<std::string>(IKWO_ZXFJKC_SBMXB*)>& keyOf);
    // The months 1..12 of BSND that some row's validity period covers.
    int InitKCMonthArray(const std::vector<AmountRow>& rows, TKcMonthArray& months);
    // Replaces the payee's periods of the kind and year with `items`.
    int DoSaveZXFJKCJE(const std::string& kclx, const TKCJEXXArray& items, bool ownTransaction);
    int GetSJLYCount();
    // The amount of month `m` (1..12) of BSND over the rows that cover it: the bureau's rows alone once one
    // of them does, the highest of those that count; 0 when none covers the month. `amountOf(i, m)` is
    // the amount of row i, asked only of the rows that cover the month.
    template <class AmountOf>
    Amount BestAmountOfMonth(const std::vector<AmountRow>& rows, int m, AmountOf&& amountOf) const;
    // Appends the periods of `months` (ascending, of BSND) with the amount `amountOf(m)` of each month:
    // a new one at a gap or a change of amount.
    template <class AmountOf>
    int PeriodsOfMonths(const TKcMonthArray& months, AmountOf&& amountOf, TKCJEXXArray& periods);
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
    // The live rows (CZZT other than 2); the kinds' checks and amounts see no others.
    std::vector<Ref<IKWO_ZXFJKC_SBMXB>> LiveRows();

  private:
    // Month `m` of BSND as yyyy * 100 + MM; the first (last) day of month `m` of `year`.
    int MonthNumberOf(int m) const;
    static DateTime MonthDay(int year, int m, bool last);
    bool WriteHead(IDBMechanism* db);
    bool WriteRows(IDBMechanism* db, std::vector<std::pair<Ref<IKWO_ZXFJKC_SBMXB>, std::string>>& newIds);
    void DatabaseFailure(const std::string& what, const std::string& reason);

    const ZXFJKCKind& kind_;
    Ref<INsrItem> nsr_;
    Ref<IKWO_ZXFJKC_SBMXBItems> rows_;
    KWO_ZXFJKC_SBZB_FIELDS(KWO_FIELD_MEMBER)
    Ref<IErrorInfo> error_;
};

template <class AmountOf>
Amount TKWO_ZXFJKC_SBZB::BestAmountOfMonth(const std::vector<AmountRow>& rows, int m,
                                           AmountOf&& amountOf) const {
    const int number = MonthNumberOf(m);
    bool bureau = false;
    Amount best;
    for (size_t i = 0; i < rows.size(); ++i) {
        const AmountRow& row = rows[i];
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

template <class AmountOf>
int TKWO_ZXFJKC_SBZB::PeriodsOfMonths(const TKcMonthArray& months, AmountOf&& amountOf,
                                      TKCJEXXArray& periods) {
    if (months.empty())
        return -1;
    const int year = std::stoi(BSND_);
    int previous = 0;
    Amount previousAmount;
    for (int m : months) {
        const Amount amount = amountOf(m);
        if (previous == 0 || m > previous + 1 || amount != previousAmount) {
            if (previous != 0)
                periods.back().KCYXQZ = MonthDay(year, previous, true);
            KCJEXX period;
            period.KCYXQQ = MonthDay(year, m, false);
            period.KCJE = amount;
            period.YDBZ = 1;
            periods.push_back(period);
        }
        previous = m;
        previousAmount = amount;
    }
    periods.back().KCYXQZ = MonthDay(year, previous, true);
    return 0;
}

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
