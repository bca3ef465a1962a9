#pragma once
// The declaration files' test world (real encrypted database with the shipped schema, agent 7, month
// 202406, a real payee manager and the real global services) with the relief and insurance managers
// registered as the module registers them, and dictionaries that open the summary declaration of
// "0499" and carry a relief item. Rows go straight into the calculation and income tables.

#include <pugixml.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/dictionaries/CodeDictService.h"
#include "testing/RuleDictionaries.h"
#include "withholding/calc/insurance/InsuranceRegistration.h"
#include "withholding/calc/reliefs/ReliefsRegistration.h"
#include "withholding/declare/YKYJDeclareInfo.h"
#include "withholding/declare/documents/YKYJReportFileGenerator.h"
#include "withholding/declare/files/tests/FilesFixture.h"

namespace ykyj_documents_test {

using kwo::Amount;
using kwo::Ref;
using ykyj_files_test::A;
namespace fs = std::filesystem;

inline constexpr const char* kOutsideGbk = "\xF0\xA0\x80\x80";  // U+20000, a CJK character GBK lacks
inline constexpr const char* kRelief = "SXA031901000";
inline constexpr const char* kReliefNature = "0099012799";

// The generator with its document writers and clock open to the tests.
class TTestGenerator : public kwo::TYKYJReportFileGenerator {
  public:
    kwo::DateTime now = *kwo::DateTime::FromParts(2024, 7, 5, 9, 30, 15, 123);

  protected:
    kwo::DateTime Now() override { return now; }
    std::string GetMacAddressList() override { return "AA-AA-AA-AA-AA-01\n"; }
    bool IsAppVerTypeNot10() override { return false; }
};

class DocumentsTest : public ykyj_files_test::FilesTest {
  protected:
    using Values = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override {
        FilesTest::SetUp();
        if (HasFatalFailure())
            return;
        kwo_test::RegisterRuleDictionaries(
            kMonth, {{"hzsbktxx", R"({"hzsbktxxLb":[{"sdxm":"0499"},{"sdxm":"O'1"}]})"},
                     {"jmxxyhGz",
                      R"({"jmxxLb":[{"jmsxdm":"SXA031901000","jmsxmc":"其他减免","jmlx":"1","sdxmdm":"0100",
                    "jmxzLb":[{"jmxzdm":"0099012799","jmxzmc":"其他减免性质","yxbz":"Y"}]}]})"}});
        kwo::kReliefsClasses.Register();
        kwo::kInsuranceClasses.Register();
        info_ = Ref<kwo::TYKYJDeclareInfo>(new kwo::TYKYJDeclareInfo({kMonth, "202407", kAgent, "A007"}));
        temp_ = hub_->GetSubAppInfo()->GetTempPath();
    }
    void TearDown() override {
        kwo::ReleaseCategoryManagers();
        kwo::kInsuranceClasses.Unregister();
        kwo::kReliefsClasses.Unregister();
        FilesTest::TearDown();
    }

    // A row of a table with the agent and month; every value bound as text.
    void Insert(const std::string& table, Values values) {
        values.insert(values.begin(), {{"KJYWRID", std::to_string(kAgent)}, {"SDYF", kMonth}});
        std::string columns, names;
        for (size_t i = 0; i < values.size(); ++i) {
            columns += (i ? ", " : "") + values[i].first;
            names += (i ? ", :P" : ":P") + std::to_string(i);
        }
        Ref<kwo::IDBCommand> cmd = db_->NewCommand();
        cmd->SetSQL("INSERT INTO " + table + " (" + columns + ") VALUES (" + names + ")");
        for (size_t i = 0; i < values.size(); ++i)
            cmd->GetParams()->ParamByName("P" + std::to_string(i))->SetAsString(values[i].second);
        ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
    }
    // An income row of a kind's table (the period and a unique id given).
    void Income(const std::string& table, const std::string& nsrid, const std::string& sdxm, Values values,
                const std::string& wyid = "") {
        values.insert(values.begin(),
                      {{"NSRID", nsrid},
                       {"SDXM", sdxm},
                       {"WYID", wyid.empty() ? nsrid + sdxm + std::to_string(++serial_) : wyid},
                       {"QSRQ", "2024-06-01"},
                       {"ZZRQ", "2024-06-30"}});
        Insert(table, std::move(values));
    }
    void Calc(const std::string& table, const std::string& nsrid, const std::string& sdxm, Values values) {
        values.insert(values.begin(), {{"NSRID", nsrid}, {"SDXM", sdxm}});
        Insert(table, std::move(values));
    }

    bool Generate(TTestGenerator& g) {
        std::vector<std::string> files;
        return g.GenerateReportFile(info_.get(), files, nullptr);
    }
    // A written document, parsed; the raw text in `raw`.
    pugi::xml_document Document(const std::string& name, std::string* raw = nullptr) {
        const std::string text = kwo::LoadStringFromFile(temp_ + name);
        if (raw)
            *raw = text;
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(text.c_str())) << name;
        return doc;
    }
    static std::vector<std::string> ChildNames(pugi::xml_node node) {
        std::vector<std::string> names;
        for (pugi::xml_node child : node.children())
            names.emplace_back(child.name());
        return names;
    }

    Ref<kwo::TYKYJDeclareInfo> info_;
    std::string temp_;
    int serial_ = 0;
};

}  // namespace ykyj_documents_test
