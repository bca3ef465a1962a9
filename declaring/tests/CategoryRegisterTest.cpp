// The category register as a module describes it: which reports of a configuration are kept, how the
// lists are searched, and what a reset does when a module's managers fail.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "declaring/CategoryRegister.h"

namespace {

namespace fs = std::filesystem;
using kwo::Guid;
using kwo::Ref;

const Guid kIncome = Guid::Parse("{11111111-1111-1111-1111-111111111111}");
const Guid kOff = Guid::Parse("{22222222-2222-2222-2222-222222222222}");
const Guid kForm = Guid::Parse("{33333333-3333-3333-3333-333333333333}");

// Reports of every sort: kept, disabled, of an unknown or a switched-off manager, in the wrong group.
constexpr const char* kConfig = R"(<Root>
  <RepType TYPE="1">
    <RepCategory CODE="Ab" CAPTION="甲">
      <Report CLASS="{11111111-1111-1111-1111-111111111111}" CAPTION="一" ENABLE="tRuE" NbFuncCode="F1"/>
      <Report CLASS="{11111111-1111-1111-1111-111111111111}" CAPTION="二" ENABLE="1"/>
      <Report CLASS="{11111111-1111-1111-1111-111111111111}" CAPTION="三" ENABLE=""/>
      <Report CLASS="{33333333-3333-3333-3333-333333333333}" CAPTION="附表在收入组" ENABLE="TRUE"/>
      <Report CLASS="not a guid" CAPTION="坏" ENABLE="TRUE"/>
      <Report CLASS="{22222222-2222-2222-2222-222222222222}" CAPTION="停用所得" ENABLE="TRUE"/>
      <Report CLASS="{22222222-2222-2222-2222-222222222222}" CAPTION="同一管理另一名称" ENABLE="TRUE"/>
    </RepCategory>
    <RepCategory CODE="B" CAPTION="乙">
      <Report CLASS="{11111111-1111-1111-1111-111111111111}" CAPTION="一" ENABLE="FALSE"/>
    </RepCategory>
  </RepType>
  <RepType TYPE="3"><RepCategory CODE="C"><Report CLASS="{11111111-1111-1111-1111-111111111111}" ENABLE="TRUE"/></RepCategory></RepType>
  <RepType TYPE="2">
    <RepCategory CODE="F" CAPTION="附表">
      <Report CLASS="{33333333-3333-3333-3333-333333333333}" CAPTION="附表一" ENABLE="TRUE" NbFuncCode="F9"/>
      <Report CLASS="{11111111-1111-1111-1111-111111111111}" CAPTION="收入在附表组" ENABLE="TRUE"/>
    </RepCategory>
  </RepType>
  <RepType TYPE="1"><RepCategory CODE="D" CAPTION="丁"><Report CLASS="{11111111-1111-1111-1111-111111111111}" CAPTION="四" ENABLE="TRUE"/></RepCategory></RepType>
</Root>)";

// A form that counts how often a reset cleared it.
class TCountingForm : public kwo::TBusinessObject {
  public:
    void Clear() override { ++clears; }
    int clears = 0;
};

class CategoryRegisterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        income_ = Ref<kwo::IBusinessObject>(new kwo::TBusinessObject);
        off_ = Ref<kwo::IBusinessObject>(new kwo::TBusinessObject);
        form_ = Ref<TCountingForm>(new TCountingForm);
        module_.traceClass = "TTestCategoryManager";
        module_.configFile = "Test_CategoryConfig.dat";
        module_.incomeManager = [this](const Guid& iid) {
            return iid == kIncome ? income_ : iid == kOff ? off_ : Ref<kwo::IBusinessObject>();
        };
        module_.formManager = [this](const Guid& iid) {
            return iid == kForm ? Ref<kwo::IBusinessObject>(form_.get()) : Ref<kwo::IBusinessObject>();
        };
        // The settings switch off the kind of kOff under its own title only.
        module_.switchedOff = [](const Guid& iid, const std::string& caption) {
            return iid == kOff && caption == "停用所得";
        };
        module_.resetKind = [this](kwo::IBusinessObject* manager) {
            if (failReset_)
                throw std::runtime_error("reset failed");
            resets_.push_back(manager);
        };
        module_.resetForm = [this] {
            if (failReset_)
                throw std::runtime_error("reset failed");
            return Ref<kwo::IBusinessObject>(form_.get());
        };
        file_ = fs::temp_directory_path() /
                (std::string("category-register-") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml");
    }
    void TearDown() override { fs::remove(file_); }

    kwo::TCategoryRegister Load(const std::string& xml) {
        std::ofstream(file_) << xml;
        return kwo::TCategoryRegister(module_, file_.string());
    }

    kwo::TCategoryModule module_;
    Ref<kwo::IBusinessObject> income_, off_;
    Ref<TCountingForm> form_;
    std::vector<kwo::IBusinessObject*> resets_;
    bool failReset_ = false;
    fs::path file_;
};

