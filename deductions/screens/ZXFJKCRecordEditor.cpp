#include "deductions/screens/ZXFJKCRecordEditor.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/screens/GJDQMgr.h"
#include "deductions/screens/JZDZPropertyEditLink.h"
#include "deductions/screens/NsrPickers.h"
#include "deductions/screens/ZXFJKCEditorParts.h"
#include "deductions/screens/ZXFJKCJTCYEdit.h"
#include "deductions/screens/ZXFJKCViewEntry.h"
#include "deductions/screens/ZXFJKCZFDKEdit.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "outside/familymembers/FamilyMembersIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/ViewRoutines.h"
#include "ui/views/ViewServices.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

namespace {

constexpr int kAddressEditor = 10;

std::string DateShown(const std::string& text, const char* format) {
    std::optional<DateTime> d = DateTime::Parse(text);
    return d && !d->IsEmptyDate() ? d->Format(format) : std::string();
}

// An amount in its shortest form: "50", "100", "12.5".
std::string Shortest(const std::string& text) {
    std::optional<Amount> a = Amount::Parse(text);
    if (!a)
        return text;
    std::string s = a->Format(2);
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        const bool dot = s.back() == '.';
        s.pop_back();
        if (dot)
            break;
    }
    return s;
}

QLabel* SectionTitle(QWidget* parent, const char* text) {
    return ZXFJKCSectionTitle(parent, QString::fromUtf8(text));
}

QLabel* Caption(QWidget* parent, const char* text, bool required) {
    return ZXFJKCCaption(parent, QString::fromUtf8(text), required);
}

QWidget* Section(QWidget* parent, const char* name) {
    return ZXFJKCSection(parent, name);
}

std::vector<std::pair<QString, std::string>> DocumentKinds() {
    return ZXFJKCDictEntries(GetZZLXCodeDict().get());
}

}  // namespace

TZXFJKCRecordEditor::TZXFJKCRecordEditor(const ZXFJKCEditorKind& kind, IKWO_ZXFJKC_SBZB* head,
                                         ZXFJKCEditorHooks hooks, QWidget* parent)
    : TZXFJKCClosingDlg(parent), kind_(kind), hooks_(std::move(hooks)) {
    setObjectName(QString::fromLatin1(kind.className).mid(1));
    try {
        Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo();
        sdyf_ = business ? business->GetSDYF() : std::string();
        Ref<IBaseFuncs> base = GetBaseFuncs();
        year_ = base && !sdyf_.empty() ? base->FormatDateStr(sdyf_, "yyyy") : sdyf_.substr(0, 4);
        manager_ = kind.manager();
        work_ = manager_->NewSBZB();
        if (head) {
            mode_ = 1;
            source_ = head;
            work_->Assign(head);
            if (head->GetSBBZ() == 1 || head->GetSBBZ() == -1 || head->GetSXBZ() == 1)
                mode_ = 2;
        }
    } catch (const std::exception& e) {
        Trace("FormCreate", e);
    }
    BuildForm();
}

TZXFJKCRecordEditor::~TZXFJKCRecordEditor() = default;

std::string TZXFJKCRecordEditor::RecordYear() const {
    const std::string year = work_ ? work_->GetBSND() : std::string();
    return year.empty() ? year_ : year;
}

void TZXFJKCRecordEditor::Trace(const char* method, const std::exception& e) const {
    TraceError("[" + std::string(kind_.className) + "." + method + "]" + e.what());
}

