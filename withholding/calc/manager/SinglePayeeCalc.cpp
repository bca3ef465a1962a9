// The calculations of one payee: wages (cumulative over the year, split over the payee's wage items),
// labour, author's and royalty remuneration (one record per row) and the annual one-off bonus.
//
// Each payee's writes happen in a savepoint of their own (TPayeeTransaction): a payee that fails
// leaves nothing behind, and under a month run the other payees' work stays.

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/TextLines.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/calc/manager/PayeeTransaction.h"
#include "withholding/calc/manager/TaxCalcManager.h"
#include "withholding/items/BonusPolicy.h"

namespace kwo {

namespace {

// The columns a wage row adds (WageRowColumns reads them in this order).
constexpr const char* kWageColumns = "SDXM, SRE, MSSD, BQZXKCHJ, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, ZXFJKCHJLJ";
constexpr const char* kWageRows =
    "SELECT SDXM, SRE, MSSD, BQZXKCHJ, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, ZXFJKCHJLJ FROM %TABLE% WHERE "
    "KJYWRID = "
    ":KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID";
// The columns of a labour, author's or royalty row (NonWageRowColumns reads them in this order), and the
// order of a payee's rows, the same whether read alone or with a block's.
constexpr const char* kNonWageColumns = "SDXM, SRE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, FY, GXBZ, WYID";
constexpr const char* kNonWageRows =
    "SELECT SDXM, SRE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, FY, GXBZ, WYID FROM %TABLE% WHERE KJYWRID = "
    ":KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID";
constexpr const char* kNonWageOrder = "SDXM, WYID, QSRQ, ZZRQ";
// Every bonus row of an item with a changed row: the result of an item covers all its periods. FIRSTQNJ
// is the payee's bonus of an earlier month of the year ("yyyyMM|income", its periods together), which
// was the one taxed apart; none when this month's is the first.
constexpr const char* kBonusRows =
    "SELECT SDXM, SRE, DYGZ, DYGZJCFY, YGZXJSDYJCFYECE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, (SELECT "
    "C.SDYF || "
    "'|' || SUM(C.SRE) FROM %TABLE% C WHERE C.KJYWRID = A.KJYWRID AND C.NSRID = A.NSRID AND C.SDYF >= "
    "SUBSTR(A.SDYF, 1, 4) || '01' AND C.SDYF < A.SDYF GROUP BY C.SDYF ORDER BY C.SDYF LIMIT 1) AS FIRSTQNJ "
    "FROM "
    "%TABLE% A WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID AND EXISTS (SELECT 1 FROM "
    "%TABLE% "
    "B WHERE B.KJYWRID = A.KJYWRID AND B.SDYF = A.SDYF AND B.NSRID = A.NSRID AND B.SDXM = A.SDXM AND B.GXBZ "
    "= "
    "1)";

// A block's columns with, last, whether the row is flagged as changed (as the flags' statements
// compare it).
std::string WithFlagged(const char* columns) {
    return std::string(columns) + ", GXBZ IS 1";
}

std::string WithTable(const char* pattern, const std::string& table, const std::string& tail) {
    std::string sql = pattern;
    for (size_t at = sql.find("%TABLE%"); at != std::string::npos;
         at = sql.find("%TABLE%", at + table.size()))
        sql.replace(at, 7, table);
    return sql + tail;
}

// What a wage row or an earlier-period item adds to a payee's wage record and split items.
struct WageAmounts {
    Amount SRE, MSSR, ZXKC, QTKC, JMSE, YKJSE, ZYKCDJZE, ZXFJKC;
};

// A wage row of a payee: its item and what it adds.
struct WageRow {
    std::string sdxm;
    WageAmounts amounts;
};

// The `count` fields of a query from column `first` on, taken once: each shows the current row's value.
std::vector<Ref<IDBValue>> FieldsFrom(IDBFields* f, int first, int count) {
    std::vector<Ref<IDBValue>> fields;
    for (int i = 0; i < count; ++i)
        fields.push_back(f->GetField(first + i));
    return fields;
}

// The row of the kWageColumns (their FieldsFrom).
WageRow WageRowColumns(const std::vector<Ref<IDBValue>>& c) {
    auto money = [&](size_t column) { return c[column]->AsCurrency(); };
    return {c[0]->AsString(),
            {money(1), money(2), money(3), money(4), money(5), money(6), money(7), money(8)}};
}
constexpr int kWageColumnCount = 9;

// A labour, author's or royalty row of a payee.
struct NonWageRow {
    std::string sdxm;
    Amount SRE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, FY;
    int gxbz = 0;
    std::string wyid;
};

// The row of the kNonWageColumns (their FieldsFrom).
NonWageRow NonWageRowColumns(const std::vector<Ref<IDBValue>>& c) {
    auto money = [&](size_t column) { return c[column]->AsCurrency(); };
    return {c[0]->AsString(), money(1), money(2), money(3),          money(4),
            money(5),         money(6), money(7), c[8]->AsInteger(), c[9]->AsString()};
}
constexpr int kNonWageColumnCount = 10;

// The rows of each payee of a block, read in one query; a payee of the block without rows has none.
template <class Row>
struct RowsByPayee {
    // The rows of a payee the block read; null for a payee of no block read.
    const std::vector<Row>* Of(const std::string& nsrid) const {
        const auto at = byPayee.find(nsrid);
        return at == byPayee.end() ? nullptr : &at->second;
    }

