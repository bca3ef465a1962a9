#include "launcher/AreaSelect.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "framework/core/Paths.h"
#include "launcher/LauncherImages.h"
#include "launcher/MsgDlgBox.h"
#include "outside/ravelin/IniFile.h"
#include "ui/kit/WendrixImage.h"
#include "ui/kit/WendrixImageBtn.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/QombImageButton.h"

namespace kwo::launcher {

namespace fs = std::filesystem;
using namespace kwo::ui;

bool ReadStaticInfo(const fs::path& file, const std::string& section, NameValues& values) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return false;
    for (auto& [name, value] : values) {
        std::string read = ravelin::ReadIniValue(file, section, name, "");
        if (!read.empty())
            value = read;
    }
    return true;
}

bool WriteStaticInfo(const fs::path& file, const std::string& section, const NameValues& values) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || values.empty())
        return false;
    try {
        for (const auto& [name, value] : values)
            ravelin::WriteIniValue(file, section, name, value);
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

std::string ReadAreaCode(const fs::path& installFolder) {
    const fs::path file = StaticSettingsFile(installFolder);
    NameValues values = {{"areacode", ""}, {"appType", ""}, {"InnerVerType", ""}};
    if (!ReadStaticInfo(file, "StaticInfo", values))
        return {};
    std::string area = values[0].second;
    bool changed = false;
    if (values[1].second.empty()) {
        values[1].second = kDefaultAppType;
        changed = true;
    }
    if (values[2].second.empty()) {
        values[2].second = "2";
        changed = true;
    }
    // What the user chooses goes to the user's own copy, never into the program folder; the copy is made
    // only when there is something to write.
    fs::path own;
    if (area.empty()) {
        own = OwnStaticSettingsFile(installFolder);
        std::error_code ec;
        if (!own.empty())
            fs::copy_file(file, own.parent_path() / "KxStatic-empty.cfg",
                          fs::copy_options::overwrite_existing, ec);
        {
            Tfrm_AreaSelect form;
            form.exec();
            area = form.ChosenCode().toStdString();
        }
        // Leaving without a choice writes nothing, not even the defaults.
        changed = !area.empty();
        if (changed)
            values[0].second = area;
    }
    if (changed && own.empty())
        own = OwnStaticSettingsFile(installFolder);
    if (changed && !own.empty())
        WriteStaticInfo(own, "StaticInfo", values);
    return area;
}

const std::vector<TItem>& AreaTable() {
    static const std::vector<TItem> table = [] {
        const QString city(12, QLatin1Char(' '));
        const std::pair<const char*, const char*> rows[] = {
            {"北京市", "11"},         {"天津市", "12"}, {"河北省", "13"},         {"山西省", "14"},
            {"内蒙古自治区", "15"},   {"辽宁省", "21"}, {"*大连市", "2102"},      {"吉林省", "22"},
            {"黑龙江省", "23"},       {"上海市", "31"}, {"江苏省", "32"},         {"浙江省", "33"},
            {"*宁波市", "3302"},      {"安徽省", "34"}, {"福建省", "35"},         {"*厦门市", "3502"},
            {"江西省", "36"},         {"山东省", "37"}, {"*青岛市", "3702"},      {"河南省", "41"},
            {"湖北省", "42"},         {"湖南省", "43"}, {"广东省", "44"},         {"*深圳市", "4403"},
            {"广西壮族自治区", "45"}, {"海南省", "46"}, {"重庆市", "50"},         {"四川省", "51"},
            {"贵州省", "52"},         {"云南省", "53"}, {"西藏自治区", "54"},     {"陕西省", "61"},
            {"甘肃省", "62"},         {"青海省", "63"}, {"宁夏回族自治区", "64"}, {"新疆维吾尔自治区", "65"},
        };
        std::vector<TItem> items;
        for (const auto& [name, code] : rows) {
            const bool indented = name[0] == '*';
            items.push_back({(indented ? city : QString()) + QString::fromUtf8(name + (indented ? 1 : 0)),
                             QString::fromLatin1(code)});
        }
        return items;
    }();
    return table;
}

namespace {

QLabel* NewLabel(const QString& text, QWidget* parent, int pixelSize, const char* color) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    label->adjustSize();
    return label;
}

constexpr int kDragStrip = 70;

}  // namespace

