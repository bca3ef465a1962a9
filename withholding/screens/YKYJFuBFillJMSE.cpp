#include "withholding/screens/YKYJFuBFillJMSE.h"

#include <exception>
#include <set>

#include "declaring/DeclaringTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/services/UIServiceIntf.h"
#include "ui/views/VSTColumns.h"
#include "withholding/screens/ErrorItemList.h"
#include "withholding/screens/ScreenParts.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/YKYJJMSEEdit.h"

namespace kwo::ykyjscreens {

namespace {

bool Contains(const std::string& text, const QString& typed) {
    return typed.isEmpty() || text.find(typed.toStdString()) != std::string::npos;
}

ui::TScheduleListKind ListKind() {
    ui::TScheduleListKind kind;
    kind.objectName = "Tfrm_YKYJFuBFill_JMSE";
    kind.load = ui::TScheduleLoad::EachShow;
    kind.margins = QMargins(16, 8, 16, 8);
    ui::TScheduleListLook& look = kind.look;
    look.title = QStringLiteral("个人所得税减免事项报告表");
    look.month = MonthCaption(IncomeMonth());
    look.size = QSize(1100, 640);
    look.monthStyle = "color: #666666;";
    look.titleStyle = "font-size: 16px; font-weight: bold; color: #333333;";
    look.payees = true;
    look.totals = {{"lblJSJE", "减免税额：", true}, {"lblMSSR", "免税收入：", true}};
    look.buttonSize = QSize(72, 30);
    look.pointer = true;
    look.editButton = look.workbooks = look.exportButton = true;
    look.states = {"全部", "未填写", "已填写", "待完善"};
    look.tabs = {"减税事项", "免税事项"};
    look.initDelay = 10;
    return kind;
}

}  // namespace

intptr_t MainViewParam(const std::string& params) {
    const std::string main = GetParamValue(params, "FYKYJMainForm");
    try {
        size_t used = 0;
        const long long handle = std::stoll(main, &used);
        return used == main.size() ? static_cast<intptr_t>(handle) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

Tfrm_YKYJFuBFill_JMSE* ShowJMFuBInfoExt(const std::string& params) {
    return new Tfrm_YKYJFuBFill_JMSE(MainViewParam(params));
}

Tfrm_YKYJFuBFill_JMSE::Tfrm_YKYJFuBFill_JMSE(intptr_t mainView)
    : ui::Tfrm_ScheduleList(ListKind(), 0), mainView_(mainView) {
    sdyf_ = IncomeMonth();
    editable_ = !MonthDeclared();
    if (Ref<IKWO_YKYJ_CategoryManager> category = Category())
        manager_ = category->GetJMXXManager();
    if (manager_) {
        js_ = manager_->NewJMSummarys();
        ms_ = manager_->NewJMSummarys();
    }
    lblJSJE = totalLabels[0];
    lblMSSR = totalLabels[1];

    auto makeTree = [this](bool exemption) {
        QTableWidget* tree =
            ScheduleTable(this,
                          {QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("证照类型"),
                           QStringLiteral("证照号码"), QStringLiteral("所得项目"),
                           exemption ? QStringLiteral("免税收入") : QStringLiteral("减免税额"),
                           QStringLiteral("填写状态"), QStringLiteral("操作")},
                          {80, 100, 140, 190, 200, 120, 90, 80}, true);
        ListArea()->addWidget(tree, 1);
        auto* pictures = new PictureColumn(*tree, 7, false);
        pictures->OnPicture = [this](int, CellPicture) { Edit(); };
        connect(tree, &QTableWidget::cellDoubleClicked, this, [this, tree](int, int) {
            if (!tree->selectionModel()->selectedRows().isEmpty())
                Edit();
        });
        return tree;
    };
    VSTJS = makeTree(false);
    VSTMS = makeTree(true);
    VSTMS->hide();
}

void Tfrm_YKYJFuBFill_JMSE::showEvent(QShowEvent* event) {
    lblSDYF->setText(MonthCaption(sdyf_));
    btnEdit->setEnabled(editable_);
    importFile->setEnabled(editable_);
    pc_Import->setEnabled(editable_);
    cbxEdtTXZT->setCurrentIndex(0);
    ui::Tfrm_ScheduleList::showEvent(event);
}

void Tfrm_YKYJFuBFill_JMSE::Load() {
    LoadData();
    RefreshTSL();
    RefreshTrees();
    if (manager_ && editable_ && manager_->GetMSSummarys() && manager_->GetMSSummarys()->GetCount() > 0)
        ShowInfo(
            "尊敬的扣缴义务人：\r\n    "
            "鉴于您已填写减免税额，如果您已在税务机关办理相应的减免税备案，请忽略该提示；如果未在税务机关办理"
            "过"
            "相关备案，需要您前往相应的税务机关办理税收减免备案，但不影响您本次申报。");
}

void Tfrm_YKYJFuBFill_JMSE::LoadData() {
    try {
        if (!manager_)
            return;
        if (manager_->Init(sdyf_, 0) != 0) {
            ShowInfo(manager_->GetErrorInfo()->GetErrorMsg());
            return;
        }
        payees_ = 0;
        jsTotal_ = Amount();
        msTotal_ = Amount();
        std::set<std::string> payees;
        auto take = [&payees](IKWO_YKYJ_JMSummarys* from, IKWO_YKYJ_JMSummarys* into, Amount& total) {
            into->Clear();
            for (int i = 0; from && i < from->GetCount(); ++i) {
                Ref<IKWO_YKYJ_JMSummary> s = from->GetSummary(i);
                if (s->GetTXZT() != 1) {
                    payees.insert(s->GetNSRID());
                    total = (total + s->GetJMJE()).Round(4);
                }
                into->Add(s.get());
            }
        };
        take(manager_->GetJMSummarys().get(), js_.get(), jsTotal_);
        take(manager_->GetMSSummarys().get(), ms_.get(), msTotal_);
        payees_ = static_cast<int>(payees.size());
        if (Ref<IKWO_YKYJ_JMSummarys> orphans = manager_->GetOrphanSummarys();
            orphans && orphans->GetCount() > 0)
            ShowErrorJMSXItemList(lblBBInfo->text().toStdString(), manager_.get(), orphans.get());
        if (js_->GetCount() == 0 && ms_->GetCount() > 0)
            ShowTab(1);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJFuBFill_JMSE.LoadData]") + e.what());
    }
}

void Tfrm_YKYJFuBFill_JMSE::RefreshTSL() {
    try {
        lblRS->setText(QString::number(payees_));
        lblJSJE->setText(ui::FormatAmountText(jsTotal_.Round(2)));
        lblMSSR->setText(ui::FormatAmountText(msTotal_.Round(2)));
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJFuBFill_JMSE.RefreshTSL]") + e.what());
    }
}

void Tfrm_YKYJFuBFill_JMSE::RefreshTrees() {
    RefreshTree(false);
    RefreshTree(true);
}

void Tfrm_YKYJFuBFill_JMSE::RefreshTree(bool exemption) {
    QTableWidget* tree = Tree(exemption);
    IKWO_YKYJ_JMSummarys* rows = Shown(exemption);
    const int current = tree->currentRow();
    tree->setUpdatesEnabled(false);
    tree->clearContents();
    tree->setRowCount(rows ? rows->GetCount() : 0);
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
    for (int r = 0; rows && r < rows->GetCount(); ++r) {
        Ref<IKWO_YKYJ_JMSummary> s = rows->GetSummary(r);
        Ref<INsrItem> payee = s->GetNsrItem();
        const bool mark = HighlightedStatus(s->GetTXZT());
        const QString texts[] = {
            payee ? QString::fromStdString(payee->GetGH()) : QString(),
            payee ? QString::fromStdString(payee->GetXM()) : QString(),
            payee && kinds ? QString::fromStdString(kinds->GetNameByCode(payee->GetZZLX())) : QString(),
            payee ? QString::fromStdString(payee->GetZZHM()) : QString(),
            items ? QString::fromStdString(items->GetNameByCode(s->GetSDXM())) : QString(),
            ui::FormatAmountText(s->GetJMJE().Round(2)),
            FillStatusText(s->GetTXZT()),
            QString()};
        for (int c = 0; c < 8; ++c)
            SetScheduleCell(*tree, r, c, texts[c], c == 5, mark);
    }
    if (current >= 0 && current < tree->rowCount())
        tree->setCurrentCell(current, 0);
    tree->setUpdatesEnabled(true);
}

void Tfrm_YKYJFuBFill_JMSE::ShowTab(int kind) {
    exemptionTab_ = kind == 1;
    tabButtons[exemptionTab_ ? 1 : 0]->setChecked(true);
    VSTJS->setVisible(!exemptionTab_);
    VSTMS->setVisible(exemptionTab_);
}

void Tfrm_YKYJFuBFill_JMSE::Filter(bool exemption) {
    IKWO_YKYJ_JMSummarys* into = Shown(exemption);
    Ref<IKWO_YKYJ_JMSummarys> from = exemption ? manager_->GetMSSummarys() : manager_->GetJMSummarys();
    into->Clear();
    const QString state = cbxEdtTXZT->currentText();
    for (int i = 0; from && i < from->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMSummary> s = from->GetSummary(i);
        Ref<INsrItem> payee = s->GetNsrItem();
        // A summary without a payee passes every text filter.
        const bool texts = !payee || (Contains(payee->GetGH(), QueryBar().edtEdtGH->text()) &&
                                      Contains(payee->GetXM(), QueryBar().edtEdtXM->text()) &&
                                      Contains(payee->GetZZHM(), QueryBar().edtEdtZZHM->text()));
        if (texts && (state == QStringLiteral("全部") || FillStatusText(s->GetTXZT()) == state))
            into->Add(s.get());
    }
}

void Tfrm_YKYJFuBFill_JMSE::Search() {
    if (!manager_)
        return;
    Filter(exemptionTab_);
    RefreshTrees();
}

void Tfrm_YKYJFuBFill_JMSE::ClearSearch() {
    ui::Tfrm_ScheduleList::ClearSearch();
    if (!manager_)
        return;
    for (bool exemption : {false, true}) {
        Ref<IKWO_YKYJ_JMSummarys> from = exemption ? manager_->GetMSSummarys() : manager_->GetJMSummarys();
        Shown(exemption)->Clear();
        for (int i = 0; from && i < from->GetCount(); ++i)
            Shown(exemption)->Add(from->GetSummary(i).get());
    }
    Search();
}

Ref<IKWO_YKYJ_JMSummary> Tfrm_YKYJFuBFill_JMSE::NavigateFrom(QTableWidget& tree, bool exemption, bool forward,
                                                             bool& isLast, bool& isFirst) {
    const int row = StepListFocus(tree, forward, isLast, isFirst);
    return Shown(exemption)->GetSummary(row);
}

void Tfrm_YKYJFuBFill_JMSE::Edit() {
    const bool exemption = exemptionTab_;
    QTableWidget* tree = Tree(exemption);
    const int row = tree->currentRow();
    if (row < 0 || !Shown(exemption))
        return;
    if (tree->selectionModel()->selectedRows().isEmpty()) {
        ShowInfo(exemption ? "请选择需要修改的免税收入。" : "请选择需要修改的减免税额。");
        return;
    }
    Ref<IKWO_YKYJ_JMSummary> summary = Shown(exemption)->GetSummary(row);
    if (!summary)
        return;
    ShowJMSEEdit(
        summary.get(), editable_, [this] { PostRefreshMain(mainView_); },
        [this, tree, exemption](bool forward, bool& isLast, bool& isFirst) {
            return NavigateFrom(*tree, exemption, forward, isLast, isFirst);
        });
    RefreshTrees();
}

void Tfrm_YKYJFuBFill_JMSE::Export() {
    try {
        if (!manager_)
            return;
        Ref<IKWO_YKYJ_JMSummarys> js = manager_->GetJMSummarys();
        Ref<IKWO_YKYJ_JMSummarys> ms = manager_->GetMSSummarys();
        if ((!js || js->GetCount() == 0) && (!ms || ms->GetCount() == 0)) {
            ShowInfo("您" + MonthCaption(sdyf_).toStdString() + "无减免事项和税收协定记录。");
            return;
        }
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const std::string file =
            AskWorkbookTarget("减免信息保存", (agent ? agent->GetKJYWRMC() : std::string()) + "_" +
                                                  lblSDYF->text().toStdString() + "_综合所得减免事项附表");
        if (file.empty())
            return;
        ReportExport(manager_->ExportObjects(js.get(), ms.get(), file), manager_->GetErrorInfo().get());
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJFuBFill.btnExportClick]") + e.what());
    }
}

