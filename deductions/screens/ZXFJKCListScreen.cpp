#include "deductions/screens/ZXFJKCListScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <filesystem>
#include <optional>

#include "deductions/deductcore/DBYLImpl.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/exchange/ZXFJKCExp.h"
#include "deductions/screens/XiazZdNsrItem.h"
#include "deductions/screens/ZXFJKCEditorParts.h"
#include "deductions/screens/ZXFJKCErrorList.h"
#include "deductions/screens/ZXFJKCImport.h"
#include "deductions/screens/ZXFJKCRecordEditor.h"
#include "deductions/screens/ZXFJKCViewEntry.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/PopMenuControl.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/ViewRoutines.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

template <class I, I* (*Get)()>
IKWO_ZXFJKC_Manager* Manager() {
    return Get();
}

const ZXFJKCListKind kKinds[] = {
    {"08-01-00-00", "ShowFillJXJYReport", "TFrm_ZXFJKCJXJY", "专项附加扣除_继续教育支出管理",
     Manager<IKWO_ZXFJKC_JXJYManager, GetKWO_ZXFJKC_JXJYManager>, "专项附加扣除信息导入模板下载成功！"},
    {"08-02-00-00", "ShowFillZFZJReport", "TFrm_ZXFJKCZFZJ", "专项附加扣除_住房租金支出管理",
     Manager<IKWO_ZXFJKC_ZFZJZCManager, GetKWO_ZXFJKC_ZFZJZCManager>, "专项附加扣除信息导入模版下载成功！"},
    {"08-05-00-00", "ShowFillZFDKReport", "TFrm_ZXFJKCZFDK", "专项附加扣除_住房贷款支出管理",
     Manager<IKWO_ZXFJKC_ZFDKZCManager, GetKWO_ZXFJKC_ZFDKZCManager>, "专项附加扣除信息导入模版下载成功！"},
    {"08-03-00-00", "ShowFillZNJYReport", "TFrm_ZXFJKCZNJY", "专项附加扣除_子女教育支出管理",
     Manager<IKWO_ZXFJKC_ZNJYManager, GetKWO_ZXFJKC_ZNJYManager>, "专项附加扣除信息导入模版下载成功！"},
    {"08-04-00-00", "ShowFillDBYLReport", "Tfrm_ZXFJKCDBYL", "专项附加扣除_大病医疗支出管理",
     Manager<IKWO_ZXFJKC_DBYLManager, GetKWO_ZXFJKC_DBYLManager>, "专项附加扣除信息导入模板下载成功！"},
    {"08-06-00-00", "ShowFillSYLRReport", "Tfrm_ZXFJKCSYLR", "专项附加扣除_赡养老人支出管理",
     Manager<IKWO_ZXFJKC_SYLRManager, GetKWO_ZXFJKC_SYLRManager>, "专项附加扣除信息导入模版下载成功！"},
};

// The grid's first column holds the tick boxes; the column definitions follow it.
constexpr int kDataColumn = 1;

const char* kTip =
    "在任一采集界面进行【导入】、【下载更新】或是选择【导出全部】，均是对所有采集项目的操作，无需重复操作";

// The head's payee: its own, else the payee manager's of its payee id.
Ref<INsrItem> PayeeOf(IKWO_ZXFJKC_SBZB& head) {
    if (Ref<INsrItem> payee = head.GetNsr())
        return payee;
    ITaxNsrManager* payees = GetTaxNsrManager();
    return payees ? payees->FindNsrByID(head.GetNSRID()) : Ref<INsrItem>();
}

std::string DocumentKindName(const std::string& code) {
    try {
        return GetZZLXCodeDict()->GetNameByCode(code);
    } catch (const std::exception&) {
        return code;
    }
}

// What a cell of the list shows, by the column's property; null without a payee (the cell keeps its text).
std::optional<QString> CellText(IKWO_ZXFJKC_SBZB& head, const std::string& prop) {
    Ref<INsrItem> payee = PayeeOf(head);
    if (!payee)
        return std::nullopt;
    std::string text;
    if (prop == "GH")
        text = payee->GetGH();
    else if (prop == "XM")
        text = payee->GetXM();
    else if (prop == "ZZLX")
        text = DocumentKindName(payee->GetZZLX());
    else if (prop == "ZZHM")
        text = payee->GetZZHM();
    else if (prop == "SBZT")
        text = head.GetSBBZText();
    else if (prop == "GXSJ")
        text = head.GetGXSJ().IsZero() ? std::string() : head.GetGXSJ().Format("yyyy/MM/dd hh:nn");
    return QString::fromStdString(text);
}

