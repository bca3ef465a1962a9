#pragma once
// The folded search conditions of the filing list screens: the filing kind (where the screen has
// kinds), the filing number and the filing-time range, with "查询" and "重置"; and the button that
// unfolds and folds them ("展开查询条件" / "收折查询条件").

#include <QWidget>

class QLineEdit;

namespace kwo::ui {

class TKWOComboBox;
class TKWOSpeedButton;
class TWendrixDateEdit;

class TFilingSearchPanel : public QWidget {
  public:
    TFilingSearchPanel(QWidget* parent, bool withKind);

    // Unfolds or folds the panel; the button stays down while it shows, with the caption to match.
    void Toggle(TKWOSpeedButton* find);

    TKWOComboBox* cbxBALB = nullptr;  // null without kinds
    QLineEdit* edtBABH = nullptr;
    TWendrixDateEdit* dtSBSJQ = nullptr;
    TWendrixDateEdit* dtSBSJZ = nullptr;
    TKWOSpeedButton* btnSearch = nullptr;
    TKWOSpeedButton* btnClear = nullptr;
};

}  // namespace kwo::ui
