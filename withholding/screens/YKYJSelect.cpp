#include "withholding/screens/YKYJSelect.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "withholding/screens/ScreenServices.h"

namespace kwo::ykyjscreens {

namespace {

QLabel* Bold(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

Tfrm_YKYJSelect::Tfrm_YKYJSelect(QWidget* parent) : ui::Tfrm_CustomedDlg(parent) {
    setObjectName(QStringLiteral("Tfrm_YKYJSelect"));
    setWindowTitle(QStringLiteral("提示"));
    SetTitle(QStringLiteral("提示"));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(24, 16, 24, 8);
    layout->setSpacing(10);
    // The tip reads as one sentence; its first half is what matters most.
    auto* tip = new QHBoxLayout;
    tip->setSpacing(0);
    tip->addWidget(Bold(QStringLiteral("温馨提示："), Body()));
    tip->addWidget(Bold(QStringLiteral("本税款所属期已计税并据以发放工资的，请勿重新预填，"), Body()));
    tip->addWidget(new QLabel(QStringLiteral("避免因专"), Body()));
    tip->addStretch();
    layout->addLayout(tip);
    layout->addWidget(
        new QLabel(QStringLiteral("项附加扣除信息变化导致重新计算的税款与此前代扣税款不一致。"), Body()));
    cbEnter = new ui::TKWOCheckBox(QStringLiteral("我确认需要进行自动预填"), Body());
    cbEnter->setObjectName(QStringLiteral("cbEnter"));
    layout->addWidget(cbEnter);
    auto* scope = new QHBoxLayout;
    scope->addWidget(Bold(QStringLiteral("预填人员范围："), Body()));
    rbfw1 = new ui::TKWORadioButton(QStringLiteral("所有人员"), Body());
    rbfw2 = new ui::TKWORadioButton(QStringLiteral("选中人员"), Body());
    scope->addWidget(rbfw1);
    scope->addSpacing(24);
    scope->addWidget(rbfw2);
    scope->addStretch();
    layout->addLayout(scope);
    layout->addStretch();

    const auto buttons = AddBarButtons(*this, {"确认", "取消"});
    btnEnter = buttons[0];
    btnCanle = buttons[1];

    rbfw1->setChecked(true);
    btnEnter->setEnabled(false);
    connect(cbEnter, &QCheckBox::toggled, btnEnter, &QPushButton::setEnabled);
    connect(btnEnter, &QPushButton::clicked, this, &Tfrm_YKYJSelect::btnEnterClick);
    connect(btnCanle, &QPushButton::clicked, this, &QDialog::reject);
    SetClientSize(600, 230);
}

int Tfrm_YKYJSelect::Scope() const {
    return rbfw1->isChecked() ? 1 : rbfw2->isChecked() ? 2 : -1;
}

void Tfrm_YKYJSelect::btnEnterClick() {
    if (Scope() < 0) {
        ShowInfo("请选择本次自动预填的人员范围。");
        return;
    }
    accept();
}

int ShowYKYJSelect(int& scope, int& confirmed, std::string& message) {
    message.clear();
    Tfrm_YKYJSelect dialog(QApplication::activeWindow());
    (scope == 2 ? dialog.rbfw2 : dialog.rbfw1)->setChecked(true);
    if (dialog.exec() != QDialog::Accepted)
        return 2;
    scope = dialog.Scope();
    confirmed = 1;
    return 1;
}

}  // namespace kwo::ykyjscreens