void TZXFJKCRecordEditor::BuildForm() {
    if (kind_.head == ZXFJKCHead::Loan)
        SetClientSize(986, 656);
    else
        SetClientSize(980, kind_.grids.size() > 1 ? 700 : 620);
    Body()->setStyleSheet(QString::fromUtf8("font-family: \"微软雅黑\";"));
    auto* page = new QVBoxLayout(Body());
    page->setContentsMargins(12, 6, 12, 6);
    page->setSpacing(4);

    QWidget* tips = Section(Body(), "pnlWXTS");
    auto* tipLines = new QVBoxLayout(tips);
    tipLines->setContentsMargins(8, 4, 8, 4);
    tipLines->setSpacing(2);
    tipLines->addWidget(SectionTitle(tips, "温馨提示"));
    for (const ZXFJKCHint& hint : kind_.hints) {
        auto* l = new QLabel(QString::fromStdString(hint.For(year_)), tips);
        l->setStyleSheet(QStringLiteral("color: #666666;"));
        tipLines->addWidget(l);
        hintLabels_.push_back(l);
    }
    page->addWidget(tips);

    QWidget* payee = Section(Body(), "pnlNsrInfo");
    QHBoxLayout* payeeRow =
        ZXFJKCTitleRow(payee, QString::fromUtf8(HasSpouseChoice() ? "个人信息" : ui::kPayeeInfoCaption), 4);
    payeeRow->addSpacing(16);
    payeeRow->addWidget(Caption(payee, "姓名：", true));
    edtXM_ = new TIntelligentSearch(payee);
    edtXM_->setObjectName(QStringLiteral("edtXM"));
    edtXM_->SetExtraTag(QStringLiteral("XM"));
    edtXM_->setFixedSize(170, 26);
    payeeRow->addWidget(edtXM_);
    payeeRow->addWidget(Caption(payee, "证照类型：", true));
    edtZZLX_ = new TKWOEdit(payee);
    edtZZLX_->setObjectName(QStringLiteral("edtZZLX"));
    edtZZLX_->SetExtraTag(QStringLiteral("ZZLX"));
    edtZZLX_->setReadOnly(true);
    edtZZLX_->setFocusPolicy(Qt::NoFocus);
    edtZZLX_->setMaxLength(80);
    edtZZLX_->setFixedWidth(150);
    payeeRow->addWidget(edtZZLX_);
    payeeRow->addWidget(Caption(payee, "证照号码：", true));
    edtZZHM_ = new TIntelligentSearch(payee);
    edtZZHM_->setObjectName(QStringLiteral("edtZZHM"));
    edtZZHM_->SetExtraTag(QStringLiteral("ZZHM"));
    edtZZHM_->setFixedSize(210, 26);
    payeeRow->addWidget(edtZZHM_);
    if (kind_.familyLink) {
        auto* link = new QLabel(
            QStringLiteral("<a href=\"JTCY\" style=\"color: #1e78d7;\">(家庭成员信息)</a>"), payee);
        link->setObjectName(QStringLiteral("lbl1"));
        link->setCursor(Qt::PointingHandCursor);
        link->setVisible(false);
        payeeRow->addWidget(link);
        connect(link, &QLabel::linkActivated, this, [this] { lbl1Click(); });
    }
    payeeRow->addStretch();
    page->addWidget(payee);
    for (TIntelligentSearch* box : {edtXM_, edtZZHM_})
        connect(box, &TIntelligentSearch::OnCompleteSelect, this,
                [this](const QVariant& payload) { NsrPicked(payload); });

    BuildHead(page);
    for (int i = 0; i < static_cast<int>(kind_.grids.size()); ++i)
        BuildGrid(page, i);

    btnPrev_ = ZXFJKCButton(pnl_Bottom, "btnPrev", "上一条", 81);
    btnNext_ = ZXFJKCButton(pnl_Bottom, "btnNext", "下一条", 81);
    btnSave_ = ZXFJKCButton(pnl_Bottom, "btnSave", "保存", 81);
    btnCancel_ = ZXFJKCButton(pnl_Bottom, "btnCancel", "取消", 81);
    ButtonLayout()->addWidget(btnPrev_);
    ButtonLayout()->addWidget(btnNext_);
    ButtonLayout()->addWidget(btnSave_);
    ButtonLayout()->addWidget(btnCancel_);
    btnPrev_->hide();
    btnNext_->hide();
    connect(btnPrev_, &TKWOSpeedButton::OnClick, this, [this] { DoIterateData(0); });
    connect(btnNext_, &TKWOSpeedButton::OnClick, this, [this] { DoIterateData(1); });
    connect(btnSave_, &TKWOSpeedButton::OnClick, this, [this] { DoSave(); });
    connect(btnCancel_, &TKWOSpeedButton::OnClick, this, [this] { reject(); });
}

