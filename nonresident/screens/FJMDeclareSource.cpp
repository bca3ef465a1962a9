#include "nonresident/screens/FJMDeclareSource.h"

#include <set>

#include "declaring/screens/DeclareCategoriesOf.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "nonresident/managers/FJMCategoryManagerIntf.h"
#include "nonresident/managers/FJMNeighboursIntf.h"
#include "nonresident/screens/FJMGQZRSource.h"
#include "ui/views/ViewServices.h"

namespace kwo::fjmscreens {

TFJMDeclareSource::TFJMDeclareSource()
    : TDescribedDeclareSource({"非居民代扣代缴申报", "非居民代扣代缴申报表", "Q4700-09-01-00-00",
                               AttachedFormsNoteText("非居民所得申报表")}) {}

int TFJMDeclareKind::ClearMonth(std::string& message) {
    Ref<IKWO_FJM_TaxItems> none = manager_->NewTaxItems();
    std::string params = "SAVETYPE=DELFFYF;";
    if (manager_->SaveObjects(none.get(), params, nullptr) == 0)
        return 0;
    message = manager_->GetErrorInfo()->GetErrorMsg();
    return -1;
}

int TFJMDeclareKind::AbnormalPayees(std::vector<ui::TAbnormalPayee>& payees) {
    std::string message;
    Ref<IFJMDeclareManager> declare = DeclareManager(message);
    if (!declare)
        return -1;
    IServiceFactory* factory = GetServiceFactory();
    Ref<ITaxNsrManager> nsr = factory ? factory->Find<ITaxNsrManager>() : Ref<ITaxNsrManager>();
    if (!nsr)
        return -1;
    Ref<INsrItems> list = nsr->NewNsrItems();
    if (manager_->LoadWSRNsr(list.get(), true, nullptr, nullptr, 5, declare->GetSDYF()) != 0)
        return -1;
    Ref<IZZLXCodeDict> kinds;
    try {
        kinds = GetZZLXCodeDict();
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmFJMMgr.BuildDeclareEntries]") + e.what());
    }
    for (int i = 0; i < list->GetCount(); ++i) {
        Ref<INsrItem> p = list->GetNsrItem(i);
        if (!p)
            continue;
        payees.push_back(
            {p->GetXM(), kinds ? kinds->GetNameByCode(p->GetZZLX()) : p->GetZZLX(), p->GetZZHM()});
    }
    return 0;
}

bool TFJMDeclareKind::IsLabour() {
    return static_cast<bool>(Query<IKWO_FJM_TaxItemManagerLWBC>(manager_));
}

Ref<IKWO_DeclareRoad> TFJMDeclareSource::DeclareManager(std::string& message) {
    return Ref<IKWO_DeclareRoad>(fjmscreens::DeclareManager(message).get());
}

std::vector<ui::TDeclareCategory> TFJMDeclareSource::IncomeCategories() {
    Ref<IKWO_FJM_CategoryManager> registry = GetKWO_FJM_CategoryManager();
    Ref<IKWO_CategoryItems> categories = registry ? registry->GetCategoryItems() : nullptr;
    return ui::DeclareCategoriesOf(
        categories.get(), [](IKWO_ReportItem& report) -> std::shared_ptr<ui::IDeclareKind> {
            try {
                Ref<IKWO_FJM_TaxItemManager> manager =
                    Query<IKWO_FJM_TaxItemManager>(report.GetManager().get());
                if (!manager)
                    return nullptr;
                // The totals are those of a manager read for the month.
                if (manager->IsInited() || manager->Init() == 0)
                    return std::make_shared<TFJMDeclareKind>(manager);
                TraceError("[TFrmFJMMgr.BuildDeclareEntries]" + manager->GetErrorInfo()->GetErrorMsg());
            } catch (const std::exception& e) {
                TraceError(std::string("[TFrmFJMMgr.BuildDeclareEntries]") + e.what());
            }
            return nullptr;
        });
}

