#include "nonresident/screens/FJMDeclareSource.h"

#include <set>

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "nonresident/managers/FJMNeighboursIntf.h"
#include "nonresident/screens/FJMGQZRSource.h"
#include "ui/views/ViewServices.h"

namespace kwo::fjmscreens {

ui::TDeclareSums TFJMDeclareKind::Sums() {
    return KindSums(*manager_);
}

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

const std::vector<FJMCategory>& FJMCategories() {
    static const std::vector<FJMCategory> categories = {
        {"工资、薪金所得", "0100", {"WJRZCGZXJ", "WJRYSYJJ", "JCLDHTYCXBC", "GPQQXQSR", "QNJ"}},
        {"劳务报酬所得", "0400", {"LWBC"}},
        {"稿酬所得", "0500", {"GCSD"}},
        {"特许权使用费所得", "0600", {"TXQSYFSD"}},
        {"利息、股息、红利所得", "0700", {"LGH"}},
        {"财产租赁所得", "0803", {"QTCCZL"}},
        {"财产转让所得", "0900", {"PMSD", "GQZR", "CCZR"}},
        {"偶然所得", "1000", {"ORSD"}},
    };
    return categories;
}

Ref<IKWO_DeclareRoad> TFJMDeclareSource::DeclareManager(std::string& message) {
    return Ref<IKWO_DeclareRoad>(fjmscreens::DeclareManager(message).get());
}

std::vector<ui::TDeclareCategory> TFJMDeclareSource::IncomeCategories() {
    std::vector<ui::TDeclareCategory> result;
    for (const FJMCategory& c : FJMCategories()) {
        ui::TDeclareCategory category;
        category.name = c.name;
        category.code = c.code;
        for (const char* name : c.kinds) {
            const FJMScreenKind* kind = FindScreenKind(name);
            if (!kind)
                continue;
            ui::TDeclareReportItem item;
            item.funcCode = std::string("300-") + kind->code;
            std::string message;
            if (Ref<IKWO_FJM_TaxItemManager> manager = GetKindManager(*kind, message)) {
                item.name = manager->GetSDXMMC();
                item.kind = std::make_shared<TFJMDeclareKind>(manager);
            } else {
                item.name = name;
            }
            category.items.push_back(std::move(item));
        }
        result.push_back(std::move(category));
    }
    return result;
}

std::vector<ui::TAttachedForm> TFJMDeclareSource::AttachedForms(bool reload) {
    // The two forms' managers are services of their own; a form whose manager is not there has
    // nothing to fill and stands in no declaration's way.
    std::vector<ui::TAttachedForm> forms(2);
    forms[0].name = "减免事项附表";
    forms[0].funcCode = "300-09-02-14-00";
    forms[1].name = "股权转让附表";
    forms[1].funcCode = "300-09-02-15-00";
    for (ui::TAttachedForm& form : forms) {
        form.state = 4;
        form.stateText = "无需填写";
        form.canDeclare = true;
    }
    FillReliefForm(forms[0]);
    std::string message;
    if (Ref<IFJM_GQZRFB_Manager> manager = FormManager(message))
        forms[1] = ui::GQZRAttachedForm(manager.get(), forms[1].name, forms[1].funcCode, reload);
    return forms;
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
    Ref<IKWO_FJM_JMSummarys> js = reliefs->GetJSSummarys(), ms = reliefs->GetMSSummarys();
    Ref<IKWO_FJM_SSXDItems> treaties = reliefs->GetSSXDItems();
    std::set<std::string> payees;
    for (IKWO_FJM_JMSummarys* list : {js.get(), ms.get()})
        for (int i = 0; i < list->GetCount(); ++i)
            if (Ref<IKWO_FJM_JMSummary> s = list->GetSummary(i); s->GetTXZT() != 1)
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
    static const char* const kTexts[] = {"", "待完善", "已填写", "部分未填写", "无需填写"};
    form.stateText = kTexts[form.state];
    form.canDeclare = form.state == 4 || reliefs->GetCanDeclare();
    if (!form.canDeclare)
        form.checkMessage = reliefs->GetErrorInfo()->GetErrorMsg();
}

}  // namespace kwo::fjmscreens
