// The classified income kinds' managers and the month's declaration over a real encrypted database
// with the shipped schema and layouts, and the local bureau peer over HTTPS: rows made, computed and
// saved with the upsert, a refused row among written ones, a month cleared in blocks, the totals, and
// the month declared, fed back and refused for an unregistered payee.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "bureau/BureauPeer.h"
#include "bureau/testing/TestCertificates.h"
#include "classified/service/CategoryManager.h"
#include "classified/service/DonationManager.h"
#include "classified/service/FLSDDeclareInfo.h"
#include "classified/service/FLSDDeclareManager.h"
#include "classified/service/FLSDGQZRFBManager.h"
#include "classified/service/FLSDKinds.h"
#include "classified/service/FLSDRegistration.h"
#include "classified/service/FLSDReportFileGenerator.h"
#include "classified/service/KindManagers.h"
#include "classified/service/ReliefManager.h"
#include "classified/service/TaxItems.h"
#include "declaring/RegistrationCheck.h"
#include "declaring/equity/GQZRFBDocument.h"
#include "declaring/testing/DeclaringModuleTest.h"
#include "declaring/testing/DeclaringPeerHost.h"
#include "declaring/testing/DeclaringTesting.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PayeeBindingCases.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/CodeDictService.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "payees/testing/StoredPayee.h"
#include "testing/DatabaseTest.h"
#include "testing/FileText.h"
#include "testing/RuleDictionaries.h"

namespace {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

Amount A(const char* text) {
    return *Amount::Parse(text);
}

using TTestGenerator = kwo_declaring_test::TBridgeFreeGenerator<kwo::TFLSDReportFileGenerator>;

class FLSDTest : public kwo_test::DeclaringModuleTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";
    static constexpr const char* kAgentCode = "91350200XXXX";

  protected:
    void SetUp() override {
        StartModule({{"flsd-managers",
                      "flsd",
                      kwo::TKWO_FLSD_DeclareInfo::kBBLB,
                      [] { return std::make_unique<TTestGenerator>(); },
                      {"SB0702",
                       "BDA0611065",
                       "A061005018",
                       {kwo::kFLSDDocument, kwo::kFLSDReliefDocument, kwo::kGQZRDocument}}},
                     kwo::RegisterFLSDClasses,
                     {kwo::IKWO_FLSD_DeclareManager::IID, kwo::IKWO_FLSD_TaxItemManagerLGH::IID,
                      kwo::IKWO_FLSD_TaxItemManagerCCZL::IID, kwo::IKWO_FLSD_TaxItemManagerPMSD::IID,
                      kwo::IKWO_FLSD_TaxItemManagerGQZR::IID, kwo::IKWO_FLSD_TaxItemManagerCCZR::IID,
                      kwo::IKWO_FLSD_TaxItemManagerORSD::IID, kwo::IKWO_FLSD_TaxItemManagerQTSD::IID,
                      kwo::IKWO_FLSD_TaxItemManagerSYYL::IID, kwo::IKWO_FLSD_JZXXManager::IID,
                      kwo::IKWO_FLSD_JMXXManager::IID, kwo::IFLSD_GQZRFB_Manager::IID},
                     kAgent,
                     kAgentCode,
                     "测试扣缴单位<&>",
                     kMonth});
    }

    void TearDown() override { StopModule(kwo::UnregisterFLSDClasses); }

    void AddPayee(const std::string& nsrid, const std::string& name, bool registered = true) {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM(name);
        p->SetZZLX("201");
        p->SetZZHM("11010119900101" + nsrid);
        p->SetGJ("156");
        kwo::NsrMonthStateData month;
        month.sdyf = kMonth;
        p->MonthStates().push_back(month);
        ASSERT_EQ(kwo_test::AddStoredPayee(nsr_.get(), db_.get(), p.get(), registered), "");
    }

    // A computed row of the manager's kind for the payee.
    template <class Manager>
    Ref<kwo::IKWO_FLSD_TaxItem> Row(Manager& m, const std::string& nsrid, const char* sre) {
        Ref<kwo::IKWO_FLSD_TaxItem> row;
        EXPECT_EQ(m->NewTaxItem(row), 0) << m->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(m->UpdateNsrInfo(nsrid, row.get(), 1, true), 0) << m->GetErrorInfo()->GetErrorMsg();
        row->SetSRE(A(sre));
        EXPECT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
        return row;
    }

    // Incidental income of 3000 with a limited donation of 1000, saved for each payee.
    std::vector<Ref<kwo::IKWO_FLSD_TaxItem>> SaveDonatingRows(std::initializer_list<const char*> payees) {
        auto m = kwo::GetKWO_FLSD_TaxItemManagerORSD();
        std::vector<Ref<kwo::IKWO_FLSD_TaxItem>> saved;
        Ref<kwo::IKWO_FLSD_TaxItems> rows = m->NewTaxItems();
        for (const char* payee : payees) {
            Ref<kwo::IKWO_FLSD_TaxItem> row = Row(m, payee, "3000");
            row->SetSJJZE(A("1000"));
            row->SetTagValue("COL_USERCHANGE", "SJJZE");
            EXPECT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
            rows->AddTaxItem(row.get());
            saved.push_back(row);
        }
        EXPECT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        return saved;
    }

    // A save report, written as GBK.
    static std::string ReadReport(const std::string& file) {
        return kwo::GbkToUtf8(kwo_test::ReadWholeFile(file)).value_or("");
    }
    Ref<kwo::IKWO_FLSD_DeclareManager> Declare() { return kwo::GetKWO_FLSD_DeclareManager(); }
};

TEST_F(FLSDTest, ARowIsBoundToItsPayeeOrRefusedInTheManagerAndInTheRow) {
    kwo_declaring_test::AddPayeeOfLaterMonths(nsr_->GetAllNsrItems().get(), "张后", "201",
                                              "110105198001010001");
    auto m = kwo::GetKWO_FLSD_TaxItemManagerORSD();
    Ref<kwo::IKWO_FLSD_TaxItem> row;
    kwo_declaring_test::PayeeBindingProbe probe;
    probe.bind = [&](const std::string& key, bool byPayeeId) {
        EXPECT_EQ(m->NewTaxItem(row), 0);
        return m->UpdateNsrInfo(key, row.get(), 3, byPayeeId);
    };
    probe.rebind = [&](const std::string& key, bool byPayeeId) {
        return m->UpdateNsrInfo(key, row.get(), 3, byPayeeId);
    };
    probe.managerError = [&] { return m->GetErrorInfo(); };
    probe.rowErrors = [&] { return row->GetErrorInfo()->GetErrorMsg(); };
    probe.rowName = [&] { return row->GetXM(); };
    kwo_declaring_test::ExpectPayeeBindings(
        probe, kwo_declaring_test::PayeeBindingTable("201_110105198001010001", "张后", kMonth));
}

