#include "nonresident/managers/TaxItemManager.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "declaring/rows/BusinessMonths.h"
#include "declaring/rows/CellText.h"
#include "declaring/rows/CodedCellText.h"
#include "declaring/rows/LoadCondition.h"
#include "declaring/rows/LoadConditionSQL.h"
#include "declaring/rows/ManagerCommon.h"
#include "declaring/rows/ManagerPayees.h"
#include "declaring/rows/ManagerResults.h"
#include "declaring/rows/MonthDeletion.h"
#include "declaring/rows/RowColumns.h"
#include "declaring/rows/RowStatements.h"
#include "declaring/rows/RowTags.h"
#include "declaring/rows/RowTexts.h"
#include "declaring/rows/SheetColumns.h"
#include "declaring/rows/SheetExport.h"
#include "declaring/rows/SheetImportImpl.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/ColumnInfo.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"
#include "framework/records/ServiceTexts.h"
#include "nonresident/declaration/FJMDeclareManager.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "nonresident/declaration/FJMSBCBManager.h"
#include "nonresident/managers/WageRows.h"

namespace kwo {

namespace {

// The table keeps amounts to the cent: the row in memory is rounded alike, so that it equals its
// stored form when read back. The ways are found once for the rows of a save.
void RoundToCents(const KindTable& table, RowColumns& ways, RowColumns::Row& values, IKWO_FJM_TaxItem* row) {
    ways.Bind(row, values);
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const int i = static_cast<int>(c);
        if (table.columns[c].format != ColumnFormat::Amount || !values.Has(i))
            continue;
        const PropValue value = values.Get(i);
        if (const Amount* amount = std::get_if<Amount>(&value); amount && amount->Round(2) != *amount)
            values.Set(i, PropValue(amount->Round(2)));
    }
}

}  // namespace

namespace {

FJMManagerKind DescribeManager(const FJMKindEntry& kind) {
    return {kind.kind,
            kind.names.managerClass,
            kind.names.itemName,
            kind.names.caption,
            kind.names.layout,
            kind.names.uniqueByPayee,
            ServedItems(FJMKindOf(kind.kind).sdxm, kind.names)};
}

}  // namespace

TKWO_FJM_TaxItemManager::TKWO_FJM_TaxItemManager(const FJMKindEntry& kind)
    : TKWO_FJM_TaxItemManager(DescribeManager(kind)) {}

TKWO_FJM_TaxItemManager::TKWO_FJM_TaxItemManager(const FJMManagerKind& kind)
    : KindManagerCore(kind.className, kind.codes),
      kind_(kind),
      uniqueByPayee_(kind.uniqueByPayee),
      condition_(new TKWO_FJM_TaxQueryCondition),
      items_(new TKWO_FJM_TaxItems),
      pageItems_(new TKWO_FJM_TaxItems) {
    condition_->SetSDXM(SDXM_);
}

// ---- context

std::string TKWO_FJM_TaxItemManager::GetTableName() {
    return FJMKindOf(kind_.kind).ldsd ? "KWO_FJM_LDSDB" : kFJM_FLDSDB;
}

std::string TKWO_FJM_TaxItemManager::GetSDXMMC() {
    if (*kind_.displayName)
        return kind_.displayName;
    try {
        return GetSDXMCodeDict()->GetNameByCode(SDXM_);
    } catch (const std::exception& e) {
        TraceError(std::string("[") + kind_.className + ".GetSDXMMC]" + e.what());
        return {};
    }
}

int TKWO_FJM_TaxItemManager::AgentId() {
    return ManagerPayees::AgentId();
}

std::string TKWO_FJM_TaxItemManager::CurrentMonth() {
    // The declaration manager keeps the month the module works on; the settings are read without it.
    Ref<IFJMDeclareManager> declare = GetFJMDeclareManager();
    return ModuleMonth(declare ? declare->GetSDYF() : std::string(),
                       [](std::string& month) { FJMPublic().GetSDYF(month); });
}

void TKWO_FJM_TaxItemManager::SetTaxNsrManager(ITaxNsrManager* manager) {
    UsePayeeManager(manager);
}

Ref<ITaxNsrManager> TKWO_FJM_TaxItemManager::NsrManager() {
    return payees_.NsrManager();
}

ReservedPayees TKWO_FJM_TaxItemManager::Reserved() {
    return payees_.Reserved();
}

Ref<INsrItem> TKWO_FJM_TaxItemManager::FindPayee(const std::string& nsrid) {
    return payees_.FindPayee(nsrid);
}

Ref<IFJMDeclareManager> TKWO_FJM_TaxItemManager::DeclareManager() {
    Ref<IFJMDeclareManager> declare = GetFJMDeclareManager();
    if (!declare)
        throw std::runtime_error(kFJMDeclareManagerUnavailableText);
    return declare;
}

