#include "declaring/screens/FrmScheduleList.h"

#include <QHBoxLayout>

#include "declaring/screens/DeclareNotify.h"

namespace kwo::ui {

namespace {

constexpr int kBarHeight = 50;
constexpr int kSearchHeight = 148;

}  // namespace

Tfrm_ScheduleList::Tfrm_ScheduleList(const TScheduleListKind& kind, intptr_t host)
    : load_(kind.load), host_(host) {
    setObjectName(QString::fromUtf8(kind.objectName));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kind.margins);
    switch (kind.head) {
        case TScheduleHeadPlace::Plain:
            BuildScheduleFrame(*this, *this, kind.look, pops_);
            layout->addLayout(headRow);
            layout->addLayout(barRow);
            layout->addWidget(QueryBar().pnlSearchPanel);
            break;
        case TScheduleHeadPlace::Bordered: {
            auto* head = new QWidget(this);
            head->setObjectName(QStringLiteral("pnlUintInfo"));
            head->setStyleSheet(
                QString::fromUtf8("#pnlUintInfo { border: 1px solid #E0E0E0; border-bottom: none; }"));
            BuildScheduleFrame(*this, *head, kind.look, pops_);
            auto* column = new QVBoxLayout(head);
            column->addLayout(headRow);
            column->addLayout(barRow);
            column->addWidget(QueryBar().pnlSearchPanel);
            layout->addWidget(head);
            break;
        }
        case TScheduleHeadPlace::Band: {
            BuildScheduleFrame(*this, *this, kind.look, pops_);
            layout->addLayout(headRow);
            band_ = new QWidget(this);
            auto* column = new QVBoxLayout(band_);
            column->setContentsMargins(0, 0, 0, 0);
            column->addLayout(barRow);
            column->addWidget(QueryBar().pnlSearchPanel);
            band_->setFixedHeight(kBarHeight);
            layout->addWidget(band_);
            break;
        }
    }
    if (tabRow)
        layout->addLayout(tabRow);
    listArea_ = new QVBoxLayout;
    layout->addLayout(listArea_, 1);
    if (nextStep) {
        if (!kind.look.nextInBar) {
            auto* bottom = new QHBoxLayout;
            bottom->addStretch();
            bottom->addWidget(nextStep);
            bottom->addStretch();
            layout->addLayout(bottom);
        }
        connect(nextStep, &QPushButton::clicked, this, &Tfrm_ScheduleList::NextStep);
    }

    if (tmrInit)
        connect(tmrInit, &QTimer::timeout, this, &Tfrm_ScheduleList::RunLoad);
    connect(QueryBar().pnlSearchPanel, &TSearchBar::Toggled, this, [this](bool unfolded) {
        if (band_)
            band_->setFixedHeight((unfolded ? kSearchHeight : 0) + kBarHeight);
    });
    connect(QueryBar().pnlSearchPanel, &TSearchBar::Searched, this, [this] { Search(); });
    connect(QueryBar().pnlSearchPanel, &TSearchBar::Cleared, this, [this] { ClearSearch(); });
    if (importFile) {
        connect(importFile, &QAction::triggered, this, [this] { Import(); });
        connect(templateFile, &QAction::triggered, this, [this] { DownloadTemplate(); });
    }
    if (btnExport)
        connect(btnExport, &QPushButton::clicked, this, [this] { Export(); });
    if (btnEdit)
        connect(btnEdit, &QPushButton::clicked, this, [this] { Edit(); });
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        const int tab = i < kind.tabKinds.size() ? kind.tabKinds[i] : static_cast<int>(i);
        connect(tabButtons[i], &QPushButton::clicked, this, [this, tab] { ShowTab(tab); });
    }
    if (tmrInit && load_ == TScheduleLoad::FirstShow)
        tmrInit->start();
}

Tfrm_ScheduleList::~Tfrm_ScheduleList() {
    // The declaration view refreshes its hint of the schedules.
    if (changed_)
        PostDeclareNotify(host_, WM_FJM_DATACHANGED, 0);
    FreePopRecList(pops_);
}

void Tfrm_ScheduleList::showEvent(QShowEvent* e) {
    Tfrm_ViewBase::showEvent(e);
    if (!tmrInit)
        return;
    if (load_ == TScheduleLoad::EachShow) {
        tmrInit->start();
    } else if (load_ == TScheduleLoad::FirstShow && !loaded_ && tmrInit->isActive()) {
        RunLoad();
    }
}

void Tfrm_ScheduleList::RunLoad() {
    tmrInit->stop();
    loaded_ = true;
    Load();
}

void Tfrm_ScheduleList::ClearSearch() {
    ClearSearchBand();
}

void Tfrm_ScheduleList::NextStep() {
    SendDeclareNotify(host_, WM_FJM_GOTOSTAGE, 3);
    close();
}

void Tfrm_ScheduleList::OpenOnOperation(TVSTGridViewer& grid, std::function<void(IInterface* row)> open) {
    grid.Events().OnClick = [&grid, open = std::move(open)](IInterface* row, int) {
        TVSTColumn* column = grid.GetFocusedColumn();
        if (column && column->PropName == QStringLiteral("CZ"))
            open(row);
    };
}

}  // namespace kwo::ui
