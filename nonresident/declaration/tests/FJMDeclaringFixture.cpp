/*
 * Builds the world the declaration tests run in and gives them the data to declare. SetUp hands
 * the module's generator, classes, agent and month to the base class's StartModule, and TearDown
 * takes the same registrations down again. Payees and income rows go into the database first,
 * Summarize then turns them into totals on the month's record, and the tests work on that record
 * through the declare manager. After a feedback the manager's error info is the way to the report
 * text.
 */
#include "FJMDeclaringFixture.h"

#include <fstream>
#include <sstream>

#include "bureau/testing/TestCertificates.h"
#include "declaring/DeclareModule.h"
#include "declaring/testing/DeclaringPeerHost.h"
#include "declaring/testing/DeclaringTesting.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "nonresident/declaration/FJMDeclareRegistration.h"
#include "nonresident/declaration/FJMGQZRFBManager.h"
#include "nonresident/declaration/FJMReportFileGenerator.h"
#include "nonresident/managers/FJMCategoryManager.h"
#include "nonresident/managers/KindManagers.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/testing/StoredPayee.h"
#include "testing/FileText.h"

namespace fjm_declaring_test {

namespace {

// The module's generator without the platform bridge, which the tests do not run.
using TTestGenerator = kwo_declaring_test::TBridgeFreeGenerator<kwo::TFJMReportFileGenerator>;

// Adds only the outer quotes and does not double a quote inside, so the text must contain none.
// Payee names that do contain one go through TNsrItem instead.
std::string Q(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

// The callback that registers classes comes before the list of interfaces, whose services depend
// on those classes being known to the registry.
void FJMDeclaringTest::SetUp() {
    StartModule(
        {{"fjm-declaring",
          "fjm",
          kwo::TFJMDeclareInfo::kBBLB,
          [] { return std::make_unique<TTestGenerator>(); },
          {"SB0703",
           "BDA0611068",
           "A061005020",
           {"TaxMLBd_A061005020.xml", "TaxMLBd_A061001054.xml", "TaxMLBd_A061001055.xml",
            "TaxMLBd_A061001056.xml"}},
          // The installation shows a tax below one yuan as nothing to pay.
          "[SysConfig]\nShow1YMZ=1\n"},
         [] {
             kwo::kFJMDeclareClasses.Register();
             kwo::RegisterFJMCategoryManager();
             // The month's income tables are those of the kind managers the category manager
             // names.
             kwo::RegisterFJMManagers([](const kwo::Guid& iid, KwoServiceCreator creator) {
                 // RegisterFJMManagers hands over one interface id and creator at a time; passing
                 // them straight to Ravelin makes each kind manager creatable under its own id.
                 RavelinRegisterServiceClass(iid.ToString().c_str(), creator);
             });
         },
         {kwo::IFJMDeclareManager::IID, kwo::IFJM_GQZRFB_Manager::IID, kwo::IKWO_FJM_CategoryManager::IID},
         kAgent,
         kAgentCode,
         "测试扣缴单位",
         kMonth,
         [](kwo::IKjywrInfo* agent) {
             agent->SetZGSWSKFJ_DM("13502000000");
             agent->SetZGSWSKFJ_MC("测试税务所");
         }});
}

void FJMDeclaringTest::TearDown() {
    // The kind managers are released while the module still stands, and their classes are
    // unregistered inside the callback given to StopModule. Unregistering runs in the reverse
    // order of SetUp.
    kwo::ReleaseFJMManagers();
    StopModule([] {
        kwo::UnregisterFJMManagers();
        kwo::UnregisterFJMCategoryManager();
        kwo::kFJMDeclareClasses.Unregister();
    });
}

// An empty name becomes "Smith " plus the id, so payee "PA" is "Smith PA" with document number
// "E1234PA".
void FJMDeclaringTest::AddPayee(const std::string& nsrid, const std::string& name, bool registered) {
    Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
    p->SetNSRID(nsrid);
    p->SetXM(name.empty() ? "Smith " + nsrid : name);
    p->SetZZLX("208");
    p->SetZZHM("E1234" + nsrid);
    p->SetGJ("840");
    p->SetSFGY(10);
    p->SetRZSGRQ(*kwo::DateTime::FromParts(2024, 1, 1));
    // A failed ASSERT leaves only this helper; the calling test runs on, already marked as failed.
    ASSERT_EQ(kwo_test::AddStoredPayee(nsr_.get(), db_.get(), p.get(), registered), "");
}

// sre and tax are spliced in as bare SQL numbers. The rate is fixed at 20 and the taxable amount
// equals sre, so the tax is whatever the caller passes and is not computed from them.
void FJMDeclaringTest::IncomeRow(const std::string& table, const std::string& nsrid, const std::string& sdxm,
                                 const char* sre, const char* tax,
                                 const std::vector<std::pair<std::string, std::string>>& extra) {
    std::string columns = "KJYWRID, NSRID, WYID, SDYF, SDXM, SRE, SL, YNSSDE, YNSE, YINGKJSE, YBTSE";
    std::string values = "7, " + Q(nsrid) + ", " + Q(kwo::GetBaseFuncs()->MakeRowId()) + ", " + Q(kMonth) +
                         ", " + Q(sdxm) + ", " + sre + ", 20, " + sre + ", " + tax + ", " + tax + ", " + tax;
    // Extra values are raw SQL too: a number goes in as it is, while a text value would need its
    // own quotes.
    for (const auto& [column, value] : extra) {
        columns += ", " + column;
        values += ", " + value;
    }
    Exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")");
}

// Income adds up to 30000 + 5000 + 10000 = 45000 and tax to 5590 + 800 + 2000 = 8390, figures the
// road tests rely on. The rows must be in place before Summarize reads them.
void FJMDeclaringTest::SummarizedMonth() {
    AddPayee("PA");
    AddPayee("PB");
    IncomeRow("KWO_FJM_LDSDB", "PA", "0102", "30000", "5590");
    IncomeRow("KWO_FJM_LDSDB", "PB", "0400", "5000", "800", {{"FY", "1000"}});
    IncomeRow("KWO_FJM_FLDSDB", "PA", "0601", "10000", "2000");
    Ref<kwo::IFJMDeclareInfo> record = Current();
    ASSERT_TRUE(record) << ErrorText();
    Ref<kwo::IErrorInfo> error = kwo::NewErrorInfo();
    ASSERT_TRUE(kwo::Summarize(record.get(), error.get(), nullptr)) << error->GetErrorMsg();
}

std::string FJMDeclaringTest::ReadText(const fs::path& file) {
    return kwo_test::ReadWholeFile(file);
}

Ref<kwo::IFJMDeclareInfo> FJMDeclaringTest::Current() {
    return kwo::Query<kwo::IFJMDeclareInfo>(Manager()->GetCurrentDeclareInfo().get());
}

std::string FJMDeclaringTest::Report() {
    Ref<kwo::IErrorInfo> e = Manager()->GetErrorInfo();
    EXPECT_EQ(e->GetErrorCode(), 2) << e->GetErrorMsg();
    // With code 2 the message is a file path; with another code it is plain text, so an empty
    // string is returned rather than trying to open it.
    return e->GetErrorCode() == 2 ? ReadText(e->GetErrorMsg()) : std::string();
}

}  // namespace fjm_declaring_test
