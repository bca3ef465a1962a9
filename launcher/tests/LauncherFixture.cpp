#include "launcher/tests/LauncherFixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <fstream>
#include <sstream>

#include "framework/core/Paths.h"
#include "testing/FileText.h"
#include "ui/kit/testing/ScreenTest.h"

namespace kwo::launcher::testing {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& file) {
    return kwo_test::ReadWholeFile(file);
}

void WriteWhole(const fs::path& file, const std::string& text) {
    kwo_test::WriteWholeFile(file, text);
}

TempInstall::TempInstall(const std::string& staticInfo) {
    char pattern[] = "/tmp/launcher-test-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    setenv("KWO_DATA_DIR", (dir_ / "data").c_str(), 1);
    if (!staticInfo.empty())
        WriteStaticInfo(staticInfo);
    fs::create_directories(dir_ / "Modules");
    fs::copy_file(LAUNCHER_TEST_PORTAL, dir_ / "Modules" / "VeVIRiz.so");
    setenv("KWO_TEST_PORTAL_RECORD", RecordFile().c_str(), 1);
}

TempInstall::~TempInstall() {
    unsetenv("KWO_TEST_PORTAL_RECORD");
    unsetenv("KWO_DATA_DIR");
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

fs::path TempInstall::StaticInfo() const {
    return StaticSettingsFile(dir_);
}

fs::path TempInstall::ShippedStaticInfo() const {
    return dir_ / "AppComs" / "Main" / "KxStatic.cfg";
}

fs::path TempInstall::OwnStaticInfo() const {
    return dir_ / "data" / "AppComs" / "Main" / "KxStatic.cfg";
}

void TempInstall::AddClient(const char* folder) {
    fs::create_directories(dir_ / "AppModules" / folder);
}

void TempInstall::WriteStaticInfo(const std::string& text) {
    WriteWhole(StaticInfo(), text);
}

std::vector<std::string> TempInstall::Requests() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadWhole(RecordFile()));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

DialogScript::DialogScript(std::vector<Action> actions) : actions_(std::move(actions)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == last_ || !dialog->isVisible())
            return;
        last_ = dialog;
        if (handled_ < static_cast<int>(actions_.size())) {
            // Run outside the timer's own call, so that a form the action opens is answered by the
            // timer too; the form it acted on is looked at again once the action is done.
            Action act = actions_[handled_++];
            QMetaObject::invokeMethod(
                &timer_,
                [this, act, dialog] {
                    act(dialog);
                    last_ = nullptr;
                },
                Qt::QueuedConnection);
        } else {
            ++unexpected_;
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    timer_.start(5);
}

}  // namespace kwo::launcher::testing
