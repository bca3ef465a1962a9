#include "payees/screens/FrmAddSFZYCRYView.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "payees/manager/IdCardNumber.h"
#include "payees/manager/PayeeTexts.h"
#include "payees/manager/SpecialChars.h"
#include "payees/screens/PayeeScreenHelpers.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/ViewServices.h"

namespace kwo::payeescreens {

namespace {

template <class F>
void Guarded(const char* name, F&& body) {
    payeescreens::Guarded("TfrmAddSFZYCRYView", name, std::forward<F>(body));
}

// A date the user gave: neither empty nor the zero day.
bool Given(const DateTime& d) {
    return !d.IsEmptyDate();
}
// No date at all: the record's no-date.
bool EmptyDate(const DateTime& d) {
    return d.IsNoDate();
}
}  // namespace

int VerifySpecialCase(INsrItem& r, const TSpecialCaseSections& v) {
    const std::string employee = GetRZSGCYLXCodeDict()->GetEmployeeCode();
    const bool isEmployee = std::to_string(r.GetSFGY()) == employee;
    const bool foreign = r.GetSFJWRY() != 0 || (r.GetGJ() != "156" && !r.GetGJ().empty());
    const std::string phone = r.GetLXDH();
    // A date that is set but not after the zero day is no date at all.
    auto bad = [](const DateTime& d) { return !EmptyDate(d) && !(d > DateTime::Zero()); };
    struct Rule {
        bool applies;
        bool fails;
        std::string message;
    };
    const Rule rules[] = {
        {v.taxNumber, r.GetNSRSBH().empty(), "请正确填写人员的纳税人识别号。"},
        {true, r.GetXM().empty(), kPayeeNameMissingText},
        {v.document, r.GetZZHM().empty(), kPayeeIdNumberMissingText},
        {v.document, GbkLength(r.GetZZHM()) > 30, "人员[证照号码]长度不能超过30位。"},
        {v.document, HasSpecialChar(r.GetZZHM()),
         kPayeeIdNumberCharactersText + GetSpecialCharsHint() + "。"},
        {!phone.empty(), !IsMobileNumber(phone), kPayeePhoneText},
        {!phone.empty(), phone.size() != 11, kPayeePhoneText},
        {phone.empty(), isEmployee, kPayeePhoneText},
        {true, bad(r.GetRZSGRQ()), "人员[任职受雇从业日期]不正确。"},
        {isEmployee, EmptyDate(r.GetRZSGRQ()), kPayeeEmploymentDateMissingText},
        {v.nationality,
         r.GetGJ().empty() || r.GetGJ() == "-1" || GetGJDQCodeDict()->GetNameByCode(r.GetGJ()).empty(),
         kPayeeNationalityText},
        {v.otherData, r.GetXB().empty() || r.GetXB() == "-1", kPayeeSexMissingText},
        {v.otherData, Given(r.GetCSNY()) && r.GetCSNY().DatePart() >= DateTime::Today(),
         kPayeeBirthDateFutureText},
        {v.otherData, bad(r.GetCSNY()), "人员[出生日期]不正确。"},
        {v.otherData, EmptyDate(r.GetCSNY()), kPayeeBirthDateMissingText},
        {v.otherData, bad(r.GetSCRJSJ()), "人员[首次入境时间]不正确。"},
        {v.otherData, bad(r.GetYJLJSJ()), "人员[预计离境时间]不正确。"},
        {v.otherData && foreign, r.GetCSD().empty(), kPayeeBirthCountryText},
        {v.otherData && foreign && isEmployee, EmptyDate(r.GetSCRJSJ()), kForeignArrivalMissingText},
        {v.otherData && foreign && isEmployee, EmptyDate(r.GetYJLJSJ()), kForeignDepartureMissingText},
        {v.otherData && foreign && isEmployee, r.GetSCRJSJ() > r.GetYJLJSJ(), kPayeeDepartureOrderText},
    };
    for (const Rule& rule : rules)
        if (rule.applies && rule.fails) {
            r.GetErrorInfo()->SetError(1, rule.message);
            return -1;
        }
    return 0;
}

TfrmAddSFZYCRYView::TfrmAddSFZYCRYView(QWidget* parent) : Tfrm_CustomedDlg(parent) {
    setObjectName(QStringLiteral("frmAddSFZYCRYView"));
    SetTitle(QString::fromUtf8(kSpecialCasesCaption));
    manager_ = Ref<ITaxNsrManager>(ui::GetTaxNsrManager());
    if (!manager_)
        throw std::runtime_error(kPayeeManagerUnavailableText);
    record_ = manager_->NewNsrItem();
    searchList_ = manager_->NewNsrItems();
    BuildLayout();
}

namespace {

// A part of a page: captions in a first column at least 150 pixels wide, inputs beside them.
QGridLayout* NewSection(QWidget* page, QVBoxLayout* pageLayout, QWidget*& panel) {
    panel = new QWidget(page);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 2, 0, 2);
    g->setColumnMinimumWidth(0, 150);
    g->setColumnStretch(1, 1);
    pageLayout->addWidget(panel);
    return g;
}

// "caption: input" as the next row of the grid; `mark`, when given, takes its required mark (shown).
void AddRow(QGridLayout* g, const QString& caption, QWidget* input, QLabel** mark = nullptr) {
    const int r = g->rowCount();
    auto* box = new QHBoxLayout;
    box->addStretch();
    auto* m = new QLabel(QStringLiteral("*"));
    m->setProperty("must", QStringLiteral("1"));
    QSizePolicy keep = m->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m->setSizePolicy(keep);
    m->setVisible(mark != nullptr);
    if (mark)
        *mark = m;
    box->addWidget(m);
    box->addWidget(new QLabel(caption));
    g->addLayout(box, r, 0);
    input->setFixedHeight(30);
    g->addWidget(input, r, 1);
}

ui::TKWOEdit* NewEdit(const char* name) {
    auto* e = new ui::TKWOEdit;
    e->setObjectName(QLatin1String(name));
    return e;
}

ui::TWendrixDateEdit* NewDate(const char* name) {
    auto* d = new ui::TWendrixDateEdit;
    d->setObjectName(QLatin1String(name));
    return d;
}

}  // namespace

