#include "ui/views/FrmEditCol.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "framework/module/DateParse.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/ViewServices.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

namespace {
const char* const kChoose = "－请选择－";
const char* const kOperators[] = {"", "＝ ", "＋ ", "－ ", "× ", "÷ "};
}  // namespace

std::string GetCalcOperatorText(int op) {
    static const char* const signs[] = {"", "=", "＋", "－", "×", "÷"};
    return op >= 1 && op <= 5 ? signs[op] : "";
}

TFrm_EditCol::TFrm_EditCol(TVSTGridViewer& grid, const QString& caption, const EditColumnOptions& options,
                           QWidget* parent)
    : Tfrm_CustomedDlg(parent),
      cbColumn(new TKWOComboBox(Body())),
      btnOperator(new TPopControl(Body())),
      edtValue(new TKWOEdit(Body())),
      cbStandard(new TKWOComboBox(Body())),
      rbSelected(new TKWORadioButton(QStringLiteral("只修改选中记录"), Body())),
      rbPage(new TKWORadioButton(QStringLiteral("只修改当前页记录"), Body())),
      rbAll(new TKWORadioButton(QStringLiteral("修改全部记录"), Body())),
      grid_(grid) {
    SetTitle(caption.isEmpty() ? QStringLiteral("批量修改") : caption);
    auto* layout = new QGridLayout(Body());
    layout->setContentsMargins(40, 20, 40, 10);
    layout->addWidget(new QLabel(QStringLiteral("需要修改的列："), Body()), 0, 0);
    layout->addWidget(cbColumn, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("修改为："), Body()), 1, 0);
    layout->addWidget(btnOperator, 1, 1);
    layout->addWidget(edtValue, 1, 2);
    layout->addWidget(cbStandard, 1, 2);
    auto* scopes = new QHBoxLayout;
    scopes->addWidget(rbSelected);
    scopes->addWidget(rbPage);
    scopes->addWidget(rbAll);
    layout->addLayout(scopes, 2, 0, 1, 3);
    btnOperator->setFixedWidth(70);
    btnOperator->SetButtonKind(TButtonKind::bkUnUsually);
    for (int op = 1; op <= 5; ++op)
        btnOperator->AddItem({QString::fromUtf8(kOperators[op]), QString::number(op), true, true});
    btnOperator->OnPopSelect = [this](TPopControl&, const TPopRec& rec) {
        ChooseOperator(rec.CommandName.toInt());
    };
    edtValue->installEventFilter(this);
    cbStandard->hide();

    // The columns of numbers or dates the user may change.
    QStringList items{QString::fromUtf8(kChoose)}, props{QString()};
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        const TVSTColumn& c = grid.Columns()[i];
        if (!c.Visible || c.Caption.isEmpty() || c.Fixed || c.NotImport ||
            (c.ShowKind != 1 && c.ShowKind != 2))
            continue;
        if (c.PropName == QStringLiteral("JCFY") ||
            (c.PropName == QStringLiteral("BQQTKC.JCFY") && !options.allowDeductionStandard) ||
            (c.PropName == QStringLiteral("BQQTKC.SYYLBX") && !options.pensionInsuranceUsable))
            continue;
        items << c.Caption;
        props << c.PropName;
    }
    cbColumn->addItems(items);
    cbColumn->SetRelateItems(props);
    connect(cbColumn, &QComboBox::currentIndexChanged, this, &TFrm_EditCol::ChooseColumn);
    QStringList standards{QString::fromStdString(options.standardDeduction.Format(2))};
    if (options.areaCode.starts_with("54"))
        standards << QStringLiteral("7300.00") << QStringLiteral("7900.00") << QStringLiteral("8300.00");
    cbStandard->addItems(standards);
    connect(cbStandard, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { edtValue->setText(t.trimmed()); });

    rbPage->setChecked(true);
    if (grid.GetSelectedList().size() > 1)
        rbSelected->setChecked(true);
    if (TVSTColumn* focused = grid.GetFocusedColumn(); focused && items.contains(focused->Caption))
        cbColumn->setCurrentIndex(static_cast<int>(items.indexOf(focused->Caption)));
    else
        ChooseColumn(0);

    auto* ok = AddOkCancelButtons();
    connect(ok, &TKWOSpeedButton::OnClick, this, [this] {
        if (auto message = Confirm())
            ShowInfoMessage(*message);
        else
            accept();
    });
    SetClientSize(560, 260);
}

