#include "shell/newshell/QuillonView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"
#include "shell/newshell/BaseInfoFrames.h"
#include "shell/newshell/HomePage.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::shell {

namespace {

enum Column {
    kCheck,
    kNo,
    kTaxNo,
    kName,
    kDepartment,
    kDepartmentState,
    kDeclared,
    kRemark,
    kEnter,
    kColumns
};

}  // namespace

bool IsDeclared(const DeclareState& s) {
    return s.sbbz == 2 && (s.sbfkbz != 3 || s.kkfkbz == 0 || s.kkfkbz == 1 || s.kkfkbz == 3);
}

int CountDeclared(const std::vector<DeclareState>& states, const std::vector<CompanyEntry>& displayed) {
    int count = 0;
    for (const CompanyEntry& agent : displayed)
        for (const DeclareState& s : states)
            if (s.agent == agent.id) {
                count += IsDeclared(s);
                break;
            }
    return count;
}

std::string DepartmentText(const CompanyEntry& a) {
    return a.departmentFiling == 1 && a.departmentEnabled ? a.departmentName + "[" + a.departmentNo + "]"
                                                          : "";
}

std::string DepartmentState(const CompanyEntry& a) {
    return a.departmentFiling != 1 ? "未备案" : a.departmentEnabled ? "已启用" : "未启用";
}

bool EnterSwitches(int rowAgent, int currentAgent, const std::string& currentRemark) {
    return rowAgent != currentAgent || currentRemark == "UnLocalInit";
}

TFrmQuillonView::TFrmQuillonView(Ref<IDKDJCompanyManager> companies, QWidget* parent)
    : Tfrm_CustomDlgNew(parent), companies_(ShellCompanies(std::move(companies))) {
    setObjectName(QStringLiteral("FrmQuillonView"));
    SetTitle(QStringLiteral("单位管理"));
    SetClientSize(868, 443);
    pnl_Bottom->hide();
    auto* v = new QVBoxLayout(Body());
    auto* search = new QHBoxLayout;
    edtNSRSBH = new QLineEdit(Body());
    edtNSRMC = new QLineEdit(Body());
    btnSearch = new QPushButton(QStringLiteral("查询"), Body());
    lbl_QYZS = new QLabel(QStringLiteral("0"), Body());
    lbl_YSB = new QLabel(QStringLiteral("0"), Body());
    lbl_WSB = new QLabel(QStringLiteral("0"), Body());
    search->addWidget(new QLabel(QString::fromUtf8(ui::kTaxNumberCaption), Body()));
    search->addWidget(edtNSRSBH);
    search->addWidget(new QLabel(QString::fromUtf8(kTaxpayerNameCaption), Body()));
    search->addWidget(edtNSRMC);
    search->addWidget(btnSearch);
    search->addStretch();
    for (auto [caption, label] :
         {std::pair{"个税企业总数", lbl_QYZS}, {"已申报数", lbl_YSB}, {"未申报数", lbl_WSB}}) {
        search->addWidget(new QLabel(QString::fromUtf8(caption), Body()));
        label->setStyleSheet(QStringLiteral("color: #FF6600; font-weight: bold;"));
        search->addWidget(label);
    }
    v->addLayout(search);
    auto* tools = new QHBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("添加"), Body());
    btnDelete = new QPushButton(QStringLiteral("删除"), Body());
    chbAll = new QCheckBox(QStringLiteral("全选"), Body());
    tools->addWidget(chbAll);
    tools->addWidget(btnAdd);
    tools->addWidget(btnDelete);
    tools->addStretch();
    v->addLayout(tools);
    VSTMain = new QTableWidget(0, kColumns, Body());
    VSTMain->setHorizontalHeaderLabels({"", "序号", ui::kTaxNumberColumn, "纳税人名称", "部门",
                                        kDepartmentsCaption, "综合所得申报状态", "备注", "操作"});
    const int widths[kColumns] = {30, 50, 190, 240, 150, 100, 128, 110, 70};
    for (int c = 0; c < kColumns; ++c)
        VSTMain->setColumnWidth(c, widths[c]);
    VSTMain->verticalHeader()->hide();
    VSTMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSTMain->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VSTMain->verticalHeader()->setDefaultSectionSize(40);
    v->addWidget(VSTMain, 1);
    connect(btnSearch, &QPushButton::clicked, this, &TFrmQuillonView::Refresh);
    connect(btnDelete, &QPushButton::clicked, this, &TFrmQuillonView::DeleteChecked);
    connect(btnAdd, &QPushButton::clicked, this, &TFrmQuillonView::AddCompany);
    // The ticks follow the selection: one handler at a time writes them, the others wait (ticking_).
    connect(chbAll, &QCheckBox::clicked, this, [this](bool all) {
        const QScopedValueRollback guard(ticking_, true);
        for (int r = 0; r < VSTMain->rowCount(); ++r)
            VSTMain->item(r, kCheck)->setCheckState(all ? Qt::Checked : Qt::Unchecked);
        if (all)
            VSTMain->selectAll();
        else
            VSTMain->clearSelection();
    });
    connect(VSTMain->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!filling_ && !ticking_)
            TicksFollowSelection();
    });
    // A tick is the clerk's own: the grid does not toggle it, TickRow does.
    VSTMain->viewport()->installEventFilter(this);
    // A remark stays readable in its balloon for a while.
    balloon_.SetDisplayTime(balloon_.DisplayTime() * 10);
    VSTMain->setMouseTracking(true);
    VSTMain->horizontalHeader()->installEventFilter(this);
    connect(VSTMain, &QTableWidget::cellEntered, this, &TFrmQuillonView::HoverCell);
    connect(VSTMain->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmQuillonView::SortBy);
    connect(VSTMain, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_)
            return;
        if (item->column() == kRemark)
            SaveRemark(item->row(), item->text().toStdString());
        if (item->column() == kCheck && !ticking_)
            TickRow(item->row(), item->checkState() == Qt::Checked);
    });
}

