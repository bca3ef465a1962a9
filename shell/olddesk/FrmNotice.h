#pragma once
// "通知公告": the picture notice of an area, shown at the desk's start within the time window its
// "Startup/Notice/Notice.xml" gives.

#include <QLabel>
#include <filesystem>
#include <string>

#include "framework/core/DateTime.h"
#include "shell/common/CustomDlgNew.h"

namespace kwo::olddesk {

class TfrmNotice : public shell::Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    // The picture "Startup/Notice/Notice.png" of the sub-application folder sets the dialog's size.
    explicit TfrmNotice(const std::filesystem::path& subAppFolder, QWidget* parent = nullptr);
    QLabel* imgMain;
};

struct TNoticeContext {
    std::filesystem::path subAppFolder;
    std::string areaCode;         // the platform's area code
    bool platformAllows = false;  // the platform's own test of the notice
    std::string currentSubAppCode;
    DateTime now = DateTime::Now();
};

// Whether the notice is due: area 61, the platform allows it, not in sub-application "13", and now
// strictly inside the file's StartTime and EndTime. A missing or unreadable file is no notice.
bool NoticeDue(const TNoticeContext& context);
void ShowNotice(const TNoticeContext& context);

}  // namespace kwo::olddesk