void TfrmAddSFZYCRYView::BuildLayout() {
    SetClientSize(760, 500);
    // The pages carry their own buttons.
    pnl_Bottom->hide();
    setStyleSheet(QStringLiteral(
        "QLineEdit:disabled { background: #f5f5f5; color: #999999; }"
        "QLabel { color: #333333; font-size: 13px; } QLabel[must=\"1\"] { color: #e03c31; }"
        "QPushButton { border: 1px solid #d0d7e2; border-radius: 4px; padding: 6px 26px;"
        " background: #ffffff; }"
        "QPushButton#btnSave, QPushButton#btnStep, QPushButton#btnUpdate { background: #2f80ed;"
        " color: #ffffff; border-color: #2f80ed; }"
        "QListWidget#lstNsr { border: 1px solid #4a90e2; background: #ffffff; font-size: 13px; }"
        "QListWidget#lstNsr::item { padding: 2px 6px; }"));
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(16, 8, 16, 8);
    pgControl = new QTabWidget(Body());
    pgControl->setObjectName(QStringLiteral("pgControl"));
    body->addWidget(pgControl);
    BuildAddPage();
    BuildRenamePage();
    ConnectRules();
}

void TfrmAddSFZYCRYView::BuildAddPage() {
    auto* add = new QWidget;
    auto* addLayout = new QVBoxLayout(add);
    addLayout->addWidget(new QLabel(QStringLiteral("本功能对符合下面条件的人员进行处理："), add));
    rbSFZ = new ui::TKWORadioButton(QStringLiteral("居民身份证号码不符合公安系统一般赋码规则"), add);
    rbSFZ->setObjectName(QStringLiteral("rbSFZ"));
    rbNSRSBH =
        new ui::TKWORadioButton(QStringLiteral("除居民身份证以外已从税务机关取得纳税人识别号的人员"), add);
    rbNSRSBH->setObjectName(QStringLiteral("rbNSRSBH"));
    addLayout->addWidget(rbSFZ);
    addLayout->addWidget(rbNSRSBH);
    QGridLayout* g = NewSection(add, addLayout, pnlNSRSBH);
    edtEdtNSRSBH = NewEdit("edtEdtNSRSBH");
    AddRow(g, QString::fromUtf8(kPayeeTaxNumberCaption), edtEdtNSRSBH);
    QWidget* namePanel = nullptr;
    g = NewSection(add, addLayout, namePanel);
    edtXM = NewEdit("edtXM");
    AddRow(g, QStringLiteral("姓名:"), edtXM);
    g = NewSection(add, addLayout, pnlDocument);
    edtZZLX = NewEdit("edtZZLX");
    edtZZLX->setReadOnly(true);
    AddRow(g, QStringLiteral("证照类型:"), edtZZLX);
    edtSFZ = NewEdit("edtSFZ");
    AddRow(g, QStringLiteral("证照号码:"), edtSFZ);
    g = NewSection(add, addLayout, pnlNationality);
    cbbEdtGJ = new ui::TIntelligentSearch;
    cbbEdtGJ->setObjectName(QStringLiteral("cbbEdtGJ"));
    AddRow(g, QStringLiteral("国籍(地区):"), cbbEdtGJ);
    QWidget* employment = nullptr;
    g = NewSection(add, addLayout, employment);
    cbbEdtSFGY = new ui::TKWOComboBox;
    cbbEdtSFGY->setObjectName(QStringLiteral("cbbEdtSFGY"));
    AddRow(g, QString::fromUtf8(kEmploymentKindCaption), cbbEdtSFGY);
    edtLXDH = NewEdit("edtLXDH");
    edtLXDH->setMaxLength(11);
    AddRow(g, QStringLiteral("手机号码:"), edtLXDH, &mrkLXDH);
    dtpEdtRZSGRQ = NewDate("dtpEdtRZSGRQ");
    AddRow(g, QStringLiteral("任职受雇从业日期:"), dtpEdtRZSGRQ, &mrkRZSGRQ);
    g = NewSection(add, addLayout, pnlOther);
    cbbEdtXB = new ui::TKWOComboBox;
    cbbEdtXB->setObjectName(QStringLiteral("cbbEdtXB"));
    AddRow(g, QStringLiteral("性别:"), cbbEdtXB);
    dtpEdtCSNY = NewDate("dtpEdtCSNY");
    AddRow(g, QStringLiteral("出生日期:"), dtpEdtCSNY);
    cbbEdtCSD = new ui::TIntelligentSearch;
    cbbEdtCSD->setObjectName(QStringLiteral("cbbEdtCSD"));
    AddRow(g, QStringLiteral("出生国家(地区):"), cbbEdtCSD, &mrkCSD);
    dtpEdtSCRJSJ = NewDate("dtpEdtSCRJSJ");
    AddRow(g, QStringLiteral("首次入境时间:"), dtpEdtSCRJSJ, &mrkSCRJSJ);
    dtpEdtYJLJSJ = NewDate("dtpEdtYJLJSJ");
    AddRow(g, QStringLiteral("预计离境时间:"), dtpEdtYJLJSJ, &mrkYJLJSJ);
    addLayout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnStep = new QPushButton(QStringLiteral("下一步"), add);
    btnStep->setObjectName(QStringLiteral("btnStep"));
    btnSave = new QPushButton(QStringLiteral("保存"), add);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnCancel1 = new QPushButton(QStringLiteral("取消"), add);
    btnCancel1->setObjectName(QStringLiteral("btnCancel1"));
    buttons->addWidget(btnStep);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel1);
    addLayout->addLayout(buttons);
    pgControl->addTab(add, QStringLiteral("人员添加"));
}

