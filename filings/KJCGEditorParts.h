#pragma once
// What the two technology-achievement filing editors share: their section bands, their grids with the
// two-level header, the marks beside a grid's selected row, ending a cell edit in progress, the save
// check once the record differs from its snapshot, and the fill-in instructions dialog.

#include <QBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QString>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "filings/OperatePic.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/VSTEditLink.h"

namespace kwo {
class IKWO_YHBA_KJCGPersonRow;
class IKWO_YHBA_KJCGSBInfo;
class INsrItem;
class IItems;
}  // namespace kwo

namespace kwo::ui::kjcg {

constexpr int kRowHeight = 36;
constexpr int kSideWidth = 70;

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A section band of an editor.
QWidget* Band(QWidget* parent, QBoxLayout* into, const char* name, const char* caption);

// A row-selecting grid whose cells are edited only on purpose, with the two-level header.
QTableWidget* Grid(QWidget* parent, const char* name, int headerHeight);

class TSideMarks;
struct PersonColumn;

// The tool bar and the content column of an editor; lines keep the side column free unless they carry a
// grid with its marks.
struct TEditorFrame {
    TKWOSpeedButton* btnSave = nullptr;
    TKWOSpeedButton* btnExport = nullptr;
    TKWOSpeedButton* btnHelp = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* rows = nullptr;

    void Line(QLayout* inner);
    void Line(QWidget* inner);
    QWidget* BandLine(const char* name, const char* caption);
    TSideMarks* GridLine(QTableWidget* grid, const char* sideName, int stretch);
};
TEditorFrame EditorFrame(QWidget* body);

// The one-row grid under a grid, on its columns, that nobody selects or edits.
QTableWidget* SummaryGrid(QWidget* parent, int columns);

// What both editors do with their save check: Save reports a stored filing, Close saves what changed
// (asking first) and stays open only when the check says so; a filing only shown closes with 2.
class TKJCGEditor : public Tfrm_CustomedDlg {
  public:
    // A dialog over the active window, named `name`, with the editors' titles and white body and without
    // the bottom bar.
    explicit TKJCGEditor(const char* name);
    int Result() const { return result_; }
    // -1 stay open, 0 saved or unchanged, 2 nothing entered, 3 left unsaved on purpose.
    virtual int DoSave(bool interactive) = 0;

  protected:
    virtual bool ReadOnly() const = 0;
    // Takes what was typed into a person cell (or the payee chosen there) into the record.
    virtual bool CommitPerson(int row, int column, const QString& text, INsrItem* chosen) = 0;
    // The person grid "vstPerson", `height` high, on the frame's next line with its marks
    // "vstPersonVice" (answered) and its summary row under it, on the columns. A click starts the edit
    // of a cell at once, but for the number and the document kind, unless the filing is only shown.
    TSideMarks* PersonGridLine(TEditorFrame& frame, int height, const std::vector<PersonColumn>& columns,
                               QTableWidget*& grid, QTableWidget*& summary);
    // Gives the grid `count` rows, each painted by `paint`, and selects the last.
    static void FillRows(QTableWidget* grid, int count, const std::function<void(int row)>& paint);
    // Sets a person cell: editable where its column has an editor, unless the filing is only shown.
    void SetPersonCell(QTableWidget* grid, const std::vector<PersonColumn>& columns, int row, int column,
                       const QString& text) const;
    // Escape closes as the close button does.
    void reject() override { btn_CloseClick(); }
    void btnSaveClick();
    void btn_CloseClick() override;

  private:
    int result_ = 0;
};

// Opens the editor of the record modally: true when its last save check ended with code 0.
template <typename Editor, typename Manager, typename Info>
bool ShowEditor(Info* info, Manager* manager) {
    if (!info)
        return false;
    TraceScope trace("ShowDetailEditor");
    try {
        if (!manager)
            return false;
        Editor editor(info, manager);
        editor.exec();
        return editor.Result() == 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowDetailEditor]") + e.what());
        return false;
    }
}

