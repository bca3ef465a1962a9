#pragma once
// The record editor of the deduction kinds: one payee's head of the year (payee, spouse and the kind's
// head data) with its rows in editable grids, each cell checked on its own as it is committed, rows
// added and deleted, the record saved, and the list stepped through. It is one dialog; each kind is one
// description (its grids with their columns, its head block, its follow-up rules).
//
// Modes: 0 new (the payee is picked), 1 edit, 2 browse (a head awaiting feedback or invalid).

#include <functional>
#include <string>
#include <vector>

#include "deductions/deductcore/ZXFJKCMgrIntf.h"
#include "deductions/screens/ZXFJKCEditorParts.h"
#include "framework/dictionaries/CodeDictIntf.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/PropValue.h"
#include "ui/views/ScreenTexts.h"

class QRadioButton;
class QLabel;

namespace kwo::ui {

class TIntelligentSearch;
class TKWOComboBox;
class TKWOEdit;
class TKWOSpeedButton;
class TPropertyEditLink;
class TVSTGridViewer;
class TZFDKHomeForm;

// How a cell shows its row's property.
enum class ZXFJKCShow { Index, Text, Code, Country, Amount, Percent, Date, Month, Source, State, Address };

struct ZXFJKCChoice {
    std::string name;
    std::string code;  // empty for the "－请选择－" prompt
};
using ZXFJKCChoices = std::vector<ZXFJKCChoice>;

struct ZXFJKCEditColumn {
    const char* caption;
    int width;
    const char* prop;  // empty for the row number and the state
    ZXFJKCShow show;
    int editor = -1;  // the in-cell editor's kind (text 0, amount 1, list 3, search 6, date 7, months 8/9,
                      // the house address 10)
    Ref<IBaseCodeDict> (*dict)() = nullptr;  // the names of ZXFJKCShow::Code
    // The list's entries (and a search box's names other than countries), for the row edited.
    ZXFJKCChoices (*choices)(IKWO_ZXFJKC_SBMXB& row) = nullptr;
    const char* priority = nullptr;  // country names put first in the search box, comma separated
    bool keepOnEmpty = false;        // an emptied text changes nothing
    bool (*noEditor)(IKWO_ZXFJKC_SBMXB& row) = nullptr;  // rows whose cell is not edited
};

// What a kind's rule sees of a committed cell: the row before, the scratch row after the change.
struct ZXFJKCCellChange {
    IKWO_ZXFJKC_SBZB& head;
    IKWO_ZXFJKC_SBMXB& before;
    IKWO_ZXFJKC_SBMXB& row;
    const std::string& prop;
    const std::string& year;
};

struct ZXFJKCEditGrid {
    const char* title;
    std::vector<ZXFJKCEditColumn> columns;
    Ref<IKWO_ZXFJKC_SBMXBItems> (*rows)(IKWO_ZXFJKC_SBZB& head);
    Ref<IKWO_ZXFJKC_SBMXB> (*newRow)(IKWO_ZXFJKC_Manager& manager);
    // The row's document kind and nationality: the kind fixes the nationality (no editor then).
    const char* zzlxProp = nullptr;
    const char* gjdqProp = nullptr;
    // Defaults of an added row besides its payee and source.
    void (*defaults)(IKWO_ZXFJKC_SBMXB& row, const std::string& year) = nullptr;
    // Before the check of a changed property, and after it passed.
    void (*beforeCheck)(const ZXFJKCCellChange& change) = nullptr;
    void (*afterCheck)(const ZXFJKCCellChange& change) = nullptr;
};

// The head block under the payee: none, the spouse, the spouse with "有配偶"/"无配偶", or the spouse
// with the elderly-support data (only child, sharing method, monthly amount), or the spouse with the choice
// and a home with its two loans in a form instead of grids.
enum class ZXFJKCHead { None, Spouse, SpouseChoice, Elderly, Loan };

// A line of the editor's tips: a fixed text, or one that follows the record's year ("yyyy").
struct ZXFJKCHint {
    ZXFJKCHint(const char* text) : text_(text) {}  // NOLINT: the kinds list their fixed lines as texts
    ZXFJKCHint(std::string (*ofYear)(const std::string& year)) : ofYear_(ofYear) {}  // NOLINT: likewise
    bool FollowsYear() const { return ofYear_ != nullptr; }
    std::string For(const std::string& year) const { return ofYear_ ? ofYear_(year) : std::string(text_); }