void Tfrm_YKYJFuBFill_JMSE::Import() {
    try {
        if (!manager_ || !editable_)
            return;
        const std::string file = AskImportWorkbook();
        if (file.empty())
            return;
        Ref<IUIService> ui = GetUIService();
        Ref<IKWO_YKYJ_JMSummarys> imported = manager_->NewJMSummarys();
        if (manager_->ImportJMFromFile(file, imported, ui ? ui->GetProgressView().get() : nullptr) != 0) {
            ShowInfo(manager_->GetErrorInfo()->GetErrorMsg());
            return;
        }
        if (!imported || imported->GetCount() == 0) {
            ShowErrorRecord("导入结果", manager_->GetErrorInfo().get(), "关闭");
            return;
        }
        if (!ConfirmImport(manager_->GetErrorInfo().get()))
            return;
        Ref<IProgressView> progress = ui ? ui->GetProgressView() : Ref<IProgressView>();
        if (manager_->SaveObjects(imported.get(), 0, progress.get()) != 0) {
            ShowInfo("导入失败");
            return;
        }
        // The imported amounts change what the main view's steps show.
        PostRefreshMain(mainView_);
        ShowInfo("导入成功");
        LoadData();
        RefreshTSL();
        RefreshTrees();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJFuBFill_JMSE.DoImport]") + e.what());
    }
}

void Tfrm_YKYJFuBFill_JMSE::DownloadTemplate() {
    try {
        if (!manager_)
            return;
        const std::string file = AskWorkbookTarget(kReliefScheduleName, kReliefScheduleName);
        if (file.empty())
            return;
        Ref<IUIService> ui = GetUIService();
        ReportExport(manager_->ExportTemplate(file, ui ? ui->GetProgressView().get() : nullptr),
                     manager_->GetErrorInfo().get());
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJFuBFill_JMSE.DoDownloadTemplate]") + e.what());
    }
}

}  // namespace kwo::ykyjscreens
