#include "classified/service/TaxItemManager.h"

#include <set>
#include <stdexcept>

#include "classified/service/FLSDDeclareManager.h"
#include "classified/service/FLSDDeclareManagerIntf.h"
#include "classified/service/TaxItems.h"
#include "declaring/rows/CellText.h"
#include "declaring/rows/CodedCellText.h"
#include "declaring/rows/DeclarationServices.h"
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
#include "declaring/rows/SheetExport.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

class TKWO_FLSD_TaxQueryCondition
    : public Extends<TKWO_FLSD_TaxQueryCondition, TKWO_FJM_TaxQueryCondition, IKWO_FLSD_TaxQueryCondition> {};

ColumnFormat FormatOfFieldType(int type) {
    switch (type) {
        case 1:
        case 10:
        case 11:
            return ColumnFormat::Integer;
        case 2:
        case 3:
            return ColumnFormat::Amount;
        case 6:
        case 7:
        case 8:
            return ColumnFormat::Date;
        default:
            return ColumnFormat::Text;
    }
}

}  // namespace

KindTable LayoutTable(IColumnInfos* layout, const std::string& name, bool amendmentCopy, std::string& error) {
    KindTable t;
    t.table = name;
    error.clear();
    for (int i = 0; layout && i < layout->GetCount(); ++i) {
        Ref<IColumnInfo> c = layout->GetItem(i);
        const std::string field = c->GetFieldName();
        if (field.empty() || (c->GetTag() == "BG" && !amendmentCopy))
            continue;
        const int type = c->GetFieldType();
        if (type < 0 || type > 11 || type == 9) {
            error = "列[" + c->GetCaption() + "]的字段类型不受支持。";
            return t;
        }
        const std::string prop = c->GetPropName();
        if (c->GetFieldKey()) {
            t.updateKey.push_back(field);
        } else if (type != 10) {
            t.updateColumns.push_back(field);
        }
        if (type != 10)
            t.columns.push_back(
                {field, FormatOfFieldType(type), prop == field ? std::string() : prop, c->GetFieldDef()});
    }
    // Without key columns an update or a deletion would reach every row of the table.
    if (t.updateKey.empty())
        error = "列信息配置未标明主键列，不能保存数据。";
    else if (t.updateColumns.empty())
        error = "组织更新数据的SQL出错：没有更新字段！";
    t.deleteKey = t.updateKey;
    return t;
}

namespace {

FLSDManagerKind DescribeManager(const FLSDKindInfo& kind) {
    return {&kind,
            kind.names.managerClass,
            kind.names.itemName,
            kind.names.caption,
            kind.names.layout,
            ServedItems(kind.sdxm, kind.names)};
}

}  // namespace

TKWO_FLSD_TaxItemManager::TKWO_FLSD_TaxItemManager(const FLSDKindInfo& kind)
    : TKWO_FLSD_TaxItemManager(DescribeManager(kind)) {}

TKWO_FLSD_TaxItemManager::TKWO_FLSD_TaxItemManager(FLSDManagerKind kind)
    : KindManagerCore(kind.className, kind.codes),
      kind_(std::move(kind)),
      condition_(new TKWO_FLSD_TaxQueryCondition),
      items_(new TKWO_FLSD_TaxItems),
      pageItems_(new TKWO_FLSD_TaxItems) {
    condition_->SetSDXM(SDXM_);
}

// ---- context

std::string TKWO_FLSD_TaxItemManager::GetSDXMName() {
    if (*kind_.name)
        return kind_.name;
    try {
        return GetSDXMCodeDict()->GetNameByCode(SDXM_);
    } catch (const std::exception& e) {
        TraceError(std::string("[") + kind_.className + ".GetSDXMName]" + e.what());
        return kind_.caption;
    }
}

std::string TKWO_FLSD_TaxItemManager::CurrentMonth() {
    Ref<IKWO_FLSD_DeclareManager> declare = GetKWO_FLSD_DeclareManager();
    return ModuleMonth(declare ? declare->GetSDYF() : std::string(),
                       [](std::string& month) { FLSDPublic().GetSDYF(month); });
}

void TKWO_FLSD_TaxItemManager::SetTaxNsrManager(ITaxNsrManager* manager) {
    UsePayeeManager(manager);
}

// ---- life cycle

