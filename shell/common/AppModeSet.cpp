#include "shell/common/AppModeSet.h"

#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/WholeFile.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "shell/common/SettingsPages.h"
#include "shell/common/ShellServices.h"

namespace kwo::shell {

namespace {

namespace fs = std::filesystem;

constexpr const char* kEntryName = "Veldane.desktop";

fs::path EntryIn(const std::string& folder) {
    return fs::path(folder) / kEntryName;
}

// An Exec argument in double quotes, with the characters the desktop entry format reserves inside
// quotes escaped.
std::string QuotedExec(const std::string& program) {
    std::string out = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += "\\\\";
        out += c;
    }
    return out + "\"";
}

std::string ReadAppMode() {
    Ref<IUserConfig> config = GetUserConfig();
    return config ? config->ReadValue("SysConfig", "AppMode", "") : std::string();
}

QLabel* Explanation(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: gray;"));
    return label;
}

}  // namespace

TStartEntryPlaces TStartEntryPlaces::OfUser() {
    return {QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString(),
            QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation).toStdString()};
}

bool HasStartEntry(const TStartEntryPlaces& places) {
    std::error_code ec;
    for (const std::string& folder : {places.desktop, places.applications})
        if (!folder.empty() && fs::is_regular_file(EntryIn(folder), ec))
            return true;
    return false;
}

bool CreateStartEntry(const TStartEntryPlaces& places, const std::string& program) {
    bool written = false;
    for (const std::string& folder : {places.desktop, places.applications}) {
        if (folder.empty())
            continue;
        std::error_code ec;
        fs::create_directories(folder, ec);
        const fs::path file = EntryIn(folder);
        try {
            WriteWholeFile(
                file,
                "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Veldane\nComment=多企业注册和管理\n"
                "Exec=" +
                    QuotedExec(program) + "\nTerminal=false\nCategories=Office;Finance;\n");
        } catch (const FileWriteError&) {
            continue;
        }
        // A desktop entry on the desktop starts only when it may be run.
        fs::permissions(file, fs::perms::owner_exec | fs::perms::group_exec, fs::perm_options::add, ec);
        written = true;
    }
    return written;
}

void RemoveStartEntry(const TStartEntryPlaces& places) {
    std::error_code ec;
    for (const std::string& folder : {places.desktop, places.applications})
        if (!folder.empty())
            fs::remove(EntryIn(folder), ec);
}

TfrmAppModeSet::TfrmAppModeSet(TStartEntryPlaces places, std::string program, QWidget* parent)
    : Tfrm_CustomEx("AppModeSet", parent), places_(std::move(places)), program_(std::move(program)) {
    if (program_.empty())
        program_ = (fs::path(frame::GetAppPath()) / "portalgate").string();
    const TSettingsPageFrame frame =
        LayOutSettingsPage(*this, QStringLiteral("应用模式设置"), "btnSave", QStringLiteral("应用模式设置"));
    btnSave = frame.save;
    QWidget* sheet = frame.sheet;
    auto* body = new QVBoxLayout(sheet);
    body->addWidget(new QLabel(QStringLiteral("请选择一种适合您的应用模式"), sheet));
    rbSimpleMode = new QRadioButton(QStringLiteral("单企业模式"));
    rbSimpleMode->setObjectName(QStringLiteral("rbSimpleMode"));
    pnlSimple_ = NewChoicePanel(
        QStringLiteral("pnlSimple"), rbSimpleMode,
        {Explanation(QStringLiteral("启用单企业模式后，桌面将不会生成Veldane快捷方式图标。"))}, sheet);
    rbMultyMode = new QRadioButton(QStringLiteral("多企业模式"));
    rbMultyMode->setObjectName(QStringLiteral("rbMultyMode"));
    pnlMulty_ =
        NewChoicePanel(QStringLiteral("pnlMulty"), rbMultyMode,
                       {Explanation(QStringLiteral("启用多企业后，将在操作系统桌面生成Veldane快捷方式图标，"
                                                   "您可通过此方式双击进入实现多企业注册和管理功能！"))},
                       sheet);
    PlaceTwoChoices(*this, body, {pnlSimple_, rbSimpleMode}, {pnlMulty_, rbMultyMode});

    const std::string mode = ReadAppMode();
    const bool multi = mode.empty() ? HasStartEntry(places_) : mode != "1";
    (multi ? rbMultyMode : rbSimpleMode)->setChecked(true);
    MarkChoice();

    tmrHint = new QTimer(this);
    tmrHint->setInterval(10);
    tmrHint->setSingleShot(true);
    connect(tmrHint, &QTimer::timeout, this, [this] { tmrHintTimer(); });
    connect(rbSimpleMode, &QRadioButton::toggled, this, [this] { MarkChoice(); });
    connect(btnSave, &QToolButton::clicked, this, [this] { btnSaveClick(); });
}

void TfrmAppModeSet::MarkChoice() {
    if (rbMultyMode->isChecked())
        MarkChosenPanel(pnlMulty_, pnlSimple_);
    else
        MarkChosenPanel(pnlSimple_, pnlMulty_);
}

void TfrmAppModeSet::showEvent(QShowEvent* event) {
    Tfrm_CustomEx::showEvent(event);
    tmrHint->start();
}

void TfrmAppModeSet::tmrHintTimer() {
    tmrHint->stop();
    if (!rbMultyMode->isChecked() || HasStartEntry(places_))
        return;
    Ref<IUIService> ui = ShellUIService();
    if (ui && ui->ShowConfirm("系统检测当前为多企业模式，是否需要在桌面为您生成多企业管理版软件快捷方式？"))
        CreateStartEntry(places_, program_);
}

void TfrmAppModeSet::btnSaveClick() {
    Ref<IUserConfig> config = GetUserConfig();
    if (rbSimpleMode->isChecked()) {
        RemoveStartEntry(places_);
        if (config)
            config->WriteValue("SysConfig", "AppMode", "1");
    } else {
        CreateStartEntry(places_, program_);
        if (config)
            config->WriteValue("SysConfig", "AppMode", "2");
    }
    ShowShellInfo("保存成功。");
}

}  // namespace kwo::shell