void TfrmAddSFZYCRYView::BuildRenamePage() {
    auto* rename = new QWidget;
    auto* renameLayout = new QVBoxLayout(rename);
    auto* note = new QLabel(
        QStringLiteral("本功能主要是更新在税务局端已变更过人员姓名，但在本系统中无法手动修改的人员姓名。"),
        rename);
    note->setWordWrap(true);
    renameLayout->addWidget(note);
    QWidget* renamePanel = new QWidget(rename);
    auto* rg = new QGridLayout(renamePanel);
    rg->setColumnMinimumWidth(0, 150);
    rg->setColumnStretch(1, 1);
    renameLayout->addWidget(renamePanel);
    edtEdtXM = NewEdit("edtEdtXM");
    AddRow(rg, QStringLiteral("姓名:"), edtEdtXM);
    edtEdtZZLX = NewEdit("edtEdtZZLX");
    edtEdtZZLX->setReadOnly(true);
    AddRow(rg, QStringLiteral("证照类型:"), edtEdtZZLX);
    edtEdtZZHM = NewEdit("edtEdtZZHM");
    AddRow(rg, QStringLiteral("证照号码:"), edtEdtZZHM);
    renameLayout->addStretch();
    auto* renameButtons = new QHBoxLayout;
    renameButtons->addStretch();
    btnUpdate = new QPushButton(QStringLiteral("更新"), rename);
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    btnCancel2 = new QPushButton(QStringLiteral("取消"), rename);
    btnCancel2->setObjectName(QStringLiteral("btnCancel2"));
    renameButtons->addWidget(btnUpdate);
    renameButtons->addWidget(btnCancel2);
    renameLayout->addLayout(renameButtons);
    pgControl->addTab(rename, QStringLiteral("姓名更新"));
    lstNsr = new QListWidget(rename);
    lstNsr->setObjectName(QStringLiteral("lstNsr"));
    lstNsr->hide();
}