bool TKWO_FJM_TaxItemManager::RefuseDeclaredMonth() {
    if (!DeclareManager()->IsDeclared())
        return false;
    error_->SetErrorFmt(2002004, kMonthDeclaredPattern, CurrentMonth());
    return true;
}

// ---- codes

// ---- life cycle

int TKWO_FJM_TaxItemManager::Init() {
    TraceScope trace(std::string(kind_.className) + ".Init");
    try {
        BeginInit();
        items_->SetName(GetTableName());
        pageItems_->SetName(GetTableName());
        if (LoadColumnLayout(columns_.get(), kind_.layout, GetSDXMMC(), error_.get()) != 0)
            return -1;
        if (BindPages(items_.get(), pageItems_.get(), ConfiguredPageSize()) != 0)
            return -1;
        summaryStale_ = true;
        inited_ = true;
        return 0;
    } catch (const std::exception& e) {
        return Fail("Init", e);
    }
}

void TKWO_FJM_TaxItemManager::ResetData() {
    ClearMemItems();
    condition_->ResetTaxCondition(false);
    summaryStale_ = true;
    if (inited_)
        pageInfo_->SetPageIndex(1);
}

int TKWO_FJM_TaxItemManager::ClearMemItems() {
    if (pageItems_->GetCount() > 0)
        pageItems_->Clear();
    if (items_->GetCount() > 0)
        items_->Clear();
    ForgetPeriod();
    return 0;
}

Ref<IKWO_FJM_TaxItems> TKWO_FJM_TaxItemManager::NewTaxItems() {
    return NamedList<TKWO_FJM_TaxItems, IKWO_FJM_TaxItems>(GetTableName());
}

Ref<IKWO_FJM_TaxQueryCondition> TKWO_FJM_TaxItemManager::NewQueryCondition() {
    return KindCondition<TKWO_FJM_TaxQueryCondition, IKWO_FJM_TaxQueryCondition>();
}

int TKWO_FJM_TaxItemManager::NewTaxItem(Ref<IKWO_FJM_TaxItem>& item, const std::string& sdxm) {
    item = nullptr;
    try {
        error_->Clear();
        if (!IsSupportSDXM(sdxm)) {
            error_->SetError(1, UnsupportedItemKindText(sdxm) + "！");
            return -1;
        }
        Ref<IKWO_FJM_TaxItem> row = NewFJMTaxItem(kind_.kind);
        row->SetSDXM(sdxm);
        StampNewRow(row.get(), CurrentMonth(), [](std::string& kjyf) { FJMPublic().GetKJYF(kjyf); });
        row->SetNsrLoader([this](const std::string& nsrid) { return FindPayee(nsrid); });
        if (auto* bonus = dynamic_cast<TKWO_FJM_TaxItemQNJ*>(row.get()))
            bonus->SetWageLoader(FJMStoredWages(bonus));
        item = row;
        return 0;
    } catch (const std::exception& e) {
        return Fail("DoNewTaxItem", e);
    }
}

// ---- texts

std::string TKWO_FJM_TaxItemManager::GetTextByColumn(IKWO_FJM_TaxItem* row, int index) {
    return ColumnText(row, index, "GetTextByColumn", [&](IColumnInfo* column, const std::string& path) {
        if (!row->PropExists(path))
            return MissingPropText(column, AgentId(), row->GetSDYF(), CurrentMonth(), std::string());
        if (IsPseudoDocumentType(row->GetSDXM(), path, row->GetZZLX()))
            return std::string();
        return GetDisplayText(row->GetPropTextByName(path), column);
    });
}

std::string TKWO_FJM_TaxItemManager::GetTextByCaption(IKWO_FJM_TaxItem* row, const std::string& caption) {
    return caption.empty() ? std::string() : GetTextByColumn(row, columns_->IndexOfCaption(caption));
}

std::string TKWO_FJM_TaxItemManager::GetTextByPropName(IKWO_FJM_TaxItem* row, const std::string& name) {
    return GetTextByColumn(row, ColumnOfName(columns_.get(), name));
}

std::string TKWO_FJM_TaxItemManager::GetDisplayText(const std::string& value, IColumnInfo* column) {
    return CodedDisplayText(value, column);
}

void TKWO_FJM_TaxItemManager::StoreText(IKWO_FJM_TaxItem* row, IColumnInfo* column, const std::string& text) {
    if (row->PropExists(column->GetPropName()) && SetPropHook(row, column, text))
        return;
    WriteCell(row, column, text, CodedStoredText);
}