TEST_F(FLSDTest, RowsAreSavedWithTheUpsertAndAFailedRowLeavesTheOthersWritten) {
    AddPayee("PA", "O'Brien 张");
    AddPayee("PB", "李四");
    AddPayee("PC", "王五");
    auto m = kwo::GetKWO_FLSD_TaxItemManagerCCZL();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Init(), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(m->GetTableName(), "KWO_FLSD_MXB");

    // The second row fails in the database; the first and third are written and reported.
    Exec(
        "CREATE TRIGGER refuse_pb BEFORE INSERT ON KWO_FLSD_MXB WHEN NEW.NSRID = 'PB' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Ref<kwo::IKWO_FLSD_TaxItems> rows = m->NewTaxItems();
    rows->AddTaxItem(Row(m, "PA", "4000").get());
    rows->AddTaxItem(Row(m, "PB", "5000").get());
    rows->AddTaxItem(Row(m, "PC", "5000").get());
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(m->GetErrorInfo()->GetErrorCode(), 2);
    const std::string report = ReadReport(m->GetErrorInfo()->GetErrorMsg());
    EXPECT_NE(report.find("共处理[3]条信息，其中新增[2]条，修改[0]条，删除[0]条。"), std::string::npos)
        << report;
    EXPECT_NE(report.find("新增出错:"), std::string::npos) << report;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_MXB"), "2");
    EXPECT_EQ(rows->GetTaxItem(0)->GetTagValue("SAVERESULT"), "1");
    EXPECT_EQ(rows->GetTaxItem(1)->GetTagValue("SAVERESULT"), "");

    // Leasing 4000 deducts 800 and taxes 3200 at 20 %; 5000 deducts a fifth.
    Ref<kwo::IKWO_FLSD_TaxItems> loaded = m->NewTaxItems();
    ASSERT_EQ(m->LoadObjects(loaded.get(), true, nullptr, nullptr, nullptr, false), 0);
    ASSERT_EQ(loaded->GetCount(), 2);
    const int a = loaded->IndexOfNSRID("pa");
    ASSERT_GE(a, 0);
    Ref<kwo::IKWO_FLSD_TaxItem> pa = loaded->GetTaxItem(a);
    EXPECT_EQ(pa->GetYNSSDE(), A("3200"));
    EXPECT_EQ(pa->GetYNSE(), A("640"));
    EXPECT_EQ(pa->GetXM(), "O'Brien 张");
    EXPECT_EQ(m->GetDisplayTextByProp(pa.get(), "SDYF"), "2024年06月");
    EXPECT_EQ(m->CurrentTotalYNSE(), A("1440"));
    EXPECT_EQ(m->CurrentTotalRS(), 2);

    // An insert of a stored key is an update, and so is a key repeated in one list.
    Exec("DROP TRIGGER refuse_pb");
    Ref<kwo::IKWO_FLSD_TaxItems> again = m->NewTaxItems();
    again->AddTaxItem(Row(m, "PA", "5000").get());
    again->AddTaxItem(Row(m, "PB", "4000").get());
    again->AddTaxItem(Row(m, "PB", "5000").get());
    ASSERT_EQ(m->SaveObjects(again.get(), "SAVETYPE=INSERT;", nullptr), 0);
    const std::string second = ReadReport(m->GetErrorInfo()->GetErrorMsg());
    EXPECT_NE(second.find("共处理[3]条信息，其中新增[1]条，修改[2]条，删除[0]条。"), std::string::npos)
        << second;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_MXB"), "3");
    EXPECT_EQ(Scalar("SELECT YNSE FROM KWO_FLSD_MXB WHERE NSRID = 'PA'"), "800");
    EXPECT_EQ(m->CurrentTotalYNSE(), A("2400"));

    // The month's record follows the rows.
    Ref<kwo::IKWO_DeclareInfo> record = Declare()->GetCurrentDeclareInfo();
    ASSERT_TRUE(record) << Declare()->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(record->GetSBRS(), 3);
    EXPECT_EQ(record->GetYNSE(), A("2400"));

    EXPECT_EQ(m->SaveObjects(again.get(), "SAVETYPE=COPY;", nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002009);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "设置保存数据集出错，不支持的保存类型参数[COPY]！");
    Ref<kwo::IKWO_FLSD_TaxItems> none = m->NewTaxItems();
    EXPECT_EQ(m->SaveObjects(none.get(), "SAVETYPE=DELETE;", nullptr), 6);
}

TEST_F(FLSDTest, AMonthIsClearedInBlocksForItsKindOnly) {
    for (const char* id : {"P1", "P2", "P3", "P4", "P5"})
        AddPayee(id, std::string("人") + id);
    auto leasing = kwo::GetKWO_FLSD_TaxItemManagerCCZL();
    auto incidental = kwo::GetKWO_FLSD_TaxItemManagerORSD();
    ASSERT_TRUE(leasing && incidental);
    Ref<kwo::IKWO_FLSD_TaxItems> rows = leasing->NewTaxItems();
    for (const char* id : {"P1", "P2", "P3", "P4", "P5"})
        rows->AddTaxItem(Row(leasing, id, "1000").get());
    ASSERT_EQ(leasing->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0);
    Ref<kwo::IKWO_FLSD_TaxItems> other = incidental->NewTaxItems();
    other->AddTaxItem(Row(incidental, "P1", "3000").get());
    ASSERT_EQ(incidental->SaveObjects(other.get(), "SAVETYPE=INSERT;", nullptr), 0);

    auto* manager = dynamic_cast<kwo::TKWO_FLSD_TaxItemManager*>(leasing.get());
    ASSERT_TRUE(manager);
    manager->SetDeleteBlockSize(2);
    Ref<kwo::IKWO_FLSD_TaxItems> empty = leasing->NewTaxItems();
    ASSERT_EQ(leasing->SaveObjects(empty.get(), "SAVETYPE=DELFFYF;", nullptr), 0)
        << leasing->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_MXB"), "1");
    EXPECT_EQ(Scalar("SELECT SDXM FROM KWO_FLSD_MXB"), "1001");
    EXPECT_EQ(Declare()->GetCurrentDeclareInfo()->GetSBRC(), 1);
    EXPECT_EQ(leasing->SaveObjects(empty.get(), "SAVETYPE=DELETEBySJLY;DELSJLY=3;", nullptr), -1);
    EXPECT_EQ(leasing->GetErrorInfo()->GetErrorMsg(), "数据来源不是整数！");
}

// A listed agent's dividend of 10,000 on shares held more than a year is exempt since 2015-09-08: the
// row is stored, and the month's document states it, with the whole dividend as exempt income and no
// tax; one held six months is taxed on half of it at 20 %, 1,000.00.
TEST_F(FLSDTest, AnExemptDividendIsDeclaredAsExemptIncome) {
    AddPayee("PA", "张三");
    AddPayee("PB", "李四");
    kwo::GetKjywrInfo()->SetSFSS(true);
    auto m = kwo::GetKWO_FLSD_TaxItemManagerLGH();
    ASSERT_TRUE(m);
    Ref<kwo::IKWO_FLSD_TaxItems> rows = m->NewTaxItems();
    for (auto [payee, months] : {std::pair{"PA", "13"}, {"PB", "6"}}) {
        Ref<kwo::IKWO_FLSD_TaxItem> row = Row(m, payee, "10000");
        ASSERT_TRUE(row->SetPropTextByName("CGYFS", months));
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
        rows->AddTaxItem(row.get());
    }
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(
        Scalar("SELECT SRE || ',' || MSSD || ',' || YNSSDE || ',' || YNSE FROM KWO_FLSD_MXB WHERE NSRID = "
               "'PA'"),
        "10000,10000,0,0");

    TTestGenerator generator;
    std::vector<std::string> files;
    Ref<kwo::IKWO_DeclareInfo> record = Declare()->GetCurrentDeclareInfo();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetYNSE(), A("1000"));
    ASSERT_TRUE(generator.GenerateReportFile(record.get(), files, nullptr))
        << generator.GetErrorInfo()->GetErrorMsg();
    pugi::xml_document main;
    ASSERT_TRUE(main.load_file(generator.GetFileList()[0].c_str()));
    std::map<std::string, std::string> lines;
    for (pugi::xml_node line : main.document_element().child("body").child("flsddkdjbgbMxLb").children())
        lines[line.child_value("nsrxm")] = std::string(line.child_value("sre")) + "," +
                                           line.child_value("mssr") + "," + line.child_value("ynssde") + "," +
                                           line.child_value("ynse");
    EXPECT_EQ(lines, (std::map<std::string, std::string>{{"张三", "10000,10000,0,0"},
                                                         {"李四", "10000,0,5000,1000"}}));
    EXPECT_STREQ(main.document_element().child("body").child("flsddkdjbgbMxHj").child_value("hjMssr"),
                 "10000.00");
}