void TZXFJKCRecordEditor::BuildHead(QVBoxLayout* page) {
    if (kind_.head == ZXFJKCHead::None)
        return;
    QWidget* spouse = Section(Body(), "QombPanel1");
    auto* grid = new QGridLayout(spouse);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->addWidget(SectionTitle(spouse, "配偶信息"), 0, 0);
    int line = 0;
    int col = 1;
    if (HasSpouseChoice()) {
        auto* choice = new QWidget(spouse);
        auto* choiceRow = new QHBoxLayout(choice);
        choiceRow->setContentsMargins(0, 0, 0, 0);
        choiceRow->addWidget(Caption(choice, "配偶情况：", true));
        ZXFJKCAddChoice(choice, choiceRow, RBtnHas_, "有配偶", "RBtnHas", RBtnNo_, "无配偶", "RBtnNo");
        RBtnNo_->setChecked(true);
        grid->addWidget(choice, 0, col++);
        for (QRadioButton* b : {RBtnHas_, RBtnNo_})
            connect(b, &QRadioButton::clicked, this, [this] {
                infoChanged_ = true;
                SetHasPOState(RBtnHas_->isChecked());
            });
    }
    auto field = [&](const char* caption, QWidget* control) {
        auto* mark = new QLabel(QStringLiteral("*"), spouse);
        mark->setStyleSheet(QStringLiteral("color: #e02020;"));
        mark->setVisible(HasSpouseChoice());
        spouseMarks_.push_back(mark);
        auto* holder = new QWidget(spouse);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        row->addWidget(mark);
        row->addWidget(new QLabel(QString::fromUtf8(caption), holder));
        row->addWidget(control, 1);
        if (col > 4) {
            ++line;
            col = 1;
        }
        grid->addWidget(holder, line, col++);
    };
    edtPOXM_ = new TKWOEdit(spouse);
    edtPOXM_->setObjectName(QStringLiteral("edtPOXM"));
    edtPOXM_->SetExtraTag(QStringLiteral("POXM"));
    edtPOXM_->setMaxLength(40);
    cbxPOZZLX_ = new TKWOComboBox(spouse);
    cbxPOZZLX_->setObjectName(QStringLiteral("cbxPOZZLX"));
    cbxPOZZLX_->SetExtraTag(QStringLiteral("POZZLX"));
    FillCombo(*cbxPOZZLX_, DocumentKinds());
    edtPOZZHM_ = new TKWOEdit(spouse);
    edtPOZZHM_->setObjectName(QStringLiteral("edtPOZZHM"));
    edtPOZZHM_->SetExtraTag(QStringLiteral("POZZHM"));
    edtPOZZHM_->setMaxLength(40);
    field("姓名：", edtPOXM_);
    field("证照类型：", cbxPOZZLX_);
    field("证照号码：", edtPOZZHM_);
    grid->setColumnStretch(5, 1);
    auto changed = [this] {
        if (!showing_)
            infoChanged_ = true;
    };
    connect(edtPOXM_, &QLineEdit::textChanged, this, changed);
    connect(edtPOZZHM_, &QLineEdit::textChanged, this, changed);
    connect(cbxPOZZLX_, &QComboBox::currentIndexChanged, this, changed);
    page->addWidget(spouse);
    if (kind_.head == ZXFJKCHead::Loan) {
        home_ = new TZFDKHomeForm(Body(), page, year_, [this] { return work_.get(); });
        home_->AddSpouseControls({edtPOXM_, cbxPOZZLX_, edtPOZZHM_},
                                 [this](const std::string& tag) { return TakeSpouseField(tag); });
    }
    if (kind_.head != ZXFJKCHead::Elderly)
        return;

    QWidget* other = Section(Body(), "pnlQT");
    auto* row = new QHBoxLayout(other);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(Caption(other, "是否独生子女：", true));
    ZXFJKCAddChoice(other, row, RBtnYes_, "是", "RBtnYes", RBtnNotOnly_, "否", "RBtnNo");
    row->addSpacing(24);
    lbl_FTFS_ = new QLabel(QStringLiteral("*"), other);
    lbl_FTFS_->setObjectName(QStringLiteral("lbl_FTFS"));
    lbl_FTFS_->setStyleSheet(QStringLiteral("color: #e02020;"));
    row->addWidget(lbl_FTFS_);
    row->addWidget(new QLabel(QStringLiteral("分摊方式："), other));
    cbxFTFS_ = new TKWOComboBox(other);
    cbxFTFS_->setObjectName(QStringLiteral("cbxFTFS"));
    cbxFTFS_->setFixedWidth(180);
    {
        std::vector<std::pair<QString, std::string>> ways;
        Ref<ISYLRFTFSCodeDict> dict = GetSYLRFTFSCodeDict();
        for (int i = 0; i < dict->GetCount(); ++i)
            ways.emplace_back(QString::fromStdString(dict->GetNameAt(i)), dict->GetCodeAt(i));
        FillCombo(*cbxFTFS_, ways);
        cbxFTFS_->setCurrentIndex(-1);
    }
    row->addWidget(cbxFTFS_);
    row->addSpacing(24);
    row->addWidget(Caption(other, "本年度月扣除金额：", true));
    edtBNDYKCJE_ = new TKWOEdit(other);
    edtBNDYKCJE_->setObjectName(QStringLiteral("edtBNDYKCJE"));
    edtBNDYKCJE_->SetInputStyle(TInputStyle::ISNumber);
    edtBNDYKCJE_->SetDecimalLength(2);
    edtBNDYKCJE_->setMaxLength(40);
    edtBNDYKCJE_->setFixedWidth(120);
    edtBNDYKCJE_->setText(QStringLiteral("0.00"));
    row->addWidget(edtBNDYKCJE_);
    row->addStretch();
    page->addWidget(other);
    connect(RBtnYes_, &QRadioButton::clicked, this, [this] { SetOnlyChild(true, true); });
    connect(RBtnNotOnly_, &QRadioButton::clicked, this, [this] { SetOnlyChild(false, true); });
    connect(cbxFTFS_, &QComboBox::currentIndexChanged, this, changed);
    connect(edtBNDYKCJE_, &QLineEdit::textChanged, this, changed);
}

void TZXFJKCRecordEditor::BuildGrid(QVBoxLayout* page, int index) {
    const ZXFJKCEditGrid& def = kind_.grids[static_cast<size_t>(index)];
    QWidget* tool = Section(Body(), index == 0 ? "pnlTool" : "pnlTool2");
    QHBoxLayout* row = ZXFJKCTitleRow(tool, QString::fromUtf8(def.title), 2);
    row->addStretch();
    const std::string suffix = index == 0 ? "" : std::to_string(index);
    TKWOSpeedButton* add = ZXFJKCButton(tool, ("btnAdd" + suffix).c_str(), "新增", 100);
    TKWOSpeedButton* del = ZXFJKCButton(tool, ("btnDelete" + suffix).c_str(), "删除", 100);
    row->addWidget(add);
    row->addWidget(del);
    addButtons_.push_back(add);
    deleteButtons_.push_back(del);
    connect(add, &TKWOSpeedButton::OnClick, this, [this, index] { btnAddClick(index); });
    connect(del, &TKWOSpeedButton::OnClick, this, [this, index] { btnDeleteClick(index); });
    page->addWidget(tool);

    auto* holder = new QWidget(Body());
    holder->setObjectName(QString::fromLatin1(index == 0 ? "pnlVSTInfo" : "pnlVSTInfo2"));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    page->addWidget(holder, 1);
    auto grid = std::make_unique<TVSTGridViewer>(holder);
    layout->addWidget(grid->Frame());
    grid->Frame()->setObjectName(QStringLiteral("VSTEdit") + QString::fromStdString(suffix));
    grid->SetStyle(4);
    grid->SetValueObject(NewZXFJKCNoValues());
    grid->Options().ShowFooter = false;
    grid->Options().Sortable = false;
    grid->ApplyOptions();
    for (const ZXFJKCEditColumn& c : def.columns) {
        TVSTColumn* column = grid->Columns().Add();
        column->Caption = QString::fromUtf8(c.caption);
        column->Width = c.width;
        column->PropName = QString::fromLatin1(c.prop ? c.prop : "");
        column->Editable = c.editor >= 0;
        column->EditorKind = c.editor;
        column->Alignment = c.show == ZXFJKCShow::Amount ? 1 : 0;
        column->SortKind = 3;
    }
    grid->SetEditable(true);
    grid->BuildGrid();
    grid->SetHeaderHeight(44);
    grid->SetRowHeight(40);
    TVSTEvents& ev = grid->Events();
    ev.OnGetText = [this, index](IInterface*, IInterface* node, QString& text, int column, int) {
        Ref<IKWO_ZXFJKC_SBMXB> r = Query<IKWO_ZXFJKC_SBMXB>(node);
        if (!r)
            return;
        const auto& rows = grids_[static_cast<size_t>(index)]->DataList();
        int position = 0;
        while (position < static_cast<int>(rows.size()) && rows[static_cast<size_t>(position)].get() != node)
            ++position;
        text = CellText(index, *r, column, position);
    };
    ev.OnCreateEditor = [this, index](IInterface* node, TVSTColumn&, int column) {
        return CreateEditor(index, node, column);
    };
    grids_.push_back(std::move(grid));
}