// The grid reads its values (and sorts) by the texts the list shows.
class TListValues : public Implements<TListValues, IPropValueObject> {
  public:
    PropValue GetPropValue(IInterface* instance, const std::string& prop) override {
        Ref<IKWO_ZXFJKC_SBZB> head = Query<IKWO_ZXFJKC_SBZB>(instance);
        if (!head)
            return {};
        std::optional<QString> text = CellText(*head, prop);
        return text ? PropValue(text->toStdString()) : PropValue();
    }
    bool SetPropValue(IInterface*, const std::string&, const PropValue&) override { return false; }
};

std::string Text(const PropValue& v) {
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

Ref<IProgressView> Progress() {
    Ref<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : Ref<IProgressView>();
}

TKWOSpeedButton* Button(QWidget* parent, QBoxLayout* into, const char* name, const char* caption, int width) {
    TKWOSpeedButton* b = ZXFJKCButton(parent, name, caption, width, 30);
    into->addWidget(b);
    return b;
}

TPopControl* DropDown(QWidget* parent, QBoxLayout* into, const char* name, const char* caption) {
    auto* p = new TPopControl(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->SetText(QString::fromUtf8(caption));
    p->SetItemHeight(28);
    p->SetShowMaxCount(1000);
    p->setFixedSize(96, 30);
    into->addWidget(p);
    return p;
}

QCheckBox* StatusBox(QWidget* parent, QBoxLayout* into, const char* name, const char* caption) {
    auto* c = new TKWOCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(true);
    into->addWidget(c);
    return c;
}

}  // namespace

std::span<const ZXFJKCListKind> ZXFJKCListKinds() {
    return kKinds;
}

TZXFJKCListScreen::TZXFJKCListScreen(const ZXFJKCListKind& kind, QWidget* parent)
    : Tfrm_CustomedViewer(parent), kind_(kind) {
    setObjectName(QString::fromLatin1(kind.className).mid(1));
    // Named and owned, so that whoever waits for the list to settle can see the reload still due.
    tmrInit_.setParent(this);
    tmrInit_.setObjectName(QStringLiteral("tmrInit"));
    tmrInit_.setSingleShot(true);
    tmrInit_.setInterval(10);
    connect(&tmrInit_, &QTimer::timeout, this, [this] { tmrInitTimer(); });
    import_ = new TZXFJKCImport(this);
    connect(import_, &TZXFJKCImport::Finished, this, [this] {
        btn_StopImport_->hide();
        ScheduleReload();
    });
    BuildForm();
    FormCreate();
}

TZXFJKCListScreen::~TZXFJKCListScreen() = default;

void TZXFJKCListScreen::Trace(const char* method, const std::exception& e) const {
    TraceError("[" + std::string(kind_.className) + "." + method + "]" + e.what());
}

void TZXFJKCListScreen::BuildForm() {
    setStyleSheet(QString::fromUtf8("font-family: \"微软雅黑\";"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->setSpacing(6);

    auto* tip = new QWidget(this);
    tip->setObjectName(QStringLiteral("pnlTip"));
    tip->setAttribute(Qt::WA_StyledBackground);
    tip->setStyleSheet(QString::fromUtf8("#pnlTip { background: white; border: 1px solid #3c8ce6; }"));
    auto* tipRow = new QHBoxLayout(tip);
    lbl_NY_ = new QLabel(tip);
    lbl_NY_->setObjectName(QStringLiteral("lbl_NY"));
    lbl_NY_->setStyleSheet(QString::fromUtf8("font-weight: bold; font-size: 16px;"));
    auto* lblWXTS = new QLabel(QString::fromUtf8(kTip), tip);
    lblWXTS->setObjectName(QStringLiteral("lblWXTS"));
    // A long line would hold the whole list as wide as itself.
    lblWXTS->setWordWrap(true);
    tipRow->addWidget(lbl_NY_);
    tipRow->addSpacing(16);
    tipRow->addWidget(lblWXTS, 1);
    page->addWidget(tip);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnl_Operater"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    connect(Button(bar, barRow, "btn_Add", "新增", 72), &TKWOSpeedButton::OnClick, this,
            [this] { btn_AddClick(); });
    btn_Import_ = DropDown(bar, barRow, "btn_Import", "导入");
    // Shown while an import runs: it stops the run.
    btn_StopImport_ = Button(bar, barRow, "btn_StopImport", "取消", 72);
    btn_StopImport_->hide();
    connect(btn_StopImport_, &TKWOSpeedButton::OnClick, this, [this] { import_->Cancel(); });
    connect(Button(bar, barRow, "btn_Delete", "删除", 72), &TKWOSpeedButton::OnClick, this,
            [this] { btn_DeleteClick(); });
    connect(Button(bar, barRow, "btn_SB", "报送", 72), &TKWOSpeedButton::OnClick, this,
            [this] { btn_SBClick(); });
    connect(Button(bar, barRow, "btn_HQFK", "获取反馈", 96), &TKWOSpeedButton::OnClick, this,
            [this] { btn_HQFKClick(); });
    pcDownLoad_ = DropDown(bar, barRow, "pcDownLoad", "下载更新");
    btn_Exp_ = DropDown(bar, barRow, "btn_Exp", "导出");
    barRow->addStretch();
    page->addWidget(bar);

    // Always shown, on two lines, the texts over the states, so that no field has to squeeze over its
    // neighbour on a narrow list (a small screen, a larger scale); its buttons are the list's own.
    TQueryBarLook look;
    look.text.width = 130;
    look.named = true;
    look.bar.arrange = TSearchBarArrange::Lines;
    look.bar.kitFields = true;
    look.bar.margins = QMargins(0, 0, 0, 0);
    look.bar.spacing = 4;
    look.bar.lead = 8;
    look.bar.name = "pnlSearch";
    look.bar.searchButton = false;
    look.own = {{.kind = TSearchFieldKind::Stretch},
                {.kind = TSearchFieldKind::Custom,
                 .make =
                     [this](QWidget* panel) {
                         auto* buttons = new QHBoxLayout;
                         buttons->setContentsMargins(0, 0, 0, 0);
                         connect(Button(panel, buttons, "btnSearch", "查询", 64), &TKWOSpeedButton::OnClick,
                                 this, [this] { btnSearchClick(); });
                         connect(Button(panel, buttons, "btnClear", "重置", 64), &TKWOSpeedButton::OnClick,
                                 this, [this] { btnClearClick(); });
                         return buttons;
                     }},
                {.kind = TSearchFieldKind::Custom,
                 .caption = QStringLiteral("报送状态："),
                 .newLine = true,
                 .make =
                     [this](QWidget* panel) {
                         auto* states = new QHBoxLayout;
                         states->setContentsMargins(0, 0, 0, 0);
                         chkWBS_ = StatusBox(panel, states, "chkWBS", "待报送");
                         chkBSCLZ_ = StatusBox(panel, states, "chkBSCLZ", "待反馈");
                         chkBSCG_ = StatusBox(panel, states, "chkBSCG", "报送成功");
                         chkBSSB_ = StatusBox(panel, states, "chkBSSB", "报送失败");
                         connect(Button(panel, states, "btnQX", "全选", 56), &TKWOSpeedButton::OnClick, this,
                                 [this] { SetStatusBoxes(true); });
                         connect(Button(panel, states, "btnQBX", "全不选", 64), &TKWOSpeedButton::OnClick,
                                 this, [this] { SetStatusBoxes(false); });
                         return states;
                     }},
                {.kind = TSearchFieldKind::Stretch}};
    queryBar_ = TQueryBar(look, this);
    queryBar_.pnlSearchPanel->show();
    page->addWidget(queryBar_.pnlSearchPanel);

    tbcClientPanel_ = new QWidget(this);
    tbcClientPanel_->setObjectName(QStringLiteral("tbcClientPanel"));
    auto* client = new QVBoxLayout(tbcClientPanel_);
    client->setContentsMargins(0, 0, 0, 0);
    page->addWidget(tbcClientPanel_, 1);
}

void TZXFJKCListScreen::FormCreate() {
    try {
        Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo();
        Ref<IBaseFuncs> base = GetBaseFuncs();
        const std::string month = business ? business->GetSDYF() : std::string();
        year_ = base ? base->FormatDateStr(month, "yyyy") : month.substr(0, 4);
        lbl_NY_->setText(QStringLiteral("扣除年度：") + QString::fromStdString(year_));
        setWindowTitle(QString::fromUtf8(kind_.caption));
        manager_ = kind_.manager();
        heads_ = manager_->NewSBZBItems();
        query_ = manager_->NewQuery();
        columns_ = NewColumnInfos();
    } catch (const std::exception& e) {
        Trace("FormCreate", e);
    }
}

void TZXFJKCListScreen::showEvent(QShowEvent* e) {
    Tfrm_CustomedViewer::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    try {
        grid_ = std::make_unique<TVSTGridViewer>(tbcClientPanel_);
        tbcClientPanel_->layout()->addWidget(grid_->Frame());
        grid_->SetStyle(4);
        grid_->SetValueObject(new TListValues);
        TVSTEvents& ev = grid_->Events();
        ev.OnDblClick = [this](IInterface*, int) { VSTDblClickEvent(); };
        ev.OnCompare = [this](const PropValue& a, const PropValue& b, const std::string& prop) {
            return VSTCompareEvent(a, b, prop);
        };
        ev.OnGetText = [this](IInterface*, IInterface* row, QString& text, int column, int) {
            VSTGetTextEvent(row, text, column);
        };
        grid_->Frame()->vstMain->viewport()->installEventFilter(this);
        grid_->Options().MultiSelect = true;
        grid_->Options().ShowSelectAll = true;
        grid_->Options().FooterHeight = grid_->GetRowHeight();
        grid_->ApplyOptions();
        InitPopControl();
        DoInitVSTColumns();
        firstLoad_ = true;
        ScheduleReload();
    } catch (const std::exception& ex) {
        Trace("FormShow", ex);
    }
}

void TZXFJKCListScreen::InitPopControl() {
    auto fill = [](TPopControl* pop, std::initializer_list<std::pair<const char*, const char*>> items) {
        for (const auto& [name, caption] : items)
            pop->AddItem({QString::fromUtf8(caption), QString::fromLatin1(name), true, true});
    };
    fill(btn_Import_, {{"N_ImportFile", "导入文件"}, {"N_ModuleDownload", "模板下载"}});
    fill(btn_Exp_, {{"N_ExpSelect", "选中人员"}, {"N_ExpAll", "全部人员"}});
    fill(pcDownLoad_, {{"N_DLAll", "全部人员"}, {"N_DLSelect", "指定人员"}});
    btn_Import_->OnPopSelect = [this](TPopControl&, const TPopRec& item) {
        if (item.CommandName == QLatin1String("N_ImportFile"))
            N_ImportFileClick();
        else if (item.CommandName == QLatin1String("N_ModuleDownload"))
            N_ModuleDownloadClick();
    };
    btn_Exp_->OnPopSelect = [this](TPopControl&, const TPopRec& item) {
        if (item.CommandName == QLatin1String("N_ExpSelect"))
            N_ExpSelectClick();
        else if (item.CommandName == QLatin1String("N_ExpAll"))
            N_ExpAllClick();
    };
    pcDownLoad_->OnPopSelect = [this](TPopControl&, const TPopRec& item) {
        pcDownLoadPopSelect(item.CommandName.toStdString());
    };
}

void TZXFJKCListScreen::DoInitVSTColumns() {
    grid_->Columns().Clear();
    // The tick boxes that follow the selection.
    TVSTColumn* check = grid_->Columns().Add();
    check->Width = 30;
    check->Fixed = true;
    check->SortKind = 3;
    if (manager_ && columns_) {
        columns_->Clear();
        Ref<IColumnInfos> all = manager_->GetColumnInfos();
        for (int i = 0; all && i < all->GetCount(); ++i) {
            Ref<IColumnInfo> info = all->GetItem(i);
            if (!info || !info->GetVisible())
                continue;
            columns_->Add(info.get());
            InitFooterColumn(*AddColumnFromColumnInfo(*grid_, *info));
        }
    }
    grid_->BuildGrid();
}

void TZXFJKCListScreen::InitFooterColumn(TVSTColumn& column) {
    TVSTFooterColumn& footer = column.FooterColumn();
    if (column.PropName == QLatin1String("GH")) {
        footer.SummaryKind = TSummaryKind::Count;
        footer.Format = QStringLiteral("合计");
        footer.Alignment = 0;
    } else if (column.PropName == QLatin1String("XM")) {
        footer.SummaryKind = TSummaryKind::Count;
        footer.Format = QStringLiteral("记录数：0");
        footer.Alignment = 0;
    }
}

void TZXFJKCListScreen::tmrInitTimer() {
    tmrInit_.stop();
    LoadData();
    ShowGridData();
}

void TZXFJKCListScreen::LoadData() {
    try {
        if (!manager_)
            return;
        Ref<IKWO_ZXFJKC_SBZBItems> invalid;
        if (!manager_->LoadData(year_, heads_, invalid, Progress().get())) {
            ShowZXFJKCError(kind_.caption, manager_->GetErrorInfo().get(), "关闭");
            return;
        }
        // The invalid heads are shown once, at the first load that has some.
        if (firstLoad_ && invalid && invalid->GetCount() > 0) {
            firstLoad_ = false;
            ShowZXFJKCErrorList(invalid.get(), this);
        }
    } catch (const std::exception& e) {
        Trace("LoadData", e);
    }
}

void TZXFJKCListScreen::SetQueryCondition() {
    query_->Reset();
    if (!queryBar_.edtEdtGH->text().isEmpty())
        query_->SetGH(queryBar_.edtEdtGH->text().trimmed().toStdString());
    if (!queryBar_.edtEdtXM->text().isEmpty())
        query_->SetXM(queryBar_.edtEdtXM->text().trimmed().toStdString());
    if (!queryBar_.edtEdtZZHM->text().isEmpty())
        query_->SetZZHM(queryBar_.edtEdtZZHM->text().trimmed().toStdString());
    query_->SetSBZTFlag(0, chkWBS_->isChecked());
    query_->SetSBZTFlag(1, chkBSCLZ_->isChecked());
    query_->SetSBZTFlag(2, chkBSCG_->isChecked());
    query_->SetSBZTFlag(3, chkBSSB_->isChecked());
}

void TZXFJKCListScreen::ShowGridData() {
    if (!grid_ || !heads_ || !query_)
        return;
    try {
        SetQueryCondition();
        grid_->BeginUpdate();
        grid_->DataList().clear();
        Ref<IKWO_ZXFJKC_SBZBItems> shown = heads_->Query(query_.get());
        for (int i = 0; shown && i < shown->GetCount(); ++i)
            grid_->DataList().push_back(Ref<IInterface>(shown->GetSBZB(i).get()));
        grid_->LoadData();
    } catch (const std::exception& e) {
        Trace("ShowGridData", e);
    }
    grid_->EndUpdate();
}

void TZXFJKCListScreen::VSTGetTextEvent(IInterface* row, QString& text, int column) {
    Ref<IKWO_ZXFJKC_SBZB> head = Query<IKWO_ZXFJKC_SBZB>(row);
    const int definition = column - kDataColumn;
    if (!head || definition < 0 || definition >= columns_->GetCount())
        return;
    const std::string prop = columns_->GetItem(definition)->GetPropName();
    if (prop == "CZ") {
        const bool editable = head->GetSBBZ() != -1 && head->GetSXBZ() != 1;
        const int sbbz = head->GetSBBZ();
        const bool feedback = !head->GetFKXX().empty() && (sbbz == 2 || sbbz == 3 || sbbz == 4);
        text = !editable ? QString() : feedback ? QStringLiteral("修改  查看反馈") : QStringLiteral("修改");
        return;
    }
    if (std::optional<QString> cell = CellText(*head, prop))
        text = *cell;
}

int TZXFJKCListScreen::VSTCompareEvent(const PropValue& a, const PropValue& b, const std::string& prop) {
    if (prop != "GH")
        return 0;
    Ref<IBaseFuncs> base = GetBaseFuncs();
    return base ? base->CompareJobNumber(Text(a), Text(b)) : 0;
}

bool TZXFJKCListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && grid_ &&
        watched == grid_->Frame()->vstMain->viewport())
        VSTCellClicked(static_cast<QMouseEvent*>(event)->position().toPoint());
    return Tfrm_CustomedViewer::eventFilter(watched, event);
}