bool TKWO_FJM_TaxItemManager::SetTextByColumn(IKWO_FJM_TaxItem* row, int index, const std::string& text) {
    return StoreColumnText(row, index, text, [&](IColumnInfo* column, const std::string& value) {
        StoreText(row, column, value);
    });
}

bool TKWO_FJM_TaxItemManager::SetTextByCaption(IKWO_FJM_TaxItem* row, const std::string& caption,
                                               const std::string& text) {
    return SetTextByColumn(row, columns_->IndexOfCaption(caption), text);
}

bool TKWO_FJM_TaxItemManager::SetTextByPropName(IKWO_FJM_TaxItem* row, const std::string& name,
                                                const std::string& text) {
    const int index = ColumnToWrite(columns_.get(), name, error_.get());
    return index >= 0 && SetTextByColumn(row, index, text);
}

int TKWO_FJM_TaxItemManager::ColumnOfCaption(const std::string& caption) {
    return ColumnOfCaptionKey(columns_.get(), caption);
}

std::string TKWO_FJM_TaxItemManager::GetTempletFileName() {
    return GetSubAppInfo()->GetHelpPath() + "zy/" + kind_.caption + ".xlsx";
}

// ---- payees

int TKWO_FJM_TaxItemManager::DoFilterNsr(INsrItem* payee, std::string& column, IKWO_FJM_TaxItem*,
                                         const std::string& month) {
    if (FilterPayeeMonthState(payee, month.empty() ? CurrentMonth() : month, column, error_.get()) != 0)
        return -1;
    if (payee->GetZZLX() == GetZZLXCodeDict()->GetSFZDM()) {
        error_->SetError(2002033, "纳税人需为[境外人员]。");
        return -1;
    }
    return 0;
}

int TKWO_FJM_TaxItemManager::UpdateNsrInfo(const std::string& key, IKWO_FJM_TaxItem* row, int rowNumber, int,
                                           bool byPayeeId) {
    try {
        error_->Clear();
        return BindRowToPayee<IKWO_FJM_TaxItem>(*this, BindingScope(), key, row, rowNumber, byPayeeId);
    } catch (const std::exception& e) {
        return Fail("UpdateNsrInfo", e);
    }
}

void TKWO_FJM_TaxItemManager::BindReserved(IKWO_FJM_TaxItem* row, const std::string& code,
                                           const ReservedPayee& payee, const std::string& key) {
    row->SetZZLX(code);
    row->SetZZHM(payee.zzhm);
    row->SetXM(payee.name);
    row->SetNSRID(key);
    // The payee record the row had is no longer its payee's.
    row->SetNsr(nullptr);
}

void TKWO_FJM_TaxItemManager::BindFound(IKWO_FJM_TaxItem* row, INsrItem* payee) {
    row->SetNsr(payee);
    row->SetNSRID(payee->GetNSRID());
}

int TKWO_FJM_TaxItemManager::BindingFilter(INsrItem* payee, std::string& column, IKWO_FJM_TaxItem* row) {
    return DoFilterNsr(payee, column, row, row->GetSDYF());
}

void TKWO_FJM_TaxItemManager::BindingRefused(IKWO_FJM_TaxItem* row, const std::string& column,
                                             IErrorInfo* error, int rowNumber) {
    // One reason a refused row: the earlier ones are dropped.
    row->SetErrorMsg("");
    row->AddErrorMsg(column, error->GetErrorMsg(), std::to_string(rowNumber), false);
}

const PayeeBindingTexts& TKWO_FJM_TaxItemManager::BindingTexts() {
    // A payee id that finds nobody has no document number to show; a refused state stands on the name;
    // a malformed key is the row's own error only.
    static const PayeeBindingTexts texts = [] {
        PayeeBindingTexts t;
        t.showsPayeeId = false;
        t.stateOnName = true;
        t.malformedInManager = false;
        return t;
    }();
    return texts;
}

int TKWO_FJM_TaxItemManager::QueryNsrInfos(const std::string& options, INsrItems* list) {
    std::string month, column;  // the month read with the first payee, inside the query's guard
    return QueryPayees(options, list, [&](INsrItem* p) {
        month = month.empty() ? CurrentMonth() : month;
        return DoFilterNsr(p, column, nullptr, month) == 0;
    });
}

Ref<INsrItems> TKWO_FJM_TaxItemManager::GetNsrItems() {
    return CachedPayees([this](INsrItems* list) { return QueryNsrInfos("", list); }, "GetNsrItems");
}

int TKWO_FJM_TaxItemManager::UpdateTaxItemBasicData(IKWO_FJM_TaxItem* row, const std::string& data,
                                                    bool flag) {
    try {
        return row ? DoUpdateTaxItemBasicData(row, data, flag) : -1;
    } catch (const std::exception& e) {
        return Fail("UpdateTaxItemBasicData", e);
    }
}

