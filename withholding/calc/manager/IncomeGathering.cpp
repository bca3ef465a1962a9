// The gatherings of a month run, one per income kind: the payee-based ones hand each flagged payee to
// a single-payee calculation, the row-based ones compute each flagged income row with one record.

#include <algorithm>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TaxRounding.h"
#include "framework/core/TextLines.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/calc/manager/PayeeTransaction.h"
#include "withholding/calc/manager/TaxCalcManager.h"
#include "withholding/items/CategoryManager.h"

namespace kwo {

namespace {

__extension__ typedef __int128 Wide;

void Advance(IProgressView* progress) {
    if (progress)
        progress->SetPosition(progress->GetPosition() + 1);
}

// What tells the gatherings' kinds apart: the operation, the kind, the trace text of a missing kind
// manager and, for the row-based ones, the columns read and the code computed.
struct PayeeKindSpec {
    const char* operation;
    IncomeKind income;
    const char* managerTrace;
};

struct RowKindSpec {
    const char* operation;
    IncomeKind income;
    const char* managerTrace;
    const char* columns;
    std::string CalcCodes::*code;
    // The calculation table keeps one result per payee: all of the payee's rows of the month (several
    // periods) make one record, read whenever one of them changed.
    bool perPayee;
};

}  // namespace

bool TYKYJTaxCalcManager::KindManagerAvailable(IncomeKind kind, const char* operation, const char* traceText,
                                               std::string& table) {
    table = IncomeTableOf(kind);
    if (!table.empty())
        return true;
    IServiceFactory* factory = GetServiceFactory();
    std::string reason = factory ? factory->GetLastErrorText() : std::string();
    if (reason.empty())
        reason = "无法取得所得项目管理接口。";
    error_->SetError(1, reason);
    TraceError(std::string("TYKYJTaxCalcManager.") + operation + " " + traceText + error_->GetErrorMsg());
    return false;
}

int TYKYJTaxCalcManager::Gather(const char* operation, IncomeKind income, const char* managerTrace,
                                int& total, int& failed, bool& ran,
                                const std::function<int(const std::string& table)>& work) {
    TraceScope trace(std::string("TYKYJTaxCalcManager.") + operation);
    ran = false;
    total = 0;
    failed = 0;
    error_->Clear();
    try {
        ContextScope scope(*this);
        if (scope.Failed())
            return -1;
        std::string table;
        if (!KindManagerAvailable(income, operation, managerTrace, table))
            return -1;
        return work(table);
    } catch (const std::exception& e) {
        // A kind broken off halfway did not run: the month run must not commit it as done.
        ran = false;
        ExceptionFailure(operation, e.what());
        return -1;
    }
}

int TYKYJTaxCalcManager::AccumulatePayees(PayeeKind kind, int& total, int& failed, IProgressView* progress,
                                          bool& ran, const ListedPayees* listed) {
    static constexpr PayeeKindSpec kSpecs[] = {
        {"AccumulateWage", IncomeKind::Wage, "调用工资薪金填写管理类失败："},
        {"AccumulateNonWage", IncomeKind::Labour, "调用工资薪金填写管理类失败："},
        {"AccumulateQNJ", IncomeKind::Bonus, "调用全年奖填写管理类失败："},
    };
    const PayeeKindSpec& spec = kSpecs[static_cast<int>(kind)];
    return Gather(
        spec.operation, spec.income, spec.managerTrace, total, failed, ran, [&](const std::string& table) {
            if (kind == PayeeKind::Wage && progress)
                progress->SetText("正在查询工资薪金所得待计税人员，请稍候...");
            std::vector<std::string> queried;
            if (!listed && !QueryNsrNeedCalcTax(table, queried))
                return -1;
            const std::vector<std::string>& nsrids = listed ? listed->nsrids : queried;
            Ref<IYKYJPreviousTaxItems> previous;
            // Without a payee to calculate the earlier months' records are not read. A large agent's
            // later months hold a record or more for every payee: they are read with each block of
            // payees when the ids allow, rather than all of them for the whole run.
            const bool previousByBlock = kind != PayeeKind::Bonus && PreviousByBlock(nsrids);
            if (kind != PayeeKind::Bonus && !nsrids.empty()) {
                if (kind == PayeeKind::Wage && progress)
                    progress->SetText("正在加载往月累计数据，请稍候...");
                if (!previousByBlock && !LoadPreviousItems(previous, progress))
                    return -1;
            }
            if (kind == PayeeKind::Wage && progress)
                progress->SetText("正在计算工资薪金所得税款，请稍候...");
            ran = true;
            total = static_cast<int>(nsrids.size());
            std::string failureText;
            auto calcPayee = [&](size_t i, int& failures, std::string& text) {
                const std::string& nsrid = nsrids[i];
                const Ref<INsrItem>* known = listed ? &listed->payees[i] : nullptr;
                int r = 0;
                int rows = 0;
                int rowsFailed = 0;
                // Without earlier-period records (January, or none downloaded) no payee has any.
                if (kind == PayeeKind::Wage)
                    r = DoCalcSingleNsrForWage(nsrid,
                                               previous && previous->GetCount() > 0
                                                   ? previous->GetNsrWageItems(nsrid).get()
                                                   : nullptr,
                                               known);
                else if (kind == PayeeKind::NonWage)
                    r = DoCalcSingleNsrForNonWage(nsrid, rows, rowsFailed, "", previous.get(), known);
                else
                    r = DoCalcSingleNsrForQNJ(nsrid, rows, rowsFailed, "", known);
                if (r != 0) {
                    ++failures;
                    text += WithLineEnd(error_->GetErrorMsg());
                }
            };
            // The block's wage or labour rows are read with the block, and go with the
            // gathering.
            struct RowsOfBlock {
                TYKYJTaxCalcManager& owner;
                ~RowsOfBlock() {
                    owner.blockWageRows_.reset();
                    owner.blockLabourRows_.reset();
                }
            } rowsOfBlock{*this};
            const bool noneStored = kind != PayeeKind::Bonus && NoResultsStored(kind);
            // Blocks of payees share one savepoint; a block in which a payee's work had to be
            // undone is rolled back and done again payee by payee, each with its own savepoint.
            // Every savepoint keeps, encrypted, a copy of each page it changes that was there as
            // it began (each table's and index's last pages, the file's header): a thousand payees
            // a block keep those copies few, their results a few megabytes in memory.
            constexpr size_t kBlock = 1024;
            for (size_t begin = 0; begin < nsrids.size(); begin += kBlock) {
                const size_t end = std::min(nsrids.size(), begin + kBlock);
                const bool byRange = listed && listed->everyPayee;
                auto loadBlock = [&] {
                    if (kind == PayeeKind::Wage)
                        LoadBlockWageRows(nsrids, begin, end, noneStored, byRange);
                    else if (kind == PayeeKind::NonWage)
                        LoadBlockLabourRows(nsrids, begin, end, noneStored, byRange);
                };
                if (previousByBlock &&
                    !LoadPreviousItems(previous, nullptr, {&nsrids[begin], &nsrids[end - 1]})) {
                    ran = false;
                    return -1;
                }
                loadBlock();
                // The block's rows still to be flagged are flagged before its savepoint, so that they
                // stay flagged whatever becomes of its payees, and read again with their flags.
                if (flagByBlock_ && kind != PayeeKind::Bonus && !(byRange && BlockRowsFlagged(kind))) {
                    const IncomeKind income[] = {spec.income};
                    if (!(byRange ? FlagMonthRows(income, &nsrids[begin], &nsrids[end - 1])
                                  : FlagMonthRows(income))) {
                        ran = false;
                        return -1;
                    }
                    loadBlock();
                }
                if (Ctx().db->InTransaction()) {
                    TPayeeTransaction block(Ctx().db.get());
                    if (block.Started()) {
                        bool spoilt = false;
                        int blockFailed = 0;
                        std::string blockText;
                        blockSpoilt_ = &spoilt;
                        blockUnflags_.clear();
                        try {
                            for (size_t i = begin; i < end && !spoilt; ++i)
                                calcPayee(i, blockFailed, blockText);
                        } catch (...) {
                            blockSpoilt_ = nullptr;
                            blockWrites_.clear();
                            blockUnflags_.clear();
                            throw;
                        }
                        blockSpoilt_ = nullptr;
                        // The flags of the block's saved payees go with the block.
                        const std::span<const std::string> blockPayees =
                            kind == PayeeKind::Wage
                                ? std::span<const std::string>(nsrids).subspan(begin, end - begin)
                                : std::span<const std::string>();
                        const bool unflagged =
                            !spoilt && FlushBlockWrites() == 0 && UnflagBlock(blockPayees) == 0;
                        blockWrites_.clear();
                        blockUnflags_.clear();
                        if (unflagged && block.Commit()) {
                            failed += blockFailed;
                            failureText += blockText;
                            for (size_t i = begin; i < end; ++i)
                                Advance(progress);
                            continue;
                        }
                        block.Rollback();
                    }
                }
                for (size_t i = begin; i < end; ++i) {
                    calcPayee(i, failed, failureText);
                    Advance(progress);
                }
            }
            if (failed == 0)
                return 0;
            error_->SetError(1, failureText);
            return failed == total ? -1 : 1;
        });
}

int TYKYJTaxCalcManager::AccumulateRows(RowKind kind, int& total, int& failed, IProgressView* progress,
                                        bool& ran) {
    static constexpr RowKindSpec kSpecs[] = {
        {"AccumulateGQJL", IncomeKind::Equity, "调用个人股权激励收入管理类失败：",
         "NSRID, SRE, LJSRE, MSSD, QT, ZYKCDJZE, JMSE, YKJSE", &CalcCodes::equity, true},
        {"AccumulateJCHT", IncomeKind::Severance, "调用解除劳动合同一次性补偿收入管理类失败：",
         "NSRID, SRE, MSSD, BQQTKCHJ, ZYKCDJZE, JMSE, YKJSE", &CalcCodes::severance, false},
        {"AccumulateNJLQ", IncomeKind::Annuity, "调用工资薪金填写管理类失败：",
         "NSRID, SRE, YWSJFE, QBJFE, FTYFS, SFYCXLQ, MSSD, BQQTKCHJ, ZYKCDJZE, JMSE, YKJSE",
         &CalcCodes::annuity, false},
        {"AccumulateTQTX", IncomeKind::EarlyRetire, "调用工资薪金填写管理类失败：",
         "NSRID, SRE, YearNum, MSSD, BQQTKCHJ, ZYKCDJZE, JMSE, YKJSE", &CalcCodes::earlyRetire, false},
    };
    const RowKindSpec& spec = kSpecs[static_cast<int>(kind)];
    const char* operation = spec.operation;
    return Gather(
        operation, spec.income, spec.managerTrace, total, failed, ran, [&](const std::string& table) {
            const CalcCodes& codes = Ctx().codes;
            // One payee's rows when a single-payee driver asks; the month's otherwise.
            const std::string changed =
                spec.perPayee
                    ? " AND EXISTS (SELECT 1 FROM " + table +
                          " B WHERE B.KJYWRID = A.KJYWRID AND B.SDYF = A.SDYF AND B.NSRID = A.NSRID AND "
                          "B.GXBZ = 1)"
                    : std::string(" AND GXBZ = 1");
            const std::string sql = std::string("SELECT ") + spec.columns + " FROM " + table +
                                    " A WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF" + changed +
                                    (rowNsrid_.empty() ? "" : " AND NSRID = :NSRID") +
                                    " ORDER BY NSRID, SDXM";
            IDBQuery* q = Ctx().statements->Query(sql);
            Ref<IDBParamList> params = q ? q->GetParams() : Ref<IDBParamList>();
            BindInt(params.get(), "KJYWRID", Ctx().agent);
            BindText(params.get(), "SDYF", Ctx().month);
            BindText(params.get(), "NSRID", rowNsrid_);
            if (!q || !q->Open()) {
                DatabaseFailure(operation, sql, q ? q->GetLastErrorText() : Ctx().db->GetLastErrorText());
                return -1;
            }
            ran = true;
            total = q->GetRecordCount();
            if (total == 0) {
                q->Close();
                return 0;
            }
            const std::string code = codes.*spec.code;
            Ref<IDBFields> f = q->GetFields();
            std::string failureText;
            auto finish = [&](IYKYJCalcItem* record) {
                if (record->CalcTax() != 0) {
                    std::string reason =
                        record->GetLastError() ? record->GetLastError()->GetErrorMsg() : std::string();
                    if (reason.empty())
                        reason = IErrorInfo::FormatText("NSRID：%s计算税款失败。", record->GetNSRID());
                    failureText += reason + "\r\n";
                    ++failed;
                } else if (!SaveAndUnflag(record, "", "")) {
                    failureText += error_->GetErrorMsg() + "\r\n";
                    ++failed;
                }
            };
            auto money = [&](const char* column) { return f->FieldByName(column)->AsCurrency(); };
            Ref<IYKYJCalcItem> pending;  // the payee's record still gathering rows
            std::string lastNsrid;
            int records = 0;
            for (; !q->IsEof(); q->Next()) {
                const std::string nsrid = f->FieldByName("NSRID")->AsString();
                const bool samePayee = spec.perPayee && records > 0 && nsrid == lastNsrid;
                if (samePayee && pending) {
                    pending->SetSRE(pending->GetSRE() + money("SRE"));
                    pending->SetMSSR(pending->GetMSSR() + money("MSSD"));
                    pending->SetZYKCDJZE(pending->GetZYKCDJZE() + money("ZYKCDJZE"));
                    pending->SetJMSE(pending->GetJMSE() + money("JMSE"));
                    pending->SetYKJSE(pending->GetYKJSE() + money("YKJSE"));
                    pending->SetKCXMHJ(pending->GetKCXMHJ() + money("QT"));
                    // The earlier months' income is the same on each of the month's rows: counted once.
                    pending->SetLJSRE(Amount::Max(pending->GetLJSRE(), money("LJSRE")));
                    Advance(progress);
                    continue;
                }
                if (pending) {
                    finish(pending.get());
                    pending = nullptr;
                }
                if (samePayee) {  // a further row of a payee already reported missing
                    Advance(progress);
                    continue;
                }
                ++records;
                lastNsrid = nsrid;
                Ref<INsrItem> payee = FindPayee(nsrid);
                if (!payee) {
                    failureText += IErrorInfo::FormatText(kNoPayeeForIdPattern, nsrid) + "\r\n";
                    ++failed;
                    Advance(progress);
                    continue;
                }
                Ref<IYKYJCalcItem> record = NewOwnCalcItem(code);
                record->SetNsrItem(payee.get());
                record->SetSRE(money("SRE"));
                record->SetMSSR(money("MSSD"));
                record->SetZYKCDJZE(money("ZYKCDJZE"));
                record->SetJMSE(money("JMSE"));
                record->SetYKJSE(money("YKJSE"));
                switch (kind) {
                    case RowKind::Equity:
                        record->SetLJSRE(money("LJSRE"));
                        record->SetKCXMHJ(money("QT"));
                        break;
                    case RowKind::Severance:
                        record->SetQTKC(money("BQQTKCHJ"));
                        break;
                    case RowKind::Annuity: {
                        record->SetFTYFS(
                            static_cast<uint32_t>(std::max(0, f->FieldByName("FTYFS")->AsInteger())));
                        record->SetQTKC(money("BQQTKCHJ"));
                        const Amount sre = record->GetSRE();
                        const Amount ywsjfe = money("YWSJFE");
                        const Amount qbjfe = money("QBJFE");
                        const Amount others = record->GetMSSR() + record->GetQTKC() + record->GetZYKCDJZE();
                        Amount taxable;
                        if (f->FieldByName("SFYCXLQ")->AsInteger() == 1) {
                            taxable = Amount::Max(Amount(), sre - ywsjfe - others);
                        } else if (qbjfe > Amount()) {
                            // SRE × (1 − YWSJFE ÷ QBJFE) − the deductions, worked out exactly, then to cents.
                            const Wide numerator =
                                static_cast<Wide>(sre.Units()) * (qbjfe.Units() - ywsjfe.Units()) -
                                static_cast<Wide>(others.Units()) * qbjfe.Units();
                            taxable = numerator <= 0 ? Amount() : RoundTaxUnits(numerator, qbjfe.Units());
                        }
                        record->SetYNSSDE(taxable);
                        break;
                    }
                    case RowKind::EarlyRetire:
                        record->SetFTYFS(
                            static_cast<uint32_t>(std::max(0, f->FieldByName("YearNum")->AsInteger())));
                        record->SetJCFY(money("BQQTKCHJ"));
                        record->SetYNSSDE(Amount::Max(Amount(), record->GetSRE() - record->GetMSSR() -
                                                                    record->GetJCFY() -
                                                                    record->GetZYKCDJZE()));
                        break;
                }
                if (spec.perPayee)
                    pending = record;
                else
                    finish(record.get());
                Advance(progress);
            }
            if (pending)
                finish(pending.get());
            q->Close();
            total = records;
            if (failed == 0) {
                error_->Clear();
                return 0;
            }
            error_->SetError(1, failureText);
            return failed == total ? -1 : 1;
        });
}

}  // namespace kwo