// The operation cell: "修改" at its left edits the row, "查看反馈" right of it shows a failed row's feedback.
void TZXFJKCListScreen::VSTCellClicked(const QPoint& at) {
    try {
        QTableView* view = grid_->Frame()->vstMain;
        const QModelIndex index = view->indexAt(at);
        const int definition = index.column() - kDataColumn;
        if (!index.isValid() || definition < 0 || definition >= columns_->GetCount() ||
            columns_->GetItem(definition)->GetPropName() != "CZ")
            return;
        const std::vector<Ref<IInterface>>& rows = grid_->DataList();
        if (index.row() < 0 || index.row() >= static_cast<int>(rows.size()))
            return;
        Ref<IKWO_ZXFJKC_SBZB> head = Query<IKWO_ZXFJKC_SBZB>(rows[static_cast<size_t>(index.row())].get());
        if (!head || head->GetSBBZ() == -1 || head->GetSXBZ() == 1)
            return;
        const int x = at.x() - view->visualRect(index).left();
        const int editWidth = view->fontMetrics().horizontalAdvance(QStringLiteral("修改 ")) + 4;
        if (x < editWidth)
            VSTDblClickEvent();
        else if (head->GetSBBZ() == 3 && !head->GetFKXX().empty())
            ShowInfoMessage(head->GetFKXX());
    } catch (const std::exception& e) {
        Trace("VSTClickEvent", e);
    }
}

