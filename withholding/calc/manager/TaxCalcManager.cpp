#include "withholding/calc/manager/TaxCalcManager.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <random>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/core/TextLines.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/FormulaDictIntf.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/calc/manager/RecordFields.h"
#include "withholding/calc/manager/TaxCalcRegistration.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/TaxItemIntf.h"
#include "withholding/items/TaxItems.h"

namespace kwo {

namespace {

constexpr const char* kClass = "TYKYJTaxCalcManager.";

std::string Op(const char* name) {
    return std::string(kClass) + name;
}

ITaxNsrManager* NsrManager() {
    static ITaxNsrManager* cell = nullptr;
    return GetCachedService(cell, kPayeeManagerUnavailableText);
}

}  // namespace

TYKYJTaxCalcManager::TYKYJTaxCalcManager() : error_(new TErrorInfo) {}

TYKYJTaxCalcManager::ContextScope::ContextScope(TYKYJTaxCalcManager& owner) : owner_(owner) {
    if (owner_.ctx_)
        return;
    auto ctx = std::make_unique<Context>();
    ctx->db = GetDBMechanism();
    if (Ref<IKjywrInfo> agent = GetKjywrInfo())
        ctx->agent = agent->GetKJYWRID();
    if (Ref<IYKYJDeclareManager> dm = owner_.DeclareManager())
        ctx->month = dm->GetSDYF();
    ctx->codes = CalcCodes::Current();
    ctx->statements = std::make_unique<TStatementCache>(ctx->db);
    if (!ctx->db)
        return;
    owner_.ctx_ = ctx.release();
    outermost_ = true;
}

TYKYJTaxCalcManager::ContextScope::~ContextScope() {
    if (outermost_) {
        delete owner_.ctx_;
        owner_.ctx_ = nullptr;
    }
}

bool TYKYJTaxCalcManager::ContextScope::Failed() const {
    if (Ok())
        return false;
    owner_.error_->SetError(1, kDatabaseFailureText);
    return true;
}

Ref<IYKYJDeclareManager> TYKYJTaxCalcManager::DeclareManager() {
    Ref<IKWO_YKYJ_CategoryManager> cm = GetKWO_YKYJ_CategoryManager();
    return cm ? cm->GetDeclareManager() : Ref<IYKYJDeclareManager>();
}

Ref<IYKYJPreviousTaxManager> TYKYJTaxCalcManager::PreviousManager() {
    return GetYKYJPreviousTaxManager();
}

Ref<INsrItem> TYKYJTaxCalcManager::FindPayee(const std::string& nsrid) {
    return FindCalcPayee(nsrid);
}

void TYKYJTaxCalcManager::DatabaseFailure(const std::string& operation, const std::string& sql,
                                          const std::string& reason) {
    error_->SetError(1, kDatabaseFailureText);
    TraceError(Op(operation.c_str()) + " 执行SQL【" + sql + "】异常，原因：" + reason + "。");
}

void TYKYJTaxCalcManager::ExceptionFailure(const std::string& operation, const std::string& what) {
    const std::string text = "[" + Op(operation.c_str()) + "]" + what;
    TraceError(text);
    error_->SetError(1000001, text);
}

bool TYKYJTaxCalcManager::LoadPreviousItems(Ref<IYKYJPreviousTaxItems>& items, IProgressView* progress,
                                            const std::pair<const std::string*, const std::string*>& range) {
    Ref<IYKYJPreviousTaxManager> pm = PreviousManager();
    if (!pm) {
        error_->SetError(1, kPreviousTaxManagerUnavailableText);
        return false;
    }
    const int loaded = range.first && range.second ? pm->LoadPayeeRange(items, *range.first, *range.second)
                                                   : pm->LoadData(items, progress);
    if (loaded != 0) {
        error_->Assign(pm->GetErrorInfo().get());
        if (error_->GetErrorMsg().empty())
            error_->SetError(1, "加载往月累计数据失败。");
        return false;
    }
    return true;
}

Ref<IYKYJCalcItem> TYKYJTaxCalcManager::NewCalcItem(const std::string& sdxm) {
    ContextScope scope(*this);
    std::optional<CalcCodes> current;
    const CalcCodes& codes = scope.Ok() ? Ctx().codes : current.emplace(CalcCodes::Current());
    Ref<IYKYJCalcItem> item;
    if (SameCode(sdxm, codes.wageGroup))
        item = Ref<IYKYJCalcItem>(new TYKYJCalcItemWage);
    else if (!sdxm.empty() && sdxm.size() >= 2 && codes.labourGroup.size() >= 2 &&
             SameCode(sdxm.substr(0, 2), codes.labourGroup.substr(0, 2)))
        item = Ref<IYKYJCalcItem>(new TYKYJCalcItemLabor);
    else if (codes.IsAuthor(sdxm))
        item = Ref<IYKYJCalcItem>(new TYKYJCalcItemRoyalty);
    else if (codes.IsRoyalty(sdxm))
        item = Ref<IYKYJCalcItem>(new TYKYJCalcItemFranchise);
    else if (SameCode(sdxm, codes.bonus))
        item = Ref<IYKYJCalcItem>(new TYKYJCalcItemQNJ);
    else if (SameCode(sdxm, codes.annuity))
        item = Ref<IYKYJCalcItem>(new TYKYJCalcItemNJLQ);
    else if (SameCode(sdxm, codes.severance))
        item = Ref<IYKYJCalcItem>(new TYKYJCalcItemJCLDHTYCXBC);
    else if (SameCode(sdxm, codes.earlyRetire))
        item = Ref<IYKYJCalcItem>(new TYKYJCalcItemTQTX);
    else if (SameCode(sdxm, codes.equity))
        item = Ref<IYKYJCalcItem>(new TYKYJCalcItemGQJL);
    if (item) {
        if (scope.Ok()) {
            item->SetSDYF(Ctx().month);
        } else if (Ref<IYKYJDeclareManager> dm = DeclareManager()) {
            item->SetSDYF(dm->GetSDYF());
        }
    }
    return item;
}

Ref<IYKYJCalcItem> TYKYJTaxCalcManager::NewOwnCalcItem(const std::string& sdxm) {
    Ref<IYKYJCalcItem> item = NewCalcItem(sdxm);
    if (auto* record = ctx_ ? dynamic_cast<TYKYJCalcItemBase*>(item.get()) : nullptr)
        record->ShareDeductions(&Ctx().deductions);
    return item;
}

Ref<IYKYJCalcItems> TYKYJTaxCalcManager::NewCalcItems() {
    return Ref<IYKYJCalcItems>(new TYKYJCalcItems);
}

Ref<IYKYJCalcFilter> TYKYJTaxCalcManager::NewCalcFilter() {
    return Ref<IYKYJCalcFilter>(new TYKYJCalcFilter);
}

std::string TYKYJTaxCalcManager::WriteFailureFile(const std::string& text) {
    const std::string file = GetBaseFuncs()->GetTempFileName(".~tmp");
    const std::string gbk = Utf8ToGbk(text).value_or(text);
    SaveStringToFile(gbk, file);
    return file;
}

bool TYKYJTaxCalcManager::RefusedMonth() {
    const std::string& month = Ctx().month;
    if (month >= kCumulativeStartMonth)
        return false;
    // The month's wages cannot be computed by the cumulative method; the month's other kinds are not
    // computed either, so that a refused run leaves no result of the month behind.
    error_->SetError(
        1,
        "所得月份【" + month + kBeforePolicyStartInfix + kCumulativeStartMonth +
            "】：预扣预缴税款按国家税务总局公告2018年第61号自2019年1月1日起计算，此前月份本系统不能计算。");
    return true;
}

int TYKYJTaxCalcManager::CalcTax(IProgressView* aprogress) {
    const std::string name = Op("CalcTax");
    TraceScope trace(name);
    const auto start = std::chrono::steady_clock::now();
    Ref<IProgressView> progress = ProgressViewOrDefault(aprogress);
    lastRun_ = TaxCalcRunReport{};
    int result = -1;
    ContextScope scope(*this);
    progress->Start("正在计算税款，请稍候...", 100, "进度");
    if (!scope.Ok()) {
        error_->SetError(1, kDatabaseFailureText);
        TraceError(name + " 数据库连接不可用。");
        progress->Finish();
        return -1;
    }
    if (RefusedMonth()) {
        progress->Finish();
        return -1;
    }
    IDBMechanism* db = Ctx().db.get();
    if (!db->BeginTrans()) {
        DatabaseFailure("CalcTax", "BEGIN", db->GetLastErrorText());
        progress->Finish();
        return -1;
    }
    busy_ = true;
    const DateTime began = DateTime::Now();
    try {
        error_->Clear();
        // The run counts its payees only: a list of them is not needed.
        int payees = 0;
        std::array<ListedPayees, kPayeeKinds> lists;
        bool listed = false;
        bool everyRow = false;
        flagByBlock_ = false;
        bool counted = FlagEditedPayees(everyRow);
        if (counted)
            listed = ListRunPayees(lists, payees, everyRow);
        if (counted && !listed) {
            // The gatherings then read the flagged rows themselves: every row must be flagged first.
            static constexpr IncomeKind kByBlock[] = {IncomeKind::Wage, IncomeKind::Labour};
            payees = 0;
            counted = (!flagByBlock_ || FlagMonthRows(kByBlock)) &&
                      ForEachUnCalcClerk([&](const Ref<INsrItem>&) { ++payees; });
            flagByBlock_ = false;
        }
        if (counted) {
            lastRun_.payees = payees;
            progress->SetMax(payees);
            static constexpr Gathering gatherings[] = {
                {"AccumulateWage", "工资薪金所得", false, PayeeKind::Wage, {}},
                {"AccumulateNonWage", "劳务报酬、稿酬、特许权使用费所得", false, PayeeKind::NonWage, {}},
                {"AccumulateQNJ", kBonusItemName, false, PayeeKind::Bonus, {}},
                {"AccumulateNJLQ", "年金领取", true, {}, RowKind::Annuity},
                {"AccumulateTQTX", kEarlyRetirementItemName, true, {}, RowKind::EarlyRetire},
                {"AccumulateJCHT", kSeveranceItemName, true, {}, RowKind::Severance},
                {"AccumulateGQJL", kEquityIncentiveItemName, true, {}, RowKind::Equity},
            };
            std::string failureText;
            std::string notRunText;
            int failedSum = 0;
            for (const Gathering& gathering : gatherings) {
                TaxCalcKindRun run;
                run.kind = gathering.name;
                const int r =
                    gathering.byRows
                        ? AccumulateRows(gathering.row, run.total, run.failed, progress.get(), run.ran)
                        : AccumulatePayees(gathering.payee, run.total, run.failed, progress.get(), run.ran,
                                           listed ? &lists[static_cast<size_t>(gathering.payee)] : nullptr);
                if (r != 0)
                    run.message = error_->GetErrorMsg();
                if (!run.ran) {
                    // A kind that could not run is no per-payee failure: the month would be incomplete.
                    notRunText += std::string(gathering.caption) + "：" + run.message + "\r\n";
                } else if (r != 0) {
                    failureText += run.message;
                    failedSum += run.failed;
                }
                lastRun_.kinds.push_back(std::move(run));
            }
            if (!notRunText.empty()) {
                error_->SetError(1, "以下所得项目未能计算，本次计算的结果均未保存：\r\n" + notRunText);
                result = -1;
            } else if (failedSum <= 0) {
                error_->Clear();
                result = 0;
            } else {
                lastRun_.failureFile = WriteFailureFile(failureText);
                error_->SetError(2, lastRun_.failureFile);
                result = 1;
            }
        }
    } catch (const std::exception& e) {
        ExceptionFailure("CalcTax", e.what());
        result = -1;
    }
    busy_ = false;
    flagByBlock_ = false;
    if (result != -1) {
        if (db->CommitTrans()) {
            lastRun_.committed = true;
            RememberRun(began);
        } else {
            DatabaseFailure("CalcTax", "COMMIT", db->GetLastErrorText());
            result = -1;
        }
    } else {
        db->RollbackTrans();
    }
    progress->Finish();
    lastRun_.result = result;
    lastRun_.elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    TraceFmt("TYKYJTaxCalcManager.CalcTax 计税耗时：%d毫秒。", static_cast<int>(lastRun_.elapsedMs));
    return result;
}

int TYKYJTaxCalcManager::CalcTax(IKWO_YKYJ_TaxItems* items, const std::string& sdxm,
                                 IProgressView* aprogress) {
    const std::string name = Op("CalcTax");
    TraceScope trace(name);
    if (!items || items->GetCount() == 0) {
        error_->SetError(1, "税款计算参数异常，未指定人员。");
        TraceError(name + " AItems = nil或AItems.Count = 0");
        return -1;
    }
    ContextScope scope(*this);
    if (scope.Failed() || RefusedMonth())
        return -1;
    const CalcCodes& codes = Ctx().codes;
    const std::vector<std::string> valid = codes.ValidCodes();
    if (std::find(valid.begin(), valid.end(), sdxm) == valid.end()) {
        error_->SetError(1, "税款计算参数异常，无效的所得项目代码。");
        TraceError(name + " ASDXM = " + sdxm);
        return -1;
    }
    // A row belongs to the kind of `sdxm` when its own code makes a record of that kind.
    auto kindOf = [&](const std::string& code) -> std::string {
        if (SameCode(code, codes.bonus) || SameCode(code, codes.annuity) || SameCode(code, codes.severance) ||
            SameCode(code, codes.earlyRetire) || SameCode(code, codes.equity))
            return code;
        if (CalcCodes::IsWageFamily(code))
            return codes.wageGroup;
        if (code.size() >= 2 && code.compare(0, 2, codes.labourGroup, 0, 2) == 0)
            return codes.labourGroup;
        if (codes.IsAuthor(code))
            return codes.authorGroup;
        if (codes.IsRoyalty(code))
            return codes.royaltyGroup;
        return code;
    };
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_TaxItem> row = items->GetTaxItem(i);
        const std::string code = row ? row->GetSDXM() : std::string();
        if (!row || kindOf(code) != sdxm) {
            Ref<ISDXMCodeDict> dict = GetSDXMCodeDict();
            error_->SetErrorFmt(1, "税款计算时存在非%s的记录。", dict ? dict->GetNameByCode(sdxm) : sdxm);
            TraceError(IErrorInfo::FormatText("TYKYJTaxCalcManager.CalcTax ASDXM = %s，但存在【%s】的记录。",
                                              sdxm, code));
            return -1;
        }
    }
    Ref<IProgressView> progress = ProgressViewOrDefault(aprogress);
    progress->Start("正在计算税款，请稍候...", 100, "进度");
    IDBMechanism* db = Ctx().db.get();
    busy_ = true;
    if (!db->BeginTrans()) {
        busy_ = false;
        DatabaseFailure("CalcTax", "BEGIN", db->GetLastErrorText());
        progress->Finish();
        return -1;
    }
    int result = -1;
    try {
        Ref<IYKYJPreviousTaxItems> previous;
        const bool needsPrevious = sdxm == codes.wageGroup || sdxm == codes.labourGroup;
        if (needsPrevious && !LoadPreviousItems(previous, nullptr)) {
            busy_ = false;
            db->RollbackTrans();
            progress->Finish();
            return -1;
        }
        std::mt19937 random(std::random_device{}());
        const int base = static_cast<int>(random() % 30);
        progress->SetPosition(base);
        const int n = items->GetCount();
        int failed = 0;
        std::string failureText;
        for (int j = 0; j < n; ++j) {
            progress->SetPosition(base + j * (progress->GetMax() - base) / n);
            Ref<IKWO_YKYJ_TaxItem> row = items->GetTaxItem(j);
            const std::string nsrid = row->GetNSRID();
            const std::string code = row->GetSDXM();
            int r = 0;
            int total = 0;
            int rowFailed = 0;
            bool ran = true;
            if (sdxm == codes.wageGroup) {
                r = DoCalcSingleNsrForWage(nsrid,
                                           previous ? previous->GetNsrWageItems(nsrid).get() : nullptr);
            } else if (sdxm == codes.bonus) {
                r = DoCalcSingleNsrForQNJ(nsrid, total, rowFailed, code);
            } else if (sdxm == codes.annuity || sdxm == codes.severance || sdxm == codes.earlyRetire ||
                       sdxm == codes.equity) {
                // These kinds keep their rows in tables of their own: the row gathering of the kind,
                // for this payee.
                const RowKind kind = sdxm == codes.annuity       ? RowKind::Annuity
                                     : sdxm == codes.severance   ? RowKind::Severance
                                     : sdxm == codes.earlyRetire ? RowKind::EarlyRetire
                                                                 : RowKind::Equity;
                rowNsrid_ = nsrid;
                r = AccumulateRows(kind, total, rowFailed, nullptr, ran);
                rowNsrid_.clear();
            } else {
                r = DoCalcSingleNsrForNonWage(nsrid, total, rowFailed, code, previous.get());
            }
            if (r != 0) {
                ++failed;
                failureText = WithLineEnd(std::move(failureText) + error_->GetErrorMsg());
            }
        }
        result = failed > 0 ? 1 : 0;
        if (failed > 0)
            error_->SetError(1, failureText);
    } catch (const std::exception& e) {
        ExceptionFailure("CalcTax", e.what());
        result = -1;
    }
    busy_ = false;
    if (result == -1) {
        db->RollbackTrans();
    } else if (!db->CommitTrans()) {
        DatabaseFailure("CalcTax", "COMMIT", db->GetLastErrorText());
        result = -1;
    }
    progress->Finish();
    return result;
}

