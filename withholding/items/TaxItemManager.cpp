#include "withholding/items/TaxItemManager.h"

#include <optional>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/RowFill.h"
#include "withholding/items/CategoryAccess.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/items/TaxQueryCondition.h"

namespace kwo {

namespace {

// The caption of an income item: its name, with "所得" when the name lacks it.
std::string CaptionOf(const std::string& code) {
    std::string name = GetItemDicts()->GetSDXMName(code);
    if (name.find("所得") == std::string::npos)
        name += "所得";
    return name;
}

}  // namespace

TKWO_YKYJ_TaxItemManager::TKWO_YKYJ_TaxItemManager()
    : condition_(new TKWO_YKYJ_TaxQueryCondition),
      allItems_(new TKWO_YKYJ_TaxItems),
      pageItems_(new TKWO_YKYJ_TaxItems),
      error_(new TErrorInfo) {}

Ref<IKWO_YKYJ_TaxItems> TKWO_YKYJ_TaxItemManager::NewTaxItems() {
    Ref<IKWO_YKYJ_TaxItems> items(new TKWO_YKYJ_TaxItems);
    items->SetTableName(GetTableName());
    return items;
}

Ref<IKWO_YKYJ_TaxQueryCondition> TKWO_YKYJ_TaxItemManager::NewQueryCondition() {
    return Ref<IKWO_YKYJ_TaxQueryCondition>(new TKWO_YKYJ_TaxQueryCondition);
}

bool TKWO_YKYJ_TaxItemManager::IsSupportedSDXM(const std::string& sdxm) {
    return !sdxm.empty() && EqualsNoCase(sdxm, SDXM_);
}

std::string TKWO_YKYJ_TaxItemManager::GetSDXMCondition() {
    return FormatSQL(" AND t.SDXM=%q", {SDXM_});
}

int TKWO_YKYJ_TaxItemManager::Init() {
    error_->Clear();
    allItems_->SetTableName(GetTableName());
    pageItems_->SetTableName(GetTableName());
    inited_ = true;
    return 0;
}

void TKWO_YKYJ_TaxItemManager::ClearData() {
    ClearMemItems();
    condition_->ResetTaxCondition(false);
}

int TKWO_YKYJ_TaxItemManager::ClearMemItems() {
    month_ = MonthValues{};  // a month switch clears the rows: the periods are read again as well
    allItems_->Clear();
    pageItems_->Clear();
    return allItems_->GetCount() == 0 && pageItems_->GetCount() == 0 ? 0 : -1;
}

int TKWO_YKYJ_TaxItemManager::NewTaxItem(Ref<IKWO_YKYJ_TaxItem>& item, const std::string& sdxm) {
    // An import makes its rows one by one: the traced name is made only when tracing is on.
    std::optional<TraceScope> trace;
    if (TraceEnabled())
        trace.emplace(std::string(ClassName()) + ".NewTaxItem");
    item = nullptr;
    try {
        if (!IsSupportedSDXM(sdxm)) {
            error_->SetError(1, "所得项目[" + sdxm + "]不属于" + GetCaption() + "。");
            return -1;
        }
        Ref<IKWO_YKYJ_TaxItem> row = CreateItem();
        row->SetSDXM(sdxm);
        if (Ref<IKjywrInfo> agent = GetKjywrInfo())
            row->SetKJYWRID(agent->GetKJYWRID());
        const std::string month = GetKWO_YKYJ_CategoryManager()->GetDeclareManager()->GetSDYF();
        // The service is asked only when something needs it: an import makes its rows one by one.
        if (month != month_.sdyf || month.empty()) {
            Ref<IBaseFuncs> funcs = GetBaseFuncs();
            month_.kjyf = GetSystemBusinessInfo()->GetKJYF();
            month_.first = funcs->MonthFirstDay(month);
            month_.last = funcs->MonthLastDay(month);
            month_.sdyf = month;
        }
        row->SetSDYF(month);
        row->SetKJYF(month_.kjyf);
        row->SetQSRQ(month_.first);
        row->SetZZRQ(month_.last);
        row->SetGXBZ(1);
        if (!singleRowPerPayee_)
            row->SetWYID(GetBaseFuncs()->NewUniqueID());
        item = row;
        return 0;
    } catch (const std::exception& e) {
        TraceError("[" + std::string(ClassName()) + ".NewTaxItem]" + e.what());
        error_->SetError(1000001, e.what());
        return -1;
    }
}

void TKWO_YKYJ_TaxItemManager::FillRow(IKWO_YKYJ_TaxItem* row, IDBQuery* query) {
    Ref<IDBFields> fields = query->GetFields();
    for (int i = 0; i < fields->GetCount(); ++i) {
        Ref<IDBValue> field = fields->GetField(i);
        if (field->IsNull())
            continue;
        const std::string name = AsciiUpper(field->GetFieldName());
        // A column is a property of the row, else an amount of one of its sub-records; the columns of
        // the year's special additional deductions carry "LJ" at the end.
        std::string path = name;
        if (!row->PropExists(path)) {
            path.clear();
            for (const char* record : {"BQZXKC.", "BQZXFJKC.", "BQQTKC."}) {
                if (row->PropExists(record + name)) {
                    path = record + name;
                    break;
                }
            }
            if (path.empty() && name.size() > 2 && name.ends_with("LJ") &&
                row->PropExists("LJZXFJKC." + name.substr(0, name.size() - 2)))
                path = "LJZXFJKC." + name.substr(0, name.size() - 2);
        }
        if (path.empty())
            continue;
        Ref<IBusinessObject> holder(row);
        std::string rest = path;
        if (size_t dot = path.find('.'); dot != std::string::npos) {
            PropValue inner = row->GetPropValue(row->IndexOfProp(path.substr(0, dot)));
            auto* ref = std::get_if<Ref<IInterface>>(&inner);
            holder = ref ? Query<IBusinessObject>(*ref) : Ref<IBusinessObject>();
            rest = path.substr(dot + 1);
        }
        if (!holder)
            continue;
        const int index = holder->IndexOfProp(rest);
        if (index >= 0 && holder->IsPropWritable(index))
            holder->SetPropValue(index, StoredValue(holder->GetPropKind(index), field.get()));
    }
}

int TKWO_YKYJ_TaxItemManager::LoadObjects(IKWO_YKYJ_TaxItems* items, bool clearFirst, IKWO_YKYJ_TaxItems*,
                                          IProgressView*, IKWO_YKYJ_TaxQueryCondition* condition, bool) {
    TraceScope trace(std::string(ClassName()) + ".LoadObjects");
    try {
        error_->Clear();
        if (!items) {
            error_->SetError(1, "没有可以装载数据的列表。");
            return -1;
        }
        IKWO_YKYJ_TaxQueryCondition* c = condition ? condition : condition_.get();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        std::string sql = FormatSQL("SELECT t.* FROM %s t WHERE t.KJYWRID=%d",
                                    {GetTableName(), agent ? agent->GetKJYWRID() : 0});
        sql += TaxRowPeriodSQL(c, " 23:59:59");
        sql += c->GetSDXM().empty() ? GetSDXMCondition() : FormatSQL(" AND t.SDXM=%q", {c->GetSDXM()});
        if (!singleRowPerPayee_ && !c->GetWYID().empty())
            sql += FormatSQL(" AND t.WYID=%q", {c->GetWYID()});
        TraceSQL(sql);

        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            TraceSQLError(sql, query->GetLastErrorText());
            error_->SetError(1000002, "查询数据库信息失败：" + query->GetLastErrorText());
            return -1;
        }
        if (clearFirst)
            items->Clear();
        for (; !query->IsEof(); query->Next()) {
            Ref<IKWO_YKYJ_TaxItem> row = CreateItem();
            FillRow(row.get(), query.get());
            items->AddTaxItem(row.get());
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, e.what());
        return -1;
    }
}

