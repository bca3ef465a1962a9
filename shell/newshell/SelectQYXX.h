#pragma once
// The choice among several records the bureau holds for one taxpayer number ("该税号对应多家企业"): one
// row per record with a radio button; "确定" asks once more with the chosen name and tax office.

#include <QButtonGroup>
#include <QPushButton>
#include <QTableWidget>

#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "shell/common/CustomDlgNew.h"
#include "shell/newshell/BalloonPopup.h"

namespace kwo::shell {

// A tax office's name without the national authority's name in front ("国家税务总局…").
std::string LocalOfficeName(const std::string& name);

class TfrmSelectQYXX : public Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    explicit TfrmSelectQYXX(QWidget* parent = nullptr);
    // Shows the records modally; the chosen one, null when the user closed the dialog.
    Ref<IKjywrInfo> Pick(IKjywrInfos* records);
    void Save();
    // The pointer over a cell: the name, tax office, legal representative, address and telephone
    // show in full in a balloon beside the cell; elsewhere the balloon closes.
    void HoverCell(int row, int column);

    QTableWidget* vstQYXX;
    QPushButton* btnSave;

  private:
    std::vector<Ref<IKjywrInfo>> records_;
    QButtonGroup* choice_;
    Ref<IKjywrInfo> result_;
    TBalloonPopup balloon_;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

}  // namespace kwo::shell