int TYKYJTaxCalcManager::CalcTax(IKWO_YKYJ_TaxItem* item, IProgressView* aprogress) {
    const std::string name = Op("CalcTax");
    TraceScope trace(name);
    if (!item) {
        error_->SetError(1, "计算税款时未指定人员。");
        TraceError(name + " AItem = nil。");
        return -1;
    }
    ContextScope scope(*this);
    if (scope.Failed() || RefusedMonth())
        return -1;
    Ref<IProgressView> progress = ProgressViewOrDefault(aprogress);
    int result = -1;
    progress->Start("正在计算税款，请稍候...", 100, "进度");
    try {
        std::mt19937 random(std::random_device{}());
        const int third = std::max(1, progress->GetMax() / 3);
        progress->SetPosition(static_cast<int>(random() % static_cast<unsigned>(third)));
        progress->SetText("正在加载工资薪金累计数据，请稍候...");
        const CalcCodes& codes = Ctx().codes;
        const std::string code = item->GetSDXM();
        const std::string nsrid = item->GetNSRID();
        int total = 0;
        int failed = 0;
        if (CalcCodes::IsWageFamily(code) && !SameCode(code, codes.bonus) && !SameCode(code, codes.annuity) &&
            !SameCode(code, codes.severance) && !SameCode(code, codes.earlyRetire) &&
            !SameCode(code, codes.equity)) {
            Ref<IYKYJPreviousTaxItems> previous;
            if (LoadPreviousItems(previous, nullptr)) {
                progress->SetPosition(progress->GetPosition() +
                                      static_cast<int>(random() % static_cast<unsigned>(third)));
                progress->SetText("正在计税税款，请稍候...");
                result = DoCalcSingleNsrForWage(nsrid,
                                                previous ? previous->GetNsrWageItems(nsrid).get() : nullptr);
            }
        } else if (SameCode(code, codes.bonus)) {
            result = DoCalcSingleNsrForQNJ(nsrid, total, failed, code);
        } else if (SameCode(code, codes.annuity) || SameCode(code, codes.severance) ||
                   SameCode(code, codes.earlyRetire) || SameCode(code, codes.equity)) {
            const RowKind kind = SameCode(code, codes.annuity)       ? RowKind::Annuity
                                 : SameCode(code, codes.severance)   ? RowKind::Severance
                                 : SameCode(code, codes.earlyRetire) ? RowKind::EarlyRetire
                                                                     : RowKind::Equity;
            bool ran = true;
            rowNsrid_ = nsrid;
            result = AccumulateRows(kind, total, failed, nullptr, ran);
            rowNsrid_.clear();
        } else {
            Ref<IYKYJPreviousTaxItems> previous;
            if (!codes.IsAccumulatedLabour(code) || LoadPreviousItems(previous, nullptr))
                result = DoCalcSingleNsrForNonWage(nsrid, total, failed, code, previous.get());
        }
    } catch (const std::exception& e) {
        ExceptionFailure("CalcTax", e.what());
        result = -1;
    }
    progress->SetPosition(progress->GetMax());
    progress->Finish();
    return result;
}