int TKWO_FLSD_TaxItemManager::Init() {
    TraceScope trace(std::string(kind_.className) + ".Init");
    try {
        BeginInit();
        items_->SetName(kTable);
        pageItems_->SetName(kTable);
        if (LoadColumnLayout(columns_.get(), kind_.layout, GetSDXMName(), error_.get()) != 0)
            return -1;
        if (const int i = columns_->IndexOfPropName("MSXMHJ"); i >= 0) {
            Ref<IColumnInfo> c = columns_->GetItem(i);
            c->SetVisible(false);
            c->SetIsImport(false);
            c->SetIsExport(false);
        }
        std::string refused;
        table_ = LayoutTable(columns_.get(), GetTableName(), false, refused);
        if (refused.empty())
            backupTable_ = LayoutTable(columns_.get(), GetBGTableName(), true, refused);
        if (!refused.empty()) {
            error_->SetErrorFmt(1000003, "[%s]%s", GetSDXMName(), refused);
            return -1;
        }
        // The manager's own list reads a load's result a page at a time, through the rows it makes.
        const int pageSize = ConfiguredPageSize();
        if (!Query<IKWO_FLSD_QueryTaxItems>(items_.get())) {
            Ref<IKWO_FLSD_QueryTaxItems> all(new TKWO_FLSD_QueryTaxItems(table_, pageSize));
            all->SetName(kTable);
            all->SetOnNewTaxItem([this](Ref<IKWO_FLSD_TaxItem>& item, const std::string& sdxm,
                                        std::string& message, int checkPayee, const std::string& nsrid) {
                return DoNewTaxItemEvent(item, sdxm, message, checkPayee != 0, nsrid);
            });
            items_ = all;
        }
        if (BindPages(items_.get(), pageItems_.get(), pageSize) != 0)
            return -1;
        totals_.clear();
        inited_ = true;
        return 0;
    } catch (const std::exception& e) {
        return Fail("Init", e);
    }
}

void TKWO_FLSD_TaxItemManager::Clear() {
    totals_.clear();
    if (!inited_)
        return;
    condition_->ResetTaxCondition(false);
    items_->Clear();
    pageItems_->Clear();
    pageInfo_->SetPageIndex(1);
}

Ref<IKWO_FLSD_TaxItems> TKWO_FLSD_TaxItemManager::NewTaxItems() {
    return NamedList<TKWO_FLSD_TaxItems, IKWO_FLSD_TaxItems>(kTable);
}

Ref<IKWO_FLSD_TaxQueryCondition> TKWO_FLSD_TaxItemManager::NewTaxQueryCondition() {
    return KindCondition<TKWO_FLSD_TaxQueryCondition, IKWO_FLSD_TaxQueryCondition>();
}

int TKWO_FLSD_TaxItemManager::DoNewTaxItem(Ref<IKWO_FLSD_TaxItem>& item, const std::string& sdxm) {
    item = nullptr;
    try {
        error_->Clear();
        const FLSDKindInfo& info = *kind_.info;
        Ref<IKWO_FLSD_TaxItem> row = info.make(&info, &info.props());
        row->SetSDXM(sdxm);
        StampNewRow(row.get(), CurrentMonth(), [](std::string& kjyf) { FLSDPublic().GetKJYF(kjyf); });
        row->SetOnLoadNsrItem([this](const std::string& nsrid) { return payees_.FindPayee(nsrid); });
        item = row;
        return 0;
    } catch (const std::exception& e) {
        return Fail("DoNewTaxItem", e);
    }
}

int TKWO_FLSD_TaxItemManager::DoNewTaxItemEvent(Ref<IKWO_FLSD_TaxItem>& item, const std::string& sdxm,
                                                std::string& message, bool checkPayee,
                                                const std::string& nsrid) {
    message.clear();
    try {
        if (DoNewTaxItem(item, sdxm) != 0) {
            message = error_->GetErrorMsg();
            return -1;
        }
        item->SetTag(LoadedTag());
        item->SetNSRID(nsrid);
        // A row whose payee fails the check is still shown, marked.
        if (checkPayee && UpdateNsrInfo(nsrid, item.get(), 0, true) != 0)
            item->SetTagValue("ISERROR", "1");
        return 0;
    } catch (const std::exception& e) {
        Fail("DoNewTaxItemEvent", e);
        message = error_->GetErrorMsg();
        return -1;
    }
}

// ---- texts

std::string TKWO_FLSD_TaxItemManager::GetDisplayText(IKWO_FLSD_TaxItem* row, int index) {
    return ColumnText(row, index, "GetDisplayText", [&](IColumnInfo* column, const std::string& path) {
        if (!row->PropExists(path))
            return MissingPropText(column, ManagerPayees::AgentId(), row->GetSDYF(), row->GetKJYF(), "");
        // The special document type of the pseudo payees, and the summary payee's number, show blank.
        if (IsPseudoDocumentType(row->GetSDXM(), path, row->GetZZLX()) ||
            (EqualsNoCase(path, "ZZHM") && row->GetZZHM() == payees_.Reserved().summary.zzhm))
            return std::string();
        return CodedDisplayText(row->GetPropTextByName(path), column);
    });
}

