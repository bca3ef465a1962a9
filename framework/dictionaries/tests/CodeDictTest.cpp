// The table dictionaries as shipped: the code and name pairs the callers rely on, and the lookups.

#include <gtest/gtest.h>

#include "framework/dictionaries/CodeDictService.h"
#include "framework/dictionaries/tests/DictFixture.h"

namespace kwo {
namespace {

class CodeDict : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testing::TestSources sources;
        CodeDictSources s = *sources.Make();
        service_ = new TCodeDictService(s);
        ASSERT_TRUE(service_->CheckDictionaries()) << service_->GetErrorInfo()->GetErrorMsg();
    }
    static void TearDownTestSuite() { service_ = nullptr; }
    static Ref<TCodeDictService> service_;
};

Ref<TCodeDictService> CodeDict::service_;

TEST_F(CodeDict, CodeAndNameBothWaysForEveryKnownPair) {
    struct Case {
        Ref<IBaseCodeDict> dict;
        const char* code;
        const char* name;
    };
    auto s = service_;
    const Case cases[] = {
        {s->GetSDXMCodeDict(), "0100", "工资薪金所得"},
        {s->GetSDXMCodeDict(), "0102", "外籍人员正常工资薪金"},
        {s->GetSDXMCodeDict(), "0401", "一般劳务报酬所得"},
        {s->GetSDXMCodeDict(), "0402", "保险营销员佣金收入"},
        {s->GetSDXMCodeDict(), "0403", "证券经纪人佣金收入"},
        {s->GetSDXMCodeDict(), "0499", "其他劳务报酬所得"},
        {s->GetSDXMCodeDict(), "0702", "三板市场股息红利所得"},
        {s->GetSDXMCodeDict(), "0703", "证券资金利息所得"},
        {s->GetSDXMCodeDict(), "0704", "国债利息"},
        {s->GetSDXMCodeDict(), "0705", "国家发行的金融债券利息"},
        {s->GetSDXMCodeDict(), "0706", "地方政府债券利息"},
        {s->GetSDXMCodeDict(), "0707", "储蓄存款利息所得"},
        {s->GetSDXMCodeDict(), "0708", "税收递延型商业养老金"},
        {s->GetSDXMCodeDict(), "0799", "其他利息、股息、红利所得"},
        {s->GetSDXMCodeDict(), "1002", "外国组织和国际组织奖金"},
        {s->GetSDXMCodeDict(), "1003", "见义勇为奖金"},
        {s->GetSDXMCodeDict(), "1004", "举报、协查违法犯罪奖金"},
        {s->GetSDXMCodeDict(), "1005", "社会福利募捐奖金、体彩奖金"},
        {s->GetSDXMCodeDict(), "1006", "有奖发票奖金"},
        {s->GetSDXMCodeDict(), "1099", "其他偶然所得"},
        {s->GetZZLXCodeDict(), "201", "居民身份证"},
        {s->GetZZLXCodeDict(), "208", "外国护照"},
        {s->GetZZLXCodeDict(), "210", "港澳居民来往内地通行证"},
        {s->GetZZLXCodeDict(), "213", "台湾居民来往大陆通行证"},
        {s->GetZZLXCodeDict(), "227", "中国护照"},
        {s->GetZZLXCodeDict(), "233", "外国人永久居留身份证"},
        {s->GetZZLXCodeDict(), "237", "港澳居民居住证"},
        {s->GetZZLXCodeDict(), "238", "台湾居民居住证"},
        {s->GetZZLXCodeDict(), "239", "外国人工作许可证A"},
        {s->GetZZLXCodeDict(), "240", "外国人工作许可证B"},
        {s->GetZZLXCodeDict(), "241", "外国人工作许可证C"},
        {s->GetZZLXCodeDict(), "50", "特殊证件类型"},
        {s->GetRZSGCYLXCodeDict(), "10", "雇员"},
        {s->GetRZSGCYLXCodeDict(), "21", "保险营销员"},
        {s->GetRZSGCYLXCodeDict(), "22", "证券经纪人"},
        {s->GetRZSGCYLXCodeDict(), "29", "其他"},
        {s->GetRelationShipCodeDict(), "0", "本人或户主"},
        {s->GetRelationShipCodeDict(), "4", "孙子、孙女，或外孙子、外孙女"},
        {s->GetRelationShipCodeDict(), "7", "兄、弟、姐、妹"},
        {s->GetRelationShipCodeDict(), "8", "其他"},
        {s->GetEduPhaseCodeDict(), "10", "学前教育阶段"},
        {s->GetEduPhaseCodeDict(), "40", "高等教育"},
        {s->GetJXJYLXCodeDict(), "10", "学历（学位）继续教育"},
        {s->GetJXJYLXCodeDict(), "22", "专业技术人员职业资格"},
        {s->GetFWZSLXCodeDict(), "02", "不动产权证"},
        {s->GetFWZSLXCodeDict(), "04", "房屋预售合同"},
        {s->GetDKFSCodeDict(), "3", "组合贷款"},
        {s->GetCZFLXCodeDict(), "0", "个人"},
        {s->GetCZFLXCodeDict(), "1", "组织"},
        {s->GetNSRSFCodeDict(), "20", "非独生子女"},
        {s->GetSYLRFTFSCodeDict(), "3", "被赡养人指定分摊"},
        {s->GetYXLZJZECodeDict(), "0", "限额扣除"},
        {s->GetYXLZJZECodeDict(), "1", "全额扣除"},
        {s->GetYXLZJZECodeDict(), "2", "混合"},
        {s->GetSIFUCodeDict(), "1", "是"},
        {s->GetSIFUCodeDict(), "0", "否"},
        {s->GetDYBASBLBCodeDict(), "DYBA02", "上市公司延期纳税备案表"},
        {s->GetDYBASJLBCodeDict(), "DYBA0203", "上市公司-限制性股票"},
        {s->GetDYBAJSCGCodeDict(), "1", "专利技术（含国防专利）"},
        {s->GetDYBAJSCGCodeDict(), "6", "其他技术成果"},
        {s->GetGJDQCodeDict(), "156", "中华人民共和国"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.dict);
        EXPECT_EQ(c.dict->GetNameByCode(c.code), c.name) << c.code;
        EXPECT_EQ(c.dict->GetCodeByName(c.name), c.code) << c.name;
        EXPECT_GE(c.dict->IndexOfCode(c.code), 0) << c.code;
        EXPECT_EQ(c.dict->IndexOfName(c.name), c.dict->IndexOfCode(c.code)) << c.name;
    }
}