void TZXFJKCListScreen::VSTDblClickEvent() {
    try {
        const std::vector<IInterface*> selected = grid_->GetSelectedList();
        if (selected.empty()) {
            ShowInfoMessage(ui::kNoRowChosenToModifyText);
            return;
        }
        if (selected.size() > 1) {
            ShowInfoMessage("同时只能对一位人员进行修改，您选择了多位，请重新选择。");
            return;
        }
        Ref<IKWO_ZXFJKC_SBZB> head = Query<IKWO_ZXFJKC_SBZB>(selected.front());
        if (!head)
            throw std::runtime_error(ui::kGridWithoutRecordText);
        OpenEditor(head.get());
    } catch (const std::exception& e) {
        Trace("VSTDblClickEvent", e);
    }
}

void TZXFJKCListScreen::btn_AddClick() {
    OpenEditor(nullptr);
}

void TZXFJKCListScreen::OpenEditor(IKWO_ZXFJKC_SBZB* head) {
    const ZXFJKCEditorKind* editor = ZXFJKCEditorKindOf(kind_.code);
    if (!editor)
        return;
    ZXFJKCEditorHooks hooks;
    hooks.saved = [this](int) { ScheduleReload(); };
    hooks.iterate = [this](int direction, bool& isLast, bool& isFirst) {
        return VSTNavigateEvent(direction, isLast, isFirst);
    };
    ShowZXFJKCEditor(*editor, this, head, std::move(hooks));
}

