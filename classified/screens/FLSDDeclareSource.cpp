#include "classified/screens/FLSDDeclareSource.h"

#include <set>

#include "classified/ClassifiedTexts.h"
#include "declaring/equity/GQZRFBIntf.h"
#include "declaring/screens/DeclareCategoriesOf.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "declaring/screens/GQZRScreenSource.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"

namespace kwo::flsdscreens {

TFLSDDeclareSource::TFLSDDeclareSource()
    : TDescribedDeclareSource({"一般分类所得代扣代缴申报", "分类所得代扣代缴申报表", "Q4700-05-01-00-00",
                               AttachedFormsNoteText("分类所得申报表")}) {}

TFLSDDeclareSource::TFLSDDeclareSource(Ref<IKWO_FLSD_CategoryManager> categories) : TFLSDDeclareSource() {
    categories_ = std::move(categories);
}

Ref<IKWO_FLSD_CategoryManager> TFLSDDeclareSource::Categories() {
    return categories_ ? categories_ : CategoryManager();
}

int TFLSDDeclareKind::ClearMonth(std::string& message) {
    Ref<IKWO_FLSD_TaxItems> none = manager_->NewTaxItems();
    if (manager_->SaveObjects(none.get(), "SAVETYPE=DELFFYF;", nullptr) == 0)
        return 0;
    message = manager_->GetErrorInfo()->GetErrorMsg();
    return -1;
}

std::string TFLSDDeclareKind::Problems() {
    std::string lines;
    try {
        Ref<IKWO_FLSD_TaxQueryCondition> condition = manager_->NewTaxQueryCondition();
        condition->SetSDXM(manager_->GetSDXM());
        Ref<IKWO_FLSD_TaxItems> rows = manager_->NewTaxItems();
        if (manager_->LoadObjects(rows.get(), true, nullptr, nullptr, condition.get(), false) != 0)
            return {};
        Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
        for (int i = 0; i < rows->GetCount(); ++i) {
            Ref<IKWO_FLSD_TaxItem> row = rows->GetTaxItem(i);
            Ref<INsrItem> payee = row ? row->GetNsrItem() : Ref<INsrItem>();
            if (!payee || payee->GetNSRZT() != 1)
                continue;
            lines += AbnormalPayeeIncomeLine(payee->GetXM(), payee->GetZZHM(),
                                             items->GetNameByCode(row->GetSDXM()));
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJReportDeclare.InitNodeItems]") + e.what());
    }
    return lines;
}

Ref<IKWO_DeclareRoad> TFLSDDeclareSource::DeclareManager(std::string& message) {
    return Ref<IKWO_DeclareRoad>(flsdscreens::DeclareManager(message).get());
}

std::vector<ui::TDeclareCategory> TFLSDDeclareSource::IncomeCategories() {
    Ref<IKWO_FLSD_CategoryManager> registry = Categories();
    Ref<IKWO_CategoryItems> categories = registry ? registry->GetCategoryItems() : nullptr;
    return ui::DeclareCategoriesOf(
        categories.get(), [](IKWO_ReportItem& report) -> std::shared_ptr<ui::IDeclareKind> {
            try {
                if (Ref<IKWO_FLSD_TaxItemManager> manager =
                        Query<IKWO_FLSD_TaxItemManager>(report.GetTaxItemManager().get()))
                    if (manager->IsInitialized() || manager->Init() == 0)
                        return std::make_shared<TFLSDDeclareKind>(manager);
            } catch (const std::exception& e) {
                TraceError(std::string("[TFrmFLSDMgr.VSTFLSDGridInitNode]") + e.what());
            }
            return nullptr;
        });
}

ui::TAttachedForm ReliefForm(IKWO_FLSD_JMXXManager& manager, const std::string& sdyf, bool reload) {
    ui::TAttachedForm form;
    manager.Init(sdyf, reload ? "FORCEUPDATE" : "");
    std::set<std::string> payees;
    bool unfinished = false;
    Ref<IKWO_YKYJ_JMSummarys> summaries = manager.GetJMSummarys();
    const int count = summaries->GetCount();
    for (int i = 0; i < count; ++i) {
        Ref<IKWO_YKYJ_JMSummary> summary = summaries->GetSummary(i);
        if (!summary)
            continue;
        unfinished = unfinished || summary->GetTXZT() != 2;
        if (summary->GetTXZT() != 1)
            payees.insert(summary->GetNSRID());
    }
    form.payees = static_cast<int>(payees.size());
    form.stateText = count == 0 ? "无需填写" : unfinished ? "待完善" : "已填写";
    form.state = count == 0 ? 4 : unfinished ? 3 : 2;
    form.canDeclare = manager.GetCanDeclare();
    if (!form.canDeclare)
        form.checkMessage = manager.GetUnfinishedText() + kStarLine + "\r\n";
    return form;
}

ui::TAttachedForm DonationForm(IKWO_FLSD_JZXXManager& manager, const std::string& sdyf, bool reload) {
    ui::TAttachedForm form;
    manager.Init(sdyf, reload ? "FORCEUPDATE" : "");
    for (int i = 0; i < manager.GetSummeryCount(); ++i)
        if (Ref<IKWO_FLSD_JZXXSummery> summary = manager.GetSummery(i); summary && summary->GetTXZT() == 2)
            ++form.payees;
    form.state = manager.GetSummeryCount() == 0 ? 4 : manager.GetTXZT();
    form.stateText = form.state == 2 ? "已填写" : form.state == 4 ? "无需填写" : "待完善";
    form.canDeclare = manager.IsValid();
    if (!form.canDeclare)
        form.checkMessage = "捐赠情况附表待完善。\r\n" + kStarLine + "\r\n";
    return form;
}

std::vector<ui::TAttachedForm> TFLSDDeclareSource::AttachedForms(bool reload) {
    std::vector<ui::TAttachedForm> forms;
    const std::string sdyf = CurrentSDYF();
    bool equity = false;
    Ref<IKWO_FLSD_CategoryManager> registry = Categories();
    Ref<IKWO_CategoryItems> schedules = registry ? registry->GetFBCategoryItems() : nullptr;
    for (int c = 0; schedules && c < schedules->GetCount(); ++c) {
        Ref<IKWO_CategoryItem> category = schedules->GetCategoryItem(c);
        Ref<IKWO_ReportItems> reports = category ? category->GetReportItems() : nullptr;
        Ref<IKWO_ReportItem> report = reports ? reports->GetReportItem(0) : nullptr;
        if (!report || !report->GetEnable())
            continue;
        ui::TAttachedForm form;
        bool ofEquity = false;
        try {
            Ref<IBusinessObject> manager = report->GetTaxItemManager();
            if (Ref<IKWO_FLSD_JMXXManager> relief = Query<IKWO_FLSD_JMXXManager>(manager)) {
                form = ReliefForm(*relief, sdyf, reload);
            } else if (Ref<IKWO_FLSD_JZXXManager> donations = Query<IKWO_FLSD_JZXXManager>(manager)) {
                form = DonationForm(*donations, sdyf, reload);
            } else if (Ref<IGQZRFB_Manager> records = Query<IGQZRFB_Manager>(manager)) {
                form = ui::GQZRAttachedForm(records.get(), report->GetName(), "", reload);
                ofEquity = true;
            }
        } catch (const std::exception& e) {
            TraceError(std::string("[TFrmFLSDMgr.VSTFLSDFBGrdInitNode]") + e.what());
        }
        equity = equity || ofEquity;
        form.name = report->GetName();
        form.funcCode = report->GetNbFuncCode();
        forms.push_back(std::move(form));
    }
    // Without the equity-transfer forms' manager their row has nothing to fill and opens nothing.
    if (!equity) {
        ui::TAttachedForm form;
        form.name = kEquityFormName;
        form.stateText = "无需填写";
        forms.push_back(std::move(form));
    }
    return forms;
}

void TFLSDDeclareSource::OpenFunction(const std::string& code, const std::string& params, QWidget* caller) {
    ui::CallFunc(code, params, caller, "TFrmFLSDMgr.CallFunc");
}

void TFLSDDeclareSource::Reset() {
    if (Ref<IKWO_FLSD_CategoryManager> registry = Categories())
        registry->ReSet();
}

}  // namespace kwo::flsdscreens
