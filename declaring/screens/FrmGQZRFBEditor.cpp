#include "declaring/screens/FrmGQZRFBEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "declaring/equity/GQZRFBIntf.h"
#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/GQZRGridEditLink.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/records/RecordCreators.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/VSTFrame.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

constexpr const char* kOperations = "新增  删除";

const std::vector<TGridColumnDef> kTransferorColumns = {
    {"序号", "XH", 40, 1},
    {"*转让合同编号", "ZRHTBH", 100, 0},
    {"*股权转让份额", "GQZRFE", 100, 1},
    {"*转让股权占企业总股份比重(%)", "ZRGQZQYZGFBZ", 180, 1},
    {"*股权转让合同(协议)价格", "GQZRHTXYJG", 150, 1},
    {"*股权原值", "GQYZ", 90, 1},
    {"*相关合理税费", "XGHLSF", 100, 1},
    {"*是否分期、递延纳税", "SFFQDYNS", 130, 0},
    {"*备案编号", "BABH", 100, 0},
    {"备注", "BZ", 140, 0},
    {"操作", "CZ", 80, 2},
};
const std::vector<TGridColumnDef> kTransfereeColumns = {
    {"序号", "XH", 40, 1},
    {"*转让合同编号", "ZRHTBH", 100, 0},
    {"*受让方类型", "SRFLX", 100, 0},
    {"*纳税人识别号/社会信用代码", "KJYWRBM", 180, 0},
    {"*纳税人姓名/企业名称", "KJYWRMC", 160, 0},
    {"*与股权出让方关系", "YGQCRFGX", 120, 0},
    {"备注", "BZ", 160, 0},
    {"操作", "CZ", 80, 2},
};

// Digits with at most one "-" and one ".": what the amount edits take, typed or pasted.
class TMoneyValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        if (input.count(QLatin1Char('-')) > 1 || input.count(QLatin1Char('.')) > 1)
            return Invalid;
        for (QChar c : input)
            if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char('.'))
                return Invalid;
        return Acceptable;
    }
};

std::string AmountText(Amount value, int decimals) {
    return value.Round(decimals).Format(decimals);
}

Amount ReadAmount(const std::string& text, int decimals) {
    return Amount::FromDouble(TKWOEdit::ReadNumber(QString::fromStdString(text)).value_or(0)).Round(decimals);
}

template <class List>
int IndexOfRow(List* list, IInterface* row) {
    for (int i = 0; i < list->GetCount(); ++i)
        if (SameObject(list->GetItem(i).get(), row))
            return i;
    return -1;
}

QLabel* Caption(const char* text, QWidget* parent) {
    return new QLabel(QString::fromUtf8(text), parent);
}

}  // namespace