void TFrmQuillonView::TicksFollowSelection() {
    const QScopedValueRollback guard(ticking_, true);
    for (int r = 0; r < VSTMain->rowCount(); ++r) {
        const bool selected = VSTMain->selectionModel()->isRowSelected(r, QModelIndex());
        VSTMain->item(r, kCheck)->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    }
    UpdateAllTick();
}

void TFrmQuillonView::TickRow(int row, bool ticked) {
    if (row < 0 || row >= VSTMain->rowCount())
        return;
    const QScopedValueRollback guard(ticking_, true);
    VSTMain->item(row, kCheck)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    VSTMain->selectionModel()->select(
        VSTMain->model()->index(row, 0),
        (ticked ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    UpdateAllTick();
}

void TFrmQuillonView::UpdateAllTick() {
    // "全选" is ticked exactly while every row is.
    bool all = VSTMain->rowCount() > 0;
    for (int r = 0; r < VSTMain->rowCount(); ++r)
        all = all && VSTMain->item(r, kCheck)->checkState() == Qt::Checked;
    chbAll->setChecked(all);
}

void TFrmQuillonView::HoverCell(int row, int column) {
    const QTableWidgetItem* item = column == kRemark ? VSTMain->item(row, column) : nullptr;
    if (!item || item->text().isEmpty()) {
        balloon_.Close();
        balloonRow_ = -1;
        return;
    }
    if (row == balloonRow_)
        return;
    balloonRow_ = row;
    const QPoint at =
        VSTMain->viewport()->mapToGlobal(VSTMain->visualItemRect(item).topLeft()) + QPoint(35, 31);
    balloon_.PopupTip(item->text().toStdString(), at.x(), at.y());
}

bool TFrmQuillonView::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((watched == VSTMain->horizontalHeader() && type == QEvent::Enter) ||
        (watched == VSTMain->viewport() && type == QEvent::Leave) || type == QEvent::Hide) {
        balloon_.Close();
        balloonRow_ = -1;
    }
    if (watched != VSTMain->viewport())
        return Tfrm_CustomDlgNew::eventFilter(watched, event);
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const int row = VSTMain->rowAt(at.y());
    if (row >= 0 && VSTMain->columnAt(at.x()) == kCheck) {
        // A click on a tick turns it and leaves the other rows' selection as it was.
        if (type == QEvent::MouseButtonPress)
            TickRow(row, VSTMain->item(row, kCheck)->checkState() != Qt::Checked);
        return true;
    }
    if (type == QEvent::MouseButtonRelease)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // After the button is up the first selected row is ticked; none selected, none ticked.
                const QModelIndexList rows = VSTMain->selectionModel()->selectedRows();
                if (rows.isEmpty()) {
                    TicksFollowSelection();
                } else {
                    int first = rows.front().row();
                    for (const QModelIndex& index : rows)
                        first = std::min(first, index.row());
                    TickRow(first, true);
                }
            },
            Qt::QueuedConnection);
    return false;
}

