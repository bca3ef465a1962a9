#pragma once
// Each test runs with its own data and resource folders (the servers of MainCommunication.ncc pointing at
// a local bureau peer over HTTPS), corehub and WireLink loaded as modules, an encrypted database with
// the shipped schema, agent 7 (registration serial "DJ007") in the income month 201903, a real payee
// manager whose list the tests fill, the six kind managers and the category service registered as the
// deductcore module registers them. The wait after a J108 request is 0.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bureau/BureauPeer.h"
#include "deductions/exchange/CategoryMgrImpl.h"
#include "framework/services/ServiceFactoryIntf.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"

namespace exchange_test {

using kwo::Ref;
using nlohmann::json;

// The UTF-8 text of a GBK report file.
std::string ReadReport(const std::string& file);

// Milliseconds since 1970 of a China civil date (UTC+8) at midnight.
int64_t Ms(int y, int m, int d);

// One record of the bureau's unit download; the body's keys by kind (builders below).
struct BureauRecord {
    std::string zrrdah, kclxdm, cjxh, zxgxsj = "2019-02-01 10:00:00";
    std::string yxbz = "Y", cjrlxDm = "01", cjlsh = "LS1";
    json kcyxqq = "2019-01-01", kcyxqz = "2019-12-31";
    json body;
    std::string Text() const;
};

json ChildBody(const std::string& name, const std::string& zzhm, const std::string& fpbl = "100");
json LoanBody(const std::vector<json>& loans, const std::string& sfgzkc = "N",
              const std::string& fpbl = "100");
json Loan(const std::string& fdlxDm);
json RentBody(const std::string& ywzy, int64_t from, int64_t to);
json ElderlyBody(const std::string& name, const std::string& nsrsf, const json& ftje,
                 const std::vector<json>& coSupporters = {});
json DegreeBody(const std::string& ywzy);
// A record of the person download: the kind's fields with the common keys, valid through the year 2019.
json PersonRecord(json kind, const std::string& cjxh, const char* cjrlxDm = "01",
                  int64_t cjrq = Ms(2019, 2, 1), const char* yxbz = "Y");

class ExchangeTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kDjxh = "DJ007";

  protected:
    void SetUp() override;
    void TearDown() override;

    // A normal payee of the agent with the natural-person file number "DA" + nsrid.
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid);
    void Bureau(const std::vector<BureauRecord>& records);
    // Children's heads of payees "00001"... written straight to the tables (one child each, never
    // sent), and the manager's heads of a year.
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> StoredChildren(int count);
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> Load(kwo::IKWO_ZXFJKC_Manager* manager);
    // The service as the modules find it.
    kwo::IKWO_ZXFJKC_CategoryManager* Service();
    kwo::TKWO_ZXFJKC_CategoryManager* Impl();
    std::string Message() { return Service()->GetErrorInfo()->GetErrorMsg(); }

    // The download record of a mode as "YBLSH|FKBZ|SCFWDSJ"; empty when none.
    std::string Download(const std::string& sfql);

    std::filesystem::path dir_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    kwo::IServiceFactory* factory_ = nullptr;
    Ref<kwo::TTaxNsrManager> nsr_;
};

}  // namespace exchange_test
