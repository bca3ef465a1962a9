#include "classified/service/TaxItemManager.h"

#include <set>
#include <stdexcept>

#include "classified/public/FLSDPublic.h"
#include "classified/service/FLSDDeclareManager.h"
#include "classified/service/TaxItems.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ExportInfo.h"
#include "framework/records/PageInfo.h"
#include "framework/records/RecordCreators.h"
#include "nonresident/managers/FJMCellText.h"
#include "nonresident/managers/FJMWhere.h"
#include "nonresident/managers/TaxQueryCondition.h"
#include "withholding/managers/CellText.h"
#include "withholding/managers/ColumnEdit.h"
#include "withholding/managers/ItemManagerOps.h"
#include "withholding/managers/ManagerCommon.h"
#include "withholding/managers/ManagerPayees.h"
#include "withholding/managers/MonthDeletion.h"
#include "withholding/managers/RowColumns.h"
#include "withholding/managers/RowStatements.h"
#include "withholding/managers/RowTags.h"
#include "withholding/managers/SheetExport.h"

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
            t.columns.push_back({field, FormatOfFieldType(type), prop == field ? std::string() : prop});
    }
    // Without key columns an update or a deletion would reach every row of the table.
    if (t.updateKey.empty())
        error = "列信息配置未标明主键列，不能保存数据。";
    else if (t.updateColumns.empty())
        error = "组织更新数据的SQL出错：没有更新字段！";
    t.deleteKey = t.updateKey;
    return t;
}

TKWO_FLSD_TaxItemManager::TKWO_FLSD_TaxItemManager(FLSDManagerKind kind)
    : kind_(std::move(kind)),
      SDXM_(kind_.codes.front()),
      columns_(new TColumnInfos),
      pageInfo_(new TPageInfo),
      condition_(new TKWO_FLSD_TaxQueryCondition),
      items_(new TKWO_FLSD_TaxItems),
      pageItems_(new TKWO_FLSD_TaxItems),
      error_(new TErrorInfo),
      payees_(kind_.className) {
    condition_->SetSDXM(SDXM_);
}

// ---- context

int TKWO_FLSD_TaxItemManager::Fail(const char* operation, const std::exception& e) {
    const std::string text = std::string("[") + kind_.className + "." + operation + "]" + e.what();
    TraceError(text);
    error_->SetError(1000001, text);
    return -1;
}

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
    if (Ref<IKWO_FLSD_DeclareManager> declare = GetKWO_FLSD_DeclareManager())
        if (std::string month = declare->GetSDYF(); !month.empty())
            return month;
    std::string month;
    FLSDPublic().GetSDYF(month);
    return month;
}

Ref<IDBMechanism> TKWO_FLSD_TaxItemManager::DB() {
    Ref<IDBMechanism> db = GetDBMechanism();
    if (!db)
        throw std::runtime_error("数据库连接不可用。");
    return db;
}

void TKWO_FLSD_TaxItemManager::SetTaxNsrManager(ITaxNsrManager* manager) {
    payees_.SetTaxNsrManager(manager);
    nsrItems_ = nullptr;
}

// ---- codes

bool TKWO_FLSD_TaxItemManager::IsSupportSDXM(const std::string& sdxm) {
    for (const std::string& code : kind_.codes)
        if (EqualsNoCase(code, sdxm))
            return true;
    return EqualsNoCase(sdxm, SDXM_);
}

int TKWO_FLSD_TaxItemManager::GetSDXMList(std::string& list) {
    return ItemCodesList(kind_.codes, SDXM_, list);
}

std::string TKWO_FLSD_TaxItemManager::ItemsSQL(const char* column) {
    return ItemCodesSQL(kind_.codes, SDXM_, column);
}

// ---- life cycle

