#pragma once
// The frame inside every grid: the main table of rows, a one-row footer table of totals below it that
// scrolls sideways with it, slim scroll bars, and the select-all box over the first header cell.

#include <QTableView>
#include <QWidget>

#include <functional>

#include "ui/views/KWOCheckBox.h"

namespace kwo::ui {

// The main table, with the end of an edit in progress open to the grid.
class TVSTTable : public QTableView {
    Q_OBJECT
  public:
    using QTableView::QTableView;
    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    // Writes the open editor's text into its cell and closes it.
    void EndEdit();
};

class TVSTFrame : public QWidget {
    Q_OBJECT
  public:
    explicit TVSTFrame(QWidget* parent = nullptr);

    TVSTTable* vstMain;
    QTableView* vstFooter;
    TKWOCheckBox* chkSelectAll;

    // Keeps footer and main table together after a change of data, columns or size.
    void UpdateScrollBars();
    void SetSelectAllVisible(bool visible, const QColor& color);
    void ClearGrid();
    int GetHorzPosition() const;
    void SetHorzPosition(int position);
    void SetFooterHeight(int height);
    int FooterHeight() const { return footerHeight_; }
    void SetFooterVisible(bool visible);

    // Called around the select-all box's change of the ticks.
    std::function<void()> OnBeforeSelectAll;
    std::function<void()> OnAfterSelectAll;

  signals:
    // The select-all box was ticked or unticked by the user.
    void SelectAllClicked(bool checked);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlaceSelectAll();

    int footerHeight_ = 36;
    bool footerVisible_ = true;
};

}  // namespace kwo::ui
