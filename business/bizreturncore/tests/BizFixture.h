#pragma once
// Each test runs with its own data folder over the real global services (corehub and the JSON bureau
// link loaded as modules), the shipped schema in a real database, the local bureau peer, and the
// assessment service and both declaration managers registered as the module registers them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bureau/BureauPeer.h"
#include "business/bizreturncore/CZZSInfoManager.h"
#include "business/bizreturncore/YJSBManager.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "outside/hdxx/HDXXManager.h"
#include "testing/DatabaseTest.h"

namespace biz_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::DateTime;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}
inline DateTime D(int y, int m, int d) {
    return *DateTime::FromParts(y, m, d);
}

// One investor of the scripted assessment.
struct Investor {
    std::string xm, zzhm;
    const char* fpbl = "100";
    const char* yxqq = "2019-01-01";
    const char* yxqz = "2030-12-31";
};

class BizTest : public kwo_test::DatabaseTest {
  protected:
    static constexpr int kAgent = 7;
    static constexpr const char* kAgentCode = "91310000MA1K000007";

    void SetUp() override;
    void TearDown() override;

    // The assessment the peer answers for J950: the enterprise (levy method, frequency, type, rate) and
    // its investors; prepaid and previous-year entries as JSON array texts.
    void ScriptAssessment(int zsfs, const std::string& ajsbz, int qylx, const char* hdsl,
                          const std::vector<Investor>& investors, const std::string& yjse = "[]",
                          const std::string& snsr = "[]", const char* sbqxdm = "01", const char* hdse = "0");
    // Scripts and downloads it.
    void Assess(int zsfs, const std::string& ajsbz, int qylx, const char* hdsl,
                const std::vector<Investor>& investors, const std::string& yjse = "[]",
                const std::string& snsr = "[]", const char* sbqxdm = "01", const char* hdse = "0");

    Ref<kwo::IHDXXManager> Hdxx();
    Ref<kwo::ICZZSInfoManager> Annual();
    Ref<kwo::IYJSBManager> Prepay();
    std::string ErrorOf(kwo::ISCJYInfoManager* m) { return m->GetErrorInfo()->GetErrorMsg(); }

    fs::path dir_;
    fs::path configs_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    kwo::IGlobalVars* hub_ = nullptr;
    kwo::IHDXXManager* hdxx_ = nullptr;  // the factory's service, as the managers reach it
};

}  // namespace biz_test
