// The export of the platform records into the shipped template, read back, and the printed list as a
// PDF whose text holds the records' fields.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <memory>

#include "framework/services/ExcelServiceIntf.h"
#include "withholding/declare/platform/tests/PlatformFixture.h"

namespace ykyj_platform_test {

namespace {

QGuiApplication& App() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

std::string PdfText(const std::string& file) {
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext -layout '" + file + "' -").c_str(), "r"),
                                               pclose);
    std::array<char, 4096> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()))
        text += buffer.data();
    return text;
}

class Outputs : public PlatformTest {
  protected:
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> Records() {
        AddPayee("1");
        Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> items = Health()->NewItems();
        Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItem> r = Health()->NewItem();
        r->SetGH("G1");
        r->SetXM("张三");
        r->SetGJ("156");
        r->SetZZLX("201");
        r->SetZZHM(Zzhm("1"));
        r->SetSYSBM("201512345678901231");
        r->SetNDBF(A("2400.126"));
        r->SetYDBF(A("200"));
        r->SetBDSXRQ("2024-01-01");
        r->SetDKZT("1");
        items->AddItem(r.get());
        return items;
    }
};

TEST_F(Outputs, ExportReadsBack) {
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> items = Records();
    const std::string file = (dir_ / "health.xlsx").string();
    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> m = Health();
    ASSERT_EQ(m->ExportObjects(items.get(), file, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(file)) << excel->GetLastErrorText();
    Ref<kwo::IExcelSheet> sheet = excel->GetActiveSheet();
    EXPECT_EQ(sheet->GetCellText(1, 0), "姓名");
    const char* expected[] = {"G1",      "张三", "中国",   "居民身份证", "",           "201512345678901231",
                              "2400.13", "0.00", "200.00", "0.00",       "2024-01-01", "已抵扣",
                              ""};
    for (int col = 0; col < 13; ++col) {
        if (col != 4) {
            EXPECT_EQ(sheet->GetCellText(col, 1), expected[col]) << col;
        }
    }
    EXPECT_EQ(sheet->GetCellText(4, 1), Zzhm("1"));

    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> none = Health()->NewItems();
    ASSERT_EQ(m->ExportObjects(none.get(), (dir_ / "empty.xlsx").string(), nullptr), 0);
}

TEST_F(Outputs, PrintedPdfHoldsTheFields) {
    App();
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> items = Records();
    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> m = Health();
    ASSERT_EQ(m->PrintObjects(items.get()), 0);
    const std::string text = PdfText(m->LastPrintFile());
    for (const std::string& field :
         {std::string("商业健康保险信息"), std::string("张三"), Zzhm("1"), std::string("201512345678901231"),
          std::string("2400.13"), std::string("已抵扣")})
        EXPECT_NE(text.find(field), std::string::npos) << field << "\n" << text;

    Ref<kwo::IKWO_YKYJ_ZBXSYYLBXItems> pension = Pension()->NewItems();
    Ref<kwo::IKWO_YKYJ_ZBXSYYLBXItem> p = Pension()->NewItem();
    p->SetXM("李四");
    p->SetSYYLZHBH("ZH0001");
    p->SetBSJYM("8064");
    p->SetYDPJBF(A("800"));
    pension->AddItem(p.get());
    Ref<kwo::TKWO_YKYJ_ZBXSYYLBXManager> pm = Pension();
    ASSERT_EQ(pm->PrintObjects(pension.get()), 0);
    const std::string ptext = PdfText(pm->LastPrintFile());
    // pdftotext gives some characters as their radical forms, so the title is checked by its last part.
    for (const char* field : {"保险信息", "李四", "ZH0001", "8064", "800.00"})
        EXPECT_NE(ptext.find(field), std::string::npos) << field << "\n" << ptext;
}

}  // namespace

}  // namespace ykyj_platform_test
