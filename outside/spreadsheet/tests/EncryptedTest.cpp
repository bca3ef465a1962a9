// Workbooks encrypted with the format's default password, as programs save them when the user set no
// open password: they open as if they were not encrypted. A password of the user's own keeps them shut
// with its message, and nothing of what was open before is lost.

#include <gtest/gtest.h>

#include "framework/core/TextCodec.h"
#include "outside/spreadsheet/BiffDecrypt.h"
#include "outside/spreadsheet/CompoundFile.h"
#include "outside/spreadsheet/LittleEndian.h"
#include "outside/spreadsheet/PackageDecrypt.h"
#include "outside/spreadsheet/testing/BiffFixture.h"
#include "outside/spreadsheet/tests/TestFiles.h"

namespace kwo::test {
namespace {

const std::string kData = std::string(KWO_SOURCE_DIR) + "/outside/spreadsheet/tests/test-data/";

std::string PasswordMessage(const std::string& path) {
    return "文件[" + path + "]设置了打开密码，请先取消密码后再打开。";
}

// What a clerk sees of a sheet: the text of each cell of its used range, row by row.
std::vector<std::vector<std::string>> Texts(IExcelSheet& sheet) {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < sheet.GetRowCount(); ++r) {
        auto& row = out.emplace_back();
        for (int c = 0; c < sheet.GetColCount(); ++c)
            row.push_back(sheet.GetCellText(c, r));
    }
    return out;
}

TEST(SpreadsheetEncrypted, XlsWithTheDefaultPasswordOpens) {
    TempFolder dir;
    BiffBook plain;
    std::vector<BiffCell> cells = {{0, 0, std::string("姓名")}, {0, 1, std::string("收入额")},
                                   {1, 0, std::string("张三")}, {1, 1, 12345.67},
                                   {2, 0, std::string("李四")}, {2, 1, BiffFormula{8000.5}}};
    // Enough rows that the stream runs over several blocks of the key stream.
    for (int r = 3; r < 400; ++r)
        cells.push_back({r, 0, std::string("职员") + std::to_string(r)});
    plain.sheets = {{"工资", cells}, {"第二页", {{0, 0, 1.0}}}};

    struct Case {
        std::string name;
        xl::BiffCipher cipher;
        bool biff5;
    };
    const std::vector<Case> cases = {
        {"XOR obfuscation", xl::BiffCipher::Xor, false},
        {"RC4", xl::BiffCipher::Rc4, false},
        {"RC4 of the CryptoAPI", xl::BiffCipher::Rc4CryptoApi, false},
        {"XOR obfuscation of BIFF5", xl::BiffCipher::Xor, true},
    };
    auto service = NewExcelService();
    const std::string clearPath = dir.Path("明文.xls");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BiffBook book = plain;
        book.biff5 = c.biff5;
        book.codePage = c.biff5 ? 936 : 1200;
        if (c.biff5) {  // texts of BIFF5 are the code page's bytes
            for (auto& sheet : book.sheets) {
                sheet.name = *Utf8ToGbk(sheet.name);
                for (auto& cell : sheet.cells)
                    if (auto* t = std::get_if<std::string>(&cell.value))
                        *t = *Utf8ToGbk(*t);
            }
        }
        WriteFile(clearPath, MakeXls(book));
        ASSERT_TRUE(service->LoadFromFile(clearPath)) << service->GetLastErrorText();
        const auto want = Texts(*SheetOf(*service, 0));
        ASSERT_EQ(want.at(1).at(0), "张三");

        book.cipher = c.cipher;
        const std::string path = dir.Path("默认密码.xls");
        WriteFile(path, MakeXls(book));
        ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
        ASSERT_EQ(service->GetSheets()->GetCount(), 2);
        EXPECT_EQ(SheetOf(*service, 0)->GetName(), "工资");
        EXPECT_EQ(Texts(*SheetOf(*service, 0)), want);
        EXPECT_EQ(SheetOf(*service, 1)->GetCellText(0, 0), "1");

        book.password = u"工资2024";
        WriteFile(path, MakeXls(book));
        EXPECT_FALSE(service->LoadFromFile(path));
        EXPECT_EQ(service->GetLastErrorText(), PasswordMessage(path));
        EXPECT_EQ(service->GetSheets()->GetCount(), 1);
    }
}

TEST(SpreadsheetEncrypted, RealXlsWithTheDefaultPasswordReadsAsOtherProgramsShowIt) {
    // RC4 with the default password; another office program shows one text on the first of three
    // sheets and nothing else.
    auto service = NewExcelService();
    ASSERT_TRUE(service->LoadFromFile(kData + "50833.xls")) << service->GetLastErrorText();
    ASSERT_EQ(service->GetSheets()->GetCount(), 3);
    EXPECT_EQ(Texts(*SheetOf(*service, 0)), (std::vector<std::vector<std::string>>{{"test cell value"}}));
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(SheetOf(*service, s)->GetName(), "Sheet" + std::to_string(s + 1));
    EXPECT_TRUE(Texts(*SheetOf(*service, 1)).empty());
    EXPECT_TRUE(Texts(*SheetOf(*service, 2)).empty());
}