namespace {

// The agent's setting that holds "<month>|<time>": when the last committed run of that month began.
constexpr const char* kLastRunKey = "CalcTaxRunTime";

std::string AgentSection() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent ? agent->GetKJYWRBM() : std::string();
}

}  // namespace

bool TYKYJTaxCalcManager::FlagEditedPayees(bool& everyRow) {
    everyRow = false;
    Ref<IYKYJDeclareManager> declare = DeclareManager();
    Ref<IKWO_DeclareInfo> record = declare ? declare->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
    // A sent month keeps the figures it was sent with.
    if (record && record->GetSBBZ() == 2)
        return true;
    const std::optional<DateTime> since = LastRunBegan();
    static constexpr IncomeKind kKinds[] = {
        IncomeKind::Wage,      IncomeKind::Labour,      IncomeKind::Bonus, IncomeKind::Annuity,
        IncomeKind::Severance, IncomeKind::EarlyRetire, IncomeKind::Equity};
    if (!since) {
        // The wage and labour gatherings read every payee's rows of the month block by block: each block's
        // rows are marked as they are read, which most often finds them marked already, rather than read
        // once more here.
        if (!FlagMonthRows(std::span<const IncomeKind>(kKinds).subspan(2)))
            return false;
        flagByBlock_ = true;
        everyRow = true;
        return true;
    }
    const std::vector<std::string> edited = PayeesEditedSince(*since);
    if (edited.empty())
        return true;
    // The edited payees' rows of a table are marked by one statement per table, naming the payees as
    // bound values, as many at a time as the database takes in one statement.
    constexpr size_t kPerStatement = 500;
    const size_t statements = (edited.size() + kPerStatement - 1) / kPerStatement;
    for (IncomeKind kind : kKinds) {
        const std::string table = IncomeTableOf(kind);
        if (table.empty())
            continue;
        for (size_t part = 0; part < statements; ++part) {
            const size_t from = part * kPerStatement;
            const size_t count = std::min(kPerStatement, edited.size() - from);
            std::string payees;
            std::vector<std::pair<std::string, std::string>> texts;
            for (size_t k = 0; k < count; ++k) {
                payees += (k == 0 ? ":NSRID" : ", :NSRID") + std::to_string(k);
                texts.emplace_back("NSRID" + std::to_string(k), edited[from + k]);
            }
            if (!ExecFlagging("UPDATE " + table +
                                  " SET GXBZ = 1 WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID IN (" +
                                  payees + ") AND GXBZ <> 1",
                              texts))
                return false;
        }
    }
    return true;
}

