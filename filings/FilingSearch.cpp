#include "filings/FilingSearch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "filings/FilingWidgets.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/SearchBar.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

TFilingSearchPanel::TFilingSearchPanel(QWidget* parent, bool withKind) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlSearchPanel"));
    setFixedHeight(44);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(6);
    if (withKind) {
        line->addWidget(new QLabel(QStringLiteral("备案类别："), this));
        cbxBALB = new TKWOComboBox(this);
        cbxBALB->setObjectName(QStringLiteral("cbxBALB"));
        cbxBALB->setMinimumWidth(230);
        line->addWidget(cbxBALB);
    }
    line->addWidget(new QLabel(QStringLiteral("备案编号："), this));
    edtBABH = new QLineEdit(this);
    edtBABH->setObjectName(QStringLiteral("edtBABH"));
    edtBABH->setAttribute(Qt::WA_InputMethodEnabled, false);
    edtBABH->setFixedWidth(130);
    line->addWidget(edtBABH);
    line->addWidget(new QLabel(QStringLiteral("备案时间："), this));
    dtSBSJQ = new TWendrixDateEdit(this);
    dtSBSJQ->setObjectName(QStringLiteral("dtSBSJQ"));
    dtSBSJZ = new TWendrixDateEdit(this);
    dtSBSJZ->setObjectName(QStringLiteral("dtSBSJZ"));
    for (TWendrixDateEdit* d : {dtSBSJQ, dtSBSJZ}) {
        d->setPlaceholderText(QString::fromUtf8(ui::kDateHint));
        d->setFixedWidth(110);
    }
    line->addWidget(dtSBSJQ);
    line->addWidget(new QLabel(QStringLiteral("—"), this));
    line->addWidget(dtSBSJZ);
    btnSearch = FilingButton(this, line, "btnSearch", "查询", 60);
    btnClear = FilingButton(this, line, "btnClear", "重置", 60);
    line->addStretch();
    hide();
}

void TFilingSearchPanel::Toggle(TKWOSpeedButton* find) {
    const bool show = !isVisible();
    setVisible(show);
    find->SetDown(show);
    find->SetCaption(show ? QString::fromUtf8(ui::kFoldSearchCaption)
                          : QString::fromUtf8(ui::kUnfoldSearchCaption));
}

}  // namespace kwo::ui