  private:
    const char* text_ = "";
    std::string (*ofYear_)(const std::string& year) = nullptr;
};

struct ZXFJKCEditorKind {
    const char* className;  // in traces and as the dialog's object name
    const char* title;      // after the mode and the year, " 大病医疗支出信息"
    const char* failTitle;  // of a failed save
    std::vector<ZXFJKCHint> hints;
    ZXFJKCHead head;
    std::vector<ZXFJKCEditGrid> grids;
    IKWO_ZXFJKC_Manager* (*manager)();
    bool managerSaves = false;  // saved by the manager's SaveObject (else by the head's own)
    const char* askText = ui::kUnsavedChangesQuestion;  // before closing or stepping with changes
    bool familyLink = false;  // the payee panel keeps the (hidden) link to the payee's family members
};

// The editor kinds by their list's function code; null for a kind without a grid editor.
const ZXFJKCEditorKind* ZXFJKCEditorKindOf(const std::string& code);

struct ZXFJKCEditorHooks {
    std::function<void(int mode)> saved;
    // Moves the list's focus one row (1 next, 0 previous) and gives its head; isLast after a move
    // forward with nothing after it, isFirst after a move back with nothing before it.
    std::function<Ref<IKWO_ZXFJKC_SBZB>(int direction, bool& isLast, bool& isFirst)> iterate;
};

class TZXFJKCRecordEditor : public TZXFJKCClosingDlg {
    Q_OBJECT
  public:
    TZXFJKCRecordEditor(const ZXFJKCEditorKind& kind, IKWO_ZXFJKC_SBZB* head, ZXFJKCEditorHooks hooks,
                        QWidget* parent = nullptr);
    ~TZXFJKCRecordEditor() override;

    int EditMode() const { return mode_; }
    bool DetailChanged() const { return detailChanged_; }
    bool InfoChanged() const { return infoChanged_; }
    IKWO_ZXFJKC_SBZB* WorkRecord() const { return work_.get(); }
    TVSTGridViewer& Grid(int index) const { return *grids_[static_cast<size_t>(index)]; }
    // The home form of the housing-loan kind; null for the others.
    TZFDKHomeForm* HomeForm() const { return home_; }
    bool DoSave();

  protected:
    void showEvent(QShowEvent* event) override;
    bool CanClose() override;

  private:
    struct GridParts;
    void BuildForm();
    void BuildHead(QVBoxLayout* page);
    void BuildGrid(QVBoxLayout* page, int index);
    void DoInitForm();
    void InitNsrList();
    void LockNsrControls();
    bool HasNsrCollectedRows();
    bool HasSpouseChoice() const {
        return kind_.head == ZXFJKCHead::SpouseChoice || kind_.head == ZXFJKCHead::Loan;
    }
    bool Changed() const;
    void NsrPicked(const QVariant& payload);
    void lbl1Click();
    void SetNsrToView(INsrItem* payee);
    void SetDataToView(bool withHead);
    void SetHeadToView();
    void SetHasPOState(bool has);
    void SetOnlyChild(bool only, bool byUser);
    bool GetHeadFromView();
    // One spouse field (its tag) from its control into the working head; true when it changed.
    bool TakeSpouseField(const std::string& tag);
    QString CellText(int grid, IKWO_ZXFJKC_SBMXB& row, int column, int position);
    TPropertyEditLink* CreateEditor(int grid, IInterface* node, int column);
    void OnVSTEndEdit(int grid, int column, QWidget* editor, IKWO_ZXFJKC_SBMXB& row);
    void btnAddClick(int grid);
    void btnDeleteClick(int grid);
    int AskSaveChanges();
    void DoIterateData(int direction);
    void Trace(const char* method, const std::exception& e) const;
    // The declaration year of the record shown, else the year of the income month.
    std::string RecordYear() const;

    const ZXFJKCEditorKind& kind_;
    ZXFJKCEditorHooks hooks_;
    IKWO_ZXFJKC_Manager* manager_ = nullptr;
    Ref<IKWO_ZXFJKC_SBZB> work_;
    Ref<IKWO_ZXFJKC_SBZB> source_;
    std::string year_;
    std::string sdyf_;
    int mode_ = 0;
    bool detailChanged_ = false;
    bool infoChanged_ = false;
    bool hasNsrRows_ = false;
    bool showing_ = false;
    std::vector<std::unique_ptr<TVSTGridViewer>> grids_;
    std::vector<TKWOSpeedButton*> addButtons_;
    std::vector<TKWOSpeedButton*> deleteButtons_;
    TZFDKHomeForm* home_ = nullptr;

    TIntelligentSearch* edtXM_ = nullptr;
    TKWOEdit* edtZZLX_ = nullptr;
    TIntelligentSearch* edtZZHM_ = nullptr;
    QRadioButton* RBtnHas_ = nullptr;
    QRadioButton* RBtnNo_ = nullptr;
    std::vector<QLabel*> spouseMarks_;
    std::vector<QLabel*> hintLabels_;  // one per line of the kind's tips
    TKWOEdit* edtPOXM_ = nullptr;
    TKWOComboBox* cbxPOZZLX_ = nullptr;
    TKWOEdit* edtPOZZHM_ = nullptr;
    QRadioButton* RBtnYes_ = nullptr;
    QRadioButton* RBtnNotOnly_ = nullptr;
    QLabel* lbl_FTFS_ = nullptr;
    TKWOComboBox* cbxFTFS_ = nullptr;
    TKWOEdit* edtBNDYKCJE_ = nullptr;
    TKWOSpeedButton* btnPrev_ = nullptr;
    TKWOSpeedButton* btnNext_ = nullptr;
    TKWOSpeedButton* btnSave_ = nullptr;
    TKWOSpeedButton* btnCancel_ = nullptr;
};

// Opens the kind's editor modally for `head` (null: a new record). Always false, as the list expects.
bool ShowZXFJKCEditor(const ZXFJKCEditorKind& kind, QWidget* parent, IKWO_ZXFJKC_SBZB* head,
                      ZXFJKCEditorHooks hooks);

}  // namespace kwo::ui
