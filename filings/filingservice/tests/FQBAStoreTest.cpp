// The instalment filings in the agent's database: each kind's head and rows saved, read back as their
// kind, changed and deleted; the checks naming their field; declared filings kept as they were sent.

#include "FilingFixture.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/records/ColumnInfos.h"
#include "framework/services/ExcelServiceIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace filing_test {
namespace {

// One head property and one row property for a kind, each with a value to store. The values are
// compared as text after reading back, so they must be written the way the getter formats them,
// "3.20" and not "3.2".
struct KindCase {
    int kind;
    const char* headProp;
    const char* headValue;
    const char* rowProp;
    const char* rowValue;
};

class FQBAStoreTest : public FilingTest {};

TEST_F(FQBAStoreTest, EachKindIsStoredReadBackChangedAndDeletedWithItsRows) {
    const KindCase cases[] = {
        {1, "FQJSLB", "2", "YJZQMC", "示例科技"},
        {2, "MGJG", "3.20", "JXJNSE_1", "25000.00"},
        {3, "ZBGJZZJE", "100000.00", "CGBL", "12.50"},
    };
    // One payee can serve all three kinds, because the rule against filing a payee twice applies
    // within a single filing.
    Ref<kwo::INsrItem> payee = AddPayee("P001");
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Ref<kwo::IKWO_YHBA_FQBADeclareInfo> head = NewHead(c.kind);
        ASSERT_TRUE(head->SetPropTextByName(c.headProp, c.headValue));
        ASSERT_EQ(SaveHead(head.get(), "INSERT"), 0) << heads_->GetErrorInfo()->GetErrorMsg();
        // After the insert the head object in hand must carry its id, date, agent and month. The
        // row built next copies the id and the month from it.
        EXPECT_FALSE(head->GetUniqueDeclareID().empty());
        EXPECT_FALSE(head->GetBASJ().IsEmptyDate());
        EXPECT_EQ(head->GetKJYWRID(), kAgent);
        EXPECT_EQ(head->GetSDYF(), kMonth);

        Ref<kwo::IKWO_YHBA_FQBAItem> row = NewRow(head.get(), payee.get());
        ASSERT_TRUE(row->SetPropTextByName(c.rowProp, c.rowValue));
        ASSERT_EQ(SaveRow(row.get(), "INSERT"), 0) << rows_->GetErrorInfo()->GetErrorMsg();
        EXPECT_FALSE(row->GetRecordKey().empty());

        // The head is read again from the database, so the checks below do not just see the values
        // set on the object in memory.
        Ref<kwo::IKWO_YHBA_FQBADeclareInfo> again = LoadHeads()->FindDeclareInfo(head->GetUniqueDeclareID());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetFQBALB(), c.kind);
        EXPECT_EQ(again->GetPropTextByName(c.headProp), c.headValue);
        // The test never sets BARS; it follows the number of stored rows, one here.
        EXPECT_EQ(again->GetBARS(), 1);
        EXPECT_EQ(again->GetSBZT(), 0);
        EXPECT_FALSE(again->GetFQBALBMC().empty());
        EXPECT_EQ(again->GetPropTextByName("BASJ"), head->GetPropTextByName("BASJ"));

        Ref<kwo::IKWO_YHBA_FQBAItems> rows = LoadRows(again.get());
        ASSERT_EQ(rows->GetCount(), 1);
        Ref<kwo::IKWO_YHBA_FQBAItem> read = rows->GetFQBAItem(0);
        EXPECT_EQ(read->GetPropTextByName(c.rowProp), c.rowValue);
        ASSERT_TRUE(read->GetNsrItem());
        EXPECT_EQ(read->GetNsrItem()->GetXM(), "张P001");

        again->SetLXR("王经理");
        ASSERT_EQ(SaveHead(again.get(), "UPDATE"), 0) << heads_->GetErrorInfo()->GetErrorMsg();
        // The row property of kind 1 is a name and takes any text. For kinds 2 and 3 it is a
        // number, and "20.00" is valid both as the amount JXJNSE_1 and as the percentage CGBL.
        read->SetPropTextByName(c.rowProp, c.kind == 1 ? "另一证券" : "20.00");
        ASSERT_EQ(SaveRow(read.get(), "UPDATE"), 0) << rows_->GetErrorInfo()->GetErrorMsg();
        Ref<kwo::IKWO_YHBA_FQBADeclareInfo> changed =
            LoadHeads()->FindDeclareInfo(head->GetUniqueDeclareID());
        EXPECT_EQ(changed->GetLXR(), "王经理");
        EXPECT_EQ(LoadRows(changed.get())->GetFQBAItem(0)->GetPropTextByName(c.rowProp),
                  c.kind == 1 ? "另一证券" : "20.00");

