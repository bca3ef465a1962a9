/*
 * Builds a running client for each test and drives it much as a user would. SetUp prepares a
 * folder, starts the bureau peer, then the frame and its services, and from these takes the hub,
 * the database and the scripted message service; TearDown lets go of them in reverse. Seed writes
 * through a manager separate from the screens' own, so payees are seeded before the list is
 * opened, or the screens' manager is reloaded afterwards. The waiting helpers run the event loop
 * themselves, and a handler for a dialog has to be registered before the call that shows it.
 */
#include "payees/screens/tests/ScreenFixture.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <fstream>

#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/IdCardNumber.h"
#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/PayeeListScreen.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace fs = std::filesystem;

namespace payeescreens_test {

// Joins a six-digit prefix, the birth date and a three-digit sequence into 17 digits and appends
// the check character. For "19900307" and 1 the digits are 11010519900307001. The birth date must
// have eight digits. The sequence wraps at 1000, so 1 and 1001 give the same number.
std::string IdNumber(const std::string& birth, int seq) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "%03d", seq % 1000);
    const std::string first17 = "110105" + birth + tail;
    return first17 + kwo::IdCardCheckChar(first17);
}

namespace {

// Returns the file's bytes unchanged, or an empty string if it cannot be opened.
std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void ScreenTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("payeescreens");
    ASSERT_FALSE(dir_.empty());
    const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
    peer_ = kwo_test::StartPeerEnvironment(dir_, "payeescreens", resources);

    const fs::path serviceConfig = kwo_test::LinkHubModules(dir_, {"payeecore.so", "payeescreens.so"});
    // The payee manager finds its template and layouts beside its module, as in the installation.
    fs::create_directory_symlink(resources, serviceConfig.parent_path() / "resources");

    // The settings file must exist before StartServices, so credentialsOn_ has to be set before
    // SetUp runs, for example in a derived constructor.
    if (credentialsOn_) {
        fs::create_directories(dir_ / "data" / "KWOKHD");
        std::ofstream(dir_ / "data" / "KWOKHD" / "SysConfig.ini") << "[SysConfig]\nIsCqwjr=1\n";
    }
    frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
    std::string error;
    ASSERT_TRUE(frame_->StartServices(serviceConfig.string(), error)) << error;
    frame_->resize(1440, 860);
    frame_->show();
    // The hub is asked for only now, after the services have started.
    hub_ = kwo::GetGlobalVars();
    ASSERT_NE(hub_, nullptr);
    db_ = hub_->GetDBMechanism();
    ASSERT_TRUE(db_);
    ASSERT_EQ(kwo_test::LiftSchema(db_.get(), ""), "");
    kwo::Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
    // Seed uses the same kAgent, which makes the seeded payees belong to the agent that is current
    // in the screens.
    agent->SetKJYWRID(kAgent);
    agent->SetKJYWRBM("91310000MA1K000001");
    agent->SetKJYWRMC("测试扣缴单位");
    agent->SetDJXH(kDjxh);
    agent->SetZGSWJG("13101000000");
    ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
    ASSERT_TRUE(hub_->GetUserConfig()->WriteValue("91310000MA1K000001", "cryptType", "0006"));
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202412", 0, nullptr));
    script_ = kwo::Query<kwo::IUIScript>(ServiceFactory()->FindNamed<kwo::IUIService>("Default"));
    ASSERT_TRUE(script_);
}

// The references to services go before the frame that started them, and the frame goes before the
// peer it talks to. The folder is cleared last, when the database and the modules in it are no
// longer held here.
void ScreenTest::TearDown() {
    script_ = nullptr;
    db_ = nullptr;
    hub_ = nullptr;
    frame_.reset();
    peer_.reset();
    kwo_test::ClearHubEnvironment(dir_);
}

