#include "payees/screens/FrmClerkTransConfirm.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "payees/screens/PayeeScreenHelpers.h"

namespace kwo::payeescreens {

Tfrm_ClerkTransConfirm::Tfrm_ClerkTransConfirm(QWidget* parent) : Tfrm_CustomedDlg(parent) {
    setObjectName(QStringLiteral("frm_ClerkTransConfirm"));
    SetTitle(QStringLiteral("同步人员"));
    SetClientSize(600, 330);
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(24, 16, 24, 10);
    body->setSpacing(8);
    const QString lines[] = {
        QStringLiteral("1、本功能将【旧税制】环境中存在而【新税制】环境中不存在的人员同步到当前环境。"),
        QStringLiteral("2、仅同步人员状态为“正常”的人员。"),
        QStringLiteral("3、仅同步证照类型为居民身份证、中国护照、港澳居民来往内地通行证、港澳居民居住证、"
                       "台湾居民来往大陆通行证、台湾居民居住证、外国护照、外国人永久居留身份证的人员。"),
        QStringLiteral("4、同步后请及时完善人员信息，并进行【报送】和【获取反馈】。"),
    };
    for (const QString& text : lines) {
        auto* frame = new QFrame(Body());
        frame->setObjectName(QStringLiteral("pnlLine"));
        frame->setStyleSheet(
            QStringLiteral("QFrame#pnlLine { border: 1px solid #dcdfe6; background: #f7f9fc; }"));
        auto* inner = new QVBoxLayout(frame);
        inner->setContentsMargins(10, 6, 10, 6);
        auto* label = new QLabel(text, frame);
        label->setWordWrap(true);
        inner->addWidget(label);
        body->addWidget(frame);
    }
    body->addStretch();
    AddOkCancel(*this, QStringLiteral("确定"), btnOK, btnCancel);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace kwo::payeescreens