int TKWO_FLSD_TaxItemManager::Init() {
    TraceScope trace(std::string(kind_.className) + ".Init");
    try {
        inited_ = false;
        error_->Clear();
        nsrItems_ = nullptr;
        payees_.Forget();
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
        if (pageInfo_->Init(items_.get(), pageItems_.get(), ConfiguredPageSize()) != 0) {
            error_->Assign(pageInfo_->GetErrorInfo().get());
            return -1;
        }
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
    Ref<IKWO_FLSD_TaxItems> items(new TKWO_FLSD_TaxItems);
    items->SetName(kTable);
    return items;
}

Ref<IExportInfo> TKWO_FLSD_TaxItemManager::NewTaxExportInfo() {
    Ref<IExportInfo> info(new TExportInfo);
    info->SetItems(NewTaxItems().get());
    return info;
}

Ref<IKWO_FLSD_TaxQueryCondition> TKWO_FLSD_TaxItemManager::NewTaxQueryCondition() {
    Ref<IKWO_FLSD_TaxQueryCondition> c(new TKWO_FLSD_TaxQueryCondition);
    c->SetSDXM(SDXM_);
    return c;
}

void TKWO_FLSD_TaxItemManager::AddColumnInfo(IColumnInfo* column) {
    if (column)
        columns_->Add(column);
}

int TKWO_FLSD_TaxItemManager::DoNewTaxItem(Ref<IKWO_FLSD_TaxItem>& item, const std::string& sdxm) {
    item = nullptr;
    try {
        error_->Clear();
        const FLSDKindInfo& info = FLSDKindOf(kind_.kind);
        Ref<IKWO_FLSD_TaxItem> row = info.make(&info, &info.props());
        row->SetKJYWRID(ManagerPayees::AgentId());
        row->SetSDXM(sdxm);
        // The withholding month and the period move with the income month: read once a month.
        const std::string sdyf = CurrentMonth();
        if (sdyf != periodMonth_ || sdyf.empty()) {
            Ref<IBaseFuncs> funcs = GetBaseFuncs();
            FLSDPublic().GetKJYF(periodKJYF_);
            if (!sdyf.empty()) {
                periodStart_ = funcs->MonthFirstDay(sdyf);
                periodEnd_ = funcs->MonthLastDay(sdyf);
            }
            periodMonth_ = sdyf;
        }
        row->SetSDYF(sdyf);
        row->SetKJYF(periodKJYF_);
        row->SetQSRQ(periodStart_);
        row->SetZZRQ(periodEnd_);
        row->SetOnLoadNsrItem([this](const std::string& nsrid) { return payees_.FindPayee(nsrid); });
        if (defaultTag_.empty()) {
            Ref<IBaseFuncs> funcs = GetBaseFuncs();
            defaultTag_ = funcs->SetParamValue(funcs->SetParamValue("", "STATE", "1"), "EDITSTATE", "0");
        }
        row->SetTag(defaultTag_);
        item = row;
        return 0;
    } catch (const std::exception& e) {
        return Fail("DoNewTaxItem", e);
    }
}

// ---- texts

std::string TKWO_FLSD_TaxItemManager::GetDisplayText(IKWO_FLSD_TaxItem* row, int index) {
    if (!row || index < 0 || index >= columns_->GetCount())
        return {};
    try {
        Ref<IColumnInfo> column = columns_->GetItem(index);
        const std::string path = column->GetPropName();
        if (row->PropExists(path)) {
            const std::string sdxm = row->GetSDXM();
            if ((sdxm == "1001" || sdxm == "9901") && EqualsNoCase(path, "ZZLX") &&
                row->GetZZLX() == GetZZLXCodeDict()->GetTSZJLXDM())
                return {};
            if (EqualsNoCase(path, "ZZHM") && row->GetZZHM() == payees_.Reserved().summary.zzhm)
                return {};
            return FJMDisplayText(row->GetPropTextByName(path), column.get());
        }
        return MissingPropText(column.get(), ManagerPayees::AgentId(), row->GetSDYF(), row->GetKJYF(),
                               std::string());
    } catch (const std::exception& e) {
        TraceError(std::string("[") + kind_.className + ".GetDisplayText]" + e.what());
        return {};
    }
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
    const std::string path = column->GetPropName();
    if (!row->PropExists(path))
        return;
    std::optional<std::string> stored = FJMStoredText(column, text);
    std::string reason;
    if (!row->SetPropTextByName(path, stored ? *stored : text, &reason))
        throw std::runtime_error("[" + column->GetCaption() + "]的值[" + text + "]不正确：" + reason);
}

bool TKWO_FLSD_TaxItemManager::SetValueText(IKWO_FLSD_TaxItem* row, int index, const std::string& text) {
    if (!row || index < 0 || index >= columns_->GetCount())
        return true;
    try {
        error_->Clear();
        StoreText(row, columns_->GetItem(index).get(), text);
        return true;
    } catch (const std::exception& e) {
        error_->SetError(1, e.what());
        return false;
    }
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

int TKWO_FLSD_TaxItemManager::GetTotalRS(const std::string& month, int& count) {
    try {
        Ref<IDBQuery> q = DB()->NewQuery();
        q->SetSQL("SELECT COUNT(DISTINCT NSRID) FROM " + GetTableName() +
                  " WHERE KJYWRID=:KJYWRID AND SDYF=:SDYF" + ItemsSQL());
        q->GetParams()->ParamByName("KJYWRID")->SetAsInteger(ManagerPayees::AgentId());
        q->GetParams()->ParamByName("SDYF")->SetAsString(month);
        if (!q->Open()) {
            TraceSQLError(q->GetSQL(), q->GetLastErrorText());
            error_->SetError(1000002, "查询人数信息出错！");
            return -1;
        }
        count = q->GetFields()->GetField(0)->AsInteger();
        return 0;
    } catch (const std::exception& e) {
        return Fail("GetTotalRS", e);
    }
}

int TKWO_FLSD_TaxItemManager::Sum(const char* column, const std::string& month, Amount& total) {
    try {
        Ref<IDBQuery> q = DB()->NewQuery();
        q->SetSQL(std::string("SELECT SUM(") + column + ") + 0.0 FROM " + GetTableName() +
                  " WHERE KJYWRID=:KJYWRID AND SDYF=:SDYF" + ItemsSQL());
        q->GetParams()->ParamByName("KJYWRID")->SetAsInteger(ManagerPayees::AgentId());
        q->GetParams()->ParamByName("SDYF")->SetAsString(month);
        if (!q->Open()) {
            TraceSQLError(q->GetSQL(), q->GetLastErrorText());
            error_->SetError(1000002, "查询收入信息出错！");
            return -1;
        }
        total = q->GetFields()->GetField(0)->AsCurrency();
        return 0;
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
        if (!row)
            return -1;
        const ReservedPayees reserved = payees_.Reserved();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (const ReservedPayee* pseudo = reserved.Find(key, agent && agent->GetSFSS())) {
            row->SetNsrItem(nullptr);
            row->SetNSRID(pseudo->nsrid);
            row->SetZZLX(reserved.code);
            row->SetZZHM(pseudo->zzhm);
            row->SetXM(pseudo->name);
            return 0;
        }
        Ref<INsrItems> all = payees_.NsrManager()->GetAllNsrItems();
        Ref<INsrItem> payee;
        if (byPayeeId) {
            payee = all->GetNsrItem(all->IndexOfNSRID(key));
        } else {
            const size_t cut = key.find('_');
            const std::string type = cut == std::string::npos ? key : key.substr(0, cut);
            const std::string number = cut == std::string::npos ? std::string() : key.substr(cut + 1);
            if (type.empty() || number.empty()) {
                error_->SetErrorFmt(2002022, "第%d行：证照类型[或证照号码]不符合校验规则，请检查。",
                                    rowNumber);
                return -1;
            }
            payee = all->GetNsrItem(all->FindByDocument(type, number));
            if (!payee) {
                error_->SetErrorFmt(2002022, "当前企业没有证照号码为[%s]的人员信息，请检查。", number);
                return -1;
            }
        }
        if (!payee) {
            error_->SetErrorFmt(2002022, "当前企业没有纳税人ID为[%s]的人员信息，请检查。", key);
            return -1;
        }
        row->SetNsrItem(payee.get());
        row->SetNSRID(payee->GetNSRID());
        if (DoFilterNsr(payee.get(), row->GetSDYF()) != 0)
            return -1;
        DoUpdateTaxItemBasicData(row);
        return 0;
    } catch (const std::exception& e) {
        return Fail("UpdateNsrInfo", e);
    }
}

int TKWO_FLSD_TaxItemManager::QueryNsrInfos(const std::string& options, INsrItems* list) {
    try {
        error_->Clear();
        if (!list)
            return -1;
        list->Clear();
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        const bool precise = funcs->GetParamValue(options, "QUERYMATCH") == "PRECISE";
        const std::string zzlx = funcs->GetParamValue(options, "ZZLX"),
                          gj = funcs->GetParamValue(options, "GJ");
        Ref<INsrItems> all = payees_.NsrManager()->GetAllNsrItems();
        const std::string month = CurrentMonth();
        for (int i = 0; i < all->GetCount(); ++i) {
            Ref<INsrItem> p = all->GetNsrItem(i);
            if (!p || !TextMatches(p->GetGH(), funcs->GetParamValue(options, "GH"), precise) ||
                !TextMatches(p->GetXM(), funcs->GetParamValue(options, "XM"), precise) ||
                !TextMatches(p->GetZZHM(), funcs->GetParamValue(options, "ZZHM"), precise))
                continue;
            if ((!zzlx.empty() && p->GetZZLX() != zzlx) || (!gj.empty() && p->GetGJ() != gj))
                continue;
            if (DoFilterNsr(p.get(), month) == 0)
                list->AddNsrItem(p.get());
        }
        error_->Clear();
        return 0;
    } catch (const std::exception& e) {
        return Fail("QueryNsrInfos", e);
    }
}

Ref<INsrItems> TKWO_FLSD_TaxItemManager::GetNsrInfos() {
    try {
        if (!nsrItems_) {
            nsrItems_ = payees_.NsrManager()->NewNsrItems();
            if (QueryNsrInfos("", nsrItems_.get()) != 0)
                TraceError("[QueryNsrInfos]" + error_->GetErrorMsg());
        }
    } catch (const std::exception& e) {
        Fail("GetNsrInfos", e);
    }
    return nsrItems_;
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
        Ref<IKWO_FLSD_TaxItems> target(rows ? rows : items_.get());
        if (clearFirst)
            target->Clear();
        Ref<IKWO_FLSD_TaxQueryCondition> c(condition ? condition : condition_.get());
        view->Start("正在查询[" + GetSDXMName() + "]数据，请稍等", 100, "进度");
        std::string items;
        const bool listed = GetSDXMList(items) > 1;
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        FJMWhere where = BuildFJMWhere(c.get(), payees_.Reserved(), agent && agent->GetSFSS(),
                                       listed ? ItemsSQL("t.SDXM") : std::string());
        Ref<IDBQuery> query = DB()->NewQuery();
        query->SetSQL(FJMLoadSQL(GetTableName(), where));
        where.Bind(query->GetParams().get(), ManagerPayees::AgentId());
        if (!query->Open()) {
            TraceSQLError(query->GetSQL(), query->GetLastErrorText());
            error_->SetError(2002007, "查询数据库信息失败！");
            view->Finish();
            return -1;
        }
        Ref<IDBValue> sdxmField, nsridField;
        const std::vector<MappedField> mapped = MapResultFields(query.get(), table_, sdxmField, nsridField);
        RowColumns ways(table_);
        RowColumns::Row values;
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string loadedTag =
            funcs->SetParamValue(funcs->SetParamValue("", "STATE", "0"), "EDITSTATE", "0");
        const FLSDKindInfo& info = FLSDKindOf(kind_.kind);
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
        if (target.get() == items_.get())
            pageInfo_->RefreshPage();
        error_->Clear();
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("LoadObjects", e);
    }
}

int TKWO_FLSD_TaxItemManager::LoadExistData(IKWO_FLSD_TaxItem* row, bool& exists) {
    exists = false;
    try {
        if (!row)
            return -1;
        Ref<IKWO_FLSD_TaxQueryCondition> c = NewTaxQueryCondition();
        c->SetSDYF_Q(row->GetSDYF());
        c->SetSDYF_Z(row->GetSDYF());
        c->SetNSRID(row->GetNSRID());
        c->SetSDXM(row->GetSDXM());
        c->SetPreciseQuery(true);
        Ref<IKWO_FLSD_TaxItems> list = NewTaxItems();
        if (LoadObjects(list.get(), true, nullptr, nullptr, c.get(), false) != 0) {
            error_->SetErrorFmt(2002035, "查询纳税人[%s]证照号码[%s]的[%s]相关信息出错。", row->GetXM(),
                                row->GetZZHM(), GetSDXMName());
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
        error_->Clear();
        if (!source) {
            error_->SetError(1, "没有可处理的数据！");
            return -1;
        }
        Ref<IKWO_FLSD_TaxItems> target(result ? result : items_.get());
        Ref<IKWO_FLSD_TaxQueryCondition> c(condition ? condition : condition_.get());
        std::vector<Ref<IKWO_FLSD_TaxItem>> found;
        for (int i = 0; i < source->GetCount(); ++i) {
            Ref<IKWO_FLSD_TaxItem> row = source->GetTaxItem(i);
            // A row without a payee fails the payee filters only; the query goes on.
            if (row && RowMeetsCondition(c.get(), row.get(), [&row] { return row->GetNsrItem(); }))
                found.push_back(row);
        }
        for (const Ref<IKWO_FLSD_TaxItem>& row : found)
            target->AddTaxItem(row.get());
        if (target.get() == items_.get())
            pageInfo_->RefreshPage();
        return 0;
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
        Ref<IDBMechanism> db = DB();
        NestedTransaction tx(db.get());
        if (!tx.Began()) {
            error_->SetError(1, "开启数据库事务失败：" + db->GetLastErrorText());
            return -1;
        }
        if (const int result = DoSaveObjects(rows, params, view.get()); result != 0)
            return result;  // the transaction rolls back
        if (!tx.Commit()) {
            error_->SetError(1, "保存数据时提交事务失败，数据未保存：" + db->GetLastErrorText());
            return -1;
        }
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
        error_->SetErrorFmt(2002009, "设置保存数据集出错，不支持的保存类型参数[%s]！", type);
        return -1;
    }
    int result = 0;
    if (list) {
        if (!rows || rows->GetCount() == 0) {
            error_->SetError(2002011, "没有可处理的数据！");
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
        throw std::runtime_error("创建分类所得申报管理接口失败！");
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
        error_->SetError(2002007, "查询数据库信息失败！");
        return false;
    }
    Ref<IDBFields> f = q->GetFields();
    for (; !q->IsEof(); q->Next())
        keys[AsciiUpper(std::to_string(f->GetField(0)->AsInteger()) + "_" + f->GetField(1)->AsString() + "_" +
                        f->GetField(2)->AsString() + "_" + f->GetField(3)->AsString())] = true;
    return true;
}

int TKWO_FLSD_TaxItemManager::SaveList(IKWO_FLSD_TaxItems* rows, const std::string& type, bool amendmentCopy,
                                       IProgressView* view) {
    const KindTable& table = amendmentCopy ? backupTable_ : table_;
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
        if (i % 100 == 0) {
            view->SetPosition(i);
            view->SetText(IErrorInfo::FormatText("正在保存[%d/%d]，请稍等", i + 1, count));
        }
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
        error_->SetError(1, "清除整月数据的所得月份不能为空！");
        return -1;
    }
    MonthDeletion what;
    what.table = GetTableName();
    what.agent = ManagerPayees::AgentId();
    what.month = month;
    what.itemsSQL = ItemsSQL();
    what.range = range;
    if (Ref<IKjywrInfo> agent = GetKjywrInfo())
        what.agentCode = agent->GetKJYWRBM();
    const int block = blockSize_ > 0 ? blockSize_ : GetSysConfig()->GetBlockSize();
    if (DeleteMonthRows(DB().get(), what, block, view, error_.get()) != 0)
        return -1;
    GetGlobalVars()->WriteDKDJLog(
        IErrorInfo::FormatText("所得月份[%s]所得项目[%s]：删除整月数据。", month, GetSDXMName()));
    return 0;
}

// ---- export and whole-column edit

int TKWO_FLSD_TaxItemManager::ExportObjects(IExportInfo* info, IColumnInfos* columns,
                                            IProgressView* progress) {
    TraceScope trace(std::string(kind_.className) + ".ExportObjects");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        error_->Clear();
        if (!inited_ && Init() != 0)
            return -1;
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
        return ExportItems(source, info, columns, false, view.get());
    } catch (const std::exception& e) {
        return Fail("ExportObjects", e);
    }
}

int TKWO_FLSD_TaxItemManager::ModifyEntireColumn(IKWO_FLSD_TaxItems* rows, const std::string& op,
                                                 IProgressView* progress, const std::string& operand,
                                                 const std::string& caption) {
    TraceScope trace(std::string(kind_.className) + ".ModifyEntireColumn");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        error_->Clear();
        if (!inited_ && Init() != 0)
            return -1;
        if (!rows || rows->GetCount() == 0) {
            error_->SetError(1, "没有可处理的数据！");
            return kNothingToDo;
        }
        const int index = ColumnOfCaptionKey(columns_.get(), caption);
        if (index < 0) {
            error_->SetErrorFmt(2002041, "列[%s]不存在，请检查。", caption);
            return -1;
        }
        Ref<IColumnInfo> column = columns_->GetItem(index);
        const int type = column->GetColumnType();
        const bool arithmetic = op == "＋" || op == "－" || op == "×" || op == "÷";
        if (op != "=" && !arithmetic) {
            error_->SetErrorFmt(2002040, "不支持的操作[%s]。", op);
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
        const int result = SaveObjects(edited.get(), "SAVETYPE=UPDATE;", view.get());
        if (result != 0)
            return result;
        for (auto& [row, copy] : pairs)
            if (copy->GetTagValue("SAVERESULT") == "1")
                row->AssignFrom(copy.get());
        if (!refused.empty())
            error_->SetError(
                2, WriteManagerReport(GetSDXMName() + " 修改[" + column->GetCaption() + "]信息" + refused));
        return 0;
    } catch (const std::exception& e) {
        return Fail("ModifyEntireColumn", e);
    }
}

}  // namespace kwo