std::optional<DateTime> TYKYJTaxCalcManager::LastRunBegan() {
    const std::string kept = GetUserConfig()->ReadValue(AgentSection(), kLastRunKey, "");
    if (kept.size() > 7 && kept.substr(0, 7) == Ctx().month + "|")
        return DateTime::Parse(kept.substr(7));
    return std::nullopt;
}

std::vector<std::string> TYKYJTaxCalcManager::PayeesEditedSince(const DateTime& since) {
    std::vector<std::string> edited;
    Ref<INsrItems> all = NsrManager()->GetAllNsrItems();
    for (int i = 0; all && i < all->GetCount(); ++i)
        if (Ref<INsrItem> payee = all->GetNsrItem(i); payee && payee->GetGXSJ() >= since)
            edited.push_back(payee->GetNSRID());
    std::sort(edited.begin(), edited.end());
    return edited;
}

bool TYKYJTaxCalcManager::FlagMonthRows(std::span<const IncomeKind> kinds, const std::string* first,
                                        const std::string* last) {
    for (IncomeKind kind : kinds) {
        const std::string table = IncomeTableOf(kind);
        if (table.empty())
            continue;
        // Every row of the month (of the range), one without a flag too, so that none need be read for
        // its flag.
        std::vector<std::pair<std::string, std::string>> texts;
        if (first)
            texts = {{"FIRST", *first}, {"LAST", *last}};
        if (!ExecFlagging("UPDATE " + table + " SET GXBZ = 1 WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF" +
                              (first ? " AND NSRID BETWEEN :FIRST AND :LAST" : "") + " AND GXBZ IS NOT 1",
                          texts))
            return false;
    }
    return true;
}