void TZXFJKCRecordEditor::showEvent(QShowEvent* event) {
    TZXFJKCClosingDlg::showEvent(event);
    if (property("kwoInited").toBool())
        return;
    setProperty("kwoInited", true);
    DoInitForm();
    detailChanged_ = false;
    infoChanged_ = false;
}

void TZXFJKCRecordEditor::DoInitForm() {
    try {
        const char* prefix = mode_ == 0 ? "新增" : mode_ == 1 ? "编辑" : "浏览";
        const std::string yearCaption = sdyf_.size() >= 4 ? " " + sdyf_.substr(0, 4) + "年" : std::string();
        SetTitle(QString::fromUtf8(prefix) + QString::fromStdString(yearCaption) +
                 QString::fromUtf8(kind_.title));
        // The tips that follow the year speak of the year of the record shown.
        for (size_t i = 0; i < kind_.hints.size() && i < hintLabels_.size(); ++i)
            if (kind_.hints[i].FollowsYear())
                hintLabels_[i]->setText(QString::fromStdString(kind_.hints[i].For(RecordYear())));
        InitNsrList();
        if (!work_->LoadChildItems())
            ShowInfoMessage(work_->GetErrorInfo()->GetErrorMsg());
        hasNsrRows_ = HasNsrCollectedRows();
        btnSave_->setVisible(true);
        btnSave_->setEnabled(mode_ != 2);
        btnPrev_->setVisible(mode_ != 0);
        btnNext_->setVisible(mode_ != 0);
        for (auto* b : addButtons_)
            b->setEnabled(mode_ != 2);
        for (auto* b : deleteButtons_)
            b->setEnabled(mode_ != 2);
        if (home_)
            home_->SetEditable(mode_ != 2);
        edtXM_->setEnabled(mode_ == 0);
        edtZZHM_->setEnabled(mode_ == 0);
        if (mode_ != 0)
            LockNsrControls();
        SetDataToView(true);
    } catch (const std::exception& e) {
        Trace("DoInitForm", e);
    }
}

void TZXFJKCRecordEditor::InitNsrList() {
    if (mode_ == 0)
        FillNsrPickers(*edtXM_, *edtZZHM_);
}

bool TZXFJKCRecordEditor::HasNsrCollectedRows() {
    if (home_) {
        // A home takes its source from its loans: one without loans has none and is the agent's.
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = work_->GetChildrenItems();
        for (int i = 0; rows && i < rows->GetCount(); ++i)
            if (rows->GetSBMXB(i)->GetCJLY() == "0")
                return true;
    }
    for (const ZXFJKCEditGrid& g : kind_.grids) {
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = g.rows(*work_);
        for (int i = 0; rows && i < rows->GetCount(); ++i)
            if (rows->GetSBMXB(i)->GetCJLY() != "1")
                return true;
    }
    return false;
}

void TZXFJKCRecordEditor::LockNsrControls() {
    edtXM_->setEnabled(false);
    edtZZHM_->setEnabled(false);
    if (!hasNsrRows_ && mode_ != 2)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{RBtnHas_, RBtnNo_, edtPOXM_, cbxPOZZLX_, edtPOZZHM_,
                                                      RBtnYes_, RBtnNotOnly_, cbxFTFS_, edtBNDYKCJE_})
        if (w)
            w->setEnabled(false);
}

void TZXFJKCRecordEditor::lbl1Click() {
    try {
        ITaxNsrManager* payees = GetTaxNsrManager();
        Ref<INsrItems> all = payees ? payees->GetAllNsrItems() : Ref<INsrItems>();
        const std::string nsrid = work_ ? work_->GetNSRID() : std::string();
        if (nsrid.empty() || !all || all->IndexOfNSRID(nsrid) < 0) {
            ShowInfoMessage(kPayeeIncompleteText);
            return;
        }
        ShowZXFJKCJTCYEdit(nsrid, this);
    } catch (const std::exception& e) {
        Trace("lbl1Click", e);
    }
}

void TZXFJKCRecordEditor::NsrPicked(const QVariant& payload) {
    try {
        Ref<INsrItem> payee = PickedNsr(payload);
        if (!payee)
            return;
        SetNsrToView(payee.get());
        // A payee without a stored record starts from an empty one, not the previous payee's head.
        Ref<IKWO_ZXFJKC_SBZB> head = manager_->NewSBZB();
        head->GetNsr()->AssignFrom(payee.get());
        if (manager_->LoadDataByNsr(year_, payee.get(), head, nullptr) != 0) {
            ShowInfoMessage(manager_->GetErrorInfo()->GetErrorMsg());
            return;
        }
        work_->Assign(head.get());
        if (!work_->LoadChildItems())
            ShowInfoMessage(work_->GetErrorInfo()->GetErrorMsg());
        hasNsrRows_ = HasNsrCollectedRows();
        SetDataToView(true);
    } catch (const std::exception& e) {
        Trace("edtNsrCompleteSelect", e);
    }
}