int TKWO_FJM_TaxItemManager::VerifyObject(IKWO_FJM_TaxItem* row, std::string& params) {
    if (!row)
        return -1;
    try {
        const std::string rowId = GetBaseFuncs()->GetParamValue(params, "ROWID");
        return row->Verify(rowId.empty() ? "-1" : rowId);
    } catch (const std::exception& e) {
        return Fail("VerifyObject", e);
    }
}

// ---- loading

int TKWO_FJM_TaxItemManager::LoadObjects(IKWO_FJM_TaxItems* rows, bool clearFirst,
                                         IKWO_FJM_TaxItems* rejected, IProgressView* progress,
                                         IKWO_FJM_TaxQueryCondition* condition, bool checkPayees) {
    TraceScope trace(std::string(kind_.className) + ".LoadObjects");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        error_->Clear();
        if (!EnsureInited())
            return -1;
        IKWO_FJM_TaxQueryCondition* filter = condition ? condition : condition_.get();
        const KindTable& table = FJMKindTable(kind_.kind, SDXM_);
        // A new order of the rows on show, as a list's header click asks: no row is made again.
        if ((!rows || rows == items_.get()) && clearFirst && !checkPayees &&
            ReorderLoaded(filter, table, view.get())) {
            error_->Clear();
            return 0;
        }
        Ref<IKWO_FJM_TaxItems> target = LoadTarget(rows, items_, clearFirst);
        ConditionWhere where;
        Ref<IDBQuery> query = OpenKindLoad(GetSDXMMC(), view.get(), ConditionWhereOf(filter, &table),
                                           ConditionLoadSQL, GetTableName(), where);
        if (!query)
            return -1;
        Ref<IDBValue> sdxmField, nsridField;
        const std::vector<MappedField> mapped = MapResultFields(query.get(), table, sdxmField, nsridField);
        RowColumns ways(table);
        RowColumns::Row values;
        const FJMNsrLoader loader = [this](const std::string& nsrid) { return FindPayee(nsrid); };
        const std::string loadedTag = LoadedTag();
        const int count = query->GetRecordCount();
        view->SetMax(count > 0 ? count - 1 : 0);
        std::vector<std::string> unknown;
        for (int i = 0; !query->IsEof(); query->Next(), ++i) {
            view->SetPosition(i);
            const std::string sdxm = sdxmField ? sdxmField->AsString() : std::string();
            // A stored record sets every value a new row would be given (agent, months, period, row
            // id), so the row is made without asking the global services once per record.
            if (sdxm.empty() || !IsSupportSDXM(sdxm)) {
                unknown.push_back(nsridField ? nsridField->AsString() : std::string());
                continue;
            }
            Ref<IKWO_FJM_TaxItem> row = NewFJMTaxItem(kind_.kind);
            row->SetSDXM(sdxm);
            row->SetNsrLoader(loader);
            if (auto* bonus = dynamic_cast<TKWO_FJM_TaxItemQNJ*>(row.get()))
                bonus->SetWageLoader(FJMStoredWages(bonus));
            ways.Bind(row.get(), values);
            for (const MappedField& m : mapped)
                if (!m.value->IsNull() && values.Has(m.column))
                    values.Set(m.column, FieldValue(m.format, m.value.get()));
            const std::string nsrid = nsridField ? nsridField->AsString() : std::string();
            if (checkPayees) {
                if (UpdateNsrInfo(nsrid, row.get(), -1, 0, true) != 0) {
                    if (rejected)
                        rejected->AddTaxItem(row.get());
                    continue;
                }
            } else {
                row->SetNSRID(nsrid);
            }
            row->SetTag(loadedTag);
            target->AddTaxItem(row.get());
        }
        view->Finish();
        // An order no stored column holds: the loaded rows sorted here, equal values in stored order.
        if (const std::string prop = filter->GetOrderProp(); !prop.empty() && where.order.empty())
            target->SortBy(prop, "", filter->GetOrderAscending(), filter->GetOrderAscending());
        if (target.get() == items_.get())
            pageInfo_->RefreshPage();
        error_->Clear();
        if (!unknown.empty()) {
            TraceError(IErrorInfo::FormatText("[%s.LoadObjects]%d rows without a known income item",
                                              kind_.className, static_cast<int>(unknown.size())));
            error_->SetErrorFmt(1, kUnknownItemRowsPattern, static_cast<int>(unknown.size()));
        }
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("LoadObjects", e);
    }
}