bool TYKYJTaxCalcManager::ExecFlagging(const std::string& sql,
                                       const std::vector<std::pair<std::string, std::string>>& texts) {
    IDBCommand* cmd = Ctx().statements->Command(sql);
    if (!cmd) {
        DatabaseFailure("CalcTax", sql, Ctx().db->GetLastErrorText());
        return false;
    }
    Ref<IDBParamList> params = cmd->GetParams();
    BindInt(params.get(), "KJYWRID", Ctx().agent);
    BindText(params.get(), "SDYF", Ctx().month);
    for (const auto& [name, value] : texts)
        BindText(params.get(), name.c_str(), value);
    if (!cmd->Execute()) {
        DatabaseFailure("CalcTax", sql, cmd->GetLastErrorText());
        return false;
    }
    return true;
}

void TYKYJTaxCalcManager::RememberRun(DateTime began) {
    try {
        GetUserConfig()->WriteValue(AgentSection(), kLastRunKey,
                                    Ctx().month + "|" + began.Format("yyyy-MM-dd hh:nn:ss.zzz"));
    } catch (const std::exception& e) {
        // The run stands; the next one only recomputes more than it needs.
        TraceError("[" + Op("CalcTax") + "]" + e.what());
    }
}

Ref<INsrItems> TYKYJTaxCalcManager::UnCalcClerkList() {
    TraceScope trace(Op("UnCalcClerkList"));
    ContextScope scope(*this);
    if (scope.Failed())
        return {};
    Ref<INsrItems> list = NsrManager()->NewNsrItems();
    if (!ForEachUnCalcClerk([&](const Ref<INsrItem>& payee) { list->AddNsrItem(payee.get()); }))
        return {};
    return list;
}