// Sets the text (and hint) of a grid cell, creating it when missing; only an editable cell may be edited.
void SetCell(QTableWidget* grid, int row, int column, const QString& text, bool right, bool editable);

// The row number and the payee cells of a person row: number, name, identity-document kind and number
// in the first four columns; name and number are edited by payee search.
void PaintPayee(QTableWidget* grid, int row, IKWO_YHBA_KJCGPersonRow* person, bool editable);

// Takes the payee chosen in the name (or number) search when it matches the text left in the cell.
void TakePayee(IKWO_YHBA_KJCGPersonRow* person, bool byName, const QString& text, INsrItem* chosen);

// Appends a new row, made by the manager, to the record's list; the manager's message when none was made.
template <typename Manager, typename Row, typename List>
bool AppendRow(Manager* manager, const Ref<Row>& row, List* list, const std::string& wyid) {
    if (!row) {
        GetUIService()->ShowInfo(manager->GetErrorInfo()->GetErrorMsg());
        return false;
    }
    row->SetSBWYID(wyid);
    list->Add(row.get());
    return true;
}

// Every row list of the record starts with a row to type into.
void StartWithRows(IKWO_YHBA_KJCGSBInfo* info);
// True when every row list of the record holds only that one row, left blank.
bool OnlyBlankRows(IKWO_YHBA_KJCGSBInfo* info);
// Deletes the selected row of the grid from the list, asking first unless the row is blank. True when
// it was deleted.
bool DeleteSelectedRow(QTableWidget* grid, IItems* list);

// A person column: caption, width, right-aligned, summed under the grid, and its cell editor (editor
// kind -1: none).
struct PersonColumn {
    const char* caption;
    int width;
    bool right;
    bool summed;
    int editorKind, inputKind, maxLength, decimals;
};

// Gives the person grid and its summary row the columns, the grid its captions and cell editors
// (committing through `commit`), and keeps the summary under the grid as it scrolls sideways.
void SetUpPersonColumns(QTableWidget* grid, QTableWidget* summary, const std::vector<PersonColumn>& columns,
                        const TVstEditLink::Commit& commit);

// Ends the cell edit in progress in any of the grids, keeping what was typed.
void EndEdits(std::initializer_list<QTableWidget*> grids);

// The save check of a record that differs from its snapshot: asked first when not interactive, then
// checked and stored by the manager; the snapshot follows a stored record. Returns 0 when saved, 3 when
// left unsaved on purpose, -1 when the editor stays open.
template <typename Manager, typename Info>
int SaveChanged(Manager* manager, Info* info, Info* snapshot, bool interactive) {
    Ref<IUIService> ui = GetUIService();
    if (!interactive && !ui->ShowConfirm(kFilingChangedQuestion))
        return 3;
    if (manager->CheckSBInfo(info) != 0) {
        ui->ShowInfo(manager->GetErrorInfo()->GetErrorMsg());
        return -1;
    }
    if (manager->SaveSBInfo(info, "") == 0) {
        snapshot->Assign(info);
        return 0;
    }
    const std::string message = manager->GetErrorInfo()->GetErrorMsg();
    if (interactive) {
        ui->ShowInfo(message);
        return -1;
    }
    return ui->ShowConfirm(message + "是否强制退出？") ? 3 : -1;
}

// The save check once the editor's fields are in the record: an unchanged record stays as it is (2, with
// a note when interactive, when `blank` says it holds nothing but blank rows), a changed one goes to
// SaveChanged.
template <typename Manager, typename Info, typename Blank>
int SaveEdited(Manager* manager, Info* info, Info* snapshot, bool interactive, Blank blank) {
    if (!info->IsSame(snapshot))
        return SaveChanged(manager, info, snapshot, interactive);
    if (!blank())
        return 0;
    if (interactive)
        GetUIService()->ShowInfo("数据不完整，请补充。");
    return 2;
}

