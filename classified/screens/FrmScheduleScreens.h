#pragma once
// The screens of a schedule filled per payee (reductions "05-03-01-00", donations "05-03-03-00"): the
// list of the month's summaries with their fill state and a search, the editor of one summary's detail
// rows, and the dialog of the summaries that match no income row. One set of screens; the schedule's
// description (IScheduleSource) supplies what differs.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "classified/screens/FLSDSchedules.h"
#include "declaring/screens/FrmClearListBase.h"
#include "declaring/screens/FrmScheduleList.h"
#include "declaring/screens/FrmStepEditBase.h"
#include "ui/views/FrmDlgBase.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/ViewRoutines.h"

namespace kwo::flsdscreens {

class TfrmScheduleList : public ui::Tfrm_ScheduleList {
    Q_OBJECT
  public:
    // `notifyHandle`: the declaration view told of changes when the list closes, and asked to go on to
    // the declaration step (0: none).
    TfrmScheduleList(std::unique_ptr<IScheduleSource> source, intptr_t notifyHandle);
    ~TfrmScheduleList() override;

    // The deferred load: the month, the search, and the unmatched summaries when there are any.
    void Load() override;
    void Search() override;
    // "填写"/"查看" of a row: the editor of its summary.
    void OpenEditor(int row);
    // The tabs of a schedule with workbooks: 0 "减免税额", 1 "免税收入".
    void ShowTab(int method) override;
    void Import() override;
    void DownloadTemplate() override;
    void Export() override;

    IScheduleSource* Source() const { return source_.get(); }
    ui::TVSTGridViewer* Grid() const { return grid_.get(); }

    QPushButton* btnNext = nullptr;
    // With workbooks only.
    QPushButton* btnJSSX = nullptr;
    QPushButton* btnMSSX = nullptr;

  private:
    void ShowCount();
    TScheduleQuery SearchQuery() const;
    // The unmatched summaries' dialog, when there are any; whether it was shown.
    bool ShowUnmatched();

    std::unique_ptr<IScheduleSource> source_;
    std::unique_ptr<ui::TVSTGridViewer> grid_;
};

class TfrmScheduleEdit : public ui::TfrmStepEditBase {
    Q_OBJECT
  public:
    TfrmScheduleEdit(IScheduleSource* source, std::vector<Ref<IBusinessObject>> summaries, int index,
                     bool editable, QWidget* parent);

    // The rows of the summary at the index, and the navigation.
    void ShowCurrent();
    void AddRow();
    void DeleteRow(int row);
    // True when the rows were stored (or nothing had changed).
    bool btnSaveClick();
    void Prev() override;
    void Next() override;
    bool Saved() const { return saved_; }
    int Index() const { return index_; }
    const std::vector<TScheduleRow>& Rows() const { return rows_; }

    QLabel* lblInfo;
    QTableWidget* grid;

  protected:
    void SaveClicked() override { btnSaveClick(); }
    bool Unsaved() override { return editable_ && modified_; }
    bool SaveBeforeLeaving() override { return btnSaveClick(); }
    void Leave() override { done(saved_ ? 1 : 2); }

  private:
    void FillGrid();
    void CellEdited(int row, int column);

    IScheduleSource* source_;
    std::vector<Ref<IBusinessObject>> summaries_;
    std::vector<std::pair<std::string, std::string>> columns_;  // property, caption
    std::vector<TScheduleRow> rows_;
    int index_;
    bool editable_;
    bool modified_ = false;
    bool saved_ = false;
    bool filling_ = false;
};

class TfrmScheduleErrors : public ui::TfrmClearListBase {
    Q_OBJECT
  public:
    TfrmScheduleErrors(IScheduleSource* source, QWidget* parent);
    ~TfrmScheduleErrors() override;

    // "立即清除": deletes the summaries' rows; the grid lets go of them first, as the manager does.
    void btnClearClick() override;
    ui::TVSTGridViewer* Grid() const { return grid_.get(); }

  private:
    IScheduleSource* source_;
    std::unique_ptr<ui::TVSTGridViewer> grid_;
};

// The column sets of the schedule screens, from the configuration's column folder.
std::string ScheduleColumnsFolder();

}  // namespace kwo::flsdscreens
