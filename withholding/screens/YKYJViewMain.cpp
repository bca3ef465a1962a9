#include "withholding/screens/YKYJViewMain.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <exception>
#include <tuple>

#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/managers/ItemManagerIntf.h"
#include "withholding/screens/ErrorItemList.h"
#include "withholding/screens/ExecuteYKYJFunction.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/SelectReport.h"

namespace kwo::ykyjscreens {

namespace {

constexpr int kSeparatorWidth = 10;

// The annual-bonus rows of an agent need the clean-up once, not at every refresh: the user settings
// remember the agents that had it.
constexpr const char* kCleanedSection = "QNJMXBCleaned";

bool Cleaned(int agent) {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    return app && app->ReadUserConfig(kCleanedSection, std::to_string(agent), "") == "1";
}

void MarkCleaned(int agent) {
    if (Ref<ISubAppInfo> app = GetSubAppInfo())
        app->WriteUserConfig(kCleanedSection, std::to_string(agent), "1");
}

int CurrentAgent() {
    IGlobalVars* hub = GetGlobalVars();
    Ref<IKjywrInfo> agent = hub ? hub->GetKjywrInfo() : Ref<IKjywrInfo>();
    return agent ? agent->GetKJYWRID() : 0;
}

// 4 empty, 1 all unfilled, 2 all filled, else 3: what GetListState answers, null counting as empty.
template <class L>
int ListState(const Ref<L>& list) {
    return !list || list->GetCount() == 0 ? 4 : list->GetListState();
}

}  // namespace

Tfrm_YKYJView_Main::Tfrm_YKYJView_Main(intptr_t host) : host_(host) {
    setObjectName(QStringLiteral("Tfrm_YKYJView_Main"));
    setWindowTitle(QStringLiteral("预扣预缴主界面"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(244, 246, 249)));
    pnlMenu = new QWidget(this);
    pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    pnlMenu->setAutoFillBackground(true);
    pnlMenu->setPalette(QPalette(Qt::white));
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    btnTXBB = new ui::TGuideButton(pnlMenu);
    btnTaxCalc = new ui::TGuideButton(pnlMenu);
    btnTXFB = new ui::TGuideButton(pnlMenu);
    btnSBBBS = new ui::TGuideButton(pnlMenu);
    const std::tuple<ui::TGuideButton*, const char*, const char*> captions[] = {
        {btnTXBB, "btnTXBB", kFillIncomeStepCaption},
        {btnTaxCalc, "btnTaxCalc", "2 税款计算"},
        {btnTXFB, "btnTXFB", "3 附表填写"},
        {btnSBBBS, "btnSBBBS", "4 申报表报送"}};
    for (auto [button, name, caption] : captions) {
        button->setObjectName(QLatin1String(name));
        button->SetText(QString::fromUtf8(caption));
        button->SetGuideStyleIndex(1);
    }
    for (QLabel*& separator : separators) {
        separator = new QLabel(QStringLiteral("›"), pnlMenu);
        separator->setAlignment(Qt::AlignCenter);
        separator->setStyleSheet(QStringLiteral("color: #C0C4CC; font-size: 18px;"));
    }
    connect(btnTXBB, &ui::TGuideButton::OnClick, this, &Tfrm_YKYJView_Main::btnTXBBClick);
    connect(btnTaxCalc, &ui::TGuideButton::OnClick, this, &Tfrm_YKYJView_Main::btnTaxCalcClick);
    connect(btnTXFB, &ui::TGuideButton::OnClick, this, &Tfrm_YKYJView_Main::btnTXFBClick);
    connect(btnSBBBS, &ui::TGuideButton::OnClick, this, &Tfrm_YKYJView_Main::btnSBBBSClick);

    sdyf_ = IncomeMonth();
    InitYKYJData();
    RefreshButtons();
}

void Tfrm_YKYJView_Main::ClearDirtyData() {
    TraceScope scope("Tfrm_YKYJView_Main.ClearDirtyData");
    const int agent = CurrentAgent();
    if (Cleaned(agent))
        return;
    IGlobalVars* hub = GetGlobalVars();
    Ref<IDBMechanism> db = hub ? hub->GetDBMechanism() : Ref<IDBMechanism>();
    if (!db)
        return;
    // Declared months keep what was declared: only the agent's months not yet declared are cleaned.
    const std::string where =
        " WHERE KJYWRID = :KJYWRID AND (NJ > 0 OR SYJKBX > 0 OR SYYLBX > 0) AND SDYF NOT IN (SELECT SDYF "
        "FROM "
        "KWO_YKYJ_SBZB WHERE KJYWRID = :KJYWRID AND SBBZ = 2)";
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL("SELECT count(*) FROM KWO_YKYJ_QNJMXB" + where);
    query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent);
    if (!query->Open()) {
        ShowInfo(kDatabaseFailureText);
        return;
    }
    const bool dirty = !query->IsEof() && query->GetFields()->GetField(0)->AsInteger() > 0;
    if (dirty) {
        Ref<IDBCommand> command = db->NewCommand();
        command->SetSQL(
            "UPDATE KWO_YKYJ_QNJMXB SET BQQTKCHJ = BQQTKCHJ - NJ - SYJKBX - SYYLBX, KCJJCHJ = KCJJCHJ - NJ - "
            "SYJKBX - SYYLBX, GXBZ = 1, NJ = 0, SYJKBX = 0, SYYLBX = 0" +
            where);
        command->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent);
        if (!command->Execute()) {
            ShowInfo(kDatabaseFailureText);
            return;
        }
        ShowInfo(
            "根据相关政策规定，全年一次性奖金收入选择单独计算的应纳税额＝全年一次性奖金收入×适用税率－速算扣"
            "除数"
            "。根据上述规定，“企业（职业）年金”、“商业健康保险”和“税延养老保险”均不允许在计算全年一次性奖金前"
            "扣"
            "除，对您已填写的上述扣除项目，系统做了自动清理，并重新计税，您可以重新进入税款计算界面进行确认");
    }
    MarkCleaned(agent);
}

