// The restricted-stock transfer manager over a real encrypted database with a real payee manager and the
// module's declare manager: saving (a row that breaks the table's key is named while the others are
// kept), exact amounts, loading with bound filters and payee checks, totals, deletion, the refusals of a
// declared month, the queried list's pages, and the template import and the export.

#include <gtest/gtest.h>

#include <filesystem>

#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PayeeBindingCases.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "stock/declaration/XSGZRDeclareManagerIntf.h"
#include "stock/declaration/XSGZRDeclareRegistration.h"
#include "stock/manager/XSGZRMgrImpl.h"

namespace {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::IKWO_FLSD_XSGItem;
using kwo::Ref;

Amount A(const char* text) {
    return *Amount::Parse(text);
}

class XSGZRMgrTest : public ::testing::Test {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("xsgzr-manager");
        ASSERT_FALSE(dir_.empty());
        const fs::path resources = kwo_test::LinkResources(dir_, "");
        kwo_test::SetHubEnvironment(dir_, "xsgzr", resources);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ASSERT_TRUE(ServiceFactory()->LoadModule(std::string(KWO_STAGE_DIR) + "/corehub.so", ""))
            << ServiceFactory()->GetLastErrorText();
        kwo::kXSGZRDeclareClasses.Register();
        const std::string key = kwo::IKWO_XSGZR_DeclareManager::IID.ToString();
        ASSERT_TRUE(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)));
        hub_ = kwo::GetGlobalVars();
        db_ = hub_->GetDBMechanism();
        ASSERT_TRUE(db_) << hub_->GetErrorInfo()->GetErrorMsg();
        ASSERT_EQ(kwo_test::LiftSchema(db_.get(), "", resources / "Configs" / "DBUpgrade.xml"), "");
        Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRID(kAgent);
        agent->SetKJYWRBM("91350200XXXX");
        agent->SetKJYWRMC("测试扣缴单位");
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(kMonth, 0, nullptr));
        ASSERT_EQ(kwo_test::StartPayees(db_.get(), kAgent, nsr_, resources), "");
        ServiceFactory()->RegisterService(kwo::ITaxNsrManager::IID,
                                          static_cast<kwo::ITaxNsrManager*>(nsr_.get()));
        manager_ = Ref<kwo::TKWO_FLSD_XSGMgr>(new kwo::TKWO_FLSD_XSGMgr);
        manager_->SetTaxNsrManager(nsr_.get());
    }

    void TearDown() override {
        manager_ = nullptr;
        nsr_ = nullptr;
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        kwo::kXSGZRDeclareClasses.Unregister();
        kwo_test::ClearHubEnvironment(dir_);
    }

    // A payee of the agent, normal in the month, stored so the load's payee filters find it.
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, const std::string& name) {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM(name);
        p->SetZZLX("201");
        p->SetZZHM("11010119900101" + nsrid);
        p->SetGJ("156");
        kwo::NsrMonthStateData month;
        month.sdyf = kMonth;
        p->MonthStates().push_back(month);
        nsr_->GetAllNsrItems()->AddNsrItem(p.get());
        Ref<kwo::IDBCommand> cmd = db_->NewCommand();
        cmd->SetSQL(
            "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, ZZLX, ZZHM) VALUES (7, :NSRID, :XM, '201', :ZZHM)");
        cmd->GetParams()->ParamByName("NSRID")->SetAsString(nsrid);
        cmd->GetParams()->ParamByName("XM")->SetAsString(name);
        cmd->GetParams()->ParamByName("ZZHM")->SetAsString(p->GetZZHM());
        EXPECT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
        return Ref<kwo::INsrItem>(p.get());
    }

    // A computed transfer of the payee: shares, price per share, original value and fees.
    Ref<IKWO_FLSD_XSGItem> Transfer(kwo::INsrItem* payee, int shares, double price, const char* value = "0",
                                    const char* account = "A001") {
        Ref<IKWO_FLSD_XSGItem> item;
        EXPECT_EQ(manager_->NewItem(item), 0) << Error();
        EXPECT_EQ(manager_->UpdateNsrInfo(payee->GetNSRID(), item.get(), true), 0) << Error();
        item->SetZQZH(account);
        item->SetGPDM("600001");
        item->SetGPMC("测试股份");
        item->SetZRGS(shares);
        item->SetMGJSJG(price);
        item->SetXSGYZ(A(value));
        EXPECT_EQ(item->CalcTax(""), 0) << item->GetLastError()->GetErrorMsg();
        return item;
    }

    Ref<kwo::IKWO_FLSD_XSGItems> List(std::initializer_list<IKWO_FLSD_XSGItem*> items) {
        Ref<kwo::IKWO_FLSD_XSGItems> list = manager_->NewItems();
        for (IKWO_FLSD_XSGItem* i : items)
            list->AddItem(i);
        return list;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    std::string Report() {
        EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2) << Error();
        const std::string bytes = kwo::LoadStringFromFile(Error());
        return kwo::GbkToUtf8(bytes).value_or(bytes);
    }
    std::string Scalar(const std::string& sql) {
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText();
        return q->IsEof() ? std::string("none") : q->GetFields()->GetField(0)->AsString();
    }
    void Exec(const std::string& sql) {
        Ref<kwo::IDBCommand> cmd = db_->NewCommand();
        ASSERT_TRUE(cmd->ExecSQL(sql)) << cmd->GetLastErrorText();
    }
    // The month's declaration record as sent.
    void DeclareMonth() {
        Ref<kwo::IKWO_XSGZR_DeclareManager> declare = kwo::GetKWO_XSGZR_DeclareManager();
        ASSERT_TRUE(declare->GetCurrentDeclareInfo()) << declare->GetErrorInfo()->GetErrorMsg();
        Exec("UPDATE KWO_FLSD_XSGZR_SBZB SET SBBZ=2, SBFKBZ=3, KKFKBZ=0 WHERE KJYWRID=7 AND SDYF='202406'");
        declare->ClearCurrentDeclareInfo();
    }

    fs::path dir_;
    Ref<kwo::IGlobalVars> hub_;
    Ref<kwo::IDBMechanism> db_;
    Ref<kwo::TTaxNsrManager> nsr_;
    Ref<kwo::TKWO_FLSD_XSGMgr> manager_;
};

