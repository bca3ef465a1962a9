#pragma once
// What a clerk's road through the installed client does on its screens, for every road test: find the
// fields and buttons of a screen by the names and captions the clerk sees, pick a month in the month
// box, click a home page cell, step through the withholding main view, and count what the bureau took
// from its journal. The screens' classes live in the loaded modules: they are found by object and class
// name, never by type. Header only.

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bureau/BureauJournal.h"
#include "bureau/testing/BureauProcess.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "outside/fenwick/ClientStart.h"
#include "outside/fenwick/MainFrame.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace road {

// The client as installed, with a data folder under `root` of its own that starts empty: the staged
// program's resources (the shipped authentication kinds with their plug-ins, which the shipped module
// list loads), the client pointed at both. The resources folder, empty when it could not be made.
inline std::filesystem::path InstallClient(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const fs::path resources = kwo_test::LinkResources(root, "MainCommunication.ncc");
    if (resources.empty())
        return {};
    fs::remove(resources / "Configs" / "cryptConfig.xml");
    fs::create_symlink(kwo_test::StagedResources() / "Configs" / "cryptConfig.xml",
                       resources / "Configs" / "cryptConfig.xml");
    setenv("KWO_DATA_DIR", (root / "data").c_str(), 1);
    setenv("KWO_RESOURCE_DIR", resources.c_str(), 1);
    return resources;
}

// The shipped communication file that trusts the local bureau's CA, naming the port the bureau took
// instead of its fixed one (tests run side by side).
inline void UseBureau(const std::filesystem::path& resources, const kwo::localbureau::BureauProcess& bureau) {
    const std::string communication = kwo::localbureau::ShippedCommunication(bureau.Port());
    ASSERT_FALSE(communication.empty());
    std::ofstream(resources / "Configs" / "MainCommunication.ncc") << communication;
}

// The frame program's start before it shows the client: its services on the shipped module list, the
// frame sized as a clerk's screen and showing the Qt dialogs, and the hub they started.
inline void StartFrame(std::unique_ptr<kwo::fenwick::TMainFrame>& frame, kwo::Ref<kwo::IGlobalVars>& hub) {
    frame = std::make_unique<kwo::fenwick::TMainFrame>();
    std::string error;
    ASSERT_TRUE(frame->StartServices(KWO_STAGE_DIR "/ServiceConfig.app", error, KWO_STAGE_DIR "/")) << error;
    frame->resize(1280, 800);
    hub = ServiceFactory()->Find<kwo::IGlobalVars>();
    ASSERT_TRUE(hub);
    frame->UseQtDialogs();
}

// The start the portal asks for ("M9", the new-rules client), as the frame program takes it, and the
// frame shown.
inline bool StartClient(kwo::fenwick::TMainFrame& frame) {
    if (!kwo::fenwick::StartClient(frame, KWO_STAGE_DIR, "M9"))
        return false;
    frame.show();
    return true;
}

// The frame's view at `index` (the home page's first), null past the last.
inline QWidget* ViewAt(const kwo::fenwick::TMainFrame& frame, size_t index) {
    const auto views = frame.Views();
    return index < views.size() ? kwo::ui::ViewFromHandle(views[index]) : nullptr;
}

// The screen on the page in front, past the home page (of the object name `name` when given); null while
// there is none.
inline QWidget* ScreenInFront(const kwo::fenwick::TMainFrame& frame, const char* name = nullptr) {
    auto* pages = frame.findChild<QTabWidget*>();
    QWidget* current = pages ? pages->currentWidget() : nullptr;
    QWidget* found = nullptr;
    for (size_t i = 1; current && i < frame.Views().size(); ++i)
        if (QWidget* v = ViewAt(frame, i);
            v && current->isAncestorOf(v) && (!name || v->objectName() == QLatin1String(name)))
            found = v;
    return found;
}

// The visible password field of a dialog (the login's local password), null when it shows none.
inline QLineEdit* PasswordField(QWidget& dialog) {
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->echoMode() == QLineEdit::Password)
            return edit;
    return nullptr;
}

// A resident identity number with its check digit.
inline std::string IdentityNumber(const std::string& first17) {
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (first17[static_cast<size_t>(i)] - '0') * weights[i];
    return first17 + "10X98765432"[sum % 11];
}

