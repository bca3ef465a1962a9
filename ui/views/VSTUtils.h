#pragma once
// The standard ways of preparing a grid: the house look of a table, a grid set up for a list screen,
// and columns built from column definitions or from a column-layout file.

#include <QTableView>

#include <functional>
#include <string>

#include "framework/records/ColumnInfos.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

class TVstUtils {
  public:
    using ColumnAdded = std::function<void(IColumnInfo& info, TVSTColumn& column, int index)>;

    // Header 44 and rows 40 for height 0, else both the height; the house fonts and colours.
    static void SetVstStyle(QTableView& view, int height);
    // Throws std::invalid_argument "InitVst参数对象未初始化。" without a grid.
    static void InitVst(TVSTGridViewer* grid, bool multiSelect, bool showFooter);
    // Columns of the layout file <column-layout folder>/<name>.dat; a missing or bad file changes nothing.
    static bool LoadVstHeader(TVSTGridViewer& grid, const std::string& layoutFolder,
                              const std::string& layoutName, const ColumnAdded& added = {},
                              bool withoutCheckColumn = false);
    // Columns of the visible and exported definitions, after a 30-pixel fixed check column unless asked not.
    static void InitVstHeader(TVSTGridViewer& grid, IColumnInfos& infos, const ColumnAdded& added = {},
                              bool withoutCheckColumn = false);
    static TVSTColumn* AddColumnFromInfo(TVSTGridViewer& grid, IColumnInfo& info);
    // A new column of `grid` with the definition's tag, caption, property, visibility, fixing and width
    // (a state property kept in sight); how it aligns, sorts, shows and edits is left to the caller.
    static TVSTColumn* AddPlainColumn(TVSTGridViewer& grid, IColumnInfo& info);
};

}  // namespace kwo::ui
