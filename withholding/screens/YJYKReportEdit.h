#pragma once
// The editor of one withholding row: one payee, the month, the income item, and the amounts its income
// kind carries. The kind's column layout says which amounts there are and which the user types; the row
// recomputes what follows from them after every change, and its manager checks and saves it.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ui/views/frmCustomedDlg.h"
#include "withholding/managers/ItemManagerIntf.h"

namespace kwo::ykyjscreens {

// 0 add, 1 modify, 2 browse; -1 browse a declared month's rows with Prev/Next.
enum class EditMode { ReadOnly = -1, Add = 0, Modify = 1, Browse = 2 };

// The neighbouring row of the list the editor was opened from: the next (forward) or the previous one,
// null when there is none; `isLast`/`isFirst` say whether it is the list's last or first row.
using NavigateRow = std::function<Ref<IKWO_YKYJ_TaxItem>(bool forward, bool& isLast, bool& isFirst)>;

// What both row editors share: a row typed but not saved is never lost by closing. Closing asks
// "保存;不保存;取消"; a question closed without a button counts as "取消" and the dialog stays.
class TRowEditDialog : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    virtual bool DoSave() = 0;
    // Prev/Next (modify and read-only modes) walk the list through it.
    NavigateRow OnNavigate;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;

  protected:
    // True when there is nothing to ask about: read-only, or nothing changed since the last save.
    virtual bool Unchanged() const = 0;
    // Whether the editor edits summary-declaration rows (else it edits detail rows).
    virtual bool EditsSummaryRows() const = 0;
    // The neighbouring row after the unsaved-changes question; null when there is none, or when it is of
    // the other kind (then the user is told, and the button of that direction is disabled).
    Ref<IKWO_YKYJ_TaxItem> StepTo(bool forward, bool& isLast, bool& isFirst);
    // Asks about unsaved changes: true when the dialog may close (or move to another row).
    bool MayClose();
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool closing_ = false;
};

class TFrm_YJYKReportEdit : public TRowEditDialog {
    Q_OBJECT
  public:
    TFrm_YJYKReportEdit(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItem* row, EditMode mode);

    // Checks and saves the row; true when it was saved.
    bool DoSave() override;
    bool Saved() const { return saved_; }
    // Told after each save: 0 after an insert, 1 after an update.
    std::function<void(int update)> OnSaved;
    void btnBtnPrevClick() { Navigate(false); }
    void btnBtnNextClick() { Navigate(true); }

    QComboBox* cbxNsr;  // the payee, "证照号码[姓名]"
    QLineEdit* Edit(const std::string& propName) const;
    QPushButton* btnSave;
    QPushButton* btnCancel;

  protected:
    bool Unchanged() const override;
    bool EditsSummaryRows() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void InstallFieldRules();
    std::optional<Amount> DefaultMSSD() const;
    void ShowRow(QLineEdit* skip = nullptr);
    void TakeView();
    void PayeeChosen(int index);
    std::string Snapshot() const;
    void Navigate(bool forward);

    Ref<IKWO_YKYJ_TaxItemManagerEx> manager_;
    Ref<IKWO_YKYJ_TaxItem> source_;
    Ref<IKWO_YKYJ_TaxItem> row_;
    EditMode mode_;
    bool exists_ = false;
    bool saved_ = false;
    bool showing_ = false;
    std::string snapshot_;
    std::string incomeAtEntry_;
    std::map<std::string, QLineEdit*> edits_;  // by property path
    std::vector<Ref<INsrItem>> payees_;
};

// A row's check result (a JSON array of {PropName, ErrorMsg, Type}, "Hint" marking hints): the hints
// are shown one by one; true when nothing but hints came.
bool ShowHintsAlone(const std::string& messages);
// The errors of a check result, one a line; `fallback` (or a general text) when it holds none.
std::string CheckErrorText(const std::string& messages, const std::string& fallback);

// Opens the editor modally; 0 when at least one save succeeded, else -1.
int ShowYKYJReportEdit(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItem* row, EditMode mode,
                       std::function<void(int)> onSaved, NavigateRow onNavigate = {});

}  // namespace kwo::ykyjscreens