void TfrmAddSFZYCRYView::ConnectRules() {
    connect(rbSFZ, &QRadioButton::clicked, this, [this] { rbSFZClick(); });
    connect(rbNSRSBH, &QRadioButton::clicked, this, [this] { rbNSRSBHClick(); });
    connect(btnStep, &QPushButton::clicked, this, [this] { btnStepClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnUpdate, &QPushButton::clicked, this, [this] { btnUpdateClick(); });
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCancel2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbbEdtSFGY, &QComboBox::currentIndexChanged, this, [this] { SetRequiredMarks(); });
    connect(cbbEdtGJ, &ui::TIntelligentSearch::OnCompleteSelect, this, [this] { SetRequiredMarks(); });
    connect(pgControl, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            Fit(427);
        else
            rbSFZClick();
    });
    for (ui::TKWOEdit* e : {edtEdtXM, edtEdtZZHM}) {
        connect(e, &QLineEdit::textEdited, this, [this, e] { FillTypeAhead(e); });
        e->installEventFilter(this);
    }
    lstNsr->installEventFilter(this);
    connect(lstNsr, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PickLine(lstNsr->row(item)); });
    connect(edtSFZ, &QLineEdit::editingFinished, this, [this] {
        if (S(edtSFZ->text()).empty())
            return;
        record_->SetZZLX(GetZZLXCodeDict()->GetSFZCode());
        record_->SetZZHM(S(edtSFZ->text()));
        record_->AfterIdChanged();
        record_->ResetIdText();
    });
}

void TfrmAddSFZYCRYView::showEvent(QShowEvent* event) {
    Tfrm_CustomedDlg::showEvent(event);
    if (prepared_)
        return;
    prepared_ = true;
    Guarded("FormShow", [this] {
        rbSFZ->setChecked(true);
        cbbEdtSFGY->SetItemsText(FormatChoiceList(GetRZSGCYLXCodeDict()->GetNameList()));
        cbbEdtSFGY->setCurrentIndex(0);
        cbbEdtXB->SetItemsText(Q(GetNSRXBCodeDict()->GetNameList()));
        cbbEdtXB->setCurrentIndex(0);
        searchList_->Clear();
        searchList_->AddNsrItems(manager_->GetNsrItemsForUpdate().get());
        const QStringList names =
            FormatChoiceList(GetGJDQCodeDict()->GetShortNames())
                .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        for (ui::TIntelligentSearch* s : {cbbEdtGJ, cbbEdtCSD}) {
            s->ClearItems();
            for (const QString& n : names)
                s->AddItem(n);
            s->SetDefaultText(kChoosePrompt);
        }
        for (ui::TWendrixDateEdit* d : {dtpEdtRZSGRQ, dtpEdtCSNY, dtpEdtSCRJSJ, dtpEdtYJLJSJ})
            d->SetDate(std::nullopt);
        pgControl->setCurrentIndex(0);
        rbSFZClick();
    });
}

