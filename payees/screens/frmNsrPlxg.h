#pragma once
// "人员批量修改": one property (job number, status, employment or leave date, shareholder, education,
// bank) set to one value for the selected payees. The dialog checks the value against them and hands
// the property, the value text and its format to the list, which gives them to the payee manager.
//
// The dialog works on the list it is given: the list screen passes copies of the selected payees, so
// that leave dates the checks set stay off the stored payees until the manager's update succeeds.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/WendrixDateEdit.h"
#include "ui/views/frmCustomedDlg.h"

namespace kwo::payeescreens {

class TfrmNsrMgrView;
struct TNsrListActions;

class TfrmNsrPlxg : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit TfrmNsrPlxg(QWidget* parent = nullptr);

    // Modal; true when the user confirmed "修改" and the checks passed. The outputs are empty after a
    // cancel.
    bool Execute(ITaxNsrManager* manager, INsrItems* payees, std::string& prop, std::string& value,
                 std::string& format);
    // The property chosen, as the property combo's change does.
    void EditPropChanged();
    // The value chosen in the value combo (status: the leave date or the clearing box).
    void PropValueChanged();
    bool CheckData();
    bool SaveData();

    QLabel* lblCount;
    ui::TKWOComboBox* cbxEditProp;
    QLabel* lblValue;
    ui::TKWOComboBox* cbxProp;
    ui::TKWOEdit* edtPrefix;
    QLabel* lblStart;
    ui::TKWOEdit* edtStart;
    QLabel* lblNote;
    ui::TWendrixDateEdit* dtpValue;
    QCheckBox* chkClearLZRQ;
    QLabel* lblLZRQ;
    ui::TWendrixDateEdit* dtpLZRQ;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  private:
    void InitViewData();
    void SetPropValueByName(const std::string& prop);
    std::string ChosenProp() const;
    std::string ChosenCaption() const;
    void ShowTipOnce(const std::string& tip, const std::string& text);
    void HideValueControls();

    Ref<ITaxNsrManager> manager_;
    Ref<INsrItems> payees_;
    std::vector<Ref<IColumnInfo>> entries_;  // of the property combo, in its order
    bool someNormal_ = false;
    std::string prop_, value_, format_;
};

// "批量修改" of the list (and "修改" with several rows): the dialog over copies of the selected payees,
// then the manager's update of those not waiting for feedback.
void BatchModify(TfrmNsrMgrView& view);
void InstallBatchModify(TNsrListActions& actions);

}  // namespace kwo::payeescreens
