#include "nonresident/screens/FJMReliefScreens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <filesystem>
#include <set>

#include "declaring/DeclaringTexts.h"
#include "declaring/FillState.h"
#include "declaring/reliefs/JMRecordsIntf.h"
#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "declaring/screens/ReliefWorkbooks.h"
#include "declaring/screens/ScheduleListFrame.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "nonresident/screens/FJMReliefEditors.h"
#include "nonresident/screens/FJMScreenServices.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/ViewRoutines.h"
#include "ui/views/ViewServices.h"

namespace kwo::fjmscreens {

namespace {

constexpr int kOperationColumn = 7;

ui::TScheduleListKind ListKind() {
    ui::TScheduleListKind kind;
    kind.objectName = "TfrmFJMJMSXMgr";
    kind.head = ui::TScheduleHeadPlace::Bordered;
    kind.load = ui::TScheduleLoad::FirstShow;
    // The tabs in their order: reduced tax, the treaty rows, the (hidden) tax-exempt income.
    kind.tabKinds = {0, 2, 1};
    ui::TScheduleListLook& look = kind.look;
    look.title = QString::fromUtf8(kReliefScheduleName);
    look.size = QSize(1004, 640);
    look.monthStyle = "font-weight: bold; font-size: 16pt;";
    look.titleStyle = "font-weight: bold;";
    look.payees = true;
    look.totals = {{"lblJMSE", "减免税额：", true}, {"lblMSSR", "免税收入：", false}};
    look.buttonSize = QSize(72, 30);
    look.pointer = true;
    look.findWidth = 144;
    look.workbooks = look.exportButton = true;
    look.nextWidth = 180;
    look.nextInBar = false;
    look.states = {"全部", "未填写", "已填写", kIncompleteFillText};
    look.tabs = {"减免税额", "税收协定", "免税收入"};
    look.tabLook = ui::TScheduleTabLook::Underlined;
    look.initDelay = 200;
    return kind;
}

QString Money(Amount amount) {
    return QString::fromStdString(GetBaseFuncs()->FormatMoney(2, amount));
}

std::string SDXMName(const std::string& code) {
    try {
        return GetSDXMCodeDict()->GetNameByCode(code);
    } catch (const std::exception&) {
        return code;
    }
}

}  // namespace

QWidget* ShowFJMJMXXList(intptr_t host) {
    TraceScope scope("ShowFJMJMXXList");
    try {
        Ref<IKWO_FJM_JMXXManager> manager = ObtainFJMJMXXManager();
        if (!manager) {
            ui::ShowInfoMessage(kReliefManagerUnavailableText);
            return nullptr;
        }
        return new TfrmFJMJMSXMgr(manager, host);
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowFJMJMXXList]:") + e.what());
        return nullptr;
    }
}