void TFrmQuillonView::showEvent(QShowEvent* event) {
    Tfrm_CustomDlgNew::showEvent(event);
    result_.reset();
    Refresh();
    firstShowing_ = false;
}

std::optional<int> TFrmQuillonView::Select() {
    TraceScope trace("TFrmQuillonView.Select");
    result_.reset();
    exec();
    return result_;
}

void TFrmQuillonView::Refresh() {
    TraceScope trace("TFrmQuillonView.RefreshKjywrInfos");
    if (!companies_)
        return;
    all_ = companies_->GetCompanies();
    std::string month;
    try {
        month = GetSystemBusinessInfo()->GetSDYF();
    } catch (...) {
    }
    declared_ = companies_->GetDeclareInfos(month);
    const QString taxNo = edtNSRSBH->text().trimmed();
    const QString name = edtNSRMC->text().trimmed();
    displayed_.clear();
    bool departments = false;
    for (const CompanyEntry& a : all_) {
        departments = departments || a.departmentEnabled;
        if (!taxNo.isEmpty() && !QString::fromStdString(a.code).contains(taxNo))
            continue;
        if (name.isEmpty() || QString::fromStdString(a.name).contains(name))
            displayed_.push_back(a);
    }
    if (sortColumn_ == 2 || sortColumn_ == 3)
        std::stable_sort(displayed_.begin(), displayed_.end(),
                         [this](const CompanyEntry& a, const CompanyEntry& b) {
                             const QString x = QString::fromStdString(sortColumn_ == 2 ? a.code : a.name);
                             const QString y = QString::fromStdString(sortColumn_ == 2 ? b.code : b.name);
                             const int order = x.compare(y, Qt::CaseInsensitive);
                             return ascending_ ? order < 0 : order > 0;
                         });
    filling_ = true;
    chbAll->setChecked(false);
    // A replaced button is only deleted later: hidden now, it cannot stand over the new rows.
    for (int r = 0; r < VSTMain->rowCount(); ++r)
        if (QWidget* old = VSTMain->cellWidget(r, kEnter))
            old->hide();
    VSTMain->setRowCount(static_cast<int>(displayed_.size()));
    for (int r = 0; r < static_cast<int>(displayed_.size()); ++r) {
        const CompanyEntry& a = displayed_[static_cast<size_t>(r)];
        std::string state = "未申报";
        for (const DeclareState& s : declared_)
            if (s.agent == a.id) {
                state = IsDeclared(s) ? "已申报" : "未申报";
                break;
            }
        const std::string texts[kColumns] = {
            "", std::to_string(r + 1), a.code, a.name, DepartmentText(a), DepartmentState(a), state, a.remark,
            ""};
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(texts[c]));
            if (c != kRemark)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == kCheck) {
                item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            VSTMain->setItem(r, c, item);
        }
        auto* enter = new QPushButton(QStringLiteral("进入"), VSTMain);
        connect(enter, &QPushButton::clicked, this, [this, r] { Enter(r); });
        VSTMain->setCellWidget(r, kEnter, enter);
    }
    filling_ = false;
    // The first row comes selected, and so ticked, with the focus, ready for Enter or "删除".
    if (VSTMain->rowCount() > 0) {
        VSTMain->setCurrentCell(0, kNo, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        VSTMain->setFocus();
    }
    TicksFollowSelection();
    VSTMain->setColumnHidden(kDepartment, !departments);
    VSTMain->setColumnHidden(kDepartmentState, !departments);
    // The department columns widen the form by their width.
    SetClientSize(departments ? 868 + 250 : 868, 443);
    btnDelete->setVisible(all_.size() != 1 && !firstShowing_);
    const int declared = CountDeclared(declared_, displayed_);
    lbl_QYZS->setText(QString::number(displayed_.size()));
    lbl_YSB->setText(QString::number(declared));
    lbl_WSB->setText(QString::number(static_cast<int>(displayed_.size()) - declared));
}