void Tfrm_YKYJView_Main::InitYKYJData() {
    TraceScope scope("Tfrm_YKYJView_Main.InitYKYJData");
    try {
        ClearDirtyData();
        Ref<IKWO_YKYJ_CategoryManager> category = Category();
        if (!category)
            return;
        auto shown = [](auto& manager, int result) {
            if (result != 0 && manager)
                ShowInfo(manager->GetErrorInfo()->GetErrorMsg());
        };
        Ref<IKWO_YKYJ_JMXXManager> reliefs = category->GetJMXXManager();
        Ref<IKWO_YKYJ_SYJKBXManager> health = category->GetSYJKBXManager();
        Ref<IKWO_YKYJ_SYYLBXManager> pension = category->GetSYYLBXManager();
        if (reliefs)
            shown(reliefs, reliefs->Init(sdyf_));
        if (health)
            shown(health, health->Init(sdyf_, 0, false));
        if (pension)
            shown(pension, pension->Init(sdyf_, false));
        const int states[] = {reliefs ? ListState(reliefs->GetJMSummarys()) : 4,
                              reliefs ? ListState(reliefs->GetMSSummarys()) : 4,
                              health ? ListState(health->GetSummaryItems()) : 4,
                              pension ? ListState(pension->GetSummaryItems()) : 4};
        scheduleState_ = 4;
        for (int s : states)
            if (s != 2 && s != 4)
                scheduleState_ = 3;

        ReadCalcFlags(*category);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJView_Main.InitYKYJData]") + e.what());
    }
}

void Tfrm_YKYJView_Main::ReadCalcFlags(IKWO_YKYJ_CategoryManager& category) {
    Ref<IYKYJDeclareManager> declare = category.GetDeclareManager();
    Ref<IKWO_DeclareInfo> info = declare ? declare->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
    const int sbbz = info ? info->GetSBBZ() : 0;
    const int sbfkbz = info ? info->GetSBFKBZ() : 0;
    recalc_ = 0;
    if (sbbz != 2) {
        IServiceFactory* factory = GetServiceFactory();
        Ref<IYKYJTaxCalcManager> calc = factory ? factory->Create<IYKYJTaxCalcManager>() : nullptr;
        Ref<INsrItems> uncalculated = calc ? calc->UnCalcClerkList() : Ref<INsrItems>();
        recalc_ = uncalculated && uncalculated->GetCount() > 0 ? 1 : 0;
    }
    feedback_ = sbfkbz == 5 || (sbfkbz == 0 && sbbz == 2) ? 1 : 0;
}