void TZXFJKCRecordEditor::SetNsrToView(INsrItem* payee) {
    ShowNsrInPickers(payee, *edtXM_, *edtZZLX_, *edtZZHM_);
}

void TZXFJKCRecordEditor::SetDataToView(bool withHead) {
    try {
        if (Ref<INsrItem> payee = work_->GetNsr(); payee && !payee->GetXM().empty())
            SetNsrToView(payee.get());
        if (withHead)
            SetHeadToView();
        // A home the payee collected is only browsed, whatever the list asked for.
        if (home_ && home_->SetDataToView(mode_ == 0) == "0" && mode_ != 2) {
            mode_ = 2;
            DoInitForm();
            return;
        }
        for (size_t i = 0; i < grids_.size(); ++i) {
            TVSTGridViewer& grid = *grids_[i];
            grid.BeginUpdate();
            grid.DataList().clear();
            Ref<IKWO_ZXFJKC_SBMXBItems> rows = kind_.grids[i].rows(*work_);
            for (int r = 0; rows && r < rows->GetCount(); ++r)
                grid.DataList().push_back(Ref<IInterface>(rows->GetSBMXB(r).get()));
            grid.LoadData();
            grid.EndUpdate();
        }
    } catch (const std::exception& e) {
        Trace("SetDataToView", e);
    }
}

void TZXFJKCRecordEditor::SetHeadToView() {
    if (kind_.head == ZXFJKCHead::None)
        return;
    showing_ = true;
    edtPOXM_->setText(QString::fromStdString(work_->GetPOXM()));
    SelectCode(*cbxPOZZLX_, work_->GetPOZZLX(), 0);
    edtPOZZHM_->setText(QString::fromStdString(work_->GetPOZZHM()));
    if (HasSpouseChoice()) {
        (work_->GetHASPO() ? RBtnHas_ : RBtnNo_)->setChecked(true);
        SetHasPOState(work_->GetHASPO());
    }
    if (kind_.head == ZXFJKCHead::Elderly) {
        const std::string only = work_->GetPropTextByName("SFDSZN");
        (only == "10" ? RBtnYes_ : RBtnNotOnly_)->setChecked(true);
        lbl_FTFS_->setVisible(only != "10");
        if (!hasNsrRows_ && mode_ != 2) {
            cbxFTFS_->setEnabled(only != "10");
            edtBNDYKCJE_->setEnabled(only != "10");
        }
        SelectCode(*cbxFTFS_, work_->GetPropTextByName("FTFS"), -1);
        std::optional<Amount> amount = Amount::Parse(work_->GetPropTextByName("BNDYKCJE"));
        edtBNDYKCJE_->setText(QString::fromStdString(amount.value_or(Amount()).Format(2)));
    }
    showing_ = false;
}

void TZXFJKCRecordEditor::SetHasPOState(bool has) {
    for (QLabel* mark : spouseMarks_)
        mark->setVisible(has);
    if (hasNsrRows_ || mode_ == 2)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{edtPOXM_, cbxPOZZLX_, edtPOZZHM_})
        w->setEnabled(has);
    if (!has) {
        const bool was = showing_;
        showing_ = true;
        edtPOXM_->clear();
        cbxPOZZLX_->setCurrentIndex(-1);
        edtPOZZHM_->clear();
        // Nothing is asked of a spouse there is none of.
        edtPOXM_->SetCustomedHintText({});
        cbxPOZZLX_->SetCustomedHintText({});
        edtPOZZHM_->SetCustomedHintText({});
        showing_ = was;
    }
}

bool TZXFJKCRecordEditor::TakeSpouseField(const std::string& tag) {
    const bool has = !HasSpouseChoice() || RBtnHas_->isChecked();
    if (work_->GetHASPO() != has) {
        work_->SetHASPO(has);
        infoChanged_ = true;
    }
    std::string value;
    if (has && tag == "POZZLX")
        value = ComboCode(*cbxPOZZLX_);
    else if (has)
        value = (tag == "POXM" ? edtPOXM_ : edtPOZZHM_)->text().trimmed().toStdString();
    if (work_->GetPropTextByName(tag) == value)
        return false;
    work_->SetPropTextByName(tag, value);
    infoChanged_ = true;
    return true;
}

void TZXFJKCRecordEditor::SetOnlyChild(bool only, bool byUser) {
    if (hasNsrRows_)
        return;
    lbl_FTFS_->setVisible(!only);
    cbxFTFS_->setEnabled(!only);
    edtBNDYKCJE_->setEnabled(!only);
    if (only) {
        cbxFTFS_->setCurrentIndex(-1);
        // An only child takes the whole support of the record's year.
        const Amount whole = ZXFJKCStandard(GetZXFJKCCodeDict()->GetSYLRCode(), RecordYear() + "01");
        edtBNDYKCJE_->setText(QString::fromStdString(whole.Format(2)));
    } else {
        edtBNDYKCJE_->clear();
    }
    if (byUser)
        infoChanged_ = true;
}