TEST_F(CodeDict, UnknownCodesAndNamesGiveEmptyAnswers) {
    for (Ref<IBaseCodeDict> dict :
         {Ref<IBaseCodeDict>(service_->GetSDXMCodeDict()), Ref<IBaseCodeDict>(service_->GetZZLXCodeDict()),
          Ref<IBaseCodeDict>(service_->GetGJDQCodeDict())}) {
        EXPECT_EQ(dict->GetNameByCode("no such"), "");
        EXPECT_EQ(dict->GetCodeByName("无此名称"), "");
        EXPECT_EQ(dict->GetShortNameByCode("no such"), "");
        EXPECT_EQ(dict->IndexOfCode(""), -1);
        EXPECT_EQ(dict->IndexOfName("无此名称"), -1);
        EXPECT_EQ(dict->GetCodeAt(-1), "");
        EXPECT_EQ(dict->GetNameAt(dict->GetCount()), "");
    }
}

TEST_F(CodeDict, FixedCodesOfTheGettersAreHeldByTheData) {
    Ref<ISDXMCodeDict> items = service_->GetSDXMCodeDict();
    for (const std::string& code :
         {items->GetZCGZXJDM(),   items->GetQNJDM(),    items->GetWJRYSYJJDM(), items->GetCode0107(),
          items->GetJCLDHTDM(),   items->GetGQJLDM(),   items->GetNJLQDM(),     items->GetCode0111(),
          items->GetLWBCDM(),     items->GetBXYXYDM(),  items->GetZQJJRDM(),    items->GetQTLWBCDM(),
          items->GetGCSDDM(),     items->GetTXQSYFDM(), items->GetLGHDM(),      items->GetQTCCZLDM(),
          items->GetXSGZRSDXM(),  items->GetPMSDDM(),   items->GetGQZRDM(),     items->GetQTCCZRDM(),
          items->GetORSDDM(),     items->GetSDXM9901(), items->GetSYYLDM(),     items->GetGZXJDM(),
          items->GetGCSDGroupDM()})
        EXPECT_GE(items->IndexOfCode(code), 0) << code;
    EXPECT_EQ(items->GetYBLWBCMC(), "一般劳务报酬所得");
    EXPECT_EQ(items->GetLWBCName(), "一般劳务报酬所得");
    EXPECT_EQ(items->GetWJRYZCGZXJMC(), "外籍人员正常工资薪金");
    EXPECT_EQ(items->GetXSGZRSDXMName(), "限售股转让所得");
    EXPECT_EQ(items->GetJYSDMC(), "经营所得");
    Ref<IZZLXCodeDict> kinds = service_->GetZZLXCodeDict();
    for (const std::string& code :
         {kinds->GetSFZCode(), kinds->GetCode203(), kinds->GetCode220(), kinds->GetCode30(),
          kinds->GetCode40(), kinds->GetQTZJDM(), kinds->GetSpecialZZLX()})
        EXPECT_GE(kinds->IndexOfCode(code), 0) << code;
}