Tfrm_GQZRFBEditor::Tfrm_GQZRFBEditor(std::shared_ptr<IGQZRScreenSource> source, Ref<IGQZRFB_Manager> manager,
                                     intptr_t preHandle, int index)
    : source_(std::move(source)),
      manager_(std::move(manager)),
      preHandle_(preHandle),
      index_(index),
      declared_(source_->IsDeclared()) {
    setObjectName(QStringLiteral("Tfrm_GQZRFBEditor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("股权转让附表编辑"));
    resize(1200, 720);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 10);

    auto* company = new QWidget(this);
    company->setObjectName(QStringLiteral("pnlCompanyDescription"));
    auto* grid = new QGridLayout(company);
    grid->setHorizontalSpacing(12);
    auto* kind = new QHBoxLayout;
    kind->addWidget(Caption("股权转让个人所得税申报类型：", company));
    rbKJYWRSB_GQZRGRSDSSBLX = new QRadioButton(QStringLiteral("扣缴义务人申报"), company);
    rbKJYWRSB_GQZRGRSDSSBLX->setObjectName(QStringLiteral("rbKJYWRSB_GQZRGRSDSSBLX"));
    rbBTZQYSB_GQZRGRSDSSBLX = new QRadioButton(QStringLiteral("被投资企业申报"), company);
    rbBTZQYSB_GQZRGRSDSSBLX->setObjectName(QStringLiteral("rbBTZQYSB_GQZRGRSDSSBLX"));
    kind->addWidget(rbKJYWRSB_GQZRGRSDSSBLX);
    kind->addWidget(rbBTZQYSB_GQZRGRSDSSBLX);
    kind->addStretch();
    grid->addLayout(kind, 0, 0, 1, 6);
    auto* heading = Caption("被投资企业信息", company);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    grid->addWidget(heading, 1, 0, 1, 6);
    auto edit = [&](const char* name, bool money) {
        auto* e = new TKWOEdit(company);
        e->setObjectName(QString::fromUtf8(name));
        e->SetSideLines(SL_BUTTOM);
        if (money) {
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setValidator(new TMoneyValidator(e));
            e->installEventFilter(this);
            e->setText(QStringLiteral("0.00"));
            connect(e, &QLineEdit::editingFinished, e, [e] {
                e->setText(QString::fromStdString(ReadAmount(e->text().toStdString(), 2).Format(2)));
            });
        }
        bound_.push_back(e);
        return e;
    };
    auto place = [&](int row, int col, const char* caption, QWidget* w) {
        grid->addWidget(Caption(caption, company), row, col * 2, Qt::AlignRight);
        grid->addWidget(w, row, col * 2 + 1);
    };
    edt_BTZQYKJYWRBM = edit("edt_BTZQYKJYWRBM", false);
    edt_BTZQYKJYWRBM->setMaxLength(20);
    edt_BTZQYMC = edit("edt_BTZQYMC", false);
    edt_BTZQYMC->setMaxLength(200);
    dt_GQZRSJ = new TWendrixDateEdit(company);
    dt_GQZRSJ->setObjectName(QStringLiteral("dt_GQZRSJ"));
    dt_GQZRSJ->setPlaceholderText(QString::fromUtf8(ui::kDateHint));
    bound_.push_back(dt_GQZRSJ);
    edt_BTZQYZCZB = edit("edt_BTZQYZCZB", true);
    edt_ZRSQYZMJZCJE = edit("edt_ZRSQYZMJZCJE", true);
    edt_SSZB = edit("edt_SSZB", true);
    edt_ZBGJ = edit("edt_ZBGJ", true);
    edt_YYGJ = edit("edt_YYGJ", true);
    edt_WFPLR = edit("edt_WFPLR", true);
    edt_QTZCJE = edit("edt_QTZCJE", true);
    edt_YYGDZCDQYZRSJZCGYJZ = edit("edt_YYGDZCDQYZRSJZCGYJZ", true);
    place(2, 0, "*被投资企业统一社会信用代码：", edt_BTZQYKJYWRBM);
    place(2, 1, "*被投资企业名称：", edt_BTZQYMC);
    place(2, 2, "*股权转让时间：", dt_GQZRSJ);
    place(3, 0, "*被投资企业注册资本（投资额）：", edt_BTZQYZCZB);
    place(3, 1, "转让时企业账面净资产金额：", edt_ZRSQYZMJZCJE);
    place(3, 2, "（其中 实收资本：", edt_SSZB);
    place(4, 0, "资本公积：", edt_ZBGJ);
    place(4, 1, "盈余公积：", edt_YYGJ);
    place(4, 2, "未分配利润：", edt_WFPLR);
    place(5, 0, "其他：", edt_QTZCJE);
    place(5, 1, "）拥有规定资产的企业转让时净资产公允价值：", edt_YYGDZCDQYZRSJZCGYJZ);
    layout->addWidget(company);

    auto* titles = new QHBoxLayout;
    Label7 = new QPushButton(QStringLiteral("股权出让方信息"), this);
    Label8 = new QPushButton(QStringLiteral("股权受让方信息"), this);
    for (QPushButton* b : {Label7, Label8}) {
        b->setCheckable(true);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(
            QStringLiteral("QPushButton { font-size: 15px; padding: 4px 12px; border: none; }"
                           "QPushButton:checked { color: #4285F4; font-weight: bold;"
                           " border-bottom: 2px solid #4285F4; }"));
        titles->addWidget(b);
    }
    titles->addStretch();
    layout->addLayout(titles);

    pnlTransferorList = new QWidget(this);
    auto* outs = new QVBoxLayout(pnlTransferorList);
    outs->setContentsMargins(0, 0, 0, 0);
    auto* person = new QHBoxLayout;
    edt_XM = new TKWOEdit(pnlTransferorList);
    edt_XM->setObjectName(QStringLiteral("edt_XM"));
    edt_NSRSBH = new TKWOEdit(pnlTransferorList);
    edt_NSRSBH->setObjectName(QStringLiteral("edt_NSRSBH"));
    for (TKWOEdit* e : {edt_XM, edt_NSRSBH}) {
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("color: #888888;"));
        bound_.push_back(e);
    }
    person->addWidget(Caption("姓名：", pnlTransferorList));
    person->addWidget(edt_XM);
    person->addWidget(Caption(ui::kTaxNumberCaption, pnlTransferorList));
    person->addWidget(edt_NSRSBH);
    person->addStretch();
    outs->addLayout(person);
    layout->addWidget(pnlTransferorList, 1);
    pnlTransfereeList = new QWidget(this);
    auto* ins = new QVBoxLayout(pnlTransfereeList);
    ins->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTransfereeList, 1);
    outGrid_ = std::make_unique<TVSTGridViewer>(pnlTransferorList);
    outs->addWidget(outGrid_->Frame());
    inGrid_ = std::make_unique<TVSTGridViewer>(pnlTransfereeList);
    ins->addWidget(inGrid_->Frame());
    BuildGrid(true);
    BuildGrid(false);

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    btnPre = new QPushButton(QStringLiteral("上一条"), this);
    btnNext = new QPushButton(QStringLiteral("下一条"), this);
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnBack = new QPushButton(QStringLiteral("返回"), this);
    for (QPushButton* b : {btnPre, btnNext, btnSave, btnBack}) {
        b->setFixedSize(b == btnPre || b == btnNext ? 72 : 60, 32);
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    layout->addLayout(bar);
    btnSave->setEnabled(!declared_);

    connect(btnSave, &QPushButton::clicked, this, &Tfrm_GQZRFBEditor::btnSaveClick);
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
    connect(btnPre, &QPushButton::clicked, this, &Tfrm_GQZRFBEditor::btnPreClick);
    connect(btnNext, &QPushButton::clicked, this, &Tfrm_GQZRFBEditor::btnNextClick);
    connect(Label7, &QPushButton::clicked, this, [this] { ShowList(true); });
    connect(Label8, &QPushButton::clicked, this, [this] { ShowList(false); });
    // Typing another code makes the name typed for the old one wrong.
    connect(edt_BTZQYKJYWRBM, &QLineEdit::textEdited, edt_BTZQYMC, &QLineEdit::clear);
}

