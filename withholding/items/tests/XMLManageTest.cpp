#include <gmock/gmock.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "declaring/rows/RowKeyField.h"
#include "framework/core/TextCodec.h"
#include "framework/records/XMLManage.h"
#include "framework/services/TesseraIntf.h"

namespace {

namespace fs = std::filesystem;

class XMLManage : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/ykyj-xml-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& content) {
        const fs::path file = dir_ / ("f" + std::to_string(++n_) + ".xml");
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    fs::path dir_;
    int n_ = 0;
};

TEST_F(XMLManage, RepairsReferencesToCharactersXmlDoesNotAllow) {
    struct Case {
        const char* reference;
        const char* repairedText;
    } cases[] = {
        {"&#55296;", "\xE2\x97\x87"},  // a surrogate becomes the white diamond
        {"&#x1F;", "\xCA\x9F"},        // hexadecimal 31 becomes &#671;
        {"&#8;", "\t"},                // one digit: the only legal one-digit character
        {"&#11;", "?"},
        {"&#65;", "A"},  // legal references stay
    };
    for (const Case& c : cases) {
        std::string error;
        auto doc =
            kwo::LoadXMLDocument(Write(std::string("<root><n>a") + c.reference + "b</n></root>"), error);
        ASSERT_TRUE(doc) << c.reference << ": " << error;
        EXPECT_EQ(doc->child("root").child("n").text().get(), std::string("a") + c.repairedText + "b");
    }
    std::string bytes = "<a>&#55296;&#1234567890;&#0;&#x1F</a>";
    EXPECT_EQ(kwo::RepairCharReferences(bytes), 1);
    EXPECT_EQ(bytes, "<a>&#09671;&#1234567890;&#0;&#x1F</a>");
}

TEST_F(XMLManage, OtherFaultsReachTheCallerAndGbkIsRead) {
    std::string error;
    EXPECT_FALSE(kwo::LoadXMLDocument(Write("<root><n>a</root>"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(kwo::LoadXMLDocument((dir_ / "none.xml").string(), error));
    EXPECT_THAT(error, ::testing::HasSubstr("无法打开文件"));
    auto gbk = kwo::Utf8ToGbk("<?xml version=\"1.0\" encoding=\"GBK\"?><root><n>纳税人</n></root>");
    ASSERT_TRUE(gbk);
    auto doc = kwo::LoadXMLDocument(Write(*gbk), error);
    ASSERT_TRUE(doc) << error;
    EXPECT_STREQ(doc->child("root").child("n").text().get(), "纳税人");
}

TEST_F(XMLManage, SqliteRowsAreKeyedByRowid) {
    std::string error;
    auto db = kwo::OpenDBMechanism((dir_ / "k.db").string(), "row-key", error);
    ASSERT_TRUE(db) << error;
    ASSERT_TRUE(db->NewCommand()->ExecSQL("CREATE TABLE T (ID INTEGER, A TEXT)"));
    EXPECT_EQ(kwo::GetRowKeyField(db.get(), "T"), "ROWID");
    EXPECT_EQ(kwo::GetRowKeyField(nullptr, "T"), "");
}

}  // namespace