    std::unordered_map<std::string, std::vector<Row>> byPayee;
    // Every row the block read is flagged as changed.
    bool everyRowFlagged = true;
};

// An earlier-period item's special additional deductions count only within KCXMHJ.
WageAmounts PreviousAmounts(IYKYJPreviousTaxItem* item) {
    return {item->GetSRE(),  item->GetMSSR(),  item->GetZXKC(),     item->GetQTKC(),
            item->GetJMSE(), item->GetYKJSE(), item->GetZYKCDJZE(), Amount()};
}

// A calculation record or a split item.
template <class T>
void AddAmounts(T* target, const WageAmounts& a) {
    target->SetSRE(target->GetSRE() + a.SRE);
    target->SetMSSR(target->GetMSSR() + a.MSSR);
    target->SetZXKC(target->GetZXKC() + a.ZXKC);
    target->SetQTKC(target->GetQTKC() + a.QTKC);
    target->SetJMSE(target->GetJMSE() + a.JMSE);
    target->SetYKJSE(target->GetYKJSE() + a.YKJSE);
    target->SetZYKCDJZE(target->GetZYKCDJZE() + a.ZYKCDJZE);
    // ZXFJKCHJLJ is the payee's cumulative figure of the year, which every wage row of the month may
    // carry (the automatic fill writes it into each): it counts once, not once per row.
    target->SetZXFJKC(Amount::Max(target->GetZXFJKC(), a.ZXFJKC));
}

// A non-wage income row's amounts added into a calculation record; a new record takes them.
void AddNonWageRow(IYKYJCalcItem* record, const NonWageRow& row) {
    record->SetSRE(record->GetSRE() + row.SRE);
    record->SetMSSR(record->GetMSSR() + row.MSSD);
    record->SetQTKC(record->GetQTKC() + row.BQQTKCHJ);
    record->SetJMSE(record->GetJMSE() + row.JMSE);
    record->SetYKJSE(record->GetYKJSE() + row.YKJSE);
    record->SetZYKCDJZE(record->GetZYKCDJZE() + row.ZYKCDJZE);
    record->SetFY(record->GetFY() + row.FY);
}

// A row of a code that has no calculation: its line in the failure text, counted as tried and failed.
void RefuseUncalculable(const std::string& nsrid, const std::string& code, std::string& failureText,
                        int& total, int& failed) {
    failureText += IErrorInfo::FormatText("NSRID：%s的所得项目【%s】不能计算税款。", nsrid, code) + "\r\n";
    ++failed;
    ++total;
}

// The split item of an income item, made and appended when the list has none.
Ref<IYKYJSplitItem> SplitOf(TYKYJSplitItems* splits, const std::string& sdxm, int agent, INsrItem* payee,
                            const std::string& month, uint32_t status) {
    Ref<IYKYJSplitItem> split = splits->FindBySDXM(sdxm);
    if (!split) {
        split = Ref<IYKYJSplitItem>(new TYKYJSplitItem);
        split->SetKJYWRID(agent);
        split->SetNsrItem(payee);
        split->SetSDYF(month);
        split->SetSDXM(sdxm);
        split->SetStatus(status);
        splits->Add(split.get());
    }
    return split;
}

}  // namespace

struct TYKYJTaxCalcManager::WageRows : RowsByPayee<WageRow> {
    // The month had no wage results when the gathering began: each payee's are written once, and a
    // block done again was rolled back first.
    bool noneStored = false;
};

struct TYKYJTaxCalcManager::LabourRows : RowsByPayee<NonWageRow> {
    // The month had no labour, author's or royalty results when the gathering began.
    bool noneStored = false;
};

bool TYKYJTaxCalcManager::NoResultsStored(PayeeKind kind) {
    const std::string where = " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF";
    const bool wage = kind == PayeeKind::Wage;
    const std::string sql = std::string("SELECT 1 WHERE EXISTS (SELECT 1 FROM ") +
                            (wage ? kWageCalcTable : kLabourCalcTable) + where +
                            ") OR EXISTS (SELECT 1 FROM " + (wage ? kWageSplitTable : kLabourAccumCalcTable) +
                            where + ")";
    bool any = false;
    return ForEachMonthRow(sql, [&](const std::string&, IDBRecord*) { any = true; }) && !any;
}

bool TYKYJTaxCalcManager::BlockRowsFlagged(PayeeKind kind) const {
    if (kind == PayeeKind::Wage)
        return blockWageRows_ && blockWageRows_->everyRowFlagged;
    return kind == PayeeKind::NonWage && blockLabourRows_ && blockLabourRows_->everyRowFlagged;
}

IDBQuery* TYKYJTaxCalcManager::OpenBlockRows(IncomeKind kind, const char* columns, const char* order,
                                             const std::vector<std::string>& nsrids, size_t begin, size_t end,
                                             bool byRange) {
    std::string list;
    for (size_t i = begin; i < end; ++i) {
        list += i == begin ? ":P" : ", :P";
        list += std::to_string(i - begin);
    }
    // In the order a payee's own query reads them, which the month's index of the table holds: its key's
    // columns with the month second, so the block reads only the month's rows. A range is read along the
    // index without looking up each payee.
    const std::string sql = "SELECT NSRID, " + std::string(columns) + " FROM " + IncomeTableOf(kind) +
                            " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID " +
                            (byRange ? "BETWEEN :P0 AND :P1" : "IN (" + list + ")") + " ORDER BY NSRID, " +
                            order;
    IDBQuery* q = Ctx().statements->Query(sql);
    if (!q)
        return nullptr;
    Ref<IDBParamList> params = q->GetParams();
    BindInt(params.get(), "KJYWRID", Ctx().agent);
    BindText(params.get(), "SDYF", Ctx().month);
    if (byRange) {
        params->GetParam(2)->SetAsString(nsrids[begin]);
        params->GetParam(3)->SetAsString(nsrids[end - 1]);
    } else {
        for (size_t i = begin; i < end; ++i)
            params->GetParam(static_cast<int>(i - begin + 2))->SetAsString(nsrids[i]);
    }
    return q->Open() ? q : nullptr;
}

void TYKYJTaxCalcManager::LoadBlockWageRows(const std::vector<std::string>& nsrids, size_t begin, size_t end,
                                            bool noneStored, bool byRange) {
    blockWageRows_.reset();
    if (begin >= end)
        return;
    auto rows = std::make_shared<WageRows>();
    for (size_t i = begin; i < end; ++i)
        rows->byPayee[nsrids[i]];
    static const std::string columns = WithFlagged(kWageColumns);
    IDBQuery* q = OpenBlockRows(IncomeKind::Wage, columns.c_str(), "QSRQ, ZZRQ, SDYF, SDXM", nsrids, begin,
                                end, byRange);
    if (!q)
        return;  // each payee then reads its own rows, and fails with its reason
    Ref<IDBFields> f = q->GetFields();
    const Ref<IDBValue> id = f->GetField(0);
    const std::vector<Ref<IDBValue>> values = FieldsFrom(f.get(), 1, kWageColumnCount);
    const Ref<IDBValue> flagged = f->GetField(kWageColumnCount + 1);
    for (; !q->IsEof(); q->Next()) {
        rows->everyRowFlagged = rows->everyRowFlagged && flagged->AsInteger() == 1;
        if (auto at = rows->byPayee.find(id->AsString()); at != rows->byPayee.end())
            at->second.push_back(WageRowColumns(values));
    }
    q->Close();
    rows->noneStored = noneStored;
    blockWageRows_ = std::move(rows);
}

void TYKYJTaxCalcManager::LoadBlockLabourRows(const std::vector<std::string>& nsrids, size_t begin,
                                              size_t end, bool noneStored, bool byRange) {
    blockLabourRows_.reset();
    if (begin >= end)
        return;
    auto rows = std::make_shared<LabourRows>();
    for (size_t i = begin; i < end; ++i)
        rows->byPayee[nsrids[i]];
    static const std::string columns = WithFlagged(kNonWageColumns);
    IDBQuery* q =
        OpenBlockRows(IncomeKind::Labour, columns.c_str(), kNonWageOrder, nsrids, begin, end, byRange);
    if (!q)
        return;  // each payee then reads its own rows, and fails with its reason
    Ref<IDBFields> f = q->GetFields();
    const Ref<IDBValue> id = f->GetField(0);
    const std::vector<Ref<IDBValue>> values = FieldsFrom(f.get(), 1, kNonWageColumnCount);
    const Ref<IDBValue> flagged = f->GetField(kNonWageColumnCount + 1);
    for (; !q->IsEof(); q->Next()) {
        rows->everyRowFlagged = rows->everyRowFlagged && flagged->AsInteger() == 1;
        if (auto at = rows->byPayee.find(id->AsString()); at != rows->byPayee.end())
            at->second.push_back(NonWageRowColumns(values));
    }
    q->Close();
    rows->noneStored = noneStored;
    blockLabourRows_ = std::move(rows);
}

bool TYKYJTaxCalcManager::SavedEveryFlaggedRow(const std::string& nsrid,
                                               std::span<const PendingResult> records) const {
    const std::vector<NonWageRow>* rows = blockLabourRows_ ? blockLabourRows_->Of(nsrid) : nullptr;
    if (!rows)
        return false;
    // A record clears the rows of its code, only its own payment's (WYID) when it has one.
    return std::all_of(rows->begin(), rows->end(), [&](const NonWageRow& row) {
        return row.gxbz == 0 || std::any_of(records.begin(), records.end(), [&](const PendingResult& saved) {
                   const std::string wyid = saved.record->GetWYID();
                   return saved.record->GetSDZM() == row.sdxm && (wyid.empty() || wyid == row.wyid);
               });
    });
}

int TYKYJTaxCalcManager::SaveRecord(const std::string& nsrid, IYKYJCalcItem* record, bool byRow) {
    // A block's labour results are written, and their rows unflagged, with the block's others as it ends.
    if (byRow && blockSpoilt_ && blockLabourRows_) {
        // Into a month without such results a record is inserted alone, unless one of the payee's
        // records before it (another period of the same payment) has its key.
        bool replace = !blockLabourRows_->noneStored;
        for (auto at = blockWrites_.rbegin(); !replace && at != blockWrites_.rend(); ++at) {
            if (at->splits || at->record->GetNSRID() != nsrid)
                break;
            replace =
                at->record->GetSDZM() == record->GetSDZM() && at->record->GetWYID() == record->GetWYID();
        }
        blockWrites_.push_back({record, nullptr, replace});
        return 0;
    }
    if (SaveCalcTax(record) != 0)
        return -1;
    return DoRelativeAction(nsrid, record->GetSDXM(), byRow ? record->GetSDZM() : std::string(),
                            byRow ? record->GetWYID() : std::string());
}

bool TYKYJTaxCalcManager::SaveAndUnflag(IYKYJCalcItem* record, const std::string& sdzm,
                                        const std::string& wyid) {
    TPayeeTransaction tx(Ctx().db.get(), blockSpoilt_);
    if (!tx.Started()) {
        DatabaseFailure("SaveCalcTax", "BEGIN", tx.Error());
        return false;
    }
    if (SaveCalcTax(record) == 0 &&
        DoRelativeAction(record->GetNSRID(), record->GetSDXM(), sdzm, wyid) == 0) {
        if (tx.Commit())
            return true;
        DatabaseFailure("SaveCalcTax", "COMMIT", tx.Error());
        return false;
    }
    tx.Rollback();
    return false;
}

Ref<INsrItem> TYKYJTaxCalcManager::KnownPayee(const std::string& nsrid, const char* operation,
                                              const Ref<INsrItem>* listed) {
    Ref<INsrItem> payee = listed ? *listed : FindPayee(nsrid);
    if (!payee) {
        error_->SetErrorFmt(1, kNoPayeeForIdPattern, nsrid);
        TraceError(std::string("TYKYJTaxCalcManager.") + operation + " " + error_->GetErrorMsg());
    }
    return payee;
}

IDBQuery* TYKYJTaxCalcManager::OpenPayeeRows(const std::string& sql, const std::string& nsrid,
                                             const std::string& sdxm, const char* operation) {
    IDBQuery* q = Ctx().statements->Query(sql);
    Ref<IDBParamList> params = q ? q->GetParams() : Ref<IDBParamList>();
    BindInt(params.get(), "KJYWRID", Ctx().agent);
    BindText(params.get(), "SDYF", Ctx().month);
    BindText(params.get(), "NSRID", nsrid);
    BindText(params.get(), "SDXM", sdxm);
    if (q && q->Open())
        return q;
    DatabaseFailure(operation, sql, q ? q->GetLastErrorText() : std::string());
    return nullptr;
}

int TYKYJTaxCalcManager::UnflagEmptyGroup(const std::string& nsrid, const std::string& group) {
    TPayeeTransaction tx(Ctx().db.get(), blockSpoilt_);
    const int r = DoRelativeAction(nsrid, group, "", "");
    if (r == 0 ? tx.Commit() : (tx.Rollback(), false))
        return 0;
    return -1;
}

int TYKYJTaxCalcManager::CalcAndSaveRecords(const char* operation, const std::string& nsrid,
                                            const std::vector<Ref<IYKYJCalcItem>>& records, bool byRow,
                                            int total, int& failed, std::string& failureText,
                                            const std::function<std::string(IYKYJCalcItem*)>& reasonOf) {
    TPayeeTransaction tx(Ctx().db.get(), blockSpoilt_);
    if (!tx.Started()) {
        DatabaseFailure(operation, "BEGIN", tx.Error());
        return -1;
    }
    for (const Ref<IYKYJCalcItem>& record : records) {
        if (record->CalcTax() != 0) {
            std::string reason =
                record->GetLastError() ? record->GetLastError()->GetErrorMsg() : std::string();
            if (reason.empty())
                reason = reasonOf(record.get());
            failureText += WithLineEnd(reason);
            ++failed;
            continue;
        }
        if (SaveRecord(nsrid, record.get(), byRow) != 0) {
            failureText += WithLineEnd(error_->GetErrorMsg());
            ++failed;
        }
    }
    if (failed > 0 && failed >= total) {
        tx.Rollback();
    } else if (!tx.Commit()) {
        DatabaseFailure(operation, "COMMIT", tx.Error());
        return -1;
    }
    if (failed == 0)
        return 0;
    error_->SetError(1, failureText);
    return 1;
}

template <class Calc>
int TYKYJTaxCalcManager::CalcForPayee(const std::string& nsrid, const char* operation,
                                      const char* payeeOperation, const Ref<INsrItem>* listed, Calc calc) {
    try {
        ContextScope scope(*this);
        if (scope.Failed())
            return -1;
        Ref<INsrItem> payee = KnownPayee(nsrid, payeeOperation, listed);
        if (!payee)
            return -1;
        return calc(payee);
    } catch (const std::exception& e) {
        ExceptionFailure(operation, e.what());
        return -1;
    }
}

int TYKYJTaxCalcManager::DoCalcSingleNsrForWage(const std::string& nsrid, IYKYJPreviousTaxItems* previous,
                                                const Ref<INsrItem>* listed) {
    return CalcForPayee(
        nsrid, "DoCalcSingleNsrForWage", "DoCalcSingleNsrForWage", listed,
        [&](const Ref<INsrItem>& payee) -> int {
            const CalcCodes& codes = Ctx().codes;
            // The block's rows read together, else the payee's own.
            std::vector<WageRow> ownRows;
            const std::vector<WageRow>* rows = blockWageRows_ ? blockWageRows_->Of(nsrid) : nullptr;
            // A payee of the block known to have no wage result or split rows stored.
            const bool unresulted = rows && blockWageRows_->noneStored;
            if (!rows) {
                rows = &ownRows;
                IDBQuery* q = OpenPayeeRows(WithTable(kWageRows, IncomeTableOf(IncomeKind::Wage), ""), nsrid,
                                            "", "DoCalcSingleNsrForWage");
                if (!q)
                    return -1;
                const std::vector<Ref<IDBValue>> columns =
                    FieldsFrom(q->GetFields().get(), 0, kWageColumnCount);
                for (; !q->IsEof(); q->Next())
                    ownRows.push_back(WageRowColumns(columns));
                q->Close();
            }
            Ref<IYKYJCalcItem> record = NewOwnCalcItem(codes.wageGroup);
            record->SetNsrItem(payee.get());
            Ref<TYKYJSplitItems> splits(new TYKYJSplitItems);
            Amount incomeTotal;
            for (const WageRow& row : *rows) {
                // Rows of one item (several periods of the month) make one split item.
                Ref<IYKYJSplitItem> split =
                    SplitOf(splits.get(), row.sdxm, Ctx().agent, payee.get(), Ctx().month, 0);
                AddAmounts(split.get(), row.amounts);
                AddAmounts(record.get(), row.amounts);
                incomeTotal += row.amounts.SRE;
            }
            if (rows->empty())
                return UnflagEmptyGroup(nsrid, codes.wageGroup);
            for (int i = 0, n = previous ? previous->GetCount() : 0; i < n; ++i) {
                Ref<IYKYJPreviousTaxItem> item = previous->GetPreviousTaxItem(i);
                if (!item || !CalcCodes::IsWageFamily(item->GetSDXM()) || item->GetNSRID() != nsrid)
                    continue;
                const WageAmounts amounts = PreviousAmounts(item.get());
                AddAmounts(record.get(), amounts);
                record->SetKCXMHJ(record->GetKCXMHJ() + item->GetZXKC() + item->GetZXFJKC() +
                                  item->GetQTKC());
                Ref<IYKYJSplitItem> split =
                    SplitOf(splits.get(), item->GetSDXM(), item->GetKJYWRID(), payee.get(), Ctx().month, 1);
                incomeTotal += amounts.SRE;
                AddAmounts(split.get(), amounts);
            }
            if (record->CalcTax() != 0) {
                error_->Assign(record->GetLastError().get());
                if (error_->GetErrorMsg().empty())
                    error_->SetErrorFmt(1, "姓名【%s】证照类型【%s】证照号码【%s】计算工资薪金所得税款失败。",
                                        payee->GetXM(), payee->GetZZLX(), payee->GetZZHM());
                return -1;
            }
            if (splits->GetCount() == 0) {
                std::string minCode;
                FilteMinSDXM(splits.get(), minCode);  // traces the missing items
                return -1;
            }
            SpreadSplitResults(record.get(), splits.get(), incomeTotal);
            const bool replace = !unresulted;
            if (blockSpoilt_) {
                // A block's payees are written and unflagged together as it ends (what DoRelativeAction
                // does for a wage group inside a block).
                blockWrites_.push_back({record, splits, replace});
                blockUnflags_.emplace_back(IncomeKind::Wage, nsrid);
                return 0;
            }
            TPayeeTransaction tx(Ctx().db.get());
            if (!tx.Started()) {
                DatabaseFailure("DoCalcSingleNsrForWage", "BEGIN", tx.Error());
                return -1;
            }
            if (SaveResult(record.get(), replace) == 0 && SaveSplits(splits.get(), replace) == 0 &&
                DoRelativeAction(nsrid, codes.wageGroup, "", "") == 0) {
                if (tx.Commit())
                    return 0;
                DatabaseFailure("DoCalcSingleNsrForWage", "COMMIT", tx.Error());
                return -1;
            }
            tx.Rollback();
            return -1;
        });
}

int TYKYJTaxCalcManager::DoCalcSingleNsrForNonWage(const std::string& nsrid, int& total, int& failed,
                                                   const std::string& sdxm, IYKYJPreviousTaxItems* previous,
                                                   const Ref<INsrItem>* listed) {
    total = 0;
    failed = 0;
    return CalcForPayee(
        nsrid, "DoCalcSingleNsrForNonWage", "DoCalcSingleNsrForNonWage", listed,
        [&](const Ref<INsrItem>& payee) -> int {
            const CalcCodes& codes = Ctx().codes;
            // The block's rows read together, else the payee's own (of the code asked for).
            std::vector<NonWageRow> ownRows;
            const std::vector<NonWageRow>* rows =
                sdxm.empty() && blockLabourRows_ ? blockLabourRows_->Of(nsrid) : nullptr;
            if (!rows) {
                rows = &ownRows;
                IDBQuery* q = OpenPayeeRows(
                    WithTable(kNonWageRows, IncomeTableOf(IncomeKind::Labour),
                              sdxm.empty() ? std::string(" ORDER BY ") + kNonWageOrder
                                           : std::string(" AND SDXM = :SDXM ORDER BY ") + kNonWageOrder),
                    nsrid, sdxm, "DoCalcSingleNsrForNonWage");
                if (!q)
                    return -1;
                const std::vector<Ref<IDBValue>> columns =
                    FieldsFrom(q->GetFields().get(), 0, kNonWageColumnCount);
                for (; !q->IsEof(); q->Next())
                    ownRows.push_back(NonWageRowColumns(columns));
                q->Close();
            }
            std::vector<Ref<IYKYJCalcItem>> records;
            std::string failureText;
            // A cumulative commission is one result per payee and code: its payments of the month add to
            // one record, taken when any of them, or its earlier-period item, changed.
            struct Candidate {
                Ref<IYKYJCalcItem> record;
                bool changed;
            };
            std::vector<Candidate> candidates;
            for (const NonWageRow& row : *rows) {
                const std::string& code = row.sdxm;
                const bool rowChanged = row.gxbz == 1;
                if (codes.IsAccumulatedLabour(code) && !candidates.empty() &&
                    candidates.back().record->GetSDZM() == code) {
                    IYKYJCalcItem* same = candidates.back().record.get();
                    AddNonWageRow(same, row);
                    same->SetWYID("");  // unflags every payment of the code
                    candidates.back().changed = candidates.back().changed || rowChanged;
                    continue;
                }
                Ref<IYKYJCalcItem> record = NewOwnCalcItem(code);
                if (!record) {
                    if (rowChanged)
                        RefuseUncalculable(nsrid, code, failureText, total, failed);
                    continue;
                }
                record->SetSDZM(code);
                record->SetNsrItem(payee.get());
                AddNonWageRow(record.get(), row);
                record->SetStatus(static_cast<uint32_t>(row.gxbz));
                record->SetWYID(row.wyid);
                bool previousChanged = false;
                if (codes.IsAccumulatedLabour(code) && previous) {
                    if (Ref<IYKYJPreviousTaxItem> item = previous->FindItem(nsrid, code)) {
                        AddAmounts(record.get(), PreviousAmounts(item.get()));
                        record->SetFY(record->GetFY() + item->GetFY());
                        previousChanged = item->GetGXBZ() == 1;
                    }
                }
                candidates.push_back({record, record->GetStatus() == 1 || previousChanged});
            }
            for (const Candidate& c : candidates)
                if (c.changed)
                    records.push_back(c.record);
            if (rows->empty())
                return UnflagEmptyGroup(nsrid, codes.labourGroup);
            total += static_cast<int>(records.size());
            return CalcAndSaveRecords("DoCalcSingleNsrForNonWage", nsrid, records, true, total, failed,
                                      failureText, [&](IYKYJCalcItem* record) {
                                          return IErrorInfo::FormatText(
                                              "NSRID：%s所得项目【%s】计算税款失败。", nsrid,
                                              record->GetSDZM());
                                      });
        });
}

int TYKYJTaxCalcManager::DoCalcSingleNsrForQNJ(const std::string& nsrid, int& total, int& failed,
                                               const std::string& sdxm, const Ref<INsrItem>* listed) {
    total = 0;
    failed = 0;
    // The bonus reports an unknown payee under the non-wage operation's name.
    return CalcForPayee(
        nsrid, "DoCalcSingleNsrForQNJ", "DoCalcSingleNsrForNonWage", listed,
        [&](const Ref<INsrItem>& payee) -> int {
            IDBQuery* q =
                OpenPayeeRows(WithTable(kBonusRows, IncomeTableOf(IncomeKind::Bonus),
                                        sdxm.empty() ? " ORDER BY SDXM" : " AND SDXM = :SDXM ORDER BY SDXM"),
                              nsrid, sdxm, "DoCalcSingleNsrForNonWage");
            if (!q)
                return -1;
            std::vector<Ref<IYKYJCalcItem>> records;
            std::string failureText;
            Ref<IDBFields> f = q->GetFields();
            auto money = [&](const char* column) { return f->FieldByName(column)->AsCurrency(); };
            std::string lastCode;     // the code of the last record made
            std::string refusedCode;  // the code of a further bonus of the year, refused
            for (; !q->IsEof(); q->Next()) {
                const std::string code = f->FieldByName("SDXM")->AsString();
                if (!refusedCode.empty() && SameCode(refusedCode, code))
                    continue;
                if (const std::string first = f->FieldByName("FIRSTQNJ")->AsString(); !first.empty()) {
                    const size_t bar = first.find('|');
                    failureText +=
                        WithLineEnd("纳税人[" + payee->GetXM() + "]证照号码[" + payee->GetZZHM() + "]：" +
                                    SecondBonusReason(Ctx().month, first.substr(0, bar),
                                                      Amount::Parse(first.substr(bar + 1)).value_or(Amount()),
                                                      kBonusItemName));
                    ++failed;
                    ++total;
                    refusedCode = code;
                    lastCode.clear();
                    continue;
                }
                // A further period of the item adds to its record; the month's wage figures are the
                // payee's, stated alike on each row, and count once.
                if (!records.empty() && SameCode(lastCode, code)) {
                    IYKYJCalcItem* same = records.back().get();
                    same->SetSRE(same->GetSRE() + money("SRE"));
                    same->SetDYGZ(Amount::Max(same->GetDYGZ(), money("DYGZ")));
                    same->SetDYGZJCFY(Amount::Max(same->GetDYGZJCFY(), money("DYGZJCFY")));
                    same->SetYGZXJSDYJCFYECE(
                        Amount::Max(same->GetYGZXJSDYJCFYECE(), money("YGZXJSDYJCFYECE")));
                    same->SetMSSR(same->GetMSSR() + money("MSSD"));
                    same->SetKCXMHJ(same->GetKCXMHJ() + money("BQQTKCHJ"));
                    same->SetJMSE(same->GetJMSE() + money("JMSE"));
                    same->SetYKJSE(same->GetYKJSE() + money("YKJSE"));
                    same->SetZYKCDJZE(same->GetZYKCDJZE() + money("ZYKCDJZE"));
                    continue;
                }
                Ref<IYKYJCalcItem> record = NewOwnCalcItem(code);
                lastCode.clear();
                if (!record) {
                    RefuseUncalculable(nsrid, code, failureText, total, failed);
                    continue;
                }
                lastCode = code;
                record->SetNsrItem(payee.get());
                record->SetSRE(f->FieldByName("SRE")->AsCurrency());
                record->SetDYGZ(f->FieldByName("DYGZ")->AsCurrency());
                record->SetDYGZJCFY(f->FieldByName("DYGZJCFY")->AsCurrency());
                record->SetYGZXJSDYJCFYECE(f->FieldByName("YGZXJSDYJCFYECE")->AsCurrency());
                record->SetMSSR(f->FieldByName("MSSD")->AsCurrency());
                record->SetKCXMHJ(f->FieldByName("BQQTKCHJ")->AsCurrency());
                record->SetJMSE(f->FieldByName("JMSE")->AsCurrency());
                record->SetYKJSE(f->FieldByName("YKJSE")->AsCurrency());
                record->SetZYKCDJZE(f->FieldByName("ZYKCDJZE")->AsCurrency());
                records.push_back(record);
            }
            q->Close();
            total += static_cast<int>(records.size());
            if (total == 0)
                return 0;
            return CalcAndSaveRecords("DoCalcSingleNsrForQNJ", nsrid, records, false, total, failed,
                                      failureText, [&](IYKYJCalcItem*) {
                                          return IErrorInfo::FormatText(
                                              "NSRID：%s计算全年一次性奖金税款失败。", nsrid);
                                      });
        });
}

void TYKYJTaxCalcManager::FilteMinSDXM(IYKYJSplitItems* items, std::string& code) {
    if (!items || items->GetCount() == 0) {
        TraceError("TYKYJTaxCalcManager.FilteMinSDXM 查询最小所得项目代码时参数异常。");
        return;
    }
    code = items->GetSplitItem(0)->GetSDXM();
    for (int i = 1; i < items->GetCount(); ++i) {
        const std::string c = items->GetSplitItem(i)->GetSDXM();
        if (c < code)
            code = c;
    }
}

}  // namespace kwo
