#pragma once
// The tick rules of the filing list screens' grids: a click on a row ticks that row alone, a click in a
// row's tick box toggles it, a click below the last row unticks all, and the select-all box over the
// first header cell ticks or unticks every row and follows the rows' ticks. A row's selection follows
// its tick.

#include <QObject>
#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace kwo::ui {

class TKWOCheckBox;

class TFilingTicks : public QObject {
    Q_OBJECT
  public:
    static constexpr int kTickColumn = 0;

    // Watches the grid's clicks and the box's; both stay the caller's.
    TFilingTicks(QTreeWidget* grid, TKWOCheckBox* chkAll);
    // The select-all box "chkAll" made over the grid's first header cell (answered in `chkAll`), and the
    // ticks of the grid with it.
    static TFilingTicks* WithSelectAll(QTreeWidget* grid, TKWOCheckBox*& chkAll);

    int RowCount() const;
    bool IsTicked(int row) const;
    std::vector<int> TickedRows() const;
    void SetAllTicks(bool ticked);
    // Sets the select-all box from code, without its click.
    void SetChkAll(bool ticked);
    // Unticks every row and the select-all box.
    void Clear() {
        SetAllTicks(false);
        SetChkAll(false);
    }
    // Ticks the row (and selects it) from code.
    void Tick(QTreeWidgetItem* item);
    // While set, tick changes are the code's own (filling the grid), not the clerk's.
    void SetFilling(bool filling) { filling_ = filling; }
    // Fills the grid anew with `count` unticked rows, each then filled by `fill`, as the code's own
    // change; the select-all box shows over any rows, ticked when `allTicked`.
    void Refill(int count, const std::function<void(int index, QTreeWidgetItem* item)>& fill,
                bool allTicked = false);

  signals:
    // After a click in the grid or on the select-all box changed what is ticked.
    void TicksChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void GridMouseUp(const QPoint& pos);

    QTreeWidget* grid_;
    TKWOCheckBox* chkAll_;
    bool clickedBox_ = false;
    bool filling_ = false;
};

}  // namespace kwo::ui
