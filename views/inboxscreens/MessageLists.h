#pragma once
// The two lists of the message centre: the unread messages (five a page, opened after the identity
// checks and marked read as they are read) and the history of read ones (ten a page, filtered by month,
// title and kind).

#include <QDialog>
#include <QLabel>
#include <array>
#include <string>

#include "outside/corvane/NoticeManagerIntf.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kwo::ui {
class TWendrixDateEdit;
}

namespace kwo::inbox {

class TPageBar;

// A label that acts as a link: the hand cursor, a colour and underline under the mouse, a click.
class TLinkLabel : public QLabel {
    Q_OBJECT
  public:
    TLinkLabel(const QString& text, const char* normal, const char* hover, QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TfrmUnReadMessages : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kPageSize = 5;

    // `type` a kind ("ZYSS") lists only it and hides the mark-all and history links.
    explicit TfrmUnReadMessages(std::string type, QWidget* parent = nullptr);

    void LoadMessages();
    // Shows page `page`; false when nothing changed (a page beyond the last).
    bool ShowPage(int page);
    int CurrentPage() const { return page_; }
    // A click on a row's title.
    void OpenRow(int row);
    void MarkAllRead();
    void ShowHistory();
    const NoticeInfos& Notices() const { return notices_; }
    // Closing tells the frame the unread count.
    void reject() override;

    QLabel* labTitle = nullptr;
    TLinkLabel* labMarkRead = nullptr;
    QLabel* imgTitle = nullptr;
    QPushButton* btnClose = nullptr;
    QWidget* pnlRows = nullptr;
    std::array<QLabel*, kPageSize> labNo{};
    std::array<TLinkLabel*, kPageSize> labMess{};
    std::array<QLabel*, kPageSize> labDate{};
    QLabel* pnlNoData = nullptr;
    TPageBar* pageBar = nullptr;
    TLinkLabel* lblHistoryMessage = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void RefreshMarkLink();
    bool SetMessageRead(int id);

    std::string type_;
    NoticeInfos notices_;
    std::vector<NoticeInfo> rows_;  // the messages of the page shown
    int page_ = 0;
};

class TfrmReadMessages : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kPageSize = 10;

    explicit TfrmReadMessages(QWidget* parent = nullptr);

    // "查询": loads with the filters and shows page 1.
    void Query();
    bool ShowPage(int page);
    int CurrentPage() const { return page_; }
    // A click on a row's title.
    void OpenRow(int row);
    const NoticeInfos& Notices() const { return notices_; }

    ui::TWendrixDateEdit* edtXXSJ = nullptr;
    QLineEdit* edtXXBT = nullptr;
    QComboBox* edtXXLX = nullptr;
    QPushButton* btnQuery = nullptr;
    QTableWidget* grid = nullptr;
    TPageBar* pageBar = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Highlight(int row);

    NoticeInfos notices_;
    std::vector<NoticeInfo> rows_;
    int page_ = 0;
    int hot_ = -1;
    bool shown_ = false;
};

}  // namespace kwo::inbox