// The callback receives the payee's position, counted from 1, and runs after the defaults are set,
// so it can override them. Fields derived from the number are not derived again afterwards; a
// callback that changes ZZHM and needs matching fields calls DeriveFromProp itself.
void ScreenTest::Seed(const std::vector<std::string>& names,
                      const std::function<void(kwo::INsrItem&, int)>& adjust) {
    kwo::Ref<kwo::TTaxNsrManager> seeder;
    ASSERT_EQ(kwo_test::StartPayees(db_.get(), kAgent, seeder), "");
    kwo::Ref<kwo::INsrItems> list = seeder->NewNsrItems();
    int i = 0;
    for (const auto& name : names) {
        kwo::Ref<kwo::INsrItem> p = seeder->NewNsrItem();
        p->SetXM(name);
        p->SetZZHM(IdNumber("19900307", ++i));
        p->DeriveFromProp("ZZHM");
        p->SetGH("A" + std::to_string(i));
        p->SetLXDH("13800138000");
        p->SetRZSGRQ(*kwo::DateTime::FromParts(2020, 1, 1));
        if (adjust)
            adjust(*p, i);
        list->AddNsrItem(p.get());
    }
    // The error text is printed and also tried as a file name, so details stored in a file reach
    // the test output. If there is no such file, that part stays empty.
    ASSERT_EQ(seeder->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0), 0)
        << seeder->GetErrorInfo()->GetErrorMsg() << "\n"
        << ReadText(seeder->GetErrorInfo()->GetErrorMsg());
}

kwo::ITaxNsrManager* ScreenTest::Manager() {
    return ServiceFactory()->Find<kwo::ITaxNsrManager>().get();
}

QWidget* ScreenTest::OpenList(bool byCode) {
    bool noticed = false;
    // Registered before the view is opened, as the notice may appear during opening.
    WhenModal([&noticed](QWidget* notice) {
        noticed = true;
        if (auto* ok = notice->findChild<QAbstractButton*>(QStringLiteral("btnOK")))
            ok->click();
    });
    // The module's own screen is opened by its code; the tests that reach into the screen's controls
    // embed one of the test's own build (a class of another module cannot be cast to).
    QWidget* view = nullptr;
    if (byCode) {
        view = kwo::ui::ViewFromHandle(frame_->OpenView("ShowNSRInfoMgr", ""));
    } else {
        view = kwo::payeescreens::NewPayeeListView();
        if (!frame_->EmbedView(kwo::ui::ViewHandle(view), QSize(), view->windowTitle()))
            view = nullptr;
    }
    if (!view) {
        ADD_FAILURE() << ::testing::PrintToString(Messages());
        return nullptr;
    }
    // Waits for the notice to be answered and the view to be enabled. If this takes more than
    // eight seconds, the view is returned all the same and the test's own checks decide.
    WaitFor([&] { return noticed && view->isEnabled(); });
    Settle();
    return view;
}

// A timer looks for a modal dialog every 10 ms, which works while the caller is held up in the
// dialog's own event loop. A dialog that is already open at this point is remembered and passed
// over.
void ScreenTest::WhenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    QWidget* before = QApplication::activeModalWidget();
    QObject::connect(timer, &QTimer::timeout, [timer, before, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before)
            return;
        // Stopped before act runs, because act may process events and a further tick would call it
        // twice. deleteLater keeps the timer, and with it this lambda, alive until the handler has
        // returned.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(10);
}

// The condition is tested before events are processed, so one that already holds returns at once.
bool ScreenTest::WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 8000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void ScreenTest::Type(QWidget* edit, const QString& text) {
    edit->setFocus();
    QApplication::processEvents();
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        line->selectAll();
        // With text to type, the first character replaces the selection. With none, the Delete key
        // has to remove it.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
    }
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            // QTest sends Latin characters as keys; the others have no such key and arrive as text
            // committed by an input method.
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QApplication::sendEvent(edit, &event);
        }
    }
}

void ScreenTest::Settle() {
    // Handling one event may post another, hence several rounds. processEvents leaves deferred
    // deletions alone when called like this, so they are sent explicitly.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

std::vector<std::string> ScreenTest::Messages() const {
    std::vector<std::string> out;
    for (const auto& r : script_->Shown())
        out.push_back(r.text);
    return out;
}

}  // namespace payeescreens_test