TEST(SpreadsheetEncrypted, RealXlsOfKnownPasswordsDecryptWithThem) {
    // Files of another program whose passwords are known: their records decrypt with them (a font's name
    // shows), and the service still refuses them, since it asks for no password.
    struct Case {
        std::string file;
        std::u16string password;
        std::u16string font;  // the name of the workbook's first font
    };
    for (const Case& c : std::vector<Case>{{"xor-encryption-abc.xls", u"abc", u"Arial"},
                                           {"password.xls", u"password", u"Calibri"}}) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ReadFile(kData + c.file);
        auto stream = xl::CompoundFile(bytes).Stream("Workbook");
        ASSERT_TRUE(stream);
        const size_t filePass = 4 + xl::LeU16(*stream, 2);
        ASSERT_EQ(xl::LeU16(*stream, filePass), 0x002F);
        const size_t from = filePass + 4 + xl::LeU16(*stream, filePass + 2);
        const std::string_view body = std::string_view(*stream).substr(filePass + 4, from - filePass - 4);
        std::string font;
        for (char16_t ch : c.font)
            font += {static_cast<char>(ch), '\0'};
        EXPECT_EQ(stream->find(font), std::string::npos);
        auto clear = xl::DecryptWorkbookStream(*stream, from, body, false, c.password);
        ASSERT_TRUE(clear);
        EXPECT_NE(clear->find(font), std::string::npos);
        EXPECT_FALSE(xl::DecryptWorkbookStream(*stream, from, body, false));

        auto service = NewExcelService();
        EXPECT_FALSE(service->LoadFromFile(kData + c.file));
        EXPECT_EQ(service->GetLastErrorText(), PasswordMessage(kData + c.file));
    }
}

// An encrypted .xlsx: its package encrypted into a compound file beside the description of the key.
std::string EncryptedXlsx(const std::string& zip, std::u16string_view password,
                          const std::string& spins = "1000", const std::string& asWritten = "1000") {
    auto streams = xl::EncryptPackageAgile(zip, password, static_cast<uint32_t>(std::stoul(asWritten)));
    const std::string count = "spinCount=\"" + asWritten + "\"";
    streams.info.replace(streams.info.find(count), count.size(), "spinCount=\"" + spins + "\"");
    // The fixture keeps every stream in regular sectors, which streams of 4096 bytes and more are in:
    // the description is an XML text, which may end in white space.
    streams.info.resize(std::max<size_t>(streams.info.size(), 4096), ' ');
    streams.package.resize(std::max<size_t>(streams.package.size(), 4096), '\0');
    return MakeCompoundFile({{"EncryptionInfo", streams.info}, {"EncryptedPackage", streams.package}});
}

TEST(SpreadsheetEncrypted, XlsxWithTheDefaultPasswordOpens) {
    TempFolder dir;
    const std::string plainPath = MakeMixedXlsx(dir);
    const std::string zip = ReadFile(plainPath);
    auto service = NewExcelService();
    ASSERT_TRUE(service->LoadFromFile(plainPath)) << service->GetLastErrorText();
    const auto want = Texts(*SheetOf(*service, 0));
    const int sheets = service->GetSheets()->GetCount();

    const std::string path = dir.Path("默认密码.xlsx");
    WriteFile(path, EncryptedXlsx(zip, xl::kDefaultOpenPassword));
    ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
    EXPECT_EQ(service->GetSheets()->GetCount(), sheets);
    EXPECT_EQ(Texts(*SheetOf(*service, 0)), want);
    // It is saved as the workbook it holds, not encrypted.
    const std::string saved = dir.Path("另存.xlsx");
    ASSERT_TRUE(service->SaveToFile(saved)) << service->GetLastErrorText();
    ASSERT_TRUE(service->LoadFromFile(saved)) << service->GetLastErrorText();
    EXPECT_EQ(Texts(*SheetOf(*service, 0)), want);

    struct Case {
        std::string name;
        std::string bytes;
    };
    const std::vector<Case> refused = {
        {"a password of the user's", EncryptedXlsx(zip, u"我的密码")},
        {"another spin count than the key was made with",
         EncryptedXlsx(zip, xl::kDefaultOpenPassword, "999")},
        {"more spins than the format allows",
         EncryptedXlsx(zip, xl::kDefaultOpenPassword, std::to_string(xl::kMaxSpinCount + 1))},
        {"no description", MakeCompoundFile({{"EncryptedPackage", std::string(4096, 'x')}})},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.bytes);
        EXPECT_FALSE(service->LoadFromFile(path));
        EXPECT_EQ(service->GetLastErrorText(), PasswordMessage(path));
        EXPECT_EQ(service->GetSheets()->GetCount(), 1);
    }
}

}  // namespace
}  // namespace kwo::test