TEST_F(FLSDTest, TheMonthIsDeclaredOverThePeerAndAnUnregisteredPayeeStopsItBeforeTheLock) {
    AddPayee("PA", "张三");
    AddPayee("PB", "李四", false);
    auto m = kwo::GetKWO_FLSD_TaxItemManagerORSD();
    ASSERT_TRUE(m);
    Ref<kwo::IKWO_FLSD_TaxItems> rows = m->NewTaxItems();
    rows->AddTaxItem(Row(m, "PA", "3000").get());
    rows->AddTaxItem(Row(m, "PB", "5000").get());
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0);

    Ref<kwo::IKWO_DeclareInfo> record = Declare()->GetCurrentDeclareInfo();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetBBLB(), "SB0702");
    EXPECT_EQ(record->GetYNSE(), A("1600"));
    EXPECT_TRUE(Declare()->CanDeclare()) << Declare()->GetErrorInfo()->GetErrorMsg();

    // PB was never reported to the bureau: nothing is locked, written or sent.
    EXPECT_EQ(Declare()->Declare(record.get(), nullptr), -1);
    EXPECT_EQ(Declare()->GetErrorInfo()->GetErrorMsg(), kwo::kUnreportedPayeesText);
    kwo_declaring_test::ExpectDeclareState(Declare()->LoadData(kMonth).get(), 1, 0, 0, -2);
    EXPECT_TRUE(host_.Peer().Declarations().Received().empty());

    Exec("UPDATE NSRJCXXZB SET ZZRDJXH = 'DJPB' WHERE NSRID = 'PB'");
    ASSERT_EQ(Declare()->Declare(record.get(), nullptr), 0) << Declare()->GetErrorInfo()->GetErrorMsg();
    kwo_declaring_test::ExpectDeclareState(record.get(), 2, 5, 0, -2);
    const auto received = host_.Peer().Declarations().Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].bblb, "SB0702");
    EXPECT_EQ(received[0].documents,
              (std::vector<std::string>{kwo::kFLSDDocument, kwo::kFLSDReliefDocument}));
    // A sent month refuses a second declaration.
    EXPECT_EQ(Declare()->Declare(record.get(), nullptr), -1);

    ASSERT_EQ(Declare()->FeedBack(record.get(), nullptr), 0) << Declare()->GetErrorInfo()->GetErrorMsg();
    kwo_declaring_test::ExpectDeclareState(record.get(), 2, 3, 0, -2);
    kwo_declaring_test::ExpectSameValues(Declare()->LoadData(kMonth).get(), record.get());
    // A declared month keeps what was sent when its rows change.
    Ref<kwo::IKWO_FLSD_TaxItems> more = m->NewTaxItems();
    more->AddTaxItem(Row(m, "PA", "10000").get());
    ASSERT_EQ(m->SaveObjects(more.get(), "SAVETYPE=INSERT;", nullptr), 0);
    EXPECT_EQ(Declare()->LoadData(kMonth)->GetYNSE(), A("1600"));

    // The amendment backs the month's rows up by their columns and revokes back to them.
    ASSERT_EQ(Declare()->StartAmend(record.get(), nullptr), 0) << Declare()->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(record->GetSBCS(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_MXBBG WHERE SDYF = '202406'"), "2");
    Exec("DELETE FROM KWO_FLSD_MXB");
    ASSERT_EQ(Declare()->RevokeAmend(record.get(), nullptr), 0) << Declare()->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(record->GetSBCS(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_MXB"), "2");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_MXBBG"), "0");

    // The invalidation waits for its feedback.
    ASSERT_EQ(Declare()->InvalidDeclare(record.get(), nullptr), 0)
        << Declare()->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(record->GetZFBZ(), 2);
}

TEST_F(FLSDTest, TheKindsSheetIsImportedRowByRowAndExportedAgain) {
    AddPayee("PA", "张三");
    AddPayee("PB", "李四");
    auto m = kwo::GetKWO_FLSD_TaxItemManagerORSD();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Init(), 0);
    // A sheet made from the kind's template: its header, then the rows a clerk typed.
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(m->GetTempletFileName())) << m->GetTempletFileName();
    Ref<kwo::IExcelSheet> sheet = excel->GetActiveSheet();
    int kind = -1, number = -1, item = -1, income = -1;
    for (int c = 0; c < sheet->GetColCount(); ++c) {
        const std::string text = sheet->GetCellText(c, 0);
        if (text == "*证照类型")
            kind = c;
        else if (text == "*证照号码")
            number = c;
        else if (text == "*所得项目")
            item = c;
        else if (text == "本期收入")
            income = c;
    }
    ASSERT_TRUE(kind >= 0 && number >= 0 && item >= 0 && income >= 0);
    struct Line {
        const char* zzhm;
        const char* sre;
    };
    const Line lines[] = {
        {"11010119900101PA", "1,234.56"}, {"11010119900101PB", "12abc"}, {"11010119900101PX", "100"}};
    for (int r = 0; r < 3; ++r) {
        sheet->SetCellText(kind, r + 1, "居民身份证");
        sheet->SetCellText(number, r + 1, lines[r].zzhm);
        sheet->SetCellText(item, r + 1, "偶然所得");
        sheet->SetCellText(income, r + 1, lines[r].sre);
    }
    const std::string file = (dir_ / "偶然所得导入.xlsx").string();
    ASSERT_TRUE(excel->SaveToFile(file));

    Ref<kwo::IKWO_FLSD_TaxItems> imported = m->NewTaxItems();
    ASSERT_EQ(m->ImportObjects(imported.get(), file, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(imported->GetCount(), 1);
    EXPECT_EQ(imported->GetTaxItem(0)->GetSRE(), A("1234.56"));
    EXPECT_EQ(imported->GetTaxItem(0)->GetYNSE(), A("246.91"));
    const std::string report = ReadReport(m->GetErrorInfo()->GetErrorMsg());
    EXPECT_NE(report.find("共读取[3]条信息，其中[1]条信息正确，可以导入。"), std::string::npos) << report;
    EXPECT_NE(report.find("[12abc]不是正确的金额。"), std::string::npos) << report;
    EXPECT_NE(report.find("11010119900101PX"), std::string::npos) << report;

    // The same workbook named ".et" is read by its content.
    const std::string et = (dir_ / "偶然所得导入.et").string();
    fs::copy_file(file, et);
    Ref<kwo::IKWO_FLSD_TaxItems> fromEt = m->NewTaxItems();
    ASSERT_EQ(m->ImportObjects(fromEt.get(), et, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(fromEt->GetCount(), 1);

    // A sheet of another kind is refused as a whole.
    auto leasing = kwo::GetKWO_FLSD_TaxItemManagerCCZL();
    Ref<kwo::IKWO_FLSD_TaxItems> none = leasing->NewTaxItems();
    EXPECT_EQ(leasing->ImportObjects(none.get(), file, nullptr), -1);
    EXPECT_EQ(leasing->GetErrorInfo()->GetErrorMsg(),
              "您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。");

    Ref<kwo::IExportInfo> info = m->NewTaxExportInfo();
    info->SetFileType(1);
    info->SetFileName((dir_ / "导出.xlsx").string());
    info->GetItems()->Add(imported->GetTaxItem(0).get());
    ASSERT_EQ(m->ExportObjects(info.get(), nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IExcelService> back = kwo::NewExcelService();
    ASSERT_TRUE(back->LoadFromFile((dir_ / "导出.xlsx").string()));
    EXPECT_EQ(back->GetActiveSheet()->GetCellText(1, 1), "张三");
}

TEST_F(FLSDTest, AWholeColumnIsChangedOnCopiesAndAZeroDivisorChangesNothing) {
    AddPayee("PA", "张三");
    AddPayee("PB", "李四");
    auto m = kwo::GetKWO_FLSD_TaxItemManagerCCZL();
    ASSERT_TRUE(m);
    Ref<kwo::IKWO_FLSD_TaxItems> rows = m->NewTaxItems();
    rows->AddTaxItem(Row(m, "PA", "4000").get());
    rows->AddTaxItem(Row(m, "PB", "5000").get());
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0);

    EXPECT_EQ(m->ModifyEntireColumn(rows.get(), "÷", nullptr, "0", "本期收入"), -1);
    EXPECT_EQ(rows->GetTaxItem(0)->GetSRE(), A("4000"));
    EXPECT_EQ(Scalar("SELECT SUM(SRE) FROM KWO_FLSD_MXB"), "9000");

    ASSERT_EQ(m->ModifyEntireColumn(rows.get(), "×", nullptr, "2", "本期收入"), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(rows->GetTaxItem(0)->GetSRE(), A("8000"));
    EXPECT_EQ(rows->GetTaxItem(0)->GetYNSE(), A("1280"));
    EXPECT_EQ(rows->GetTaxItem(1)->GetYNSE(), A("1600"));
    EXPECT_EQ(Scalar("SELECT SUM(YNSE) FROM KWO_FLSD_MXB"), "2880");
    EXPECT_EQ(m->ModifyEntireColumn(rows.get(), "^", nullptr, "2", "本期收入"), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002040);
}

TEST_F(FLSDTest, DonationsAreCheckedSavedAndTheUnmatchedOnesCleared) {
    AddPayee("PA", "张三");
    AddPayee("PB", "李四");
    // Incidental income 3000 with a limited donation of 1000 deducts 900 of it.
    std::vector<Ref<kwo::IKWO_FLSD_TaxItem>> saved = SaveDonatingRows({"PA"});
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->GetZYKCJZE(), A("900"));
    // PB's donation is left from a row that no longer deducts one.
    Exec(
        "INSERT INTO KWO_FLSD_JZMXB (KJYWRID, NSRID, SDYF, XMMC, SJZDWMC, JZPZH, JZJE) VALUES (7, 'PB', "
        "'202406', '助学', '基金会', 'P-1', 100)");

    auto donations = kwo::GetKWO_FLSD_JZXXManager();
    ASSERT_TRUE(donations);
    ASSERT_EQ(donations->Init(kMonth, ""), 0) << donations->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(donations->GetSummeryCount(), 1);
    ASSERT_EQ(donations->GetUnmatchedCount(), 1);
    Ref<kwo::IKWO_FLSD_JZXXSummery> s = donations->FindByNSRID("pa");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetZYKCJZEHZ(), A("900"));
    EXPECT_EQ(s->GetTXZT(), 1);

    // The second donation of each case against the first (V-1, 600); every column of the edit layout
    // must be filled.
    struct Case {
        const char* project;
        const char* voucher;
        const char* amount;
        const char* message;
    };
    const Case cases[] = {
        {"助学", "V-1", "-10", "行【2】【捐赠金额】必须大于0。"},
        {"助学", "V-2", "0", "行【2】【捐赠金额】未填写，无法保存"},
        {" ", "V-2", "400", "行【2】【项目名称】未填写，无法保存"},
        {"助学", "", "400", "行【2】【捐赠凭证号】未填写，无法保存"},
        {"助学", "v-1", "400", "【行1】与【行2】的捐赠凭证号相同，请勿重复添加。"},
        {"助学", "V-2", "300", "捐赠金额总额不等于【实际捐赠额】，无法保存。"},
    };
    for (const Case& c : cases) {
        s->ClearItems();
        for (const Case& d : {Case{"助学", "V-1", "600", ""}, c}) {
            Ref<kwo::IKWO_FLSD_JZXXItem> item = donations->NewItem();
            item->SetXMMC(d.project);
            item->SetSJZDWMC("教育基金会");
            item->SetJZPZH(d.voucher);
            item->SetJZJE(A(d.amount));
            s->AddItem(item.get());
        }
        EXPECT_EQ(donations->VerifyJZXXSummary(s.get()), -1) << c.message;
        EXPECT_EQ(donations->GetErrorInfo()->GetErrorMsg(), c.message);
    }
    s->GetItem(1)->SetJZJE(A("400"));
    s->GetItem(1)->SetJZPZH("V-2");
    ASSERT_EQ(donations->VerifyJZXXSummary(s.get()), 0) << donations->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(s->GetTXZT(), 2);
    ASSERT_EQ(donations->SaveObject(s.get()), 0) << donations->GetErrorInfo()->GetErrorMsg();

    ASSERT_EQ(donations->DeleteUseLessData(kMonth), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_JZMXB WHERE NSRID = 'PB'"), "0");
    ASSERT_EQ(donations->Init(kMonth, "FORCEUPDATE"), 0);
    EXPECT_EQ(donations->GetUnmatchedCount(), 0);
    EXPECT_EQ(donations->FindByNSRID("PA")->GetItemCount(), 2);
    EXPECT_EQ(donations->GetTXZT(), 2);
    EXPECT_TRUE(donations->IsValid());
}

TEST_F(FLSDTest, DonationSummariesAreFilteredAndSavedAllOrNone) {
    AddPayee("PA", "张三");
    AddPayee("PB", "李四");
    SaveDonatingRows({"PA", "PB"});
    // PA has entered the whole of the actual donation; PB nothing yet.
    Exec(
        "INSERT INTO KWO_FLSD_JZMXB (KJYWRID, NSRID, SDYF, XMMC, SJZDWMC, JZPZH, JZJE) VALUES (7, 'PA', "
        "'202406', '助学', '基金会', 'P-1', 1000)");

    auto donations = kwo::GetKWO_FLSD_JZXXManager();
    ASSERT_TRUE(donations);
    Ref<kwo::IKWO_FLSD_JZXXQueryCondition> condition = donations->NewQueryCondition();
    condition->SetSDYF(kMonth);
    struct Case {
        const char* name;
        int state;
        std::vector<std::string> payees;
    };
    const Case cases[] = {
        {"", 0, {"PA", "PB"}}, {"", 1, {"PB"}}, {"", 2, {"PA"}}, {"三", 0, {"PA"}}, {"王", 0, {}}};
    for (const Case& c : cases) {
        condition->SetXM(c.name);
        condition->SetTXZT(c.state);
        std::vector<Ref<kwo::IKWO_FLSD_JZXXSummery>> found;
        ASSERT_EQ(donations->LoadObjects(condition.get(), found, nullptr), 0)
            << donations->GetErrorInfo()->GetErrorMsg();
        std::vector<std::string> payees;
        for (const auto& f : found)
            payees.push_back(f->GetNSRID());
        EXPECT_EQ(payees, c.payees) << c.name << " " << c.state;
    }

    // Two summaries saved together; a failing second one leaves the first as it was too.
    std::vector<Ref<kwo::IKWO_FLSD_JZXXSummery>> both = {donations->FindByNSRID("PA"),
                                                         donations->FindByNSRID("PB")};
    Ref<kwo::IKWO_FLSD_JZXXItem> item = donations->NewItem();
    item->SetXMMC("扶贫");
    item->SetSJZDWMC("慈善总会");
    item->SetJZPZH("P-2");
    item->SetJZJE(A("1000"));
    both[1]->AddItem(item.get());
    both[0]->ClearItems();
    Exec(
        "CREATE TRIGGER refuse_pb BEFORE INSERT ON KWO_FLSD_JZMXB WHEN NEW.NSRID = 'PB' BEGIN SELECT "
        "RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(donations->SaveObjects(both, nullptr), -1);
    EXPECT_EQ(donations->GetErrorInfo()->GetErrorMsg(), "执行数据库操作失败，请联系服务商。");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_JZMXB WHERE NSRID = 'PA'"), "1");
    Exec("DROP TRIGGER refuse_pb");
    ASSERT_EQ(donations->SaveObjects(both, nullptr), 0) << donations->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_JZMXB WHERE NSRID = 'PA'"), "0");
    EXPECT_EQ(Scalar("SELECT JZJE FROM KWO_FLSD_JZMXB WHERE NSRID = 'PB'"), "1000");
}

TEST_F(FLSDTest, ReductionsFollowTheReducedTaxOfTheRowsAndNestInABatch) {
    AddPayee("PA", "张三");
    auto m = kwo::GetKWO_FLSD_TaxItemManagerCCZL();
    ASSERT_TRUE(m);
    Ref<kwo::IKWO_FLSD_TaxItem> pa = Row(m, "PA", "4000");
    pa->SetJMSE(A("100"));
    ASSERT_EQ(pa->CalcTax(""), 0);
    Ref<kwo::IKWO_FLSD_TaxItems> rows = m->NewTaxItems();
    rows->AddTaxItem(pa.get());
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0);

    auto reliefs = kwo::GetKWO_FLSD_JMXXManager();
    ASSERT_TRUE(reliefs);
    ASSERT_EQ(reliefs->Init(kMonth, ""), 0) << reliefs->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(reliefs->GetJMSummarys()->GetCount(), 1);
    Ref<kwo::IKWO_YKYJ_JMSummary> s = reliefs->GetJMSummarys()->GetSummary(0);
    EXPECT_EQ(s->GetJMJE(), A("100"));
    EXPECT_FALSE(reliefs->GetCanDeclare());
    EXPECT_EQ(reliefs->GetUnfinishedText(),
              "【张三:11010119900101PA】减免税额【其他财产租赁所得】未填写。\r\n");

    auto add = [&](const char* jmsx, const char* jmxz, const char* jmje) {
        Ref<kwo::IKWO_YKYJ_JMItem> item = reliefs->NewJMItem();
        item->SetKJYWRID(s->GetKJYWRID());
        item->SetNSRID(s->GetNSRID());
        item->SetNsrItem(s->GetNsrItem().get());
        item->SetSDYF(s->GetSDYF());
        item->SetSDXM(s->GetSDXM());
        item->SetJMSX(jmsx);
        item->SetJMXZ(jmxz);
        item->SetJMJE(A(jmje));
        s->GetJMItems()->Add(item.get());
        return item;
    };
    add("0001", "X1", "60");
    Ref<kwo::IKWO_YKYJ_JMItem> second = add("0001", "X1", "40");
    EXPECT_EQ(reliefs->VerifyJMSummary(s.get()), -1);
    EXPECT_EQ(reliefs->GetErrorInfo()->GetErrorMsg(), "第1行与第2行减免事项与性质均相同，请检查。");
    second->SetJMSX("0002");
    second->SetJMJE(A("30"));
    EXPECT_EQ(reliefs->VerifyJMSummary(s.get()), -1);
    EXPECT_EQ(reliefs->GetErrorInfo()->GetErrorMsg(),
              "共填写了【2】条减免事项，但总减免税额[90.00]元与【其他财产租赁所得】中的减免税额[100.00]"
              "元不一致，请修改。");
    second->SetJMJE(A("40"));
    ASSERT_EQ(reliefs->VerifyJMSummary(s.get()), 0) << reliefs->GetErrorInfo()->GetErrorMsg();

    // The schedule of the month's documents lists the reductions with their names.
    {
        TTestGenerator generator;
        std::vector<std::string> files;
        Ref<kwo::IKWO_DeclareInfo> record = Declare()->GetCurrentDeclareInfo();
        ASSERT_TRUE(record);
        ASSERT_EQ(reliefs->SaveObject(s.get(), ""), 0);
        ASSERT_TRUE(generator.GenerateReportFile(record.get(), files, nullptr))
            << generator.GetErrorInfo()->GetErrorMsg();
        ASSERT_EQ(generator.GetFileList().size(), 2u);
        pugi::xml_document main, schedule;
        ASSERT_TRUE(main.load_file(generator.GetFileList()[0].c_str()));
        ASSERT_TRUE(schedule.load_file(generator.GetFileList()[1].c_str()));
        pugi::xml_node line =
            main.document_element().child("body").child("flsddkdjbgbMxLb").child("flsddkdjbgbMx");
        EXPECT_STREQ(line.child_value("nsrxm"), "张三");
        EXPECT_STREQ(line.child_value("sfmxsb"), "1");
        EXPECT_STREQ(line.child_value("sl1"), "0.2");
        EXPECT_STREQ(main.document_element().child("body").child("flsddkdjbgbMxHj").child_value("hjJmse"),
                     "100.00");
        std::vector<std::string> amounts;
        for (pugi::xml_node row : schedule.document_element().child("jmsxxlb").children("jmssxMx"))
            amounts.push_back(row.child_value("jmse"));
        EXPECT_EQ(amounts, (std::vector<std::string>{"60", "40"}));
        Exec("DELETE FROM KWO_FLSD_JMMXB");
    }

    // Inside the caller's batch the save neither commits nor rolls back on its own.
    ASSERT_TRUE(db_->BeginTrans());
    ASSERT_EQ(reliefs->SaveObject(s.get(), "SAVETYPE=UPDATE;"), 0) << reliefs->GetErrorInfo()->GetErrorMsg();
    ASSERT_TRUE(db_->RollbackTrans());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_JMMXB"), "0");
    ASSERT_EQ(reliefs->SaveObject(s.get(), ""), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_JMMXB WHERE NSRID = 'PA'"), "2");
    ASSERT_EQ(reliefs->Init(kMonth, "FORCEUPDATE"), 0);
    EXPECT_TRUE(reliefs->GetCanDeclare());
    EXPECT_EQ(reliefs->GetUnfinishedText(), "");
}

// The agent's reductions of property leasing, one of them with a monthly quota of 500.00.
const char* const kLeasingReliefs = R"({"jmxxLb":[
 {"jmsxdm":"SXA031900042","jmsxmc":"残疾、孤老、烈属减征个人所得税","jmlx":"1","sdxmdm":"0800",
  "jmxzLb":[{"jmxzdm":"0005012710","jmxzmc":"残疾、孤老人员和烈属的所得减征个人所得税","yxbz":"Y"}]},
 {"jmsxdm":"SXA031901100","jmsxmc":"多项减免","jmlx":"1","sdxmdm":"0800",
  "jmxzLb":[{"jmxzdm":"0099012701","jmxzmc":"多项减免一"},{"jmxzdm":"0099012702","jmxzmc":"多项减免二"}]}]})";

TEST_F(FLSDTest, TheReductionScheduleIsImportedFromItsTemplateSavedAsABatchAndExported) {
    kwo_test::RegisterRuleDictionaries(
        kMonth, {{"cjrjmsxGz", kwo_test::kDisabledReliefLimit}, {"jmxxyhGz", kLeasingReliefs}});
    Ref<kwo::ISysConfig> config = kwo::GetSysConfig();
    ASSERT_TRUE(config);
    const std::string quotaItem = config->GetCJLSGLJMSXDM(), quotaNature = config->GetCJLSGLJMXZDM();

    AddPayee("PA", "张三");
    AddPayee("PB", "李四");
    auto m = kwo::GetKWO_FLSD_TaxItemManagerCCZL();
    Ref<kwo::IKWO_FLSD_TaxItems> rows = m->NewTaxItems();
    for (const auto& [payee, jmse] : {std::pair{"PA", "100"}, std::pair{"PB", "600"}}) {
        Ref<kwo::IKWO_FLSD_TaxItem> row = Row(m, payee, "5000");
        row->SetJMSE(A(jmse));
        ASSERT_EQ(row->CalcTax(""), 0);
        rows->AddTaxItem(row.get());
    }
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0);
    auto reliefs = kwo::GetKWO_FLSD_JMXXManager();
    ASSERT_EQ(reliefs->Init(kMonth, ""), 0) << reliefs->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(reliefs->GetJMSummarys()->GetCount(), 2);
    auto error = [&] { return reliefs->GetErrorInfo()->GetErrorMsg(); };

    // The template download copies the shipped workbook; a missing one leaves no file behind.
    const std::string stock = kwo::GetSubAppInfo()->GetPath() + "Help/zy/" + kwo::kFLSDReliefImportTemplate;
    const std::string copy = (dir_ / "template.xlsx").string();
    EXPECT_EQ(reliefs->ExportTemplate(stock + ".missing", copy), -1);
    EXPECT_EQ(error(), "分类所得减免事项附表模板下载失败，请重试！");
    EXPECT_FALSE(fs::exists(copy));
    ASSERT_EQ(reliefs->ExportTemplate(stock, copy), 0) << error();

    // The downloaded template filled in as a clerk would, and read back.
    auto import = [&](const std::vector<std::vector<std::string>>& lines,
                      Ref<kwo::IKWO_YKYJ_JMSummarys>& out) {
        Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        EXPECT_TRUE(excel->LoadFromFile(copy)) << excel->GetLastErrorText();
        Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        for (size_t r = 0; r < lines.size(); ++r)
            for (size_t c = 0; c < lines[r].size(); ++c)
                sheet->SetCellText(static_cast<int>(c), static_cast<int>(r + 1), lines[r][c]);
        const std::string file = (dir_ / "filled.xlsx").string();
        EXPECT_TRUE(excel->SaveToFile(file)) << excel->GetLastErrorText();
        EXPECT_EQ(reliefs->ImportJMFromFile(file, out), 0) << error();
        EXPECT_EQ(reliefs->GetErrorInfo()->GetErrorCode(), 2);
        const std::string report = ReadReport(error());
        fs::remove(error());
        return report;
    };
    auto line = [](const char* nsrid, const char* name, const char* item, const char* nature,
                   const char* amount) {
        return std::vector<std::string>{
            "",   name,   "居民身份证", std::string("11010119900101") + nsrid, "其他财产租赁所得", "减免税额",
            item, nature, amount};
    };
    Ref<kwo::IKWO_YKYJ_JMSummarys> out;
    std::string report = import({line("PA", "张三", "多项减免", "多项减免一", "60"),
                                 line("PA", "张三", "多项减免", "多项减免二", "40"),
                                 line("PB", "李四", "残疾、孤老、烈属减征个人所得税",
                                      "残疾、孤老人员和烈属的所得减征个人所得税", "600"),
                                 line("PC", "王五", "多项减免", "多项减免一", "1,000")},
                                out);
    EXPECT_NE(report.find("共读取[4]条信息，其中[2]条信息正确，可以导入。"), std::string::npos) << report;
    EXPECT_NE(report.find("行:5 【王五：11010119900101PC】在系统中不存在，无法导入"), std::string::npos)
        << report;
    EXPECT_EQ(quotaItem + "/" + quotaNature, "SXA031900042/0005012710");
    EXPECT_NE(
        report.find("【李四:11010119900101PB】的[残疾、孤老、烈属减征个人所得税]减免税额超过定额[500.00]"),
        std::string::npos)
        << report;
    ASSERT_EQ(out->GetCount(), 1);
    EXPECT_EQ(out->GetSummary(0)->GetNSRID(), "PA");

    // Nothing accepted: the report says so, and why of each amount.
    Ref<kwo::IKWO_YKYJ_JMSummarys> none;
    const std::string refused = import({line("PA", "张三", "多项减免", "多项减免一", "-1"),
                                        line("PA", "张三", "多项减免", "多项减免一", "abc"),
                                        line("PA", "张三", "多项减免", "多项减免一", "")},
                                       none);
    EXPECT_NE(refused.find("不可以导入。"), std::string::npos) << refused;
    for (const char* why :
         {"行:2 【减免税额/免税收入】不能小于零。", "行:3 【减免税额/免税收入】填写为非数值，不允许导入。",
          "行:4 【减免税额/免税收入】项为空，无法导入，请检查。"})
        EXPECT_NE(refused.find(why), std::string::npos) << why << "\n" << refused;
    EXPECT_EQ(none->GetCount(), 0);

    // The accepted summary stored as a batch; the manager's own summary follows it.
    ASSERT_EQ(reliefs->SaveObjects(out.get(), "SAVETYPE=UPDATE;"), 0) << error();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_JMMXB WHERE NSRID = 'PA' AND WYID <> ''"), "2");
    Ref<kwo::IKWO_YKYJ_JMSummary> pa = reliefs->GetJMSummarys()->Find("PA", "0803", 0);
    ASSERT_TRUE(pa);
    EXPECT_EQ(pa->GetTXZT(), 2);

    // The quota refuses PB's summary in a list check, which keeps PA's.
    Ref<kwo::IKWO_YKYJ_JMSummary> pb = reliefs->GetJMSummarys()->Find("PB", "0803", 0);
    ASSERT_TRUE(pb);
    Ref<kwo::IKWO_YKYJ_JMItem> item = reliefs->NewJMItem();
    item->SetKJYWRID(kAgent);
    item->SetNSRID("PB");
    item->SetNsrItem(pb->GetNsrItem().get());
    item->SetSDYF(kMonth);
    item->SetSDXM("0803");
    item->SetJMSX(quotaItem);
    item->SetJMXZ(quotaNature);
    item->SetJMJE(A("600"));
    pb->GetJMItems()->Add(item.get());
    Ref<kwo::IKWO_YKYJ_JMSummarys> both = reliefs->NewJMSummarys();
    both->Add(pa.get());
    both->Add(pb.get());
    std::string messages;
    ASSERT_EQ(reliefs->VerifyJMSummarys(both.get(), messages), 0);
    EXPECT_EQ(messages,
              "【姓名:李四】的[残疾、孤老、烈属减征个人所得税]减免事项汇总减免税额超过每月定额[500.00]元");
    ASSERT_EQ(both->GetCount(), 1);

    // A batch whose second summary fails leaves the first as it was stored.
    both->Add(pb.get());
    pa->GetJMItems()->Delete(1);
    Exec(
        "CREATE TRIGGER refuse_pb BEFORE INSERT ON KWO_FLSD_JMMXB WHEN NEW.NSRID = 'PB' BEGIN SELECT "
        "RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(reliefs->SaveObjects(both.get(), ""), -1);
    EXPECT_EQ(error(), "批量修改减免事项保存时失败。");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_JMMXB WHERE NSRID = 'PA'"), "2");
    Exec("DROP TRIGGER refuse_pb");

    // The export lists the stored rows of the month under the agent's head.
    ASSERT_EQ(reliefs->Init(kMonth, "FORCEUPDATE"), 0);
    const std::string target = (dir_ / "export.xlsx").string();
    EXPECT_EQ(reliefs->ExportObjects(nullptr, nullptr, target), -1);
    ASSERT_EQ(reliefs->ExportObjects(reliefs->GetJMSummarys().get(), nullptr, target), 0) << error();
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(target));
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    EXPECT_EQ(sheet->GetCellText(1, 5), "张三");
    EXPECT_EQ(sheet->GetCellText(1, 6), "张三");
    EXPECT_EQ(sheet->GetCellNumber(7, 10), 100.0);
    EXPECT_EQ(sheet->GetCellText(2, 2), "测试扣缴单位<&>");
    EXPECT_EQ(reliefs->GetUnfinishedText(),
              "【李四:11010119900101PB】减免税额【其他财产租赁所得】未填写。\r\n");
}

TEST_F(FLSDTest, TheReportGathersEveryPayeeItCannotDeclareIntoOneRefusal) {
    AddPayee("PA", "张三");
    AddPayee("PB", "李四");
    auto m = kwo::GetKWO_FLSD_TaxItemManagerORSD();
    ASSERT_TRUE(m);
    Ref<kwo::IKWO_FLSD_TaxItems> rows = m->NewTaxItems();
    rows->AddTaxItem(Row(m, "PA", "3000").get());
    rows->AddTaxItem(Row(m, "PB", "5000").get());
    Ref<kwo::IKWO_FLSD_TaxItem> group;
    ASSERT_EQ(m->NewTaxItem(group), 0);
    ASSERT_EQ(m->UpdateNsrInfo(kwo::GetZZLXCodeDict()->GetSummaryNsrID(), group.get(), 1, true), 0);
    group->SetSRE(A("100"));
    ASSERT_EQ(group->CalcTax(""), 0);
    rows->AddTaxItem(group.get());
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0);
    Ref<kwo::IKWO_DeclareInfo> record = Declare()->GetCurrentDeclareInfo();
    ASSERT_TRUE(record);

    // The summary declaration's line is no person's.
    {
        TTestGenerator generator;
        std::vector<std::string> files;
        ASSERT_TRUE(generator.GenerateReportFile(record.get(), files, nullptr))
            << generator.GetErrorInfo()->GetErrorMsg();
        pugi::xml_document main;
        ASSERT_TRUE(main.load_file(generator.GetFileList()[0].c_str()));
        std::vector<std::string> marks;
        for (pugi::xml_node line :
             main.document_element().child("body").child("flsddkdjbgbMxLb").children("flsddkdjbgbMx"))
            marks.push_back(std::string(line.child_value("sfmxsb")) + line.child_value("nsrxm"));
        EXPECT_EQ(marks, (std::vector<std::string>{"1张三", "1李四", "0"}));
    }

    // A payee who left and one the payee list no longer knows are named together.
    nsr_->GetAllNsrItems()->GetNsrItem(nsr_->GetAllNsrItems()->IndexOfNSRID("PA"))->SetNSRZT(1);
    Exec("UPDATE KWO_FLSD_MXB SET NSRID = 'PX' WHERE NSRID = 'PB'");
    TTestGenerator generator;
    std::vector<std::string> files;
    EXPECT_FALSE(generator.GenerateReportFile(record.get(), files, nullptr));
    const std::string message = generator.GetErrorInfo()->GetErrorMsg();
    EXPECT_NE(message.find("【张三：11010119900101PA】状态为【非正常】，但存在【偶然所得】收入，请修改。"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("纳税人ID【PX】不存在对应的人员信息。"), std::string::npos) << message;
}

TEST_F(FLSDTest, TheCategoriesOfTheShippedConfigurationAndTheirReports) {
    Ref<kwo::IKWO_FLSD_CategoryManager> shipped(new kwo::TKWO_FLSD_CategoryManager);
    Ref<kwo::IKWO_CategoryItems> income = shipped->GetCategoryItems();
    ASSERT_EQ(income->GetCount(), 5);
    EXPECT_EQ(income->IndexOfCode("orsd"), 3);
    Ref<kwo::IKWO_ReportItems> transfer = income->GetCategoryItem(2)->GetReportItems();
    ASSERT_EQ(transfer->GetCount(), 3);
    EXPECT_EQ(transfer->IndexOfCode("{fc19d265-ed0e-408d-ba5f-bfa45cc8f103}"), -1);
    Ref<kwo::IKWO_FLSD_TaxItemManager> equity =
        kwo::Query<kwo::IKWO_FLSD_TaxItemManager>(transfer->GetReportItem(0)->GetTaxItemManager().get());
    ASSERT_TRUE(equity);
    EXPECT_EQ(equity->GetSDXM(), "0906");
    ASSERT_EQ(shipped->GetFBCategoryItems()->GetCount(), 3);
    EXPECT_EQ(shipped->GetFBCategoryItems()->GetCategoryItem(1)->GetCode(), "JZ");
    Ref<kwo::IKWO_CategoryItem> equityForm = shipped->GetFBCategoryItems()->GetCategoryItem(2);
    EXPECT_EQ(equityForm->GetCode(), "GQZR");
    EXPECT_TRUE(kwo::Query<kwo::IFLSD_GQZRFB_Manager>(
        equityForm->GetReportItems()->GetReportItem(0)->GetTaxItemManager().get()));
    EXPECT_EQ(shipped->GetDeclareManager().get(), shipped->GetDeclareManager().get());
    EXPECT_EQ(shipped->ReSet(), 0);

    const fs::path own = dir_ / "categories.xml";
    std::ofstream(own) << R"(<Root>
  <RepType TYPE="1">
    <RepCategory CODE="A" CAPTION="甲">
      <Report CLASS="{A4C65384-F6F3-450D-8714-54CA883A3FF7}" CAPTION="偶然所得" ENABLE="tRuE" NbFuncCode="X"/>
      <Report CLASS="{B89C1AA2-A12F-4CFB-8F40-856882995AA9}" CAPTION="其他所得" ENABLE="1"/>
      <Report CLASS="not a guid" CAPTION="坏" ENABLE="TRUE"/>
    </RepCategory>
    <RepCategory CODE="B" CAPTION="乙">
      <Report CLASS="{B89C1AA2-A12F-4CFB-8F40-856882995AA9}" CAPTION="其他所得" ENABLE="FALSE"/>
    </RepCategory>
  </RepType>
  <RepType TYPE="3"><RepCategory CODE="C"><Report CLASS="{A4C65384-F6F3-450D-8714-54CA883A3FF7}" ENABLE="TRUE"/></RepCategory></RepType>
</Root>)";
    Ref<kwo::IKWO_FLSD_CategoryManager> m(new kwo::TKWO_FLSD_CategoryManager(own.string()));
    ASSERT_EQ(m->GetCategoryItems()->GetCount(), 1);
    Ref<kwo::IKWO_CategoryItem> a = m->GetCategoryItems()->GetCategoryItem(0);
    EXPECT_TRUE(a->GetEnable());
    ASSERT_EQ(a->GetReportItems()->GetCount(), 1);
    EXPECT_EQ(a->GetReportItems()->GetReportItem(0)->GetNbFuncCode(), "X");
    Ref<kwo::IKWO_ReportItem> unknown = a->GetReportItems()->AddReportItem();
    unknown->SetName("无名");
    unknown->SetCode("{00000000-0000-0000-0000-000000000001}");
    EXPECT_THROW(unknown->GetTaxItemManager(), std::runtime_error);
}

