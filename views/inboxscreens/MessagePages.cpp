#include "views/inboxscreens/MessagePages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

namespace kwo::inbox {

int ShiftPageButtons(int first, int count, int page) {
    if (page > first + count - 1 || page == 1)
        return page;
    if (page < first && page > 0)
        return std::max(1, page - count + 1);
    return first;
}

std::pair<int, int> PageRange(int total, int size, int page) {
    const int from = std::max(0, (page - 1) * size);
    if (page < 1 || from >= total)
        return {from, from};
    return {from, std::min(total, page * size)};
}

int PageCountOf(int total, int size) {
    return size > 0 ? std::max(1, (total + size - 1) / size) : 1;
}

namespace {

QString ButtonStyle(const char* back, const char* text) {
    return QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid #DDDDDD;border-radius:2px;}")
        .arg(QString::fromLatin1(back), QString::fromLatin1(text));
}

const QString kHover = QStringLiteral("QPushButton:hover{background:#4C3C32;color:white;}");

}  // namespace

TPageBar::TPageBar(int buttons, const PageBarLook& look, QWidget* parent) : QWidget(parent), look_(look) {
    setObjectName("pageBar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch();
    previous_ = new QPushButton(QStringLiteral("←"), this);
    previous_->setObjectName("btnPrev");
    row->addWidget(previous_);
    for (int i = 0; i < buttons; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("btnPage%1").arg(i + 1));
        row->addWidget(b);
        buttons_.push_back(b);
        connect(b, &QPushButton::clicked, this, [this, i] { emit PageChosen(first_ + i); });
    }
    next_ = new QPushButton(QStringLiteral("→"), this);
    next_->setObjectName("btnNext");
    row->addWidget(next_);
    row->addStretch();
    for (QPushButton* b : {previous_, next_}) {
        b->setFixedSize(28, 26);
        b->setStyleSheet(ButtonStyle(look_.otherBack, look_.otherText) +
                         (look_.arrowsHover ? kHover : QString()));
    }
    for (QPushButton* b : buttons_)
        b->setFixedSize(28, 26);
    connect(previous_, &QPushButton::clicked, this, &TPageBar::PreviousChosen);
    connect(next_, &QPushButton::clicked, this, &TPageBar::NextChosen);
    SetCurrent(1);
}

void TPageBar::SetCurrent(int page) {
    first_ = ShiftPageButtons(first_, static_cast<int>(buttons_.size()), page);
    current_ = page;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const int number = first_ + static_cast<int>(i);
        QPushButton* b = buttons_[i];
        b->setText(QString::number(number));
        b->setStyleSheet(number == current_ ? ButtonStyle(look_.currentBack, look_.currentText)
                                            : ButtonStyle(look_.otherBack, look_.otherText) + kHover);
        b->setVisible(number <= pages_);
    }
    previous_->setEnabled(current_ > 1);
    next_->setEnabled(current_ < pages_);
}

void TPageBar::SetPageCount(int pages) {
    pages_ = std::max(1, pages);
    SetCurrent(std::min(current_, pages_));
}

}  // namespace kwo::inbox