TfrmFJMJMSXMgr::TfrmFJMJMSXMgr(Ref<IKWO_FJM_JMXXManager> manager, intptr_t host)
    : ui::Tfrm_ScheduleList(ListKind(), host), manager_(std::move(manager)) {
    std::string message;
    if (Ref<IFJMDeclareManager> declare = DeclareManager(message)) {
        sdyf_ = declare->GetSDYF();
        declared_ = declare->IsDeclared();
    }
    lblSDYF->setText(ui::MonthCaption(sdyf_));
    condition_ = manager_->NewQueryCondition();
    summaries_ = manager_->NewJMSummarys();
    treaties_ = manager_->NewSSXDItems();
    // The declaration view refreshes its hint without loading the manager again.
    MarkChanged();
    lblJMSE = totalLabels[0];
    lblMSSR = totalLabels[1];
    btnJSSX = tabButtons[0];
    btnSSXD = tabButtons[1];
    btnMSSX = tabButtons[2];
    btnMSSX->hide();
    KWOSpeedButton1 = nextStep;

    QVBoxLayout* layout = ListArea();
    VSTJMSX = ui::NewDeclareGrid(this, {{"工号", 80},
                                        {"姓名", 120},
                                        {"证照类型", 100},
                                        {"证照号码", 160},
                                        {"所得项目", 200},
                                        {"减免税额", 120},
                                        {"填写状态", 100},
                                        {"操作", 100}});
    ui::ApplyGridLayout(*VSTJMSX, "KWO_FJM_JMSXFB_List",
                        {"GH", "XM", "ZZLX", "ZZHM", "SDXM", "JMJE", "TXZT", "CZ"});
    VSTJMSX->setRootIsDecorated(false);
    VSTJMSX->setObjectName(QStringLiteral("VSTJMSX"));
    // The income item takes the room left, so the operation stays under its title.
    VSTJMSX->header()->setStretchLastSection(false);
    VSTJMSX->header()->setSectionResizeMode(4, QHeaderView::Stretch);
    VSTSSXD = ui::NewDeclareGrid(this, {{"工号", 80},
                                        {"姓名", 80},
                                        {"证照类型", 100},
                                        {"证照号码", 150},
                                        {"所得项目", 120},
                                        {"所得类型", 120},
                                        {"协定国家(地区)", 100},
                                        {"税收协定内容", 150},
                                        {"税收协定条款", 150},
                                        {"减免税额", 100},
                                        {"填写状态", 100}});
    ui::ApplyGridLayout(
        *VSTSSXD, "KWO_FJM_SSXDFB_List",
        {"GH", "XM", "ZZLX", "ZZHM", "SDXM", "SDLX", "SSXDMC", "SSXDNR", "SSXDTK", "JMSE", "TXZT"});
    VSTSSXD->setRootIsDecorated(false);
    VSTSSXD->setObjectName(QStringLiteral("VSTSSXD"));
    VSTSSXD->header()->setStretchLastSection(false);
    VSTSSXD->header()->setSectionResizeMode(7, QHeaderView::Stretch);
    VSTSSXD->hide();
    layout->addWidget(VSTJMSX, 1);
    layout->addWidget(VSTSSXD, 1);

    connect(VSTJMSX, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (column == kOperationColumn)
            OpenSummary(VSTJMSX->indexOfTopLevelItem(item));
    });
    VSTJMSX->viewport()->installEventFilter(this);
    connect(VSTJMSX, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OpenSummary(VSTJMSX->indexOfTopLevelItem(item)); });
    connect(VSTSSXD, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) { OpenTreaty(); });
}

TfrmFJMJMSXMgr::~TfrmFJMJMSXMgr() = default;

void TfrmFJMJMSXMgr::Load() {
    if (manager_->Init(sdyf_, "") != 0) {
        ui::ShowInfoMessage(manager_->GetErrorInfo()->GetErrorMsg());
        return;
    }
    RefreshTotals();
    if (reopenSSXD_) {
        reopenSSXD_ = false;
        ShowTab(2);
    } else if (manager_->GetJSSummarys()->GetCount() > 0) {
        ShowTab(0);
    } else if (manager_->GetMSSummarys()->GetCount() > 0) {
        ShowTab(1);
    } else {
        ShowTab(2);
    }
}

void TfrmFJMJMSXMgr::ReopenTreaties() {
    reopenSSXD_ = true;
    tmrInit->start();
}

void TfrmFJMJMSXMgr::RefreshTotals() {
    std::set<std::string> payees;
    Amount reduced, exempt;
    Ref<IKWO_YKYJ_JMSummarys> js = manager_->GetJSSummarys(), ms = manager_->GetMSSummarys();
    Ref<IKWO_FJM_SSXDItems> rows = manager_->GetSSXDItems();
    for (int i = 0; i < js->GetCount(); ++i)
        if (Ref<IKWO_YKYJ_JMSummary> s = js->GetSummary(i); s->GetTXZT() != fsNotFilled) {
            payees.insert(s->GetNSRID());
            reduced += s->GetJMJE();
        }
    for (int i = 0; i < rows->GetCount(); ++i)
        if (Ref<IKWO_FJM_SSXDItem> r = rows->GetItem(i); r->GetTXZT() != fsNotFilled) {
            payees.insert(r->GetNSRID());
            reduced += r->GetJMSE();
        }
    for (int i = 0; i < ms->GetCount(); ++i)
        if (Ref<IKWO_YKYJ_JMSummary> s = ms->GetSummary(i); s->GetTXZT() != fsNotFilled) {
            payees.insert(s->GetNSRID());
            exempt += s->GetJMJE();
        }
    lblRS->setText(QString::number(payees.size()));
    lblJMSE->setText(ui::FormatAmountText(reduced));
    lblMSSR->setText(ui::FormatAmountText(exempt));
}

