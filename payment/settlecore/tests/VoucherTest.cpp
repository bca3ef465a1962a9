// The bank-side voucher of a declaration against the local peer: printed into a PDF with its levy items
// and QR code, kept as a set of numbers on the declaration, printed again without a new set, exported
// into the voucher workbook and cancelled, in part and whole.

#include "PaymentFixture.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/portal/tests/PdfText.h"
#include "ui/kit/testing/ScreenTest.h"

namespace ykyj_declaring_test {
namespace {

[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

class VoucherTest : public PaymentTest {
  protected:
    Ref<kwo::ITaxPayYHDJKPZItems> Load() {
        Ref<kwo::ITaxPayYHDJKPZItems> list = pay_->NewYHDJKPZItems();
        EXPECT_EQ(pay_->LoadTaxPayYHDJKPZObject(list.get(), nullptr), 0) << PayError();
        return list;
    }
    // The texts of the PDFs printed since the last call, oldest first.
    std::vector<std::string> Printed() {
        std::vector<fs::path> files;
        if (fs::exists(dir_ / "pdf"))
            for (const auto& entry : fs::directory_iterator(dir_ / "pdf"))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<std::string> texts;
        const fs::path shots = kwo::ui::testing::ScreenshotFolder().toStdString();
        for (const fs::path& f : files) {
            texts.push_back(kwo_test::PdfText(f.string(), "-layout"));
            // Kept beside the screenshots for a person to look at.
            std::error_code ec;
            fs::create_directories(shots, ec);
            fs::copy_file(f, shots / ("payment_voucher_" + std::to_string(texts.size()) + ".pdf"),
                          fs::copy_options::overwrite_existing, ec);
            fs::remove(f);
        }
        return texts;
    }
    std::string StoredNumbers() {
        return Scalar("SELECT YHDZSPHM FROM YHDJKPZXXB WHERE KJYWRID=7 ORDER BY DYCS DESC");
    }
};

TEST_F(VoucherTest, TwoVouchersPrintAsOneSetWhichAReprintKeepsAndTheExportShows) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    peer_->Payments().SetVoucherCount(record->GetWYSBH(), 2);
    Ref<kwo::ITaxPayYHDJKPZItems> empty = pay_->NewYHDJKPZItems();
    EXPECT_EQ(pay_->PrintYHJKPZ(empty.get(), nullptr), -1);
    EXPECT_EQ(pay_->CancelYHJKPZ(empty.get(), nullptr), -1);
    EXPECT_EQ(PayError(), "");

    Ref<kwo::ITaxPayYHDJKPZItems> vouchers = Load();
    ASSERT_EQ(vouchers->GetCount(), 1);
    EXPECT_EQ(vouchers->GetYHDJKPZItem(0)->GetDYCS(), 0);
    EXPECT_EQ(vouchers->GetYHDJKPZItem(0)->GetDeclareInfo()->GetWYSBH(), record->GetWYSBH());
    EXPECT_EQ(pay_->CompareYkjseWithHisDeclareInfo(vouchers.get()), 0) << PayError();
    ASSERT_EQ(pay_->PrintYHJKPZ(vouchers.get(), nullptr), 0) << PayError();

    const std::vector<std::string> numbers = peer_->Payments().ValidVouchers();
    ASSERT_EQ(numbers.size(), 2u);
    const std::string joined = numbers[0] + "," + numbers[1];
    EXPECT_EQ(StoredNumbers(), joined);
    EXPECT_EQ(Scalar("SELECT SJJE FROM YHDJKPZXXB WHERE KJYWRID=7"), "345.6");
    EXPECT_EQ(Stored()->GetYHDZSPHM(), joined);
    std::vector<std::string> texts = Printed();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find(numbers[0]), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("￥172.80"), std::string::npos) << texts[0];
    // The month declares wages alone: each voucher names them with its whole amount.
    EXPECT_NE(texts[0].find("工资薪金所得"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[0].find("劳务报酬所得"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("第 1 次打印"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find(numbers[1]), std::string::npos) << texts[1];
    EXPECT_TRUE(fs::exists(fs::path(hub_->GetSubAppInfo()->GetTempPath()) / (record->GetWYSBH() + ".bmp")));

    // Again: the same numbers, no new set, the second print.
    vouchers = Load();
    EXPECT_EQ(vouchers->GetYHDJKPZItem(0)->GetDYCS(), 1);
    EXPECT_EQ(vouchers->GetYHDJKPZItem(0)->GetYHDZSPHM(), joined);
    ASSERT_EQ(pay_->PrintYHJKPZ(vouchers.get(), nullptr), 0) << PayError();
    EXPECT_EQ(Count("YHDJKPZXXB"), 1);
    texts = Printed();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[1].find("第 2 次打印"), std::string::npos) << texts[1];

    // The export: one sheet per voucher, the levy items pushed in at row 8.
    const std::string file = (dir_ / "凭证.xlsx").string();
    ASSERT_EQ(pay_->ExportYHJKPZ(vouchers.get(), file, nullptr), 0) << PayError();
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(file)) << excel->GetLastErrorText();
    ASSERT_EQ(excel->GetSheets()->GetCount(), 2);
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(1);
    EXPECT_EQ(sheet->GetCellText(2, 1), numbers[1]);
    EXPECT_EQ(sheet->GetCellText(1, 2), kAgentCode);
    // The voucher's one levy item, the wages the month declares, with the voucher's whole amount.
    EXPECT_EQ(sheet->GetCellText(0, 7), "个人所得税");
    EXPECT_EQ(sheet->GetCellText(3, 7), "工资薪金所得");
    EXPECT_EQ(sheet->GetCellText(6, 7), "172.80");
    EXPECT_EQ(sheet->GetCellText(0, 9), "金额合计（小写）：￥172.80");
    EXPECT_EQ(sheet->GetCellText(0, 10), "金额合计（大写）：人民币172.80元");
    EXPECT_EQ(sheet->GetCellText(6, 18), "第 2 次打印");
    EXPECT_EQ(Count("YHDJKPZXXB"), 1);

    // A lower tax after an amendment is refused; an equal one passes.
    Ref<kwo::IKWO_DeclareInfo> d = vouchers->GetYHDJKPZItem(0)->GetDeclareInfo();
    d->SetYINGKJSE(A("300"));
    d->SetYKJSE(A("45.59"));
    EXPECT_EQ(pay_->CompareYkjseWithHisDeclareInfo(vouchers.get()), -1);
    EXPECT_EQ(pay_->GetErrorInfo()->GetErrorCode(), 2006007);
    d->SetYKJSE(A("45.60"));
    EXPECT_EQ(pay_->CompareYkjseWithHisDeclareInfo(vouchers.get()), 0) << PayError();
    // Another agent's voucher of the same declaration counts for nothing.
    Exec("INSERT INTO YHDJKPZXXB (KJYWRID, WYSBH, YHDZSPHM, DYCS, SJJE) VALUES (8, " +
         kwo::QuoteSQL(d->GetWYSBH()) + ", 'X', 9, 99999)");
    EXPECT_EQ(pay_->CompareYkjseWithHisDeclareInfo(vouchers.get()), 0) << PayError();
    EXPECT_EQ(Load()->GetYHDJKPZItem(0)->GetDYCS(), 1);
}

TEST_F(VoucherTest, ACancellationKeepsTheNumbersTheBureauDidNotCancel) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    peer_->Payments().SetVoucherCount(record->GetWYSBH(), 2);
    Ref<kwo::ITaxPayYHDJKPZItems> vouchers = Load();
    ASSERT_EQ(pay_->PrintYHJKPZ(vouchers.get(), nullptr), 0) << PayError();
    const std::vector<std::string> numbers = peer_->Payments().ValidVouchers();
    ASSERT_EQ(numbers.size(), 2u);

