// The report printer through the bridge: a layout with the values of its lists becomes a PDF whose
// text pdftotext reads back; what is wrong with the files is said and nothing is printed.

#include <gmock/gmock.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdio>
#include <fstream>
#include <map>

#include "outside/portal/tests/PdfText.h"
#include "platform/tests/PlatformFixture.h"
#include "tests/support/SmallDisk.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using kwo_test::Output;
using kwo_test::WithoutRadicals;

[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

const char* const kVoucher = R"(<?xml version="1.0" encoding="UTF-8"?>
<Report Title="{KJYWRMC}缴款凭证">
  <Text Size="16" Bold="1" Align="Center">中华人民共和国税收缴款凭证</Text>
  <Text>扣缴义务人：{KJYWRMC}　纳税人识别号：{KJYWRBM}</Text>
  <Table Widths="2,1" Size="9">
    <Row><Cell>征收项目</Cell><Cell Align="Right">实缴金额</Cell></Row>
    <Row><Cell>{ZSXM}</Cell><Cell Align="Right">{SJJE}</Cell></Row>
  </Table>
  <Image Field="BmpQRCode" Width="25" Align="Right"/>
  <Space Height="3"/>
  <Text Align="Right">填发日期：{TFRQ}　备注：{BZ}　{{原样}}</Text>
</Report>
)";

const char* const kFields = R"(<Fields>
  <Field Name="KJYWRMC" Required="1"/>
  <Field Name="BZ" Default="无"/>
</Fields>
)";

class ReportPrinterTest : public PlatformTest {
  protected:
    void BeforeStart() override {
        reports_ = dir_ / "reports";
        out_ = dir_ / "out";
        setenv("KWO_REPORT_DIR", out_.c_str(), 1);
        WriteFile(reports_ / "rpt_YHJKPZ.rav", kVoucher);
        WriteFile(reports_ / "rpt_YHJKPZ.xml", kFields);
        WriteFile(reports_ / "PrinterSet.xml",
                  R"(<PrinterSet PageSize="A5" Orientation="Landscape" Margin="10"/>)");
    }
    void TearDown() override {
        unsetenv("KWO_REPORT_DIR");
        PlatformTest::TearDown();
    }
    kwo::Ref<kwo::IStringList> Params(const std::string& text) {
        kwo::Ref<kwo::IStringList> list = NewList();
        list->SetText(text);
        return list;
    }
    bool Print(const std::string& layout, kwo::IStringList* params, kwo::IStringList* second,
               std::string& message, const std::string& fields = "rpt_YHJKPZ.xml") {
        return bridge_->PrintReport(
            (reports_ / layout).string(), fields.empty() ? "" : (reports_ / fields).string(),
            (reports_ / "PrinterSet.xml").string(), 1, 0, 0, nullptr, params, message, second);
    }
    std::vector<fs::path> Printed() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(out_, ec))
            files.push_back(e.path());
        return files;
    }
    static std::string PdfText(const std::string& pdf) {
        return WithoutRadicals(Output("pdftotext -enc UTF-8 '" + pdf + "' -"));
    }
    static std::string PdfInfo(const std::string& pdf) { return Output("pdfinfo '" + pdf + "'"); }

    fs::path reports_, out_;
};

TEST_F(ReportPrinterTest, TheLayoutWithTheListsValuesBecomesAPdf) {
    QImage qr(40, 40, QImage::Format_RGB32);
    qr.fill(QColor(Qt::black));
    ASSERT_TRUE(qr.save(QString::fromStdString((dir_ / "qr.png").string())));
    auto params = Params(
        "KJYWRMC=厦门测试科技有限公司\nKJYWRBM=91350200MA0000001A\nZSXM=个人所得税\n"
        "SJJE=1234.50\nTFRQ=2024年03月15日");
    auto qrList = Params("BmpQRCode=" + (dir_ / "qr.png").string() + "\nKJYWRMC=不取第二个列表的同名值");
    std::string message;
    ASSERT_TRUE(Print("rpt_YHJKPZ.rav", params.get(), qrList.get(), message)) << message;
    ASSERT_EQ(Printed().size(), 1u);
    EXPECT_EQ(fs::path(message), Printed()[0]);
    EXPECT_EQ(Printed()[0].extension(), ".pdf");

    const std::string text = PdfText(message);
    for (const char* expected : {"中华人民共和国税收缴款凭证", "厦门测试科技有限公司", "91350200MA0000001A",
                                 "个人所得税", "1234.50", "2024年03月15日", "备注：无", "{原样}"})
        EXPECT_THAT(text, HasSubstr(expected));
    EXPECT_THAT(text, Not(HasSubstr("不取第二个列表")));
    const std::string info = PdfInfo(message);
    EXPECT_THAT(info, HasSubstr("Pages:           1"));
    EXPECT_THAT(info, HasSubstr("Title:           厦门测试科技有限公司缴款凭证"));
    EXPECT_THAT(info, HasSubstr("595 x 420 pts (A5)"));  // A5 landscape

    // Each print is a file of its own.
    ASSERT_TRUE(Print("rpt_YHJKPZ.rav", params.get(), nullptr, message)) << message;
    EXPECT_EQ(Printed().size(), 2u);
}