void TfrmFJMJMSXMgr::ConditionFromSearch(int tab) {
    condition_->SetJMFS(tab);
    bool ok = false;
    const int state = cbxEdtTXZT->currentData().toInt(&ok);
    condition_->SetTXZT(ok ? state : -1);
    condition_->SetGH(QueryBar().edtEdtGH->text().trimmed().toStdString());
    condition_->SetXM(QueryBar().edtEdtXM->text().trimmed().toStdString());
    condition_->SetZZHM(QueryBar().edtEdtZZHM->text().trimmed().toStdString());
}

int TfrmFJMJMSXMgr::LoadTab(int tab) {
    ConditionFromSearch(tab);
    if (manager_->GetInvalidJMSummarys()->GetCount() + manager_->GetInvalidSSXDItems()->GetCount() > 0) {
        // Told only when the rows are really gone.
        if (manager_->ClearZeroList() == 0)
            ui::ShowInfoMessage(kInvalidRowsClearedText);
        else
            ui::ShowErrorRecord("清除失败", manager_->GetErrorInfo().get(), "关闭");
    }
    if (tab == 2) {
        if (manager_->LoadSSXDObjects(condition_.get(), treaties_.get(), nullptr) == -1) {
            TraceError("获取税收协定事项失败：" + manager_->GetErrorInfo()->GetErrorMsg());
            return -1;
        }
        return 0;
    }
    if (manager_->LoadObjects(condition_.get(), summaries_.get(), nullptr) == -1) {
        TraceError(kReliefsReadFailureText + manager_->GetErrorInfo()->GetErrorMsg());
        return -1;
    }
    return 0;
}

void TfrmFJMJMSXMgr::ShowTab(int tab) {
    (tab == 0 ? btnJSSX : tab == 1 ? btnMSSX : btnSSXD)->setChecked(true);
    pc_Import->setVisible(tab != 2);
    if (LoadTab(tab) == -1)
        return;
    tab_ = tab;
    if (tab != 2)
        VSTJMSX->headerItem()->setText(5, tab == 0 ? QStringLiteral("减免税额") : QStringLiteral("免税收入"));
    FillGrid();
}