Ref<IKWO_ZXFJKC_SBZB> TZXFJKCListScreen::VSTNavigateEvent(int direction, bool& isLast, bool& isFirst) {
    isLast = false;
    isFirst = false;
    try {
        QTableView* view = grid_->Frame()->vstMain;
        const bool more = direction == 1 ? VSTSelectNextNode(*view) : VSTSelectPrevNode(*view);
        (direction == 1 ? isLast : isFirst) = !more;
        return Query<IKWO_ZXFJKC_SBZB>(grid_->GetFocusedData());
    } catch (const std::exception& e) {
        Trace("VSTNavigateEvent", e);
        return {};
    }
}

void TZXFJKCListScreen::SetStatusBoxes(bool ticked) {
    for (QCheckBox* box : {chkWBS_, chkBSCLZ_, chkBSCG_, chkBSSB_})
        box->setChecked(ticked);
}

void TZXFJKCListScreen::btnSearchClick() {
    LoadData();
    ShowGridData();
}

void TZXFJKCListScreen::btnClearClick() {
    for (QLineEdit* edit : {queryBar_.edtEdtGH, queryBar_.edtEdtXM, queryBar_.edtEdtZZHM})
        edit->clear();
    SetStatusBoxes(true);
}

std::vector<IInterface*> TZXFJKCListScreen::CheckedRows(const char* message) {
    if (!manager_ || !grid_)
        return {};
    std::vector<IInterface*> selected = grid_->GetSelectedList();
    if (selected.empty())
        ShowInfoMessage(message);
    return selected;
}