bool TKWO_FJM_TaxItemManager::ReorderLoaded(IKWO_FJM_TaxQueryCondition* filter, const KindTable& table,
                                            IProgressView* view) {
    if (!ReorderHeldRows(
            *items_, filter, table, view,
            [&] {
                ConditionWhere where;
                return OpenKindLoad(GetSDXMMC(), view, ConditionWhereOf(filter, &table), ConditionRowIdSQL,
                                    GetTableName(), where);
            },
            [](IKWO_FJM_TaxItem* row) { return row->GetWYID(); }))
        return false;
    pageInfo_->RefreshPage();
    return true;
}

int TKWO_FJM_TaxItemManager::DoFilterLoadedList(IKWO_FJM_TaxItem* row, IKWO_FJM_TaxItems* loaded,
                                                bool& found) {
    found = false;
    for (int i = 0; loaded && i < loaded->GetCount(); ++i) {
        Ref<IKWO_FJM_TaxItem> stored = loaded->GetTaxItem(i);
        if (!stored || !EqualsNoCase(stored->GetSDXM(), row->GetSDXM()))
            continue;
        if (!uniqueByPayee_ || FJMKindTable(kind_.kind, row->GetSDXM()).filterKey.size() == 1)
            if (stored->GetWYID() != row->GetWYID())
                continue;
        Ref<INsrItem> payee = row->GetNsr();
        row->AssignFrom(stored.get());
        if (payee)
            row->SetNsr(payee.get());
        found = true;
        return 0;
    }
    return 0;
}

int TKWO_FJM_TaxItemManager::LoadExistData(IKWO_FJM_TaxItem* row, bool& found) {
    found = false;
    try {
        if (!row)
            return -1;
        Ref<IKWO_FJM_TaxQueryCondition> c = NewQueryCondition();
        SameRowCondition(c.get(), row);
        Ref<IKWO_FJM_TaxItems> list = NewTaxItems();
        if (LoadObjects(list.get(), true, nullptr, nullptr, c.get(), false) != 0)
            return -1;
        return DoFilterLoadedList(row, list.get(), found);
    } catch (const std::exception& e) {
        return Fail("LoadExistData", e);
    }
}

int TKWO_FJM_TaxItemManager::QueryObjects(IKWO_FJM_TaxItems* result, IKWO_FJM_TaxItems* source,
                                          IProgressView*, IKWO_FJM_TaxQueryCondition* condition, bool, bool) {
    try {
        Ref<IKWO_FJM_TaxQueryCondition> c(condition ? condition : condition_.get());
        return FilterRows(result ? result : items_.get(), source, items_.get(), [&](IKWO_FJM_TaxItem* row) {
            return RowMeetsCondition(c.get(), row, [row] { return row->GetNsr(); });
        });
    } catch (const std::exception& e) {
        return Fail("QueryObjects", e);
    }
}

// ---- saving

int TKWO_FJM_TaxItemManager::SaveObjects(IKWO_FJM_TaxItems* rows, std::string& params,
                                         IProgressView* progress) {
    TraceScope trace(std::string(kind_.className) + ".SaveObjects");
    try {
        error_->Clear();
        if (!EnsureInited())
            return -1;
        if (RefuseDeclaredMonth())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        if (const int result = InTransaction([&] { return DoSaveObjects(rows, params, view.get()); });
            result != 0)
            return result;
        RowTags saved({{"STATE", "0"}, {"SAVERESULT", "1"}, {"EDITSTATE", "0"}});
        for (int i = 0; rows && i < rows->GetCount(); ++i)
            if (Ref<IKWO_FJM_TaxItem> row = rows->GetTaxItem(i))
                saved.Apply(row.get());
        summaryStale_ = true;
        return 0;
    } catch (const std::exception& e) {
        return Fail("SaveObjects", e);
    }
}

int TKWO_FJM_TaxItemManager::SaveObject(IKWO_FJM_TaxItem* row, std::string& params) {
    if (!row) {
        error_->SetError(2002011, kNothingToProcessText);
        return kNothingToDo;
    }
    Ref<IKWO_FJM_TaxItems> list = NewTaxItems();
    list->AddTaxItem(row);
    return SaveObjects(list.get(), params, nullptr);
}

int TKWO_FJM_TaxItemManager::DoSaveObjects(IKWO_FJM_TaxItems* rows, const std::string& params,
                                           IProgressView* view) {
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string type = funcs->GetParamValue(params, "SAVETYPE");
    int result = 0;
    if (type == "DELFFYF" || type == "DELETEBySJLY") {
        std::string month = funcs->GetParamValue(params, "DELSDYF");
        if (month.empty())
            month = CurrentMonth();
        const std::string range = type == "DELETEBySJLY" ? funcs->GetParamValue(params, "DELSJLY") : "";
        result = DoDeleteObjectsBySDYF(month, range, view);
    } else if (type == "INSERT" || type == "UPDATE" || type == "DELETE") {
        if (!rows || rows->GetCount() == 0) {
            error_->SetError(2002011, kNothingToProcessText);
            return kNothingToDo;
        }
        if (DoBeforeSaveObjects(type, rows, view) != 0 || DoSaveObjectsByList(rows, type, view) != 0 ||
            DoAfterSaveObjects(rows, params, view) != 0)
            return -1;
    } else {
        error_->SetErrorFmt(2002009, kUnknownSaveTypePattern, type);
        return -1;
    }
    if (result != 0)
        return -1;
    // The list save leaves its report (code 2) in the error info; the totals must not replace it.
    Ref<IErrorInfo> report(new TErrorInfo);
    report->Assign(error_.get());
    summaryStale_ = true;
    if (UpdateSBCB() != 0 || Resummarize(view) != 0)
        return -1;
    error_->Assign(report.get());
    return 0;
}

