#include "payees/screens/FrmNotice.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kwo::payeescreens {

TfrmNotice::TfrmNotice(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("frmNotice"));
    setModal(true);
    setFixedWidth(640);
    setStyleSheet(QStringLiteral(
        "QDialog#frmNotice { background: #ffffff; border: 1px solid #c9d3e0; }"
        "QLabel { color: #333333; font-size: 13px; }"
        "QLabel#lblNoticeTitle { background: #2f80ed; color: #ffffff; font-size: 15px; padding: 10px 16px; }"
        "QLabel#lblHeading { font-size: 20px; font-weight: bold; color: #2f6fc4; }"
        "QLabel[note=\"1\"] { font-weight: bold; }"
        "QPushButton { background: #2f80ed; color: #ffffff; border: none; border-radius: 4px; padding: 7px "
        "28px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("【人员信息采集】功能说明"), this);
    title->setObjectName(QStringLiteral("lblNoticeTitle"));
    title->setFixedHeight(44);
    layout->addWidget(title);
    // The text scrolls inside the notice where the screen is lower than it; the button stays in view.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("sbxNotice"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroller);
    page->setObjectName(QStringLiteral("pnlNotice"));
    page->setStyleSheet(QStringLiteral("QWidget#pnlNotice { background: #ffffff; }"));
    auto* body = new QVBoxLayout(page);
    body->setContentsMargins(24, 8, 24, 8);
    body->setSpacing(8);
    auto* heading = new QLabel(QStringLiteral("特 别 说 明"), page);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setAlignment(Qt::AlignHCenter);
    body->addWidget(heading);
    auto text = [page, body](const QString& html, bool note = false) {
        auto* l = new QLabel(html, page);
        l->setWordWrap(true);
        l->setTextFormat(Qt::RichText);
        if (note)
            l->setProperty("note", QStringLiteral("1"));
        body->addWidget(l);
    };
    text(QStringLiteral(
        "为做好个人所得税改革工作，在办理<span style=\"color:#e03c31\">2019年相关业务时</span>，"
        "请您留意以下事项："));
    text(QStringLiteral("1.特殊身份证件的信息采集"), true);
    text(QStringLiteral(
        "自2019年1月1日起，仅持有军官证、士兵证、武警警官证、武警士兵证等证件的人员，需先由本人前往"
        "办税服务厅进行信息采集，再通过“特殊情形处理”添加。"));
    text(QStringLiteral("2.任职受雇日期的核实完善"), true);
    text(QStringLiteral("任职受雇从业日期用于计算雇员的专项附加扣除，请如实填写。"));
    text(QStringLiteral("3.采集信息的报送"), true);
    text(
        QStringLiteral("人员信息请提前采集，自<span style=\"color:#e03c31\">2019年1月1日</span>政策施行后，"
                       "请通过“报送”和“获取反馈”完成报送。"));
    scroller->setWidget(page);
    layout->addWidget(scroller, 1);
    btnOK = new QPushButton(QStringLiteral("我知道了"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // As high as the text at the notice's width; the window placement makes it no higher than the screen.
    const int bodyWidth = 640 - body->contentsMargins().left() - body->contentsMargins().right();
    int textHeight = body->contentsMargins().top() + body->contentsMargins().bottom();
    for (int i = 0; i < body->count(); ++i)
        if (QWidget* w = body->itemAt(i)->widget())
            textHeight += (w->hasHeightForWidth() ? w->heightForWidth(bodyWidth) : w->sizeHint().height()) +
                          (i > 0 ? body->spacing() : 0);
    const QMargins m = layout->contentsMargins();
    resize(640, m.top() + title->height() + textHeight + btnOK->sizeHint().height() + 2 * layout->spacing() +
                    m.bottom());
}

}  // namespace kwo::payeescreens