Tfrm_AreaSelect::Tfrm_AreaSelect(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("请选择地区"));
    setFixedSize(598, 453);
    imgAreaSelect = new TWendrixImage(this);
    imgAreaSelect->setGeometry(rect());
    imgAreaSelect->SetPicture(LauncherImage(LauncherPicture::AreaBackground));
    imgAreaSelect->installEventFilter(this);

    lblTitle = NewLabel(QStringLiteral("请选择地区后进入系统"), this, 24, "white");
    lblTitle->setGeometry(0, 30, width(), 40);
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);

    lblArea = NewLabel(QStringLiteral("地区："), this, 16, "#333333");
    lblArea->move(190, 160);
    lblSelect = NewLabel(QStringLiteral("请选择"), this, 16, "#1E6FD9");
    lblSelect->move(lblArea->geometry().right() + 1, 160);
    lblSelect->setCursor(Qt::PointingHandCursor);
    lblSelect->installEventFilter(this);
    imgArrow = new TWendrixImage(this);
    imgArrow->SetPicture(LauncherImage(LauncherPicture::AreaArrow));
    imgArrow->setGeometry(lblSelect->geometry().right() + 5,
                          lblSelect->y() + (lblSelect->height() - imgArrow->Picture().height()) / 2,
                          imgArrow->Picture().width(), imgArrow->Picture().height());
    imgArrow->setCursor(Qt::PointingHandCursor);
    imgArrow->installEventFilter(this);

    lblTip1 =
        NewLabel(QStringLiteral("温馨提示：大连、宁波、厦门、青岛、深圳是计划单列市，"), this, 14, "#E6782E");
    lblTip1->move(lblArea->x(), 210);
    lblTip2 = NewLabel(QStringLiteral("需选择对应城市进入系统。"), this, 14, "#E6782E");
    lblTip2->move(lblArea->x() + lblTip1->fontMetrics().horizontalAdvance(QStringLiteral("温馨提示：")), 236);

    btn_Enter = new TWendrixImageButton(this);
    btn_Enter->SetPicNormal(LauncherImage(LauncherPicture::EnterNormal));
    btn_Enter->PicMouseOver().SetPicture(LauncherImage(LauncherPicture::EnterOver));
    btn_Enter->PicMouseDown().SetPicture(LauncherImage(LauncherPicture::EnterDown));
    btn_Enter->SetStretch(true);
    btn_Enter->SetTransparent(true);
    btn_Enter->SetCaption(QStringLiteral("进入系统"));
    btn_Enter->SetFontColor(clWhite);
    QFont enterFont = btn_Enter->font();
    enterFont.setPixelSize(17);
    btn_Enter->setFont(enterFont);
    btn_Enter->setGeometry(193, 323, 211, 42);
    btn_Enter->setCursor(Qt::PointingHandCursor);
    connect(btn_Enter, &TWendrixImageButton::OnClick, this, &Tfrm_AreaSelect::btn_EnterClick);

    btn_Close = new TPNGImageButtonEx(this);
    btn_Close->SetPngImg(LauncherImage(LauncherPicture::CloseNormal));
    btn_Close->SetPngOver(LauncherImage(LauncherPicture::CloseOver));
    btn_Close->setGeometry(564, 6, 26, 26);
    btn_Close->setCursor(Qt::PointingHandCursor);
    // A choice made before closing counts.
    connect(btn_Close, &TPNGImageButtonEx::OnClick, this, &QDialog::close);

    chosenCode_.clear();
    LoadAreas();
    search = new TIntelligentSearch(this);
    search->SetBorderColor(14132337);
    search->hide();
    // As wide as "地区：请选择" with its arrow, and wide enough for the longest name in the list.
    int width = imgArrow->width() + lblArea->width() + lblSelect->width() + 8;
    for (const TItem& item : areas_)
        width = std::max(width, search->fontMetrics().horizontalAdvance(item.name) + 40);
    search->setGeometry(lblArea->x(), lblArea->geometry().bottom() + 1 + 2, width, 30);
    FillSearch();
    connect(search, &TIntelligentSearch::OnCompleteSelect, this, &Tfrm_AreaSelect::CompleteSelect);

    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Tfrm_AreaSelect::~Tfrm_AreaSelect() {
    areas_.clear();
}

void Tfrm_AreaSelect::LoadAreas() {
    if (!areas_.empty())
        return;
    areas_ = AreaTable();
}

void Tfrm_AreaSelect::FillSearch() {
    if (areas_.empty())
        throw std::runtime_error("行政区划未初始化。");
    for (size_t i = 0; i < areas_.size(); ++i)
        search->AddItem(areas_[i].name, static_cast<int>(i));
}

void Tfrm_AreaSelect::CompleteSelect(const QVariant& payload) {
    bool ok = false;
    const int index = payload.toInt(&ok);
    const bool chosen = ok && index >= 0 && index < static_cast<int>(areas_.size());
    chosenCode_ = chosen ? areas_[index].code : QString();
    // The label says what was picked, and the arrow follows it.
    lblSelect->setText(chosen ? areas_[index].name.trimmed() : QStringLiteral("请选择"));
    lblSelect->adjustSize();
    imgArrow->move(lblSelect->geometry().right() + 5, imgArrow->y());
}

void Tfrm_AreaSelect::lblSelectClick() {
    lblTip1->move(lblTip1->x(), 265);
    lblTip2->move(lblTip2->x(), 291);
    search->show();
    search->setFocus(Qt::MouseFocusReason);
}

void Tfrm_AreaSelect::btn_EnterClick() {
    if (!chosenCode_.isEmpty()) {
        close();
        return;
    }
    ShowMsgDlg(0, QStringLiteral("温馨提示：尊敬的纳税人，请您先选择地区后再进入系统。"));
}

bool Tfrm_AreaSelect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == lblSelect || watched == imgArrow) {
            lblSelectClick();
            return true;
        }
        if (watched == imgAreaSelect && mouse->position().y() < kDragStrip && windowHandle()) {
            windowHandle()->startSystemMove();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kwo::launcher
