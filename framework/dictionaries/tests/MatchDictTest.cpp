// The match dictionary of the spreadsheet import over a small file and an in-memory configuration.

#include <gtest/gtest.h>

#include <map>

#include "framework/dictionaries/InterLigentMatchDict.h"
#include "framework/dictionaries/tests/DictFixture.h"

namespace kwo {
namespace {

class TMemory : public Implements<TMemory, IMatchMemory> {
  public:
    bool SectionExists(const std::string& section) override { return sections.count(section) > 0; }
    std::string ReadValue(const std::string& section, const std::string& key) override {
        auto s = sections.find(section);
        if (s == sections.end())
            return {};
        auto v = s->second.find(key);
        return v == s->second.end() ? std::string() : v->second;
    }
    void WriteValue(const std::string& section, const std::string& key, const std::string& value) override {
        sections[section][key] = value;
    }
    void EraseSection(const std::string& section) override { sections.erase(section); }
    std::map<std::string, std::map<std::string, std::string>> sections;
};

class MatchDict : public testing::ScratchDicts {
  protected:
    void SetUp() override {
        ScratchDicts::SetUp();
        Write("DKDJInfoDict.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Dict>
  <Item FieldName="XM" BaseCaption="姓名"><Alias ExCaption="Name"/><Alias ExCaption=""/></Item>
  <Item FieldName="ZZHM" BaseCaption="证照号码"><Alias ExCaption="身份证号"/></Item>
  <Item FieldName="SRE" BaseCaption="收入额"><Alias ExCaption="Income"/></Item>
</Dict>)");
        memory_ = new TMemory();
        memory_->sections["M1"]["SRE"] = "本期收入";
        memory_->sections["M1"]["XM"] = "Empty";
        dict_ = new TInterLigentMatchDict();
        dict_->SetMemory(memory_.get());
        dict_->SetMemorySection("M1");
        ASSERT_TRUE(dict_->LoadFromFile((dir_ / "DKDJInfoDict.xml").string()));
    }
    std::string Hit(const std::string& header, int* level = nullptr) {
        Ref<IMatchDictItem> item = dict_->Find(header);
        if (level)
            *level = item ? item->GetMatchLevel() : 0;
        return item ? item->GetFieldName() : std::string();
    }

    Ref<TMemory> memory_;
    Ref<TInterLigentMatchDict> dict_;
};

TEST_F(MatchDict, PassesInOrderRememberedBaseAliasThenPart) {
    struct Case {
        const char* header;
        const char* field;
        int level;
    } cases[] = {
        {"本期收入", "SRE", 1},
        {"姓名", "XM", 2},
        {"name", "XM", 3},
        {"NAME", "XM", 3},
        {"INCOME", "SRE", 3},
        {"员工姓名", "XM", 4},
        {"证照号码(必填)", "ZZHM", 4},
        {"Empty", "", 0},
        {"", "", 0},
        {"部门", "", 0},
    };
    for (const Case& c : cases) {
        int level = 0;
        EXPECT_EQ(Hit(c.header, &level), c.field) << c.header;
        EXPECT_EQ(level, c.level) << c.header;
    }
}

TEST_F(MatchDict, RememberMovesACaptionAndSaveWritesTheSection) {
    dict_->Remember("本期收入", "ZZHM", "本期收入");
    EXPECT_EQ(Hit("本期收入"), "ZZHM");
    EXPECT_EQ(dict_->FindByFieldName("SRE")->GetMemoryCaption(), "Empty");
    dict_->SaveMemory();
    EXPECT_EQ(memory_->sections["M1"]["ZZHM"], "本期收入");
    EXPECT_EQ(memory_->sections["M1"]["SRE"], "Empty");
    EXPECT_EQ(memory_->sections["M1"].count("XM"), 0u);
    EXPECT_EQ(dict_->GetAllTexts(), "姓名\r\nName\r\n本期收入\r\n证照号码\r\n身份证号\r\n收入额\r\nIncome");
}

// The shipped dictionary knows the template fields under the captions of workbooks the system did not
// make, and under the captions of the lists' own exports.
TEST(ShippedMatchDict, KnowsTheFieldsUnderOtherWorkbooksCaptions) {
    Ref<TInterLigentMatchDict> dict(new TInterLigentMatchDict());
    ASSERT_TRUE(dict->LoadFromFile(KWO_STAGE_DIR "/resources/Configs/DKDJInfoDict.xml"));
    const std::pair<const char*, const char*> cases[] = {
        {"证件类型", "ZZLX"},
        {"身份证件号码", "ZZHM"},
        {"身份证号", "ZZHM"},
        {"员工编号", "GH"},
        {"应发工资", "SRE"},
        {"本期收入", "SRE"},
        {"收入额", "SRE"},
        {"免税收入", "MSSD"},
        {"本期免税收入", "MSSD"},
        {"个人公积金", "BQZXKC.ZFGJJ"},
        {"养老保险", "BQZXKC.JBYLAOBXF"},
        {"商业健康保险费", "BQQTKC.SYJKBX"},
        {"部门", ""},
    };
    for (const auto& [header, field] : cases) {
        Ref<IMatchDictItem> item = dict->Find(header);
        EXPECT_EQ(item ? item->GetFieldName() : std::string(), field) << header;
    }
}

TEST_F(MatchDict, AMissingFileLeavesTheDictionaryAsItWas) {
    EXPECT_FALSE(dict_->LoadFromFile((dir_ / "none.xml").string()));
    EXPECT_EQ(dict_->GetCount(), 3);
    EXPECT_FALSE(dict_->FindByFieldName("xm"));  // field names match exactly
    dict_->Clear();
    EXPECT_EQ(dict_->GetCount(), 0);
}

}  // namespace
}  // namespace kwo