Tfrm_GQZRFBEditor::~Tfrm_GQZRFBEditor() {
    PostDeclareNotify(preHandle_, WM_FJM_DATACHANGED, 0);
}

void Tfrm_GQZRFBEditor::BuildGrid(bool transferor) {
    TVSTGridViewer* grid = transferor ? outGrid_.get() : inGrid_.get();
    TVstUtils::InitVst(grid, false, false);
    grid->Options().Sortable = false;
    grid->ApplyOptions();
    grid->SetValueObject(new TGQZRCellValues(
        [this, transferor](IInterface* row, const std::string& prop) {
            return RowText(transferor, row, prop);
        },
        [this, transferor](IInterface* row, const std::string& prop, const std::string& text) {
            return SetRowText(transferor, row, prop, text);
        }));
    BuildGridColumns(
        *grid, source_->LayoutName(transferor ? "CRFEdit" : "SRFEdit"),
        transferor ? kTransferorColumns : kTransfereeColumns,
        [&](TVSTColumn& column, const TGridColumnDef& def) {
            const std::string prop = def.prop;
            // Wide enough for its caption: the clerk reads which figure goes where.
            column.Width =
                std::max(column.Width, grid->Frame()->fontMetrics().horizontalAdvance(column.Caption) + 24);
            column.SortKind = 3;
            column.Editable = !declared_ && prop != "XH" && prop != "CZ";
            if (prop == "CZ") {
                QFont font = grid->Frame()->font();
                font.setUnderline(true);
                column.Font = font;
            }
        },
        // A declared month has no operation column: nothing may be added or deleted.
        declared_ ? std::vector<std::string>{"CZ"} : std::vector<std::string>{});
    grid->SetEditable(!declared_);
    grid->Events().OnCreateEditor = [this, transferor](IInterface* row, TVSTColumn&, int column) {
        return CreateEditor(transferor, row, column);
    };
    grid->BuildGrid();
    grid->Frame()->vstMain->viewport()->installEventFilter(this);
}

