#include "shell/olddesk/FBMBACancelHint.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kwo::olddesk {

TFrmFBMBACancelHint::TFrmFBMBACancelHint(QWidget* parent) : shell::Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("TFrmFBMBACancelHint"));
    SetTitle(QStringLiteral("重要提醒"));
    SetClientSize(480, 250);
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(28, 20, 28, 8);
    v->setSpacing(10);
    auto* text = new QLabel(
        QStringLiteral(
            "尊敬的纳税人：<br><br>&nbsp;&nbsp;&nbsp;&nbsp;您单位的“分部门申报功能”备案已失效，每个税款属期每"
            "张申报表仅允许进行一次申报，请合理安排个税扣缴申报。<br>&nbsp;&nbsp;&nbsp;&nbsp;若需要重新使用"
            "<b style='color:#ED6B48'>“分部门申报”</b>，请至税局大厅重新备案。"),
        Body());
    text->setObjectName(QStringLiteral("lblHint"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: #333333; font-size: 14px;"));
    v->addWidget(text);
    v->addStretch();
    btnSave = new QPushButton(QStringLiteral("确定"), this);
    btnSave->setDefault(true);
    ButtonLayout()->addWidget(btnSave);
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowFBMBACancelHint() {
    TFrmFBMBACancelHint hint;
    hint.exec();
}

}  // namespace kwo::olddesk