void TFrm_EditCol::ChooseOperator(int op) {
    operator_ = op;
    btnOperator->SetText(QString::fromUtf8(kOperators[op]));
}

void TFrm_EditCol::ChooseColumn(int index) {
    const QString caption = cbColumn->itemText(index);
    const QString prop =
        index >= 0 && index < cbColumn->RelateItems().size() ? cbColumn->RelateItems()[index] : QString();
    standardColumn_ = prop == QStringLiteral("BQQTKC.JCFY");
    dateColumn_ = caption.contains(QStringLiteral("日期"));
    ChooseOperator(1);
    if (standardColumn_) {
        btnOperator->setEnabled(false);
        edtValue->hide();
        cbStandard->show();
        edtValue->setText(cbStandard->currentText().trimmed());
        return;
    }
    btnOperator->setEnabled(true);
    cbStandard->hide();
    edtValue->show();
    const bool whole = caption.contains(QStringLiteral("份数")) || caption.contains(QStringLiteral("天数")) ||
                       caption.contains(QStringLiteral("月份"));
    // Only "=" for dates and counts.
    btnOperator->ClearItems();
    for (int op = 1; op <= 5; ++op)
        btnOperator->AddItem({QString::fromUtf8(kOperators[op]), QString::number(op),
                              op == 1 || !(dateColumn_ || whole), true});
    if (dateColumn_) {
        edtValue->SetInputStyle(TInputStyle::ISText);
        edtValue->setMaxLength(10);
        edtValue->clear();
    } else {
        edtValue->SetInputStyle(TInputStyle::ISNumber);
        edtValue->SetDecimalLength(whole ? 0 : 2);
        edtValue->setMaxLength(whole ? 9 : 16);
        edtValue->SetValue(0);
    }
}

bool TFrm_EditCol::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtValue && event->type() == QEvent::KeyPress &&
        edtValue->InputStyle() != TInputStyle::ISText) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString t = key->text();
        if (!t.isEmpty() && t[0].isPrint()) {
            // Two decimals at most after the point.
            const QString text = edtValue->text();
            const qsizetype dot = text.indexOf(QLatin1Char('.'));
            if (dot >= 0 && edtValue->cursorPosition() > dot && text.size() - dot - 1 >= 2 &&
                !edtValue->hasSelectedText())
                return true;
        }
        if (key->matches(QKeySequence::Paste))
            return true;  // typing only
    }
    return Tfrm_CustomedDlg::eventFilter(watched, event);
}

std::optional<std::string> TFrm_EditCol::Confirm() {
    const QString column = cbColumn->currentText().trimmed();
    if (column.isEmpty() || column == QString::fromUtf8(kChoose))
        return "请选择需要编辑的列！";
    const std::string value = edtValue->text().trimmed().toStdString();
    if (dateColumn_) {
        try {
            StrToDateTimeEx(value);
        } catch (const std::exception&) {
            return ui::kInvalidDateText;
        }
        return std::nullopt;
    }
    const auto number = TKWOEdit::ReadNumber(QString::fromStdString(value));
    if (!number)
        return "您输入的数值不符合要求，请重新输入！";
    if (*number == 0 && operator_ == 5)
        return "除数不能为零，请重新输入！";
    return std::nullopt;
}

TEditColumnInstruction TFrm_EditCol::Instruction() const {
    TEditColumnInstruction out;
    out.caption = cbColumn->currentText().toStdString().substr(0, 150);
    out.columnIndex = grid_.Columns().IndexOfCaption(cbColumn->currentText());
    out.value = edtValue->text().trimmed().toStdString();
    out.calcOperator = static_cast<uint8_t>(operator_);
    out.scope = rbSelected->isChecked() ? 0 : rbAll->isChecked() ? 2 : 1;
    return out;
}

bool ShowEditColumnDialog(TVSTGridViewer& grid, const QString& caption, const EditColumnOptions& options,
                          TEditColumnInstruction& instruction) {
    instruction.caption.clear();
    instruction.columnIndex = 0;
    TFrm_EditCol dialog(grid, caption, options);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    instruction = dialog.Instruction();
    return true;
}

}  // namespace kwo::ui