void Tfrm_GQZRFBEditor::showEvent(QShowEvent* e) {
    Tfrm_ViewBase::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    LoadRecord();
    RecordToView();
    ShowList(true);
    SetStepButtons();
    // Attached only now: showing the record must not reset what it holds.
    connect(rbBTZQYSB_GQZRGRSDSSBLX, &QRadioButton::clicked, this,
            &Tfrm_GQZRFBEditor::EnterpriseDeclaresClicked);
    connect(rbKJYWRSB_GQZRGRSDSSBLX, &QRadioButton::clicked, this, &Tfrm_GQZRFBEditor::AgentDeclaresClicked);
}

void Tfrm_GQZRFBEditor::closeEvent(QCloseEvent* e) {
    if (!SaveRoutine(false)) {
        e->ignore();
        return;
    }
    Tfrm_ViewBase::closeEvent(e);
}

void Tfrm_GQZRFBEditor::LoadRecord() {
    item_ = manager_->GetItems()->GetItems(index_);
    if (!item_)
        item_ = manager_->NewItem();
    base_ = item_->Clone();
    if (base_->GetTransferors()->GetCount() == 0)
        base_->GetTransferors()->Add(manager_->NewTransferorItem().get());
    if (base_->GetTransferees()->GetCount() == 0) {
        Ref<IGQZR_TRANSFEREE_Item> row = manager_->NewTransfereeItem();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (base_->GetGQZRGRSDSSBLX() == 0 && agent) {
            row->SetSRFLX(2);
            row->SetKJYWRBM(agent->GetKJYWRBM());
            row->SetKJYWRMC(agent->GetKJYWRMC());
        }
        base_->GetTransferees()->Add(row.get());
    }
    edit_ = base_->Clone();
}

void Tfrm_GQZRFBEditor::RecordToView() {
    const bool enterprise = edit_->GetGQZRGRSDSSBLX() == 1;
    for (TKWOEdit* e : bound_) {
        const std::string name = e->objectName().toStdString();
        const std::string prop = name.substr(name.find('_') + 1);
        if (!edit_->PropExists(prop))
            continue;
        if (auto* date = qobject_cast<TWendrixDateEdit*>(e)) {
            const DateTime d = edit_->GetGQZRSJ();
            date->SetDate(d.IsZero() || d.IsEmptyDate()
                              ? std::nullopt
                              : std::optional<QDate>(QDate(d.Year(), d.Month(), d.Day())));
            if (d.IsZero() || d.IsEmptyDate())
                date->clear();
            date->setEnabled(!declared_);
            continue;
        }
        e->setText(QString::fromStdString(edit_->GetPropTextByName(prop)));
        if (e == edt_XM || e == edt_NSRSBH)
            continue;
        e->setReadOnly(declared_ || ((e == edt_BTZQYKJYWRBM || e == edt_BTZQYMC) && enterprise));
    }
    djxh_ = edit_->GetBTZQYDJXH();
    (enterprise ? rbBTZQYSB_GQZRGRSDSSBLX : rbKJYWRSB_GQZRGRSDSSBLX)->setChecked(true);
    rbBTZQYSB_GQZRGRSDSSBLX->setEnabled(!declared_);
    rbKJYWRSB_GQZRGRSDSSBLX->setEnabled(!declared_);
    ReloadGrid(true);
    ReloadGrid(false);
}

