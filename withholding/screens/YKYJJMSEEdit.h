#pragma once
// The details of one reduction summary: for one payee, month and income item, the reduction items
// with their natures and amounts, either reduced tax or tax-free income. The dialog edits a working
// copy; the reduction manager checks and stores it, and only then does the list's summary take it.
// One dialog serves the module; each opening replaces its summary, flags and callbacks.

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "framework/dictionaries/ReliefDictIntf.h"
#include "ui/views/FrmCustomedDlg.h"
#include "withholding/calc/reliefs/JMXXManagerIntf.h"
#include "withholding/screens/ScheduleParts.h"

namespace kwo::ykyjscreens {

// The neighbouring summary of the list the editor was opened from (forward: the next one); the flags
// say whether it is the list's last or first.
using NavigateJMSummary = std::function<Ref<IKWO_YKYJ_JMSummary>(bool forward, bool& isLast, bool& isFirst)>;

class Tfrm_YKYJJMSEEdit : public ui::Tfrm_CustomedDlg, public SummaryEditParts {
    Q_OBJECT
  public:
    Tfrm_YKYJJMSEEdit();

    // Takes the summary (its values into a fresh working copy) and shows its details.
    void Open(IKWO_YKYJ_JMSummary* summary, bool editable, std::function<void()> onSaved,
              NavigateJMSummary onNavigate);

    // A click on a cell of the grid as the mouse gives it: the pictures add and delete, other cells edit.
    void VSTEditClick(int row, int column, CellPicture picture);
    void DoAddItem();
    void DoDeleteItem(int row);
    // True for an index past the last detail; else the detail's check, its message shown.
    bool CheckRow(int index);
    // 0 when the working copy may be saved (the untouched added details are dropped first).
    int CheckSave();
    bool DoSave();
    void btnBtnPrevClick() { Navigate(false); }
    void btnBtnNextClick() { Navigate(true); }

    bool Changed() const { return changed_; }
    IKWO_YKYJ_JMSummary* Working() const { return working_.get(); }
    // The text an in-cell editor writes into the cell ends the edit of that cell.
    void EndCellEdit(int row, int column, const QString& text);

    QLabel* lblXM;
    QLabel* lblZZLX;
    QLabel* lblZZHM;
    QLabel* lblSDXM;
    QLabel* lblJMJECaption;
    QLabel* lblJMJE;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void InitInfo();
    void InitTitleText();
    void LoadGrid();
    void FillRow(int row);
    void Navigate(bool forward);
    QStringList ComboItems(int column, int row) const;

    Ref<IKWO_YKYJ_JMXXManager> manager_;
    Ref<IJMXXYHCodeDict> dict_;
    Ref<IKWO_YKYJ_JMSummary> source_;
    Ref<IKWO_YKYJ_JMSummary> working_;
    bool editable_ = false;
    bool changed_ = false;
    std::function<void()> onSaved_;
    NavigateJMSummary onNavigate_;
};

// Opens the module's editor modally on the summary; 0, or -1 after a traced exception.
int ShowJMSEEdit(IKWO_YKYJ_JMSummary* summary, bool editable, std::function<void()> onSaved,
                 NavigateJMSummary onNavigate);
// The module's editor, null before its first use.
Tfrm_YKYJJMSEEdit* JMSEEditInstance();

}  // namespace kwo::ykyjscreens
