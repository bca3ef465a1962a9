#pragma once
// The head of an instalment filing in the detail screen: the agent's name and code, then the kind's own
// fields, each an edit named "edt" + the property it shows, and the kind's choice of radio buttons.
// The three kinds are descriptions (FQBAHeadKindOf); the frame keeps a snapshot of what it showed so
// that the screen can tell whether the clerk changed anything.

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "filings/FilingWidgets.h"
#include "framework/core/Interface.h"

namespace kwo {
class IKWO_YHBA_FQBADeclareInfo;
}

namespace kwo::ui {

class TKWOEdit;
class TKWORadioButton;

struct FQBAHeadField {
    const char* prop;
    const char* label;
    int maxLength;
    int decimals;  // -1 text, 0 whole numbers, 2 amounts
    char filter;   // 0 none, 'A' phone keys, 'B' phone keys and letters
    bool must;
};

struct FQBAHeadChoice {
    const char* name;
    const char* caption;
    int tag;
    bool hidden;
};

struct FQBAHeadKind {
    int kind;
    const char* frameName;
    int height;  // given to the detail screen
    std::vector<FQBAHeadField> fields;
    const char* choiceProp;  // null: no choice
    const char* choiceLabel;
    std::vector<FQBAHeadChoice> choices;
    int defaultTag;         // ticked when the record's value ticks none
    int otherTag;           // the choice that shows the free-text edit; 0 none
    const char* otherProp;  // the free-text property beside the choices
};

// The description of a kind; null for a kind that is none of the three.
const FQBAHeadKind* FQBAHeadKindOf(int kind);

class Tframe_FQBASBZTBase : public QWidget {
    Q_OBJECT
  public:
    explicit Tframe_FQBASBZTBase(const FQBAHeadKind& kind, QWidget* parent = nullptr);
    ~Tframe_FQBASBZTBase() override;

    int GetFrameHeight() const { return kind_.height; }
    // Shows the agent; with a record holds it and takes the snapshot, showing its values when `show`.
    void SetDeclareInfo(IKWO_YHBA_FQBADeclareInfo* info, bool show);
    // After SaveToDeclareInfo: whether a bound value differs from the snapshot.
    bool IsModified() const;
    // Writes the trimmed edit texts and the choice into the record.
    void SaveToDeclareInfo();
    // The same into another record of the kind, leaving the held one as it is.
    void WriteInto(IKWO_YHBA_FQBADeclareInfo* info) const;
    bool CheckPassed() const { return checkPassed_; }
    // The edit named "edt" + the property exactly; null when there is none.
    TKWOEdit* FindEdit(const std::string& prop) const;
    void SetReadOnlyView();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void ShowDeclareInfo(bool show);
    void ChoiceChanged();
    std::vector<TKWOEdit*> BoundEdits(IKWO_YHBA_FQBADeclareInfo* info) const;

    const FQBAHeadKind& kind_;
    Ref<IKWO_YHBA_FQBADeclareInfo> info_;
    FilingSnapshot snapshot_;
    bool checkPassed_ = false;
    TKWOEdit* edtCompany_ = nullptr;
    TKWOEdit* edtDeclareNUM_ = nullptr;
    std::vector<TKWOEdit*> edits_;
    std::vector<TKWORadioButton*> choices_;
    TKWOEdit* other_ = nullptr;
};

}  // namespace kwo::ui
