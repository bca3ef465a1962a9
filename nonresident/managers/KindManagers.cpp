#include "nonresident/managers/KindManagers.h"

#include "declaring/reliefs/JMRecordsIntf.h"
#include "declaring/rows/RowTexts.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "nonresident/NonresidentTexts.h"

namespace kwo {

// ---- the kinds' own rules

namespace {

// The payee's employment type in the month; a type that is not a number counts as an employee.
std::optional<int> EmploymentIn(INsrItem* payee, const std::string& month) {
    Ref<INsrMonthStates> states = payee->GetMonthStates();
    Ref<INsrMonthState> state = states ? states->FindBySDYF(month) : Ref<INsrMonthState>();
    if (!state)
        return std::nullopt;
    return state->GetSFGY();
}

constexpr int kEmployee = 10;

}  // namespace

template <class Self, class I>
int TFJMEmployeeKindManager<Self, I>::DoFilterNsr(INsrItem* payee, std::string& column, IKWO_FJM_TaxItem* row,
                                                  const std::string& month) {
    const std::string m = month.empty() ? this->CurrentMonth() : month;
    if (TKWO_FJM_TaxItemManager::DoFilterNsr(payee, column, row, m) != 0)
        return -1;
    if (EmploymentIn(payee, m).value_or(kEmployee) == kEmployee)
        return 0;
    column = "SFGY";
    this->GetErrorInfo()->SetError(2002027, kPayeeMustBeEmployeeText);
    return -1;
}

template class TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerWJRZCGZXJ, IKWO_FJM_TaxItemManagerWJRZCGZXJ>;
template class TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerWJRYSYJJ, IKWO_FJM_TaxItemManagerWJRYSYJJ>;
template class TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerJCLDHTYCXBC,
                                       IKWO_FJM_TaxItemManagerJCLDHTYCXBC>;
template class TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerGPQQXQSR, IKWO_FJM_TaxItemManagerGPQQXQSR>;
template class TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerQNJ, IKWO_FJM_TaxItemManagerQNJ>;

int TKWO_FJM_TaxItemManagerLWBC::NewTaxItem(Ref<IKWO_FJM_TaxItem>& item, const std::string& sdxm) {
    return TKWO_FJM_TaxItemManager::NewTaxItem(item, sdxm.empty() ? GetSDXMCodeDict()->GetYBLWBCDM() : sdxm);
}

int TKWO_FJM_TaxItemManagerLWBC::DoFilterNsr(INsrItem* payee, std::string& column, IKWO_FJM_TaxItem* row,
                                             const std::string& month) {
    const std::string m = month.empty() ? CurrentMonth() : month;
    if (TKWO_FJM_TaxItemManager::DoFilterNsr(payee, column, row, m) != 0)
        return -1;
    if (EmploymentIn(payee, m).value_or(kEmployee) == kEmployee) {
        column = "SFGY";
        GetErrorInfo()->SetError(2002027, "雇员不允许填写劳务报酬所得");
        return -1;
    }
    if (!row)
        return 0;
    Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
    const std::string sdxm = row->GetSDXM();
    const char* wanted = EqualsNoCase(sdxm, items->GetBXYXYDM())   ? "21"
                         : EqualsNoCase(sdxm, items->GetZQJJRDM()) ? "22"
                                                                   : "29";
    if (std::to_string(payee->GetRZSGCYLX()) == wanted)
        return 0;
    column = "SDXM";
    GetErrorInfo()->SetErrorFmt(2002027, "【人员信息采集】中人员的任职受雇从业类型为[%s]才允许填写该所得项目",
                                GetRZSGCYLXCodeDict()->GetNameByCode(wanted));
    return -1;
}

int TKWO_FJM_TaxItemManagerLWBC::DoLoadNsrUnNormal(INsrItems* list, IKWO_FJM_TaxItems* rows,
                                                   const std::string& month) {
    Ref<IKWO_FJM_TaxItems> source = NewTaxItems();
    for (int i = 0; rows && i < rows->GetCount(); ++i)
        source->AddTaxItem(rows->GetTaxItem(i).get());
    if (source->GetCount() == 0) {
        Ref<IKWO_FJM_TaxQueryCondition> c = NewQueryCondition();
        c->SetSDYF_Q(month);
        c->SetSDYF_Z(month);
        if (LoadObjects(source.get(), true, nullptr, nullptr, c.get(), false) != 0)
            return -1;
    }
    std::string column;
    for (int i = 0; i < source->GetCount(); ++i) {
        Ref<IKWO_FJM_TaxItem> row = source->GetTaxItem(i);
        Ref<INsrItem> payee = row->GetNsr();
        if (payee && DoFilterNsr(payee.get(), column, row.get(), month) != 0)
            list->AddNsrItem(payee.get());
    }
    GetErrorInfo()->Clear();
    return 0;
}

int TKWO_FJM_TaxItemManagerWJRZCGZXJ::DoBeforeSaveObjects(const std::string& type, IKWO_FJM_TaxItems* rows,
                                                          IProgressView* view) {
    if (TKWO_FJM_TaxItemManager::DoBeforeSaveObjects(type, rows, view) != 0)
        return -1;
    Ref<IKWO_FJM_TaxItemManagerQNJ> bonus = GetKWO_FJM_TaxItemManagerQNJ();
    if (!bonus) {
        GetErrorInfo()->SetError(1, kBonusManagerUnavailableText);
        return -1;
    }
    if (!bonusRows_)
        bonusRows_ = NewTaxItems();
    if (bonus->LoadObjects(bonusRows_.get(), true, nullptr, nullptr, nullptr, false) != 0) {
        GetErrorInfo()->Assign(bonus->GetErrorInfo().get());
        return -1;
    }
    if (type != "DELETE")
        return 0;
    std::string lines;
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    for (int i = 0; i < rows->GetCount(); ++i) {
        Ref<IKWO_FJM_TaxItem> row = rows->GetTaxItem(i);
        if (row && bonusRows_->IndexOfNSRID(row->GetNSRID()) >= 0)
            lines += IErrorInfo::FormatText(
                "人员 [姓名]：[%s]， [证照类型]：[%s]， [证照号码]：[%s] "
                "存在全年一次性奖金数据，请先删除。\r\n",
                row->GetXM(), kinds->GetNameByCode(row->GetZZLX()), row->GetZZHM());
    }
    if (lines.empty())
        return 0;
    GetErrorInfo()->SetError(1, lines);
    return -1;
}

int TKWO_FJM_TaxItemManagerWJRZCGZXJ::DoAfterSaveObjects(IKWO_FJM_TaxItems* rows, const std::string&,
                                                         IProgressView* view) {
    if (!bonusRows_ || bonusRows_->GetCount() == 0)
        return 0;
    Ref<IKWO_FJM_TaxItemManagerQNJ> bonus = GetKWO_FJM_TaxItemManagerQNJ();
    if (!bonus) {
        GetErrorInfo()->SetError(1, kBonusManagerUnavailableText);
        return -1;
    }
    Ref<IKWO_FJM_TaxItems> changed = bonus->NewTaxItems();
    for (int i = 0; i < rows->GetCount(); ++i) {
        Ref<IKWO_FJM_TaxItem> wage = rows->GetTaxItem(i);
        const int at = wage ? bonusRows_->IndexOfNSRID(wage->GetNSRID()) : -1;
        if (at < 0)
            continue;
        Ref<IKWO_FJM_TaxItem> row = bonusRows_->GetTaxItem(at);
        row->CalcTax("");
        row->SetTagValue("SAVETYPE", "UPDATE");
        changed->AddTaxItem(row.get());
    }
    if (changed->GetCount() == 0)
        return 0;
    std::string params = "SAVETYPE=UPDATE;";
    if (bonus->SaveObjects(changed.get(), params, view) != 0) {
        GetErrorInfo()->Assign(bonus->GetErrorInfo().get());
        return -1;
    }
    return 0;
}

bool TKWO_FJM_TaxItemManagerJCLDHTYCXBC::SetPropHook(IKWO_FJM_TaxItem* row, IColumnInfo* column,
                                                     const std::string& text) {
    if (!EqualsNoCase(column->GetPropName(), "MSSD"))
        return false;
    const std::optional<Amount> entered = Amount::Parse(std::string(Trim(text)));
    if (entered && *entered != Amount())
        return false;
    if (!entered && !std::string(Trim(text)).empty())
        TraceError("[TKWO_FJM_TaxItemManagerJCLDHTYCXBC.SetPropHook]免税所得的数据格式不正确");
    Ref<IZHCSCodeDict> standards = GetZHCSCodeDict();
    row->SetMSSD(std::min(row->GetSRE(),
                          standards->GetNPJGZ() * standards->GetZHCSBySDYF("JCBCMSBS", row->GetSDYF())));
    return true;
}

int TKWO_FJM_TaxItemManagerGPQQXQSR::DoUpdateTaxItemBasicData(IKWO_FJM_TaxItem* row, const std::string& data,
                                                              bool flag) {
    if (TKWO_FJM_TaxItemManager::DoUpdateTaxItemBasicData(row, data, flag) != 0)
        return -1;
    auto* equity = dynamic_cast<IKWO_FJM_TaxItemGPQQXQSR*>(row);
    if (!equity || equity->GetLJXQSR() != Amount() || row->GetYKJSE() != Amount())
        return 0;
    const std::string month = CurrentMonth();
    Ref<IDBQuery> query = DB()->NewQuery();
    query->SetSQL("SELECT (SRE + LJXQSR) LJXQSR, (YBTSE + YKJSE) YKJSE FROM " + GetTableName() +
                  " WHERE KJYWRID=:KJYWRID AND NSRID=:NSRID AND SDXM=:SDXM AND SDYF>=:FIRST AND SDYF<:SDYF"
                  " ORDER BY SDYF DESC LIMIT 0,1");
    Ref<IDBParamList> params = query->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(AgentId());
    params->ParamByName("NSRID")->SetAsString(row->GetNSRID());
    params->ParamByName("SDXM")->SetAsString(GetSDXM());
    params->ParamByName("FIRST")->SetAsString(month.substr(0, 4) + "01");
    params->ParamByName("SDYF")->SetAsString(month);
    if (!query->Open()) {
        TraceSQLError(query->GetSQL(), query->GetLastErrorText());
        GetErrorInfo()->SetError(2002007, kDatabaseQueryFailureText);
        return -1;
    }
    // No earlier row this year: nothing accumulated, nothing withheld.
    if (query->IsEof())
        return 0;
    Ref<IDBFields> f = query->GetFields();
    equity->SetLJXQSR(f->FieldByName("LJXQSR")->AsCurrency());
    row->SetYKJSE(f->FieldByName("YKJSE")->AsCurrency());
    return 0;
}

template <class Self, class I>
std::string TFJMTreatyKindManager<Self, I>::GetDisplayText(const std::string& value, IColumnInfo* column) {
    if (column && EqualsNoCase(column->GetPropName(), "XDSL") &&
        Amount::Parse(std::string(Trim(value))).value_or(Amount()) == Amount::FromYuan(-1))
        return "不享受";
    return TKWO_FJM_TaxItemManager::GetDisplayText(value, column);
}

template <class Self, class I>
bool TFJMTreatyKindManager<Self, I>::SetPropHook(IKWO_FJM_TaxItem* row, IColumnInfo* column,
                                                 const std::string& text) {
    if (!EqualsNoCase(column->GetPropName(), "XDSL") || Trim(text) != "不享受")
        return false;
    row->SetPropTextByName("XDSL", "-1");
    return true;
}

template class TFJMTreatyKindManager<TKWO_FJM_TaxItemManagerTXQSYFSD, IKWO_FJM_TaxItemManagerTXQSYFSD>;
template class TFJMTreatyKindManager<TKWO_FJM_TaxItemManagerLGH, IKWO_FJM_TaxItemManagerLGH>;

int TKWO_FJM_TaxItemManagerPMSD::DoUpdateTaxItemBasicData(IKWO_FJM_TaxItem* row, const std::string&, bool) {
    TraceScope trace("TKWO_FJM_TaxItemManagerPMSD.DoUpdateTaxItemBasicData");
    try {
        Ref<IKWO_FJM_TaxItemPMSD> auction = Query<IKWO_FJM_TaxItemPMSD>(row);
        if (!auction)
            throw std::runtime_error(kNotAuctionItemText);
        return auction->AdjustData();
    } catch (const std::exception& e) {
        // The manager's error record stays as it was: the caller reports the row by its own text.
        TraceError(std::string("[TKWO_FJM_TaxItemManagerPMSD.DoUpdateTaxItemBasicData]异常:") + e.what());
        return -1;
    }
}

// ---- the managers' table, registration and the accessors

namespace {

template <class ManagerI, class Manager>
FJMKindEntry FJMKindRow(TFJMKind kind, const char* managerClass, const char* managerTag, FJMKindNames names,
                        TKindOffer offer) {
    return {KindEntryOf(ManagerI::IID, managerTag, managerClass, names, offer, names.itemName,
                        KindServiceOf<FJMKindEntry, ManagerI, Manager, FJMKindEntries>()),
            kind};
}

// A row of the kinds' table (nonresident/items/FJMKindTable.h): its manager's name names the manager's
// interface and the class name in traces.
#define KWO_FJM_ENTRY(NAME, MANAGER_NAME, MANAGER, SDXM, LDSD, NAMES, OFFER) \
    FJMKindRow<IKWO_FJM_TaxItemManager##MANAGER_NAME, MANAGER>(              \
        TFJMKind::NAME, "TKWO_FJM_TaxItemManager" #MANAGER_NAME,             \
        "[KWO_FJM_TaxItemManager" #MANAGER_NAME "]", NAMES, OFFER),

const std::vector<FJMKindEntry>& Entries() {
    static const std::vector<FJMKindEntry> entries{KWO_FJM_KIND_TABLE(KWO_FJM_ENTRY)};
    return entries;
}

#undef KWO_FJM_ENTRY

}  // namespace

std::span<const FJMKindEntry> FJMKindEntries() {
    return Entries();
}

const FJMKindEntry& FJMKindEntryOf(TFJMKind kind) {
    return Entries()[static_cast<size_t>(kind)];
}

#define KWO_FJM_ACCESSOR(NAME, MANAGER_NAME, ...)                                                   \
    Ref<IKWO_FJM_TaxItemManager##MANAGER_NAME> GetKWO_FJM_TaxItemManager##MANAGER_NAME() noexcept { \
        const FJMKindEntry& kind = FJMKindEntryOf(TFJMKind::NAME);                                  \
        return ObtainService<IKWO_FJM_TaxItemManager##MANAGER_NAME>(kind.names.accessFailure,       \
                                                                    kind.managerTag);               \
    }
KWO_FJM_KIND_TABLE(KWO_FJM_ACCESSOR)
#undef KWO_FJM_ACCESSOR

void RegisterFJMManagers(FJMClassRegistrar registrar) {
    RegisterKindManagers(FJMKindEntries(), registrar);
}

void UnregisterFJMManagers() noexcept {
    for (const FJMKindEntry& k : FJMKindEntries())
        UnregisterServiceClass(k.managerIid);
}

Ref<IBusinessObject> GetTaxItemManagerByGUID(const Guid& guid) {
    return KindManagerOf(guid, FJMKindEntries());
}

void ReleaseFJMManagers() noexcept {
    ForgetKindManagers(FJMKindEntries());
}

// ---- the declaration's services

Ref<IKWO_FJM_JMXXManager> GetKWO_FJM_JMXXManager() noexcept {
    return ObtainService<IKWO_FJM_JMXXManager>(kReliefManagerUnavailableText, "[KWO_FJM_JMXXManager]");
}

}  // namespace kwo