TEST_F(FLSDTest, ALayoutWithoutKeysIsRefusedAtInit) {
    auto m = kwo::GetKWO_FLSD_TaxItemManagerLGH();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Init(), 0);
    Ref<kwo::IColumnInfos> layout = m->GetColumnInfos();
    for (int i = 0; i < layout->GetCount(); ++i)
        layout->GetItem(i)->SetFieldKey(false);
    std::string reason;
    kwo::LayoutTable(layout.get(), "KWO_FLSD_MXB", false, reason);
    EXPECT_EQ(reason, "列信息配置未标明主键列，不能保存数据。");
    EXPECT_EQ(kwo::FillStateText(3), "填写不完整");
    EXPECT_EQ(kwo::FillStateText(0), "");
    EXPECT_EQ(kwo::JMTypeText(true), "免税收入");
    EXPECT_FALSE(kwo::GetFLSDTaxItemManager(kwo::Guid::Parse("{C08742A4-FBF6-4C21-909F-2BF5A2AAF5A4}")));
    EXPECT_TRUE(kwo::GetFLSDTaxItemManager(kwo::IKWO_FLSD_TaxItemManagerLGH::IID));
}

// The manager's own list takes a load's result open and makes its rows a page at a time, with the
// income and tax totals of the whole result.
TEST_F(FLSDTest, TheRowsOfALoadAreMadeAPageAtATime) {
    Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
        "INSERT INTO KWO_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE, SREHS, YBTSE) "
        "SELECT 7, 'W' || i, 'P' || i, '202406', '0803', 1000, 1000, i FROM n");
    auto m = kwo::GetKWO_FLSD_TaxItemManagerCCZL();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Init(), 0) << m->GetErrorInfo()->GetErrorMsg();
    std::string reason;
    const kwo::KindTable table = kwo::LayoutTable(m->GetColumnInfos().get(), "KWO_FLSD_MXB", false, reason);
    ASSERT_EQ(reason, "");

    Ref<kwo::IKWO_FLSD_QueryTaxItems> list(new kwo::TKWO_FLSD_QueryTaxItems(table, 100));
    int made = 0;
    list->SetOnNewTaxItem(
        [&](Ref<kwo::IKWO_FLSD_TaxItem>& item, const std::string&, std::string&, int, const std::string&) {
            ++made;
            return m->NewTaxItem(item);
        });
    Ref<kwo::IDBQuery> q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT * FROM KWO_FLSD_MXB ORDER BY rowid"));
    list->OpenDataSet(q.get());
    list->SetTotals(A("250000"), A("31375"));
    EXPECT_EQ(list->GetCount(), 250);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(list->Total("YBTSE"), A("31375"));
    ASSERT_TRUE(list->GetTaxItem(150));
    EXPECT_EQ(made, 200);
    EXPECT_EQ(list->GetTaxItem(150)->GetNSRID(), "P151");
    EXPECT_EQ(list->GetTaxItem(150)->GetYBTSE(), A("151"));
    ASSERT_TRUE(list->GetTaxItem(249));
    EXPECT_EQ(made, 250);
    EXPECT_FALSE(list->GetDataSet());
    EXPECT_EQ(list->GetCount(), 250);
    EXPECT_FALSE(list->GetTaxItem(250));

    // A look-up or an added row first makes the rest of the rows, so positions stay the result's.
    Ref<kwo::IDBQuery> again = db_->NewQuery();
    ASSERT_TRUE(again->OpenSQL("SELECT * FROM KWO_FLSD_MXB ORDER BY rowid"));
    list->OpenDataSet(again.get());
    made = 0;
    EXPECT_EQ(list->IndexOfNSRID("p200"), 199);
    EXPECT_EQ(made, 250);

    // A result without the income item column makes no row.
    Ref<kwo::IDBQuery> bare = db_->NewQuery();
    ASSERT_TRUE(bare->OpenSQL("SELECT NSRID, SRE FROM KWO_FLSD_MXB"));
    list->SetDataSet(bare.get());
    EXPECT_EQ(list->GetCount(), 250);
    EXPECT_FALSE(list->GetTaxItem(0));

    // The manager's list: the load's count and totals at once, rows as they are reached.
    ASSERT_EQ(m->LoadObjects(nullptr, true, nullptr, nullptr, nullptr, false), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_FLSD_TaxItems> all = m->GetTaxItems();
    ASSERT_TRUE(Ref<kwo::IKWO_FLSD_QueryTaxItems>(kwo::Query<kwo::IKWO_FLSD_QueryTaxItems>(all.get())));
    EXPECT_EQ(all->GetCount(), 250);
    EXPECT_EQ(all->Total("YBTSE"), A("31375"));
    EXPECT_EQ(all->Total("SREHS"), A("250000"));
    Ref<kwo::IKWO_FLSD_TaxItem> last = all->GetTaxItem(249);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetNSRID(), "P250");
    EXPECT_EQ(last->GetSRE(), A("1000"));
    // Its payee is not among the agent's: the row is shown, marked.
    EXPECT_EQ(last->GetTagValue("ISERROR"), "1");
}

