#include "shell/common/MonthDropDown.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/core/DateTime.h"

namespace kwo::shell {

namespace {

// The client's calendar year (a trial run moves the client's clock, not the machine's).
int PresentYear() {
    return std::stoi(DateTime::Today().MonthText().substr(0, 4));
}

QPushButton* Flat(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Colours of the forms: 14920589 at rest, 26367 under the mouse.
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: #8DAAE3; padding: 2px; }"
                       "QPushButton:hover { color: #FF6600; }"));
    return button;
}

}  // namespace

TFrmRQ::TFrmRQ(QWidget* anchor, const std::string& taxMonthOfToday, SelectFn onSelect)
    : QFrame(anchor, Qt::Popup), anchor_(anchor), onSelect_(std::move(onSelect)) {
    if (!anchor)
        throw std::invalid_argument("AParent can not nil!");
    setObjectName(QStringLiteral("TFrmRQ"));
    setFixedSize(153, 145);
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("TFrmRQ { background: white; border: 1px solid #D8D8D8; }"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(2);
    auto* head = new QHBoxLayout;
    btnPagePre = Flat(QStringLiteral("<"), this);
    btnPageNext = Flat(QStringLiteral(">"), this);
    lblNF = new QLabel(this);
    lblNF->setAlignment(Qt::AlignCenter);
    head->addWidget(btnPagePre);
    head->addWidget(lblNF, 1);
    head->addWidget(btnPageNext);
    v->addLayout(head);
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    for (int m = 1; m <= 12; ++m) {
        months_[m - 1] = Flat(QStringLiteral("%1月").arg(m), this);
        grid->addWidget(months_[m - 1], (m - 1) / 4, (m - 1) % 4);
        connect(months_[m - 1], &QPushButton::clicked, this, [this, m] {
            const int year = lblNF->text().trimmed().toInt();
            hide();
            if (onSelect_)
                onSelect_(year, m);
        });
    }
    v->addLayout(grid);
    const QString tax = QString::fromStdString(taxMonthOfToday);
    lblDQSJ = Flat(QStringLiteral("当月%1年%2月").arg(tax.left(4), tax.mid(4, 2)), this);
    v->addWidget(lblDQSJ);
    connect(lblDQSJ, &QPushButton::clicked, this, [this] {
        ShowYear(PresentYear());
        hide();
        if (onSelect_)
            onSelect_(std::nullopt, std::nullopt);
    });
    lblSCSJ = Flat(QString(), this);
    lblSCSJ->setObjectName(QStringLiteral("lblSCSJ"));
    lblSCSJ->hide();
    v->addWidget(lblSCSJ);
    connect(lblSCSJ, &QPushButton::clicked, this, [this] {
        if (lastMonth_.size() != 6)
            return;
        const int year = std::stoi(lastMonth_.substr(0, 4));
        const int month = std::stoi(lastMonth_.substr(4, 2));
        hide();
        if (onSelect_)
            onSelect_(year, month);
    });
    // Browsing only: a month is chosen by clicking it.
    connect(btnPagePre, &QPushButton::clicked, this, [this] { ShowYear(year_ - 1); });
    connect(btnPageNext, &QPushButton::clicked, this, [this] { ShowYear(year_ + 1); });
    ShowYear(PresentYear());
}

void TFrmRQ::ShowYear(int year) {
    year_ = year;
    lblNF->setText(QString::number(year));
}

void TFrmRQ::SetLastMonth(const std::string& month) {
    const bool shown = month.size() == 6 &&
                       std::all_of(month.begin(), month.end(), [](char c) { return c >= '0' && c <= '9'; });
    lastMonth_ = shown ? month : std::string();
    if (shown) {
        const QString m = QString::fromStdString(month);
        lblSCSJ->setText(QStringLiteral("上次%1年%2月").arg(m.left(4), m.mid(4, 2)));
    }
    lblSCSJ->setVisible(shown);
    // One more line of height for the second link.
    setFixedSize(153, shown ? 170 : 145);
}

void TFrmRQ::SetDropDown(bool down) {
    if (!down) {
        hide();
        return;
    }
    move(anchor_->mapToGlobal(QPoint(-2, anchor_->height() - 2)));
    show();
}

void TFrmRQ::hideEvent(QHideEvent* event) {
    if (PresentYear() < year_)
        ShowYear(PresentYear());
    QFrame::hideEvent(event);
}

}  // namespace kwo::shell