void TfrmFJMJMSXMgr::FillGrid() {
    const bool treaties = tab_ == 2;
    VSTSSXD->setVisible(treaties);
    VSTJMSX->setVisible(!treaties);
    if (treaties) {
        Ref<IJMXXCodeDict> dict = GetJMXXCodeDict();
        Ref<IGJDQCodeDict> countries = GetGJDQCodeDict();
        const int focused =
            VSTSSXD->currentItem() ? VSTSSXD->indexOfTopLevelItem(VSTSSXD->currentItem()) : -1;
        VSTSSXD->clear();
        for (int i = 0; i < treaties_->GetCount(); ++i) {
            Ref<IKWO_FJM_SSXDItem> r = treaties_->GetItem(i);
            QStringList cells = PayeeCells(r->GetNsr().get());
            cells << QString::fromStdString(SDXMName(r->GetSDXM()))
                  << QString::fromStdString(r->GetXDNR().empty() ? "" : dict->GetIncomeTypeName(r->GetXDNR()))
                  << QString::fromStdString(r->GetXDGJDM().empty() ? ""
                                                                   : countries->GetNameByCode(r->GetXDGJDM()))
                  << QString::fromStdString(r->GetSSXDMCJTK()) << QString::fromStdString(r->GetSSXDTK())
                  << Money(r->GetJMSE()) << QString::fromStdString(FillStateText(r->GetTXZT()));
            auto* item = new QTreeWidgetItem(VSTSSXD, cells);
            item->setTextAlignment(9, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(10, Qt::AlignCenter);
        }
        if (focused >= 0 && focused < VSTSSXD->topLevelItemCount())
            VSTSSXD->setCurrentItem(VSTSSXD->topLevelItem(focused));
        return;
    }
    VSTJMSX->clear();
    for (int i = 0; i < summaries_->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMSummary> s = summaries_->GetSummary(i);
        const int state = s->GetTXZT();
        QStringList cells = PayeeCells(s->GetNsrItem().get());
        cells << QString::fromStdString(SDXMName(s->GetSDXM())) << Money(s->GetJMJE())
              << QString::fromStdString(FillStateText(state))
              << (declared_ || state == fsFilled ? QStringLiteral("查看") : QStringLiteral("填写"));
        auto* item = new QTreeWidgetItem(VSTJMSX, cells);
        item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(6, Qt::AlignCenter);
        item->setTextAlignment(kOperationColumn, Qt::AlignCenter);
        item->setForeground(kOperationColumn, ui::LinkColor());
    }
}

bool TfrmFJMJMSXMgr::eventFilter(QObject* watched, QEvent* event) {
    if (watched == VSTJMSX->viewport() && event->type() == QEvent::MouseMove)
        ui::OperationWordAt(*VSTJMSX, static_cast<QMouseEvent*>(event)->position().toPoint(),
                            kOperationColumn);
    return ui::Tfrm_ScheduleList::eventFilter(watched, event);
}

void TfrmFJMJMSXMgr::Search() {
    if (LoadTab(tab_) == -1)
        TraceError("查询减免事项失败。");
    FillGrid();
}

void TfrmFJMJMSXMgr::OpenSummary(int index) {
    if (tab_ == 2 || index < 0 || index >= summaries_->GetCount())
        return;
    ShowJMSXEdit(this, tab_, summaries_.get(), index);
    RefreshTotals();
    FillGrid();
}

void TfrmFJMJMSXMgr::OpenTreaty() {
    if (!VSTSSXD->currentItem())
        return;
    ShowSSXDEdit(this);
    FillGrid();
}

void TfrmFJMJMSXMgr::DownloadTemplate() {
    TraceScope scope("TfrmJMSXMgr.N_MBXZClick");
    try {
        const std::string file = ui::ReliefTargetFile("非居民减免事项附表", "非居民减免事项附表");
        if (file.empty())
            return;
        if (manager_->ExportTemplate(file, nullptr) == 0)
            ui::ShowInfoMessage("模板下载成功。");
        else if (manager_->GetErrorInfo()->GetErrorMsg().empty())
            ui::ShowInfoMessage("模板下载失败。");
        else
            ui::ShowErrorRecord("模板下载结果", manager_->GetErrorInfo().get(), "关闭");
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmJMSXMgr.N_MBXZClick]") + e.what());
    }
}

void TfrmFJMJMSXMgr::Import() {
    if (tab_ == 2 || !ui::ImportReliefRows(this, *manager_, summaries_.get()))
        return;
    manager_->Init(sdyf_, "");
    RefreshTotals();
    ShowJMSXErrDlg(manager_.get(), manager_->GetInvalidJMSummarys().get(), this);
    if (LoadTab(tab_) == 0)
        FillGrid();
}