std::string TKWO_FLSD_TaxItemManager::GetDisplayTextByCaption(IKWO_FLSD_TaxItem* row,
                                                              const std::string& caption) {
    return caption.empty() ? std::string() : GetDisplayText(row, columns_->IndexOfCaption(caption));
}

std::string TKWO_FLSD_TaxItemManager::GetDisplayTextByProp(IKWO_FLSD_TaxItem* row, const std::string& name) {
    return name.empty() ? std::string() : GetDisplayText(row, ColumnOfName(columns_.get(), name));
}

void TKWO_FLSD_TaxItemManager::StoreText(IKWO_FLSD_TaxItem* row, IColumnInfo* column,
                                         const std::string& text) {
    WriteCell(row, column, text, CodedStoredText);
}

bool TKWO_FLSD_TaxItemManager::SetValueText(IKWO_FLSD_TaxItem* row, int index, const std::string& text) {
    return StoreColumnText(row, index, text, [&](IColumnInfo* column, const std::string& value) {
        StoreText(row, column, value);
    });
}

bool TKWO_FLSD_TaxItemManager::SetValueTextByCaption(IKWO_FLSD_TaxItem* row, const std::string& caption,
                                                     const std::string& text) {
    const int index = columns_->IndexOfCaption(caption);
    return index < 0 || SetValueText(row, index, text);
}

bool TKWO_FLSD_TaxItemManager::SetValueTextByProp(IKWO_FLSD_TaxItem* row, const std::string& name,
                                                  const std::string& text) {
    const int index = ColumnOfName(columns_.get(), name);
    return index < 0 || SetValueText(row, index, text);
}

// ---- totals

int TKWO_FLSD_TaxItemManager::MonthValue(const std::string& select, const std::string& month,
                                         const char* failure, const std::function<void(IDBValue&)>& read) {
    Ref<IDBQuery> q = DB()->NewQuery();
    q->SetSQL("SELECT " + select + " FROM " + GetTableName() + " WHERE KJYWRID=:KJYWRID AND SDYF=:SDYF" +
              ItemsSQL());
    q->GetParams()->ParamByName("KJYWRID")->SetAsInteger(ManagerPayees::AgentId());
    q->GetParams()->ParamByName("SDYF")->SetAsString(month);
    if (!q->Open()) {
        TraceSQLError(q->GetSQL(), q->GetLastErrorText());
        error_->SetError(1000002, failure);
        return -1;
    }
    read(*q->GetFields()->GetField(0));
    return 0;
}

int TKWO_FLSD_TaxItemManager::GetTotalRS(const std::string& month, int& count) {
    try {
        return MonthValue("COUNT(DISTINCT NSRID)", month, "查询人数信息出错！",
                          [&count](IDBValue& value) { count = value.AsInteger(); });
    } catch (const std::exception& e) {
        return Fail("GetTotalRS", e);
    }
}

int TKWO_FLSD_TaxItemManager::Sum(const char* column, const std::string& month, Amount& total) {
    try {
        return MonthValue(std::string("SUM(") + column + ") + 0.0", month, "查询收入信息出错！",
                          [&total](IDBValue& value) { total = value.AsCurrency(); });
    } catch (const std::exception& e) {
        return Fail("GetTotal", e);
    }
}

Amount TKWO_FLSD_TaxItemManager::CachedTotal(const char* column) {
    const std::string month = CurrentMonth();
    Cached& c = totals_[column];
    if (c.month.empty() || c.month != month) {
        Amount total;
        if (Sum(column, month, total) == 0) {
            c.amount = total;
            c.month = month;
        }
    }
    return c.amount;
}

int TKWO_FLSD_TaxItemManager::CurrentTotalRS() {
    const std::string month = CurrentMonth();
    Cached& c = totals_["RS"];
    if (c.month.empty() || c.month != month) {
        int count = 0;
        if (GetTotalRS(month, count) == 0) {
            c.count = count;
            c.month = month;
        }
    }
    return c.count;
}

// ---- payees

int TKWO_FLSD_TaxItemManager::DoFilterNsr(INsrItem* payee, const std::string& month) {
    std::string column;
    return FilterPayeeMonthState(payee, month.empty() ? CurrentMonth() : month, column, error_.get());
}

