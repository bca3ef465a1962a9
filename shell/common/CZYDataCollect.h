#pragma once
// The operator's basic data, asked once: while the operator manager has no name for the operator the
// company manager's login shows this dialog (Collect); a saved dialog hides and serves later calls.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "outside/corvane/CZYManagerIntf.h"
#include "shell/common/CustomDlgNew.h"

namespace kwo::shell {

// The operator's five fields with their key filters and checks, shared by this dialog and the wizard's
// tax-officer step.
class TCZYFields : public QWidget {
  public:
    TCZYFields(ICZYManager* czy, QWidget* parent);
    // The checks in order; a failure is shown and its field focused.
    bool CheckInput();
    // Hands the trimmed values to the operator manager, validates and saves; false after telling why.
    bool Store(ICZYManager& czy);

    QLineEdit* edt_XM;
    QLineEdit* edt_SJ;
    QLineEdit* edt_GDDH;
    QComboBox* cbb_GW;
    QLineEdit* edt_LXDZ;

  private:
    void Refuse(const std::string& message, QWidget* field);
};

class Tfrm_CZYDataCollect : public Tfrm_CustomDlgNew {
  public:
    explicit Tfrm_CZYDataCollect(Ref<ICZYManager> czy = nullptr, QWidget* parent = nullptr);

    // Shows the dialog modally when the operator has no name yet (true), else answers false at once.
    bool Collect();
    // The save button: checks, hands the values to the operator manager, validates and saves.
    void Save();

    QLineEdit* edt_XM;
    QLineEdit* edt_SJ;
    QLineEdit* edt_GDDH;
    QComboBox* cbb_GW;
    QLineEdit* edt_LXDZ;
    QPushButton* btnSave1;

  private:
    Ref<ICZYManager> czy_;
    TCZYFields* fields_;
};

}  // namespace kwo::shell