// The manager's own list ordered by the query: the rows reached first are the first of the whole
// result, rows of one value in stored order; the totals are those of every row.
TEST_F(FLSDTest, AnOrderedLoadMakesTheFirstRowsOfTheWholeOrderFirst) {
    // Tax i % 7 on row i: seven values, each on rows that straddle any page of 100.
    Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
        "INSERT INTO KWO_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE, SREHS, YBTSE) "
        "SELECT 7, 'W' || i, 'P' || i, '202406', '0803', 1000, 1000, i % 7 FROM n");
    auto m = kwo::GetKWO_FLSD_TaxItemManagerCCZL();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Init(), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_FLSD_TaxQueryCondition> c = m->GetQueryCondition();
    c->ResetTaxCondition(false);
    c->SetOrder("YBTSE", false);
    ASSERT_EQ(m->LoadObjects(nullptr, true, nullptr, nullptr, nullptr, false), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_FLSD_TaxItems> all = m->GetTaxItems();
    ASSERT_TRUE(Ref<kwo::IKWO_FLSD_QueryTaxItems>(kwo::Query<kwo::IKWO_FLSD_QueryTaxItems>(all.get())));
    EXPECT_EQ(all->GetCount(), 250);
    // 6 on rows 6, 13, 20, ... (35 rows), then 5 on rows 5, 12, ...
    ASSERT_TRUE(all->GetTaxItem(0));
    EXPECT_EQ(all->GetTaxItem(0)->GetNSRID(), "P6");
    EXPECT_EQ(all->GetTaxItem(34)->GetNSRID(), "P244");
    EXPECT_EQ(all->GetTaxItem(35)->GetNSRID(), "P5");
    EXPECT_EQ(all->GetTaxItem(249)->GetNSRID(), "P245");
    EXPECT_EQ(all->Total("YBTSE"), A(std::to_string(35 * 21 + 5 + 4 + 3 + 2 + 1).c_str()));
    EXPECT_EQ(all->Total("SREHS"), A("250000"));
}

