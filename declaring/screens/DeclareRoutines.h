#pragma once
// Small routines the declaring screens share: amount and month texts, the colour of fill-state texts,
// the word of a two-word operation cell under the pointer, a grid's selected rows and the summary-type
// box.

#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "ui/views/FrmDlgBase.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

// The grid's selected rows that are `Row`s, in the selection's order; the grid holds them.
template <class Row>
std::vector<Row*> SelectedRowsOf(const TVSTGridViewer& grid) {
    std::vector<Row*> rows;
    for (IInterface* row : grid.GetSelectedList())
        if (Ref<Row> item = Query<Row>(row))
            rows.push_back(item.get());
    return rows;
}

// "汇总申报类型：" of the interest editors: "－请选择－", "上市公司股东组", "农村信用社".
QStringList SummaryTypeEntries();
// The box of those entries under the object name, wide enough for them.
QComboBox* SummaryTypeBox(const char* objectName, QWidget* parent);
// The pseudo payee id of an entry: the agent's listed shareholder group, the rural credit cooperative;
// empty for "－请选择－" (the agent's own payees).
std::string SummaryTypePayeeId(int entry);
// "yyyyMM" as "yyyy年MM月".
QString MonthCaption(const std::string& month);
// Every fill-state text is drawn in #333333.
QColor StatusTextColor(const QString& stateText);
// The declaration type: "更正申报" #00BBF2, "正常申报" #31C37C, else #333333.
QColor DeclareTypeColor(const QString& text);
// The declaration state: "未申报" #999DA6, "申报成功…" #31C37C, "申报失败" #FC5541, the three states of
// work at the bureau #00BBF2, else #333333.
QColor DeclareStateColor(const QString& text);
// The link colour of operation texts in the grids.
inline QColor LinkColor() {
    return QColor(0x42, 0x85, 0xF4);
}

// The word of an operation cell ("填写  清除数据": two words split by a double blank, drawn centred in
// a column starting at `left`, `width` wide) under the pointer's x; empty between or beside the words.
// A text without a double blank is one word over the whole column.
QString WordUnderPointer(int x, const QString& text, int left, int width, const QFontMetrics& metrics);

// The operation word under the pointer at `at` (viewport coordinates) in the grid's `column`, empty
// elsewhere; the viewport shows the hand cursor exactly while there is one.
QString OperationWordAt(QTreeWidget& grid, const QPoint& at, int column);

// A grid of the declaring screens with these column titles and widths: single selection, fixed header,
// 36-pixel rows in the screens' font and colours.
QTreeWidget* NewDeclareGrid(QWidget* parent, const std::vector<std::pair<const char*, int>>& columns);

// The grid's column titles and widths from the layout "<name>.dat" of the column-layout folder, column
// i by the property props[i]; a missing file, or a property the file lacks, keeps what the grid has.
void ApplyGridLayout(QTreeWidget& grid, const std::string& layoutName, const std::vector<std::string>& props);

// A column a screen knows how to fill: its built-in caption and width, and its alignment (0 left,
// 1 right, 2 centre), which it keeps whatever a layout says.
struct TGridColumnDef {
    const char* caption;
    const char* prop;
    int width;
    int alignment;
};

// The grid's columns from the layout "<name>.dat" of the column-layout folder: the file's columns in
// its order with its captions, widths and visibility, each one of the `known` columns (a property the
// screen does not know is left out and traced). The `known` columns as they stand when there is no
// name, or the file is missing, unreadable or names none of them. The properties `omitted` are not
// shown either way (a declared month's operation column). `finish` completes each column added (fonts,
// editing). Whether the file's columns were taken.
bool BuildGridColumns(TVSTGridViewer& grid, const std::string& layoutName,
                      const std::vector<TGridColumnDef>& known,
                      const std::function<void(TVSTColumn& column, const TGridColumnDef& def)>& finish = {},
                      const std::vector<std::string>& omitted = {});

// A row's check result (a JSON array of "PropName", "ErrorMsg", "Type") as "[label]错误：message"
// pieces without separator, hints left out; the label is the layout's caption of the property, else the
// property's name. What was built before a broken entry is kept.
std::string FormatRowErrors(const std::string& json, IColumnInfos* layout);

// Buttons of these captions, centred in the dialog's button bar, that Enter never presses by itself.
std::vector<QPushButton*> AddBarButtons(Tfrm_DlgBase& dialog, std::initializer_list<const char*> captions);

// The service's error record: code 2 shows its result file (then deleted when it is one of the
// client's temporary files: the sub-application's or the base functions'), other codes the message;
// an empty message shows nothing.
void ShowErrorRecord(const std::string& caption, IErrorInfo* error, const std::string& button);

// An editor's save told to the clerk: "修改成功！" after the listed row (when there is one) took the
// saved values of `saved`, or "新增成功！"; `onSaved` then hears whether a row was changed.
void TellRowSaved(bool update, IBusinessObject* listed, IBusinessObject* saved,
                  const std::function<void(bool update)>& onSaved);

// The frame's menu manager; null (traced) when it cannot be had.
Ref<IMenuManager> GetMenuManager() noexcept;

// Asks the frame to run a function for the calling screen: the code is mapped to the frame's menu key,
// "Handle" (the caller) goes into the parameters, and a refusal is shown with the frame's "ExecuteMsg".
// `traceName` names the caller's routine in the log ("TFrmFJMMgr.CallFunc").
void CallFunc(const std::string& code, const std::string& params, QWidget* caller,
              const std::string& traceName);

}  // namespace kwo::ui