        ASSERT_EQ(SaveHead(changed.get(), "DELETE"), 0) << heads_->GetErrorInfo()->GetErrorMsg();
        EXPECT_FALSE(LoadHeads()->FindDeclareInfo(head->GetUniqueDeclareID()));
        // Deleting the head must take its rows along. They are counted straight in the table,
        // since no stored head is left to load them by.
        EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_FQBAMX WHERE UniqueDeclareID = '" +
                         head->GetUniqueDeclareID() + "'"),
                  "0");
    }
}

TEST_F(FQBAStoreTest, PlanLinesWithoutDateAreStoredWithoutValueAndTheConversionSumsItsParts) {
    Ref<kwo::IKWO_YHBA_FQBADeclareInfo> head = NewHead(3);
    ASSERT_EQ(SaveHead(head.get(), "INSERT"), 0) << heads_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_YHBA_FQBAItem> row = NewRow(head.get(), AddPayee("P002").get());
    ASSERT_EQ(SaveRow(row.get(), "INSERT"), 0) << rows_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT JXJNSJ_1 FROM KWO_YHBA_FQBAMX"), "2024-12-31");
    // Scalar gives an empty string for a null value and also for no row at all. The check of
    // JXJNSJ_1 just before shows that the row is there, so this one is about the missing value.
    EXPECT_EQ(Scalar("SELECT JXJNSJ_2 FROM KWO_YHBA_FQBAMX"), "");
    Ref<kwo::IKWO_YHBA_FQBAItem> read = LoadRows(head.get())->GetFQBAItem(0);
    // std::get throws if the property holds another type, so this also checks that a missing date
    // is still read as a DateTime and not as a text.
    EXPECT_TRUE(std::get<kwo::DateTime>(read->GetPropValue(read->IndexOfProp("JXJNSJ_2"))).IsEmptyDate());
    Ref<kwo::IKWO_YHBA_FQBAZZGBDeclareInfo> zzgb =
        kwo::Query<kwo::IKWO_YHBA_FQBAZZGBDeclareInfo>(LoadHeads()->GetDeclareInfo(0));
    ASSERT_TRUE(zzgb);
    // NewHead sets the three parts to 600000, 300000 and 100000, which add up to 1000000.
    EXPECT_EQ(zzgb->GetZZJEParts(), A("1000000"));
}

TEST_F(FQBAStoreTest, ChecksNameTheFieldToFocus) {
    // The property prop is set to a bad value, and field is the one the check must name. Mostly
    // they are the same, with two exceptions: GQJGQDFF = 4 leads to GQJGQDFFXX, which NewHead
    // leaves unset, and an empty NSRID leads to XM.
    struct Case {
        int kind;
        const char* prop;
        const char* value;
        const char* field;
    } const heads[] = {
        {1, "LXR", "", "LXR"},
        {1, "DH", "", "DH"},
        {1, "DH", "021 5555", "DH"},
        {1, "FQJSLB", "0", "FQJSLB"},
        {2, "MGJG", "0", "MGJG"},
        {2, "GXJSQYZSBH", "", "GXJSQYZSBH"},
        {2, "GQJGQDFF", "4", "GQJGQDFFXX"},
        {3, "YGRS", "0", "YGRS"},
        {3, "GBZE", "-1", "GBZE"},
    };
    for (const Case& c : heads) {
        SCOPED_TRACE(std::string(c.prop) + "=" + c.value);
        Ref<kwo::IKWO_YHBA_FQBADeclareInfo> head = NewHead(c.kind);
        std::string message, field;
        // The untouched head must pass first. Only then does the failure below come from the one
        // property that was changed.
        ASSERT_TRUE(head->CheckData(message, field)) << message;
        ASSERT_TRUE(head->SetPropTextByName(c.prop, c.value));
        EXPECT_FALSE(head->CheckData(message, field));
        EXPECT_EQ(field, c.field);
        EXPECT_FALSE(message.empty());
    }
    // Some values lie just past a limit: FQYS 7 is refused while the 6 from NewRow passes, and
    // CGBL is refused at 0 and at 101.
    const Case rows[] = {
        {1, "XQRGSL", "0", "XQRGSL"}, {1, "FQYS", "7", "FQYS"}, {2, "GQJLSJ", "", "GQJLSJ"},
        {2, "CGBL", "101", "CGBL"},   {3, "CGBL", "0", "CGBL"}, {3, "NSRID", "", "XM"},
    };
    Ref<kwo::INsrItem> payee = AddPayee("P003");
    for (const Case& c : rows) {
        SCOPED_TRACE(std::string(c.prop) + "=" + c.value);
        // Each case gets a head of its own, so the count of 0 at the end speaks for this case
        // alone.
        Ref<kwo::IKWO_YHBA_FQBADeclareInfo> head = NewHead(c.kind);
        ASSERT_EQ(SaveHead(head.get(), "INSERT"), 0) << heads_->GetErrorInfo()->GetErrorMsg();
        Ref<kwo::IKWO_YHBA_FQBAItem> row = NewRow(head.get(), payee.get());
        std::string message, field;
        ASSERT_TRUE(row->CheckData(message, field)) << message;
        ASSERT_TRUE(row->SetPropTextByName(c.prop, c.value));
        EXPECT_FALSE(row->CheckData(message, field));
        EXPECT_EQ(field, c.field);
        // The service runs the same check and stores nothing.
        EXPECT_EQ(SaveRow(row.get(), "INSERT"), -1);
        EXPECT_EQ(rows_->GetErrorInfo()->GetErrorMsg(), message);
        EXPECT_EQ(LoadRows(head.get())->GetCount(), 0);
    }
}