int TKWO_FJM_TaxItemManager::DoBeforeSaveObjects(const std::string& type, IKWO_FJM_TaxItems* rows,
                                                 IProgressView* view) {
    error_->Clear();
    std::unordered_set<std::string> stored, added;
    if (type == "INSERT") {
        Ref<IDBQuery> query = DB()->NewQuery();
        query->SetSQL(
            std::string(uniqueByPayee_ ? "SELECT KJYWRID, NSRID, SDYF, SDXM, WYID" : "SELECT WYID") +
            " FROM " + GetTableName() + " WHERE KJYWRID=:KJYWRID AND SDYF=:SDYF");
        query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(AgentId());
        query->GetParams()->ParamByName("SDYF")->SetAsString(CurrentMonth());
        if (!query->Open()) {
            TraceSQLError(query->GetSQL(), query->GetLastErrorText());
            error_->SetError(2002007, kDatabaseQueryFailureText);
            return -1;
        }
        view->Start(kLoadingSaveFilterText, query->GetRecordCount(), "进度");
        Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
        for (; !query->IsEof(); query->Next()) {
            Ref<IDBFields> f = query->GetFields();
            if (!uniqueByPayee_) {
                stored.insert(f->GetField(0)->AsString());
                continue;
            }
            const std::string sdxm = f->GetField(3)->AsString(), wyid = f->GetField(4)->AsString();
            const bool byRowId =
                !wyid.empty() && kind_.kind == TFJMKind::LWBC &&
                (EqualsNoCase(sdxm, items->GetYBLWBCDM()) || EqualsNoCase(sdxm, items->GetQTLWBCDM()));
            stored.insert(byRowId ? wyid
                                  : f->GetField(0)->AsString() + "_" + f->GetField(1)->AsString() + "_" +
                                        f->GetField(2)->AsString() + "_" + sdxm);
        }
        view->Finish();
    }
    RowTags asType({{"SAVETYPE", type}, {"SAVERESULT", ""}});
    RowTags asUpdate({{"SAVETYPE", "UPDATE"}, {"SAVERESULT", ""}});
    for (int i = 0; i < rows->GetCount(); ++i) {
        Ref<IKWO_FJM_TaxItem> row = rows->GetTaxItem(i);
        bool update = false;
        if (type == "INSERT") {
            const std::string key = row->GetItemKey();
            update = stored.count(key) || !added.insert(key).second;
        }
        (update ? asUpdate : asType).Apply(row.get());
    }
    return 0;
}

int TKWO_FJM_TaxItemManager::DoSaveObjectsByList(IKWO_FJM_TaxItems* rows, const std::string&,
                                                 IProgressView* view) {
    const int count = rows->GetCount();
    SaveReport report(GetSDXMMC());
    view->Start("", count > 0 ? count - 1 : 0, "进度");
    Ref<IDBMechanism> db = DB();
    // A kind's rows all write one table; labour remuneration keys its items differently.
    struct Writer {
        RowStatements statements;
        RowColumns ways;
        RowColumns::Row values;
    };
    std::map<const KindTable*, Writer> writers;
    for (int i = 0; i < count; ++i) {
        SaveProgress(view, i, count);
        Ref<IKWO_FJM_TaxItem> row = rows->GetTaxItem(i);
        const std::string rowType = row->GetTagValue("SAVETYPE");
        const KindTable& table = FJMKindTable(kind_.kind, row->GetSDXM());
        auto it = writers.find(&table);
        if (it == writers.end())
            it = writers.emplace(&table, Writer{RowStatements(table, db.get()), RowColumns(table), {}}).first;
        if (rowType != "DELETE")
            RoundToCents(table, it->second.ways, it->second.values, row.get());
        std::string error;
        if (it->second.statements.Execute(rowType, static_cast<IBusinessObject*>(row.get()), error)) {
            report.Saved(rowType);
            continue;
        }
        ++report.refused;
        TraceError(IErrorInfo::FormatText("[%s.DoSaveObjectsByList]row %d (%s): %s", kind_.className, i + 1,
                                          row->GetWYID(), error));
        report.text += IErrorInfo::FormatText("\r\n第%d条 纳税人[%s]：%s出错:%s", i + 1, row->GetXM(),
                                              SaveReport::Word(rowType), error);
    }
    view->Finish();
    report.Close(count);
    report.Log(CurrentMonth(), GetSDXMMC(), count);
    error_->SetError(2, WriteManagerReport(report.text));
    return report.refused > 0 ? -1 : 0;
}

