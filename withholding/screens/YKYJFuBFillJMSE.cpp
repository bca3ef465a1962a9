#include "withholding/screens/YKYJFuBFillJMSE.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>
#include <set>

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

constexpr const char* kTitle = "个人所得税减免事项报告表";

bool Contains(const std::string& text, const QString& typed) {
    return typed.isEmpty() || text.find(typed.toStdString()) != std::string::npos;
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

Tfrm_YKYJFuBFill_JMSE::Tfrm_YKYJFuBFill_JMSE(intptr_t mainView) : mainView_(mainView) {
    setObjectName(QStringLiteral("Tfrm_YKYJFuBFill_JMSE"));
    setWindowTitle(QString::fromUtf8(kTitle));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    sdyf_ = IncomeMonth();
    editable_ = !MonthDeclared();
    if (Ref<IKWO_YKYJ_CategoryManager> category = Category())
        manager_ = category->GetJMXXManager();
    if (manager_) {
        js_ = manager_->NewJMSummarys();
        ms_ = manager_->NewJMSummarys();
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    QHBoxLayout* title =
        AddTitleRow(layout, this, lblBBInfo, lbl_NY, QString::fromUtf8(kTitle), MonthCaption(sdyf_));
    btnFind = BarButton(QStringLiteral("展开查询条件"), this);
    btnFind->setCheckable(true);
    btnEdit = BarButton(QStringLiteral("修改"), this);
    pcImport = ImportDropDown(
        this, [this] { DoImport(); }, [this] { DoDownloadTemplate(); });
    btnExport = BarButton(QStringLiteral("导出"), this);
    btnBack = BarButton(QStringLiteral("返回"), this);
    for (QWidget* w :
         {static_cast<QWidget*>(btnFind), static_cast<QWidget*>(btnEdit), static_cast<QWidget*>(pcImport),
          static_cast<QWidget*>(btnExport), static_cast<QWidget*>(btnBack)})
        title->addWidget(w);

    const SearchPanel search = AddSearchPanel(layout, this,
                                              {{QStringLiteral("工号："), 130, &edtGH},
                                               {QStringLiteral("姓名："), 130, &edtXM},
                                               {QStringLiteral("证照号码："), 160, &edtZZHM}},
                                              QStringLiteral("填写状态："), &cbxTXZT);
    pnlSearchPanel = search.panel;
    btnSearch = search.search;
    btnClear = search.reset;

    auto* totals = new QHBoxLayout;
    AddFigures(totals, this,
               {{"填写人数：", &lblRC, "0", "人"},
                {"减免税额：", &lblJSJE, "0.00", "元"},
                {"免税收入：", &lblMSSR, "0.00", "元"}});
    layout->addLayout(totals);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    btnJS = BarButton(QStringLiteral("减税事项"), this);
    btnMS = BarButton(QStringLiteral("免税事项"), this);
    for (QPushButton* b : {btnJS, btnMS}) {
        b->setCheckable(true);
        b->setFixedWidth(120);
        b->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid #D1D3D8; background: #F4F6F9; }"
                           "QPushButton:checked { background: #1E7FE0; color: white; }"));
        tabs->addWidget(b);
    }
    tabs->addStretch();
    layout->addLayout(tabs);

    auto makeTree = [this](bool exemption, QWidget*& panel) {
        panel = new QWidget(this);
        auto* box = new QVBoxLayout(panel);
        box->setContentsMargins(0, 0, 0, 0);
        QTableWidget* tree =
            ScheduleTable(panel,
                          {QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("证照类型"),
                           QStringLiteral("证照号码"), QStringLiteral("所得项目"),
                           exemption ? QStringLiteral("免税收入") : QStringLiteral("减免税额"),
                           QStringLiteral("填写状态"), QStringLiteral("操作")},
                          {80, 100, 140, 190, 200, 120, 90, 80}, true);
        box->addWidget(tree);
        auto* pictures = new PictureColumn(*tree, 7, false);
        pictures->OnPicture = [this](int, CellPicture) { btnEditClick(); };
        connect(tree, &QTableWidget::cellDoubleClicked, this, [this, tree](int, int) {
            if (!tree->selectionModel()->selectedRows().isEmpty())
                btnEditClick();
        });
        return tree;
    };
    VSTJS = makeTree(false, pnlJS);
    VSTMS = makeTree(true, pnlMS);
    layout->addWidget(pnlJS, 1);
    layout->addWidget(pnlMS, 1);
    pnlMS->hide();
    btnJS->setChecked(true);

    tmrInit = new QTimer(this);
    tmrInit->setSingleShot(true);
    tmrInit->setInterval(10);
    connect(tmrInit, &QTimer::timeout, this, &Tfrm_YKYJFuBFill_JMSE::tmrInitTimer);
    connect(btnEdit, &QPushButton::clicked, this, &Tfrm_YKYJFuBFill_JMSE::btnEditClick);
    connect(btnFind, &QPushButton::clicked, this, &Tfrm_YKYJFuBFill_JMSE::btnFindClick);
    connect(btnSearch, &QPushButton::clicked, this, &Tfrm_YKYJFuBFill_JMSE::btnSearchClick);
    connect(btnClear, &QPushButton::clicked, this, &Tfrm_YKYJFuBFill_JMSE::btnClearClick);
    connect(btnJS, &QPushButton::clicked, this, [this] { ShowTab(false); });
    connect(btnMS, &QPushButton::clicked, this, [this] { ShowTab(true); });
    connect(btnExport, &QPushButton::clicked, this, &Tfrm_YKYJFuBFill_JMSE::btnExportClick);
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_YKYJFuBFill_JMSE::showEvent(QShowEvent* event) {
    ui::Tfrm_CustomedViewer::showEvent(event);
    lbl_NY->setText(MonthCaption(sdyf_));
    btnEdit->setEnabled(editable_);
    FillImportDropDown(*pcImport, editable_);
    pcImport->setEnabled(editable_);
    cbxTXZT->clear();
    cbxTXZT->addItems({QStringLiteral("全部"), QStringLiteral("未填写"), QStringLiteral("已填写"),
                       QStringLiteral("待完善")});
    tmrInit->start();
}

void Tfrm_YKYJFuBFill_JMSE::tmrInitTimer() {
    tmrInit->stop();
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
            ShowTab(true);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJFuBFill_JMSE.LoadData]") + e.what());
    }
}