// The interest and incidental kinds serve the dictionary's codes of their groups; the auction kind
// applies the voucher rules when a row is set up.
TEST_F(FLSDTest, KindsServeTheirGroupsAndTheAuctionAppliesItsVoucherRules) {
    struct Case {
        Ref<kwo::IKWO_FLSD_TaxItemManager> manager;
        std::string list;
        int count;
    };
    const Case cases[] = {
        {kwo::Query<kwo::IKWO_FLSD_TaxItemManager>(kwo::GetKWO_FLSD_TaxItemManagerLGH().get()),
         "'0701','0702','0703','0704','0705','0706','0707','0708','0799'", 9},
        {kwo::Query<kwo::IKWO_FLSD_TaxItemManager>(kwo::GetKWO_FLSD_TaxItemManagerORSD().get()),
         "'1001','1002','1003','1004','1005','1006','1099'", 7},
        {kwo::Query<kwo::IKWO_FLSD_TaxItemManager>(kwo::GetKWO_FLSD_TaxItemManagerCCZL().get()), "0803", 1},
    };
    for (const Case& c : cases) {
        auto* manager = dynamic_cast<kwo::TKWO_FLSD_TaxItemManager*>(c.manager.get());
        ASSERT_TRUE(manager);
        std::string list;
        EXPECT_EQ(manager->GetSDXMList(list), c.count);
        EXPECT_EQ(list, c.list);
    }

    AddPayee("PA", "张三");
    auto auction = kwo::GetKWO_FLSD_TaxItemManagerPMSD();
    ASSERT_TRUE(auction);
    Ref<kwo::IKWO_FLSD_TaxItem> row;
    ASSERT_EQ(auction->NewTaxItem(row), 0);
    Ref<kwo::IKWO_FLSD_TaxItemPMSD> item = kwo::Query<kwo::IKWO_FLSD_TaxItemPMSD>(row.get());
    ASSERT_TRUE(item);
    item->SetSFTGCCYZPZ(0);
    row->SetSL(A("20"));
    EXPECT_EQ(auction->UpdateTaxItemBasicData(row.get(), nullptr, false), 0);
    EXPECT_EQ(row->GetSL(), A("3"));
    // Any other kind's row is not the auction's to set up; the other kinds change nothing.
    auto leasing = kwo::GetKWO_FLSD_TaxItemManagerCCZL();
    Ref<kwo::IKWO_FLSD_TaxItem> lease;
    ASSERT_EQ(leasing->NewTaxItem(lease), 0);
    lease->SetSL(A("20"));
    EXPECT_EQ(auction->UpdateTaxItemBasicData(lease.get(), nullptr, false), -1);
    EXPECT_EQ(leasing->UpdateTaxItemBasicData(lease.get(), nullptr, false), 0);
    EXPECT_EQ(lease->GetSL(), A("20"));
}