TEST_F(XSGZRMgrTest, ARowIsBoundToItsPayeeOrRefusedInTheManagerAndInTheRow) {
    kwo_declaring_test::AddPayeeOfLaterMonths(nsr_->GetAllNsrItems().get(), "张后", "201",
                                              "110105198001010001");
    Ref<IKWO_FLSD_XSGItem> item;
    kwo_declaring_test::PayeeBindingProbe probe;
    probe.bind = [&](const std::string& key, bool byPayeeId) {
        EXPECT_EQ(manager_->NewItem(item), 0) << Error();
        return manager_->UpdateNsrInfo(key, item.get(), byPayeeId);
    };
    probe.rebind = [&](const std::string& key, bool byPayeeId) {
        return manager_->UpdateNsrInfo(key, item.get(), byPayeeId);
    };
    probe.managerError = [&] { return manager_->GetLastError(); };
    probe.rowErrors = [&] { return item->GetLastError()->GetErrorMsg(); };
    probe.rowName = [&] { return item->GetXM(); };
    kwo_declaring_test::ExpectPayeeBindings(
        probe, kwo_declaring_test::PayeeBindingTable("201_110105198001010001", "张后", kMonth));
}

TEST_F(XSGZRMgrTest, ARowBreakingTheKeyIsNamedWhileTheOthersAreKeptExactly) {
    Ref<kwo::INsrItem> zhang = AddPayee("N1", "张三"), li = AddPayee("N2", "李四");
    Ref<IKWO_FLSD_XSGItem> first = Transfer(zhang.get(), 1000, 9.876543);
    Ref<IKWO_FLSD_XSGItem> twin = Transfer(li.get(), 10, 1.5);
    twin->SetWYID(first->GetWYID());
    Ref<IKWO_FLSD_XSGItem> third = Transfer(li.get(), 200, 3.25, "100");
    Ref<kwo::IKWO_FLSD_XSGItems> list = List({first.get(), twin.get(), third.get()});

    ASSERT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr), 0) << Error();
    const std::string report = Report();
    EXPECT_NE(report.find("共处理[3]条信息，其中新增[2]条，修改[0]条，删除[0]条。"), std::string::npos)
        << report;
    EXPECT_NE(report.find("纳税人[李四]：新增出错:"), std::string::npos) << report;
    EXPECT_EQ(report.find("均未保存"), std::string::npos) << report;
    EXPECT_EQ(first->GetExtParam("SAVERESULT"), "1");
    EXPECT_EQ(twin->GetExtParam("SAVERESULT"), "");

    // The price keeps six decimals and the income its exact four.
    EXPECT_EQ(Scalar("SELECT MGJSJG FROM KWO_FLSD_XSGZRSDB WHERE WYID='" + first->GetWYID() + "'"),
              "9.876543");
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_FLSD_XSGZRSDB WHERE WYID='" + first->GetWYID() + "'"), "9876.543");
    EXPECT_EQ(manager_->GetSBZRS(), 2);
    EXPECT_EQ(manager_->GetSRZEHZ(), A("9876.543") + A("650"));
    EXPECT_EQ(manager_->GetYNSEHZ(), first->GetYNSE() + third->GetYNSE());
    // The month's declaration record takes the new totals.
    EXPECT_EQ(Scalar("SELECT SBRS FROM KWO_FLSD_XSGZR_SBZB WHERE KJYWRID=7 AND SDYF='202406'"), "2");

    // An update of a loaded row writes over it.
    Ref<kwo::IKWO_FLSD_XSGItems> loaded;
    ASSERT_EQ(manager_->LoadObjects(nullptr, loaded, true, true, nullptr, nullptr), 0) << Error();
    ASSERT_EQ(loaded->GetCount(), 2);
    Ref<IKWO_FLSD_XSGItem> again = loaded->GetXSGItem(loaded->IndexOfWYID(first->GetWYID()));
    ASSERT_TRUE(again);
    EXPECT_DOUBLE_EQ(again->GetMGJSJG(), 9.876543);
    EXPECT_EQ(again->GetSRE(), A("9876.543"));
    EXPECT_EQ(again->GetXM(), "张三");
    again->SetZRGS(500);
    ASSERT_EQ(again->CalcTax(""), 0);
    ASSERT_EQ(manager_->SaveObjects(List({again.get()}).get(), "SAVETYPE=UPDATE;", nullptr), 0) << Error();
    EXPECT_EQ(Scalar("SELECT ZRGS FROM KWO_FLSD_XSGZRSDB WHERE WYID='" + first->GetWYID() + "'"), "500");

    // Refused save types and an empty list.
    EXPECT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=DELETE;", nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2002009);
    EXPECT_EQ(manager_->SaveObjects(manager_->NewItems().get(), "SAVETYPE=INSERT;", nullptr), 6);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2002011);
}