bool TZXFJKCRecordEditor::GetHeadFromView() {
    if (kind_.head == ZXFJKCHead::None)
        return true;
    const std::string poxm = edtPOXM_->text().trimmed().toStdString();
    const std::string pozzlx = ComboCode(*cbxPOZZLX_);
    const std::string pozzhm = edtPOZZHM_->text().trimmed().toStdString();
    bool has = true;
    if (HasSpouseChoice()) {
        has = RBtnHas_->isChecked();
        if (work_->GetHASPO() != has)
            infoChanged_ = true;
        work_->SetHASPO(has);
    }
    const std::string xm = has ? poxm : std::string();
    const std::string zzlx = has ? pozzlx : std::string();
    const std::string zzhm = has ? pozzhm : std::string();
    if (work_->GetPOXM() != xm || work_->GetPOZZLX() != zzlx || work_->GetPOZZHM() != zzhm)
        infoChanged_ = true;
    work_->SetPOXM(xm);
    work_->SetPOZZLX(zzlx);
    work_->SetPOZZHM(zzhm);
    if (kind_.head != ZXFJKCHead::Elderly)
        return true;
    std::string sfdszn = "10";
    std::string ftfs = "-1";
    if (!RBtnYes_->isChecked()) {
        sfdszn = "20";
        ftfs = ComboCode(*cbxFTFS_);
        if (ftfs.empty()) {
            ShowInfoMessage(kSharingWayMissingText);
            return false;
        }
    }
    const std::string amount = Amount::Parse(edtBNDYKCJE_->text().toStdString()).value_or(Amount()).Format(2);
    for (const auto& [prop, value] :
         {std::pair<const char*, std::string>{"SFDSZN", sfdszn}, {"FTFS", ftfs}, {"BNDYKCJE", amount}}) {
        const std::string now = work_->GetPropTextByName(prop);
        if (now != value && Shortest(now) != Shortest(value)) {
            infoChanged_ = true;
            work_->SetPropTextByName(prop, value);
        }
    }
    return true;
}

QString TZXFJKCRecordEditor::CellText(int grid, IKWO_ZXFJKC_SBMXB& row, int column, int position) {
    const ZXFJKCEditColumn& c = kind_.grids[static_cast<size_t>(grid)].columns[static_cast<size_t>(column)];
    const std::string value = c.prop && *c.prop ? row.GetPropTextByName(c.prop) : std::string();
    std::string text;
    switch (c.show) {
        case ZXFJKCShow::Index:
            text = std::to_string(position + 1);
            break;
        case ZXFJKCShow::Text:
            text = value;
            break;
        case ZXFJKCShow::Code:
            text = value.empty() || !c.dict ? std::string() : c.dict()->GetNameByCode(value);
            break;
        case ZXFJKCShow::Country:
            text = value.empty() ? std::string() : GetGJDQCodeDict()->GetShortNameByCode(value);
            break;
        case ZXFJKCShow::Amount:
            text = Amount::Parse(value).value_or(Amount()).Format(2);
            break;
        case ZXFJKCShow::Percent:
            text = value.empty() ? "0" : Shortest(value);
            break;
        case ZXFJKCShow::Date:
            text = DateShown(value, "yyyy-MM-dd");
            break;
        case ZXFJKCShow::Month:
            text = DateShown(value, "yyyy-MM");
            break;
        case ZXFJKCShow::Source:
            text = GetCJLYName(row.GetCJLY());
            break;
        case ZXFJKCShow::State:
            text = row.GetSBBZText();
            break;
        case ZXFJKCShow::Address:
            return JZDZCellText(row);
    }
    return QString::fromStdString(text);
}

TPropertyEditLink* TZXFJKCRecordEditor::CreateEditor(int grid, IInterface* node, int column) {
    try {
        const ZXFJKCEditGrid& def = kind_.grids[static_cast<size_t>(grid)];
        const ZXFJKCEditColumn& c = def.columns[static_cast<size_t>(column)];
        Ref<IKWO_ZXFJKC_SBMXB> row = Query<IKWO_ZXFJKC_SBMXB>(node);
        if (mode_ == 2 || !row || row->GetCJLY() != "1" || c.editor < 0 || (c.noEditor && c.noEditor(*row)))
            return nullptr;
        const bool nationality = def.gjdqProp && c.prop && std::string(c.prop) == def.gjdqProp;
        std::string zzlx;
        if (nationality) {
            zzlx = row->GetPropTextByName(def.zzlxProp);
            if (!FixedGJDQ(zzlx).empty())
                return nullptr;
        }
        if (c.editor == kAddressEditor)
            return new TJZDZPropertyEditLink(row, [this, row] {
                // An address change alone is a change of the row: a declared one goes out again.
                if (row->GetSBBZ() == 2)
                    row->SetCZZT(1);
                detailChanged_ = true;
                QTimer::singleShot(0, this, [this] { SetDataToView(false); });
            });
        auto* link = new TPropertyEditLink(c.editor);
        if (c.editor == 3 && c.choices) {
            link->OnInitComboBox = [row, &c](TKWOComboBox& combo, const QModelIndex&) {
                const ZXFJKCChoices choices = c.choices(*row);
                std::vector<std::pair<QString, std::string>> entries;
                for (const ZXFJKCChoice& choice : choices)
                    entries.emplace_back(QString::fromStdString(choice.name), choice.code);
                FillCombo(combo, entries);
                const std::string now = c.show == ZXFJKCShow::Percent
                                            ? Shortest(row->GetPropTextByName(c.prop))
                                            : row->GetPropTextByName(c.prop);
                SelectCode(combo, now, c.show == ZXFJKCShow::Percent ? -1 : 0);
            };
        } else if (c.editor == 6) {
            const QString zzlxName =
                QString::fromStdString(zzlx.empty() ? std::string() : GetZZLXCodeDict()->GetNameByCode(zzlx));
            link->OnInitSearch = [row, &c, nationality, zzlxName](TIntelligentSearch& box,
                                                                  const QModelIndex& index) {
                if (c.choices) {
                    box.ClearItems();
                    for (const ZXFJKCChoice& choice : c.choices(*row))
                        box.AddItem(QString::fromStdString(choice.name));
                    box.SetText(index.data().toString());
                    return;
                }
                TGJDQMgr& countries = GetGJDQMgr();
                if (nationality)
                    countries.ZZLXName = zzlxName;
                if (c.priority)
                    countries.PriorityNames = QString::fromUtf8(c.priority);
                countries.DoInitIntelligentSearch(box, index.data().toString());
            };
        }
        link->OnEndEdit = [this, grid, column, row](QWidget* editor, const QModelIndex&) {
            OnVSTEndEdit(grid, column, editor, *row);
        };
        return link;
    } catch (const std::exception& e) {
        Trace("VSTCreateEditor", e);
        return nullptr;
    }
}