// ---- the kinds

#define KWO_YKYJ_KIND(NAME, TABLE, CODE_GETTER, CAPTION) \
    NAME::NAME() {                                       \
        SetSDXM(GetItemDicts()->CODE_GETTER());          \
        caption_ = CAPTION;                              \
    }                                                    \
    std::string NAME::GetTableName() {                   \
        return TABLE;                                    \
    }

KWO_YKYJ_KIND(TKWO_YKYJ_TaxItemManagerGZXJ, "KWO_YKYJ_GZXJB", GetZCGZXJDM, CaptionOf(GetSDXM()))
KWO_YKYJ_KIND(TKWO_YKYJ_TaxItemManagerGCSD, "KWO_YKYJ_FGZXJB", GetGCSDDM, "稿酬所得")
KWO_YKYJ_KIND(TKWO_YKYJ_TaxItemManagerTXQSYFSD, "KWO_YKYJ_FGZXJB", GetTXQSYFDM, kRoyaltiesItemName)
KWO_YKYJ_KIND(TKWO_YKYJ_TaxItemManagerQNJ, "KWO_YKYJ_QNJMXB", GetQNJDM, kBonusItemName)
KWO_YKYJ_KIND(TKWO_YKYJ_TaxItemManagerNJLQ, "KWO_YKYJ_NJLQMXB", GetNJLQDM,
              GetItemDicts()->GetSDXMName(GetSDXM()))
KWO_YKYJ_KIND(TKWO_YKYJ_TaxItemManagerTQTX, "KWO_YKYJ_TQTXMXB", GetTQTXDM,
              GetItemDicts()->GetSDXMName(GetSDXM()))
KWO_YKYJ_KIND(TKWO_YKYJ_TaxItemManagerJCLDHTYCXBC, "KWO_YKYJ_JCLDHTYCXBCB", GetJCLDHTDM,
              GetItemDicts()->GetSDXMName(GetSDXM()))
KWO_YKYJ_KIND(TKWO_YKYJ_TaxItemManagerGQJL, "KWO_YKYJ_GRGQJLSRMXB", GetGQJLDM, kEquityIncentiveItemName)

#undef KWO_YKYJ_KIND

TKWO_YKYJ_TaxItemManagerLWBC::TKWO_YKYJ_TaxItemManagerLWBC() {
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    SetSDXM(dicts->GetYBLWBCDM());
    SDXMCodes_ = {dicts->GetYBLWBCDM(), dicts->GetQTLWBCDM()};
    caption_ = kLabourRemunerationItemName;
    singleRowPerPayee_ = false;
}

bool TKWO_YKYJ_TaxItemManagerLWBC::IsSupportedSDXM(const std::string& sdxm) {
    for (const std::string& code : SDXMCodes_) {
        if (EqualsNoCase(code, sdxm))
            return true;
    }
    return false;
}

std::string TKWO_YKYJ_TaxItemManagerLWBC::GetSDXMCondition() {
    std::string list;
    for (const std::string& code : SDXMCodes_)
        list += (list.empty() ? "" : ",") + QuoteSQL(code);
    return " AND t.SDXM IN (" + list + ")";
}

TKWO_YKYJ_TaxItemManagerAccumulateLWBC::TKWO_YKYJ_TaxItemManagerAccumulateLWBC() {
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    singleRowPerPayee_ = true;
    SDXMCodes_ = {dicts->GetBXYXYDM(), dicts->GetZQJJRDM()};
    SetSDXM(dicts->GetBXYXYDM());
    caption_ = "劳务报酬(非一般劳务)";
    captionText_ = caption_;
}

}  // namespace kwo