int TKWO_FLSD_TaxItemManager::UpdateNsrInfo(const std::string& key, IKWO_FLSD_TaxItem* row, int rowNumber,
                                            bool byPayeeId) {
    try {
        error_->Clear();
        return BindRowToPayee<IKWO_FLSD_TaxItem>(*this, BindingScope(), key, row, rowNumber, byPayeeId);
    } catch (const std::exception& e) {
        return Fail("UpdateNsrInfo", e);
    }
}

void TKWO_FLSD_TaxItemManager::BindReserved(IKWO_FLSD_TaxItem* row, const std::string& code,
                                            const ReservedPayee& payee, const std::string&) {
    row->SetNsrItem(nullptr);
    // The dictionary's spelling of the id, whatever the key's letter case.
    row->SetNSRID(payee.nsrid);
    row->SetZZLX(code);
    row->SetZZHM(payee.zzhm);
    row->SetXM(payee.name);
}

void TKWO_FLSD_TaxItemManager::BindFound(IKWO_FLSD_TaxItem* row, INsrItem* payee) {
    row->SetNsrItem(payee);
    row->SetNSRID(payee->GetNSRID());
}

int TKWO_FLSD_TaxItemManager::BindingFilter(INsrItem* payee, std::string&, IKWO_FLSD_TaxItem* row) {
    return DoFilterNsr(payee, row->GetSDYF());
}

void TKWO_FLSD_TaxItemManager::BindingRefused(IKWO_FLSD_TaxItem* row, const std::string&, IErrorInfo* error,
                                              int) {
    row->GetErrorInfo()->Assign(error);
}

int TKWO_FLSD_TaxItemManager::UpdateTaxItemBasicData(IKWO_FLSD_TaxItem* row, IKWO_FLSD_TaxItems* rows,
                                                     bool flag) {
    try {
        return row && DoUpdateTaxItemBasicData(row, rows, flag) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Fail("UpdateTaxItemBasicData", e);
    }
}

int TKWO_FLSD_TaxItemManager::QueryNsrInfos(const std::string& options, INsrItems* list) {
    std::string month;  // read with the first payee, inside the query's guard
    return QueryPayees(options, list, [&](INsrItem* p) {
        month = month.empty() ? CurrentMonth() : month;
        return DoFilterNsr(p, month) == 0;
    });
}

Ref<INsrItems> TKWO_FLSD_TaxItemManager::GetNsrInfos() {
    return CachedPayees([this](INsrItems* list) { return QueryNsrInfos("", list); }, "GetNsrInfos");
}

// ---- checks, loading and queries

int TKWO_FLSD_TaxItemManager::VerifyObject(IKWO_FLSD_TaxItem* row, std::string& caption) {
    caption.clear();
    try {
        error_->Clear();
        if (!row || (!inited_ && Init() != 0))
            return -1;
        std::string field;
        const int result = row->Verify(field);
        if (result == 0)
            return 0;
        if (!field.empty())
            caption = columns_->GetCaptionByPropName(field);
        error_->Assign(row->GetErrorInfo().get());
        return result;
    } catch (const std::exception& e) {
        return Fail("VerifyObject", e);
    }
}