void TZXFJKCListScreen::btn_DeleteClick() {
    try {
        const std::vector<IInterface*> selected = CheckedRows("请先选择待删除数据！");
        if (selected.empty())
            return;
        Ref<IUIService> ui = GetUIService();
        Ref<IProgressView> progress = Progress();
        const int n = static_cast<int>(selected.size());
        if (n > 500)
            progress->Start("正在检查待删除数据", 100, "进度");
        progress->SetMax(n);
        Ref<IKWO_ZXFJKC_SBZBItems> heads = manager_->NewSBZBItems();
        bool awaitingFeedback = false;
        for (int i = 0; i < n; ++i) {
            Ref<IKWO_ZXFJKC_SBZB> head = Query<IKWO_ZXFJKC_SBZB>(selected[static_cast<size_t>(i)]);
            if (!head)
                continue;
            if (head->GetSBBZ() == 1) {
                awaitingFeedback = true;
                continue;
            }
            heads->AddSBZB(head.get());
            if (i % 50 == 0) {
                progress->SetPosition(i);
                QApplication::processEvents();
            }
        }
        progress->Finish();
        if (heads->GetCount() == 0) {
            ui->ShowInfo("当前无可删除的记录。");
            return;
        }
        if (awaitingFeedback) {
            ui->ShowInfo("待反馈的记录不允许删除，请先【获取反馈】或重新选择。");
            return;
        }
        char question[96];
        std::snprintf(question, sizeof question, "确认删除这【%d】条数据？", heads->GetCount());
        if (!ui->ShowConfirm(question))
            return;
        if (manager_->DeleteObjects(heads.get(), Progress().get())) {
            char done[64];
            std::snprintf(done, sizeof done, "成功删除%d条数据", heads->GetCount());
            ui->ShowInfo(done);
            ScheduleReload();
        } else {
            ShowZXFJKCError(std::string(kind_.caption) + "删除结果", manager_->GetErrorInfo().get(), "关闭");
        }
    } catch (const std::exception& e) {
        Trace("btn_DeleteClick", e);
    }
}

