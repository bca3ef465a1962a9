// The monthly amounts of all payees and the version gate of the amount rules, over records stored by a
// real download.

#include "deductions/exchange/testing/ExchangeFixture.h"
#include "framework/core/TextCodec.h"

namespace exchange_test {

namespace {

BureauRecord Child(const std::string& nsrid) {
    BureauRecord r;
    r.zrrdah = "DA" + nsrid;
    r.kclxdm = "0201";
    r.cjxh = "C" + nsrid;
    r.body = ChildBody("小" + nsrid, "1101052012050100" + nsrid);
    return r;
}

}  // namespace

class RecalcTest : public ExchangeTest {
  protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        for (const char* id : {"01", "02", "03"})
            AddPayee(id);
        Bureau({Child("01"), Child("02"), Child("03")});
        ASSERT_EQ(Service()->DownLoadZXFJKXInfo("", nullptr), 0) << Message();
        amounts_ = Count("KWO_ZXFJKC_KCJEB");
        ASSERT_GT(amounts_, 0);
    }
    void Rules(const std::string& version) { factory_->GetSharedParams()->SetValue("DKJEVer", version); }
    int amounts_ = 0;
};

TEST_F(RecalcTest, TheVersionGateRunsOncePerNewVersion) {
    struct Step {
        const char* name;
        const char* rules;
        bool runs;
    };
    for (const Step& s : std::vector<Step>{{"no version in force", "", false},
                                           {"no version executed yet", "V3.1.009", true},
                                           {"the same version", "V3.1.009", false},
                                           {"the same without its V", "3.1.009", false},
                                           {"3.1.9", "V3.1.9", false},
                                           {"3.1.10 after 3.1.9", "V3.1.10", true},
                                           {"an older one after it", "V3.1.9", false}}) {
        SCOPED_TRACE(s.name);
        Exec("DELETE FROM KWO_ZXFJKC_KCJEB");
        const int versions = Count("KWO_ZXFJKC_JSB");
        Rules(s.rules);
        ASSERT_EQ(Service()->CheckAndReCalcZxfjkcJE(0, nullptr), 0) << Message();
        EXPECT_EQ(Count("KWO_ZXFJKC_KCJEB"), s.runs ? amounts_ : 0);
        EXPECT_EQ(Count("KWO_ZXFJKC_JSB"), versions + (s.runs ? 1 : 0));
        if (s.runs) {
            EXPECT_EQ(Count("KWO_ZXFJKC_JSB", "VERSION = '" + std::string(s.rules) + "'"), 1);
        }
    }
}

TEST_F(RecalcTest, FailingPayeesAreAllReportedAndNothingIsCommitted) {
    // A payee without records loses its stale amounts; two payees cannot be written.
    Exec(
        "INSERT INTO KWO_ZXFJKC_KCJEB (KJYWRID, BSND, NSRID, KCLX, KCJE, YDBZ) VALUES (7, '2019', '04', "
        "'0205', "
        "1500, 1)");
    AddPayee("04");
    Exec("UPDATE KWO_ZXFJKC_KCJEB SET KCJE = 1 WHERE NSRID = '01'");
    Exec(
        "CREATE TRIGGER refuse_two BEFORE INSERT ON KWO_ZXFJKC_KCJEB WHEN NEW.NSRID IN ('02', '03') BEGIN "
        "SELECT "
        "RAISE(ABORT, 'refused'); END");
    Rules("V3.1.010");
    EXPECT_EQ(Service()->CheckAndReCalcZxfjkcJE(0, nullptr), -1);
    ASSERT_EQ(Service()->GetErrorInfo()->GetErrorCode(), 2);
    const std::string report = ReadReport(Message());
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;
    EXPECT_EQ(Count("KWO_ZXFJKC_KCJEB", "NSRID = '01' AND KCJE = 1"), 1);  // rolled back
    EXPECT_EQ(Count("KWO_ZXFJKC_KCJEB", "NSRID = '04'"), 1);
    EXPECT_EQ(Count("KWO_ZXFJKC_JSB"), 0);

    Exec("DROP TRIGGER refuse_two");
    ASSERT_EQ(Service()->ReCalcZxfjkcJE(0, nullptr), 0) << Message();
    EXPECT_EQ(Count("KWO_ZXFJKC_KCJEB", "NSRID = '04'"), 0);
    EXPECT_EQ(Count("KWO_ZXFJKC_KCJEB", "KCJE = 1"), 0);
    EXPECT_EQ(Count("KWO_ZXFJKC_KCJEB"), amounts_);
}

}  // namespace exchange_test
