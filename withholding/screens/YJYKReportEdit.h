#pragma once
// The editor of one withholding row: one payee, the month, the income item, and the amounts its income
// kind carries, in the panels of that kind. The row recomputes what follows from the typed amounts after
// every change, and its manager checks and saves it.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/VUDKDJHintMgr.h"
#include "withholding/managers/ItemManagerIntf.h"
#include "withholding/screens/UnsavedGuardDialog.h"

namespace kwo::ykyjscreens {

// 0 add, 1 modify, 2 browse; -1 browse a declared month's rows with Prev/Next.
enum class EditMode { ReadOnly = -1, Add = 0, Modify = 1, Browse = 2 };

// The neighbouring row of the list the editor was opened from: the next (forward) or the previous one,
// null when there is none; `isLast`/`isFirst` say whether it is the list's last or first row.
using NavigateRow = std::function<Ref<IKWO_YKYJ_TaxItem>(bool forward, bool& isLast, bool& isFirst)>;

// What both row editors share: a row typed but not saved is never lost by closing or by walking to
// another row.
class TRowEditDialog : public TUnsavedGuardDialog {
    Q_OBJECT
  public:
    // Prev/Next (modify and read-only modes) walk the list through it.
    NavigateRow OnNavigate;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;

  protected:
    // Whether the editor edits summary-declaration rows (else it edits detail rows).
    virtual bool EditsSummaryRows() const = 0;
    // The neighbouring row after the unsaved-changes question; null when there is none, or when it is of
    // the other kind (then the user is told, and the button of that direction is disabled).
    Ref<IKWO_YKYJ_TaxItem> StepTo(bool forward, bool& isLast, bool& isFirst);
};

struct EditorKind;

// The editor of detail rows. Each income kind shows its own panels (see the kind descriptions in the
// source); a box is bound to one property path of the row, and only the boxes shown are read or written.
class TFrm_YJYKReportEdit : public TRowEditDialog {
    Q_OBJECT
  public:
    // `functionCode` is the fill list's ("06-02-02-00" general labour, "06-02-06-00" agents' labour);
    // empty: the one the manager serves.
    TFrm_YJYKReportEdit(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItem* row, EditMode mode,
                        const std::string& functionCode = {});

    // Checks and saves the row; true when it was saved.
    bool DoSave() override;
    bool Saved() const { return saved_; }
    // Told after each save: 0 after an insert, 1 after an update.
    std::function<void(int update)> OnSaved;
    void btnBtnPrevClick() { Navigate(false); }
    void btnBtnNextClick() { Navigate(true); }
    // A payee picked in one of the three search boxes.
    void OnNsrCompleteSelect(INsrItem* payee);
    // The income item chosen in cbxSDXM (labour only).
    void cbxSDXMChange();

    // The payee: job number, name and identity number search boxes, the document kind shown.
    ui::TIntelligentSearch* edtGH;
    ui::TIntelligentSearch* edtXM;
    ui::TIntelligentSearch* edtZZHM;
    ui::TKWOEdit* edtZZLX;
    ui::TKWOComboBox* cbxSDXM;
    QLabel* lblTips = nullptr;  // the local averages and ceilings, hidden when all are 0
    QPushButton* btnSave;
    QPushButton* btnCancel;
    // The box bound to a property path ("SRE", "BQQTKC.QT"), null when the kind shows none.
    QLineEdit* Edit(const std::string& propPath) const;
    QComboBox* Combo(const std::string& propPath) const;
    // A panel or control by its name ("pnlZXKC", "edtTQTX_YearNum").
    QWidget* Part(const QString& name) const;
    const std::string& IncomeItemCode() const { return sdxm_; }

  protected:
    bool Unchanged() const override;
    bool EditsSummaryRows() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPanels(QWidget* parent);
    void FillPayeeBoxes();
    void FillTips();
    void InstallFieldRules();
    void LeftBox(QObject* box);
    void ShareYearsLeft(bool rewriteDeduction);
    std::optional<Amount> DefaultMSSD() const;
    void ShowRow(QWidget* skip = nullptr);
    void TakeView();
    void ViewChanged(QWidget* control);
    void GetHistoryTaxItemData();
    bool MakeRow(Ref<IKWO_YKYJ_TaxItem>& row);
    std::string RowText(const std::string& path) const;
    void SetRowText(const std::string& path, const std::string& text);
    std::string Snapshot() const;
    void Navigate(bool forward);

    Ref<IKWO_YKYJ_TaxItemManagerEx> manager_;
    Ref<IKWO_YKYJ_TaxItem> source_;
    Ref<IKWO_YKYJ_TaxItem> row_;
    EditMode mode_;
    const EditorKind* kind_;
    bool agents_ = false;  // labour of insurance agents and securities brokers
    std::string sdxm_;
    Ref<INsrItem> payee_;
    bool exists_ = false;
    bool saved_ = false;
    bool showing_ = false;
    bool ready_ = true;
    std::string readyMessage_;
    std::string snapshot_;
    std::string incomeAtEntry_;
    std::vector<std::pair<std::string, QWidget*>> bindings_;  // property path (upper case), control
    std::vector<Ref<INsrItem>> payees_;
    std::set<std::string> columns_;  // the layout's property paths, upper case
    std::unique_ptr<ui::TVUDKDJHintMgr> hints_;
};

// A row's check result (a JSON array of {PropName, ErrorMsg, Type}, "Hint" marking hints): the hints
// are shown one by one; true when nothing but hints came.
bool ShowHintsAlone(const std::string& messages);
// The errors of a check result, one a line; `fallback` (or a general text) when it holds none.
std::string CheckErrorText(const std::string& messages, const std::string& fallback);

// Opens the editor modally; 0 when at least one save succeeded, else -1.
int ShowYKYJReportEdit(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItem* row, EditMode mode,
                       std::function<void(int)> onSaved, NavigateRow onNavigate = {},
                       const std::string& functionCode = {});

}  // namespace kwo::ykyjscreens
