#include "ui/views/FrmImportConfig.h"

#include <QRegularExpression>
#include <QVBoxLayout>

#include <exception>

#include "framework/module/Trace.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/ViewImages.h"

namespace kwo::ui {

namespace {

const QString kChoose = QStringLiteral("－请选择－");

QString MonthCaption(const QString& month) {
    return month.size() == 6 ? month.left(4) + QStringLiteral("年") + month.mid(4, 2) + QStringLiteral("月")
                             : month;
}

QString MonthDigits(const QString& caption) {
    QString digits = caption;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return digits;
}

}  // namespace

TFrm_ImportConfig::TFrm_ImportConfig(bool labour, QWidget* parent)
    : Tfrm_CustomedDlg(parent),
      pnlTop(new TQombPanel(Body())),
      rbCopy(new TKWORadioButton(QStringLiteral("  复制历史数据"), pnlTop)),
      cbbMonth(new TKWOComboBox(pnlTop)),
      btnHistory(new TPNGImageButtonEx(pnlTop)),
      rbTemplate(new TKWORadioButton(QStringLiteral("  标准模板导入"), Body())),
      rbZero(new TKWORadioButton(labour ? QStringLiteral("  生成零报酬记录，用户手工修改")
                                        : QStringLiteral("  生成零工资记录，用户手工修改"),
                                 Body())),
      btnOK(new TKWOSpeedButton(pnl_Bottom)),
      btnCancel(new TKWOSpeedButton(pnl_Bottom)),
      labour_(labour) {
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->SetColor(clWhite);
    auto* top = new QVBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(rbCopy);
    cbbMonth->setFixedWidth(220);
    top->addWidget(cbbMonth);
    btnHistory->SetCaption(QStringLiteral("         暂无历史月份数据无法复制"));
    btnHistory->SetIcon(ErrorIconImage(), 4, 0);
    top->addWidget(btnHistory);
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(40, 20, 40, 10);
    body->addWidget(pnlTop);
    body->addWidget(rbTemplate);
    body->addWidget(rbZero);
    body->addStretch();
    // One group per dialog: the radio buttons check and uncheck each other as the choice moves.
    for (TKWORadioButton* rb : {rbCopy, rbTemplate, rbZero})
        rb->setAutoExclusive(false);
    connect(rbCopy, &QAbstractButton::clicked, this, [this] { SelectChoice(icCopyHistory); });
    connect(rbTemplate, &QAbstractButton::clicked, this, [this] { SelectChoice(icTemplate); });
    connect(rbZero, &QAbstractButton::clicked, this, [this] { SelectChoice(icZeroRecords); });
    connect(cbbMonth, &QComboBox::currentIndexChanged, this, [this] {
        if (kind_ == icCopyHistory)
            SelectChoice(icCopyHistory);
    });

    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("立即生成数据"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("取消"));
    btnCancel->SetButtonKind(TModalButtonKind::mbkClose);
    btnCancel->SetButtonSize(TKWOSpeedButtonSize::bsSmall);
    // The bar's layout places the buttons by their fixed widths.
    btnCancel->setFixedSize(60, 32);
    ButtonLayout()->addWidget(btnOK);
    ButtonLayout()->addSpacing(12);
    ButtonLayout()->addWidget(btnCancel);
    connect(btnOK, &TKWOSpeedButton::OnClick, this, [this] { Confirm(); });
    connect(btnCancel, &TKWOSpeedButton::OnClick, this, [this] { reject(); });
    SetClientSize(480, 320);
}

void TFrm_ImportConfig::InitImportForm(const TImportPromptSource& source, const QString& month) {
    const std::string name =
        labour_ ? "TFrm_AccuLaborImportConfig.InitImportForm" : "TFrm_ImportConfig.InitImportForm";
    TraceScope trace(name);
    try {
        SetTitle(source.ItemName);
        setWindowTitle(source.ItemName);
        month_ = month;
        QStringList months;
        if (!labour_) {
            for (const QString& m : source.HistoryMonths.split(
                     QRegularExpression(QStringLiteral("[\r\n,;]+")), Qt::SkipEmptyParts))
                months.push_back(m.trimmed());
        }
        // The month being filled cannot be copied into itself.
        months.removeAll(MonthCaption(month));
        if (months.isEmpty()) {
            pnlTop->hide();
            SelectChoice(icTemplate);
            return;
        }
        QStringList related{QString()};
        for (const QString& m : months)
            related.push_back(MonthDigits(m));
        cbbMonth->clear();
        cbbMonth->addItem(kChoose);
        cbbMonth->addItems(months);
        cbbMonth->SetRelateItems(related);
        cbbMonth->setCurrentIndex(1);
        pnlTop->show();
        // The copy stands ready with the latest month, but the dialog opens on the template import:
        // a confirmation at once must never fill the month with another month's wages.
        SelectChoice(icTemplate);
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void TFrm_ImportConfig::SelectChoice(TImportChoice kind) {
    rbCopy->setChecked(kind == icCopyHistory);
    rbTemplate->setChecked(kind == icTemplate);
    rbZero->setChecked(kind == icZeroRecords);
    btnHistory->setVisible(kind == icCopyHistory && cbbMonth->count() <= 1);
    kind_ = kind;
    if (kind == icCopyHistory)
        cbbMonth->SetCustomedHintText({});
    btnOK->SetCaption(kind == icTemplate ? QStringLiteral("导入") : QStringLiteral("立即生成数据"));
    PlaceOkButton();
}

void TFrm_ImportConfig::PlaceOkButton() {
    const QString caption = btnOK->Caption();
    if (caption.size() < 3) {
        btnOK->SetButtonSize(TKWOSpeedButtonSize::bsSmall);
        btnOK->setFixedSize(60, 32);
    } else {
        btnOK->SetButtonSize(TKWOSpeedButtonSize::bsCustom);
        btnOK->setFixedSize(static_cast<int>(caption.size()) * QFontMetrics(btnOK->font()).height() + 24, 32);
    }
    // The bar moves the buttons along at once, not only at the next resize.
    ButtonLayout()->invalidate();
    ButtonLayout()->activate();
}

void TFrm_ImportConfig::Confirm() {
    if (kind_ == icNone)
        return;
    if (kind_ == icCopyHistory) {
        // Copying needs a month to copy from.
        const QString chosen = cbbMonth->CurrentRelateText();
        if (chosen.isEmpty()) {
            cbbMonth->SetCustomedHintText(QStringLiteral("请选择要复制的历史月份"));
            cbbMonth->setFocus();
            return;
        }
        month_ = chosen.section('=', 0, 0);
    }
    accept();
}

namespace {

bool RunPrompt(bool labour, QString& month, int& kind, const TImportPromptSource& source) {
    const std::string name = labour ? "ShowLaborPromtImp" : "ShowPromtImp";
    TraceScope trace(name);
    try {
        TFrm_ImportConfig dialog(labour);
        dialog.InitImportForm(source, month);
        kind = icNone;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        kind = dialog.Kind();
        month = dialog.MonthText();
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

}  // namespace

bool ShowPromtImp(QString& month, int& kind, const TImportPromptSource& wages) {
    return RunPrompt(false, month, kind, wages);
}

bool ShowLaborPromtImp(QString& month, int& kind, const TImportPromptSource& labour) {
    return RunPrompt(true, month, kind, labour);
}

}  // namespace kwo::ui
