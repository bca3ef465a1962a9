#pragma once
// The modal editor of one payee's row of an instalment filing: the payee picked by job number, name or
// document number from the agent's normal payees, the row's income period, and the kind's row frame.
// The editor saves nothing itself: it hands the row to the detail screen's save callback and asks it for
// the next or prior row. In add mode it stays open after each save, with a new empty row and no payee.

#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "filings/FilingPayeePanel.h"
#include "framework/core/Interface.h"
#include "ui/views/FrmCustomedDlg.h"

namespace kwo {
class IKWO_YHBA_FQBAItem;
class INsrItem;
}  // namespace kwo

namespace kwo::ui {

class TKWOSpeedButton;
class Tframe_FQBASBMXBase;

// Editor modes.
enum FQBAEditMode : int { fqbaAdd = 0, fqbaModify = 1, fqbaDelete = 2, fqbaOpen = 3, fqbaView = 4 };

// Saves the row in the mode; on a successful add it hands back the next (new, empty) row.
using FQBASaveData = std::function<void(Ref<IKWO_YHBA_FQBAItem>& row, int mode)>;
// Moves to the next (direction 1) or prior (0) row; `position` 0 first, 1 middle, 2 last.
using FQBANavigateRow = std::function<void(int direction, Ref<IKWO_YHBA_FQBAItem>& row, int& position)>;

class Tfrm_FQBAEdit : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    Tfrm_FQBAEdit(IKWO_YHBA_FQBAItem* row, int mode, bool viewOnly, std::string params, FQBASaveData save,
                  FQBANavigateRow navigate, QWidget* parent = nullptr);
    ~Tfrm_FQBAEdit() override;

    Tframe_FQBASBMXBase* RowFrame() const { return frame_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void SetViewState();
    void ShowNsrInfo();
    // True when the dialog edits a row (it has the row, its frame and the save); a dialog that only
    // shows closes instead.
    bool Editing();
    void SaveClicked();
    void CancelClicked();
    void Navigate(int direction);
    bool CheckRow(bool focus);

    Ref<IKWO_YHBA_FQBAItem> row_;
    int mode_;
    bool viewOnly_;
    std::string params_;
    FQBASaveData save_;
    FQBANavigateRow navigate_;

    FilingPayeePanel basic_;
    QWidget* pnlData_ = nullptr;
    Tframe_FQBASBMXBase* frame_ = nullptr;
    TKWOSpeedButton* btnPrev_ = nullptr;
    TKWOSpeedButton* btnNext_ = nullptr;
    TKWOSpeedButton* btnSave_ = nullptr;
    TKWOSpeedButton* btnCancel_ = nullptr;
};

// Runs the editor modally for the row; true when it closed (every way of closing it).
bool ShowFQBAEdit(IKWO_YHBA_FQBAItem* row, int mode, bool viewOnly, const std::string& params,
                  FQBASaveData save, FQBANavigateRow navigate, QWidget* parent = nullptr);

}  // namespace kwo::ui