void TfrmAddSFZYCRYView::Fit(int height) {
    // The sections just shown or hidden count before the size is set.
    for (QWidget* w : std::initializer_list<QWidget*>{pgControl->currentWidget(), Body(), this})
        if (w && w->layout())
            w->layout()->activate();
    SetClientSize(760, height);
}

TSpecialCaseSections TfrmAddSFZYCRYView::Sections() const {
    return {pnlNSRSBH->isVisibleTo(this), pnlDocument->isVisibleTo(this), pnlNationality->isVisibleTo(this),
            pnlOther->isVisibleTo(this)};
}

int TfrmAddSFZYCRYView::NsrItemVerify(INsrItem& record) {
    int result = -1;
    Guarded("NsrItemVerify", [&] { result = VerifySpecialCase(record, Sections()); });
    return result;
}

void TfrmAddSFZYCRYView::SetDataToNsrItem() {
    Guarded("SetDataToNsrItem", [this] {
        INsrItem* r = record_.get();
        const TSpecialCaseSections v = Sections();
        if (v.taxNumber)
            r->SetNSRSBH(S(edtEdtNSRSBH->text()));
        r->SetXM(S(edtXM->text()));
        if (v.document) {
            r->SetZZLX(GetZZLXCodeDict()->GetSFZCode());
            r->SetZZHM(S(edtSFZ->text()));
        }
        r->SetGJ("156");
        if (v.nationality) {
            const QString text = cbbEdtGJ->Text().trimmed();
            r->SetGJ(text.isEmpty() || text == kChoosePrompt ? std::string()
                                                             : GetGJDQCodeDict()->GetCodeByAnyName(S(text)));
        }
        r->SetSFJWRY(r->GetGJ() != "156" ? 1 : 0);
        int sfgy = 10;
        try {
            sfgy = std::stoi(GetRZSGCYLXCodeDict()->GetCodeByName(S(cbbEdtSFGY->currentText())));
        } catch (const std::exception&) {
        }
        r->SetSFGY(sfgy);
        r->SetLXDH(S(edtLXDH->text()));
        r->SetRZSGRQ(FromQDate(dtpEdtRZSGRQ->Date()));
        if (v.otherData)
            SetOtherDataToNsrItem();
        r->SetSpecialCase(1);
        r->DeriveFromProp("ZZHM");
    });
}

void TfrmAddSFZYCRYView::SetOtherDataToNsrItem() {
    INsrItem* r = record_.get();
    r->SetXB(GetNSRXBCodeDict()->GetCodeByName(S(cbbEdtXB->currentText())));
    r->SetCSNY(FromQDate(dtpEdtCSNY->Date()));
    const QString csd = cbbEdtCSD->Text().trimmed();
    r->SetCSD(csd.isEmpty() || csd == kChoosePrompt ? std::string()
                                                    : GetGJDQCodeDict()->GetCodeByAnyName(S(csd)));
    r->SetSCRJSJ(FromQDate(dtpEdtSCRJSJ->Date()));
    r->SetYJLJSJ(FromQDate(dtpEdtYJLJSJ->Date()));
}

