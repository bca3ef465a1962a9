#include "shell/newshell/LoginForms.h"

#include <qrencode.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/WholeFile.h"
#include "framework/module/Trace.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"

namespace kwo::shell {

namespace {

constexpr int kModulePixels = 5;
constexpr int kQuietModules = 2;
constexpr int kWelcomeTicks = 180;

class Tfrm_LoginTips : public Tfrm_CustomDlgNew {
  public:
    explicit Tfrm_LoginTips(QWidget* owner) : Tfrm_CustomDlgNew(owner) {
        setObjectName(QStringLiteral("Tfrm_LoginTips"));
        SetTitle(QStringLiteral("温馨提示"));
        SetClientSize(551, 284);
        auto* v = new QVBoxLayout(Body());
        v->setContentsMargins(40, 6, 40, 6);
        v->setSpacing(2);
        for (const char* line :
             {"尊敬的用户：", "根据税务机关的要求，客户端现已提供【实名登录】功能，",
              "以便实名办理涉税业务。", "原本地登录方式将继续保留一段时间。",
              "已在自然人税收服务平台注册账号的用户，可直接使用该账号登录；",
              "尚未注册的用户，请先在自然人税收服务平台完成注册。", "感谢您的支持与配合！"}) {
            auto* label = new QLabel(QString::fromUtf8(line), Body());
            QFont f = label->font();
            f.setPixelSize(15);
            label->setFont(f);
            v->addWidget(label);
        }
        auto* ok = new QPushButton(QStringLiteral("我知道了"), this);
        ButtonLayout()->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] {
            try {
                GetUserConfig()->WriteValue("LoginTips", "TypeChange", "1");
            } catch (const std::exception& e) {
                TraceError(std::string("[Tfrm_LoginTips]") + e.what());
            }
            accept();
        });
    }
};

}  // namespace

void ShowLoginTips(QWidget* owner) {
    TraceScope trace("ShowLoginTips");
    try {
        if (GetUserConfig()->ReadValue("LoginTips", "TypeChange", "0") == "1")
            return;
        Tfrm_LoginTips tips(owner);
        tips.exec();
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

QImage QRCodeImage(const std::string& text) {
    QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L);
    if (!code)
        return {};
    const int side = (code->width + 2 * kQuietModules) * kModulePixels;
    QImage image(side, side, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                p.fillRect((x + kQuietModules) * kModulePixels, (y + kQuietModules) * kModulePixels,
                           kModulePixels, kModulePixels, Qt::black);
    p.end();
    QRcode_free(code);
    return image;
}

bool GenerateQRCode(std::string& fileName) {
    TraceScope trace("GenerateQRCode");
    try {
        const std::string url = GetSysConfig()->GetIdentifyURL();
        if (url.empty())
            return false;
        fileName = (std::filesystem::path(GetSubAppInfo()->GetTempPath()) / "ewm.bmp").string();
        const QImage image = QRCodeImage(url + "/download.html");
        if (image.isNull())
            throw std::runtime_error("二维码编码失败");
        std::filesystem::create_directories(std::filesystem::path(fileName).parent_path());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP"))
            throw std::runtime_error("写入二维码文件失败");
        WriteWholeFile(fileName, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[GenerateQRCode]") + e.what() + "生成二维码异常。");
        return false;
    }
}

void ShowDownloadAppView(QWidget* owner) {
    TraceScope trace("ShowDownloadAppView");
    std::string file;
    if (!GenerateQRCode(file) || !std::filesystem::exists(file)) {
        ShowShellInfo("加载APP二维码失败，请联系服务提供商。");
        return;
    }
    Tfrm_CustomDlgNew dialog(owner);
    dialog.setObjectName(QStringLiteral("Tfrm_DownloadApp"));
    dialog.SetTitle(QString::fromUtf8(kMobileDownloadCaption));
    dialog.SetClientSize(360, 314);
    dialog.pnl_Bottom->hide();
    auto* v = new QVBoxLayout(dialog.Body());
    v->addWidget(new QLabel(QStringLiteral("扫码下载“税务服务”手机APP"), dialog.Body()), 0, Qt::AlignHCenter);
    auto* image = new QLabel(dialog.Body());
    image->setPixmap(QPixmap(QString::fromStdString(file)).scaled(160, 160, Qt::KeepAspectRatio));
    v->addWidget(image, 0, Qt::AlignHCenter);
    dialog.exec();
}

TfrmDkdjWelcome::TfrmDkdjWelcome(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint), tmShow(new QTimer(this)), lblPosition(new QLabel(this)) {
    setObjectName(QStringLiteral("TfrmDkdjWelcome"));
    // Frameless, yet named where windows are listed (a task bar) rather than by the program's file.
    setWindowTitle(QStringLiteral("欢迎使用扣缴客户端"));
    setFixedSize(799, 492);
    lblPosition->setText(QStringLiteral("已加载 0 "));
    lblPosition->hide();
    tmShow->setInterval(10);
    connect(tmShow, &QTimer::timeout, this, [this] {
        ++ticks_;
        lblPosition->setText(QStringLiteral("已加载 %1 ").arg(ticks_ / 10));
        if (ticks_ >= kWelcomeTicks) {
            tmShow->stop();
            accept();
        }
    });
    // The welcome picture: the client's name over the forms' blue.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1E, 0x7C, 0xE8));
    setPalette(pal);
    auto* v = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("欢迎使用扣缴客户端"), this);
    QFont f(QStringLiteral("微软雅黑"));
    f.setPixelSize(36);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("color: white;"));
    v->addWidget(title, 0, Qt::AlignCenter);
}

void TfrmDkdjWelcome::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ticks_ = 0;
    QTimer::singleShot(500, this, [this] { tmShow->start(); });
}

void TfrmDkdjWelcome::ShowWelcome() {
    exec();
}

}  // namespace kwo::shell