void TZXFJKCListScreen::btn_SBClick() {
    if (grid_ && DeclareInfo(kind_.caption, manager_, *grid_) == 0)
        ScheduleReload();
}

void TZXFJKCListScreen::btn_HQFKClick() {
    try {
        if (!manager_ || !grid_)
            return;
        Ref<IUIService> ui = GetUIService();
        Ref<IKWO_ZXFJKC_SBZBItems> heads = manager_->NewSBZBItems();
        for (const Ref<IInterface>& row : grid_->DataList())
            if (Ref<IKWO_ZXFJKC_SBZB> head = Query<IKWO_ZXFJKC_SBZB>(row.get()); head && head->GetSBBZ() == 1)
                heads->AddSBZB(head.get());
        if (heads->GetCount() == 0) {
            ui->ShowInfo("当前无待反馈的记录需要获取反馈。");
            return;
        }
        if (!ui->ShowConfirm("是否确认要从税务局端获取报送反馈结果信息？"))
            return;
        if (manager_->FeedBack(heads.get(), Progress().get()))
            ui->ShowInfo("获取反馈成功。");
        else
            ShowZXFJKCError(std::string(kind_.caption) + "获取反馈出错", manager_->GetErrorInfo().get(),
                            "关闭");
        ScheduleReload();
    } catch (const std::exception& e) {
        Trace("btn_HQFKClick", e);
    }
}

void TZXFJKCListScreen::pcDownLoadPopSelect(const std::string& item) {
    if ((item == "N_DLAll" && DownloadAllZXFJKC(pcDownLoad_)) ||
        (item == "N_DLSelect" && DownloadChosenZXFJKC(pcDownLoad_, this)))
        ScheduleReload();
}

void TZXFJKCListScreen::N_ImportFileClick() {
    try {
        Ref<IUIService> ui = GetUIService();
        std::string folder;
        if (!ui->SelectFolder(folder, "选择专项附加扣除信息文件夹", ViewHandle(this)) || folder.empty() ||
            !QFileInfo(QString::fromStdString(folder)).isDir())
            return;
        const QStringList files = GetExcelFileList(QString::fromStdString(folder));
        if (files.isEmpty()) {
            ui->ShowInfo("您选择的文件夹下没有Excel文件，请重新选择。");
            return;
        }
        btn_StopImport_->show();
        import_->Start(files, false);
    } catch (const std::exception& e) {
        Trace("N_ImportFileClick", e);
    }
}