void Tfrm_GQZRFBEditor::ViewToRecord() {
    for (TKWOEdit* e : bound_) {
        const std::string name = e->objectName().toStdString();
        const std::string prop = name.substr(name.find('_') + 1);
        if (!edit_->PropExists(prop) || e == edt_XM || e == edt_NSRSBH)
            continue;
        if (auto* date = qobject_cast<TWendrixDateEdit*>(e)) {
            date->CommitText();
            const std::optional<QDate> d = date->Date();
            edit_->SetGQZRSJ(d ? *DateTime::FromParts(d->year(), d->month(), d->day()) : DateTime());
            continue;
        }
        const std::string text = e->text().toStdString();
        if (edit_->GetPropDataTypeByName(prop) == ptCurrency)
            edit_->SetPropTextByName(prop, ReadAmount(text, 2).Format(2));
        else
            edit_->SetPropTextByName(prop, text);
    }
    edit_->SetBTZQYDJXH(djxh_);
    edit_->SetGQZRGRSDSSBLX(AgentDeclares() ? 0 : 1);
}

void Tfrm_GQZRFBEditor::ReloadGrid(bool transferor) {
    TVSTGridViewer* grid = transferor ? outGrid_.get() : inGrid_.get();
    grid->BeginUpdate();
    grid->DataList().clear();
    if (transferor) {
        Ref<IGQZR_TRANSFEROR_Items> rows = edit_->GetTransferors();
        for (int i = 0; i < rows->GetCount(); ++i)
            grid->DataList().push_back(rows->GetItem(i));
    } else {
        Ref<IGQZR_TRANSFEREE_Items> rows = edit_->GetTransferees();
        for (int i = 0; i < rows->GetCount(); ++i)
            grid->DataList().push_back(rows->GetItem(i));
    }
    grid->LoadData();
    grid->EndUpdate();
}

void Tfrm_GQZRFBEditor::ShowList(bool transferors) {
    pnlTransferorList->setVisible(transferors);
    pnlTransfereeList->setVisible(!transferors);
    Label7->setChecked(transferors);
    Label8->setChecked(!transferors);
}

bool Tfrm_GQZRFBEditor::SaveRoutine(bool explicitSave) {
    if (declared_ || !edit_)
        return true;
    outGrid_->EndEdit();
    inGrid_->EndEdit();
    ViewToRecord();
    if (edit_->Equals(base_.get()))
        return true;
    if (!explicitSave && !AskQuestion("当前页面数据已更改，是否保存？")) {
        edit_ = base_->Clone();
        return true;
    }
    std::string message;
    if (!edit_->Check("CHECK=ALL", message)) {
        Ref<IErrorInfo> error = NewErrorInfo();
        error->SetError(1, message);
        ShowErrorRecord("校验结果", error.get(), "关闭");
        return false;
    }
    if (manager_->SaveObject(edit_.get(), false) != 0) {
        ShowInfoMessage(manager_->GetErrorInfo()->GetErrorMsg());
        return false;
    }
    item_->Assign(edit_.get());
    base_->Assign(edit_.get());
    RecordToView();
    if (explicitSave)
        ShowInfoMessage("保存成功。");
    return true;
}

void Tfrm_GQZRFBEditor::btnSaveClick() {
    SaveRoutine(true);
}

void Tfrm_GQZRFBEditor::btnPreClick() {
    Step(-1, btnPre);
}

void Tfrm_GQZRFBEditor::btnNextClick() {
    Step(1, btnNext);
}

void Tfrm_GQZRFBEditor::Step(int by, QPushButton* clicked) {
    clicked->setEnabled(false);
    if (SaveRoutine(false)) {
        setEnabled(false);
        index_ += by;
        LoadRecord();
        RecordToView();
    }
    setEnabled(true);
    SetStepButtons();
}

void Tfrm_GQZRFBEditor::SetStepButtons() {
    const int count = manager_->GetItems()->GetCount();
    btnPre->setEnabled(count > 0 && index_ != 0);
    btnNext->setEnabled(count > 0 && index_ + 1 != count);
}