TEST_F(CategoryRegisterTest, KeepsTheEnabledReportsOfKnownManagersInDocumentOrder) {
    kwo::TCategoryRegister reg = Load(kConfig);
    Ref<kwo::IKWO_CategoryItems> incomes = reg.Categories();
    ASSERT_EQ(incomes->GetCount(), 2);  // "乙" lost its only report; the second TYPE 1 group adds "丁"
    Ref<kwo::IKWO_CategoryItem> first = incomes->GetCategoryItem(0);
    EXPECT_EQ(first->GetName(), "甲");
    EXPECT_TRUE(first->GetEnable());
    Ref<kwo::IKWO_ReportItems> reports = first->GetReportItems();
    ASSERT_EQ(reports->GetCount(), 2);
    EXPECT_EQ(reports->GetReportItem(0)->GetName(), "一");
    EXPECT_EQ(reports->GetReportItem(0)->GetNbFuncCode(), "F1");
    EXPECT_EQ(reports->GetReportItem(0)->GetManager().get(), income_.get());
    EXPECT_EQ(reports->GetReportItem(1)->GetName(), "同一管理另一名称");
    EXPECT_EQ(incomes->GetCategoryItem(1)->GetCode(), "D");

    ASSERT_EQ(reg.Forms()->GetCount(), 1);
    Ref<kwo::IKWO_ReportItems> forms = reg.Forms()->GetCategoryItem(0)->GetReportItems();
    ASSERT_EQ(forms->GetCount(), 1);
    EXPECT_EQ(forms->GetReportItem(0)->GetManager().get(), form_.get());

    // Categories are found by a code in any letter case, reports only by the exact one.
    EXPECT_EQ(incomes->IndexOfCode("aB"), 0);
    EXPECT_EQ(reports->IndexOfCode("{11111111-1111-1111-1111-111111111111}"), 0);
    EXPECT_EQ(reports->IndexOfCode("{11111111-1111-1111-1111-111111111111} "), -1);
    EXPECT_EQ(incomes->IndexOfName("丁"), 1);
    EXPECT_EQ(incomes->IndexOfName("乙"), -1);
}

TEST_F(CategoryRegisterTest, AReportAddedLaterFindsItsManagerOrNamesWhatIsMissing) {
    kwo::TCategoryRegister reg = Load("<Root/>");
    EXPECT_EQ(reg.Categories()->GetCount(), 0);
    Ref<kwo::IKWO_CategoryItem> category = reg.Forms()->AddCategoryItem();
    EXPECT_FALSE(category->GetEnable());
    Ref<kwo::IKWO_ReportItem> later = category->GetReportItems()->AddReportItem();
    later->SetName("后加");
    later->SetCode(kForm.ToString());
    EXPECT_EQ(later->GetManager().get(), form_.get());
    Ref<kwo::IKWO_ReportItem> unknown = category->GetReportItems()->AddReportItem();
    unknown->SetName("无名");
    unknown->SetCode("{00000000-0000-0000-0000-000000000001}");
    try {
        unknown->GetManager();
        ADD_FAILURE() << "no manager should be found";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "未找到[无名]相关的税项管理对象！");
    }
}

