#pragma once
// Each test runs with its own data folder and a fresh service library with the real global services
// (corehub: database, dictionaries, spreadsheet service) over an encrypted database that carries the
// shipped schema and resources (the form's template among them), agent 7 as the current agent and the
// income month 202406. The payees come from a real payee manager registered in the factory; the
// calculation and income tables are filled with SQL, and the written form is read back through the
// spreadsheet service.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"
#include "testing/RecordingView.h"
#include "withholding/declare/YKYJDeclareInfo.h"
#include "withholding/declare/forms/FormLayout.h"
#include "withholding/declare/forms/GenerateReport.h"
#include "withholding/items/CategoryManager.h"

namespace ykyj_forms_test {

namespace fs = std::filesystem;
using kwo::Ref;

using Columns = std::vector<std::pair<std::string, std::string>>;

using kwo_test::TRecordingView;

class FormsTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("ykyj-forms");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "forms");
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        factory_ = ServiceFactory();
        ASSERT_EQ(kwo_test::StartHub(kAgent, kMonth, "", hub_, db_), "");
        ASSERT_EQ(kwo_test::StartPayeeService(db_.get(), kAgent, nsr_), "");
        file_ = (dir_ / "申报表.xlsx").string();
    }
    void TearDown() override {
        nsr_ = nullptr;
        kwo::ReleaseCategoryManagers();
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        factory_ = nullptr;
        kwo_test::ClearHubEnvironment(dir_);
    }

    void AddPayee(const std::string& nsrid) {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM("张" + nsrid);
        p->SetZZLX("201");
        p->SetZZHM("11010519800101" + nsrid);
        p->SetNSRSBH("SB" + nsrid);
        p->SetGJ("156");
        p->SetSFGY(10);
        nsr_->GetAllNsrItems()->AddNsrItem(p.get());
    }

    // One row of a table of the agent's month; `columns` adds to (or overrides) the key columns.
    void Put(const std::string& table, const std::string& nsrid, const std::string& sdxm, Columns columns) {
        Columns all = {{"KJYWRID", std::to_string(kAgent)},
                       {"SDYF", std::string("'") + kMonth + "'"},
                       {"SDXM", "'" + sdxm + "'"}};
        if (!nsrid.empty())
            all.emplace_back("NSRID", "'" + nsrid + "'");
        for (auto& c : columns) {
            bool replaced = false;
            for (auto& a : all)
                if (a.first == c.first) {
                    a.second = c.second;
                    replaced = true;
                }
            if (!replaced)
                all.push_back(std::move(c));
        }
        std::string names, values;
        for (const auto& [name, value] : all) {
            names += (names.empty() ? "" : ", ") + name;
            values += (values.empty() ? "" : ", ") + value;
        }
        Exec("INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")");
    }
    // The dates every income row carries.
    static Columns Item(Columns columns) {
        columns.emplace_back("QSRQ", "'2024-06-01'");
        columns.emplace_back("ZZRQ", "'2024-06-30'");
        return columns;
    }

    // A wage payee with the calculation result and the period's item.
    void Wage(const std::string& nsrid, const std::string& sl = "3") {
        AddPayee(nsrid);
        Put("KWO_YKYJ_GZXJFCB", nsrid, "0101",
            {{"SRE", "10000"}, {"SL", sl}, {"YNSSDE", "5000"}, {"YNSE", "150"}});
        Put("KWO_YKYJ_GZXJB", nsrid, "0101", Item({{"SRE", "10000"}}));
    }
    void Bonus(const std::string& nsrid, const std::string& sl = "3") {
        AddPayee(nsrid);
        Put("KWO_YKYJ_QNJMXJSB", nsrid, "0103", {{"SL", sl}, {"YNSSDE", "20000"}, {"YNSE", "600"}});
        Put("KWO_YKYJ_QNJMXB", nsrid, "0103", Item({{"SRE", "20000"}}));
    }

    int Export(TRecordingView* view = nullptr) {
        Ref<kwo::IYKYJDeclareInfo> info(new kwo::TYKYJDeclareInfo);
        kwo::TKWO_YKYJ_GenerateReport generator;
        const int result = generator.GenerateReport(info.get(), file_, view);
        message_ = generator.GetErrorInfo()->GetErrorMsg();
        return result;
    }

    // The written form's sheet, read back through a spreadsheet service of its own.
    Ref<kwo::IExcelSheet> ReadBack() {
        reader_ = kwo::NewExcelService();
        EXPECT_TRUE(reader_->LoadFromFile(file_)) << reader_->GetLastErrorText();
        Ref<kwo::IExcelSheets> sheets = reader_->GetSheets();
        for (int i = 0; i < sheets->GetCount(); ++i) {
            Ref<kwo::IExcelSheet> sheet = sheets->GetSheet(i);
            if (sheet->GetName() == kwo::kDeclareFormSheet)
                return sheet;
        }
        ADD_FAILURE() << "no sheet " << kwo::kDeclareFormSheet;
        return {};
    }
    static double Number(kwo::IExcelSheet* sheet, int col, int row) {
        return sheet->GetCellNumber(col, row).value_or(0);
    }

    fs::path dir_;
    std::string file_;
    std::string message_;
    kwo::IServiceFactory* factory_ = nullptr;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::TTaxNsrManager> nsr_;
    Ref<kwo::IExcelService> reader_;
};

}  // namespace ykyj_forms_test
