#pragma once
// The data grid of the view modules: rows that are business objects, columns that name their
// properties, four looks, sorting by header click, check boxes in step with the selection, a footer of
// sums, minima, maxima, counts or averages, paging, a search by text and pinyin initials, and typed
// in-cell editing.
//
//   TVSTGridViewer grid(parentWidget);
//   grid.SetStyle(4);
//   auto* c = grid.Columns().Add(); c->Caption = "姓名"; c->PropName = "XM";
//   grid.BuildGrid();
//   grid.DataList() = rows;  grid.LoadData();

#include <QObject>
#include <QPointer>
#include <QStandardItemModel>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/views/PropertyEditLink.h"
#include "ui/views/VSTColumns.h"
#include "ui/views/VSTDataSummary.h"
#include "ui/views/VSTFrame.h"
#include "ui/views/VSTGridModel.h"

namespace kwo::ui {

struct TVSTFuncOptions {
    bool MultiSelect = false;
    bool ShowFooter = true;
    bool ShowGridLines = true;
    bool Sortable = true;
    bool ShowSelectAll = false;
    int FooterHeight = 36;
    // Rows with children always show their buttons; with tree lines on, dotted lines join each row to
    // its parent and its siblings, the first-level rows included.
    bool ShowTreeLines = false;
    void SetShowTreeLines(bool on) { ShowTreeLines = on; }
};

struct TVSTColors {
    TColor HeaderColor = clBtnFace;
    TColor FooterColor = clWindow;
    TColor GridLineColor = 0xE0E0E0;
};

struct TVSTEvents {
    // The row clicked and its level (0 for a first-level row).
    std::function<void(IInterface* row, int level)> OnClick;
    std::function<void(IInterface* row, int level)> OnDblClick;
    std::function<void(IInterface* row)> OnSelectChange;
    std::function<int(const PropValue& a, const PropValue& b, const std::string& propName)> OnCompare;
    std::function<void(TVSTFooterColumn& column, SummaryValue& value, bool& handled)> OnSummary;
    // Replaces the kit's own sorting: the screen reloads its rows in the order asked.
    std::function<void(TVSTColumn& column, bool ascending)> OnSort;
    // The editor of one cell, chosen for its row and column (null: none); the grid frees it after the
    // edit. Without it every editable column keeps its own typed editor.
    std::function<TPropertyEditLink*(IInterface* row, TVSTColumn& column, int columnIndex)> OnCreateEditor;
    // Child rows (see TVSTGridModel): whether a row has children and which row a child is, how many
    // children a row has, and the screen's own cell texts.
    std::function<void(IInterface* parent, Ref<IInterface>& row, bool& hasChildren, int index, int level)>
        OnInitNode;
    std::function<void(IInterface* parent, IInterface* row, int& childCount)> OnInitChildren;
    std::function<void(IInterface* parent, IInterface* row, QString& text, int column, int level)> OnGetText;
    // After the ticks changed, by a click on a box, the select-all box or the selection.
    std::function<void()> OnChecked;
};

class TVSTGridViewer : public QObject {
    Q_OBJECT
  public:
    // Throws std::invalid_argument "AParent can not nil!" without a parent.
    explicit TVSTGridViewer(QWidget* parent);
    ~TVSTGridViewer() override;

    TVSTFrame* Frame() const { return frame_; }
    TVSTColumns& Columns() { return columns_; }
    std::vector<Ref<IInterface>>& DataList() { return dataList_; }
    TVSTFuncOptions& Options() { return options_; }
    TVSTColors& Colors() { return colors_; }
    TVSTEvents& Events() { return events_; }
    TVSTGridModel& Model() { return *model_; }
    void SetValueObject(IPropValueObject* valueObject);

    // After the columns are defined (again).
    void BuildGrid();
    // Shows the current DataList.
    void LoadData();
    void RefreshView();
    void BeginUpdate();
    void EndUpdate();
    // Applies the options after they were changed.
    void ApplyOptions();

    IInterface* GetFocusedData() const;
    std::vector<IInterface*> GetSelectedList() const;
    TVSTColumn* GetFocusedColumn() const;
    int GetRowHeight() const;
    void SetRowHeight(int height);
    void SetHeaderHeight(int height);
    void SetFooterHeight(int height);
    QString SaveBookmark();
    void GotoBookmark();
    int Style() const { return style_; }
    void SetStyle(int style);
    void EndEdit();
    bool Editable() const { return editable_; }
    void SetEditable(bool on);
    void SetAutoSizeIndex(int index);
    void SetAutoSizeColumn(const QString& propName);

    // Header click: sorts by the column (toggling the direction on the current sort column).
    void HeaderClicked(int column);
    // Marks the column the rows are ordered by, in the model and with the header's arrow, without
    // sorting anything (an OnSort handler has ordered the rows itself).
    void ShowSortMark(int column, bool ascending);
    void SetPageSize(int size);
    void SetPageIndex(int page);
    int PageIndex() const { return model_->PageIndex(); }
    int PageCount() const { return model_->PageCount(); }
    void SetSearch(const QString& query, const QStringList& propNames);

    // The in-cell editor of an editable column (made by BuildGrid; the read-only cell viewer for a
    // column of EditorKind kReadOnlyViewer); null for other columns. Used while no OnCreateEditor is set.
    TPropertyEditLink* EditLink(int column) const;
    // The leading run of Fixed columns (a column after a non-fixed one is never fixed).
    int FixedCount() const { return fixedCount_; }
    // Opens or closes a row's children.
    void SetExpanded(int viewRow, bool expanded);
    QStringList FooterTexts() const;
    // The select-all box's mark, set without ticking or unticking any row.
    void SetSelectAllMark(bool checked);

  private:
    void ApplyStyleSheet();
    void ApplyColumnLayout();
    void RecomputeFooter();
    void SyncChecks(const QItemSelection& selected, const QItemSelection& deselected);
    void CellClicked(QAbstractItemView* view, const QModelIndex& index);
    bool eventFilter(QObject* watched, QEvent* event) override;

    int style_ = 1;
    bool editable_ = false;
    QPointer<TVSTFrame> frame_;
    QPointer<QWidget> parent_;
    TVSTColumns columns_;
    std::vector<Ref<IInterface>> dataList_;
    TVSTFuncOptions options_;
    TVSTColors colors_;
    TVSTEvents events_;
    TVSTDataSummary summary_;
    TVSTGridModel* model_;
    QStandardItemModel* footerModel_;
    std::map<int, TPropertyEditLink*> editLinks_;
    QAbstractItemDelegate* cellEditors_;
    int bookmark_ = -1;
    int fixedCount_ = 0;
    bool syncing_ = false;
    int updates_ = 0;
};

}  // namespace kwo::ui