// The entries publish their fields by name, in this order, with the values the accessors hold.
TEST_F(CategoryRegisterTest, TheEntriesPublishTheirFieldsInOrder) {
    kwo::TCategoryRegister reg = Load("<Root/>");
    Ref<kwo::IKWO_CategoryItem> category = reg.Forms()->AddCategoryItem();
    category->SetName("附表");
    category->SetCode("F");
    Ref<kwo::IKWO_ReportItem> report = category->GetReportItems()->AddReportItem();
    report->SetName("附表一");
    report->SetCode(kForm.ToString());
    report->SetEnable(true);
    report->SetNbFuncCode("F9");
    auto published = [](kwo::IBusinessObject* entry) {
        std::vector<std::string> out;
        for (int i = 0; i < entry->GetPropCount(); ++i)
            out.push_back(entry->GetPropName(i) + "=" + entry->GetPropText(i));
        return out;
    };
    EXPECT_EQ(published(report.get()), (std::vector<std::string>{"Name=附表一", "Code=" + kForm.ToString(),
                                                                 "Enable=1", "NbFuncCode=F9"}));
    EXPECT_EQ(published(category.get()), (std::vector<std::string>{"Name=附表", "Code=F", "Enable=1"}));
}

TEST_F(CategoryRegisterTest, AnUnreadableConfigurationGivesEmptyListsAndTheRegisterStillResets) {
    kwo::TCategoryRegister broken = Load(R"(<Root><RepType TYPE="1"><RepCategory CODE="A" CAPTION="甲">
      <Report CLASS="{11111111-1111-1111-1111-111111111111}" CAPTION="一" ENABLE="TRUE"/>)");
    EXPECT_EQ(broken.Categories()->GetCount(), 0);
    kwo::TCategoryRegister missing(module_, (file_.string() + ".none"));
    EXPECT_EQ(missing.Categories()->GetCount(), 0);

    bool cleared = false;
    EXPECT_EQ(missing.ReSet([&] { cleared = true; }), 0);
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(resets_.empty());
    EXPECT_EQ(form_->clears, 1);

    // A step that fails stops the reset before the declare manager is cleared.
    failReset_ = true;
    cleared = false;
    EXPECT_EQ(missing.ReSet([&] { cleared = true; }), -1);
    EXPECT_FALSE(cleared);
}

// A reset takes the managers of the configured reports in their order, then clears the form; a manager
// that fails stops it before the form and the declare manager.
TEST_F(CategoryRegisterTest, AResetDropsTheConfiguredKindsInOrderThenTheForm) {
    kwo::TCategoryRegister reg = Load(kConfig);
    bool cleared = false;
    EXPECT_EQ(reg.ReSet([&] { cleared = true; }), 0);
    EXPECT_EQ(resets_, (std::vector<kwo::IBusinessObject*>{income_.get(), off_.get(), income_.get()}));
    EXPECT_EQ(form_->clears, 1);
    EXPECT_TRUE(cleared);

    failReset_ = true;
    cleared = false;
    EXPECT_EQ(reg.ReSet([&] { cleared = true; }), -1);
    EXPECT_EQ(resets_.size(), 3u);
    EXPECT_EQ(form_->clears, 1);
    EXPECT_FALSE(cleared);
}

// Asked for the enabled ones only, the managers of switched-off reports and of a category left without
// an enabled report are passed over.
TEST_F(CategoryRegisterTest, TheEnabledManagersLeaveOutTheSwitchedOffReports) {
    kwo::TCategoryRegister reg = Load(kConfig);
    Ref<kwo::IKWO_CategoryItems> incomes = reg.Categories();
    incomes->GetCategoryItem(0)->GetReportItems()->GetReportItem(0)->SetEnable(false);
    incomes->GetCategoryItem(1)->GetReportItems()->GetReportItem(0)->SetEnable(false);
    EXPECT_EQ(kwo::ConfiguredManagers(incomes.get(), true), (std::vector<Ref<kwo::IBusinessObject>>{off_}));
    EXPECT_EQ(kwo::ConfiguredManagers(incomes.get()).size(), 3u);
}

}  // namespace