bool TYKYJTaxCalcManager::ForEachUnCalcClerk(const std::function<void(const Ref<INsrItem>&)>& each) {
    try {
        const std::string tables[] = {IncomeTableOf(IncomeKind::Wage),
                                      IncomeTableOf(IncomeKind::Labour),
                                      kPreviousTable,
                                      IncomeTableOf(IncomeKind::Bonus),
                                      IncomeTableOf(IncomeKind::Annuity),
                                      IncomeTableOf(IncomeKind::Severance)};
        // A payee changed since the month's last run (a hire or leaving date, the kind of employment, a
        // relief status) may change the month's figures as a changed row does: the rows of the month of
        // such a payee count as changed until a run has taken them. A sent month keeps its figures.
        std::vector<std::string> edited;
        if (const std::optional<DateTime> since = LastRunBegan()) {
            Ref<IYKYJDeclareManager> declare = DeclareManager();
            Ref<IKWO_DeclareInfo> record =
                declare ? declare->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
            if (!record || record->GetSBBZ() != 2)
                edited = PayeesEditedSince(*since);
        }
        std::string sql;
        for (const std::string& table : tables) {
            if (table.empty())
                continue;
            if (!sql.empty())
                sql += edited.empty() ? " UNION " : " UNION ALL ";
            sql += edited.empty() ? "SELECT DISTINCT NSRID FROM " + table +
                                        " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND GXBZ = 1"
                                  : "SELECT NSRID, GXBZ IS 1 AS CHANGED FROM " + table +
                                        " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF";
        }
        // In the order of the tables' keys, which lead with the payee: the database merges the tables'
        // payees as it reads them instead of gathering them all to drop the repeated ones.
        if (edited.empty())
            sql += " ORDER BY NSRID";
        else
            sql = "SELECT NSRID, MAX(CHANGED) FROM (" + sql + ") GROUP BY NSRID ORDER BY NSRID";
        IDBQuery* q = Ctx().statements->Query(sql);
        Ref<IDBParamList> params = q ? q->GetParams() : Ref<IDBParamList>();
        BindInt(params.get(), "KJYWRID", Ctx().agent);
        BindText(params.get(), "SDYF", Ctx().month);
        if (!q || !q->Open()) {
            error_->SetError(1, kDatabaseFailureText);
            TraceError(
                IErrorInfo::FormatText("TYKYJTaxCalcManager.UnCalcClerkList 执行SQL异常【%s】，原因：%s。",
                                       sql, q ? q->GetLastErrorText() : std::string()));
            return false;
        }
        Ref<INsrItems> all = NsrManager()->GetAllNsrItems();
        Ref<IDBValue> id = q->GetFields()->GetField(0);
        Ref<IDBValue> changed = edited.empty() ? Ref<IDBValue>() : q->GetFields()->GetField(1);
        for (; !q->IsEof(); q->Next()) {
            const std::string nsrid = id->AsString();
            if (changed && changed->AsInteger() != 1 &&
                !std::binary_search(edited.begin(), edited.end(), nsrid))
                continue;
            if (Ref<INsrItem> p = all ? all->GetNsrItem(all->IndexOfNSRID(nsrid)) : Ref<INsrItem>())
                each(p);
        }
        q->Close();
        return true;
    } catch (const std::exception& e) {
        ExceptionFailure("UnCalcClerkList", e.what());
        return false;
    }
}