int TKWO_FJM_TaxItemManager::DoDeleteObjectsBySDYF(const std::string& month, const std::string& range,
                                                   IProgressView* view) {
    error_->Clear();
    if (month.empty()) {
        error_->SetError(1, kClearMonthWithoutMonthText);
        return -1;
    }
    if (SDXM_.empty()) {
        error_->SetError(1, kSaveWithoutItemText);
        return -1;
    }
    return DeleteKindMonth(GetTableName(), month, range, GetSDXMMC(), GetSysConfig()->GetBlockSize(), view);
}

// ---- month totals

int TKWO_FJM_TaxItemManager::UpdateSBCB() {
    TraceScope trace("TKWO_FJM_TaxItemManager.UpdateSBCB");
    const std::string month = CurrentMonth();
    // Each amount is stored to the cent: summing whole cents keeps the totals exact.
    Ref<IDBQuery> query = DB()->NewQuery();
    std::string sums;
    for (const char* c : {"SRE", "YINGKJSE", "YKJSE", "MSSD", "YNSE", "YBTSE"})
        sums += FormatSQL("sum(CAST(round(%s*100) AS INTEGER)) %s, ", {c, c});
    query->SetSQL("select " + sums + "count(*) SBRC, count(distinct NSRID) SBRS from " + GetTableName() +
                  " WHERE KJYWRID=:KJYWRID and SDYF=:SDYF" + ItemsSQL());
    query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(AgentId());
    query->GetParams()->ParamByName("SDYF")->SetAsString(month);
    if (!query->Open()) {
        TraceSQLError("TKWO_FJM_TaxItemManager.UpdateSBCB报错：" + query->GetSQL(),
                      query->GetLastErrorText());
        error_->SetError(1, kDataQueryFailedText);
        return -1;
    }
    Totals t;
    if (!query->IsEof()) {
        Ref<IDBFields> f = query->GetFields();
        auto cents = [&](const char* name) {
            return Amount::FromUnits(f->FieldByName(name)->AsInt64() * 100);
        };
        t.sre = cents("SRE");
        t.yingkjse = cents("YINGKJSE");
        t.ykjse = cents("YKJSE");
        t.mssd = cents("MSSD");
        t.ynse = cents("YNSE");
        t.ybtse = cents("YBTSE");
        t.rows = f->FieldByName("SBRC")->AsInteger();
        t.payees = f->FieldByName("SBRS")->AsInteger();
    }
    Ref<IKWO_FJM_SBCBManager> sbcb = GetKWO_FJM_SBCBManager();
    if (!sbcb) {
        error_->SetError(1, "创建非居民申报从表管理接口失败！");
        return -1;
    }
    Ref<IKWO_FJM_SBCBItem> item;
    if (sbcb->GetSBCBItem(item, month, SDXM_) != 0 || !item) {
        error_->Assign(sbcb->GetErrorInfo().get());
        return -1;
    }
    item->SetKJYWRID(AgentId());
    item->SetSDYF(month);
    item->SetSDXM(SDXM_);
    item->SetKJYF(month);
    item->SetSBRC(t.rows);
    item->SetSBRS(t.payees);
    item->SetSRE(t.sre);
    item->SetMSSD(t.mssd);
    item->SetYNSE(t.ynse);
    item->SetYINGKJSE(t.yingkjse);
    item->SetYKJSE(t.ykjse);
    item->SetYBTSE(t.ybtse);
    if (sbcb->SaveObject(item.get(), "SAVETYPE=INSERT", nullptr) != 0) {
        error_->Assign(sbcb->GetErrorInfo().get());
        return -1;
    }
    summaryStale_ = true;
    return 0;
}

int TKWO_FJM_TaxItemManager::Resummarize(IProgressView* view) {
    Ref<IFJMDeclareManager> declare = DeclareManager();
    Ref<IKWO_DeclareInfo> record = declare->GetCurrentDeclareInfo();
    if (!record) {
        error_->Assign(declare->GetErrorInfo().get());
        return -1;
    }
    return Summarize(record.get(), error_.get(), view) ? 0 : -1;
}

