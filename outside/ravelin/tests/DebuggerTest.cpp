#include <gtest/gtest.h>

#include "framework/core/DateTime.h"
#include "framework/module/Trace.h"
#include "framework/services/DebuggerIntf.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/ravelin/tests/RavelinFixture.h"

namespace fs = std::filesystem;

namespace {

fs::path TodaysLog(const fs::path& dataDir) {
    return dataDir / "logs" / (kwo::DateTime::Now().Format("yyyy-MM-dd") + ".log");
}

class TracingOnTest : public RavelinTest {
  protected:
    void BeforeInit() override { setenv("KWO_TRACE", "1", 1); }
    void TearDown() override {
        unsetenv("KWO_TRACE");
        RavelinTest::TearDown();
    }
};

TEST_F(RavelinTest, TracingIsOffByDefaultAndWritesNothing) {
    kwo::Ref<kwo::IDebugger> debugger = factory_->GetDebugger();
    EXPECT_FALSE(debugger->IsEnabled());
    debugger->Message("nothing");
    kwo::TraceError("[A.B]nothing");
    EXPECT_FALSE(fs::exists(dir_ / "logs"));

    debugger->SetEnabled(true);
    kwo::TraceMessage("now on");
    EXPECT_NE(ReadFile(TodaysLog(dir_)).find("\tINFO\tnow on\n"), std::string::npos);
}

TEST_F(TracingOnTest, TraceLinesGoToTheDayLogOneLineEach) {
    kwo::Ref<kwo::IDebugger> debugger = factory_->GetDebugger();
    ASSERT_TRUE(debugger->IsEnabled());
    EXPECT_EQ(debugger->GetLogFile(), TodaysLog(dir_).string());
    {
        kwo::TraceScope scope("TYKYJTaxCalcManager.CalcTax");
        scope.Error("除数为零");
        kwo::TraceSQL("select *\nfrom t");
        kwo::TraceMessage("two\nlines");
    }
    std::string log = ReadFile(TodaysLog(dir_));
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(log.substr(start, end - start));
    ASSERT_EQ(lines.size(), 5u) << log;
    EXPECT_TRUE(lines[0].ends_with("\tTRACE\tTYKYJTaxCalcManager.CalcTax Enter"));
    EXPECT_TRUE(lines[1].ends_with("\tERROR\t[TYKYJTaxCalcManager.CalcTax]除数为零"));
    EXPECT_TRUE(lines[2].ends_with("\tINFO\tSQL:select * from t"));
    EXPECT_TRUE(lines[3].ends_with("\tINFO\ttwo lines"));
    EXPECT_TRUE(lines[4].ends_with("\tTRACE\tTYKYJTaxCalcManager.CalcTax Leave"));
    EXPECT_EQ(lines[0].size(), std::string("hh:nn:ss.zzz").size() + std::string("\tTRACE\t").size() +
                                   std::string("TYKYJTaxCalcManager.CalcTax Enter").size());
}

TEST_F(TracingOnTest, UnansweredDialogsAreLogged) {
    kwo::Ref<kwo::IUIService> ui = factory_->FindNamed<kwo::IUIService>("Default");
    EXPECT_FALSE(ui->ShowConfirm("确定删除吗？"));
    EXPECT_NE(ReadFile(TodaysLog(dir_)).find("UI Confirm [确认] 确定删除吗？"), std::string::npos);
}

TEST_F(TracingOnTest, ALibrarysTextGoesToTheLogAndTheClerkReadsChinese) {
    kwo::Ref<kwo::IUIService> ui = factory_->FindNamed<kwo::IUIService>("Default");
    kwo::Ref<kwo::IUIScript> script = kwo::Query<kwo::IUIScript>(ui);
    ASSERT_TRUE(script);
    ui->ShowError("[TKWO_ZXFJKC_CategoryManager.DealDownLoad]no such table: CZYXXB");
    ui->ShowWarning("发送请求失败：[json.exception.type_error.316] invalid UTF-8 byte");
    ui->ShowInfo("保存成功。");
    const std::vector<kwo::UIRequest> shown = script->Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "本地数据读写失败。请重新启动客户端后重试；仍不能解决时请联系服务提供商。");
    EXPECT_EQ(shown[1].text, "发送请求失败，返回的数据无法识别。请稍后重试；仍不能解决时请联系服务提供商。");
    EXPECT_EQ(shown[2].text, "保存成功。");
    const std::string log = ReadFile(TodaysLog(dir_));
    EXPECT_NE(log.find("\tERROR\t[TKWO_ZXFJKC_CategoryManager.DealDownLoad]no such table: CZYXXB"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\tERROR\t[警告]发送请求失败：[json.exception.type_error.316]"), std::string::npos)
        << log;
}

}  // namespace
