// The payment exports into their templates, read back, and the states and messages a debit code gives
// a batch and its declaration.

#include "PaymentFixture.h"
#include "framework/records/RecordCreators.h"
#include "framework/services/ExcelServiceIntf.h"

namespace ykyj_declaring_test {
namespace {

// Adds a builder for batches and a helper that saves an export and opens it again, so the checks
// read the workbook on disk and not the objects it was made from.
class ExportTest : public PaymentTest {
  protected:
    // The list creates the item itself through AddNew, so the batch already belongs to the list
    // and a caller may drop the returned reference. With details at 0 the batch has an empty
    // detail list.
    Ref<kwo::ITaxPayR7PCItem> Batch(kwo::ITaxPayR7PCItems* list, const std::string& sdyf, int details) {
        Ref<kwo::ITaxPayR7PCItem> b = list->AddNew();
        b->SetSDYF(sdyf);
        b->SetBBLB("SB0701");
        b->SetYBTSE(A("100.5"));
        b->SetSJSE(A("100.5"));
        b->SetJKZT(1);
        b->SetJKQX(*kwo::DateTime::FromParts(2024, 7, 15));
        for (int i = 0; i < details; ++i) {
            Ref<kwo::ITaxPayR7ZSPMItem> d = b->GetZSPMItems()->AddNew();
            d->SetZSPMMC("工资薪金所得");
            // The rate is held as a percentage: 3 is exported as "3.00%", not as 300%.
            d->SetSL(A("3"));
            // Two details of 50.25 add up to the 100.5 of the batch.
            d->SetYBTSE(A("50.25"));
        }
        return b;
    }
    // The sheet of an export, or null with the reason.
    Ref<kwo::IExcelSheet> Export(const char* kind, kwo::IItems* items, const fs::path& file) {
        Ref<kwo::IExportInfo> info = kwo::NewExportInfo();
        info->SetFileName(file.string());
        info->SetExportText(kind);
        info->SetItems(items);
        // The return value decides between success and failure. On failure nothing is opened and
        // the reason stays in the manager's error info, where the test reads it through
        // PayError().
        if (pay_->ExprotObjects(info.get(), nullptr) != 0)
            return nullptr;
        // Success fills the error info too, with code 2 and the path, so a code other than 0 is no
        // sign of failure here.
        EXPECT_EQ(pay_->GetErrorInfo()->GetErrorCode(), 2);
        EXPECT_EQ(ReadText(PayError()), "保存成功。文件路径：" + file.string());
        // Held in the member so that the workbook's service outlives this call while the test
        // reads the sheet; the next successful export replaces it.
        excel_ = kwo::NewExcelService();
        EXPECT_TRUE(excel_->LoadFromFile(file.string())) << excel_->GetLastErrorText();
        return excel_->GetSheets()->GetSheet(0);
    }
    Ref<kwo::IExcelService> excel_;
};

TEST_F(ExportTest, BatchesAndDetailsFillTheirTemplatesRowByRow) {
    Ref<kwo::ITaxPayR7PCItems> batches = pay_->NewPCItems();
    Batch(batches.get(), "202406", 2);
    Batch(batches.get(), "202405", 0);
    Ref<kwo::IExcelSheet> s = Export("JKMX", batches.get(), dir_ / "jkmx.xlsx");
    ASSERT_TRUE(s) << PayError();
    // The arguments are column, then row, both from 0. Row 2 is the heading, row 3 the first
    // batch, rows 4 and 5 its two details, and row 6 the second batch, numbered 2.
    EXPECT_EQ(s->GetCellText(0, 2), "序号");
    EXPECT_EQ(s->GetCellText(0, 3), "1");
    EXPECT_EQ(s->GetCellText(1, 3), "2024年06月");
    EXPECT_EQ(s->GetCellText(2, 3), "综合所得预扣预缴表");
    EXPECT_EQ(s->GetCellText(3, 4), "工资薪金所得");
    EXPECT_EQ(s->GetCellText(4, 5), "3.00%");
    EXPECT_EQ(s->GetCellText(7, 5), "50.25");
    EXPECT_EQ(s->GetCellText(0, 6), "2");
    EXPECT_EQ(s->GetCellText(8, 6), "2024-07-15");
    // The period above the table runs from the earliest month to the latest, although 202406 was
    // added before 202405.
    EXPECT_EQ(s->GetCellText(6, 1), "2024年05月");
    EXPECT_EQ(s->GetCellText(8, 1), "2024年06月");

    s = Export("LSCX_PC", batches.get(), dir_ / "pc.xlsx");
    ASSERT_TRUE(s) << PayError();
    EXPECT_EQ(s->GetCellText(1, 2), "2024年05月");
    EXPECT_EQ(s->GetCellText(4, 2), "100.50");
    // State 1, set by Batch(), comes out as its text.
    EXPECT_EQ(s->GetCellText(6, 2), "缴款成功");

    s = Export("LSCX_MX", batches->GetPCItem(0)->GetZSPMItems().get(), dir_ / "mx.xlsx");
    ASSERT_TRUE(s) << PayError();
    EXPECT_EQ(s->GetCellText(0, 2), "工资薪金所得");
    EXPECT_EQ(s->GetCellText(1, 2), "3.00%");

    // A list of the other kind, a kind no export has, an empty list, no information.
    EXPECT_FALSE(Export("JKMX", batches->GetPCItem(0)->GetZSPMItems().get(), dir_ / "x.xlsx"));
    EXPECT_EQ(PayError(), "数据集对象不正确。");
    EXPECT_FALSE(Export("LSCX", batches.get(), dir_ / "y.xlsx"));
    // An unknown kind must fail without leaving a file behind.
    EXPECT_FALSE(fs::exists(dir_ / "y.xlsx"));
    EXPECT_FALSE(Export("JKMX", pay_->NewPCItems().get(), dir_ / "z.xlsx"));
    // Called directly, because Export() always passes an information object.
    EXPECT_EQ(pay_->ExprotObjects(nullptr, nullptr), -1);
    EXPECT_EQ(PayError(), "参数[AInfo]为空)");
}

TEST_F(ExportTest, EachDebitCodeGivesItsStateAndTheMessagesAreJoined) {
    struct Case {
        const char* code;
        int state;
        const char* line;
    };
    // Only "002" quotes the bureau's reason, and "003" and the empty code add no line. "001" gives
    // state 0, the same as no debit at all, which leaves the rest payable.
    const Case cases[] = {
        {"000", 1, "[2024年06月][综合所得预扣预缴表]缴款成功，扣款金额[12.30]！"},
        {"001", 0,
         "[2024年06月][综合所得预扣预缴表]部分扣款成功，已缴金额[12.30],"
         "若您的银行账户余额不足，请尽快充值后重新缴纳剩余"
         "税款。"},
        {"002", 2, "[2024年06月][综合所得预扣预缴表]缴款失败，失败原因[余额不足]！"},
        {"003", 5, ""},
        {"", 0, ""},
    };
    Ref<kwo::ITaxPayR7PCItems> batches = pay_->NewPCItems();
    std::string joined;
    for (const Case& c : cases) {
        Ref<kwo::ITaxPayR7PCItem> b = batches->AddNew();
        b->SetWYSBH(std::string("W") + c.code);
        b->SetSDYF(kMonth);
        b->SetBBLB("SB0701");
        b->SetKKFHDM(c.code);
        b->SetKKFHMC("余额不足");
        b->SetSJSE(A("12.3"));
        // The line break goes between lines only, so the three non-empty lines are joined by two
        // breaks with none at the end.
        if (*c.line)
            joined += (joined.empty() ? "" : "\r\n") + std::string(c.line);
    }
    // Cleared first, so the text compared below comes from this call alone.
    pay_->GetErrorInfo()->Clear();
    ASSERT_EQ(pay_->UpadteJKZT(batches.get()), 0) << PayError();
    // Batch i belongs to case i because the loop above added one batch for each case in order.
    for (int i = 0; i < batches->GetCount(); ++i)
        EXPECT_EQ(batches->GetPCItem(i)->GetJKZT(), cases[i].state) << cases[i].code;
    EXPECT_EQ(PayError(), joined) << "every batch's line, not only the last one's";
}

}  // namespace
}  // namespace ykyj_declaring_test
