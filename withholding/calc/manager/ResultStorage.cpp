// Writing, unflagging and removing results in the calculation tables. Values go in as bound
// parameters; only table names (the program's own) are part of the statement texts.

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/calc/manager/PayeeTransaction.h"
#include "withholding/calc/manager/RecordFields.h"
#include "withholding/calc/manager/TaxCalcManager.h"

namespace kwo {

namespace {

// Where a column's value comes from: the row's key, or the record's property as text, number or amount.
enum class ColumnSource { Agent, Month, Payee, Item, Text, Integer, Amount };

ColumnSource SourceOf(const std::string& column) {
    if (column == "KJYWRID")
        return ColumnSource::Agent;
    if (column == "SDYF")
        return ColumnSource::Month;
    if (column == "NSRID")
        return ColumnSource::Payee;
    if (column == "SDXM")
        return ColumnSource::Item;
    if (column == "WYID")
        return ColumnSource::Text;
    if (column == "SBSJBZ")
        return ColumnSource::Integer;
    return ColumnSource::Amount;
}

std::vector<ColumnSource> SourcesOf(const std::vector<std::string>& columns) {
    std::vector<ColumnSource> sources;
    for (const std::string& c : columns)
        sources.push_back(SourceOf(c));
    return sources;
}

// A record's own accessor of an amount field.
template <class Record>
using AmountReader = Amount (Record::*)();

// Keeps `getter` under `name` when it reads an amount.
template <class Record, class Getter>
void AddAmountReader(std::unordered_map<std::string_view, AmountReader<Record>>& readers, const char* name,
                     Getter getter) {
    if constexpr (std::is_same_v<Getter, AmountReader<Record>>)
        readers.emplace(name, getter);
}

// The amount accessors of the calculation records and of the split items, by their field names.
#define KWO_CALC_AMOUNT_READER(NAME, ...) \
    AddAmountReader<IYKYJCalcItem>(made, #NAME, &IYKYJCalcItem::Get##NAME);
#define KWO_SPLIT_AMOUNT_READER(NAME, ...) \
    AddAmountReader<IYKYJSplitItem>(made, #NAME, &IYKYJSplitItem::Get##NAME);
template <class Record>
const std::unordered_map<std::string_view, AmountReader<Record>>& AmountReaders() {
    static const auto readers = [] {
        std::unordered_map<std::string_view, AmountReader<Record>> made;
        if constexpr (std::is_same_v<Record, IYKYJCalcItem>) {
            KWO_YKYJ_CALC_FIELDS_A(KWO_CALC_AMOUNT_READER, KWO_CALC_AMOUNT_READER, KWO_FIELD_SKIP)
            KWO_YKYJ_CALC_FIELDS_B(KWO_CALC_AMOUNT_READER, KWO_CALC_AMOUNT_READER, KWO_FIELD_SKIP)
        } else {
            KWO_YKYJ_SPLIT_FIELDS(KWO_SPLIT_AMOUNT_READER, KWO_FIELD_SKIP)
        }
        return made;
    }();
    return readers;
}
#undef KWO_CALC_AMOUNT_READER
#undef KWO_SPLIT_AMOUNT_READER

// Each column's amount accessor of `Record` (null for a column that is no amount field of it).
template <class Record>
std::vector<AmountReader<Record>> ReadersOf(const std::vector<std::string>& columns) {
    const auto& known = AmountReaders<Record>();
    std::vector<AmountReader<Record>> readers;
    for (const std::string& c : columns) {
        const auto at = known.find(c);
        readers.push_back(at == known.end() ? nullptr : at->second);
    }
    return readers;
}

// A calculation table: its columns in the order of its statements, the properties of a record they
// are read from, the columns of its primary key, and the statements that write a record's row: the
// row of its key deleted, then the row inserted. That is what INSERT OR REPLACE does, without the
// statement journal a replace opens for every row, whose pages the encrypted database encrypts once
// more: that had been most of a month run's writing.
struct ResultTable {
    ResultTable(const char* name, std::vector<std::string> tableColumns, std::vector<std::string> keyColumns)
        : table(name),
          columns(std::move(tableColumns)),
          key(std::move(keyColumns)),
          columnSources(SourcesOf(columns)),
          keySources(SourcesOf(key)),
          itemReaders(ReadersOf<IYKYJCalcItem>(columns)),
          splitReaders(ReadersOf<IYKYJSplitItem>(columns)) {
        std::string values;
        for (const std::string& c : columns) {
            names += names.empty() ? "" : ", ";
            names += c;
            values += values.empty() ? ":" : ", :";
            values += c;
            props.push_back(c == "SBSJBZ" ? "Status" : c);
        }
        insert = "INSERT INTO " + table + "(" + names + ") VALUES(" + values + ")";
        remove = "DELETE FROM " + table + " WHERE ";
        for (size_t i = 0; i < key.size(); ++i)
            remove += (i == 0 ? "" : " AND ") + key[i] + " = :" + key[i];
    }

    std::string table;
    std::vector<std::string> columns;
    std::string names;  // the columns as the statements list them
    std::vector<std::string> props;
    std::vector<std::string> key;
    std::vector<ColumnSource> columnSources;
    std::vector<ColumnSource> keySources;
    // The columns' amounts as a calculation record's and a split item's own accessors read them.
    std::vector<AmountReader<IYKYJCalcItem>> itemReaders;
    std::vector<AmountReader<IYKYJSplitItem>> splitReaders;
    std::string insert;
    std::string remove;
};

const std::vector<std::string> kPerPayee = {"KJYWRID", "SDYF", "NSRID"};
const std::vector<std::string> kPerItem = {"KJYWRID", "SDYF", "NSRID", "SDXM"};
const std::vector<std::string> kSpreadColumns = {"KJYWRID",  "SDYF",   "NSRID",   "SDXM",  "KCXMHJ",
                                                 "JCFY",     "YNSSDE", "SL",      "SSKCS", "YNSE",
                                                 "YINGKJSE", "YBTSE",  "ZYKCDJZE"};

const ResultTable kWage(kWageCalcTable,
                        {"KJYWRID", "SDYF", "NSRID", "SRE", "MSSR", "ZXKC", "QTKC", "ZXFJKC", "KCXMHJ",
                         "JCFY", "YNSSDE", "SL", "SSKCS", "YNSE", "JMSE", "YINGKJSE", "YKJSE", "YBTSE",
                         "ZYKCDJZE"},
                        kPerPayee);
const ResultTable kBonus(kBonusCalcTable,
                         {"KJYWRID", "SDYF", "NSRID", "SDXM", "KCXMHJ", "JCFY", "YNSSDE", "SL", "SSKCS",
                          "YNSE", "YINGKJSE", "YBTSE", "ZYKCDJZE", "DYGZ", "DYGZJCFY", "YGZXJSDYJCFYECE"},
                         kPerItem);
const ResultTable kAnnuity(kAnnuityCalcTable, kSpreadColumns, kPerItem);
const ResultTable kSeverance(kSeveranceCalcTable, kSpreadColumns, kPerItem);
const ResultTable kEarlyRetire(kEarlyRetireCalcTable, kSpreadColumns, kPerItem);
const ResultTable kEquity(kEquityCalcTable,
                          {"KJYWRID", "SDYF", "NSRID", "SDXM", "YNSSDE", "SL", "SSKCS", "YNSE", "YBTSE",
                           "YINGKJSE"},
                          kPerItem);
const ResultTable kAccumLabour(kLabourAccumCalcTable,
                               {"KJYWRID", "SDYF", "SDXM", "NSRID", "SRE", "MSSR", "QTKC", "KCXMHJ", "JCFY",
                                "YNSSDE", "SL", "SSKCS", "YNSE", "JMSE", "YINGKJSE", "YKJSE", "YBTSE",
                                "ZYKCDJZE", "FY"},
                               kPerItem);
const ResultTable kLabour(kLabourCalcTable,
                          {"KJYWRID", "SDYF", "NSRID", "SDXM", "KCXMHJ", "JCFY", "YNSSDE", "SL", "SSKCS",
                           "YNSE", "YINGKJSE", "YBTSE", "ZYKCDJZE", "WYID"},
                          {"KJYWRID", "SDYF", "NSRID", "SDXM", "WYID"});
const ResultTable kSplit(kWageSplitTable,
                         {"KJYWRID", "SDYF",     "NSRID", "SDXM",   "SRE",    "MSSR",    "ZXKC",
                          "ZXFJKC",  "QTKC",     "JCFY",  "YNSSDE", "SL",     "SSKCS",   "YNSE",
                          "JMSE",    "YINGKJSE", "YKJSE", "YBTSE",  "SBSJBZ", "ZYKCDJZE"},
                         kPerItem);

// The key of a record's row: the columns bound from the caller's values rather than the record's.
struct RowKey {
    int64_t kjywrid;
    const std::string& sdyf;
    const std::string& nsrid;
    const std::string& sdxm;
};

// Binds the parameters, one a column of `sources` in their order: the key's from `key`, the others from
// the record's property at the same place of `props` (WYID as text, the status as a number, amounts to
// cents), an amount by the record's accessor of it at the same place of `readers` when it has one.
template <class Record>
void BindRow(std::span<const Ref<IDBParam>> params, const std::vector<ColumnSource>& sources,
             const std::vector<int>& props, const std::vector<AmountReader<Record>>* readers, Record* record,
             const RowKey& key) {
    const size_t n = std::min(params.size(), sources.size());
    for (size_t i = 0; i < n; ++i) {
        IDBParam* p = params[i].get();
        switch (sources[i]) {
            case ColumnSource::Agent:
                p->SetAsInt64(key.kjywrid);
                break;
            case ColumnSource::Month:
                p->SetAsString(key.sdyf);
                break;
            case ColumnSource::Payee:
                p->SetAsString(key.nsrid);
                break;
            case ColumnSource::Item:
                p->SetAsString(key.sdxm);
                break;
            default: {
                if (sources[i] == ColumnSource::Amount && props[i] >= 0 && readers && (*readers)[i]) {
                    p->SetAsCurrency((record->*(*readers)[i])().Round(2));
                    break;
                }
                const PropValue v = props[i] < 0 ? PropValue() : record->GetPropValue(props[i]);
                if (sources[i] == ColumnSource::Text)
                    p->SetAsString(TextOf(v));
                else if (sources[i] == ColumnSource::Integer)
                    p->SetAsInt64(IntegerOf(v));
                else
                    p->SetAsCurrency(AmountOf(v).Round(2));
            }
        }
    }
}

// The accessors of the amounts of `table` that a record of its kind has.
template <class Record>
const std::vector<AmountReader<Record>>* ReadersFor(const ResultTable& table) {
    if constexpr (std::is_same_v<Record, IYKYJCalcItem>)
        return &table.itemReaders;
    else
        return &table.splitReaders;
}

// A row command as the cache gave it; null with the statement's text and the reason.
TStatementCache::RowCommand* Made(TStatementCache& statements, TStatementCache::RowCommand* row,
                                  const std::function<std::string()>& text, std::string& sql,
                                  std::string& reason) {
    if (!row) {
        sql = text();
        reason = statements.DB() ? statements.DB()->GetLastErrorText() : std::string();
    }
    return row;
}

// Runs a row command whose parameters are bound; false with its text and reason.
bool Executed(TStatementCache::RowCommand& row, std::string& sql, std::string& reason) {
    if (row.command->Execute())
        return true;
    sql = row.text;
    reason = row.command->GetLastErrorText();
    return false;
}

// Deletes the row of the key of `record` from `table` (`removing`), or inserts its row; the failing
// statement's text and reason on failure.
template <class Record>
bool RunRow(TStatementCache& statements, const ResultTable& table, Record* record, const RowKey& key,
            bool removing, std::string& sql, std::string& reason) {
    const std::string& text = removing ? table.remove : table.insert;
    TStatementCache::RowCommand* row = Made(
        statements, statements.RowStatement(text), [&] { return text; }, sql, reason);
    if (!row)
        return false;
    if (!row->recordClass || *row->recordClass != typeid(*record)) {
        row->props = statements.PropIndexes(record, removing ? table.key : table.props);
        row->recordClass = &typeid(*record);
    }
    BindRow<Record>(row->params, removing ? table.keySources : table.columnSources, row->props,
                    removing ? nullptr : ReadersFor<Record>(table), record, key);
    return Executed(*row, sql, reason);
}

// Writes the row of `record` into `table`, in place of a row of the same key when `replace`; the
// failing statement's text and reason on failure.
template <class Record>
bool WriteRow(TStatementCache& statements, const ResultTable& table, Record* record, const RowKey& key,
              bool replace, std::string& sql, std::string& reason) {
    return (!replace || RunRow(statements, table, record, key, true, sql, reason)) &&
           RunRow(statements, table, record, key, false, sql, reason);
}

// A row a block writes into a table: its record, its key, and whether a stored row of the key (or, in
// a table kept by payee, of the payee) goes first.
template <class Record>
struct BlockRow {
    Record* record;
    int64_t kjywrid;
    std::string sdyf;
    std::string nsrid;
    std::string sdxm;
    bool replace;
};

// The parameters a statement may have (the database's least limit), and up to this many payees a
// DELETE. An INSERT takes a power of two of rows within the limit, so that a block prepares few texts.
constexpr size_t kParametersPerStatement = 999;
constexpr size_t kPayeesPerDelete = 200;

// The INSERT of `rows` rows of `table`, each row's parameters named by its column and its place. A
// statement that may stop halfway through its rows keeps a journal of its own of every page it changes,
// encrypted once more, so that it can undo them; "OR FAIL" stops without undoing: the rows a failed
// statement wrote go with the block, whose savepoint is rolled back.
std::string InsertRowsText(const ResultTable& table, size_t rows) {
    std::string text = "INSERT OR FAIL INTO " + table.table + "(" + table.names + ") VALUES";
    for (size_t r = 0; r < rows; ++r) {
        text += r == 0 ? "(" : ", (";
        for (size_t c = 0; c < table.columns.size(); ++c) {
            text += c == 0 ? ":" : ", :";
            text += table.columns[c] + "_" + std::to_string(r);
        }
        text += ")";
    }
    return text;
}

// The key of a block's row as text: its table's key columns, WYID read from the record.
template <class Record>
std::string KeyText(const ResultTable& table, const BlockRow<Record>& row) {
    std::string key = std::to_string(row.kjywrid) + '\x1f' + row.sdyf + '\x1f' + row.nsrid;
    for (const std::string& c : table.key) {
        if (c == "SDXM") {
            key += '\x1f' + row.sdxm;
        } else if (c == "WYID") {
            if constexpr (std::is_same_v<Record, IYKYJCalcItem>)
                key += '\x1f' + row.record->GetWYID();
        }
    }
    return key;
}

// Writes a block's rows of `table` in few statements, as writing them one after another (each in place
// of the stored row of its key when it says so) would leave the table: the stored rows they replace go
// first, by their payees (`byPayee`: the table keeps a payee's rows together, all replaced at once) or
// else each by its key, and the rows then go in many at a time in the order given. Of rows of one key
// the last stands, as the earlier would have been replaced by it. The failing statement's text and
// reason on failure.
template <class Record>
bool WriteBlockRows(TStatementCache& statements, const ResultTable& table, bool byPayee,
                    std::vector<BlockRow<Record>>& rows, std::string& sql, std::string& reason) {
    if (!byPayee) {
        std::unordered_map<std::string, size_t> last;
        last.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            auto [at, added] = last.emplace(KeyText(table, rows[i]), i);
            if (!added) {
                rows[i].replace = rows[i].replace || rows[at->second].replace;
                rows[at->second].record = nullptr;
                at->second = i;
            }
        }
        std::erase_if(rows, [](const BlockRow<Record>& row) { return row.record == nullptr; });
    }
    // The stored rows replaced.
    if (byPayee) {
        std::vector<const BlockRow<Record>*> payees;
        for (const BlockRow<Record>& row : rows)
            if (row.replace && (payees.empty() || payees.back()->nsrid != row.nsrid))
                payees.push_back(&row);
        for (size_t begin = 0; begin < payees.size();) {
            const BlockRow<Record>& first = *payees[begin];
            size_t end = begin + 1;
            while (end < payees.size() && end - begin < kPayeesPerDelete &&
                   payees[end]->kjywrid == first.kjywrid && payees[end]->sdyf == first.sdyf)
                ++end;
            auto text = [&] {
                std::string made = "DELETE FROM " + table.table +
                                   " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID IN (";
                for (size_t i = begin; i < end; ++i)
                    made += (i == begin ? ":P" : ", :P") + std::to_string(i - begin);
                return made + ")";
            };
            TStatementCache::RowCommand* remove = Made(
                statements, statements.RowsStatement(&table.remove, end - begin, text), text, sql, reason);
            if (!remove)
                return false;
            remove->params[0]->SetAsInt64(first.kjywrid);
            remove->params[1]->SetAsString(first.sdyf);
            for (size_t i = begin; i < end; ++i)
                remove->params[i - begin + 2]->SetAsString(payees[i]->nsrid);
            if (!Executed(*remove, sql, reason))
                return false;
            begin = end;
        }
    } else {
        for (const BlockRow<Record>& row : rows)
            if (row.replace && !RunRow(statements, table, row.record,
                                       {row.kjywrid, row.sdyf, row.nsrid, row.sdxm}, true, sql, reason))
                return false;
    }
    // The rows, many at a time.
    const size_t columns = table.columns.size();
    for (size_t begin = 0; begin < rows.size();) {
        size_t n = std::bit_floor(kParametersPerStatement / columns);
        while (n > rows.size() - begin)
            n /= 2;
        auto text = [&] { return InsertRowsText(table, n); };
        TStatementCache::RowCommand* insert =
            Made(statements, statements.RowsStatement(&table.insert, n, text), text, sql, reason);
        if (!insert)
            return false;
        for (size_t r = 0; r < n; ++r) {
            const BlockRow<Record>& row = rows[begin + r];
            BindRow<Record>(std::span<const Ref<IDBParam>>(insert->params).subspan(r * columns, columns),
                            table.columnSources, statements.PropIndexes(row.record, table.props),
                            ReadersFor<Record>(table), row.record,
                            {row.kjywrid, row.sdyf, row.nsrid, row.sdxm});
        }
        if (!Executed(*insert, sql, reason))
            return false;
        begin += n;
    }
    return true;
}

// The table of a computed record's result row, and the code its row is kept under.
const ResultTable& TableOf(const CalcCodes& codes, IYKYJCalcItem* record, std::string& code) {
    const std::string sdxm = record->GetSDXM();
    const std::string sdzm = record->GetSDZM();
    code = sdxm;
    if (SameCode(sdxm, codes.wageGroup))
        return kWage;
    if (SameCode(sdxm, codes.bonus))
        return kBonus;
    if (SameCode(sdxm, codes.annuity))
        return kAnnuity;
    if (SameCode(sdxm, codes.severance))
        return kSeverance;
    if (SameCode(sdxm, codes.earlyRetire))
        return kEarlyRetire;
    if (SameCode(sdxm, codes.equity))
        return kEquity;
    if (SameCode(sdxm, codes.labourGroup) && codes.IsAccumulatedLabour(sdzm)) {
        code = sdzm;
        return kAccumLabour;
    }
    code = sdzm.empty() ? sdxm : sdzm;
    return kLabour;
}

}  // namespace

int TYKYJTaxCalcManager::SaveResult(IYKYJCalcItem* record, bool replace) {
    ContextScope scope(*this);
    if (!scope.Ok() || !record) {
        error_->SetError(1, kDatabaseFailureText);
        return -1;
    }
    std::string code;
    const ResultTable* table = &TableOf(Ctx().codes, record, code);
    const std::string month = record->GetSDYF();
    const std::string nsrid = record->GetNSRID();
    std::string sql;
    std::string reason;
    if (!WriteRow(*Ctx().statements, *table, record, {record->GetKJYWRID(), month, nsrid, code}, replace, sql,
                  reason)) {
        DatabaseFailure("SaveCalcTax", sql, reason);
        return -1;
    }
    return 0;
}

int TYKYJTaxCalcManager::FlushBlockWrites() {
    ContextScope scope(*this);
    if (scope.Failed())
        return -1;
    // Each table's rows in the order the block computed them, the results before the split rows.
    std::vector<std::pair<const ResultTable*, std::vector<BlockRow<IYKYJCalcItem>>>> results;
    std::vector<BlockRow<IYKYJSplitItem>> splits;
    std::vector<Ref<IYKYJSplitItem>> splitItems;  // held while they are written
    for (const PendingResult& w : blockWrites_) {
        IYKYJCalcItem* record = w.record.get();
        std::string code;
        const ResultTable* table = &TableOf(Ctx().codes, record, code);
        auto group =
            std::find_if(results.begin(), results.end(), [&](const auto& g) { return g.first == table; });
        if (group == results.end())
            group = results.insert(results.end(), {table, {}});
        group->second.push_back(
            {record, record->GetKJYWRID(), record->GetSDYF(), record->GetNSRID(), code, w.replace});
        if (!w.splits)
            continue;
        if (w.splits->GetCount() == 0)
            return -1;
        for (int i = 0; i < w.splits->GetCount(); ++i) {
            IYKYJSplitItem* item = splitItems.emplace_back(w.splits->GetSplitItem(i)).get();
            splits.push_back(
                {item, item->GetKJYWRID(), item->GetSDYF(), item->GetNSRID(), item->GetSDXM(), w.replace});
        }
    }
    std::string sql;
    std::string reason;
    for (auto& [table, rows] : results) {
        if (!WriteBlockRows(*Ctx().statements, *table, table == &kWage, rows, sql, reason)) {
            DatabaseFailure("SaveCalcTax", sql, reason);
            return -1;
        }
    }
    if (!WriteBlockRows(*Ctx().statements, kSplit, true, splits, sql, reason)) {
        DatabaseFailure("SaveSplitTax", sql, reason);
        return -1;
    }
    return 0;
}

int TYKYJTaxCalcManager::SaveSplits(IYKYJSplitItems* items, bool replace) {
    if (!items || items->GetCount() == 0)
        return -1;
    ContextScope scope(*this);
    if (scope.Failed())
        return -1;
    Ref<IYKYJSplitItem> first = items->GetSplitItem(0);
    static const std::string del = std::string("DELETE FROM ") + kWageSplitTable +
                                   " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID";
    IDBCommand* cmd = replace ? Ctx().statements->Command(del) : nullptr;
    if (replace && !cmd) {
        DatabaseFailure("SaveSplitTax", del, Ctx().db->GetLastErrorText());
        return -1;
    }
    if (cmd) {
        Ref<IDBParamList> params = cmd->GetParams();
        BindInt(params.get(), "KJYWRID", first->GetKJYWRID());
        BindText(params.get(), "SDYF", first->GetSDYF());
        BindText(params.get(), "NSRID", first->GetNSRID());
        if (!cmd->Execute()) {
            DatabaseFailure("SaveSplitTax", del, cmd->GetLastErrorText());
            return -1;
        }
    }
    // The payee's rows are gone: each item's row is inserted as it stands.
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IYKYJSplitItem> item = items->GetSplitItem(i);
        const std::string month = item->GetSDYF();
        const std::string nsrid = item->GetNSRID();
        const std::string code = item->GetSDXM();
        std::string sql;
        std::string reason;
        if (!WriteRow(*Ctx().statements, kSplit, item.get(), {item->GetKJYWRID(), month, nsrid, code}, false,
                      sql, reason)) {
            DatabaseFailure("SaveSplitTax", sql, reason);
            return -1;
        }
    }
    return 0;
}

namespace {

// The conditions that narrow a kind's unflagging: of its income rows and of its earlier-period rows,
// and the code they bind.
struct UnflagScope {
    IncomeKind kind = IncomeKind::Labour;
    std::string incomeCondition;
    std::string previousCondition;
    std::string code;
};

// Only what was computed loses its flag: a labour row by its code (and WYID), earlier-period rows only
// of the codes of the kind, so that a row that failed, or a kind still to come, keeps its flag.
UnflagScope ScopeOf(const CalcCodes& codes, const std::string& sdxm, const std::string& sdzm,
                    const std::string& wyid) {
    UnflagScope s;
    s.code = sdxm;
    if (SameCode(sdxm, codes.wageGroup))
        s.kind = IncomeKind::Wage;
    else if (SameCode(sdxm, codes.bonus))
        s.kind = IncomeKind::Bonus;
    else if (SameCode(sdxm, codes.annuity))
        s.kind = IncomeKind::Annuity;
    else if (SameCode(sdxm, codes.severance))
        s.kind = IncomeKind::Severance;
    else if (SameCode(sdxm, codes.earlyRetire))
        s.kind = IncomeKind::EarlyRetire;
    else if (SameCode(sdxm, codes.equity))
        s.kind = IncomeKind::Equity;
    if (s.kind == IncomeKind::Wage) {
        s.previousCondition = " AND SUBSTR(SDXM, 1, 2) = '01'";
    } else if (s.kind == IncomeKind::Labour) {
        if (!sdzm.empty()) {
            s.code = sdzm;
            s.incomeCondition = " AND SDXM = :SDXM";
            if (!wyid.empty())
                s.incomeCondition += " AND WYID = :WYID";
            s.previousCondition = " AND SDXM = :SDXM";
        } else {
            s.previousCondition = " AND SUBSTR(SDXM, 1, 2) IN ('04', '05', '06')";
        }
    } else {
        s.previousCondition = " AND SDXM = :SDXM";
    }
    return s;
}

// The statements that unflag the payees `payeeCondition` names.
std::string UnflagText(const UnflagScope& s, const std::string& payeeCondition) {
    const std::string where =
        " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND " + payeeCondition + " AND GXBZ <> 0";
    return "UPDATE " + IncomeTableOf(s.kind) + " SET GXBZ = 0" + where + s.incomeCondition + ";UPDATE " +
           kPreviousTable + " SET GXBZ = 0" + where + s.previousCondition;
}

}  // namespace

int TYKYJTaxCalcManager::DoRelativeAction(const std::string& nsrid, const std::string& sdxm,
                                          const std::string& sdzm, const std::string& wyid) {
    ContextScope scope(*this);
    if (scope.Failed())
        return -1;
    const UnflagScope s = ScopeOf(Ctx().codes, sdxm, sdzm, wyid);
    // A whole group's statements bind no code: the block's payees share them.
    if (blockSpoilt_ && sdzm.empty() && (s.kind == IncomeKind::Wage || s.kind == IncomeKind::Labour)) {
        blockUnflags_.emplace_back(s.kind, nsrid);
        return 0;
    }
    const std::string sql = UnflagText(s, "NSRID = :NSRID");
    IDBCommand* cmd = Ctx().statements->Command(sql);
    if (!cmd) {
        DatabaseFailure("DoRelativeAction", sql, Ctx().db->GetLastErrorText());
        return -1;
    }
    Ref<IDBParamList> params = cmd->GetParams();
    BindInt(params.get(), "KJYWRID", Ctx().agent);
    BindText(params.get(), "SDYF", Ctx().month);
    BindText(params.get(), "NSRID", nsrid);
    BindText(params.get(), "SDXM", s.code);
    BindText(params.get(), "WYID", wyid);
    if (!cmd->Execute()) {
        error_->SetError(1, kDatabaseFailureText);
        TraceError("TYKYJTaxCalcManager.DoRelativeAction 执行SQL【" + sql + "】失败，原因：" +
                   cmd->GetLastErrorText() + "。");
        return -1;
    }
    return 0;
}

int TYKYJTaxCalcManager::UnflagBlock(std::span<const std::string> block) {
    std::vector<std::pair<IncomeKind, std::string>> pending;
    pending.swap(blockUnflags_);
    const CalcCodes& codes = Ctx().codes;
    // What one statement unflags: a scope for some payees, or for the block's range of ids.
    struct Group {
        UnflagScope scope;
        std::vector<const std::string*> payees;
        bool byRange = false;
    };
    std::vector<Group> groups;
    for (const IncomeKind kind : {IncomeKind::Wage, IncomeKind::Labour}) {
        Group& g = groups.emplace_back();
        g.scope = ScopeOf(codes, kind == IncomeKind::Wage ? codes.wageGroup : codes.labourGroup, "", "");
        for (const auto& [k, nsrid] : pending)
            if (k == kind)
                g.payees.push_back(&nsrid);
        // A wage block whose every payee was saved is unflagged by the range of its ids: the payees of
        // the range outside it are no payees of the gathering, which takes every payee with a changed
        // wage row or earlier-period wage row, and have no flag to clear.
        g.byRange = kind == IncomeKind::Wage && !block.empty() && g.payees.size() == block.size();
    }
    // The saved labour records of a payee whose every flagged row they cover clear the rows of their
    // codes with the block's other payees of the code: the same rows as the records' own statements
    // by code and WYID would clear. Another payee's records clear their own rows.
    std::vector<std::string> covered;
    covered.reserve(blockWrites_.size());
    std::map<std::string, std::vector<size_t>> coveredByCode;
    for (size_t i = 0; i < blockWrites_.size();) {
        if (blockWrites_[i].splits) {
            ++i;
            continue;
        }
        const std::string nsrid = blockWrites_[i].record->GetNSRID();
        size_t end = i + 1;
        while (end < blockWrites_.size() && !blockWrites_[end].splits &&
               blockWrites_[end].record->GetNSRID() == nsrid)
            ++end;
        const std::span<const PendingResult> records(blockWrites_.data() + i, end - i);
        if (SavedEveryFlaggedRow(nsrid, records)) {
            covered.push_back(nsrid);
            for (const PendingResult& r : records) {
                std::vector<size_t>& payees = coveredByCode[r.record->GetSDZM()];
                if (payees.empty() || payees.back() != covered.size() - 1)
                    payees.push_back(covered.size() - 1);
            }
        } else {
            for (const PendingResult& r : records)
                if (DoRelativeAction(nsrid, r.record->GetSDXM(), r.record->GetSDZM(), r.record->GetWYID()) !=
                    0)
                    return -1;
        }
        i = end;
    }
    for (const auto& [code, payees] : coveredByCode) {
        Group& g = groups.emplace_back();
        g.scope = ScopeOf(codes, codes.labourGroup, code, "");
        for (size_t at : payees)
            g.payees.push_back(&covered[at]);
    }
    // Up to this many payees a statement, well within the parameters a statement may have.
    constexpr size_t kChunk = 200;
    for (const Group& g : groups) {
        const size_t chunk = g.byRange ? g.payees.size() : kChunk;
        for (size_t begin = 0; begin < g.payees.size(); begin += chunk) {
            const size_t n = g.byRange ? 2 : std::min(kChunk, g.payees.size() - begin);
            std::string list;
            for (size_t i = 0; i < n; ++i) {
                list += i == 0 ? ":P" : ", :P";
                list += std::to_string(i);
            }
            const std::string sql = UnflagText(
                g.scope, g.byRange ? std::string("NSRID BETWEEN :P0 AND :P1") : "NSRID IN (" + list + ")");
            IDBCommand* cmd = Ctx().statements->Command(sql);
            if (!cmd) {
                DatabaseFailure("DoRelativeAction", sql, Ctx().db->GetLastErrorText());
                return -1;
            }
            Ref<IDBParamList> params = cmd->GetParams();
            BindInt(params.get(), "KJYWRID", Ctx().agent);
            BindText(params.get(), "SDYF", Ctx().month);
            BindText(params.get(), "SDXM", g.scope.code);
            // The payees' parameters follow the agent's and the month's.
            if (g.byRange) {
                params->GetParam(2)->SetAsString(block.front());
                params->GetParam(3)->SetAsString(block.back());
            } else {
                for (size_t i = 0; i < n; ++i)
                    params->GetParam(static_cast<int>(i + 2))->SetAsString(*g.payees[begin + i]);
            }
            if (!cmd->Execute()) {
                error_->SetError(1, kDatabaseFailureText);
                TraceError("TYKYJTaxCalcManager.DoRelativeAction 执行SQL【" + sql + "】失败，原因：" +
                           cmd->GetLastErrorText() + "。");
                return -1;
            }
        }
    }
    return 0;
}

bool TYKYJTaxCalcManager::CleanDirtyData(const std::string& sdyf, IProgressView* aprogress) {
    const std::string name = "TYKYJTaxCalcManager.CleanDirtyData";
    TraceScope trace(name);
    Ref<IProgressView> progress = ProgressViewOrDefault(aprogress);
    try {
        ContextScope scope(*this);
        if (!scope.Ok()) {
            error_->SetError(1, kDataInitFailureText);
            return false;
        }
        TPayeeTransaction tx(Ctx().db.get());
        if (!tx.Started()) {
            error_->SetError(1, kDataInitFailureText);
            TraceError(name + " 执行SQL【BEGIN】异常，原因：" + tx.Error() + "。");
            return false;
        }
        const std::vector<CleanEntry> entries = CleanEntries(Ctx().codes);
        const int n = static_cast<int>(entries.size());
        for (int i = 0; i < n; ++i) {
            const CleanEntry& e = entries[static_cast<size_t>(i)];
            const std::string income = IncomeTableOf(e.incomeKind);
            if (income.empty())
                continue;
            const std::string cond = e.codes.empty() ? "" : " AND SDXM = :SDXM";
            // Each result row looks its payee's income rows up in the income table's own index instead
            // of in a list of the month's payees built anew from that index at every run, a million
            // entries at a million payees. Neither table's NSRID holds a null: the rows removed are the
            // same.
            const std::string sql =
                "DELETE FROM " + e.calcTable + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF" + cond +
                " AND NOT EXISTS (SELECT 1 FROM " + income +
                " I WHERE I.KJYWRID = :KJYWRID AND I.NSRID = " + e.calcTable + ".NSRID AND I.SDYF = :SDYF" +
                (e.codes.empty() ? "" : " AND I.SDXM = :SDXM") + ")";
            IDBCommand* cmd = Ctx().statements->Command(sql);
            Ref<IDBParamList> params = cmd ? cmd->GetParams() : Ref<IDBParamList>();
            BindInt(params.get(), "KJYWRID", Ctx().agent);
            BindText(params.get(), "SDYF", sdyf);
            if (!e.codes.empty())
                BindText(params.get(), "SDXM", e.codes.front());
            if (!cmd || !cmd->Execute()) {
                error_->SetError(1, kDataInitFailureText);
                TraceError(name + " 执行SQL【" + sql + "】异常，原因：" +
                           (cmd ? cmd->GetLastErrorText() : Ctx().db->GetLastErrorText()) + "。");
                tx.Rollback();
                return false;
            }
            const int position = (i + 1) * 100 / n;
            if (position != progress->GetPosition())
                progress->SetPosition(position);
        }
        if (!tx.Commit()) {
            error_->SetError(1, kDataInitFailureText);
            TraceError(name + " 执行SQL【COMMIT】异常，原因：" + tx.Error() + "。");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        ExceptionFailure("CleanDirtyData", e.what());
        return false;
    }
}

int TYKYJTaxCalcManager::DeleteInvalidItems(IYKYJCalcItems* items) {
    const std::string name = "TYKYJTaxCalcManager.DeleteInvalidItems";
    TraceScope trace(name);
    if (!items || items->GetCount() == 0) {
        error_->SetError(1, "未指定待删除数据。");
        TraceError(IErrorInfo::FormatText("TYKYJTaxCalcManager.DeleteInvalidItems 参数AItems = nil【%s】",
                                          items ? "True" : "False"));
        return -1;
    }
    std::string lines;
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IYKYJCalcItem> record = items->GetCalcItem(i);
        std::string message;
        if (record && !DoDeleteInvalidItem(record.get(), message)) {
            if (!lines.empty())
                lines += "\r\n";
            lines += message;
        }
    }
    if (lines.empty())
        return 0;
    error_->SetError(1, lines);
    return 1;
}

bool TYKYJTaxCalcManager::DoDeleteInvalidItem(IYKYJCalcItem* record, std::string& message) {
    try {
        Ref<INsrItem> payee = record->GetNsrItem();
        if (payee && payee->GetMemo() != kVirtualPayee && !payee->IsAbnormal()) {
            Ref<IZZLXCodeDict> zzlx = GetZZLXCodeDict();
            message = IErrorInfo::FormatText(
                "姓名【%s】证照类型【%s】证照号码【%s】税款数据有效，不可删除。", payee->GetXM(),
                zzlx ? zzlx->GetNameByCode(payee->GetZZLX()) : payee->GetZZLX(), payee->GetZZHM());
            return false;
        }
        ContextScope scope(*this);
        if (!scope.Ok()) {
            message = kDatabaseFailureText;
            return false;
        }
        const CalcCodes& codes = Ctx().codes;
        const std::string sdxm = record->GetSDXM();
        const std::string sdzm = record->GetSDZM();
        // Each kind's result lives in its own table; labour results by their row code (and WYID).
        std::vector<std::string> tables;
        std::string cond;
        std::string code = sdxm;
        if (SameCode(sdxm, codes.wageGroup)) {
            tables = {kWageSplitTable, kWageCalcTable};
        } else if (SameCode(sdxm, codes.bonus)) {
            tables = {kBonusCalcTable};
            cond = " AND SDXM = :SDXM";
        } else if (SameCode(sdxm, codes.annuity) || SameCode(sdxm, codes.severance) ||
                   SameCode(sdxm, codes.earlyRetire) || SameCode(sdxm, codes.equity)) {
            tables = {SameCode(sdxm, codes.annuity)       ? kAnnuityCalcTable
                      : SameCode(sdxm, codes.severance)   ? kSeveranceCalcTable
                      : SameCode(sdxm, codes.earlyRetire) ? kEarlyRetireCalcTable
                                                          : kEquityCalcTable};
            cond = " AND SDXM = :SDXM";
        } else {
            code = sdzm.empty() ? sdxm : sdzm;
            tables = {codes.IsAccumulatedLabour(code) ? kLabourAccumCalcTable : kLabourCalcTable};
            cond = " AND SDXM = :SDXM";
            if (!codes.IsAccumulatedLabour(code) && !record->GetWYID().empty())
                cond += " AND WYID = :WYID";
        }
        std::string sql;
        for (const std::string& t : tables) {
            if (!sql.empty())
                sql += ";";
            sql +=
                "DELETE FROM " + t + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID" + cond;
        }
        TPayeeTransaction tx(Ctx().db.get());
        IDBCommand* cmd = Ctx().statements->Command(sql);
        Ref<IDBParamList> params = cmd ? cmd->GetParams() : Ref<IDBParamList>();
        BindInt(params.get(), "KJYWRID", Ctx().agent);
        BindText(params.get(), "SDYF", record->GetSDYF());
        BindText(params.get(), "NSRID", TextOf(record, "NSRID"));
        BindText(params.get(), "SDXM", code);
        BindText(params.get(), "WYID", record->GetWYID());
        if (!tx.Started() || !cmd || !cmd->Execute()) {
            message = kDatabaseFailureText;
            TraceError("TYKYJTaxCalcManager.DoDeleteInvalidItem 执行SQL【" + sql + "】异常，原因：" +
                       (cmd ? cmd->GetLastErrorText() : tx.Error()) + "。");
            tx.Rollback();
            return false;
        }
        if (!tx.Commit()) {
            message = kDatabaseFailureText;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        ExceptionFailure("DoDeleteInvalidItem", e.what());
        message = error_->GetErrorMsg();
        return false;
    }
}

}  // namespace kwo