TEST_F(XSGZRMgrTest, AllRowsFailingRollsBackAndNamesEveryOne) {
    Ref<kwo::INsrItem> zhang = AddPayee("N1", "张三");
    Ref<IKWO_FLSD_XSGItem> stored = Transfer(zhang.get(), 100, 2);
    ASSERT_EQ(manager_->SaveObjects(List({stored.get()}).get(), "SAVETYPE=INSERT;", nullptr), 0) << Error();
    // The same row inserted again breaks the key: nothing is written.
    EXPECT_EQ(manager_->SaveObjects(List({stored.get()}).get(), "SAVETYPE=INSERT;", nullptr), -1);
    EXPECT_NE(Report().find("新增出错:"), std::string::npos);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_XSGZRSDB"), "1");
}

TEST_F(XSGZRMgrTest, LoadsFilterByBoundTextsAndSetAsideRowsWithoutTheirPayee) {
    Ref<kwo::INsrItem> zhang = AddPayee("N1", "张三"), quote = AddPayee("N2", "O'Brien");
    Ref<IKWO_FLSD_XSGItem> a = Transfer(zhang.get(), 100, 2, "0", "SH-100"),
                           b = Transfer(quote.get(), 100, 3, "0", "SZ-200");
    Ref<kwo::INsrItem> gone = AddPayee("N3", "王五");
    Ref<IKWO_FLSD_XSGItem> c = Transfer(gone.get(), 100, 4);
    ASSERT_EQ(manager_->SaveObjects(List({a.get(), b.get(), c.get()}).get(), "SAVETYPE=INSERT;", nullptr), 0);
    nsr_->GetAllNsrItems()->Delete(nsr_->GetAllNsrItems()->IndexOfNSRID("N3"));

    struct Case {
        std::string xm, zqzh;
        bool precise;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"O'Bri", "", false, {"N2"}}, {"张", "", false, {"N1"}},    {"", "SH", false, {"N1"}},
        {"", "SH", true, {}},         {"", "SZ-200", true, {"N2"}}, {"", "%", false, {}},
    };
    for (const Case& k : cases) {
        Ref<kwo::IKWO_FLSD_XSGZRQueryCondition> c2 = manager_->NewQueryCondition();
        c2->SetXM(k.xm);
        c2->SetZQZH(k.zqzh);
        c2->SetPreciseQuery(k.precise);
        Ref<kwo::IKWO_FLSD_XSGItems> found;
        ASSERT_EQ(manager_->QueryObjects(c2.get(), found, nullptr, nullptr), 0) << Error();
        std::vector<std::string> ids;
        for (int i = 0; i < found->GetCount(); ++i)
            ids.push_back(found->GetXSGItem(i)->GetNSRID());
        EXPECT_EQ(ids, k.found) << k.xm << "|" << k.zqzh;
    }

    // The row whose payee is gone is set aside with its reason and counts in no total.
    Ref<kwo::IKWO_FLSD_XSGItems> all, aside = manager_->NewItems();
    ASSERT_EQ(manager_->LoadObjects(nullptr, all, true, true, nullptr, aside.get()), 0) << Error();
    EXPECT_EQ(all->GetCount(), 2);
    ASSERT_EQ(aside->GetCount(), 1);
    EXPECT_EQ(aside->GetXSGItem(0)->GetLastError()->GetErrorCode(), 2002022);
    EXPECT_EQ(manager_->GetSBZRS(), 2);
    ASSERT_EQ(manager_->QueryTotalInfo(), 0);
    EXPECT_EQ(manager_->GetSRZEHZ(), A("500"));
}