TEST_F(FQBAStoreTest, DeclaredFilingsAreNeitherChangedNorDeletedAndAFailedListChangesNothing) {
    Ref<kwo::INsrItem> payee = AddPayee("P004");
    // The order of saving matters: the loaded list is expected to have the open filing at index 0,
    // ahead of the sent one.
    Ref<kwo::IKWO_YHBA_FQBADeclareInfo> open = NewHead(1), sent = NewHead(2);
    ASSERT_EQ(SaveHead(open.get(), "INSERT"), 0);
    ASSERT_EQ(SaveHead(sent.get(), "INSERT"), 0);
    ASSERT_EQ(SaveRow(NewRow(open.get(), payee.get()).get(), "INSERT"), 0)
        << rows_->GetErrorInfo()->GetErrorMsg();
    // Puts the filing straight into the accepted state, SBZT 2 and FKZT 3, so the test needs no
    // exchange with the bureau.
    Exec("UPDATE KWO_YHBA_FQBAXX SET SBZT = 2, FKZT = 3 WHERE UniqueDeclareID = '" +
         sent->GetUniqueDeclareID() + "'");
    Ref<kwo::IKWO_YHBA_FQBADeclareInfos> loaded = LoadHeads();
    ASSERT_EQ(loaded->GetCount(), 2);
    EXPECT_EQ(loaded->GetDeclareInfo(0)->GetUniqueDeclareID(), open->GetUniqueDeclareID());

    // The list holds a filing that may be deleted, followed by one that may not. The open filing
    // and its row must survive as well: a list is saved as a whole or not at all.
    EXPECT_EQ(heads_->SaveDeclareInfos(loaded.get(), "SAVETYPE=DELETE;", nullptr), -1);
    EXPECT_NE(heads_->GetErrorInfo()->GetErrorMsg().find("为已申报数据，不可删除。"), std::string::npos);
    EXPECT_EQ(LoadHeads()->GetCount(), 2);
    EXPECT_EQ(LoadRows(open.get())->GetCount(), 1);

    Ref<kwo::IKWO_YHBA_FQBADeclareInfo> declared = LoadHeads()->FindDeclareInfo(sent->GetUniqueDeclareID());
    declared->SetLXR("改过");
    EXPECT_EQ(SaveHead(declared.get(), "UPDATE"), -1);
    EXPECT_EQ(SaveRow(NewRow(declared.get(), payee.get()).get(), "INSERT"), -1);
    EXPECT_EQ(rows_->GetErrorInfo()->GetErrorMsg(), "已申报的备案不可修改明细。");
    // The name is read from a new load because the object in hand already carries the changed one.
    // 李会计 is what NewHead set.
    EXPECT_EQ(LoadHeads()->FindDeclareInfo(sent->GetUniqueDeclareID())->GetLXR(), "李会计");
}