void TZXFJKCListScreen::N_ModuleDownloadClick() {
    try {
        Ref<IUIService> ui = GetUIService();
        Ref<ISubAppInfo> app = GetSubAppInfo();
        const QString source = QString::fromStdString(app ? app->GetHelpPath() : std::string()) +
                               QStringLiteral("zy/专项附加扣除信息导入模版.xlsx");
        if (!QFileInfo::exists(source)) {
            ui->ShowInfo(kTemplateMissingText);
            return;
        }
        std::string target = "专项附加扣除信息.xlsx";
        if (!ui->SaveFileDialog(target, "保存", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
            return;
        QString name = QString::fromStdString(target);
        if (QFileInfo(name).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
            name += QStringLiteral(".xlsx");
        Ref<IBaseFuncs> base = GetBaseFuncs();
        if (base && base->IsFileInUse(name.toStdString())) {
            ui->ShowInfo(FileInUseText(QFileInfo(name).fileName().toStdString()));
            return;
        }
        std::error_code ec;
        std::filesystem::copy_file(source.toStdString(), name.toStdString(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (!ec)
            ui->ShowInfo(kind_.templateDone);
    } catch (const std::exception& e) {
        Trace("N_ModuleDownloadClick", e);
    }
}

std::string TZXFJKCListScreen::ExportFolder() {
    Ref<IUIService> ui = GetUIService();
    std::string folder;
    if (!ui->SelectFolder(folder, "选择专项附加扣除信息存储目录", ViewHandle(this)))
        return {};
    if (folder.empty()) {
        ui->ShowInfo("选择专项附加扣除信息存储目录不可用，请重新选择。");
        return {};
    }
    const std::filesystem::path target =
        std::filesystem::path(folder) /
        ("专项附加扣除信息(导出)_" + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString());
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    if (ec) {
        ui->ShowInfo("选择专项附加扣除信息存储目录不可用，请重新选择。");
        return {};
    }
    return target.string() + "/";
}

void TZXFJKCListScreen::Export(IKWO_ZXFJKC_SBZBItems* heads, const std::string& folder) {
    const bool ok = manager_->ExportToExcel(heads, folder, Progress().get());
    ShowZXFJKCError(std::string(kind_.caption) + (ok ? "导出成功" : "导出出错"),
                    manager_->GetErrorInfo().get(), "关闭");
}

void TZXFJKCListScreen::N_ExpAllClick() {
    try {
        if (!manager_)
            return;
        const std::string folder = ExportFolder();
        if (!folder.empty())
            Export(nullptr, folder);
    } catch (const std::exception& e) {
        Trace("N_ExpAllClick", e);
    }
}

void TZXFJKCListScreen::N_ExpSelectClick() {
    try {
        const std::vector<IInterface*> selected = CheckedRows("请选择需要导出的人员记录。");
        if (selected.empty())
            return;
        Ref<IUIService> ui = GetUIService();
        const std::string folder = ExportFolder();
        if (folder.empty())
            return;
        Ref<IKWO_ZXFJKC_SBZBItems> heads = manager_->NewSBZBItems();
        Ref<IProgressView> progress = Progress();
        progress->Start("正在检查数据，请稍后...", 100, "进度");
        progress->SetPosition(0);
        bool dontAsk = false;
        const int n = static_cast<int>(selected.size());
        for (int i = 0; i < n; ++i) {
            Ref<IKWO_ZXFJKC_SBZB> head = Query<IKWO_ZXFJKC_SBZB>(selected[static_cast<size_t>(i)]);
            if (!head)
                continue;
            heads->AddSBZB(head.get());
            progress->SetPosition((i + 1) * 100 / n);
            QApplication::processEvents();
            Ref<INsrItem> payee = PayeeOf(*head);
            std::string question;
            if (dontAsk || !payee || !CheckZXFJKCExportFileExists(folder, payee.get(), question))
                continue;
            if (ui->ShowConfirmEx(question, dontAsk, "不再提示") != 1) {
                progress->Finish();
                return;
            }
        }
        progress->SetPosition(100);
        progress->Finish();
        Export(heads.get(), folder);
    } catch (const std::exception& e) {
        Trace("N_ExpSelectClick", e);
    }
}

}  // namespace kwo::ui
