#pragma once
// The base of the dialogs of faulty rows: the stored rows a schedule keeps without the income behind
// them ("错误提示"), or the rows of a kind whose payee failed the check, under a line that says why, with
// the button that deletes them and closes with 1 (a refusal shows why and stays), and "关闭". Each
// dialog makes its own grid of the rows.

#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <utility>

#include "ui/views/FrmDlgBase.h"

namespace kwo::ui {

class TfrmClearListBase : public Tfrm_DlgBase {
    Q_OBJECT
  public:
    virtual void btnClearClick() = 0;

    QLabel* lbl1 = nullptr;  // the line above the rows; null without one
    QPushButton* btnClear = nullptr;
    QPushButton* btnCancel = nullptr;

  protected:
    // `note`: the line above the rows, none when empty; `margins` those of the body.
    TfrmClearListBase(QWidget* parent, const QString& name, const QString& title, const QString& note,
                      QMargins margins);
    // The grid of the rows under the line, and the bar's buttons: `clear` and "关闭", which closes with
    // `closed`.
    void AddRows(QWidget* grid, QSize clientSize, int closed, const char* clear = "立即清除");
    QVBoxLayout* BodyLayout() const { return body_; }

  private:
    QVBoxLayout* body_;
};

// Nothing (0) for a missing or empty list of rows; otherwise the result of the dialog made of `args`.
template <class Dialog, class Rows, class... Args>
int ExecForRows(Rows* rows, Args&&... args) {
    if (!rows || rows->GetCount() == 0)
        return 0;
    Dialog dialog(std::forward<Args>(args)...);
    return dialog.exec();
}

}  // namespace kwo::ui