void TZXFJKCRecordEditor::OnVSTEndEdit(int grid, int column, QWidget* editor, IKWO_ZXFJKC_SBMXB& row) {
    try {
        const ZXFJKCEditGrid& def = kind_.grids[static_cast<size_t>(grid)];
        const ZXFJKCEditColumn& c = def.columns[static_cast<size_t>(column)];
        const std::string prop = c.prop;
        Ref<IKWO_ZXFJKC_SBMXB> scratch = def.newRow(*manager_);
        scratch->Assign(&row);
        const std::string now = scratch->GetPropTextByName(prop);
        bool changed = false;
        auto set = [&](const std::string& value) {
            if (value == now)
                return;
            changed = scratch->SetPropTextByName(prop, value);
        };
        switch (c.editor) {
            case 0:
            case 1: {
                const auto* edit = qobject_cast<QLineEdit*>(editor);
                const std::string text = edit ? edit->text().trimmed().toStdString() : std::string();
                if (c.keepOnEmpty && text.empty())
                    break;
                if (c.show == ZXFJKCShow::Amount &&
                    Amount::Parse(text).value_or(Amount()) == Amount::Parse(now).value_or(Amount()))
                    break;
                set(text);
                break;
            }
            case 3: {
                auto* combo = qobject_cast<TKWOComboBox*>(editor);
                if (!combo || combo->currentIndex() < 0)
                    break;
                const std::string code = ComboCode(*combo);
                if (c.show == ZXFJKCShow::Percent) {
                    if (!code.empty() && code != Shortest(now))
                        changed = scratch->SetPropTextByName(prop, code);
                } else {
                    set(code);
                }
                break;
            }
            case 6: {
                if (c.choices) {
                    auto* box = qobject_cast<TIntelligentSearch*>(editor);
                    const std::string name = box ? box->Text().toStdString() : std::string();
                    for (const ZXFJKCChoice& choice : c.choices(row))
                        if (choice.name == name)
                            set(choice.code);
                } else {
                    set(GetSelectedGJDQ(editor));
                }
                break;
            }
            case 7:
            case 8:
            case 9:
                changed = SetDatePropValue(editor, scratch.get(), prop,
                                           c.editor == 8   ? 0
                                           : c.editor == 9 ? 1
                                                           : 2);
                break;
            default:
                break;
        }
        if (changed) {
            const ZXFJKCCellChange change{*work_, row, *scratch, prop, year_};
            if (def.beforeCheck)
                def.beforeCheck(change);
            Ref<IBaseFuncs> base = GetBaseFuncs();
            const std::string params =
                base ? base->SetParamValue("", "VERIFY_PROP", prop) : "VERIFY_PROP=" + prop;
            if (scratch->Verify(params) != 0) {
                ShowInfoMessage(scratch->GetErrorInfo()->GetErrorMsg());
            } else {
                if (def.zzlxProp && prop == def.zzlxProp && def.gjdqProp) {
                    const std::string zzlx = scratch->GetPropTextByName(def.zzlxProp);
                    scratch->SetPropTextByName(def.gjdqProp, FixedGJDQ(zzlx));
                }
                if (def.afterCheck)
                    def.afterCheck(change);
                if (scratch->GetCZZT() == 2) {
                    ShowInfoMessage(
                        "本次修改了已删除的记录，保存后将自动撤销该记录的删除操作，如确需删除，请重新进行删除"
                        "操作。");
                    scratch->SetCZZT(1);
                } else if (scratch->GetSBBZ() == 2) {
                    scratch->SetCZZT(1);
                }
                row.Assign(scratch.get());
                detailChanged_ = true;
            }
        }
    } catch (const std::exception& e) {
        Trace("OnVSTEndEdit", e);
    }
    // The grid is rebuilt once the editor is gone, so that no edit state of the cell remains.
    QTimer::singleShot(0, this, [this] { SetDataToView(false); });
}

void TZXFJKCRecordEditor::btnAddClick(int grid) {
    try {
        if (edtXM_->Text().isEmpty()) {
            ShowInfoMessage("纳税人信息不完整，不能增加明细");
            return;
        }
        const ZXFJKCEditGrid& def = kind_.grids[static_cast<size_t>(grid)];
        Ref<IKWO_ZXFJKC_SBMXB> row = def.newRow(*manager_);
        row->SetNSRID(work_->GetNSRID());
        row->SetCJLY("1");
        if (def.defaults)
            def.defaults(*row, year_);
        def.rows(*work_)->AddSBMXB(row.get());
        SetDataToView(false);
        detailChanged_ = true;
    } catch (const std::exception& e) {
        Trace("btnAddClick", e);
    }
}