void Tfrm_GQZRFBEditor::EnterpriseDeclaresClicked() {
    if (!rbBTZQYSB_GQZRGRSDSSBLX->isChecked())
        return;
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    edt_BTZQYKJYWRBM->setText(QString::fromStdString(agent ? agent->GetKJYWRBM() : std::string()));
    edt_BTZQYMC->setText(QString::fromStdString(agent ? agent->GetKJYWRMC() : std::string()));
    djxh_ = agent ? agent->GetDJXH() : std::string();
    ResetCompany();
}

void Tfrm_GQZRFBEditor::AgentDeclaresClicked() {
    edt_BTZQYKJYWRBM->clear();
    edt_BTZQYMC->clear();
    djxh_.clear();
    ResetCompany();
    if (declared_)
        return;
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        return;
    bool changed = false;
    Ref<IGQZR_TRANSFEREE_Items> rows = edit_->GetTransferees();
    for (int i = 0; i < rows->GetCount(); ++i) {
        Ref<IGQZR_TRANSFEREE_Item> row = rows->GetItems(i);
        if (row->GetSRFLX() == 1) {
            row->SetSRFLX(2);
            changed = true;
        }
        if (!EqualsNoCase(row->GetKJYWRBM(), agent->GetKJYWRBM())) {
            row->SetKJYWRBM(agent->GetKJYWRBM());
            changed = true;
        }
        if (!EqualsNoCase(row->GetKJYWRMC(), agent->GetKJYWRMC())) {
            row->SetKJYWRMC(agent->GetKJYWRMC());
            changed = true;
        }
    }
    if (changed)
        inGrid_->RefreshView();
}

void Tfrm_GQZRFBEditor::ResetCompany() {
    const bool enterprise = rbBTZQYSB_GQZRGRSDSSBLX->isChecked();
    edt_BTZQYKJYWRBM->setReadOnly(enterprise);
    edt_BTZQYMC->setReadOnly(enterprise);
    for (TKWOEdit* e : {edt_BTZQYZCZB, edt_ZRSQYZMJZCJE, edt_SSZB, edt_ZBGJ, edt_YYGJ, edt_WFPLR, edt_QTZCJE,
                        edt_YYGDZCDQYZRSJZCGYJZ})
        e->setText(QStringLiteral("0.00"));
    dt_GQZRSJ->SetDate(std::nullopt);
    dt_GQZRSJ->clear();
}

std::string Tfrm_GQZRFBEditor::RowText(bool transferor, IInterface* row, const std::string& prop) {
    if (prop == "CZ")
        return kOperations;
    if (transferor) {
        Ref<IGQZR_TRANSFEROR_Item> r = Query<IGQZR_TRANSFEROR_Item>(row);
        if (!r)
            return {};
        if (prop == "XH")
            return std::to_string(IndexOfRow(edit_->GetTransferors().get(), row) + 1);
        if (prop == "ZRGQZQYZGFBZ")
            return AmountText(r->GetZRGQZQYZGFBZ(), source_->ShareDecimals());
        if (prop == "SFFQDYNS")
            return r->GetSFFQDYNS() ? "是" : "否";
        if (r->GetPropDataTypeByName(prop) == ptCurrency)
            return AmountText(*Amount::Parse(r->GetPropTextByName(prop)), 2);
        return r->GetPropTextByName(prop);
    }
    Ref<IGQZR_TRANSFEREE_Item> r = Query<IGQZR_TRANSFEREE_Item>(row);
    if (!r)
        return {};
    if (prop == "XH")
        return std::to_string(IndexOfRow(edit_->GetTransferees().get(), row) + 1);
    if (prop == "SRFLX")
        return r->GetSRFLX() == 1 ? "自然人" : "组织";
    if (prop == "YGQCRFGX")
        return r->GetYGQCRFGX() == 1 ? kCloseRelativeText : kNotCloseRelativeText;
    return r->GetPropTextByName(prop);
}