    peer_->Payments().RefuseCancel(numbers[1], "凭证已缴款");
    vouchers = Load();
    EXPECT_EQ(pay_->CancelYHJKPZ(vouchers.get(), nullptr), 1);
    EXPECT_EQ(PayError(), "\n综合所得预扣预缴表作废失败：凭证已缴款");
    EXPECT_EQ(vouchers->GetYHDJKPZItem(0)->GetYHDZSPHM(), numbers[1]);
    EXPECT_EQ(StoredNumbers(), numbers[1]);
    EXPECT_EQ(Stored()->GetYHDZSPHM(), numbers[1]);

    // Nothing cancelled: -1 with the reason, everything kept.
    vouchers = Load();
    EXPECT_EQ(pay_->CancelYHJKPZ(vouchers.get(), nullptr), -1);
    EXPECT_EQ(StoredNumbers(), numbers[1]);

    // Printed again: the bureau adds a voucher to the one left, a second set.
    ASSERT_EQ(pay_->PrintYHJKPZ(vouchers.get(), nullptr), 0) << PayError();
    const std::vector<std::string> now = peer_->Payments().ValidVouchers();
    ASSERT_EQ(now.size(), 2u);
    vouchers = Load();
    EXPECT_EQ(vouchers->GetYHDJKPZItem(0)->GetDYCS(), 2);
    EXPECT_EQ(vouchers->GetYHDJKPZItem(0)->GetYHDZSPHM(), now[0] + "," + now[1]);
    EXPECT_EQ(Count("YHDJKPZXXB"), 2);

    peer_->Payments().ClearCancelRefusals();
    EXPECT_EQ(pay_->CancelYHJKPZ(vouchers.get(), nullptr), 0) << PayError();
    EXPECT_EQ(Count("YHDJKPZXXB"), 0);
    EXPECT_EQ(Stored()->GetYHDZSPHM(), "");
    EXPECT_TRUE(peer_->Payments().ValidVouchers().empty());
    EXPECT_EQ(Load()->GetYHDJKPZItem(0)->GetDYCS(), 0);
}

TEST_F(VoucherTest, AnEleventhVoucherIsRefusedBeforeTheExportWritesAnything) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    peer_->Payments().SetVoucherCount(record->GetWYSBH(), 11);
    Ref<kwo::ITaxPayYHDJKPZItems> vouchers = Load();
    const fs::path file = dir_ / "eleven.xlsx";
    EXPECT_EQ(pay_->ExportYHJKPZ(vouchers.get(), file.string(), nullptr), -1);
    EXPECT_NE(PayError().find("共11张"), std::string::npos) << PayError();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Count("YHDJKPZXXB"), 0);

    // A declaration already paid is not offered.
    Ref<kwo::IYKYJDeclareInfo> stored = Stored();
    stored->SetKKFKBZ(1);
    ASSERT_EQ(Manager()->SaveDeclareInfo(stored.get()), 0) << ErrorText();
    EXPECT_EQ(Load()->GetCount(), 0);
}

}  // namespace
}  // namespace ykyj_declaring_test