const TKWO_FJM_TaxItemManager::Totals& TKWO_FJM_TaxItemManager::Summary() {
    if (!summaryStale_)
        return summary_;
    try {
        Ref<IKWO_FJM_SBCBItem> item;
        if (Ref<IKWO_FJM_SBCBManager> sbcb = GetKWO_FJM_SBCBManager())
            sbcb->GetSBCBItem(item, CurrentMonth(), SDXM_);
        summary_ = Totals{};
        if (item) {
            summary_.payees = item->GetSBRS();
            summary_.rows = item->GetSBRC();
            summary_.sre = item->GetSRE();
            summary_.mssd = item->GetMSSD();
            summary_.ynse = item->GetYNSE();
            summary_.ybtse = item->GetYBTSE();
            summary_.ykjse = item->GetYKJSE();
            summary_.yingkjse = item->GetYINGKJSE();
        }
        summaryStale_ = false;
    } catch (const std::exception& e) {
        Fail("GetSummary", e);
    }
    return summary_;
}

// ---- spreadsheets

int TKWO_FJM_TaxItemManager::DownLoadTemplet() {
    TraceScope trace(std::string(kind_.className) + ".DownLoadTemplet");
    try {
        error_->Clear();
        return DownloadTemplet(GetTempletFileName(), kind_.caption, error_.get());
    } catch (const std::exception& e) {
        return Fail("DownLoadTemplet", e);
    }
}

int TKWO_FJM_TaxItemManager::Export(IExportInfo* info, IColumnInfos* columns, bool withErrors,
                                    IProgressView* progress) {
    try {
        if (!EnsureInited())
            return -1;
        RowsExport source;
        source.layout = columns_.get();
        source.error = error_.get();
        source.workbooksOnly = true;
        source.text = [this](IInterface* item, int column,
                             std::string& errors) -> std::optional<std::string> {
            Ref<IKWO_FJM_TaxItem> row = Query<IKWO_FJM_TaxItem>(item);
            if (!row)
                return std::nullopt;
            errors = row->GetErrorMsg();
            return GetTextByColumn(row.get(), column);
        };
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return ExportItems(source, info, columns, withErrors, view.get());
    } catch (const std::exception& e) {
        return Fail(withErrors ? "ExportErrorObjects" : "ExportObjects", e);
    }
}

int TKWO_FJM_TaxItemManager::ExportObjects(IExportInfo* info, IProgressView* progress) {
    return Export(info, nullptr, false, progress);
}

int TKWO_FJM_TaxItemManager::ExportObjects(IExportInfo* info, IColumnInfos* columns,
                                           IProgressView* progress) {
    return Export(info, columns, false, progress);
}

int TKWO_FJM_TaxItemManager::ExportErrorObjects(IExportInfo* info, IColumnInfos* columns,
                                                IProgressView* progress) {
    return Export(info, columns, true, progress);
}

std::string TKWO_FJM_TaxItemManager::ImportItemCode(const std::string& cell, std::string& error) {
    if (kind_.codes.size() == 1)
        return SDXM_;
    // The kinds of several items read the item of each row from its sheet cell, by name or by code.
    Ref<ISDXMCodeDict> dict = GetSDXMCodeDict();
    std::string code = dict->GetCodeByName(cell);
    if (code.empty() && dict->IndexOfCode(cell) >= 0)
        code = cell;
    if (code.empty() || !IsSupportSDXM(code)) {
        error = cell.empty() ? kMissingItemText : UnsupportedItemText(cell);
        return {};
    }
    return code;
}

int TKWO_FJM_TaxItemManager::ImportExcelObjects(const std::string& fileName, IKWO_FJM_TaxItems* good,
                                                IProgressView* progress,
                                                const std::vector<ImportColumn>& mapping, bool reread,
                                                IKWO_FJM_TaxItems* errors) {
    TraceScope trace(std::string(kind_.className) + ".ImportExcelObjects");
    try {
        error_->Clear();
        if (!EnsureInited())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        SheetImportOf<IKWO_FJM_TaxItem, IKWO_FJM_TaxItems> import(*this, view.get());
        const int result = import.Run(fileName, good, mapping, reread, errors);
        importCounts_ = import.Counts();
        return result;
    } catch (const std::exception& e) {
        return Fail("ImportExcelObjects", e);
    }
}

int TKWO_FJM_TaxItemManager::MapExcelColumns(const std::string& fileName,
                                             std::vector<ImportColumn>& mapping) {
    try {
        error_->Clear();
        if (!EnsureInited())
            return -1;
        return MapSheetColumns(columns_.get(), error_.get(), fileName, mapping);
    } catch (const std::exception& e) {
        return Fail("MapExcelColumns", e);
    }
}

template class SheetImportOf<IKWO_FJM_TaxItem, IKWO_FJM_TaxItems>;

}  // namespace kwo