int TKWO_FLSD_TaxItemManager::LoadObjects(IKWO_FLSD_TaxItems* rows, bool clearFirst,
                                          IKWO_FLSD_TaxItems* rejected, IProgressView* progress,
                                          IKWO_FLSD_TaxQueryCondition* condition, bool checkPayees) {
    TraceScope trace(std::string(kind_.className) + ".LoadObjects");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        error_->Clear();
        if (!inited_ && Init() != 0)
            return -1;
        IKWO_FJM_TaxQueryCondition* filter = condition ? condition : condition_.get();
        // A new order of the rows on show, as a list's header click asks: no row is made again.
        if ((!rows || rows == items_.get()) && clearFirst && !checkPayees &&
            ReorderLoaded(filter, view.get())) {
            error_->Clear();
            return 0;
        }
        Ref<IKWO_FLSD_TaxItems> target = LoadTarget(rows, items_, clearFirst);
        ConditionWhere where;
        Ref<IDBQuery> query = OpenKindLoad(GetSDXMName(), view.get(), ConditionWhereOf(filter, &table_),
                                           ConditionLoadSQL, GetTableName(), where);
        if (!query)
            return -1;
        // An order no stored column holds: the loaded rows sorted here, equal values in stored order.
        const std::string sortProp = where.order.empty() ? filter->GetOrderProp() : std::string();
        // A query-backed list takes the open result and makes its rows when they are reached; its
        // income and tax totals are summed here.
        if (Ref<IKWO_FLSD_QueryTaxItems> lazy = Query<IKWO_FLSD_QueryTaxItems>(target.get());
            lazy && !rejected) {
            const int result = OpenLazy(lazy.get(), query.get(), where);
            if (result == 0 && !sortProp.empty())
                lazy->SortBy(sortProp, "", filter->GetOrderAscending(), filter->GetOrderAscending());
            view->Finish();
            if (result == 0 && target.get() == items_.get())
                pageInfo_->RefreshPage();
            return result;
        }
        Ref<IDBValue> sdxmField, nsridField;
        const std::vector<MappedField> mapped = MapResultFields(query.get(), table_, sdxmField, nsridField);
        RowColumns ways(table_);
        RowColumns::Row values;
        const std::string loadedTag = LoadedTag();
        const FLSDKindInfo& info = *kind_.info;
        const FLSDNsrLoader loader = [this](const std::string& nsrid) { return payees_.FindPayee(nsrid); };
        for (int i = 0; !query->IsEof(); query->Next(), ++i) {
            if (i % 100 == 0)
                view->SetPosition(i % 100);
            Ref<IKWO_FLSD_TaxItem> row = info.make(&info, &info.props());
            row->SetSDXM(sdxmField ? sdxmField->AsString() : SDXM_);
            row->SetOnLoadNsrItem(loader);
            ways.Bind(row.get(), values);
            for (const MappedField& m : mapped)
                if (!m.value->IsNull() && values.Has(m.column))
                    values.Set(m.column, FieldValue(m.format, m.value.get()));
            const std::string nsrid = nsridField ? nsridField->AsString() : std::string();
            row->SetNSRID(nsrid);
            if (checkPayees && UpdateNsrInfo(nsrid, row.get(), i + 1, true) != 0) {
                row->SetTagValue("ISERROR", "1");
                if (rejected)
                    rejected->AddTaxItem(row.get());
                continue;
            }
            row->SetTag(loadedTag);
            target->AddTaxItem(row.get());
        }
        view->Finish();
        if (!sortProp.empty())
            target->SortBy(sortProp, "", filter->GetOrderAscending(), filter->GetOrderAscending());
        if (target.get() == items_.get())
            pageInfo_->RefreshPage();
        error_->Clear();
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("LoadObjects", e);
    }
}

bool TKWO_FLSD_TaxItemManager::ReorderLoaded(IKWO_FJM_TaxQueryCondition* filter, IProgressView* view) {
    // A list still reading its result has rows not made yet: it loads anew, which is cheap for it.
    if (Ref<IKWO_FLSD_QueryTaxItems> lazy = Query<IKWO_FLSD_QueryTaxItems>(items_.get());
        lazy && lazy->GetDataSet())
        return false;
    if (!ReorderHeldRows(
            *items_, filter, table_, view,
            [&] {
                ConditionWhere where;
                return OpenKindLoad(GetSDXMName(), view, ConditionWhereOf(filter, &table_), ConditionRowIdSQL,
                                    GetTableName(), where);
            },
            [](IKWO_FLSD_TaxItem* row) { return row->GetPropTextByName("WYID"); }))
        return false;
    pageInfo_->RefreshPage();
    return true;
}

int TKWO_FLSD_TaxItemManager::OpenLazy(IKWO_FLSD_QueryTaxItems* list, IDBQuery* query,
                                       const ConditionWhere& where) {
    list->OpenDataSet(query);
    // The totals do not depend on the order: the sum runs over the unsorted rows.
    ConditionWhere unordered = where;
    unordered.order.clear();
    Ref<IDBQuery> sums = DB()->NewQuery();
    sums->SetSQL("SELECT SUM(t.SREHS) + 0.0, SUM(t.YBTSE) + 0.0 FROM (" +
                 ConditionLoadSQL(GetTableName(), unordered) + ") t");
    where.Bind(sums->GetParams().get(), ManagerPayees::AgentId());
    if (!sums->Open()) {
        TraceSQLError(sums->GetSQL(), sums->GetLastErrorText());
        list->Clear();
        error_->SetError(2002007, kDatabaseQueryFailureText);
        return -1;
    }
    list->SetTotals(sums->GetFields()->GetField(0)->AsCurrency(),
                    sums->GetFields()->GetField(1)->AsCurrency());
    error_->Clear();
    return 0;
}