TEST_F(CodeDict, IncomeItemColumns) {
    Ref<ISDXMCodeDict> items = service_->GetSDXMCodeDict();
    struct Case {
        const char* code;
        bool notWage;
        bool formula;
        const char* zspmdm;
    } cases[] = {
        {"0101", false, false, "101060100"}, {"0111", false, false, "101060100"},
        {"0401", true, true, "101060400"},   {"0402", true, false, "101060400"},
        {"0904", false, true, "101060900"},  {"0905", true, true, "101060900"},
        {"9999", true, true, "101069900"},   {"7777", false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(items->IsNotWageItem(c.code), c.notWage) << c.code;
        EXPECT_EQ(items->UsesFormula(c.code), c.formula) << c.code;
        EXPECT_EQ(items->GetZspmdm(c.code), c.zspmdm) << c.code;
    }
    EXPECT_EQ(items->GetSdxmdmnew("0401"), "0401");
    EXPECT_EQ(items->GetSdxmdmnew("7777"), "");
    EXPECT_EQ(items->GetCodeList().substr(0, 12), "0100\r\n0101\r\n");
    EXPECT_EQ(items->GetCodeList().back(), '9');  // nothing after the last entry
}

TEST_F(CodeDict, DocumentKindLookupsAndLists) {
    Ref<IZZLXCodeDict> kinds = service_->GetZZLXCodeDict();
    struct Case {
        const char* text;
        const char* code;
    } byName[] = {
        {"身份证", "201"},            // short name
        {"外国人永久居留证", "233"},  // alias
        {"外国人永久居留", "233"},    // the one name that holds it
        {"外国人工作许可证", ""},     // held by three names: no guess
        {"", ""},
    };
    for (const Case& c : byName)
        EXPECT_EQ(kinds->GetCodeByName(c.text), c.code) << c.text;
    EXPECT_EQ(kinds->GetCodeByAnyName("身份证"), "201");
    EXPECT_EQ(kinds->GetCodeByAnyName("外国人永久居留"), "");
    EXPECT_EQ(kinds->FindCode("无此证件"), "");
    EXPECT_EQ(kinds->GetShortName("201"), "身份证");
    EXPECT_EQ(kinds->GetShortName("208"), "外国护照");  // no short name: the name
    EXPECT_EQ(kinds->ToNewCode("10"), "201");           // an old stored code
    EXPECT_EQ(kinds->ToNewCode("227"), "227");
    EXPECT_EQ(kinds->ToNewCode("777"), "");
    EXPECT_EQ(kinds->ToOldCode("201"), "201");
    EXPECT_EQ(kinds->CodeByKey("201"), "201");
    EXPECT_EQ(kinds->NameByCode(kinds->CodeByKey("50")), "特殊证件类型");
    EXPECT_EQ(kinds->CodeByKey("7"), "");
    EXPECT_EQ(kinds->GetZRRDJZCLXByCode("201"), "");
    EXPECT_EQ(
        kinds->GetForeignKindNames(),
        "港澳居民来往内地通行证\r\n台湾居民来往大陆通行证\r\n港澳居民居住证\r\n台湾居民居住证\r\n外国护照\r\n"
        "外国人永久居留身份证\r\n外国人工作许可证A\r\n外国人工作许可证B\r\n外国人工作许可证C");
    EXPECT_EQ(kinds->GetDomesticKindNames(), "居民身份证\r\n中国护照");
    EXPECT_EQ(kinds->GetWJRZZLXList(), "208,210,213,220,233,237,238,239,240,241");
    EXPECT_EQ(kinds->GetFWJRZZLXList(), "201,203,227,30,40,99");
    struct Other {
        const char* kind;
        const char* others;
    } others[] = {{"210", "237"}, {"237", "210"}, {"213", "238"}, {"238", "213"}, {"208", "233,239,240,241"},
                  {"233", "208"}, {"239", "208"}, {"241", "208"}, {"201", ""}};
    for (const Other& o : others)
        EXPECT_EQ(kinds->GetOtherKinds(o.kind), o.others) << o.kind;
}

TEST_F(CodeDict, PseudoPayeesOfTheSpecialKind) {
    Ref<IZZLXCodeDict> kinds = service_->GetZZLXCodeDict();
    EXPECT_EQ(kinds->GetListedGroupNsrID("91310000TEST"), "50_XX91310000TEST");
    EXPECT_EQ(kinds->GetListedGroupZZHM("91310000TEST"), "XX91310000TEST");
    EXPECT_EQ(kinds->GetGDZMC(), "上市公司股东组");
    EXPECT_EQ(kinds->GetCreditCoopNsrID(), "50_NCXYS0000000000");
    EXPECT_EQ(kinds->GetNCXYSMC(), "农村信用社");
    EXPECT_EQ(kinds->GetHZSBNSRID(), "50_HZSB0000000000");
    EXPECT_EQ(kinds->GetSummaryName(), "");
}

TEST_F(CodeDict, CountriesWithFullAndShortNames) {
    Ref<IGJDQCodeDict> countries = service_->GetGJDQCodeDict();
    struct Case {
        const char* code;
        const char* shortName;
    } cases[] = {{"156", "中国"}, {"344", "中国香港"}, {"446", "中国澳门"}, {"158", "中国台湾"},
                 {"840", "美国"}, {"410", "韩国"},     {"392", "日本"},     {"276", "德国"}};
    for (const Case& c : cases) {
        EXPECT_EQ(countries->GetShortName(c.code), c.shortName);
        EXPECT_EQ(countries->GetCodeByName(c.shortName), c.code);  // full names first, then short names
    }
    EXPECT_EQ(countries->GetChinaCode(), "156");
    EXPECT_EQ(countries->GetChinaName(), "中华人民共和国");
    EXPECT_EQ(countries->GetCodeByName("美利坚合众国"), "840");
    EXPECT_EQ(countries->GetCodeByNameEx("US"), "840");
    EXPECT_EQ(countries->GetCodeByNameEx("美国"), "840");
    EXPECT_GT(countries->GetCount(), 240);
    EXPECT_EQ(countries->GetNamesForZZLX("210"), "中国香港\r\n中国澳门");
    EXPECT_EQ(countries->GetNamesForZZLX("237"), "中国香港\r\n中国澳门");
    const std::vector<std::string> foreign = SplitLines(countries->GetNamesForZZLX("208"));
    EXPECT_EQ(foreign.size(), static_cast<size_t>(countries->GetCount() - 4));
    for (const char* excluded : {"中国", "中国香港", "中国澳门", "中国台湾"})
        EXPECT_EQ(std::count(foreign.begin(), foreign.end(), excluded), 0) << excluded;
    EXPECT_EQ(countries->GetNamesForZZLX("201"), countries->GetShortNames());
    const std::string first = "中国\r\n中国香港\r\n中国澳门\r\n中国台湾\r\n";
    EXPECT_EQ(countries->GetNamesForZZLX("201").substr(0, first.size()), first);
}

TEST_F(CodeDict, YesAndNoTexts) {
    Ref<ISIFUCodeDict> yesNo = service_->GetSIFUCodeDict();
    EXPECT_EQ(yesNo->GetYesText(), "是");
    EXPECT_EQ(yesNo->GetNoText(), "否");
    EXPECT_EQ(yesNo->GetChoiceText(), "－请选择－\r\n是\r\n否");
    EXPECT_EQ(yesNo->GetTextList(), yesNo->GetChoiceText());
    EXPECT_EQ(yesNo->GetNameByCode("1"), yesNo->GetYesText());
    struct Case {
        const char* text;
        int flag;
    } cases[] = {{"是", 1}, {"有", 1},     {"T", 1},    {"Y", 1},      {"Yes", 1},  {"yes", 1},
                 {"OK", 1}, {"确定", 1},   {"正确", 1}, {"否", 0},     {"不", 0},   {"无", 0},
                 {"F", 0},  {"N", 0},      {"No", 0},   {"Cancel", 0}, {"取消", 0}, {"错误", 0},
                 {"", -1},  {"maybe", -1}, {"Ye", -1},  {"是否", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(yesNo->GetCodeOfText(c.text), c.flag) << c.text;
        EXPECT_EQ(yesNo->TextToFlag(c.text), c.flag < 0 ? 255 : c.flag) << c.text;
    }
}

TEST_F(CodeDict, DonationMethodsRentAmountsEducationAndHelp) {
    Ref<IYXLZJZECodeDict> methods = service_->GetYXLZJZECodeDict();
    EXPECT_EQ(methods->GetCodeByRatio("0.3"), 0);
    EXPECT_EQ(methods->GetCodeByRatio("0.30"), 0);
    EXPECT_EQ(methods->GetCodeByRatio("1"), 1);
    EXPECT_EQ(methods->GetCodeByRatio("abc"), -1);
    EXPECT_EQ(methods->IndexOfMethod(2), 2);
    EXPECT_EQ(methods->GetNameList(), "限额扣除\r\n全额扣除\r\n混合");

    Ref<IZFZJDKJECodeDict> rent = service_->GetZFZJDKJECodeDict();
    EXPECT_EQ(rent->GetAmount("999999"), Amount());
    EXPECT_EQ(rent->GetMaxZFZJDKJE(), Amount::FromYuan(1500));

    Ref<IEduPhaseCodeDict> phases = service_->GetEduPhaseCodeDict();
    EXPECT_EQ(phases->IndexOfStage("30"), 2);
    EXPECT_EQ(phases->IndexOfStage("14"), -1);
    EXPECT_EQ(phases->IndexOfDegreeStage("14"), 2);
    EXPECT_EQ(phases->IndexOfJXJYCode("91"), 4);
    EXPECT_EQ(phases->GetJXJYName("11"), "博士研究生");
    EXPECT_EQ(phases->GetJXJYCodeByName("大学本科"), "20");
    EXPECT_EQ(phases->GetJXJYCodeList(), "30\r\n20\r\n14\r\n11\r\n91");
    EXPECT_EQ(phases->GetZNJYName("14"), "");

    Ref<IFollowHelpCodeDict> help = service_->GetFollowHelpCodeDict();
    EXPECT_EQ(help->HintByPropName("SRE", "0401"), help->GetNameByCode("SRE"));
    EXPECT_EQ(help->HintByPropName("NOSUCH", "0401"), "");
    Ref<IXTCSCodeDict> params = service_->GetXTCSCodeDict();
    EXPECT_EQ(params->GetQZSBBS(), "N");
    EXPECT_EQ(params->GetSBCSQZ(), "");
}

}  // namespace
}  // namespace kwo