void Tfrm_YKYJView_Main::RefreshButtons() {
    auto mark = [](ui::TGuideButton* button, bool attention, const char* hint) {
        button->SetGuideStyleIndex(attention ? 0 : 1);
        button->SetTextEx(attention ? QString::fromUtf8(hint) : QString());
    };
    mark(btnTXFB, scheduleState_ == 3, "(有附表待完善)");
    mark(btnTaxCalc, recalc_ == 1, "(请重新计税)");
    mark(btnSBBBS, feedback_ == 1, "(请及时获取反馈)");
    LayoutButtons();
}

void Tfrm_YKYJView_Main::LayoutButtons() {
    const int width = (this->width() - kMenuPadLeft - kMenuPadRight - 3 * kSeparatorWidth) / 4;
    ui::TGuideButton* buttons[] = {btnTXBB, btnTaxCalc, btnTXFB, btnSBBBS};
    // Steps too narrow for a hint beside their caption (a laptop's screen at 1.25x or 1.5x) grow to
    // put it under the caption, whole.
    int height = kMenuHeight - 12;
    for (ui::TGuideButton* button : buttons)
        height = std::max(height, button->HeightForTexts(width));
    pnlMenu->setGeometry(0, 0, this->width(), kMenuPadTop + height + 12);
    pnlMain->setGeometry(0, pnlMenu->height(), this->width(),
                         std::max(0, this->height() - pnlMenu->height()));
    int x = kMenuPadLeft;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            separators[static_cast<size_t>(i - 1)]->setGeometry(x, kMenuPadTop, kSeparatorWidth, height);
            x += kSeparatorWidth;
        }
        buttons[i]->setGeometry(x, kMenuPadTop, width, height);
        x += width;
    }
    for (QWidget* child : pnlMain->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(pnlMain->rect());
}

void Tfrm_YKYJView_Main::resizeEvent(QResizeEvent* event) {
    ui::Tfrm_ViewBase::resizeEvent(event);
    LayoutButtons();
}

void Tfrm_YKYJView_Main::showEvent(QShowEvent* event) {
    ui::Tfrm_ViewBase::showEvent(event);
    if (shown_) {
        // Back in front after another page: a payee changed there may have made the month's figures
        // stale, and no screen of this module was told.
        try {
            if (Ref<IKWO_YKYJ_CategoryManager> category = Category()) {
                ReadCalcFlags(*category);
                RefreshButtons();
            }
        } catch (const std::exception& e) {
            TraceError(std::string("[Tfrm_YKYJView_Main.FormShow]") + e.what());
        }
        return;
    }
    shown_ = true;
    LayoutButtons();
    btnTXBBClick();
    Ref<IStageBridge> bridge;
    try {
        bridge = GetStageBridge();
    } catch (const std::exception&) {
    }
    const bool withoutDeclaring = bridge && bridge->CheckSubAppCanUse("22");
    btnSBBBS->setVisible(!withoutDeclaring);
    separators[2]->setVisible(!withoutDeclaring);
}

bool Tfrm_YKYJView_Main::event(QEvent* e) {
    if (e->type() == static_cast<QEvent::Type>(CONST_UI_MSG_RefreshMain)) {
        TraceMessage("[Tfrm_YKYJView_Main.WndProc]: CONST_UI_MSG_RefreshMain");
        InitYKYJData();
        RefreshButtons();
        for (const char* code : {"06-02-00-00", "06-03-00-00"})
            if (auto* choice = qobject_cast<TSelectReportBase*>(StepInstance(code))) {
                choice->InitNodeItems();
                choice->RefreshUI();
            }
        return true;
    }
    return ui::Tfrm_ViewBase::event(e);
}