bool TfrmAddSFZYCRYView::QueryCollectedInfo(INsrItem& record) {
    bool ok = false;
    Guarded("QueryCollectedInfo", [&] {
        if (NsrItemVerify(record) == -1) {
            ui::ShowInfoMessage(record.GetErrorInfo()->GetErrorMsg());
            return;
        }
        const int kind = rbSFZ->isChecked() ? 1 : 2;
        Ref<INsrItems> list = manager_->NewNsrItems();
        list->AddNsrItem(&record);
        if (manager_->QueryCollectedInfo(kind, list.get(), GetUIService()->GetProgressView().get()) == -1) {
            ui::ShowInfoMessage(manager_->GetErrorInfo()->GetErrorMsg());
            return;
        }
        if (record.GetExtValue("sfbmd") != "Y") {
            ui::ShowInfoMessage(
                kind == 1 ? "该人员未在税务局采集过人员信息，请通知其本人先前往办税服务厅进行信息采集，"
                            "办理完毕后再通过该功能进行添加。"
                          : "未查询到该人员的采集信息，请核对纳税人识别号、姓名和国籍是否填写正确。");
            return;
        }
        ok = true;
    });
    return ok;
}

bool TfrmAddSFZYCRYView::SaveNsrItem(INsrItem& record) {
    Ref<INsrItems> list = manager_->NewNsrItems();
    list->AddNsrItem(&record);
    if (manager_->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0) == -1) {
        ShowSaveResult("", manager_->GetErrorInfo().get(), "关闭");
        return false;
    }
    ui::ShowInfoMessage("保存成功，请及时【报送】和【获取反馈】。");
    saved_ = true;
    // The next person is a record of its own.
    record_ = manager_->NewNsrItem();
    return true;
}

void TfrmAddSFZYCRYView::ResetInputs() {
    for (ui::TKWOEdit* e : {edtEdtNSRSBH, edtXM, edtSFZ, edtLXDH})
        e->clear();
    cbbEdtGJ->SetText(QString());
    cbbEdtCSD->SetText(QString());
    cbbEdtSFGY->setCurrentIndex(0);
    cbbEdtXB->setCurrentIndex(0);
    for (ui::TWendrixDateEdit* d : {dtpEdtRZSGRQ, dtpEdtCSNY, dtpEdtSCRJSJ, dtpEdtYJLJSJ})
        d->SetDate(std::nullopt);
    LockFirstStep(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cbbEdtCSD, dtpEdtSCRJSJ, dtpEdtYJLJSJ})
        w->setEnabled(true);
}

void TfrmAddSFZYCRYView::LockFirstStep(bool locked) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtEdtNSRSBH, edtXM, cbbEdtSFGY, edtLXDH, dtpEdtRZSGRQ, cbbEdtGJ})
        w->setEnabled(!locked);
}

void TfrmAddSFZYCRYView::rbSFZClick() {
    if (step_ != 0)
        ResetInputs();
    step_ = 0;
    rbSFZ->setChecked(true);
    pnlNSRSBH->hide();
    pnlNationality->hide();
    pnlOther->hide();
    pnlDocument->show();
    edtZZLX->setText(Q(GetZZLXCodeDict()->GetNameByCode("201")));
    btnStep->hide();
    btnSave->show();
    btnCancel1->show();
    SetRequiredMarks();
    Fit(500);
}

void TfrmAddSFZYCRYView::LayoutTaxNumberStep() {
    pnlNSRSBH->show();
    pnlNationality->show();
    pnlDocument->hide();
    pnlOther->hide();
    btnSave->hide();
    btnCancel1->show();
    btnStep->show();
    btnStep->setText(QStringLiteral("下一步"));
    step_ = 1;
    SetRequiredMarks();
    Fit(500);
}

void TfrmAddSFZYCRYView::rbNSRSBHClick() {
    if (step_ == 0)
        ResetInputs();
    rbNSRSBH->setChecked(true);
    LayoutTaxNumberStep();
}