int TKWO_FLSD_TaxItemManager::LoadExistData(IKWO_FLSD_TaxItem* row, bool& exists) {
    exists = false;
    try {
        if (!row)
            return -1;
        Ref<IKWO_FLSD_TaxQueryCondition> c = NewTaxQueryCondition();
        SameRowCondition(c.get(), row);
        Ref<IKWO_FLSD_TaxItems> list = NewTaxItems();
        if (LoadObjects(list.get(), true, nullptr, nullptr, c.get(), false) != 0) {
            error_->SetErrorFmt(2002035, kPayeeRowsQueryFailurePattern, row->GetXM(), row->GetZZHM(),
                                GetSDXMName());
            return -1;
        }
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IKWO_FLSD_TaxItem> stored = list->GetTaxItem(i);
            if (!EqualsNoCase(stored->GetSDXM(), row->GetSDXM()))
                continue;
            row->AssignFrom(stored.get());
            exists = true;
            break;
        }
        return 0;
    } catch (const std::exception& e) {
        return Fail("LoadExistData", e);
    }
}

int TKWO_FLSD_TaxItemManager::QueryObjects(IKWO_FLSD_TaxItems* result, IKWO_FLSD_TaxItems* source,
                                           IKWO_FLSD_TaxQueryCondition* condition) {
    try {
        Ref<IKWO_FLSD_TaxQueryCondition> c(condition ? condition : condition_.get());
        // A row without a payee fails the payee filters only; the query goes on.
        return FilterRows(result ? result : items_.get(), source, items_.get(), [&](IKWO_FLSD_TaxItem* row) {
            return RowMeetsCondition(c.get(), row, [row] { return row->GetNsrItem(); });
        });
    } catch (const std::exception& e) {
        return Fail("QueryObjects", e);
    }
}

// ---- saving

int TKWO_FLSD_TaxItemManager::SaveObjects(IKWO_FLSD_TaxItems* rows, const std::string& params,
                                          IProgressView* progress) {
    TraceScope trace(std::string(kind_.className) + ".SaveObjects");
    try {
        error_->Clear();
        if (!inited_ && Init() != 0)
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        if (const int result = InTransaction([&] { return DoSaveObjects(rows, params, view.get()); });
            result != 0)
            return result;
        totals_.clear();
        return 0;
    } catch (const std::exception& e) {
        return Fail("SaveObjects", e);
    }
}

int TKWO_FLSD_TaxItemManager::DoSaveObjects(IKWO_FLSD_TaxItems* rows, const std::string& params,
                                            IProgressView* view) {
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string type = funcs->GetParamValue(params, "SAVETYPE");
    const bool list = type == "INSERT" || type == "UPDATE" || type == "DELETE";
    const bool month = type == "DELFFYF" || type == "DELETEBySJLY" || type == "CANCELFFYF";
    if (!list && !month) {
        error_->SetErrorFmt(2002009, kUnknownSaveTypePattern, type);
        return -1;
    }
    int result = 0;
    if (list) {
        if (!rows || rows->GetCount() == 0) {
            error_->SetError(2002011, kNothingToProcessText);
            return kNothingToDo;
        }
        result = SaveList(rows, type, !funcs->GetParamValue(params, "SAVEBG").empty(), view);
    } else {
        std::string sdyf = funcs->GetParamValue(params, "DELSDYF");
        if (sdyf.empty())
            sdyf = CurrentMonth();
        result =
            DeleteMonth(sdyf, type == "DELETEBySJLY" ? funcs->GetParamValue(params, "DELSJLY") : "", view);
    }
    if (result != 0)
        return result;
    // The month's record takes the new totals in the same transaction; its failure undoes the save.
    Ref<IKWO_FLSD_DeclareManager> declare = GetKWO_FLSD_DeclareManager();
    if (!declare)
        throw std::runtime_error(kFLSDDeclareManagerUnavailableText);
    const Ref<IErrorInfo> report(NewErrorInfo());
    report->Assign(error_.get());
    if (Ref<IKWO_DeclareInfo> current = declare->GetCurrentDeclareInfo()) {
        if (!Summarize(current.get(), error_.get()))
            return -1;
    } else if (declare->GetErrorInfo()->GetErrorCode() != kFLSDNoRowsCode) {
        error_->Assign(declare->GetErrorInfo().get());
        return -1;
    }
    error_->Assign(report.get());
    return 0;
}

