#include "declaring/screens/FrmTaxEditBase.h"

#include <QGridLayout>
#include <QScrollArea>
#include <algorithm>

#include "declaring/screens/DeclareRoutines.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/ViewRoutines.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

TfrmTaxEditBase::TfrmTaxEditBase(ITaxListSource* source, QWidget* parent)
    : Tfrm_DlgBase(parent), source_(source) {
    setObjectName(QStringLiteral("TfrmTaxItemEditBase"));
    SetTitle(QString::fromStdString(source_->Title()));
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(20, 12, 20, 12);
    auto* payee = new QHBoxLayout;
    payee->addWidget(new QLabel(QStringLiteral("纳税人："), Body()));
    cbxNsr = new QComboBox(Body());
    cbxNsr->setObjectName(QStringLiteral("cbxNsr"));
    cbxNsr->setMinimumWidth(320);
    payee->addWidget(cbxNsr, 1);
    body->addLayout(payee);
    auto* fields = new QWidget(Body());
    fields->setObjectName(QStringLiteral("pnlFields"));
    body->addWidget(fields, 1);
    lblMessage = new QLabel(Body());
    lblMessage->setStyleSheet(QString::fromUtf8("color: #E6454A;"));
    lblMessage->setWordWrap(true);
    body->addWidget(lblMessage);
    const std::vector<QPushButton*> buttons = AddBarButtons(*this, {"保存", "取消"});
    btnSave = buttons[0];
    btnCancel = buttons[1];
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (DoSave())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbxNsr, &QComboBox::activated, this, &TfrmTaxEditBase::ChoosePayee);
    SetClientSize(760, 560);
}

bool TfrmTaxEditBase::IsIdentityColumn(const std::string& propName) const {
    static const char* const identity[] = {"GH",     "XM",     "ZZLX",     "ZZHM",    "GJ",
                                           "Nsr.GH", "Nsr.XM", "Nsr.ZZLX", "Nsr.ZZHM"};
    for (const char* p : identity)
        if (propName == p)
            return true;
    return false;
}

void TfrmTaxEditBase::BuildFields() {
    QWidget* panel = Body()->findChild<QWidget*>(QStringLiteral("pnlFields"));
    auto* grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(16);
    Ref<IColumnInfos> layout = source_->GetColumnInfos();
    int n = 0;
    for (int i = 0; layout && i < layout->GetCount(); ++i) {
        Ref<IColumnInfo> c = layout->GetItem(i);
        if (!c || !c->GetVisible() || IsIdentityColumn(c->GetPropName()))
            continue;
        const std::string prop = c->GetPropName();
        auto* caption = new QLabel(QString::fromStdString(CaptionOf(prop, c->GetCaption()) + "："), panel);
        caption->setObjectName(QString::fromStdString("lbl" + prop));
        grid->addWidget(caption, n / 2, (n % 2) * 2);
        captions_[prop] = caption;
        if (HasChoices(prop)) {
            auto* box = new QComboBox(panel);
            box->setObjectName(QString::fromStdString("cbb" + prop));
            connect(box, &QComboBox::activated, this,
                    [this, prop, box](int) { FieldEdited(prop, box->currentText()); });
            grid->addWidget(box, n / 2, (n % 2) * 2 + 1);
            choices_[prop] = box;
            ++n;
            continue;
        }
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromStdString("edt" + prop));
        const bool editable = c->GetEditable() && mode_ != kBrowse && !IsComputed(prop);
        edit->setReadOnly(!editable);
        if (!editable)
            edit->setStyleSheet(QString::fromUtf8("background: #F4F6F9; color: #666666;"));
        const int type = c->GetColumnType();
        if (type == 10 || (type >= 1 && type <= 3))
            edit->setAlignment(Qt::AlignRight);
        connect(edit, &QLineEdit::textEdited, this,
                [this, prop](const QString& text) { FieldEdited(prop, text); });
        grid->addWidget(edit, n / 2, (n % 2) * 2 + 1);
        fields_[prop] = edit;
        ++n;
    }
}

std::string TfrmTaxEditBase::CaptionOf(const std::string& propName, const std::string& layoutCaption) const {
    auto it = texts_.captions.find(propName);
    return it == texts_.captions.end() ? layoutCaption : it->second;
}