void TfrmFJMJMSXMgr::Export() {
    std::string agentName;
    if (Ref<IKjywrInfo> agent = GetKjywrInfo())
        agentName = agent->GetKJYWRMC();
    const std::string file =
        ui::ReliefTargetFile("非居民减免事项附表导出",
                             agentName + "_" + lblSDYF->text().toStdString() + "_非居民所得减免事项附表");
    if (file.empty())
        return;
    const int other = tab_ == 0 ? 1 : 0;
    ConditionFromSearch(other);
    Ref<IKWO_YKYJ_JMSummarys> loaded = manager_->NewJMSummarys();
    if (manager_->LoadObjects(condition_.get(), loaded.get(), nullptr) == -1) {
        const std::string text = kReliefsReadFailureText + manager_->GetErrorInfo()->GetErrorMsg();
        TraceError(text);
        ui::ShowInfoMessage(text);
        return;
    }
    Ref<IKWO_YKYJ_JMSummarys> js = tab_ == 0 ? summaries_ : loaded;
    Ref<IKWO_YKYJ_JMSummarys> ms = tab_ == 0 ? loaded : summaries_;
    Ref<IKWO_FJM_SSXDItems> rows = treaties_;
    if (rows->GetCount() == 0) {
        rows = manager_->NewSSXDItems();
        ConditionFromSearch(2);
        if (manager_->LoadSSXDObjects(condition_.get(), rows.get(), nullptr) == -1) {
            const std::string text = kReliefsReadFailureText + manager_->GetErrorInfo()->GetErrorMsg();
            TraceError(text);
            ui::ShowInfoMessage(text);
            return;
        }
    }
    if (js->GetCount() == 0 && ms->GetCount() == 0 && rows->GetCount() == 0) {
        ui::ShowInfoMessage(NothingToExportText(ui::MonthCaption(sdyf_).toStdString()));
        return;
    }
    if (manager_->ExportObjects(js.get(), ms.get(), rows.get(), file) == 0)
        ui::ShowInfoMessage("导出成功");
    else if (manager_->GetErrorInfo()->GetErrorMsg().empty())
        ui::ShowInfoMessage(kExportFailedText);
    else
        ui::ShowErrorRecord("导出结果", manager_->GetErrorInfo().get(), "关闭");
}

TfrmJMSXErrDlg::TfrmJMSXErrDlg(IKWO_FJM_JMXXManager* manager, IKWO_YKYJ_JMSummarys* list, QWidget* parent)
    : ui::TfrmClearListBase(parent, QStringLiteral("TfrmJMSXErrDlg"), QStringLiteral("错误提示"),
                            QString::fromUtf8(ui::kReliefUnmatchedNote), QMargins(12, 12, 12, 12)),
      manager_(manager),
      list_(list) {
    VSTErrInfo = ui::NewDeclareGrid(
        Body(), {{"工号", 80}, {"姓名", 120}, {"证照类型", 100}, {"证照号码", 160}, {"错误信息", 476}});
    ui::ApplyGridLayout(*VSTErrInfo, "KWO_FJM_JMSXFB_ErrInfo", {"GH", "XM", "ZZLX", "ZZHM", "ERRORMSG"});
    VSTErrInfo->setRootIsDecorated(false);
    VSTErrInfo->setFocusPolicy(Qt::NoFocus);  // a list to read: the buttons keep the keyboard
    for (int i = 0; list_ && i < list_->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMSummary> s = list_->GetSummary(i);
        QStringList cells = PayeeCells(s->GetNsrItem().get());
        cells << QString::fromStdString(ui::ReliefUnmatchedText(s->GetJMFS()));
        new QTreeWidgetItem(VSTErrInfo, cells);
    }
    AddRows(VSTErrInfo, QSize(978, 421), 2);
}

void TfrmJMSXErrDlg::btnClearClick() {
    if (manager_->SaveObjects(list_.get(), "SAVETYPE=DELETE;", nullptr) != 0) {
        ui::ShowErrorRecord("清除失败", manager_->GetErrorInfo().get(), "关闭");
        return;
    }
    list_->Clear();
    done(1);
}

int ShowJMSXErrDlg(IKWO_FJM_JMXXManager* manager, IKWO_YKYJ_JMSummarys* list, QWidget* parent) {
    return manager ? ui::ExecForRows<TfrmJMSXErrDlg>(list, manager, list, parent) : 0;
}

}  // namespace kwo::fjmscreens
