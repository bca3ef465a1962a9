#pragma once
// The payees whose special-deduction records were collected twice, shown before a prefill: the clerk
// either goes on (the payee's own record wins a month held twice; housing rent and loan held together
// are both left out) or stops to sort the records out first, and may keep the list as a text file.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <filesystem>

#include "ui/views/FrmCustomedDlg.h"

namespace kwo::ykyjscreens {

class Tfrm_YKYJCheckRes : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_YKYJCheckRes(const QStringList& lines, QWidget* parent = nullptr);

    // True unless "取消预填，" is chosen.
    bool GoOn() const { return !rbQX->isChecked(); }
    void btnSaveClick();

    QLabel* Label1;
    QRadioButton* rbJX;
    QRadioButton* rbQX;
    QLabel* lb1;
    QLabel* lb2;
    QLabel* lb3;
    QPlainTextEdit* memoRes;
    QPushButton* btnSave;
    QPushButton* btnCanle;

  protected:
    // The title bar's close button stops the prefill.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void btnCanleClick();
};

// True to go on with the prefill, false to stop it.
bool ShowYKYJCheckRes(const QStringList& lines);

// The name the list is saved under: the chosen name with its last suffix, if any, replaced by ".txt".
std::filesystem::path CheckListFileName(const std::filesystem::path& chosen);

}  // namespace kwo::ykyjscreens