bool TKWO_FLSD_TaxItemManager::StoredKeys(const std::string& table, std::map<std::string, bool>& keys) {
    Ref<IDBQuery> q = DB()->NewQuery();
    q->SetSQL("SELECT KJYWRID, NSRID, SDYF, SDXM FROM " + table + " WHERE KJYWRID=:KJYWRID AND SDYF=:SDYF");
    q->GetParams()->ParamByName("KJYWRID")->SetAsInteger(ManagerPayees::AgentId());
    q->GetParams()->ParamByName("SDYF")->SetAsString(CurrentMonth());
    if (!q->Open()) {
        TraceSQLError(q->GetSQL(), q->GetLastErrorText());
        error_->SetError(2002007, kDatabaseQueryFailureText);
        return false;
    }
    Ref<IDBFields> f = q->GetFields();
    for (; !q->IsEof(); q->Next())
        keys[AsciiUpper(std::to_string(f->GetField(0)->AsInteger()) + "_" + f->GetField(1)->AsString() + "_" +
                        f->GetField(2)->AsString() + "_" + f->GetField(3)->AsString())] = true;
    return true;
}

std::string TKWO_FLSD_TaxItemManager::ExpandFieldDef(const std::string& text) {
    if (text.empty() || text.front() != '%')
        return text;
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    std::string kjyf;
    if (Ref<IKWO_FLSD_DeclareManager> declare = GetKWO_FLSD_DeclareManager())
        if (Ref<IKWO_DeclareInfo> current = declare->GetCurrentDeclareInfo())
            kjyf = current->GetKJYF();
    const std::string month = CurrentMonth();
    const std::pair<const char*, std::string> macros[] = {
        {"%KJYWRID%", std::to_string(ManagerPayees::AgentId())},
        {"%KJYWRBM%", agent ? agent->GetKJYWRBM() : std::string()},
        {"%SDYF%", month},
        {"%ZCYF%", month},
        {"%KJYF%", kjyf},
    };
    std::string out = text;
    for (const auto& [macro, value] : macros)
        for (size_t at = out.find(macro); at != std::string::npos; at = out.find(macro, at + value.size()))
            out.replace(at, std::string_view(macro).size(), value);
    return out;
}

int TKWO_FLSD_TaxItemManager::SaveList(IKWO_FLSD_TaxItems* rows, const std::string& type, bool amendmentCopy,
                                       IProgressView* view) {
    // The layout's default values are read at each save: their macros name the month being saved.
    KindTable table = amendmentCopy ? backupTable_ : table_;
    for (TableColumn& column : table.columns)
        column.fallback = ExpandFieldDef(column.fallback);
    // An insert of a stored key, or of a key an earlier row of the list inserts, is an update.
    std::map<std::string, bool> stored;
    if (type == "INSERT" && !StoredKeys(table.table, stored))
        return -1;
    std::set<std::string> added;
    RowTags asType({{"SAVETYPE", type}, {"SAVERESULT", ""}});
    RowTags asUpdate({{"SAVETYPE", "UPDATE"}, {"SAVERESULT", ""}});
    const int count = rows->GetCount();
    for (int i = 0; i < count; ++i) {
        Ref<IKWO_FLSD_TaxItem> row = rows->GetTaxItem(i);
        bool update = false;
        if (type == "INSERT") {
            const std::string key = AsciiUpper(row->GetUniqueID());
            update = stored.count(key) > 0 || !added.insert(key).second;
        }
        (update ? asUpdate : asType).Apply(row.get());
    }
    SaveReport report(GetSDXMName());
    report.partial = true;
    RowStatements statements(table, DB().get());
    RowTags saved({{"STATE", "0"}, {"SAVERESULT", "1"}, {"EDITSTATE", "0"}});
    view->Start("", count > 0 ? count - 1 : 0, "进度");
    for (int i = 0; i < count; ++i) {
        SaveProgress(view, i, count);
        Ref<IKWO_FLSD_TaxItem> row = rows->GetTaxItem(i);
        const std::string rowType = row->GetTagValue("SAVETYPE");
        std::string error;
        if (statements.Execute(rowType, static_cast<IBusinessObject*>(row.get()), error)) {
            report.Saved(rowType);
            saved.Apply(row.get());
            continue;
        }
        ++report.refused;
        TraceError(
            IErrorInfo::FormatText("[%s.DoSaveObjectsByList]row %d: %s", kind_.className, i + 1, error));
        report.text += "\r\n纳税人[" + row->GetXM() + "]：" + SaveReport::Word(rowType) + "出错:" + error;
    }
    view->Finish();
    report.Close(count);
    report.Log(CurrentMonth(), GetSDXMName(), count);
    error_->SetError(2, WriteManagerReport(report.text));
    return report.inserted + report.updated + report.deleted > 0 ? 0 : -1;
}

int TKWO_FLSD_TaxItemManager::DeleteMonth(const std::string& month, const std::string& range,
                                          IProgressView* view) {
    error_->Clear();
    if (month.empty()) {
        error_->SetError(1, kClearMonthWithoutMonthText);
        return -1;
    }
    const int block = blockSize_ > 0 ? blockSize_ : GetSysConfig()->GetBlockSize();
    return DeleteKindMonth(GetTableName(), month, range, GetSDXMName(), block, view);
}

