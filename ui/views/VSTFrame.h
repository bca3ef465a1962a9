#pragma once
// The frame inside every grid: the main table of rows, a one-row footer table of totals below it,
// two slim kit scroll bars in place of the tables' own (a vertical one in a strip at the right, a
// horizontal one under both tables, which scroll sideways together), and the select-all box over the
// first header cell. The leading fixed columns of both tables stay in place while the rest scrolls.

#include <QTableView>
#include <QWidget>

#include <functional>

#include "ui/kit/WendrixSclBar.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/QombPanel.h"

namespace kwo::ui {

// The rows a list on a page keeps in sight at once on the screen that shows `list`: none asked on a
// desktop's screen (900 logical pixels high or more), ten on a laptop's, five on one lower than 600
// (1280 x 720 at 1.5x). None in a dialog, which is laid out for its own rows.
int ListRowsToKeep(const QWidget& list);

// A table whose first FixedCount columns stay put: a second view over the same model and selection
// shows them above the scrolling part.
class TVSTTable : public QTableView {
    Q_OBJECT
  public:
    explicit TVSTTable(QWidget* parent = nullptr);

    bool Editing() const;
    // Writes the open editor's text into its cell and closes it.
    void EndEdit();
    // Starts editing a cell in whichever of the two views shows it.
    void EditCell(const QModelIndex& index);

    int FixedCount() const { return fixedCount_; }
    void SetFixedCount(int count);
    // The view of the fixed columns (hidden while there are none).
    QTableView* FixedView() const { return fixed_; }
    // The width the fixed columns take.
    int FixedWidth() const;
    // Takes the main view's widths, hidden columns, row height and look over into the fixed view.
    void SyncFixedView();

    void setModel(QAbstractItemModel* model) override;
    void setItemDelegate(QAbstractItemDelegate* delegate);

  protected:
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PlaceFixedView();

    QTableView* fixed_;
    int fixedCount_ = 0;
};

class TVSTFrame : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kBarSize = 10;

    explicit TVSTFrame(QWidget* parent = nullptr);

    TVSTTable* vstMain;
    TVSTTable* vstFooter;
    TKWOCheckBox* chkSelectAll;
    TWendrixScrollBar* RangeBar1;  // vertical
    TWendrixScrollBar* RangeBar2;  // horizontal
    TQombPanel* VBarPanel;
    TQombPanel* VBarTopPanel;
    TQombPanel* VBarBottomPanel;

    // Lays the bars out after a change of data, columns or size.
    void UpdateScrollBars();
    // At least the rows a clerk must see at once (ListRowsToKeep) below the header, with the footer
    // and the bar: a page lower than that scrolls instead of squeezing the rows away.
    QSize minimumSizeHint() const override;
    void SetSelectAllVisible(bool visible, const QColor& color);
    void ClearGrid();
    int GetHorzPosition() const;
    void SetHorzPosition(int position);
    void SetFooterHeight(int height);
    int FooterHeight() const { return footerHeight_; }
    void SetFooterVisible(bool visible);
    // The leading columns that stay in place in both tables.
    void SetFixedCount(int count);
    // The rows' height in pixels (visible rows × row height) and the visible columns' total width.
    int ContentHeight() const { return contentHeight_; }
    int TotalWidth() const { return totalWidth_; }

    // Called around the select-all box's change of the ticks.
    std::function<void()> OnBeforeSelectAll;
    std::function<void()> OnAfterSelectAll;

  signals:
    // The select-all box was ticked or unticked by the user.
    void SelectAllClicked(bool checked);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // The rows' height as the grid was given it, unless the grid is lower than the rows to keep at that
    // height need: then the rows (down to a line of text), the header and the footer are made lower.
    void FitRows();
    void ComputeExtent();
    void PlaceSelectAll();

    QWidget* leftArea_;
    int footerHeight_ = 36;  // as the grid was given it; shownFooter_ as it is shown
    int shownFooter_ = 36;
    int givenRow_ = 20;  // the rows' and the header's heights as the grid was given them
    int givenHeader_ = 36;
    int shownRow_ = 0;  // as FitRows showed them; another value was given since
    int shownHeader_ = 0;
    bool footerVisible_ = true;
    int contentHeight_ = 0;
    int totalWidth_ = 0;
    bool barMoving_ = false;   // a bar moves the tables
    bool treeMoving_ = false;  // a table's own scroll moves the bars
    bool laying_ = false;
};

}  // namespace kwo::ui