bool TYKYJTaxCalcManager::ListRunPayees(std::array<ListedPayees, kPayeeKinds>& lists, int& count,
                                        bool everyRow) {
    count = 0;
    static constexpr IncomeKind kIncomes[kPayeeKinds] = {IncomeKind::Wage, IncomeKind::Labour,
                                                         IncomeKind::Bonus};
    std::array<bool, kPayeeKinds> read{};
    for (size_t k = 0; k < lists.size(); ++k) {
        const std::string table = IncomeTableOf(kIncomes[k]);
        read[k] = !table.empty();
        if (read[k] && !QueryNsrNeedCalcTax(table, lists[k].nsrids, everyRow, false))
            return false;
        lists[k].everyPayee = everyRow;
    }
    // The earlier-period rows are read once for every list (each row is looked up for its flag), and
    // each list takes the payees whose rows call for its kind, as QueryNsrNeedCalcTax selects them: for
    // wages those of the wages family, for labour those of the cumulative commissions; bonuses none.
    // Both sides come in the order of the ids without repeats, as the database gives them, so a cursor
    // in each list tells whether a row's payee is listed already: only those who are not are kept
    // apart (in a large agent's later months every payee has earlier-period rows, and nearly every one
    // a row of the month too).
    const CalcCodes& codes = Ctx().codes;
    std::array<std::vector<std::string>, kPayeeKinds> previous;
    std::vector<std::string> others;
    std::array<size_t, kPayeeKinds> cursor{};
    auto listed = [&](size_t k, const std::string& nsrid) {
        const std::vector<std::string>& ids = lists[k].nsrids;
        while (cursor[k] < ids.size() && ids[cursor[k]] < nsrid)
            ++cursor[k];
        return cursor[k] < ids.size() && ids[cursor[k]] == nsrid;
    };
    if (!ForEachMonthRow("SELECT NSRID, SDXM FROM " + std::string(kPreviousTable) +
                             " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND GXBZ = 1 ORDER BY NSRID",
                         [&](const std::string& nsrid, IDBRecord* fields) {
                             const std::string sdxm = fields->GetField(1)->AsString();
                             const bool wage = sdxm.starts_with("01");
                             const bool labour =
                                 sdxm == codes.insuranceAgent || sdxm == codes.securitiesBroker;
                             // A payee's rows come together: each list takes the payee once.
                             auto take = [&](std::vector<std::string>& ids) {
                                 if (ids.empty() || ids.back() != nsrid)
                                     ids.push_back(nsrid);
                             };
                             bool inList = false;
                             for (size_t k = 0; k < lists.size(); ++k)
                                 inList = listed(k, nsrid) || inList;
                             auto takeFor = [&](PayeeKind kind) {
                                 const auto k = static_cast<size_t>(kind);
                                 if (!listed(k, nsrid))
                                     take(previous[k]);
                             };
                             if (wage)
                                 takeFor(PayeeKind::Wage);
                             if (labour)
                                 takeFor(PayeeKind::NonWage);
                             if (!inList && !(wage && read[static_cast<size_t>(PayeeKind::Wage)]) &&
                                 !(labour && read[static_cast<size_t>(PayeeKind::NonWage)]))
                                 take(others);
                         }))
        return false;
    // Both sides are in the order of the ids without repeats, as the database's union gives them.
    auto unite = [](std::vector<std::string>& ids, std::vector<std::string>& more) {
        if (more.empty())
            return;
        std::vector<std::string> united;
        united.reserve(ids.size() + more.size());
        std::set_union(std::make_move_iterator(ids.begin()), std::make_move_iterator(ids.end()),
                       std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()),
                       std::back_inserter(united));
        ids = std::move(united);
        more.clear();
    };
    for (size_t k = 0; k < lists.size(); ++k)
        if (read[k])
            unite(lists[k].nsrids, previous[k]);
    // The payees ForEachUnCalcClerk counts beyond the gatherings' lists: those of earlier-period rows
    // of any code, annuities and severance pay.
    std::string sql;
    for (const std::string& table :
         {IncomeTableOf(IncomeKind::Annuity), IncomeTableOf(IncomeKind::Severance)}) {
        if (table.empty())
            continue;
        sql += sql.empty() ? "" : " UNION ";
        sql +=
            "SELECT DISTINCT NSRID FROM " + table + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND GXBZ = 1";
    }
    if (!sql.empty()) {
        std::vector<std::string> rowPayees;
        if (!ForEachMonthRow(sql + " ORDER BY NSRID",
                             [&](const std::string& nsrid, IDBRecord*) { rowPayees.push_back(nsrid); }))
            return false;
        unite(rowPayees, others);
        others = std::move(rowPayees);
    }
    // All lists are in the order of the ids: merged, each payee is met once however many lists hold it.
    Ref<INsrItems> all = NsrManager()->GetAllNsrItems();
    for (ListedPayees& list : lists)
        list.payees.reserve(list.nsrids.size());
    std::array<size_t, kPayeeKinds + 1> at{};
    auto head = [&](size_t source) -> const std::string* {
        const std::vector<std::string>& ids = source < lists.size() ? lists[source].nsrids : others;
        return at[source] < ids.size() ? &ids[at[source]] : nullptr;
    };
    for (;;) {
        const std::string* least = nullptr;
        for (size_t source = 0; source < at.size(); ++source)
            if (const std::string* h = head(source); h && (!least || *h < *least))
                least = h;
        if (!least)
            break;
        // The lists stay as they are while they are merged: the id is read where it stands.
        const std::string& nsrid = *least;
        Ref<INsrItem> payee = all ? all->GetNsrItem(all->IndexOfNSRID(nsrid)) : Ref<INsrItem>();
        if (payee)
            ++count;
        for (size_t source = 0; source < at.size(); ++source) {
            if (const std::string* h = head(source); h && *h == nsrid) {
                if (source < lists.size())
                    lists[source].payees.push_back(payee);
                ++at[source];
            }
        }
    }
    return true;
}