void Tfrm_YKYJView_Main::Press(ui::TGuideButton* button) {
    for (ui::TGuideButton* b : {btnTXBB, btnTaxCalc, btnTXFB, btnSBBBS})
        b->SetDown(b == button);
}

void Tfrm_YKYJView_Main::OpenStep(const std::string& code) {
    ShowYKYJStep(host_, pnlMain, SetParamValue("", "Code", code));
}

void Tfrm_YKYJView_Main::GoToStep(ui::TGuideButton* button, const char* code, const char* method,
                                  const std::function<bool()>& before) {
    try {
        if (button->Down() || (before && !before()))
            return;
        Press(button);
        OpenStep(code);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJView_Main.") + method + "]" + e.what());
    }
}

void Tfrm_YKYJView_Main::btnTXBBClick() {
    GoToStep(btnTXBB, "06-02-00-00", "btnTXBBClick");
}

bool Tfrm_YKYJView_Main::AskForSpecialDeductions() {
    if (MonthDeclared())
        return false;
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    Ref<IKWO_YKYJ_TaxItemManagerGZXJEx> wages =
        category ? Query<IKWO_YKYJ_TaxItemManagerGZXJEx>(category->GetTaxItemManagerGZXJ()) : nullptr;
    if (!wages || wages->GetSBRS() <= 0 || wages->GetTotalZXFJKCHJLJ() > Amount())
        return false;
    const SpecialDeductionRecords records = IsExistZXFJKCInfos(sdyf_.substr(0, 4));
    if (!records.available || !records.exist)
        return false;
    if (!AskConfirm(
            "本次申报表未填写专项附加扣除，点击【确定】按钮进行手工填写或自动预填，点击【取消】则继续算税。"))
        return false;
    std::string params = SetParamValue("", "SDXM", "0101");
    params = SetParamValue(params, "Code", "06-02-01-00");
    params = SetParamValue(params, "NbFuncCode", "06-02-01-00");
    params = SetParamValue(params, "FYKYJMainForm", std::to_string(ui::ViewHandle(this)));
    params = SetParamValue(params, "PrevFuncCode", "Q4700-06-01-00-00");
    ShowYKYJStep(host_, pnlMain, params);
    return true;
}

void Tfrm_YKYJView_Main::btnTaxCalcClick() {
    GoToStep(btnTaxCalc, "06-04-00-00", "btnTaxCalcClick", [this] { return !AskForSpecialDeductions(); });
}

void Tfrm_YKYJView_Main::btnTXFBClick() {
    GoToStep(btnTXFB, "06-03-00-00", "btnTXFBClick");
}

void Tfrm_YKYJView_Main::CleanSchedulesBeforeDeclaring() {
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    // A declared month keeps the policies it was declared with.
    if (!category || MonthDeclared())
        return;
    // Reduction details that match no reduction or exemption are listed for the clerk to clear.
    if (Ref<IKWO_YKYJ_JMXXManager> reliefs = category->GetJMXXManager(); reliefs && reliefs->Init(sdyf_) == 0)
        ShowErrorJMSXItemList("减免事项", reliefs.get(), reliefs->GetOrphanSummarys().get());
    // Only rows that were there are reported as cleared.
    auto clean = [](auto manager, const char* message) {
        if (!manager || !manager->GetSummaryItems() || manager->GetSummaryItems()->GetCount() == 0)
            return;
        const bool zeroRows = manager->GetZeroList() && manager->GetZeroList()->GetCount() > 0;
        if (manager->ClearZeroList() == 0 && zeroRows)
            ShowInfo(message);
    };
    clean(category->GetSYJKBXManager(), "商业健康保险附表本月存在无效数据，已经自动清除。");
    clean(category->GetSYYLBXManager(), "税延养老保险附表本月存在无效数据，已经自动清除。");
}

void Tfrm_YKYJView_Main::btnSBBBSClick() {
    GoToStep(btnSBBBS, "06-05-00-00", "btnSBBBSClick", [this] {
        CleanSchedulesBeforeDeclaring();
        return true;
    });
}

}  // namespace kwo::ykyjscreens
