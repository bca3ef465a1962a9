#pragma once
// The message window of the message centre: a notice's title, its page (the bureau sends it as Base64
// of UTF-8 HTML) and its send time. The page is shown as rich text only: no script runs, nothing remote
// or on disk is loaded (pictures inside the page as data: addresses excepted), and links do not open.
// A countdown keeps the window from being closed for its seconds.

#include <QDialog>
#include <QTextBrowser>

class QLabel;
class QPushButton;
class QTimer;

namespace kwo::inbox {

// The page of a notice's content: Base64 decoded, read as UTF-8, full-width question marks removed.
QString DecodeNoticeContent(const std::string& base64);

// A page viewer that loads no resource from outside the page.
class TSafePageBrowser : public QTextBrowser {
  public:
    explicit TSafePageBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
    // The addresses the page asked for and did not get.
    const QStringList& Refused() const { return refused_; }

  private:
    QStringList refused_;
};

class TfrmMessageInfo : public QDialog {
    Q_OBJECT
  public:
    TfrmMessageInfo(const QString& title, const QString& page, const QString& sendTime, int countdown,
                    QWidget* parent = nullptr);

    // One second of the countdown (the timer's tick).
    void Tick();
    int Remaining() const { return remaining_; }

    QLabel* lblTitle = nullptr;
    TSafePageBrowser* pnlWEB = nullptr;
    QLabel* lblFSSJ = nullptr;
    QLabel* lblDJS = nullptr;
    QPushButton* btnClose = nullptr;
    QTimer* tmrCountdown = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    int countdown_;
    int remaining_ = 0;
};

// Shows one notice modally; `countdown` of 0 or below lets it close at once.
void ShowMessageInfo(const std::string& title, const std::string& content, const std::string& sendTime,
                     int countdown);

}  // namespace kwo::inbox