// A layout column the kind's rows do not hold writes its default, with the agent and month macros
// filled in when the default begins with one.
TEST_F(FLSDTest, ALayoutDefaultIsWrittenWithItsMacros) {
    const fs::path configs = dir_ / "resources" / "Configs";
    const fs::path staged = fs::read_symlink(configs / "ColumnInfos");
    fs::remove(configs / "ColumnInfos");
    fs::create_directory(configs / "ColumnInfos");
    for (const auto& entry : fs::directory_iterator(staged))
        if (entry.path().filename() != "KWO_FLSD_QTCCZLSD.dat")
            fs::create_symlink(entry.path(), configs / "ColumnInfos" / entry.path().filename());
    std::ifstream in(staged / "KWO_FLSD_QTCCZLSD.dat", std::ios::binary);
    std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string extra =
        "  <Column Caption=\"持股月份\" PropName=\"CGYFS\" FieldName=\"CGYFS\" FieldType=\"1\" "
        "ColumnType=\"1\" "
        "FieldDef=\"%SDYF%\" Visible=\"0\"/>\n"
        "  <Column Caption=\"信用社\" PropName=\"NCXYS\" FieldName=\"NCXYS\" FieldType=\"1\" "
        "ColumnType=\"1\" "
        "FieldDef=\"%KJYWRID%\" Visible=\"0\"/>\n"
        "  <Column Caption=\"投资抵扣\" PropName=\"TZDK\" FieldName=\"TZDK\" FieldType=\"0\" "
        "ColumnType=\"0\" "
        "FieldDef=\"x%SDYF%\" Visible=\"0\"/>\n";
    layout.insert(layout.rfind("</Columns>"), extra);
    std::ofstream(configs / "ColumnInfos" / "KWO_FLSD_QTCCZLSD.dat", std::ios::binary) << layout;

    AddPayee("PA", "张三");
    auto m = kwo::GetKWO_FLSD_TaxItemManagerCCZL();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Init(), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_FLSD_TaxItems> rows = m->NewTaxItems();
    rows->AddTaxItem(Row(m, "PA", "4000").get());
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT CGYFS FROM KWO_FLSD_MXB"), "202406");
    EXPECT_EQ(Scalar("SELECT NCXYS FROM KWO_FLSD_MXB"), "7");
    EXPECT_EQ(Scalar("SELECT TZDK FROM KWO_FLSD_MXB"), "x%SDYF%");
}