TEST_F(FQBAStoreTest, APayeeIsFiledOncePerFilingAndRowsNeedAStoredHead) {
    Ref<kwo::INsrItem> payee = AddPayee("P005");
    Ref<kwo::IKWO_YHBA_FQBADeclareInfo> head = NewHead(2);
    // Built while the head exists in memory only, which is the case the service must refuse.
    Ref<kwo::IKWO_YHBA_FQBAItem> orphan = NewRow(head.get(), payee.get());
    EXPECT_EQ(SaveRow(orphan.get(), "INSERT"), -1);
    EXPECT_EQ(rows_->GetErrorInfo()->GetErrorMsg(), "明细所属的分期备案信息不存在，请先保存备案信息。");

    ASSERT_EQ(SaveHead(head.get(), "INSERT"), 0);
    Ref<kwo::IKWO_YHBA_FQBAItem> first = NewRow(head.get(), payee.get());
    ASSERT_EQ(SaveRow(first.get(), "INSERT"), 0) << rows_->GetErrorInfo()->GetErrorMsg();
    // This is a new row object for the same payee in the same filing, so it counts as a second
    // entry.
    EXPECT_EQ(SaveRow(NewRow(head.get(), payee.get()).get(), "INSERT"), -1);
    EXPECT_EQ(rows_->GetErrorInfo()->GetErrorMsg(), "该人员已在本备案表中，不能重复添加。");
    // Saving the same row again is a change, not a second filing of the payee.
    EXPECT_EQ(SaveRow(first.get(), "UPDATE"), 0) << rows_->GetErrorInfo()->GetErrorMsg();
    // Neither the refused row nor the update may raise the count. Deleting the row then brings it
    // back to 0.
    EXPECT_EQ(LoadHeads()->GetDeclareInfo(0)->GetBARS(), 1);
    ASSERT_EQ(SaveRow(first.get(), "DELETE"), 0);
    EXPECT_EQ(LoadHeads()->GetDeclareInfo(0)->GetBARS(), 0);
}

TEST_F(FQBAStoreTest, TheRowsAreExportedAsAWorkbookWithTheKindsColumns) {
    Ref<kwo::IKWO_YHBA_FQBADeclareInfo> head = NewHead(2);
    ASSERT_EQ(SaveHead(head.get(), "INSERT"), 0);
    for (const char* id : {"P601", "P602"})
        ASSERT_EQ(SaveRow(NewRow(head.get(), AddPayee(id).get()).get(), "INSERT"), 0)
            << rows_->GetErrorInfo()->GetErrorMsg();
    // The result is dropped on purpose. ExportItems below is given a kind and a path but neither
    // head nor rows, so what it writes has to come from the manager, and the rows are loaded into
    // play first.
    LoadRows(head.get());
    Ref<kwo::IColumnInfos> columns = rows_->GetColumnInfos(2);
    ASSERT_TRUE(columns) << rows_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(columns->GetItem(0)->GetCaption(), "工号");
    // Kinds run from 1 to 3; for another one the manager returns null and not an empty list.
    EXPECT_FALSE(rows_->GetColumnInfos(4)) << "a kind without layout";

    const std::string file = (dir_ / "股权奖励分期缴纳个人所得税备案表.xlsx").string();
    ASSERT_EQ(rows_->ExportItems(2, file, nullptr), 0) << rows_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IExcelService> excel = kwo::GetExcelService();
    ASSERT_TRUE(excel->LoadFromFile(file)) << excel->GetLastErrorText();
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    // The position of a property in the column list is also its column in the sheet, so the cells
    // are found by name and stay right if the layout is reordered. GetCellText takes the column
    // first and then the row, and row 0 holds the captions.
    const int xm = columns->IndexOfPropName("XM"), cgbl = columns->IndexOfPropName("CGBL"),
              date = columns->IndexOfPropName("JXJNSJ_1"), plan2 = columns->IndexOfPropName("JXJNSJ_2");
    EXPECT_EQ(sheet->GetCellText(xm, 0), "姓名");
    EXPECT_EQ(sheet->GetCellText(xm, 1), "张P601");
    EXPECT_EQ(sheet->GetCellText(xm, 2), "张P602");
    EXPECT_EQ(sheet->GetCellText(columns->IndexOfPropName("ZZLX"), 1), "居民身份证");
    // The percentage must be a real number cell. 12.5 is exact in binary, so comparing with
    // EXPECT_EQ is sound.
    EXPECT_EQ(sheet->GetCellNumber(cgbl, 1), 12.5);
    EXPECT_EQ(sheet->GetCellText(date, 1), "2024-12-31");
    EXPECT_EQ(sheet->GetCellText(plan2, 1), "");
    // Two payees fill rows 1 and 2, so row 3 must be empty, without a repeated entry.
    EXPECT_EQ(sheet->GetCellText(xm, 3), "");
}

}  // namespace
}  // namespace filing_test
