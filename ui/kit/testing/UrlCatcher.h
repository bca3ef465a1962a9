#pragma once
// Takes the addresses the screens open in the browser, in place of the desktop's handler of a scheme,
// while it lives.

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <vector>

namespace kwo::ui::testing {

class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    explicit UrlCatcher(const QString& scheme) : scheme_(scheme) {
        QDesktopServices::setUrlHandler(scheme_, this, "Open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(scheme_); }
    std::vector<QUrl> opened;

  public slots:
    void Open(const QUrl& url) { opened.push_back(url); }

  private:
    QString scheme_;
};

}  // namespace kwo::ui::testing
