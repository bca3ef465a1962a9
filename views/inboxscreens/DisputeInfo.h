#pragma once
// The dispute view: one dispute appeal of a payee with its detail lines, and the agent's feedback to it
// sent through the notice manager. An income dispute ("10") is answered line by line, an employment
// dispute ("30") by one choice; a dispute already answered is shown read-only.

#include <QDialog>
#include <vector>

#include "outside/corvane/NoticeManagerIntf.h"
#include "views/inboxscreens/DisputeCheck.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kwo::ui {
class TWendrixDateEdit;
}

namespace kwo::inbox {

class TFrmDisputeInfo : public QDialog {
    Q_OBJECT
  public:
    TFrmDisputeInfo(std::string extension, int messageId, QWidget* parent = nullptr);

    // Loads the dispute and fills the form; false when it must not be shown (it could not be loaded, or
    // the user declined to look at a dispute answered already).
    bool OpenDispute();
    void SetTitle(const std::string& title, const std::string& sendTime);
    // "提交": checks the feedback and sends it.
    void SaveDispute();

    const DisputeInfo& Dispute() const { return dispute_; }
    const std::vector<TDisputeMxInfo>& Lines() const { return lines_; }
    // The answer of a detail line ("Y", "N", anything else unanswered), as the grid's editor sets it.
    void SetLineAnswer(int line, const std::string& answer);

    QLabel* lblSysTitle = nullptr;
    QLabel* lblFSSJ = nullptr;
    QGroupBox* pssTop = nullptr;
    QLineEdit *edtzyssxh = nullptr, *edtsslxMc = nullptr, *edtssrXm = nullptr, *edtssrSfzjlxMc = nullptr,
              *edtssrSfzjhm = nullptr, *edtbcsm = nullptr;
    ui::TWendrixDateEdit *edtxqfkrq = nullptr, *edtssrq = nullptr;
    QWidget* pssCent = nullptr;
    QTableWidget* vstInfo = nullptr;
    QWidget* pssBot2 = nullptr;
    QRadioButton *rYes = nullptr, *rNo = nullptr;
    QWidget* pssBot = nullptr;
    QLineEdit *edtfksm = nullptr, *edtfkrxm = nullptr, *edtfkrlxdh = nullptr, *edtfkrq = nullptr;
    QPushButton *btnSave = nullptr, *btnClose = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FillForm();
    void ApplyState();
    void FillGrid();
    bool DoCheck(std::string& detailJson, std::string& message);

    std::string extension_;
    int messageId_;
    DisputeInfo dispute_;
    std::vector<TDisputeMxInfo> lines_;
    bool shown_ = false;
};

// Opens the dispute of a message; shows nothing when it cannot be loaded or the user declines.
void ShowDispute(const std::string& title, const std::string& sendTime, const std::string& extension,
                 int messageId);

}  // namespace kwo::inbox
