#include "shell/newshell/TransferTips.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace kwo::shell {

namespace {

QLabel* Paragraph(const QString& html, QWidget* parent) {
    auto* label = new QLabel(html, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    label->setStyleSheet(QStringLiteral("font-family: '微软雅黑'; font-size: 15px; color: #333333;"));
    return label;
}

QString Red(const char* text) {
    return QStringLiteral("<span style='color:#E60012'>") + QString::fromUtf8(text) +
           QStringLiteral("</span>");
}

}  // namespace

Tfrm_TransferTips::Tfrm_TransferTips(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_TransferTips"));
    // The offer must be answered by one of its two buttons.
    const auto [frame, v] = BuildNotice(QSize(775, 328), "pnlBody", "#FAFAFA", 10);
    v->addWidget(Paragraph(
        QStringLiteral("系统对") + Red("新、旧税制") + QStringLiteral("的申报管理采用") + Red("独立管理") +
            QStringLiteral("模式，即两边的单位信息、人员信息、申报信息等互相独立，互不影"
                           "响。系统监测到，新税制环境下，您还未采集单位和人员信息，是否自动将"
                           "旧税制环境下的单位和人员信息迁移到新税制环境中？"),
        frame));
    v->addWidget(Paragraph(QStringLiteral("<b>温馨提示：</b>"), frame));
    v->addWidget(
        Paragraph(QStringLiteral("系统只迁移在职（状态为【正常】）的人员，证件类型为：居民身份证、中国护照"
                                 "（境内）、港澳居民来往内地通行证、港澳居民居住证、台湾居民来往大陆通行证、"
                                 "台湾居民居住证、外国护照、外国人永久居留身份证。"),
                  frame));
    v->addStretch();
    btn_Add = new QPushButton(QStringLiteral("马上迁移"), this);
    btnCancle = new QPushButton(QStringLiteral("无需迁移"), this);
    btn_Add->setDefault(true);
    ButtonLayout()->addWidget(btn_Add);
    ButtonLayout()->addWidget(btnCancle);
    connect(btn_Add, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancle, &QPushButton::clicked, this, &QDialog::reject);
}

bool ShowTransferTips() {
    Tfrm_TransferTips tips;
    return tips.exec() == QDialog::Accepted;
}

}  // namespace kwo::shell
