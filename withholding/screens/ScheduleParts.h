#pragma once
// What the attached-schedule screens share: their grids (flat headers, the rows still to complete
// highlighted, the pictures of the "操作" column that the pointer and a click find), the parts of a
// summary's detail editor, stepping a list's focus for an editor's Prev/Next, and the workbook dialogs
// of export, template and import.

#include <QBoxLayout>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "ui/views/FrmDlgBase.h"
#include "ui/views/PopMenuControl.h"

namespace kwo::ykyjscreens {

// A list grid of the schedules: flat header, house look, full-row selection (multiple when asked),
// read-only cells unless the screen puts editors on them.
QTableWidget* ScheduleTable(QWidget* parent, const QStringList& captions, const std::vector<int>& widths,
                            bool multiSelect);
// One cell: right-aligned when asked; highlighted rows are the ones still to complete.
void SetScheduleCell(QTableWidget& table, int row, int column, const QString& text, bool right = false,
                     bool highlighted = false);
// Fill status 1 (nothing filled) and 3 (details that do not add up) are highlighted.
inline bool HighlightedStatus(int status) {
    return status == 1 || status == 3;
}

// The pictures drawn in the "操作" column: the list's one picture that opens the editor, or the
// editor's add picture with the delete picture 2 pixels to its right. The pointer over a picture shows
// the hand; a click on one is reported with its row (the row is focused first).
enum class CellPicture { None, Fill, Add, Delete };
class PictureColumn : public QObject {
    Q_OBJECT
  public:
    PictureColumn(QTableWidget& table, int column, bool addAndDelete);

    // Whether pictures are drawn (an editor of a declared month draws none).
    void SetShown(bool shown);
    CellPicture PictureAt(QPoint viewportPos) const;
    // The picture's rectangle in the viewport for the row (empty when none is shown).
    QRect PictureRect(int row, CellPicture picture) const;
    // The last picture the pointer was over.
    CellPicture Hovered() const { return hovered_; }

    std::function<void(int row, CellPicture picture)> OnPicture;
    // A click elsewhere in a cell.
    std::function<void(int row, int column)> OnCellClick;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableWidget& table_;
    int column_;
    bool addAndDelete_;
    bool shown_ = true;
    CellPicture hovered_ = CellPicture::None;
};

// What a summary's detail editor is made of alike: the grid of its details with the add and delete
// pictures in its last ("操作") column, and the button bar "上一条", "下一条", "保存", "取消".
struct SummaryEditParts {
    QTableWidget* VSTEdit = nullptr;
    PictureColumn* pictures = nullptr;
    QPushButton* btnBtnPrev = nullptr;
    QPushButton* btnBtnNext = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

  protected:
    // The editor's page on `parent`, begun with the head of the summary shown: (caption, value) pairs,
    // `perLine` pairs a line, the last value column taking the spare width.
    QVBoxLayout* PlaceHead(QWidget* parent, int perLine,
                           std::initializer_list<std::pair<QLabel*, QLabel*>> fields);
    // The grid at the end of `layout`, taking its free height; a click on a picture is reported to
    // `click` with the pictures' column, on another cell with CellPicture::None.
    void PlaceDetailGrid(QWidget* parent, QBoxLayout* layout, const QStringList& captions,
                         const std::vector<int>& widths, bool multiSelect,
                         const std::function<void(int row, int column, CellPicture picture)>& click);
    // The button bar of `dialog`: "上一条" and "下一条" go to `navigate` (forward for the next one),
    // "取消" cancels the dialog; what "保存" does is the editor's.
    void PlaceEditButtons(ui::Tfrm_DlgBase& dialog, const std::function<void(bool forward)>& navigate);
};

// The schedules' "导入" drop-down: "导入数据" (offered while the month may change) and "模板下载".
ui::TPopControl* ImportDropDown(QWidget* parent, std::function<void()> import,
                                std::function<void()> download);
// Its two entries anew, as each showing of the screen sets them.
void FillImportDropDown(ui::TPopControl& dropDown, bool editable);

// Moves the focus and selection of the list to the next (previous) row; `atLast` / `atFirst` say
// whether no further row follows in that direction (the other flag false). The newly focused row.
int StepListFocus(QTableWidget& table, bool forward, bool& atLast, bool& atFirst);

// The user-interface service's progress view (null without the service).
Ref<IProgressView> UIProgress();

// The workbook the clerk saves to: the save dialog with the proposed name, ".xlsx" added unless the
// name ends so, then the may-write test and the in-use check (its message shown). Empty when the
// clerk cancelled or the file may not be written.
std::string AskWorkbookTarget(const std::string& title, const std::string& proposed);
// "导出成功。" for 0; else the error record in "导出结果" with "关闭", or "导出失败。" without a message.
void ReportExport(int result, IErrorInfo* error);
// The workbook to import, empty when cancelled.
std::string AskImportWorkbook();
// The import's check report (code 2: a report file, shown and deleted afterwards) with
// "继续导入;取消" captioned "结果"; true for "继续导入".
bool ConfirmImport(IErrorInfo* report);
// Copies the template of the help folder's "zy" to a workbook the clerk names ("模板文件不存在！"
// when it is missing, "模板下载成功！" after the copy).
void DownloadHelpTemplate(const std::string& templateName, const std::string& proposed);

}  // namespace kwo::ykyjscreens
