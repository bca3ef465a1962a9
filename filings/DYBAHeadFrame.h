#pragma once
// The head of a deferred-payment filing as the detail list shows it: the company and contact line, then
// the kind's own fields. The four kinds' frames are one frame over a description of each kind's fields;
// every edit, combo box and check box is bound to the filing's property named by the control's name
// less its three-letter prefix ("edtLXR" → LXR). The frame remembers the texts it showed, says whether
// the filing changed since, writes its controls back and reports clicks on the incentive boxes.

#include <QWidget>
#include <string>
#include <vector>

#include "filings/FilingWidgets.h"
#include "filings/filingservice/DYBARecords.h"
#include "framework/core/Interface.h"

class QComboBox;
class QGridLayout;
class QLabel;

namespace kwo::ui {

class TKWOCheckBox;
class TKWOEdit;

// One control of a kind's head: an edit ('e'), a drop-down list ('c') or an incentive box ('k').
struct DYBAHeadField {
    char control;
    const char* name;  // the control's name; the property is the name from its fourth character
    const char* caption;
    bool required;
    int maxLength;  // 0 for the control's default
    enum Input { Text, Code, Integer, Amount, ReadOnly } input;
    int row;  // the line of the frame's grid
};

struct DYBAHeadKind {
    const char* balb;
    const char* companyCaption;
    std::vector<DYBAHeadField> fields;
};

// The description of a filing kind ("DYBA01" … "DYBA04"); null for any other code.
const DYBAHeadKind* DYBAHeadKindOf(const std::string& balb);

class Tframe_DYBAZBXXBase : public QWidget {
    Q_OBJECT
  public:
    Tframe_DYBAZBXXBase(const DYBAHeadKind& kind, QWidget* parent = nullptr);

    // Shows the agent in the company line and the filing's fields; a filing of another kind leaves the
    // frame blank.
    void SetDeclareItem(IKWO_YHBA_DYBADeclareItem* record, bool show);
    void ShowDeclareItem(bool show);
    // The filing's texts differ from those it had when it was last shown.
    bool IsModified();
    void SaveToDeclareItem();
    int GetFrameHeight() const { return sizeHint().height(); }
    // The edit of the property; null when the frame has none.
    TKWOEdit* FindEdit(const std::string& prop) const;
    void SetReadOnlyView();
    // The filing passed its check when it was last shown.
    bool CheckPassed() const { return checkPassed_; }

  signals:
    void OnGQJLFSClick(TKWOCheckBox* sender);

  private:
    void UpdateGQJLControls();

    const DYBAHeadKind& kind_;
    Ref<IKWO_YHBA_DYBADeclareItem> record_;
    FilingSnapshot snapshot_;
    std::vector<std::pair<const DYBAHeadField*, QWidget*>> controls_;
    TKWOEdit* edtGS_ = nullptr;
    TKWOEdit* edtNSRSBH_ = nullptr;
    bool checkPassed_ = false;
};

}  // namespace kwo::ui
