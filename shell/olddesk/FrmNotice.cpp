#include "shell/olddesk/FrmNotice.h"

#include <QPixmap>
#include <QVBoxLayout>
#include <pugixml.hpp>

#include "framework/module/DateParse.h"

namespace kwo::olddesk {

TfrmNotice::TfrmNotice(const std::filesystem::path& subAppFolder, QWidget* parent)
    : shell::Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("TfrmNotice"));
    SetTitle(QStringLiteral("通知公告"));
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(0, 0, 0, 0);
    imgMain = new QLabel(Body());
    imgMain->setObjectName(QStringLiteral("imgMain"));
    const QPixmap picture(
        QString::fromStdString((subAppFolder / "Startup" / "Notice" / "Notice.png").string()));
    imgMain->setPixmap(picture);
    v->addWidget(imgMain);
    pnl_Bottom->hide();
    SetClientSize(picture.isNull() ? 400 : picture.width(),
                  pnl_Titile->height() + (picture.isNull() ? 200 : picture.height()));
}

bool NoticeDue(const TNoticeContext& c) {
    pugi::xml_document doc;
    if (!doc.load_file((c.subAppFolder / "Startup" / "Notice" / "Notice.xml").c_str()))
        return false;
    const pugi::xml_node root = doc.document_element();
    const DateTime start = StrToDateTimeDefEx(root.child_value("StartTime"), DateTime::Zero());
    const DateTime end = StrToDateTimeDefEx(root.child_value("EndTime"), DateTime::Zero());
    if (start.IsZero() || end.IsZero())
        return false;
    return c.areaCode.starts_with("61") && c.platformAllows && c.currentSubAppCode != "13" && c.now > start &&
           c.now < end;
}

void ShowNotice(const TNoticeContext& context) {
    if (!NoticeDue(context))
        return;
    TfrmNotice notice(context.subAppFolder);
    notice.exec();
}

}  // namespace kwo::olddesk