void TFrmQuillonView::Enter(int row) {
    if (row < 0 || row >= static_cast<int>(displayed_.size()))
        return;
    SetCompanySwitching(true);
    const CompanyEntry& agent = displayed_[static_cast<size_t>(row)];
    Ref<IKjywrInfo> current = GetKjywrInfo();
    if (EnterSwitches(agent.id, current ? current->GetKJYWRID() : 0,
                      current ? current->GetBZ() : "UnLocalInit")) {
        try {
            for (Ref<ISubAppInfo> app : {GetSubAppInfo(), GetSCJYAppInfo()})
                if (app && app->GetMainViewHandle())
                    PostHomeMessage(app->GetMainViewHandle(), kMsgAgentSwitched);
        } catch (...) {
        }
        result_ = agent.id;
    } else {
        TraceMessage("TFrmQuillonView.VSTMainClick 当前企业【" + (current ? current->GetKJYWRBM() : "") +
                     "】已登录。");
    }
    accept();
}

void TFrmQuillonView::DeleteChecked() {
    std::vector<CompanyEntry> checked;
    for (int r = 0; r < VSTMain->rowCount(); ++r)
        if (VSTMain->item(r, kCheck)->checkState() == Qt::Checked)
            checked.push_back(displayed_[static_cast<size_t>(r)]);
    if (checked.empty()) {
        ShowShellInfo("请选择需要删除的企业。");
        return;
    }
    Ref<IUIService> ui = ShellUIService();
    if (!ui || !ui->ShowConfirm("确认删除所选企业吗？"))
        return;
    Ref<IKjywrInfo> current = GetKjywrInfo();
    std::string failures;
    for (const CompanyEntry& a : checked) {
        if (current && a.id == current->GetKJYWRID()) {
            ShowShellInfo("不能删除当前登录的企业。");
            continue;
        }
        if (!companies_->DeleteCompany(a.id))
            failures += a.name + "：" + companies_->GetErrorText() + "\n";
    }
    if (!failures.empty())
        ShowShellInfo("以下企业删除失败：\n" + failures);
    Refresh();
    SyncOperators();
}

void TFrmQuillonView::SortBy(int column) {
    if (column != 2 && column != 3)
        return;
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    Refresh();
}

void TFrmQuillonView::AddCompany() {
    TraceScope trace("TFrmQuillonView.DoAddCompany");
    try {
        Ref<ISysConfig> sys = GetSysConfig();
        if (sys && sys->IsCompanyCountCtrl() && static_cast<int>(all_.size()) >= sys->GetMaxCompanyCount()) {
            ShowShellInfo("为保证系统正常运行，最多可添加" + std::to_string(sys->GetMaxCompanyCount()) +
                          "户企业");
            return;
        }
        Tfrm_NewCompany dialog(InstalledBaseInfoVariant(), companies_, this);
        if (dialog.exec() == QDialog::Accepted)
            Refresh();
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

bool TFrmQuillonView::SaveRemark(int row, const std::string& remark) {
    if (row < 0 || row >= static_cast<int>(displayed_.size()) || !companies_)
        return false;
    // The remark is one escaped value: a ";" or "=" in it cannot become another key.
    if (companies_->UpdateCompanyInfo(displayed_[static_cast<size_t>(row)].id,
                                      PutParamValue("", "BZ", remark)) != 0) {
        ShowShellInfo(companies_->GetErrorText());
        return false;
    }
    displayed_[static_cast<size_t>(row)].remark = remark;
    return true;
}

}  // namespace kwo::shell