// ---- export and whole-column edit

int TKWO_FLSD_TaxItemManager::Operation(const char* name, IProgressView* progress,
                                        const std::function<int(IProgressView*)>& body) {
    TraceScope trace(std::string(kind_.className) + "." + name);
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        error_->Clear();
        if (!inited_ && Init() != 0)
            return -1;
        return body(view.get());
    } catch (const std::exception& e) {
        return Fail(name, e);
    }
}

int TKWO_FLSD_TaxItemManager::ExportObjects(IExportInfo* info, IColumnInfos* columns,
                                            IProgressView* progress) {
    return Operation("ExportObjects", progress, [&](IProgressView* view) -> int {
        RowsExport source;
        source.layout = columns_.get();
        source.error = error_.get();
        source.workbooksOnly = true;
        source.text = [this](IInterface* item, int column, std::string&) -> std::optional<std::string> {
            Ref<IKWO_FLSD_TaxItem> row = Query<IKWO_FLSD_TaxItem>(item);
            if (!row)
                return std::nullopt;
            return GetDisplayText(row.get(), column);
        };
        return ExportItems(source, info, columns, false, view);
    });
}

int TKWO_FLSD_TaxItemManager::ModifyEntireColumn(IKWO_FLSD_TaxItems* rows, const std::string& op,
                                                 IProgressView* progress, const std::string& operand,
                                                 const std::string& caption) {
    return Operation("ModifyEntireColumn", progress, [&](IProgressView* view) -> int {
        if (!rows || rows->GetCount() == 0) {
            error_->SetError(1, kNothingToProcessText);
            return kNothingToDo;
        }
        const int index = ColumnOfCaptionKey(columns_.get(), caption);
        if (index < 0) {
            error_->SetErrorFmt(2002041, kColumnMissingPattern, caption);
            return -1;
        }
        Ref<IColumnInfo> column = columns_->GetItem(index);
        const int type = column->GetColumnType();
        const bool arithmetic = op == "＋" || op == "－" || op == "×" || op == "÷";
        if (op != "=" && !arithmetic) {
            error_->SetErrorFmt(2002040, kUnknownOperationPattern, op);
            return -1;
        }
        // The edit works on copies: a refused value or a zero divisor leaves the rows as they were.
        const std::string path = column->GetPropName();
        Ref<IKWO_FLSD_TaxItems> edited = NewTaxItems();
        std::vector<std::pair<Ref<IKWO_FLSD_TaxItem>, Ref<IKWO_FLSD_TaxItem>>> pairs;
        std::string refused;
        for (int i = 0; i < rows->GetCount(); ++i) {
            Ref<IKWO_FLSD_TaxItem> row = rows->GetTaxItem(i);
            Ref<IKWO_FLSD_TaxItem> copy;
            if (DoNewTaxItem(copy, row->GetSDXM()) != 0)
                return -1;
            copy->AssignFrom(row.get());
            try {
                const std::string old =
                    type == kColumnPercent ? row->GetPropTextByName(path) : GetDisplayText(copy.get(), index);
                StoreText(copy.get(), column.get(),
                          op == "=" ? operand : ComputeColumnValue(op, type, old, operand));
            } catch (const std::exception& e) {
                refused += "\r\n纳税人[" + row->GetXM() + "]：" + e.what();
                continue;
            }
            copy->SetTagValue("COL_USERCHANGE", path);
            std::string field;
            if (copy->CalcTax("") != 0 || copy->Verify(field) < 0) {
                refused += "\r\n纳税人[" + row->GetXM() + "]：" + copy->GetErrorInfo()->GetErrorMsg();
                continue;
            }
            edited->AddTaxItem(copy.get());
            pairs.emplace_back(row, copy);
        }
        if (pairs.empty()) {
            error_->SetError(
                2, WriteManagerReport(GetSDXMName() + " 修改[" + column->GetCaption() + "]信息" + refused));
            return -1;
        }
        const int result = SaveObjects(edited.get(), "SAVETYPE=UPDATE;", view);
        if (result != 0)
            return result;
        for (auto& [row, copy] : pairs)
            if (copy->GetTagValue("SAVERESULT") == "1")
                row->AssignFrom(copy.get());
        if (!refused.empty())
            error_->SetError(
                2, WriteManagerReport(GetSDXMName() + " 修改[" + column->GetCaption() + "]信息" + refused));
        return 0;
    });
}

}  // namespace kwo
