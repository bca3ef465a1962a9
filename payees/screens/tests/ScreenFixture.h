#pragma once
// Each test runs the frame with the real modules (corehub, WireLink, payeecore, payeescreens) loaded
// through a ServiceConfig.app of its own, over a fresh encrypted database with the shipped schema, a
// current agent known to the local bureau peer, and the scripted user-interface service.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bureau/BureauPeer.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/fenwick/MainFrame.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace payeescreens_test {

inline constexpr int kAgent = 7;
inline constexpr const char* kDjxh = "10113100000012345";

// A valid 18-digit resident identity card number.
std::string IdNumber(const std::string& birth, int seq);

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Stores payees through a manager of the test's own: employees with valid identity cards.
    void Seed(const std::vector<std::string>& names,
              const std::function<void(kwo::INsrItem&, int)>& adjust = {});
    // The module's payee manager (made by the screens' accessor).
    kwo::ITaxNsrManager* Manager();
    // The list screen in the frame, opened by its function code or embedded; the notice is answered when
    // it comes.
    QWidget* OpenList(bool byCode = false);

    // Runs `act` on the next modal dialog once it is up, while the caller's code shows it.
    void WhenModal(std::function<void(QWidget*)> act);
    // Processes events until `done` holds (at most a few seconds).
    static bool WaitFor(const std::function<bool()>& done);
    static void Settle();
    // Types into an edit as a person does: its text selected and replaced, Latin characters by keys,
    // Chinese ones committed by the input method.
    static void Type(QWidget* edit, const QString& text);

    std::vector<kwo::UIRequest> Shown() const { return script_->Shown(); }
    // The texts of the message boxes shown since the last clear.
    std::vector<std::string> Messages() const;
    void Answer(int button, bool checked = false) { script_->PushAnswer({button, checked, {}}); }
    void Clear() { script_->ClearScript(); }

    // The credential feature switched on in the user's system settings before the client starts.
    bool credentialsOn_ = false;
    std::filesystem::path dir_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::IGlobalVars* hub_ = nullptr;
    kwo::Ref<kwo::IDBMechanism> db_;
    kwo::Ref<kwo::IUIScript> script_;
};

// A test that starts with the payee list open in the frame, as the dialogs are opened from it.
class ListOpenTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(OpenList(), nullptr);
    }
};

}  // namespace payeescreens_test