void TfrmAddSFZYCRYView::btnStepClick() {
    btnStep->setEnabled(false);
    Guarded("btnStepClick", [this] {
        if (step_ == 1) {
            SetDataToNsrItem();
            if (!QueryCollectedInfo(*record_))
                return;
            pnlOther->show();
            btnStep->setText(QStringLiteral("上一步"));
            btnSave->show();
            btnCancel1->hide();
            LockFirstStep(true);
            step_ = 2;
            SetRequiredMarks();
            Fit(690);
        } else if (step_ == 2) {
            if (!ui::AskQuestion("是否放弃当前操作？"))
                return;
            LockFirstStep(false);
            LayoutTaxNumberStep();
        }
    });
    btnStep->setEnabled(true);
}

void TfrmAddSFZYCRYView::btnSaveClick() {
    btnSave->setEnabled(false);
    Guarded("btnSaveClick", [this] {
        bool done = false;
        if (rbSFZ->isChecked()) {
            SetDataToNsrItem();
            done = QueryCollectedInfo(*record_) && SaveNsrItem(*record_);
        } else if (step_ == 2) {
            SetOtherDataToNsrItem();
            if (NsrItemVerify(*record_) == -1) {
                ui::ShowInfoMessage(record_->GetErrorInfo()->GetErrorMsg());
            } else {
                record_->SetNSRSBH("");
                done = SaveNsrItem(*record_);
            }
        }
        if (done) {
            ResetInputs();
            step_ = 0;
            rbSFZClick();
        }
    });
    btnSave->setEnabled(true);
}

void TfrmAddSFZYCRYView::SetRequiredMarks() {
    const bool employee = cbbEdtSFGY->currentText() == QStringLiteral("雇员");
    const bool china = pnlNationality->isHidden() ||
                       cbbEdtGJ->Text().trimmed() == Q(GetGJDQCodeDict()->GetShortNameByCode("156")) ||
                       cbbEdtGJ->Text().trimmed() == Q(GetGJDQCodeDict()->GetNameByCode("156"));
    mrkRZSGRQ->setVisible(employee);
    mrkLXDH->setVisible(employee);
    if (china && !pnlNationality->isHidden()) {
        cbbEdtCSD->SetText(QString());
        for (ui::TWendrixDateEdit* d : {dtpEdtSCRJSJ, dtpEdtYJLJSJ})
            d->SetDate(std::nullopt);
        for (QWidget* w : std::initializer_list<QWidget*>{cbbEdtCSD, dtpEdtSCRJSJ, dtpEdtYJLJSJ})
            w->setEnabled(false);
        for (QLabel* m : {mrkCSD, mrkSCRJSJ, mrkYJLJSJ})
            m->setVisible(false);
    } else if (!china) {
        for (QWidget* w : std::initializer_list<QWidget*>{cbbEdtCSD, dtpEdtSCRJSJ, dtpEdtYJLJSJ})
            w->setEnabled(true);
        mrkCSD->setVisible(true);
        mrkSCRJSJ->setVisible(employee);
        mrkYJLJSJ->setVisible(employee);
    }
}

void TfrmAddSFZYCRYView::FillTypeAhead(ui::TKWOEdit* input) {
    if (filling_)
        return;
    lastSearch_ = input;
    lstNsr->clear();
    linePayees_.clear();
    const QString text = input->text().trimmed().toUpper();
    const bool byName = input == edtEdtXM;
    for (int i = 0; i < searchList_->GetCount() && lstNsr->count() < 50; ++i) {
        Ref<INsrItem> p = searchList_->GetNsrItem(i);
        const QString value = Q(byName ? p->GetXM() : p->GetZZHM());
        if (value.isEmpty() || (!text.isEmpty() && !value.toUpper().contains(text)))
            continue;
        QString line;
        if (byName)
            line = p->GetGH().empty() ? value
                                      : value + QStringLiteral("[") + Q(p->GetGH()) + QStringLiteral("]");
        else
            line = value + QStringLiteral("[") + Q(p->GetXM()) + QStringLiteral("]");
        lstNsr->addItem(line);
        linePayees_.push_back(i);
    }
    if (lstNsr->count() == 0) {
        lstNsr->hide();
        return;
    }
    lstNsr->setCurrentRow(0);
    const QPoint below = input->mapTo(lstNsr->parentWidget(), QPoint(0, input->height() - 2));
    lstNsr->setGeometry(below.x(), below.y(), input->width() + (byName ? 0 : 60), 120);
    lstNsr->show();
    lstNsr->raise();
}

