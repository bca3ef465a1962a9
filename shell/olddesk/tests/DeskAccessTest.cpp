// The desk's cached accessors against the running service library: one instance per service, the
// accessor's own text when the service cannot be had; and the declaration-list lookup.

#include <gtest/gtest.h>

#include "outside/ravelin/Ravelin.h"
#include "shell/olddesk/DeskAccess.h"
#include "shell/olddesk/SBListProvider.h"

namespace {

using namespace kwo;

// Declarations as a test gives them.
class FixedSBInfo : public Implements<FixedSBInfo, ISBInfo> {
  public:
    // Public, so a test can add entries after the object is built. GetDeclareInfos and GetCount
    // follow it; the other methods give fixed answers.
    std::vector<TOldDeclare> declares;
    int Load() override { return 0; }
    std::string GetSDYF() override { return "201812"; }
    int SetSDYF(const std::string&) override { return 0; }
    std::string GetReferenceMonth() override { return "201901"; }
    std::vector<TOldDeclare> GetDeclareInfos() override { return declares; }
    int GetCount() override { return static_cast<int>(declares.size()); }
    // The single lookups find nothing and the writes below answer -1, so the period test can pass
    // only through the whole list.
    std::optional<TOldDeclare> FindDeclare(const std::string&, const std::string&) override { return {}; }
    std::optional<TOldDeclare> GetCurrentDeclare() override { return {}; }
    int CreateMonth(const std::string&, const std::string&, int) override { return -1; }
    int SaveDeclare(const TOldDeclare&) override { return -1; }
    std::string GetErrorText() override { return {}; }
};

// The order of steps is the test: the accessor first fails with no service loaded, then the module
// is loaded and the same accessor succeeds, which shows that a failure is not remembered.
TEST(DeskAccess, OneInstancePerServiceAndTheAccessorsTextWhenMissing) {
    ASSERT_TRUE(InitServiceFactory("GRSDS"));
    // Before the old-rules services are loaded the accessor says which service it wanted.
    try {
        olddesk::GetDKDJManager();
        FAIL() << "no service expected";
    } catch (const ServiceUnavailable& e) {
        // rfind with start position 0 returns 0 only when the text begins with this prefix, so
        // whatever follows it may vary.
        EXPECT_EQ(std::string(e.what()).rfind("创建打扣代缴系统管理接口失败！", 0), 0u) << e.what();
    }
    ASSERT_TRUE(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/Brisden.so", ""))
        << ServiceFactory()->GetLastErrorText();
    // The accessors return references, so instances are compared by address. These pointers hold
    // no reference count and must not be used after UnServiceFactory at the end.
    IDKDJManager* manager = &olddesk::GetDKDJManager();
    EXPECT_EQ(&olddesk::GetDKDJManager(), manager);
    EXPECT_EQ(ServiceFactory()->Find<IDKDJManager>().get(), manager);  // registered for other modules
    ISBInfo* info = &olddesk::GetSBInfo();
    EXPECT_EQ(ServiceFactory()->Find<ISBInfo>().get(), info);
    EXPECT_EQ(olddesk::GetTaxItemManagers().size(), 3u);
    EXPECT_TRUE(olddesk::GetReportQueryPart());
    EXPECT_TRUE(olddesk::GetDeclareFeedback());
    EXPECT_EQ(olddesk::GetDeclareFeedback().get(), olddesk::GetDeclareFeedback().get());
    olddesk::GetOnlineHelpManager().SetHelpKey("93100-01-00-00-00");
    EXPECT_EQ(olddesk::GetOnlineHelpManager().GetHelpKey(), "93100-01-00-00-00");
    // Without a database the services answer failure, they do not pretend.
    EXPECT_EQ(olddesk::GetSBInfo().Load(), -1);
    EXPECT_EQ(olddesk::GetRiskPushManager().GetItemCount(), 0);
    ASSERT_TRUE(UnServiceFactory());
}

TEST(SBListProvider, PeriodsOfOneKindEachOnce) {
    Ref<FixedSBInfo> info(new FixedSBInfo());
    // An empty list is a valid input and simply has no periods.
    olddesk::TSBListProvider none(info.get());
    EXPECT_FALSE(none.HasPeriod("201810", kSBZL_Withholding));
    auto add = [&](const char* kind, const char* month) {
        TOldDeclare d;
        d.kind = kind;
        d.sdyf = month;
        info->declares.push_back(d);
    };
    // Entered out of order and with 201811 twice; the set returned for SB0603 holds 201809 and
    // 201811 once each, and the month of SB0636 stays out of it.
    add("SB0603", "201811");
    add("SB0603", "201809");
    add("SB0603", "201811");
    add("SB0636", "201810");
    // Built only after the entries were added, so the checks do not depend on whether a provider
    // reads the list at construction or at each question.
    olddesk::TSBListProvider provider(info.get());
    EXPECT_EQ(provider.GetPeriods("SB0603"), (std::set<std::string>{"201809", "201811"}));
    EXPECT_TRUE(provider.HasPeriod("201811", "SB0603"));
    EXPECT_FALSE(provider.HasPeriod("201810", "SB0603"));
    EXPECT_TRUE(provider.HasPeriod("201810", "SB0636"));
}

}  // namespace