void Tfrm_YKYJFuBFill_JMSE::RefreshTSL() {
    try {
        lblRC->setText(QString::number(payees_));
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

void Tfrm_YKYJFuBFill_JMSE::ShowTab(bool exemption) {
    exemptionTab_ = exemption;
    btnJS->setChecked(!exemption);
    btnMS->setChecked(exemption);
    pnlJS->setVisible(!exemption);
    pnlMS->setVisible(exemption);
}

void Tfrm_YKYJFuBFill_JMSE::btnFindClick() {
    const bool shown = !pnlSearchPanel->isVisible();
    pnlSearchPanel->setVisible(shown);
    btnFind->setChecked(shown);
    btnFind->setText(shown ? QStringLiteral("收折查询条件") : QStringLiteral("展开查询条件"));
}

void Tfrm_YKYJFuBFill_JMSE::Filter(bool exemption) {
    IKWO_YKYJ_JMSummarys* into = Shown(exemption);
    Ref<IKWO_YKYJ_JMSummarys> from = exemption ? manager_->GetMSSummarys() : manager_->GetJMSummarys();
    into->Clear();
    const QString state = cbxTXZT->currentText();
    for (int i = 0; from && i < from->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMSummary> s = from->GetSummary(i);
        Ref<INsrItem> payee = s->GetNsrItem();
        // A summary without a payee passes every text filter.
        const bool texts =
            !payee || (Contains(payee->GetGH(), edtGH->text()) && Contains(payee->GetXM(), edtXM->text()) &&
                       Contains(payee->GetZZHM(), edtZZHM->text()));
        if (texts && (state == QStringLiteral("全部") || FillStatusText(s->GetTXZT()) == state))
            into->Add(s.get());
    }
}

void Tfrm_YKYJFuBFill_JMSE::btnSearchClick() {
    if (!manager_)
        return;
    Filter(exemptionTab_);
    RefreshTrees();
}

void Tfrm_YKYJFuBFill_JMSE::btnClearClick() {
    edtGH->clear();
    edtXM->clear();
    edtZZHM->clear();
    cbxTXZT->setCurrentIndex(0);
    if (!manager_)
        return;
    for (bool exemption : {false, true}) {
        Ref<IKWO_YKYJ_JMSummarys> from = exemption ? manager_->GetMSSummarys() : manager_->GetJMSummarys();
        Shown(exemption)->Clear();
        for (int i = 0; from && i < from->GetCount(); ++i)
            Shown(exemption)->Add(from->GetSummary(i).get());
    }
    btnSearchClick();
}

Ref<IKWO_YKYJ_JMSummary> Tfrm_YKYJFuBFill_JMSE::NavigateFrom(QTableWidget& tree, bool exemption, bool forward,
                                                             bool& isLast, bool& isFirst) {
    const int row = StepListFocus(tree, forward, isLast, isFirst);
    return Shown(exemption)->GetSummary(row);
}

void Tfrm_YKYJFuBFill_JMSE::btnEditClick() {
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

void Tfrm_YKYJFuBFill_JMSE::btnExportClick() {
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
                                                  lbl_NY->text().toStdString() + "_综合所得减免事项附表");
        if (file.empty())
            return;
        ReportExport(manager_->ExportObjects(js.get(), ms.get(), file), manager_->GetErrorInfo().get());
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJFuBFill.btnExportClick]") + e.what());
    }
}

void Tfrm_YKYJFuBFill_JMSE::DoImport() {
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

void Tfrm_YKYJFuBFill_JMSE::DoDownloadTemplate() {
    try {
        if (!manager_)
            return;
        const std::string file = AskWorkbookTarget("减免事项附表", "减免事项附表");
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