TEST_F(XSGZRMgrTest, DeletingTheLastRowsLeavesTheMonthAtZeroAndADeclaredMonthRefusesChanges) {
    Ref<kwo::INsrItem> zhang = AddPayee("N1", "张三");
    Ref<IKWO_FLSD_XSGItem> a = Transfer(zhang.get(), 100, 2), b = Transfer(zhang.get(), 50, 2);
    ASSERT_EQ(manager_->SaveObjects(List({a.get(), b.get()}).get(), "SAVETYPE=INSERT;", nullptr), 0)
        << Error();
    ASSERT_EQ(manager_->DeleteObjects({a->GetWYID(), "no such row"}, nullptr), 0) << Error();
    EXPECT_EQ(manager_->GetSRZEHZ(), A("100"));
    ASSERT_EQ(manager_->DeleteObjects({b->GetWYID()}, nullptr), 0) << Error();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_XSGZRSDB"), "0");
    EXPECT_EQ(manager_->GetSBZRS(), 0);

    Ref<IKWO_FLSD_XSGItem> c = Transfer(zhang.get(), 10, 2);
    ASSERT_EQ(manager_->SaveObjects(List({c.get()}).get(), "SAVETYPE=INSERT;", nullptr), 0) << Error();
    ASSERT_NO_FATAL_FAILURE(DeclareMonth());
    EXPECT_EQ(manager_->SaveObjects(List({c.get()}).get(), "SAVETYPE=UPDATE;", nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2002003);
    EXPECT_EQ(manager_->DeleteObjects({c->GetWYID()}, nullptr), -1);
    EXPECT_EQ(Error(), "发放月份[202406]的数据已经正常申报，不能再重新生成数据！");
    int imported = 0, failed = 0;
    std::string params;
    EXPECT_EQ(
        manager_->ImportObjects((dir_ / "any.xlsx").string(), imported, failed, nullptr, params, nullptr),
        -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2002003);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_XSGZRSDB"), "1");
}

TEST_F(XSGZRMgrTest, TheQueriedListMakesRowsPageByPageAsFarAsACallerReaches) {
    Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
        "INSERT INTO KWO_FLSD_XSGZRSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, ZRGS) "
        "SELECT 7, 'W' || i, 'N1', '202406', '0904', i FROM n");
    Ref<kwo::IColumnInfos> columns = manager_->GetColumnInfos();
    Ref<kwo::IKWO_FLSD_XSGItems> probe;
    ASSERT_EQ(manager_->LoadObjects(nullptr, probe, true, false, nullptr, nullptr), 0)
        << Error();  // the layout
    Ref<kwo::TKWO_FLSD_QueryXSGItems> list(new kwo::TKWO_FLSD_QueryXSGItems(columns.get(), 1000));
    int made = 0;
    list->SetOnNewTaxItem(
        [&](Ref<IKWO_FLSD_XSGItem>& item, const std::string&, std::string&, const std::string&) {
            ++made;
            return manager_->NewItem(item);
        });
    auto open = [&](const char* sql) {
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText();
        return q;
    };
    list->SetDataSet(open("SELECT * FROM KWO_FLSD_XSGZRSDB ORDER BY rowid").get());
    EXPECT_EQ(list->GetCount(), 2500);
    EXPECT_EQ(list->GetXSGItem(0)->GetZRGS(), 1);
    EXPECT_EQ(made, 1000);
    EXPECT_EQ(list->GetXSGItem(1500)->GetZRGS(), 1501);
    EXPECT_EQ(made, 2000);
    EXPECT_EQ(list->GetCount(), 2500);
    EXPECT_FALSE(list->GetXSGItem(3000));
    EXPECT_EQ(made, 2000);
    EXPECT_EQ(list->GetXSGItem(2499)->GetWYID(), "W2500");
    EXPECT_FALSE(list->GetDataSet()->IsActive());
    EXPECT_EQ(list->GetCount(), 2500);
    EXPECT_EQ(list->IndexOfWYID("W7"), 6);

    list->SetDataSet(open("SELECT WYID, NSRID FROM KWO_FLSD_XSGZRSDB").get());
    try {
        list->GetXSGItem(0);
        ADD_FAILURE() << "a query without SDXM makes no row";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "TQueryTaxItems从数据集获取数据出错：数据集中[所得项目]字段不存在！");
    }
}