// The classified twin of the equity-transfer form: it follows the month's equity-transfer rows of
// KWO_FLSD_MXB, keeps its own tables, and its schedule joins the month's documents.
TEST_F(FLSDTest, EquityTransferIncomeBringsItsFormIntoTheDocuments) {
    AddPayee("PA", "张三");
    auto m = kwo::GetKWO_FLSD_TaxItemManagerGQZR();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Init(), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_FLSD_TaxItems> rows = m->NewTaxItems();
    rows->AddTaxItem(Row(m, "PA", "100000").get());
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();

    Ref<kwo::IFLSD_GQZRFB_Manager> form = kwo::GetFLSD_GQZRFB_Manager();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->Init(nullptr)) << form->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(form->GetItems()->GetCount(), 1);
    Ref<kwo::IFLSD_GQZR_Item> record = form->GetItems()->GetItems(0);
    EXPECT_EQ(record->GetXM(), "张三");
    EXPECT_EQ(record->GetGQZRWYID(), Scalar("SELECT WYID FROM KWO_FLSD_MXB WHERE SDXM = '0906'"));
    EXPECT_FALSE(form->GetCanDeclare());
    record->SetBTZQYKJYWRBM("91350200MA1111111Y");
    record->SetBTZQYMC("被投资企业");
    record->SetGQZRSJ(*kwo::DateTime::FromParts(2024, 6, 3));
    Ref<kwo::IFLSD_GQZR_TRANSFEROR_Item> out = form->NewTransferorItem();
    out->SetZRHTBH("HT-1");
    out->SetGQZRFE(A("100"));
    // The share of the enterprise is kept, stored and declared to four decimals.
    out->SetZRGQZQYZGFBZ(A("12.3456"));
    record->GetTransferors()->Add(out.get());
    Ref<kwo::IFLSD_GQZR_TRANSFEREE_Item> in = form->NewTransfereeItem();
    in->SetZRHTBH("HT-1");
    in->SetKJYWRBM("91350200MA0000000X");
    in->SetKJYWRMC("受让有限公司");
    record->GetTransferees()->Add(in.get());
    ASSERT_EQ(form->SaveObject(record.get(), false), 0) << form->GetErrorInfo()->GetErrorMsg();
    EXPECT_TRUE(form->GetCanDeclare()) << form->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT ZRGQZQYZGFBZ FROM KWO_FLSD_GQZR_CRFMXB WHERE NSRID = 'PA'"), "12.3456");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_GQZRFB"), "0");

    TTestGenerator generator;
    std::vector<std::string> files;
    Ref<kwo::IKWO_DeclareInfo> declaration = Declare()->GetCurrentDeclareInfo();
    ASSERT_TRUE(declaration);
    ASSERT_TRUE(generator.GenerateReportFile(declaration.get(), files, nullptr))
        << generator.GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(generator.GetFileList().size(), 3u);
    EXPECT_EQ(fs::path(generator.GetFileList()[2]).filename(), kwo::kGQZRDocument);
    pugi::xml_document schedule;
    ASSERT_TRUE(schedule.load_file(generator.GetFileList()[2].c_str()));
    pugi::xml_node row = schedule.document_element().child("grgdgqzrmxlb").child("grgdgqzrmx");
    EXPECT_STREQ(row.child_value("crfxm"), "张三");
    EXPECT_STREQ(row.child_value("zrgqzqyzgfbz"), "12.3456");
    EXPECT_STREQ(row.child_value("srfmc"), "受让有限公司");
}

}  // namespace