void TZXFJKCRecordEditor::btnDeleteClick(int grid) {
    try {
        TVSTGridViewer& view = *grids_[static_cast<size_t>(grid)];
        Ref<IKWO_ZXFJKC_SBMXB> row = Query<IKWO_ZXFJKC_SBMXB>(view.GetFocusedData());
        if (!row) {
            ShowInfoMessage("请先选择要删除的记录！");
            return;
        }
        if (row->GetCJLY() == "0") {
            ShowInfoMessage(
                "该信息由纳税人自行采集，请通知纳税人先自行修改或删除，成功后再通过【下载更新】按钮更新。");
            return;
        }
        if (row->GetSBBZ() == 2) {
            if (!AskQuestion("该信息已报送成功，删除后需要重新报送方能真正删除。"))
                return;
            row->SetCZZT(2);
        } else {
            Ref<IKWO_ZXFJKC_SBMXBItems> rows = kind_.grids[static_cast<size_t>(grid)].rows(*work_);
            for (int i = 0; i < rows->GetCount(); ++i)
                if (rows->GetSBMXB(i).get() == row.get()) {
                    rows->Delete(i);
                    break;
                }
        }
        SetDataToView(false);
        detailChanged_ = true;
    } catch (const std::exception& e) {
        Trace("btnDeleteClick", e);
    }
}

bool TZXFJKCRecordEditor::DoSave() {
    try {
        Ref<IUIService> ui = GetUIService();
        for (auto& grid : grids_)
            grid->EndEdit();
        if (!work_->GetNsr()) {
            ui->ShowInfo("纳税人信息不完整，不能保存！");
            return false;
        }
        if (!GetHeadFromView())
            return false;
        if (home_) {
            if (!home_->DoCheckViewData())
                return false;
            detailChanged_ = detailChanged_ || home_->DataChanged();
        }
        if (mode_ == 1 && !detailChanged_ && !infoChanged_) {
            ui->ShowInfo("未修改，无需保存。");
            return false;
        }
        const int checked = work_->Verify("");
        if (checked == -1) {
            ui->ShowInfo(work_->GetErrorInfo()->GetErrorMsg());
            return false;
        }
        if (checked == 1 && !ui->ShowConfirm(work_->GetErrorInfo()->GetErrorMsg()))
            return false;
        if (home_) {
            // A declared home goes out again as a change.
            if (Ref<IKWO_ZXFJKC_ZFDKZCMXB> entry = home_->Home(); entry->GetSBBZ() == 2)
                entry->SetCZZT(1);
        }
        if (detailChanged_)
            work_->SetSBBZ(0);
        const bool saved = kind_.managerSaves ? manager_->SaveObject(work_.get(), "", nullptr, true)
                                              : work_->SaveObject(true);
        if (!saved) {
            ShowZXFJKCError(kind_.failTitle,
                            kind_.managerSaves ? manager_->GetErrorInfo().get() : work_->GetErrorInfo().get(),
                            "关闭");
            return false;
        }
        ui->ShowInfo("保存成功！");
        if (hooks_.saved)
            hooks_.saved(mode_);
        detailChanged_ = false;
        infoChanged_ = false;
        if (home_)
            home_->ClearChanged();
        return true;
    } catch (const std::exception& e) {
        Trace("DoSave", e);
        return false;
    }
}

bool TZXFJKCRecordEditor::Changed() const {
    return detailChanged_ || infoChanged_ || (home_ && home_->DataChanged());
}

int TZXFJKCRecordEditor::AskSaveChanges() {
    return AskZXFJKCSaveChanges(Changed(), kind_.askText);
}

void TZXFJKCRecordEditor::DoIterateData(int direction) {
    try {
        const int answer = AskSaveChanges();
        if ((answer == 1 && !DoSave()) || answer == 3 || !hooks_.iterate)
            return;
        bool isLast = false;
        bool isFirst = false;
        Ref<IKWO_ZXFJKC_SBZB> next = hooks_.iterate(direction, isLast, isFirst);
        if (!next)
            return;
        source_ = next;
        mode_ = next->GetSBBZ() == 1 || next->GetSBBZ() == -1 || next->GetSXBZ() == 1 ? 2 : 1;
        work_ = manager_->NewSBZB();
        work_->Assign(next.get());
        DoInitForm();
        detailChanged_ = false;
        infoChanged_ = false;
        btnPrev_->setEnabled(!isFirst);
        btnNext_->setEnabled(!isLast);
    } catch (const std::exception& e) {
        Trace("DoIterateData", e);
    }
}

bool TZXFJKCRecordEditor::CanClose() {
    for (auto& grid : grids_)
        grid->EndEdit();
    // The field still being typed in reaches the record before the question.
    if (home_ && mode_ != 2)
        home_->LeaveFocused();
    const int answer = AskSaveChanges();
    return answer == 1 ? DoSave() : answer != 3;
}

bool ShowZXFJKCEditor(const ZXFJKCEditorKind& kind, QWidget* parent, IKWO_ZXFJKC_SBZB* head,
                      ZXFJKCEditorHooks hooks) {
    const std::string entry = std::string("Show") + (kind.className + 5);
    TraceScope trace(entry);
    try {
        TZXFJKCRecordEditor editor(kind, head, std::move(hooks), parent);
        editor.exec();
    } catch (const std::exception& e) {
        TraceError("[" + entry + "]" + e.what());
    }
    return false;
}

}  // namespace kwo::ui