bool Tfrm_GQZRFBEditor::SetRowText(bool transferor, IInterface* row, const std::string& prop,
                                   const std::string& text) {
    if (transferor) {
        Ref<IGQZR_TRANSFEROR_Item> r = Query<IGQZR_TRANSFEROR_Item>(row);
        if (!r)
            return false;
        if (prop == "ZRHTBH")
            r->SetZRHTBH(text);
        else if (prop == "ZRGQZQYZGFBZ")
            r->SetZRGQZQYZGFBZ(ReadAmount(text, source_->ShareDecimals()));
        else if (prop == "GQZRFE" || prop == "GQZRHTXYJG" || prop == "GQYZ" || prop == "XGHLSF")
            r->SetPropTextByName(prop, ReadAmount(text, 2).Format(2));
        else if (prop == "SFFQDYNS")
            r->SetSFFQDYNS(EqualsNoCase(text, "是"));
        else if (prop == "BABH")
            r->SetBABH(text);
        else if (prop == "BZ")
            r->SetBZ(text);
        else
            return false;
        return true;
    }
    Ref<IGQZR_TRANSFEREE_Item> r = Query<IGQZR_TRANSFEREE_Item>(row);
    if (!r)
        return false;
    if (prop == "ZRHTBH") {
        r->SetZRHTBH(text);
    } else if (prop == "SRFLX") {
        const int kind = EqualsNoCase(text, "自然人") ? 1 : 2;
        if (kind != r->GetSRFLX()) {
            r->SetSRFLX(kind);
            Ref<IKjywrInfo> agent = GetKjywrInfo();
            const bool agentRow = kind == 2 && AgentDeclares() && agent;
            r->SetKJYWRBM(agentRow ? agent->GetKJYWRBM() : std::string());
            r->SetKJYWRMC(agentRow ? agent->GetKJYWRMC() : std::string());
            (transferor ? outGrid_ : inGrid_)->RefreshView();
        }
    } else if (prop == "KJYWRBM" || prop == "KJYWRMC") {
        if (!EqualsNoCase(r->GetPropTextByName(prop), text))
            r->SetPropTextByName(prop, text);
    } else if (prop == "YGQCRFGX") {
        r->SetYGQCRFGX(EqualsNoCase(text, kCloseRelativeText) ? 1 : 2);
    } else if (prop == "BZ") {
        r->SetBZ(text);
    } else {
        return false;
    }
    return true;
}

TPropertyEditLink* Tfrm_GQZRFBEditor::CreateEditor(bool transferor, IInterface* row, int column) {
    TVSTGridViewer* grid = transferor ? outGrid_.get() : inGrid_.get();
    if (declared_ || !row || column < 0 || column >= grid->Columns().Count())
        return nullptr;
    const std::string prop = grid->Columns()[column].PropName.toStdString();
    using Input = TGQZRGridEditLink::Input;
    using Choice = TGQZRGridEditLink::Choice;
    if (transferor) {
        if (prop == "ZRHTBH") {
            inGrid_->EndEdit();
            return new TGQZRGridEditLink(Input::Text, 0, 20);
        }
        if (prop == "GQZRFE" || prop == "GQZRHTXYJG" || prop == "GQYZ" || prop == "XGHLSF")
            return new TGQZRGridEditLink(Input::Number, 2, 18);
        if (prop == "ZRGQZQYZGFBZ")
            return new TGQZRGridEditLink(Input::Number, source_->ShareDecimals(), 18);
        if (prop == "SFFQDYNS")
            return new TGQZRGridEditLink(Choice::Search, {QStringLiteral("否"), QStringLiteral("是")});
        if (prop == "BABH" || prop == "BZ")
            return new TGQZRGridEditLink(Input::Text, 0, 0);
        return nullptr;
    }
    // The agent is the transferee while it declares: who it is is not typed.
    if (AgentDeclares() && (prop == "SRFLX" || prop == "KJYWRBM" || prop == "KJYWRMC"))
        return nullptr;
    if (prop == "ZRHTBH") {
        outGrid_->EndEdit();
        QStringList contracts;
        Ref<IGQZR_TRANSFEROR_Items> outs = edit_->GetTransferors();
        for (int i = 0; i < outs->GetCount(); ++i)
            contracts << QString::fromStdString(outs->GetItems(i)->GetZRHTBH());
        return new TGQZRGridEditLink(contracts);
    }
    if (prop == "SRFLX")
        return new TGQZRGridEditLink(Choice::Search, {QStringLiteral("自然人"), QStringLiteral("组织")});
    if (prop == "KJYWRBM")
        return new TGQZRGridEditLink(Input::Text, 0, 20);
    if (prop == "KJYWRMC" || prop == "BZ")
        return new TGQZRGridEditLink(Input::Text, 0, 200);
    if (prop == "YGQCRFGX")
        return new TGQZRGridEditLink(Choice::Search, {QString::fromUtf8(kCloseRelativeText),
                                                      QString::fromUtf8(kNotCloseRelativeText)});
    return nullptr;
}

