#include "nonresident/screens/FJMTaxListSource.h"

#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "declaring/screens/TaxListRows.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/services/ServiceFactoryIntf.h"

namespace kwo::fjmscreens {

namespace {

std::string SaveType(bool adding) {
    return adding ? "SAVETYPE=INSERT;" : "SAVETYPE=UPDATE;";
}

// The summary declarations' pseudo payees are no payees of the agent: the payee manager's blank record
// with the special document kind, the fixed number and the name. Null for any other id.
Ref<INsrItem> PseudoPayee(const std::string& nsrid) {
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const std::string agentCode = agent ? agent->GetKJYWRBM() : std::string();
    std::string number, name;
    if (nsrid == kinds->GetListedGroupNsrID(agentCode)) {
        number = kinds->GetListedGroupZZHM(agentCode);
        name = kinds->GetListedGroupName();
    } else if (nsrid == kinds->GetCreditCoopNsrID()) {
        number = kinds->GetCreditCoopZZHM();
        name = kinds->GetCreditCoopName();
    } else if (nsrid == kinds->GetSummaryNsrID()) {
        number = kinds->GetSummaryZZHM();
        name = kinds->GetSummaryName();
    } else {
        return nullptr;
    }
    IServiceFactory* factory = GetServiceFactory();
    Ref<ITaxNsrManager> payees = factory ? factory->Find<ITaxNsrManager>() : Ref<ITaxNsrManager>();
    Ref<INsrItem> payee = payees ? payees->NewNsrItem() : Ref<INsrItem>();
    if (!payee)
        return nullptr;
    payee->SetZZLX(kinds->GetSpecialZZLX());
    payee->SetZZHM(number);
    payee->SetNSRID(nsrid);
    payee->SetXM(name);
    return payee;
}

}  // namespace

Ref<IBusinessObject> TFJMTaxListSource::NewTaxItem() {
    Ref<IKWO_FJM_TaxItem> item;
    if (manager_->NewTaxItem(item, manager_->GetSDXM()) != 0 || !item)
        return {};
    return Ref<IBusinessObject>(item.get());
}

int TFJMTaxListSource::CalcTax(IBusinessObject* item) {
    Ref<IKWO_FJM_TaxItem> row = Row(item);
    if (!row)
        return -1;
    manager_->UpdateTaxItemBasicData(row.get(), "", false);
    const int result = row->CalcTax(row->GetTag());
    if (result != 0)
        manager_->GetErrorInfo()->SetError(1, row->GetFirstErrorMsg());
    return result;
}

int TFJMTaxListSource::VerifyObject(IBusinessObject* item, const std::string& params,
                                    std::string& firstMessage) {
    Ref<IKWO_FJM_TaxItem> row = Row(item);
    if (!row)
        return -1;
    std::string text = params;
    const int result = manager_->VerifyObject(row.get(), text);
    firstMessage = row->GetFirstErrorMsg();
    return result;
}

std::string TFJMTaxListSource::IncomeCaption() {
    return Query<IKWO_FJM_TaxItemManagerGPQQXQSR>(manager_) ? kMonthIncomeTotalCaption : "收入总额：";
}

int TFJMTaxListSource::LoadRows(const ui::TTaxListQuery& query, bool checkPayees) {
    return LoadQueried(query, checkPayees, [this](IKWO_FJM_TaxQueryCondition& condition) {
        condition.SetSDXM(manager_->GetSDXM());
    });
}

std::string TFJMTaxListSource::ErrorCellText(IBusinessObject* row, const std::string& propName) {
    Ref<IKWO_FJM_TaxItem> item = Row(row);
    if (!item)
        return {};
    if (propName == "ERRORMSG")
        return ui::FormatRowErrors(item->GetErrorMsg(), manager_->GetColumnInfos().get());
    const std::string text = item->GetPropTextByName(propName);
    try {
        if (propName == "SDXM")
            return GetSDXMCodeDict()->GetNameByCode(text);
        if (propName == "ZZLX")
            return GetZZLXCodeDict()->GetNameByCode(text);
    } catch (const std::exception& e) {
        TraceError(std::string("[TTaxItemBaseErrorValueObject.GetValue]") + e.what());
    }
    return text;
}

int TFJMTaxListSource::BindPayee(IBusinessObject* row, const std::string& nsrid, bool& found) {
    found = false;
    Ref<IKWO_FJM_TaxItem> item = Row(row);
    Ref<INsrItems> list = manager_->GetNsrItems();
    const int index = list ? list->IndexOfNSRID(nsrid) : -1;
    Ref<INsrItem> payee = index >= 0 ? list->GetNsrItem(index) : PseudoPayee(nsrid);
    if (!item || !payee) {
        manager_->GetErrorInfo()->SetError(1, kPayeeNotFoundText);
        return -1;
    }
    item->SetNsr(payee.get());
    item->SetNSRID(nsrid);
    if (manager_->GetUniqueByPayee() && manager_->LoadExistData(item.get(), found) != 0)
        return -1;
    manager_->UpdateTaxItemBasicData(item.get(), "", false);
    item->CalcTax(item->GetTag());
    return 0;
}

int TFJMTaxListSource::Verify(IBusinessObject* row, bool adding, std::string& errorJson) {
    Ref<IKWO_FJM_TaxItem> item = Row(row);
    if (!item)
        return -1;
    std::string params = SaveType(adding);
    const int result = manager_->VerifyObject(item.get(), params);
    errorJson = item->GetErrorMsg();
    return result;
}

int TFJMTaxListSource::SaveRow(IBusinessObject* row, bool adding) {
    Ref<IKWO_FJM_TaxItem> item = Row(row);
    if (!item)
        return -1;
    std::string params = SaveType(adding);
    if (manager_->SaveObject(item.get(), params) != 0)
        return -1;
    if (adding)
        ui::JoinLoadedRows(*manager_->GetTaxItems(), item.get(), item->GetItemKey(),
                           manager_->GetPageInfo().get());
    return 0;
}

int TFJMTaxListSource::ExportFaulty(IItems* rows, const std::vector<ImportColumn>&,
                                    const std::string& fileName) {
    return manager_->ExportErrorObjects(ExportOf(manager_->NewExportInfo(), rows, fileName, 1).get(),
                                        manager_->GetColumnInfos().get(), nullptr);
}

int TFJMTaxListSource::ImportRows(const std::string& fileName, const std::vector<ImportColumn>& mapping,
                                  bool reread, IItems* good, IItems* faulty) {
    return manager_->ImportExcelObjects(fileName, TaxItems(good).get(), nullptr, mapping, reread,
                                        TaxItems(faulty).get());
}

bool TFJMTaxListSource::HasZeroIncome() {
    return static_cast<bool>(Query<IKWO_FJM_TaxItemManagerWJRZCGZXJ>(manager_));
}

int TFJMTaxListSource::GenerateZeroIncome(bool& none) {
    none = false;
    if (!HasZeroIncome())
        return 0;
    IServiceFactory* factory = GetServiceFactory();
    Ref<ITaxNsrManager> nsr = factory ? factory->Find<ITaxNsrManager>() : Ref<ITaxNsrManager>();
    if (!nsr)
        return -1;
    Ref<INsrItems> payees = nsr->NewNsrItems();
    if (manager_->LoadWSRNsr(payees.get(), true, nullptr, nullptr, 0, SDYF()) != 0)
        return -1;
    if (payees->GetCount() == 0) {
        none = true;
        return 0;
    }
    return manager_->GenerateZeroSRObjects(payees.get(), manager_->GetTaxItems().get(), nullptr,
                                           "SDXM=" + manager_->GetSDXM());
}

}  // namespace kwo::fjmscreens
