#include "filings/FilingTicks.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

#include "ui/views/KWOCheckBox.h"

namespace kwo::ui {

TFilingTicks::TFilingTicks(QTreeWidget* grid, TKWOCheckBox* chkAll)
    : QObject(grid), grid_(grid), chkAll_(chkAll) {
    grid_->viewport()->installEventFilter(this);
    connect(chkAll_, &QCheckBox::clicked, this, [this](bool ticked) {
        SetAllTicks(ticked);
        grid_->setFocus();
        emit TicksChanged();
    });
    connect(grid_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (filling_ || column != kTickColumn)
            return;
        item->setSelected(item->checkState(kTickColumn) == Qt::Checked);
        clickedBox_ = true;
    });
}

TFilingTicks* TFilingTicks::WithSelectAll(QTreeWidget* grid, TKWOCheckBox*& chkAll) {
    chkAll = new TKWOCheckBox(grid->header());
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->move(4, 10);
    return new TFilingTicks(grid, chkAll);
}

int TFilingTicks::RowCount() const {
    return grid_->topLevelItemCount();
}

bool TFilingTicks::IsTicked(int row) const {
    QTreeWidgetItem* item = grid_->topLevelItem(row);
    return item && item->checkState(kTickColumn) == Qt::Checked;
}

std::vector<int> TFilingTicks::TickedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < RowCount(); ++i)
        if (IsTicked(i))
            rows.push_back(i);
    return rows;
}

void TFilingTicks::SetAllTicks(bool ticked) {
    const bool was = filling_;
    filling_ = true;
    for (int i = 0; i < RowCount(); ++i) {
        QTreeWidgetItem* item = grid_->topLevelItem(i);
        item->setCheckState(kTickColumn, ticked ? Qt::Checked : Qt::Unchecked);
        item->setSelected(ticked);
    }
    filling_ = was;
}

void TFilingTicks::SetChkAll(bool ticked) {
    const QSignalBlocker block(chkAll_);
    chkAll_->setChecked(ticked);
}

void TFilingTicks::Tick(QTreeWidgetItem* item) {
    const bool was = filling_;
    filling_ = true;
    item->setCheckState(kTickColumn, Qt::Checked);
    item->setSelected(true);
    filling_ = was;
}

void TFilingTicks::Refill(int count, const std::function<void(int index, QTreeWidgetItem* item)>& fill,
                          bool allTicked) {
    SetFilling(true);
    grid_->setUpdatesEnabled(false);
    grid_->clear();
    for (int i = 0; i < count; ++i) {
        auto* item = new QTreeWidgetItem(grid_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(kTickColumn, Qt::Unchecked);
        fill(i, item);
    }
    grid_->setUpdatesEnabled(true);
    SetFilling(false);
    chkAll_->setVisible(count > 0);
    SetChkAll(allTicked);
}

bool TFilingTicks::eventFilter(QObject* watched, QEvent* e) {
    if (watched == grid_->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            clickedBox_ = false;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
            // Let the item view apply the click (a tick box toggles on release) before classifying it.
            QMetaObject::invokeMethod(
                this, [this, pos] { GridMouseUp(pos); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, e);
}

void TFilingTicks::GridMouseUp(const QPoint& pos) {
    const int count = RowCount();
    if (count == 0)
        return;
    const QRect last = grid_->visualItemRect(grid_->topLevelItem(count - 1));
    QTreeWidgetItem* under = grid_->itemAt(pos);
    if (pos.y() > last.bottom()) {
        SetAllTicks(false);
        SetChkAll(false);
    } else if (under && grid_->columnAt(pos.x()) == kTickColumn && clickedBox_) {
        SetChkAll(static_cast<int>(TickedRows().size()) == count);
    } else if (under) {
        SetAllTicks(false);
        Tick(under);
        SetChkAll(count == 1);
    } else {
        // Beside the rows but not below them: nothing changes.
        clickedBox_ = false;
        return;
    }
    clickedBox_ = false;
    emit TicksChanged();
}

}  // namespace kwo::ui