bool TYKYJTaxCalcManager::PreviousByBlock(const std::vector<std::string>& nsrids) {
    auto small = [](const std::string& id) {
        return std::any_of(id.begin(), id.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    };
    if (nsrids.empty() || !std::is_sorted(nsrids.begin(), nsrids.end()) ||
        std::any_of(nsrids.begin(), nsrids.end(), small))
        return false;
    bool stored = false;
    // A database failure reads every item at once, as ever, and reports there.
    return ForEachMonthRow("SELECT NSRID FROM " + std::string(kPreviousTable) +
                               " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID GLOB '*[a-z]*' LIMIT 1",
                           [&](const std::string&, IDBRecord*) { stored = true; }) &&
           !stored;
}

bool TYKYJTaxCalcManager::ForEachMonthRow(const std::string& sql,
                                          const std::function<void(const std::string&, IDBRecord*)>& each) {
    IDBQuery* q = Ctx().statements->Query(sql);
    if (!q)
        return false;
    Ref<IDBParamList> params = q->GetParams();
    BindInt(params.get(), "KJYWRID", Ctx().agent);
    BindText(params.get(), "SDYF", Ctx().month);
    if (!q->Open())
        return false;
    Ref<IDBRecord> fields = q->GetFields();
    Ref<IDBValue> id = fields->GetField(0);
    for (; !q->IsEof(); q->Next())
        each(id->AsString(), fields.get());
    q->Close();
    return true;
}

bool TYKYJTaxCalcManager::QueryNsrNeedCalcTax(const std::string& incomeTable,
                                              std::vector<std::string>& nsrids, bool everyRow,
                                              bool withPrevious) {
    const CalcCodes& codes = Ctx().codes;
    // The earlier-period rows that call for the kind: for wages those of the wages family, for labour
    // those of the cumulative commissions; other kinds have none.
    std::string previousCondition;
    if (SameCode(incomeTable, IncomeTableOf(IncomeKind::Wage)))
        previousCondition = " AND SUBSTR(SDXM, 1, 2) = '01'";
    else if (SameCode(incomeTable, IncomeTableOf(IncomeKind::Labour)))
        previousCondition = " AND SDXM IN (:BXYXY, :ZQJJR)";
    else
        previousCondition = " AND 0 = 1";
    const std::string sql =
        "SELECT DISTINCT NSRID FROM " + incomeTable + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF" +
        (everyRow ? "" : " AND GXBZ = 1") +
        (withPrevious ? " UNION SELECT NSRID FROM " + std::string(kPreviousTable) +
                            " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND GXBZ = 1" + previousCondition
                      : std::string()) +
        " ORDER BY NSRID";
    IDBQuery* q = Ctx().statements->Query(sql);
    if (!q) {
        error_->SetError(1, kDatabaseQueryUnavailableText);
        TraceError("TYKYJTaxCalcManager.DoExecuteQuery DKDJMechanism.CreateQuery() = nil：" +
                   Ctx().db->GetLastErrorText());
        return false;
    }
    Ref<IDBParamList> params = q->GetParams();
    BindInt(params.get(), "KJYWRID", Ctx().agent);
    BindText(params.get(), "SDYF", Ctx().month);
    BindText(params.get(), "BXYXY", codes.insuranceAgent);
    BindText(params.get(), "ZQJJR", codes.securitiesBroker);
    if (!q->Open()) {
        error_->SetError(1, "数据库查询失败，请联系服务提供商。");
        TraceError(
            IErrorInfo::FormatText("TYKYJTaxCalcManager.DoExecuteQuery 执行SQL：%s失败，原因：%s，提示：%s。",
                                   sql, q->GetLastErrorText(), error_->GetErrorMsg()));
        return false;
    }
    nsrids.clear();
    nsrids.reserve(static_cast<size_t>(q->GetRecordCount()));
    Ref<IDBValue> id = q->GetFields()->GetField(0);
    for (; !q->IsEof(); q->Next())
        nsrids.push_back(id->AsString());
    q->Close();
    return true;
}

bool TYKYJTaxCalcManager::DoExecuteQuery(const std::string& sql, Ref<IDBQuery>& query) {
    Ref<IDBMechanism> db = ctx_ ? Ctx().db : GetDBMechanism();
    query = db ? db->NewQuery() : Ref<IDBQuery>();
    if (!query) {
        error_->SetError(1, kDatabaseQueryUnavailableText);
        TraceError(IErrorInfo::FormatText(
            "TYKYJTaxCalcManager.DoExecuteQuery DKDJMechanism.CreateQuery() = nil：%s，提示：%s。",
            db ? db->GetLastErrorText() : std::string(), error_->GetErrorMsg()));
        return false;
    }
    if (!query->OpenSQL(sql)) {
        error_->SetError(1, "数据库查询失败，请联系服务提供商。");
        TraceError(
            IErrorInfo::FormatText("TYKYJTaxCalcManager.DoExecuteQuery 执行SQL：%s失败，原因：%s，提示：%s。",
                                   sql, query->GetLastErrorText(), error_->GetErrorMsg()));
        return false;
    }
    return true;
}

bool TYKYJTaxCalcManager::Init(IProgressView* aprogress) {
    TraceScope trace(Op("Init"));
    Ref<IProgressView> progress = ProgressViewOrDefault(aprogress);
    progress->Start("正在初始化数据...", 100, "进度");
    bool ok = false;
    try {
        ok = DoInit(progress.get());
    } catch (const std::exception& e) {
        ExceptionFailure("Init", e.what());
    }
    progress->Finish();
    return ok;
}

bool TYKYJTaxCalcManager::DoInit(IProgressView* progress) {
    Ref<IYKYJDeclareManager> dm = DeclareManager();
    if (!dm) {
        error_->SetError(1, kDataInitFailureText);
        return false;
    }
    return CleanDirtyData(dm->GetSDYF(), progress);
}

bool TYKYJTaxCalcManager::ExportItems(IInterface*, const std::string& file, const std::string& params,
                                      IProgressView* progress) {
    TraceScope trace(Op("ExportItems"));
    try {
        IServiceFactory* factory = GetServiceFactory();
        Ref<IYKYJMonthExport> exporter =
            factory ? factory->Find<IYKYJMonthExport>() : Ref<IYKYJMonthExport>();
        if (!exporter && factory)
            exporter = factory->Create<IYKYJMonthExport>();
        if (!exporter) {
            error_->SetError(1, "导出税款数据失败，月度导出服务不可用。");
            return false;
        }
        return exporter->ExportMonth(file, params, progress, error_.get());
    } catch (const std::exception& e) {
        ExceptionFailure("ExportItems", e.what());
        return false;
    }
}

constexpr ServiceClassSet kTaxCalcManagerClasses =
    ClassSetOf<Provides<IYKYJTaxCalcManager, TYKYJTaxCalcManager>>();

}  // namespace kwo