void TfrmAddSFZYCRYView::PickLine(int row) {
    if (row < 0 || row >= static_cast<int>(linePayees_.size()))
        return;
    selected_ = searchList_->GetNsrItem(linePayees_[static_cast<size_t>(row)]);
    working_ = manager_->NewNsrItem();
    working_->AssignFrom(selected_.get());
    ShowSelected();
    lstNsr->hide();
    if (lastSearch_)
        lastSearch_->setFocus();
}

void TfrmAddSFZYCRYView::ShowSelected() {
    if (!working_)
        return;
    filling_ = true;
    edtEdtXM->setText(Q(working_->GetXM()));
    edtEdtZZHM->setText(Q(working_->GetZZHM()));
    edtEdtZZLX->setText(Q(GetZZLXCodeDict()->GetNameByCode(working_->GetZZLX())));
    filling_ = false;
}

bool TfrmAddSFZYCRYView::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<ui::TKWOEdit*>(watched);
    if (event->type() == QEvent::KeyPress && (edit || watched == lstNsr)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (lstNsr->isVisible()) {
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
                const int step = key->key() == Qt::Key_Down ? 1 : -1;
                lstNsr->setCurrentRow(std::clamp(lstNsr->currentRow() + step, 0, lstNsr->count() - 1));
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                lstNsr->hide();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                PickLine(lstNsr->currentRow());
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn && edit) {
        FillTypeAhead(edit);
    } else if (event->type() == QEvent::FocusOut && (edit || watched == lstNsr)) {
        QWidget* next = QApplication::focusWidget();
        if (next != lstNsr && next != lastSearch_) {
            ShowSelected();
            lstNsr->hide();
        }
    }
    return Tfrm_CustomedDlg::eventFilter(watched, event);
}

void TfrmAddSFZYCRYView::btnUpdateClick() {
    Guarded("btnUpdateClick", [this] {
        if (!selected_ || S(edtEdtXM->text()).empty() || S(edtEdtZZHM->text()).empty()) {
            ui::ShowInfoMessage("请先确定要更新的人员信息。");
            return;
        }
        if (selected_->GetSBZT() == 1) {
            ui::ShowInfoMessage("该人员当前为报送状态为待反馈，不允许更新，请先获取反馈。");
            return;
        }
        if (selected_->GetRZZT() != 2) {
            ui::ShowInfoMessage("该人员当前姓名可直接修改，无需更新。");
            return;
        }
        if (manager_->UpdateNsrName(selected_.get(), "", GetUIService()->GetProgressView().get()) == -1) {
            ui::ShowInfoMessage(manager_->GetErrorInfo()->GetErrorMsg());
            return;
        }
        // Sex and birth date follow the 18-character form of the number; the stored number stays.
        const std::string number = ConvertIdNo15To18(selected_->GetZZHM());
        if (selected_->GetZZLX() == GetZZLXCodeDict()->GetSFZCode())
            if (auto info = ReadIdCardNumber(number)) {
                selected_->SetXB(info->sex);
                selected_->SetCSNY(info->birthDate);
            }
        Ref<INsrItems> list = manager_->NewNsrItems();
        list->AddNsrItem(selected_.get());
        if (manager_->SaveNsrItems(list.get(), "SAVETYPE=UPDATE;", nullptr, 0) == -1) {
            ui::ShowInfoMessage(manager_->GetErrorInfo()->GetErrorMsg());
            return;
        }
        selected_->AfterIdChanged();
        ui::ShowInfoMessage("更新成功。");
        saved_ = true;
        working_ = manager_->NewNsrItem();
        working_->AssignFrom(selected_.get());
        ShowSelected();
    });
}

bool ShowAddSFZYCRYView() {
    TfrmAddSFZYCRYView dialog;
    dialog.exec();
    return dialog.Saved();
}

}  // namespace kwo::payeescreens
