#pragma once
// "显示列设置": the user chooses which columns of a grid are shown, in which order, and which carry a
// total; "确认" saves the setting and applies it to the caller's column definitions.

#include <QTableWidget>

#include <string>

#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/ColumnSetManager.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/KWOCheckBox.h"

namespace kwo::ui {

class Tfrm_ColumnSet : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    Tfrm_ColumnSet(IColumnSetManager& manager, QWidget* parent = nullptr);

    // Loads the setting and shows the dialog; true when the user confirmed.
    bool Execute(IColumnInfos* infos, const std::string& settingName, bool sumsAllowed,
                 IColumnInfos* defaults);
    // Everything Execute does before the dialog runs.
    void Prepare(IColumnInfos* infos, const std::string& settingName, bool sumsAllowed,
                 IColumnInfos* defaults);

    // What the buttons and pictures do.
    void ToggleShown(int row);
    void ToggleSum(int row);
    void SetAllShown(bool shown);
    void SetAllSums(bool sums);
    void MoveUp();
    void MoveDown();
    void Confirm();
    void Cancel();
    void Reset();

    QTableWidget* Grid() const { return grid_; }
    IColumnSetItems* Items() const { return items_.get(); }
    bool Modified() const { return modified_; }
    bool SumColumnShown() const { return !grid_->isColumnHidden(3); }

  private:
    void Rebuild();
    void Move(int delta, const char* emptyMessage);

    IColumnSetManager& manager_;
    QTableWidget* grid_;
    TKWOCheckBox* showAll_;
    Ref<IColumnSetItems> items_;
    Ref<IColumnInfos> infos_;
    Ref<IColumnInfos> defaults_;
    std::string settingName_;
    bool modified_ = false;
};

}  // namespace kwo::ui
