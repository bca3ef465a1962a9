#pragma once
// The local password reset: a user who forgot the login password names up to three payees stored in
// the client (name, document kind, document number) and then sets a new password.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <string>
#include <vector>

#include "outside/corvane/CZYManagerIntf.h"
#include "shell/common/CustomDlgNew.h"

namespace kwo::shell {

class TfrmResetPassword : public Tfrm_CustomDlgNew {
  public:
    explicit TfrmResetPassword(Ref<ICZYManager> czy = nullptr, QWidget* parent = nullptr);

    // Reads the payees and fills the rows (the dialog does it itself once it is shown).
    void LoadData();
    // The pages: 0 identity, 1 password, 2 done.
    int Step() const { return pgcStep->currentIndex(); }
    void Next();

    struct Row {
        QWidget* panel;
        QLineEdit* edtXM;
        QComboBox* cboZZLX;
        QLineEdit* edtZZHM;
    };
    std::vector<Row> rows;
    QStackedWidget* pgcStep;
    QLineEdit* edtXMM;
    QLineEdit* edtQRMM;
    QPushButton* btnNext;
    QPushButton* btnCancle;
    QPushButton* btnOk;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct Payee {
        std::string kind, name, number;
        bool matched = false;
    };
    bool CheckIdentity();
    bool SetNewPassword();
    std::string KindName(const std::string& code);

    Ref<ICZYManager> czy_;
    std::vector<Payee> payees_;
    bool loaded_ = false;
    bool noPayees_ = false;
};

}  // namespace kwo::shell