inline QLineEdit* Field(QWidget& form, const char* name) {
    auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

inline QLineEdit* EditEndingWith(QWidget& form, const char* tail) {
    for (QLineEdit* edit : form.findChildren<QLineEdit*>())
        if (edit->objectName().endsWith(QLatin1String(tail)))
            return edit;
    ADD_FAILURE() << "no field " << tail;
    static QLineEdit none;
    return &none;
}

// Picks the first entry a kit search box of the dialog offers for the typed text, as a clerk clicks the
// box, types and clicks the entry.
inline bool PickInSearch(QWidget& dialog, const char* name, const QString& typed) {
    QWidget* box = dialog.findChild<QWidget*>(QString::fromLatin1(name));
    if (!box)
        return false;
    QTest::mouseClick(box, Qt::LeftButton);
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !QString::fromLatin1(top->metaObject()->className()).contains("SearchPop"))
            continue;
        auto* edit = top->findChild<QLineEdit*>();
        auto* list = top->findChild<QListWidget*>();
        if (!edit || !list)
            return false;
        kwo::ui::testing::TypeInto(*edit, typed);
        if (list->count() == 0)
            return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        return true;
    }
    return false;
}

// The withholding main view's step button `step` (1 to 4), left to right along its menu.
inline QWidget* StepButton(QWidget& main, int step) {
    std::vector<QWidget*> buttons;
    for (QWidget* w : main.findChildren<QWidget*>())
        if (w->inherits("kwo::ui::TGuideButton"))
            buttons.push_back(w);
    std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return step >= 1 && step <= static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(step - 1)]
                                                                 : nullptr;
}

// The visible widget under `root` of the class.
inline QWidget* Child(QWidget& root, const char* className) {
    for (QWidget* w : root.findChildren<QWidget*>())
        if (w->inherits(className) && w->isVisible())
            return w;
    return nullptr;
}

inline bool HasLabel(QWidget& root, const QString& text) {
    for (QLabel* label : root.findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text)
            return true;
    return false;
}

// Chooses the entry of a combo box, as the clerk picks it in its list.
inline void Choose(QWidget& form, const char* name, const QString& text) {
    auto* combo = form.findChild<QComboBox*>(QString::fromLatin1(name));
    ASSERT_NE(combo, nullptr) << name;
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Opens the month box's drop-down, browses to `year` and clicks the month; the drop-down is saved as
// `shot` when one is named.
inline void PickMonth(QAbstractButton& box, int year, int month, const QString& shot = {}) {
    QTest::mouseClick(&box, Qt::LeftButton);
    QWidget* drop = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("TFrmRQ") && top->isVisible())
            drop = top;
    ASSERT_NE(drop, nullptr) << "the month drop-down did not open";
    if (!shot.isEmpty())
        kwo::ui::testing::SaveScreenshot(*drop, shot);
    auto* shown = drop->findChild<QLabel*>();
    ASSERT_NE(shown, nullptr);
    // It opens on the year of the month in the box ("2026年01月"), whatever the calendar's year.
    if (!box.text().isEmpty()) {
        EXPECT_EQ(shown->text(), box.text().left(4)) << "the month drop-down opened on another year";
    }
    for (int i = 0; i < 20 && shown->text().toInt() > year; ++i)
        ASSERT_TRUE(kwo::ui::testing::ClickButton(*drop, QStringLiteral("<")));
    for (int i = 0; i < 20 && shown->text().toInt() < year; ++i)
        ASSERT_TRUE(kwo::ui::testing::ClickButton(*drop, QStringLiteral(">")));
    ASSERT_EQ(shown->text().toInt(), year);
    ASSERT_TRUE(kwo::ui::testing::ClickButton(*drop, QStringLiteral("%1月").arg(month)));
}

// The home page's cell whose caption reads so.
inline QWidget* HomeCell(QWidget& home, const QString& caption) {
    for (QWidget* w : home.findChildren<QWidget*>())
        if (w->inherits("kwo::shell::TFlowGridCell") && w->accessibleName() == caption)
            return w;
    return nullptr;
}

// How many requests of a bureau action (ACTION_CODE) the bureau's journal holds.
inline int JournalCount(const std::filesystem::path& journal, const char* action) {
    int found = 0;
    for (const kwo::localbureau::PostedRequest& request : kwo::localbureau::ReadJournal(journal.string()))
        for (const auto& part : request.parts)
            found += part.name == "ACTION_CODE" && part.content == action;
    return found;
}

}  // namespace road