void TfrmTaxEditBase::SetLabelHints() {
    if (!texts_.help)
        return;
    for (const std::string& prop : texts_.hinted) {
        QLabel* label = CaptionLabel(prop);
        const std::string hint = label ? texts_.help(prop) : std::string();
        if (hint.empty())
            continue;
        label->setToolTip(QString::fromStdString(hint));
        label->setCursor(Qt::PointingHandCursor);
    }
}

QLabel* TfrmTaxEditBase::CaptionLabel(const std::string& propName) const {
    auto it = captions_.find(propName);
    return it == captions_.end() ? nullptr : it->second;
}

QComboBox* TfrmTaxEditBase::ChoiceField(const std::string& propName) const {
    auto it = choices_.find(propName);
    return it == choices_.end() ? nullptr : it->second;
}

void TfrmTaxEditBase::FillChoices() {
    for (auto& [prop, box] : choices_) {
        int fallback = 0;
        const QStringList items = Choices(prop, fallback);
        const QString current =
            working_ ? QString::fromStdString(source_->CellText(working_.get(), prop)) : QString();
        // "20.00" is the choice "20" as well.
        int index = static_cast<int>(items.indexOf(current));
        bool numeric = false;
        const double value = current.toDouble(&numeric);
        for (int i = 0; index < 0 && numeric && i < items.size(); ++i) {
            bool ok = false;
            if (items[i].toDouble(&ok) == value && ok)
                index = i;
        }
        box->clear();
        box->addItems(items);
        const int last = std::max(0, static_cast<int>(items.size()) - 1);
        box->setCurrentIndex(index >= 0 ? index : std::clamp(fallback, 0, last));
        box->setEnabled(!items.isEmpty() && mode_ != kBrowse);
        // A new row takes the shown choice when its own value is not among them.
        if (working_ && !items.isEmpty() && index < 0 && mode_ == kAdd) {
            source_->SetCellText(working_.get(), prop, box->currentText().toStdString());
            source_->CalcTax(working_.get());
        }
    }
}

QLineEdit* TfrmTaxEditBase::Field(const std::string& propName) const {
    auto it = fields_.find(propName);
    return it == fields_.end() ? nullptr : it->second;
}

void TfrmTaxEditBase::NewWorkingRow() {
    working_ = source_->NewTaxItem();
    if (row_ && working_)
        working_->AssignFrom(row_.get());
}

bool TfrmTaxEditBase::Execute(IBusinessObject* row, int mode) {
    mode_ = mode;
    row_ = Ref<IBusinessObject>(row);
    BuildFields();
    SetLabelHints();
    NewWorkingRow();
    if (!working_) {
        ShowErrorRecord(source_->Title(), source_->GetErrorInfo().get(), "关闭");
        return false;
    }
    payees_ = source_->Payees();
    if (mode_ == kAdd) {
        cbxNsr->addItem(QStringLiteral("－请选择－"));
        for (const TTaxListPayee& p : payees_)
            cbxNsr->addItem(QString::fromStdString(p.name + "  " + p.documentKind + "  " + p.number));
    } else {
        cbxNsr->addItem(QString::fromStdString(source_->RowName(row_.get())));
        cbxNsr->setEnabled(false);
    }
    btnSave->setVisible(mode_ != kBrowse);
    SetTitle(QString::fromStdString(source_->Title()) + (mode_ == kAdd    ? QStringLiteral(" - 添加")
                                                         : mode_ == kEdit ? QStringLiteral(" - 修改")
                                                                          : QStringLiteral(" - 查看")));
    RefreshFields("");
    Prepared();
    exec();
    return saved_;
}

void TfrmTaxEditBase::ChoosePayee(int index) {
    if (mode_ != kAdd)
        return;
    const bool offered = index >= 1 && index <= static_cast<int>(payees_.size());
    BindPayeeById(offered ? payees_[static_cast<size_t>(index - 1)].nsrid : std::string());
}