// Asks where to export the filing form (proposed "<agent>_<month>_<suffix>") and writes it with the
// manager; the extension is appended when the chosen name lacks it.
template <typename Manager, typename Info>
void ExportForm(Manager* manager, Info* info, const std::string& suffix, const std::string& extension) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    std::string file =
        (agent ? agent->GetKJYWRMC() : "") + "_" + GetSystemBusinessInfo()->GetSDYF() + "_" + suffix;
    Ref<IUIService> ui = GetUIService();
    const std::string filter = "导出EXCEL文件（*." + extension + "）|*." + extension;
    if (!ui->SaveFileDialog(file, "保存", extension, filter))
        return;
    file = QString::fromStdString(file).trimmed().toStdString();
    if (!QString::fromStdString(file).endsWith(Q("." + extension), Qt::CaseInsensitive))
        file += "." + extension;
    if (manager->ExportSBInfo(info, file) != 0)
        ui->ShowInfo(manager->GetErrorInfo()->GetErrorMsg());
    else
        ui->ShowInfo("导出成功。");
}

// The fill-in instructions of a filing form: the paragraphs under the title "填写说明", on a panel of the
// given height inside a wheel-scrolled panel when it is not 0.
class TEditDescription : public Tfrm_CustomedDlg {
  public:
    TEditDescription(QWidget* parent, const char* name, std::initializer_list<const char*> paragraphs,
                     int scrolledHeight);
};

// The side of a grid: "增加" beside the selected row when it is the last, "删除" beside the selected row.
class TSideMarks : public QWidget {
  public:
    TSideMarks(QWidget* parent, QTableWidget* grid, const char* name) : QWidget(parent), grid_(grid) {
        setObjectName(QString::fromLatin1(name));
        setFixedWidth(kSideWidth);
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
        connect(grid, &QTableWidget::itemSelectionChanged, this, [this] { update(); });
    }
    std::function<bool()> Editable;
    std::function<void()> OnAdd;
    std::function<void()> OnDelete;

    // The hit areas of the selected row (empty when it has none or is not shown).
    QRect AddArea() const { return Area(true); }
    QRect DeleteArea() const { return Area(false); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // A filing only shown offers no marks.
        if (Editable && !Editable())
            return;
        if (const QRect a = AddArea(); !a.isEmpty())
            pic_.OperatePic(&p, a.topLeft(), true, TOperatePic::opAdd);
        if (const QRect d = DeleteArea(); !d.isEmpty())
            pic_.OperatePic(&p, d.topLeft(), true, TOperatePic::opDelete);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const bool over =
            AddArea().contains(e->position().toPoint()) || DeleteArea().contains(e->position().toPoint());
        setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || (Editable && !Editable()))
            return;
        const QPoint at = e->position().toPoint();
        if (AddArea().contains(at) && OnAdd)
            OnAdd();
        else if (DeleteArea().contains(at) && OnDelete)
            OnDelete();
    }

  private:
    QRect Area(bool add) const {
        const int row = grid_->currentRow();
        if (row < 0 || !grid_->item(row, 0) || !grid_->item(row, 0)->isSelected())
            return {};
        if (add && row != grid_->rowCount() - 1)
            return {};
        const int top = grid_->horizontalHeader()->height() + grid_->rowViewportPosition(row);
        const QRect cell = QRect(0, top, width(), grid_->rowHeight(row)).adjusted(4, 6, -4, -6);
        if (cell.bottom() > grid_->viewport()->height() + grid_->horizontalHeader()->height())
            return {};
        const int side = 2 * pic_.GetRadius();
        // The words are wider than the square; the squares stay apart so either mark can be hit.
        return add ? QRect(cell.left() - 4, cell.top(), side + 8, side)
                   : QRect(cell.center().x() - 1, cell.top(), side + 8, side);
    }

    QTableWidget* grid_;
    mutable TOperatePic pic_{kRowHeight / 2 - 8};
};

}  // namespace kwo::ui::kjcg
