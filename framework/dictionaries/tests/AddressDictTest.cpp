// The divisions and the address tree made from the national division codes.

#include <gtest/gtest.h>

#include <set>

#include "framework/dictionaries/CodeDictService.h"
#include "framework/dictionaries/tests/DictFixture.h"

namespace kwo {
namespace {

class AddressDict : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        service_ = new TCodeDictService(*testing::TestSources{}.Make());
        addresses_ = service_->GetJZDZCodeDict();
        divisions_ = service_->GetXZQHDMCodeDict();
        ASSERT_TRUE(addresses_ && divisions_) << service_->GetErrorInfo()->GetErrorMsg();
    }
    static void TearDownTestSuite() {
        addresses_ = nullptr;
        divisions_ = nullptr;
        service_ = nullptr;
    }
    static Ref<TCodeDictService> service_;
    static Ref<IJZDZCodeDict> addresses_;
    static Ref<IXZQHDMCodeDict> divisions_;
};

Ref<TCodeDictService> AddressDict::service_;
Ref<IJZDZCodeDict> AddressDict::addresses_;
Ref<IXZQHDMCodeDict> AddressDict::divisions_;

TEST_F(AddressDict, ProvincesWithAndWithoutHongKongMacaoAndTaiwan) {
    const std::vector<std::string> all = SplitLines(addresses_->GetProvincesCodeList());
    const std::vector<std::string> mainland = SplitLines(addresses_->GetProvincesCodeListWithoutGAT());
    EXPECT_EQ(all.size(), 34u);
    EXPECT_EQ(mainland.size(), 31u);
    for (const char* gat : {"71", "81", "82"}) {
        EXPECT_EQ(std::count(all.begin(), all.end(), gat), 1) << gat;
        EXPECT_EQ(std::count(mainland.begin(), mainland.end(), gat), 0) << gat;
    }
    EXPECT_EQ(SplitLines(addresses_->GetProvincesNameListWithoutGAT()).size(), 31u);
    EXPECT_EQ(addresses_->GetProvinceName("44"), "广东省");
    EXPECT_EQ(addresses_->GetProvinceCode("香港特别行政区"), "81");
}

TEST_F(AddressDict, EachLevelByCodesAndByNamesGivenTheHigherLevels) {
    EXPECT_EQ(addresses_->GetCityName("44", "4403"), "深圳市");
    EXPECT_EQ(addresses_->GetCityCode("广东省", "深圳市"), "4403");
    EXPECT_EQ(addresses_->GetDistrictName("44", "4403", "440305"), "南山区");
    EXPECT_EQ(addresses_->GetDistrictCode("广东省", "深圳市", "南山区"), "440305");
    EXPECT_EQ(addresses_->GetStreetName("11", "1101", "110101", "110101001"), "东华门街道");
    EXPECT_EQ(addresses_->GetStreetCode("北京市", "市辖区", "东城区", "东华门街道"), "110101001");
    EXPECT_EQ(SplitLines(addresses_->GetStreetNameList("北京市", "市辖区", "东城区")).front(), "东华门街道");
    EXPECT_EQ(SplitLines(addresses_->GetCityNameList("广东省")).size(), 21u);
    EXPECT_EQ(addresses_->GetDistrictCode("香港特别行政区", "香港岛", "湾仔区"), "810102");
    EXPECT_EQ(addresses_->GetDistrictNameList("澳门特别行政区", "澳门外岛"),
              "嘉模堂区（氹仔）\r\n圣方济各堂区（路环）");
}

TEST_F(AddressDict, AKeyNotFoundAtItsLevelGivesNothing) {
    EXPECT_EQ(addresses_->GetCityName("12", "1101"), "");      // a city of another province
    EXPECT_EQ(addresses_->GetCityName("1101", "110101"), "");  // a district asked as a city
    EXPECT_EQ(addresses_->GetDistrictName("44", "4401", "440305"), "");
    EXPECT_EQ(addresses_->GetStreetName("12", "1101", "110101", "110101001"), "");
    EXPECT_EQ(addresses_->GetCityCode("广东省", "东城区"), "");
    EXPECT_EQ(addresses_->GetCityCode("无此省", "深圳市"), "");
    EXPECT_EQ(addresses_->GetCityNameList("无此省"), "");
    EXPECT_EQ(addresses_->GetStreetNameList("广东省", "深圳市", "无此区"), "");
}

TEST_F(AddressDict, FourCharacterDivisionCodes) {
    struct Case {
        const char* code;
        const char* name;
    } cases[] = {{"3100", "上海市"}, {"3300", "浙江省"},         {"5400", "西藏自治区"}, {"4403", "深圳市"},
                 {"3201", "南京市"}, {"8100", "香港特别行政区"}, {"9999", ""},           {"31", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(divisions_->GetNameByCode(c.code), c.name) << c.code;
}

// The rent standards name their working cities by division code: every prefecture-level division once
// (a municipality under its own name), the county-level cities a province governs itself each alone.
TEST_F(AddressDict, EveryRentCityIsADivisionAndEveryDivisionAWorkingCity) {
    Ref<IZFZJDKJECodeDict> rent = service_->GetZFZJDKJECodeDict();
    ASSERT_TRUE(rent);
    std::set<std::string> cities;
    for (int i = 0; i < rent->GetCount(); ++i) {
        const std::string code = rent->GetCodeAt(i);
        ASSERT_EQ(code.size(), 6u) << code;
        cities.insert(code.substr(0, 4));
        const std::string province = divisions_->GetNameByCode(code.substr(0, 2) + "00");
        const std::string name =
            code.ends_with("00") ? divisions_->GetNameByCode(code.substr(0, 4))
                                 : addresses_->GetDistrictName(code.substr(0, 2), code.substr(0, 4), code);
        EXPECT_TRUE(name == rent->GetNameAt(i) || province == rent->GetNameAt(i))
            << code << " " << rent->GetNameAt(i);
    }
    for (const char* city : {"1101", "5001", "3205", "3311", "6527", "4190", "6590"})
        EXPECT_EQ(cities.count(city), 1u) << city;
    EXPECT_GT(cities.size(), 300u);
}

// Each working city has the amount of its class: municipalities, capitals and cities listed in the
// state plan; other cities of over a million registered urban people; the rest.
TEST_F(AddressDict, WorkingCitiesHaveTheAmountOfTheirClass) {
    Ref<IZFZJDKJECodeDict> rent = service_->GetZFZJDKJECodeDict();
    Ref<IZHCSCodeDict> standards = service_->GetZHCSCodeDict();
    ASSERT_TRUE(rent && standards);
    struct Case {
        const char* code;
        int yuan;
        const char* kind;
    } cases[] = {{"110100", 1500, "0205.1"}, {"500100", 1500, "0205.1"}, {"330200", 1500, "0205.1"},
                 {"650100", 1500, "0205.1"}, {"320500", 1100, "0205.2"}, {"440600", 1100, "0205.2"},
                 {"331100", 800, "0205.3"},  {"419001", 800, "0205.3"},  {"654000", 800, "0205.3"}};
    for (const Case& c : cases) {
        EXPECT_EQ(rent->GetAmount(c.code), Amount::FromYuan(c.yuan)) << c.code;
        EXPECT_EQ(standards->GetZXFJKCBZ(c.kind, "201901"), Amount::FromYuan(c.yuan)) << c.code;
    }
}

}  // namespace
}  // namespace kwo
