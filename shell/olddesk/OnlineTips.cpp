#include "shell/olddesk/OnlineTips.h"

#include <QPainter>
#include <QVBoxLayout>
#include <array>

namespace kwo::olddesk {

namespace {

struct Office {
    int month;  // of 2016
    int state;
    std::array<const char*, 10> codes;
};

const Office kOffices[] = {
    {10, 1, {"23210"}},
    {11, 2, {"23201", "23203", "23205", "23216", "23217", "23298", "23212", "23213", "23204", "23206"}},
    {12, 3, {"23207", "23208", "23209", "23211", "23202"}},
};

// The notice's picture of a go-live month.
QImage NoticePicture(const QString& month) {
    QImage picture(520, 300, QImage::Format_ARGB32);
    picture.fill(QColor(0xF3, 0xF8, 0xFF));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, picture.width(), 64, QColor(0x1E, 0x7C, 0xE8));
    QFont face(QStringLiteral("微软雅黑"));
    face.setPixelSize(24);
    face.setBold(true);
    p.setFont(face);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, picture.width(), 64), Qt::AlignCenter, QStringLiteral("网上申报上线公告"));
    face.setPixelSize(17);
    face.setBold(false);
    p.setFont(face);
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(
        QRect(36, 84, picture.width() - 72, 190), Qt::AlignLeft | Qt::TextWordWrap,
        QStringLiteral("尊敬的扣缴义务人：\n\n    您所在的主管税务机关将于%1起启用扣缴个人所得税网上申报，"
                       "届时请通过本系统进行申报，具体事项请咨询主管税务机关。")
            .arg(month));
    return picture;
}

}  // namespace

std::optional<TGoLive> GoLiveOf(const std::string& taxOfficeCode) {
    const std::string prefix = taxOfficeCode.substr(0, 5);
    for (const Office& office : kOffices)
        for (const char* code : office.codes)
            if (code && prefix == code)
                return TGoLive{*DateTime::FromParts(2016, office.month, 1), office.state};
    return std::nullopt;
}

Tfrm_OnlineTips::Tfrm_OnlineTips(std::string taxOfficeCode, int pictureState, QWidget* parent)
    : shell::Tfrm_CustomDlgNew(parent), code_(std::move(taxOfficeCode)) {
    setObjectName(QStringLiteral("Tfrm_OnlineTips"));
    SetTitle(QStringLiteral("江苏公告"));
    SetClientSize(520, 300 + 44 + 56);
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(0, 0, 0, 0);
    imgNotice = new ui::TPNGImageState(Body());
    imgNotice->setObjectName(QStringLiteral("imgNotice"));
    imgNotice->SetPngState1(NoticePicture(QStringLiteral("2016年10月1日")));
    imgNotice->SetPngState2(NoticePicture(QStringLiteral("2016年11月1日")));
    imgNotice->SetPngState3(NoticePicture(QStringLiteral("2016年12月1日")));
    imgNotice->SetStretch(true);
    imgNotice->SetStateIndex(pictureState);
    v->addWidget(imgNotice);
    btnOk = new QPushButton(QStringLiteral("我知道了"), pnl_Bottom);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setCursor(Qt::PointingHandCursor);
    btnOk->setFixedSize(120, 34);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrm_OnlineTips::resizeEvent(QResizeEvent* event) {
    shell::Tfrm_CustomDlgNew::resizeEvent(event);
    btnOk->move((pnl_Bottom->width() - btnOk->width()) / 2, (pnl_Bottom->height() - btnOk->height()) / 2);
}

int ShowOnlineTips(QWidget* owner, const std::string& taxOfficeCode, DateTime now) {
    const std::optional<TGoLive> goLive = GoLiveOf(taxOfficeCode);
    if (!goLive || now >= goLive->date)
        return 0;
    Tfrm_OnlineTips tips(taxOfficeCode, goLive->pictureState, owner);
    tips.exec();
    return 1;
}

}  // namespace kwo::olddesk