TEST_F(XSGZRMgrTest, TheTemplateImportKeepsGoodRowsAndTheExportWritesThemBack) {
    Ref<kwo::INsrItem> zhang = AddPayee("N1", "张三");
    // A workbook saved from the template: its header, then rows.
    const std::string templet = kwo::GetSubAppInfo()->GetHelpPath() + "zy/限售股转让所得.xlsx";
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(templet)) << excel->GetLastErrorText();
    Ref<kwo::IExcelSheet> sheet = excel->GetActiveSheet();
    auto column = [&](const std::string& caption) {
        for (int c = 0; c < sheet->GetColCount(); ++c) {
            std::string text = sheet->GetCellText(c, 0);
            std::erase(text, '*');
            if (text == caption)
                return c;
        }
        ADD_FAILURE() << caption;
        return 0;
    };
    auto row = [&](int r, const std::string& number, const std::string& shares, const std::string& price) {
        sheet->SetCellText(column("证照类型"), r, "居民身份证");
        sheet->SetCellText(column("证照号码"), r, number);
        sheet->SetCellText(column("证券账户号"), r, "A001");
        sheet->SetCellText(column("股票代码"), r, "600001");
        sheet->SetCellText(column("股票名称"), r, "测试股份");
        sheet->SetCellText(column("转让股数"), r, shares);
        sheet->SetCellText(column("每股计税价格"), r, price);
    };
    row(1, zhang->GetZZHM(), "1000", "9.876543");
    row(2, "110101199001019999", "10", "2");  // nobody the agent keeps
    row(4, zhang->GetZZHM(), "abc", "2");     // row 4 after a blank row 3
    const fs::path file = dir_ / "transfers.XLSX";
    ASSERT_TRUE(excel->SaveToFile(file.string())) << excel->GetLastErrorText();

    int imported = 0, failed = 0;
    std::string params;
    Ref<kwo::IErrorList> errors = manager_->NewErrorList();
    ASSERT_EQ(manager_->ImportObjects(file.string(), imported, failed, errors.get(), params, nullptr), 0)
        << Error();
    EXPECT_EQ(imported, 1) << (errors->GetCount() ? errors->GetErrorInfo(0)->GetErrorMsg() : "");
    EXPECT_EQ(failed, 2);
    ASSERT_EQ(errors->GetCount(), 2);
    EXPECT_EQ(errors->GetErrorInfo(0)->GetErrorCode(), 2);
    EXPECT_NE(errors->GetErrorInfo(0)->GetErrorMsg().find("当前企业没有证照号码为[110101199001019999]"),
              std::string::npos);
    EXPECT_NE(errors->GetErrorInfo(1)->GetErrorMsg().find("列名:[转让股数]"), std::string::npos)
        << errors->GetErrorInfo(1)->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_FLSD_XSGZRSDB"), "9876.543");
    EXPECT_EQ(Scalar("SELECT XM FROM KWO_FLSD_XSGZRSDB"), "张三");

    // A changed header is no template; another extension is refused.
    sheet->SetCellText(sheet->GetColCount(), 0, "多余列");
    ASSERT_TRUE(excel->SaveToFile((dir_ / "other.xlsx").string()));
    EXPECT_EQ(
        manager_->ImportObjects((dir_ / "other.xlsx").string(), imported, failed, nullptr, params, nullptr),
        -1);
    EXPECT_EQ(Error(), "您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。");
    kwo::SaveStringToFile("a,b", (dir_ / "rows.csv").string());
    EXPECT_EQ(
        manager_->ImportObjects((dir_ / "rows.csv").string(), imported, failed, nullptr, params, nullptr),
        -1);
    EXPECT_EQ(Error(), "不支持该类型文件的导入。");

    // The export of chosen rows leaves the row of an unknown id empty.
    const std::string wyid = Scalar("SELECT WYID FROM KWO_FLSD_XSGZRSDB");
    const fs::path out = dir_ / "out.xlsx";
    ASSERT_EQ(manager_->ExportObjects(out.string(), "lists", {wyid, "none", wyid}, nullptr), 0) << Error();
    EXPECT_EQ(Error(), "成功导出2条信息。");
    Ref<kwo::IExcelService> back = kwo::NewExcelService();
    ASSERT_TRUE(back->LoadFromFile(out.string()));
    Ref<kwo::IExcelSheet> written = back->GetActiveSheet();
    int price = -1, kind = -1;
    for (int c = 0; c < written->GetColCount(); ++c) {
        if (written->GetCellText(c, 0) == "每股计税价格")
            price = c;
        if (written->GetCellText(c, 0) == "证照类型")
            kind = c;
    }
    ASSERT_GE(price, 0);
    EXPECT_EQ(written->GetCellText(price, 1), "9.876543");
    EXPECT_EQ(written->GetCellText(kind, 1), "居民身份证");
    EXPECT_TRUE(written->IsRowEmpty(2));
    EXPECT_EQ(written->GetCellText(price, 3), "9.876543");
}

}  // namespace
