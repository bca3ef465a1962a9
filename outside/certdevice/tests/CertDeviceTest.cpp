// The certificate device over PKCS#12 files made for the test, and the area certificate manager's
// expiry notice over it: when it is due and which day it names.

#include <gtest/gtest.h>

#include <QDateTime>
#include <filesystem>
#include <fstream>

#include "hub/netmanagers/tests/NetTestFixture.h"
#include "outside/certdevice/CertDevice.h"
#include "outside/certdevice/tests/DeviceCertificates.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using namespace kwo::certdevice_test;

constexpr const char* kPin = "Pin-5521";

class CertDeviceTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(factory_->LoadModule(std::string(KWO_STAGE_DIR) + "/CertDevice.so", ""))
            << factory_->GetLastErrorText();
    }
    Ref<kwo::ISHCAManager> Manager() {
        Ref<kwo::ISHCAManager> m = factory_->Create<kwo::ISHCAManager>();
        EXPECT_TRUE(m) << factory_->GetLastErrorText();
        return m;
    }
};

// "yyyyMMdd" of the local day that many days from now.
std::string DayFromNow(long days) {
    return QDateTime::currentDateTime().addDays(days).toString(QStringLiteral("yyyyMMdd")).toStdString();
}

TEST_F(CertDeviceTest, TheNoticeIsDueFromThirtyDaysBeforeTheCertificateEndsAndNamesTheDay) {
    struct Case {
        const char* what;
        DeviceCert cert;
        bool pinFirst;  // the certificate is read only after the pin was verified
        bool due;
        std::string day;
    };
    const Case cases[] = {
        {"ended in 2019", {0, "20190630120000Z", true}, false, true, "20190630"},
        {"ended yesterday", {-1, "", true}, false, true, DayFromNow(-1)},
        {"ends in 10 days", {10, "", true}, false, true, DayFromNow(10)},
        {"ends in 29 days, behind the pin", {29, "", false}, true, true, DayFromNow(29)},
        {"ends in 31 days", {31, "", true}, false, false, DayFromNow(31)},
        {"ends in a year, behind the pin", {365, "", false}, true, false, DayFromNow(365)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallDeviceCertificate("filer.p12", kPin, c.cert);
        Ref<kwo::ISHCAManager> sh = Manager();
        if (c.pinFirst) {
            ASSERT_EQ(sh->VeryPassWord(kPin), 0) << sh->GetErrorInfo()->GetErrorMsg();
        }
        EXPECT_EQ(sh->GetExpiryWarningDue(), c.due) << sh->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(sh->GetExpiryWarning(), c.day);
        std::string serial;
        ASSERT_TRUE(sh->GetCANumber(serial));
        EXPECT_EQ(serial, "1A2B3C");
    }
}

// A certificate that cannot be read gives no notice, an empty day and the reason.
TEST_F(CertDeviceTest, NoNoticeWithoutAReadableCertificate) {
    fs::create_directories(DeviceFolder());
    std::ofstream(DeviceFolder() + "broken.p12") << "not a certificate";
    WriteDeviceCertificate((dir_ / "outside.p12").string(), kPin, {5, "", true});
    struct Case {
        const char* what;
        std::string name;  // the file the settings name
        const char* message;
    };
    const Case cases[] = {
        {"none named", "", "未检测到CA证书，请插入CA证书。"},
        {"named but missing", "gone.p12", "未检测到CA证书，请插入CA证书。"},
        {"no PKCS#12 file", "broken.p12", "CA证书无法读取，请检查证书文件。"},
        {"outside the folder", "../../outside.p12", "未检测到CA证书，请插入CA证书。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NameDeviceFile(c.name);
        Ref<kwo::ISHCAManager> sh = Manager();
        EXPECT_FALSE(sh->GetExpiryWarningDue());
        EXPECT_EQ(static_cast<unsigned>(sh->GetErrorCode()), 0x82040053u);
        EXPECT_EQ(sh->GetErrorInfo()->GetErrorMsg(), c.message);
        EXPECT_EQ(sh->GetExpiryWarning(), "");
    }

    // The certificate is kept behind the pin, which was not given (or was wrong): nothing is read.
    InstallDeviceCertificate("filer.p12", kPin, {5, "", false});
    Ref<kwo::ISHCAManager> sh = Manager();
    EXPECT_FALSE(sh->GetExpiryWarningDue());
    EXPECT_EQ(sh->GetErrorInfo()->GetErrorMsg(), "请先输入CA证书密码。");
    EXPECT_EQ(sh->VeryPassWord("Pin-0000"), -1);
    EXPECT_EQ(static_cast<unsigned>(sh->GetErrorCode()), 0x82040035u);
    EXPECT_EQ(sh->GetExpiryWarning(), "");
    ASSERT_EQ(sh->VeryPassWord(kPin), 0);
    EXPECT_TRUE(sh->GetExpiryWarningDue());
}

TEST_F(CertDeviceTest, ThePinOpensTheKeyAndTheFolderIsTheUsersAlone) {
    InstallDeviceCertificate("filer.p12", kPin, {});
    kwo::certdevice::TCertDevice device;
    std::string message;
    std::time_t validTo = 0;
    EXPECT_EQ(device.VerifyPin(kPin, message), kwo::certdevice::kNoCertificate);  // not opened yet
    EXPECT_EQ(device.ReadValidTo(validTo, message), kwo::certdevice::kNoCertificate);
    ASSERT_EQ(device.Open(message), 0) << message;
    for (const char* wrong : {"", "pin-5521", "Pin-55211"}) {
        EXPECT_EQ(device.VerifyPin(wrong, message), kwo::certdevice::kWrongPin) << wrong;
        EXPECT_EQ(message, "您输入的CA证书密码不正确。");
    }
    EXPECT_EQ(device.VerifyPin(kPin, message), 0) << message;
    ASSERT_EQ(device.ReadValidTo(validTo, message), 0);
    EXPECT_NEAR(static_cast<double>(validTo - std::time(nullptr)), 365.0 * 86400, 60);
    EXPECT_EQ(fs::status(DeviceFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
