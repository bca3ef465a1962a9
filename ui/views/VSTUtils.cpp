/*
 * Prepares a grid in two separate steps, its look and options through InitVst and its columns
 * through the header methods. LoadVstHeader turns a layout file into definitions and passes them
 * to InitVstHeader, which replaces the grid's columns, making each one with AddColumnFromInfo on
 * top of AddPlainColumn. The header methods do not call BuildGrid, so the caller does that once
 * the columns are in place.
 */
#include "ui/views/VSTUtils.h"

#include <QHeaderView>

#include <filesystem>
#include <stdexcept>

#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

void TVstUtils::SetVstStyle(QTableView& view, int height) {
    const int h = height == 0 ? 44 : height;
    const int row = height == 0 ? 40 : height;
    QFont font = KitDefaultFont();
    font.setPixelSize(14);
    view.setFont(font);
    view.horizontalHeader()->setFont(font);
    view.horizontalHeader()->setFixedHeight(h);
    // The minimum never exceeds the row height: rows of 40 get a minimum of 20, rows of 16 a
    // minimum of 16.
    view.verticalHeader()->setMinimumSectionSize(std::min(row, 20));
    view.verticalHeader()->setDefaultSectionSize(row);
    view.setFrameShape(QFrame::NoFrame);
    view.setShowGrid(true);
    // Appended to the sheet already set, so earlier rules stay; where both set the same property
    // with equal specificity, these come later and win.
    view.setStyleSheet(
        view.styleSheet() +
        QStringLiteral("QTableView { gridline-color: #D1D3D8; color: #333333;"
                       " selection-background-color: #D2E7FB; selection-color: #333333; }"
                       "QHeaderView::section { background: #F4F6F9; border: none;"
                       " border-bottom: 1px solid #D1D3D8; border-right: 1px solid #D1D3D8; }"));
}

void TVstUtils::InitVst(TVSTGridViewer* grid, bool multiSelect, bool showFooter) {
    if (!grid)
        throw std::invalid_argument("InitVst参数对象未初始化。");
    grid->SetValueObject(nullptr);
    grid->SetStyle(4);
    grid->Options().ShowFooter = showFooter;
    // A screen that wants sorting by header click turns this back on afterwards and calls
    // ApplyOptions again.
    grid->Options().Sortable = false;
    grid->Options().MultiSelect = multiSelect;
    grid->Options().ShowSelectAll = multiSelect;
    if (showFooter)
        grid->SetFooterHeight(40);
    grid->ApplyOptions();
    SetVstStyle(*grid->Frame()->vstMain, 0);
}

bool TVstUtils::LoadVstHeader(TVSTGridViewer& grid, const std::string& layoutFolder,
                              const std::string& layoutName, const ColumnAdded& added,
                              bool withoutCheckColumn) {
    const std::filesystem::path file = std::filesystem::path(layoutFolder) / (layoutName + ".dat");
    // This check and the Init below come before InitVstHeader clears the columns, so on failure
    // the grid keeps those it had.
    if (!std::filesystem::exists(file))
        return false;
    Ref<IColumnInfos> infos(new TColumnInfos);
    if (!infos->Init(file.string()))
        return false;
    InitVstHeader(grid, *infos, added, withoutCheckColumn);
    return true;
}

void TVstUtils::InitVstHeader(TVSTGridViewer& grid, IColumnInfos& infos, const ColumnAdded& added,
                              bool withoutCheckColumn) {
    TraceScope trace("TVstUtils.InitVstHeader");
    // A standard exception is traced and not passed on; the old columns are gone by then, and
    // those added before the failure remain.
    try {
        grid.Columns().Clear();
        if (!withoutCheckColumn) {
            TVSTColumn* check = grid.Columns().Add();
            check->Width = 30;
            check->Fixed = true;
            check->SortKind = 3;
        }
        for (int i = 0; i < infos.GetCount(); ++i) {
            Ref<IColumnInfo> info = infos.GetItem(i);
            // A definition that is hidden but exported still becomes a column, with Visible false.
            if (!info || !(info->GetVisible() || info->GetIsExport()))
                continue;
            TVSTColumn* column = AddColumnFromInfo(grid, *info);
            // Called last, so the callback can override anything set from the definition. The
            // index is the position in the grid: the first accepted definition gets 1 after a
            // check column and 0 without one, and skipped definitions do not count.
            if (added)
                added(*info, *column, grid.Columns().Count() - 1);
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TVstUtils.InitVstHeader]") + e.what());
    }
}

TVSTColumn* TVstUtils::AddPlainColumn(TVSTGridViewer& grid, IColumnInfo& info) {
    TVSTColumn* c = grid.Columns().Add();
    c->Tag = QString::fromStdString(info.GetTag());
    c->Visible = info.GetVisible();
    c->Caption = QString::fromStdString(info.GetCaption());
    c->PropName = QString::fromStdString(info.GetPropName());
    c->Fixed = info.GetFix();
    // Reads the PropName just assigned, so it has to stay below that line.
    c->KeepInSight = IsStateProperty(c->PropName);
    c->Width = info.GetWidth();
    return c;
}

TVSTColumn* TVstUtils::AddColumnFromInfo(TVSTGridViewer& grid, IColumnInfo& info) {
    TVSTColumn* c = AddPlainColumn(grid, info);
    c->NotImport = !info.GetIsImport();
    c->Editable = info.GetEditable();
    // Each case sets only what differs from a new column: type 2 sets alignment, display and
    // editor but leaves SortKind alone, type 10 sets no EditorKind, and a type without a case,
    // such as 4, keeps the defaults of all four.
    switch (info.GetColumnType()) {
        case 0:
            c->SortKind = 1;
            break;
        case 1:
        case 2:
        case 3:
        case 12:
            c->Alignment = 1;
            c->ShowKind = 1;
            c->EditorKind = 1;
            break;
        case 6:
        case 7:
        case 8:
            c->ShowKind = 2;
            c->EditorKind = 2;
            break;
        case 10:
            c->Alignment = 1;
            c->SortKind = 2;
            c->ShowKind = 1;
            break;
        case 11:
            c->SortKind = 1;
            c->ShowKind = 3;
            break;
        case 13:
            c->Alignment = 2;
            c->SortKind = 1;
            break;
        default:
            break;
    }
    return c;
}

}  // namespace kwo::ui