TEST_F(ReportPrinterTest, APdfThatDoesNotFitOnTheDiskIsReportedAndLeavesNothing) {
    kwo_test::SmallDisk disk(out_);
    auto params =
        Params("KJYWRMC=厦门测试科技有限公司\nKJYWRBM=91350200MA0000001A\nZSXM=个人所得税\nSJJE=1.00");
    std::string message;
    EXPECT_TRUE(disk.Run([&] {
        return !Print("rpt_YHJKPZ.rav", params.get(), nullptr, message) &&
               (message.find("磁盘空间不足") != std::string::npos ||
                message.find("不完整") != std::string::npos);
    })) << message;
    EXPECT_TRUE(disk.Files().empty());
}

TEST_F(ReportPrinterTest, ALongTableGoesOnOverThePagesRowByRow) {
    std::string rows;
    for (int i = 1; i <= 120; ++i)
        rows += "<Row><Cell>第" + std::to_string(i) + "行</Cell><Cell>{V}</Cell></Row>";
    WriteFile(reports_ / "rpt_Long.rav",
              "<Report><Table>" + rows + "</Table><Text>合计：{V}</Text></Report>");
    auto params = Params("V=42.00");
    std::string message;
    ASSERT_TRUE(Print("rpt_Long.rav", params.get(), nullptr, message, "")) << message;
    const std::string info = PdfInfo(message);
    EXPECT_THAT(info, Not(HasSubstr("Pages:           1\n")));
    const std::string text = PdfText(message);
    for (const char* expected : {"第1行", "第60行", "第120行", "合计：42.00"})
        EXPECT_THAT(text, HasSubstr(expected));
}

TEST_F(ReportPrinterTest, WhatIsWrongWithTheFilesIsSaidAndNothingIsPrinted) {
    WriteFile(reports_ / "rpt_Broken.rav", "<Report><Text>未闭合</Report>");
    WriteFile(reports_ / "rpt_Unknown.rav", "<Report><Chart/></Report>");
    WriteFile(reports_ / "rpt_Widths.rav",
              "<Report><Table Widths=\"1\"><Row><Cell/><Cell/></Row></Table></Report>");
    WriteFile(reports_ / "rpt_Dup.xml", "<Fields><Field Name=\"A\"/><Field Name=\"A\"/></Fields>");
    auto full = Params("KJYWRMC=某公司");
    auto noName = Params("KJYWRBM=9135");
    struct Case {
        const char* layout;
        const char* fields;
        kwo::IStringList* params;
        const char* message;
    } cases[] = {
        {"rpt_Missing.rav", "rpt_YHJKPZ.xml", full.get(), "没有找到相应的打印模板["},
        {"rpt_YHJKPZ.rav", "rpt_Missing.xml", full.get(), "没有找到相应的配置文件["},
        {"rpt_Broken.rav", "", full.get(), "不是有效的XML"},
        {"rpt_Unknown.rav", "", full.get(), "不认识的元素[Chart]"},
        {"rpt_Widths.rav", "", full.get(), "Widths只给出1列"},
        {"rpt_YHJKPZ.rav", "rpt_Dup.xml", full.get(), "字段名为空或重复"},
        {"rpt_YHJKPZ.rav", "rpt_YHJKPZ.xml", noName.get(), "打印数据缺少必需的字段[KJYWRMC]"},
        {"rpt_YHJKPZ.rav", "rpt_YHJKPZ.xml", nullptr, "打印数据缺少必需的字段[KJYWRMC]"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_FALSE(Print(c.layout, c.params, nullptr, message, c.fields)) << c.layout;
        EXPECT_THAT(message, HasSubstr(c.message)) << c.layout;
        EXPECT_THAT(bridge_->GetLastErrorText(), HasSubstr(c.message)) << c.layout;
    }
    WriteFile(reports_ / "PrinterSet.xml", R"(<PrinterSet PageSize="A0"/>)");
    std::string message;
    EXPECT_FALSE(Print("rpt_YHJKPZ.rav", full.get(), nullptr, message));
    EXPECT_THAT(message, HasSubstr("纸张[A0]不受支持"));
    EXPECT_TRUE(Printed().empty());
}

}  // namespace
