#pragma once
// The kind's own fields of one payee's row of an instalment filing, in the row editor: the frame shows
// the row, derives the amounts as the clerk types, keeps a snapshot so that the editor can tell a
// change, writes its fields back and can restore the row. The equity-incentive and capitalisation rows
// also edit their payment plan. The three kinds are descriptions (FQBARowKindOf), so a kind is its
// table of fields and derived figures, not a class of its own.

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "filings/FQBAPlan.h"
#include "framework/core/Interface.h"

class QTableWidget;
class QTableWidgetItem;

namespace kwo {
class IKWO_YHBA_FQBAItem;
}

namespace kwo::ui {

class TKWOComboBox;
class TKWOEdit;
class TWendrixDateEdit;

struct FQBARowField {
    enum class Kind { Text, Date, Amount, Count, Months };
    const char* prop;
    const char* label;
    Kind kind;
    int maxLength;
    const char* hint;    // null: none
    bool securities;     // refuses the characters " & ' < >
    const char* suffix;  // shown after the field; null: none
};

struct FQBARowKind {
    int kind;
    const char* frameName;
    int height;
    std::vector<FQBARowField> fields;
    // The filing's figure the row derives from ("MGJG", "ZZJE"); null: none.
    const char* param;
    bool plan;
    // The date field the input check reads; null: none.
    const char* dateProp;
};

// The description of a kind; null for a kind that is none of the three.
const FQBARowKind* FQBARowKindOf(int kind);

class Tframe_FQBASBMXBase : public QWidget {
    Q_OBJECT
  public:
    explicit Tframe_FQBASBMXBase(const FQBARowKind& kind, QWidget* parent = nullptr);
    ~Tframe_FQBASBMXBase() override;

    int GetFrameHeight() const { return kind_.height; }
    // Holds the row; with `show` takes the editor's parameter text and shows the row. Always takes the
    // snapshot.
    void SetItem(IKWO_YHBA_FQBAItem* row, const std::string& params, bool show);
    // Writes the fields into the row (texts trimmed, numbers 0 when unreadable, a plan line without
    // date without one).
    void SaveToItem();
    // After SaveToItem: whether a bound value differs from the snapshot.
    bool IsModified() const;
    // False with the message when the date field holds no date.
    bool CheckInput(std::string& message) const;
    void EndEditing();
    // Writes the snapshot's values back into the row.
    void RevertItem();
    bool CheckPassed() const { return checkPassed_; }
    // The first edit, date edit or combo whose name contains the text; null when none.
    QWidget* FindControl(const std::string& text) const;
    // Nothing can be changed any more, the date fields and the plan included.
    void SetReadOnlyView();
    QTableWidget* PlanGrid() const { return plan_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void ShowItem();
    void ShowRow();
    void ShowPlan();
    void PlanEdited(QTableWidgetItem* item);
    void Derive(const std::string& changed);
    TKWOEdit* Edit(const char* prop) const;
    static std::string ReadText(const QWidget* control);
    Amount ReadAmount(const char* prop) const;

    const FQBARowKind& kind_;
    Ref<IKWO_YHBA_FQBAItem> row_;
    Amount param_;
    std::vector<std::pair<std::string, std::string>> snapshot_;
    bool checkPassed_ = false;
    bool deriving_ = false;
    bool showingPlan_ = false;
    std::vector<QWidget*> controls_;  // in field order
    TKWOComboBox* months_ = nullptr;
    QTableWidget* plan_ = nullptr;
    FQBAPlan planLines_;
};

}  // namespace kwo::ui