void Tfrm_GQZRFBEditor::AddRow(bool transferor) {
    if (declared_)
        return;
    if (transferor) {
        edit_->GetTransferors()->Add(manager_->NewTransferorItem().get());
    } else {
        Ref<IGQZR_TRANSFEREE_Item> row = manager_->NewTransfereeItem();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (AgentDeclares() && agent) {
            row->SetSRFLX(2);
            row->SetKJYWRBM(agent->GetKJYWRBM());
            row->SetKJYWRMC(agent->GetKJYWRMC());
        }
        edit_->GetTransferees()->Add(row.get());
    }
    ReloadGrid(transferor);
}

void Tfrm_GQZRFBEditor::DeleteRow(bool transferor, int row) {
    if (declared_ || !AskQuestion("是否删除当前数据？"))
        return;
    Ref<IItems> rows =
        transferor ? Ref<IItems>(edit_->GetTransferors()) : Ref<IItems>(edit_->GetTransferees());
    if (row >= 0 && row < rows->GetCount())
        rows->Delete(row);
    if (rows->GetCount() == 0)
        rows->Add(transferor ? static_cast<IInterface*>(manager_->NewTransferorItem().get())
                             : static_cast<IInterface*>(manager_->NewTransfereeItem().get()));
    ReloadGrid(transferor);
}

bool Tfrm_GQZRFBEditor::eventFilter(QObject* watched, QEvent* event) {
    // A paste into an amount edit: text that is no amount is refused and taken off the clipboard.
    if (auto* edit = qobject_cast<TKWOEdit*>(watched); edit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            QClipboard* clipboard = QApplication::clipboard();
            const QString pasted = clipboard->text();
            for (QChar c : pasted)
                if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char('.')) {
                    clipboard->clear();
                    return true;
                }
            if ((pasted.contains(QLatin1Char('-')) && edit->text().contains(QLatin1Char('-'))) ||
                (pasted.contains(QLatin1Char('.')) && edit->text().contains(QLatin1Char('.'))))
                return true;
        }
        return Tfrm_ViewBase::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonRelease && !declared_) {
        for (bool transferor : {true, false}) {
            TVSTGridViewer* grid = transferor ? outGrid_.get() : inGrid_.get();
            QTableView* view = grid->Frame()->vstMain;
            if (watched != view->viewport())
                continue;
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const QModelIndex index = view->indexAt(at);
            const TVSTColumn* column = grid->Columns().GetItem(index.column());
            if (!index.isValid() || !column || column->PropName != QStringLiteral("CZ"))
                break;
            const QString word = WordUnderPointer(at.x(), QString::fromUtf8(kOperations),
                                                  view->columnViewportPosition(index.column()),
                                                  view->columnWidth(index.column()), view->fontMetrics());
            IInterface* row = grid->Model().RowObject(index.row());
            const int at_row = transferor ? IndexOfRow(edit_->GetTransferors().get(), row)
                                          : IndexOfRow(edit_->GetTransferees().get(), row);
            if (word == QStringLiteral("新增"))
                AddRow(transferor);
            else if (word == QStringLiteral("删除"))
                DeleteRow(transferor, at_row);
            return true;
        }
    }
    return Tfrm_ViewBase::eventFilter(watched, event);
}

}  // namespace kwo::ui