void TfrmTaxEditBase::BindPayeeById(const std::string& nsrid, bool freshRow) {
    if (freshRow || !working_)
        NewWorkingRow();
    lblMessage->clear();
    if (!nsrid.empty() && working_) {
        bool found = false;
        if (source_->BindPayee(working_.get(), nsrid, found) != 0)
            lblMessage->setText(QString::fromStdString(source_->GetErrorInfo()->GetErrorMsg()));
        else if (found)
            lblMessage->setText(QStringLiteral("该纳税人本月已有记录，已调出供修改。"));
    }
    RefreshFields("");
}

void TfrmTaxEditBase::ShowReservedPayee(bool shown) {
    if (reservedEntry_ >= 0) {
        cbxNsr->removeItem(reservedEntry_);
        reservedEntry_ = -1;
    }
    if (shown && working_) {
        auto text = [this](const char* prop) { return working_->GetPropTextByName(prop); };
        cbxNsr->addItem(QString::fromStdString(
            text("XM") + "  " + GetZZLXCodeDict()->GetNameByCode(text("ZZLX")) + "  " + text("ZZHM")));
        reservedEntry_ = cbxNsr->count() - 1;
        cbxNsr->setCurrentIndex(reservedEntry_);
    } else {
        cbxNsr->setCurrentIndex(0);
    }
    cbxNsr->setEnabled(reservedEntry_ < 0 && mode_ == kAdd);
}

void TfrmTaxEditBase::FieldEdited(const std::string& propName, const QString& text) {
    if (filling_ || !working_)
        return;
    if (!source_->SetCellText(working_.get(), propName, text.trimmed().toStdString())) {
        lblMessage->setText(QString::fromStdString(source_->GetErrorInfo()->GetErrorMsg()));
        return;
    }
    lblMessage->clear();
    source_->SetTagValue(working_.get(), "COL_USERCHANGE", propName);
    UserChanged(propName);
    if (source_->CalcTax(working_.get()) != 0)
        lblMessage->setText(QString::fromStdString(source_->GetErrorInfo()->GetErrorMsg()));
    RefreshFields(propName);
}

void TfrmTaxEditBase::RefreshFields(const std::string& except) {
    filling_ = true;
    if (except.empty())
        FillChoices();
    for (auto& [prop, edit] : fields_)
        if (prop != except)
            edit->setText(working_ ? QString::fromStdString(source_->CellText(working_.get(), prop))
                                   : QString());
    AfterCalc();
    filling_ = false;
}

bool TfrmTaxEditBase::CheckBeforeSave(std::string&) {
    return true;
}

bool TfrmTaxEditBase::DoSave() {
    TraceScope scope("TfrmTaxItemEditBase.DoSave");
    if (mode_ == kBrowse || !working_)
        return false;
    if (!PayeeChosen()) {
        ShowInfoMessage("请选择纳税人！");
        return false;
    }
    std::string message;
    if (!CheckBeforeSave(message)) {
        lblMessage->setText(QString::fromStdString(message));
        ShowInfoMessage(message);
        return false;
    }
    source_->CalcTax(working_.get());
    std::string errors;
    if (source_->Verify(working_.get(), mode_ == kAdd, errors) == -1) {
        ShowJSONResultMessage(source_->Title(), errors);
        return false;
    }
    if (source_->SaveRow(working_.get(), mode_ == kAdd) != 0) {
        ShowErrorRecord("保存结果", source_->GetErrorInfo().get(), "关闭");
        return false;
    }
    // Only a stored copy reaches the row the list (and the documents) hold.
    if (mode_ == kEdit && row_)
        row_->AssignFrom(working_.get());
    saved_ = true;
    if (afterSave_)
        afterSave_(mode_ == kEdit);
    return true;
}

QWidget* TfrmTaxEditBase::AddPayeeLine(const char* name, const char* caption, const char* labelName,
                                       std::initializer_list<QWidget*> controls) {
    auto* panel = new QWidget(Body());
    panel->setObjectName(QString::fromUtf8(name));
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QString::fromUtf8(caption), panel);
    label->setObjectName(QString::fromUtf8(labelName));
    line->addWidget(label);
    for (QWidget* control : controls) {
        control->setParent(panel);
        line->addWidget(control);
    }
    line->addStretch();
    if (auto* layout = qobject_cast<QVBoxLayout*>(Body()->layout()))
        layout->insertWidget(1, panel);
    return panel;
}

}  // namespace kwo::ui
