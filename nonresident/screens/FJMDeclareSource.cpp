#include "nonresident/screens/FJMDeclareSource.h"

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "nonresident/screens/FJMGQZRSource.h"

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
    // The two forms' managers are services of their own; until one registers, its form has nothing
    // to fill and stands in no declaration's way.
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
    std::string message;
    if (Ref<IFJM_GQZRFB_Manager> manager = FormManager(message))
        forms[1] = ui::GQZRAttachedForm(manager.get(), forms[1].name, forms[1].funcCode, reload);
    return forms;
}

}  // namespace kwo::fjmscreens