std::vector<ui::TAttachedForm> TFJMDeclareSource::AttachedForms(bool reload) {
    // A form whose manager is not there has nothing to fill and stands in no declaration's way.
    std::vector<ui::TAttachedForm> forms;
    Ref<IKWO_FJM_CategoryManager> registry = GetKWO_FJM_CategoryManager();
    Ref<IKWO_CategoryItems> categories = registry ? registry->GetFBCategoryItems() : nullptr;
    for (int c = 0; categories && c < categories->GetCount(); ++c) {
        Ref<IKWO_ReportItems> reports = categories->GetCategoryItem(c)->GetReportItems();
        for (int r = 0; r < reports->GetCount(); ++r) {
            Ref<IKWO_ReportItem> report = reports->GetReportItem(r);
            ui::TAttachedForm form;
            form.name = report->GetName();
            form.funcCode = report->GetNbFuncCode();
            form.state = 4;
            form.stateText = "无需填写";
            form.canDeclare = true;
            Ref<IBusinessObject> manager;
            try {
                manager = report->GetManager();
            } catch (const std::exception& e) {
                TraceError(std::string("[TFrmFJMMgr.BuildAttachedForms]") + e.what());
            }
            if (Query<IKWO_FJM_JMXXManager>(manager.get()))
                FillReliefForm(form);
            else if (Ref<IFJM_GQZRFB_Manager> equity = Query<IFJM_GQZRFB_Manager>(manager.get()))
                form = ui::GQZRAttachedForm(equity.get(), form.name, form.funcCode, reload);
            forms.push_back(std::move(form));
        }
    }
    return forms;
}

void TFJMDeclareSource::Reset() {
    if (Ref<IKWO_FJM_CategoryManager> registry = GetKWO_FJM_CategoryManager())
        registry->ReSet();
}

void TFJMDeclareSource::FillReliefForm(ui::TAttachedForm& form) {
    Ref<IKWO_FJM_JMXXManager> reliefs = ObtainFJMJMXXManager();
    std::string message;
    Ref<IFJMDeclareManager> declare = fjmscreens::DeclareManager(message);
    if (!reliefs || !declare)
        return;
    if (reliefs->Init(declare->GetSDYF(), "") != 0) {
        form.checkMessage = reliefs->GetErrorInfo()->GetErrorMsg();
        ui::ShowInfoMessage(form.checkMessage);
        return;
    }
    Ref<IKWO_YKYJ_JMSummarys> js = reliefs->GetJSSummarys(), ms = reliefs->GetMSSummarys();
    Ref<IKWO_FJM_SSXDItems> treaties = reliefs->GetSSXDItems();
    std::set<std::string> payees;
    for (IKWO_YKYJ_JMSummarys* list : {js.get(), ms.get()})
        for (int i = 0; i < list->GetCount(); ++i)
            if (Ref<IKWO_YKYJ_JMSummary> s = list->GetSummary(i); s->GetTXZT() != 1)
                payees.insert(s->GetNSRID());
    for (int i = 0; i < treaties->GetCount(); ++i)
        if (Ref<IKWO_FJM_SSXDItem> row = treaties->GetItem(i); row->GetTXZT() != 1)
            payees.insert(row->GetNSRID());
    form.payees = static_cast<int>(payees.size());
    const int states[] = {js->GetListState(), ms->GetListState(), treaties->GetTXZT()};
    form.state = 4;
    for (int state : states)
        if (state != 4)
            form.state = form.state == 1 || state != 2 ? 1 : 2;
    // "待完善" for a form with rows left to fill: the declaration step's hint names what is missing.
    static const char* const kTexts[] = {"", "待完善", "已填写", kPartlyUnfilledText, "无需填写"};
    form.stateText = kTexts[form.state];
    form.canDeclare = form.state == 4 || reliefs->GetCanDeclare();
    if (!form.canDeclare)
        form.checkMessage = reliefs->GetErrorInfo()->GetErrorMsg();
}

}  // namespace kwo::fjmscreens
