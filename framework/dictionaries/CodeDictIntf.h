#pragma once
// The code dictionaries: tables of codes with a name, a short name (the third column) and aliases, and
// the dictionaries built on them. Every lookup answers an unknown code or name with an empty text (or
// -1 for a position) and never throws; the data is fixed once a dictionary has loaded.
//
// Line lists put CR LF between their entries (no CR LF after the last); readers of them accept either.

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "framework/core/Amount.h"
#include "framework/core/Interface.h"

namespace kwo {

class IBaseCodeDict : public virtual IInterface {
  public:
    KWO_INTERFACE("{8B95E21F-04B4-4CB0-AB24-EF3E4B15AF96}");

    virtual int GetCount() = 0;
    virtual std::string GetCodeAt(int index) = 0;
    virtual std::string GetNameAt(int index) = 0;

    virtual std::string GetNameByCode(const std::string& code) = 0;
    // By name; the document-kind and country dictionaries then try short names, aliases and a unique
    // partial match of the name.
    virtual std::string GetCodeByName(const std::string& name) = 0;
    // A name, a short name or an alias.
    virtual std::string GetCodeByAnyName(const std::string& text) = 0;
    // As GetCodeByAnyName; the dictionary's default code (often none) when nothing matches.
    virtual std::string FindCode(const std::string& text) = 0;
    // The third column; the name when that column is empty.
    virtual std::string GetShortNameByCode(const std::string& code) = 0;
    virtual int IndexOfCode(const std::string& code) = 0;
    virtual int IndexOfName(const std::string& name) = 0;
    // All codes, names and short names in the dictionary's order.
    virtual std::string GetCodeList() = 0;
    virtual std::string GetNameList() = 0;
    virtual std::string GetShortNames() = 0;
    // The code kept for a key column value (document kinds: the kind number as decimal text).
    virtual std::string CodeByKey(const std::string& key) = 0;

    // The other spellings the callers use.
    std::string GetName(const std::string& code) { return GetNameByCode(code); }
    std::string NameByCode(const std::string& code) { return GetNameByCode(code); }
    std::string GetShortName(const std::string& code) { return GetShortNameByCode(code); }
    std::string GetAliasOfCode(const std::string& code) { return GetShortNameByCode(code); }
    std::string GetExtraByCode(const std::string& code) { return GetShortNameByCode(code); }
    std::string GetCodeByNameEx(const std::string& text) { return GetCodeByAnyName(text); }
    std::string GetCodesText() { return GetCodeList(); }
    std::string GetCodes() { return GetCodeList(); }
    std::string GetNames() { return GetNameList(); }

  protected:
    ~IBaseCodeDict() = default;
};

// Alias of the Overview's name.
using ICodeDict = IBaseCodeDict;

// A dictionary that needs nothing beyond the base lookups: each such dictionary is this interface under
// an identifier of its own.
template <Guid Id>
class IPlainCodeDict : public virtual IBaseCodeDict {
  public:
    static constexpr Guid IID = Id;
    using Base = IBaseCodeDict;

  protected:
    ~IPlainCodeDict() = default;
};

// Income items (所得项目).
class ISDXMCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{84C3E70C-EA63-4C9C-B64A-CB8F4F681325}");
    using Base = IBaseCodeDict;

    // The code under which an item is declared (its new code); empty for a code not held.
    virtual std::string GetSdxmdmnew(const std::string& code) = 0;
    // The levy-item code; empty for a code not held.
    virtual std::string GetZspmdm(const std::string& code) = 0;
    // True for a held code that does not begin with "01" and is not "0904".
    virtual bool IsNotWageItem(const std::string& code) = 0;
    // True when the item's tax comes from the formula configuration (otherwise from the monthly table).
    virtual bool UsesFormula(const std::string& code) = 0;
    // The business-income item "0201": its name, or "经营所得" when the dictionary holds none.
    virtual std::string GetJYSDMC() = 0;
    virtual std::string GetLWBCName() = 0;       // the name of "0401"
    virtual std::string GetXSGZRSDXMName() = 0;  // the name of "0904"

    // Fixed codes.
    std::string GetGZXJDM() { return "0100"; }
    std::string GetZCGZXJDM() { return "0101"; }
    std::string GetWJRYZCGZXJDM() { return "0102"; }
    std::string GetWJRZCGZXJCode() { return "0102"; }
    std::string GetQNJDM() { return "0103"; }
    std::string GetWJRYSYJJDM() { return "0104"; }
    std::string GetCode0107() { return "0107"; }
    std::string GetJCLDHTDM() { return "0108"; }
    std::string GetGQJLDM() { return "0109"; }
    std::string GetGPQQXQSRCode() { return "0109"; }
    std::string GetNJLQDM() { return "0110"; }
    std::string GetCode0111() { return "0111"; }
    std::string GetJYSDDM() { return "0201"; }
    std::string GetLWBCGroupDM() { return "0400"; }
    std::string GetLWBCDM() { return "0401"; }
    std::string GetYBLWBCDM() { return "0401"; }
    std::string GetBXYXYDM() { return "0402"; }
    std::string GetZQJJRDM() { return "0403"; }
    std::string GetQTLWBCDM() { return "0499"; }
    std::string GetGCSDGroupDM() { return "0500"; }
    std::string GetGCSDDM() { return "0501"; }
    std::string GetGCSDCode() { return "0501"; }
    std::string GetTXQSYFGroupDM() { return "0600"; }
    std::string GetTXQSYFDM() { return "0601"; }
    std::string GetTXQSYFCode() { return "0601"; }
    std::string GetLGHDM() { return "0701"; }
    std::string GetSDXM0701() { return "0701"; }
    std::string GetSBSCGXHLDM() { return "0702"; }
    std::string GetSDXM0702() { return "0702"; }
    // The further interest, dividend and bonus items, and the further incidental-income items.
    std::string GetSDXM0703() { return "0703"; }
    std::string GetSDXM0704() { return "0704"; }
    std::string GetSDXM0705() { return "0705"; }
    std::string GetSDXM0706() { return "0706"; }
    std::string GetSDXM0707() { return "0707"; }
    std::string GetSDXM0708() { return "0708"; }  // the interest group's tax-deferred pension
    std::string GetSDXM0799() { return "0799"; }
    std::string GetQTCCZLDM() { return "0803"; }
    std::string GetXSGZRSDXM() { return "0904"; }
    std::string GetPMSDDM() { return "0905"; }
    std::string GetGQZRDM() { return "0906"; }
    std::string GetQTCCZRDM() { return "0999"; }
    std::string GetORSDDM() { return "1001"; }
    std::string GetSDXM1001() { return "1001"; }
    std::string GetSDXM1002() { return "1002"; }
    std::string GetSDXM1003() { return "1003"; }
    std::string GetSDXM1004() { return "1004"; }
    std::string GetSDXM1005() { return "1005"; }
    std::string GetSDXM1006() { return "1006"; }
    std::string GetSDXM1099() { return "1099"; }
    std::string GetSDXM9901() { return "9901"; }
    std::string GetSYYLDM() { return "9999"; }
    // Names the screens show: as the dictionary holds them.
    std::string GetWJRYZCGZXJMC() { return GetNameByCode("0102"); }
    std::string GetYBLWBCMC() { return GetNameByCode("0401"); }
    std::string GetBXYXYMC() { return GetNameByCode("0402"); }
    std::string GetZQJJRMC() { return GetNameByCode("0403"); }
    std::string GetQTLWBCMC() { return GetNameByCode("0499"); }
    std::string GetLGHMC() { return GetNameByCode("0701"); }
    std::string GetORSDMC() { return GetNameByCode("1001"); }

  protected:
    ~ISDXMCodeDict() = default;
};

// Identity-document kinds (证照类型).
class IZZLXCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{C05DE331-8AFC-466B-A9F4-529C676A0001}");
    using Base = IBaseCodeDict;

    // The bureau's code (column ZzlxDm_New) of a stored kind code (matched on the old code first,
    // then on the code); empty when absent.
    virtual std::string ToNewCode(const std::string& code) = 0;
    // The stored kind code of a bureau code; empty when absent.
    virtual std::string ToOldCode(const std::string& newCode) = 0;
    // The natural-person registration type of a kind; empty (and a trace line) when there is none.
    virtual std::string GetZRRDJZCLXByCode(const std::string& code) = 0;
    // Document-kind codes of foreign persons and of the others, joined by ",".
    virtual std::string GetWJRZZLXList() = 0;
    virtual std::string GetFWJRZZLXList() = 0;
    // Names of 210, 213, 237, 238, 208, 233, 239, 240, 241 (one a line) and of 201 and 227.
    virtual std::string GetForeignKindNames() = 0;
    virtual std::string GetDomesticKindNames() = 0;
    // The kinds a second document of a payee may have (comma list; empty for none).
    virtual std::string GetOtherKinds(const std::string& code) = 0;

    std::string GetZZLXName(const std::string& code) { return GetNameByCode(code); }
    std::string GetNewCode(const std::string& code) { return ToNewCode(code); }

    std::string GetSFZCode() { return "201"; }
    std::string GetSFZDM() { return "201"; }
    std::string GetIDCardZZLX() { return "201"; }
    std::string GetCode203() { return "203"; }
    std::string GetWGHZCode() { return "208"; }
    std::string GetGATXZCode() { return "210"; }
    std::string GetTWTXZCode() { return "213"; }
    std::string GetCode220() { return "220"; }
    std::string GetZGHZCode() { return "227"; }
    std::string GetWGRYJJLCode() { return "233"; }
    std::string GetGAJZZCode() { return "237"; }
    std::string GetTWJZZCode() { return "238"; }
    std::string GetWorkPermitACode() { return "239"; }
    std::string GetWorkPermitBCode() { return "240"; }
    std::string GetWorkPermitCCode() { return "241"; }
    std::string GetCode30() { return "30"; }
    std::string GetCode40() { return "40"; }
    // The special kind of the pseudo payees, "特殊证件类型".
    std::string GetTSZJLXDM() { return "50"; }
    std::string GetSpecialTypeCode() { return "50"; }
    std::string GetSpecialZZLX() { return "50"; }
    // Other documents; never accepted from an import.
    std::string GetQTZJDM() { return "99"; }
    std::string GetRefusedZZLX() { return "99"; }

    // Pseudo payees: number, name and payee id ("50" + "_" + number).
    static std::string PseudoNsrID(const std::string& number) { return "50_" + number; }
    std::string GetListedGroupZZHM(const std::string& kjywrbm) { return "XX" + kjywrbm; }
    std::string GetListedGroupName() { return "上市公司股东组"; }
    std::string GetListedGroupNsrID(const std::string& kjywrbm) {
        return PseudoNsrID(GetListedGroupZZHM(kjywrbm));
    }
    std::string GetCreditCoopZZHM() { return "NCXYS0000000000"; }
    std::string GetCreditCoopName() { return "农村信用社"; }
    std::string GetCreditCoopNsrID() { return PseudoNsrID(GetCreditCoopZZHM()); }
    std::string GetSummaryZZHM() { return "HZSB0000000000"; }
    std::string GetSummaryName() { return ""; }
    std::string GetSummaryNsrID() { return PseudoNsrID(GetSummaryZZHM()); }
    std::string GetGDZZZHM(const std::string& kjywrbm) { return GetListedGroupZZHM(kjywrbm); }
    std::string GetGDZMC() { return GetListedGroupName(); }
    std::string GetGDZNSRID(const std::string& kjywrbm) { return GetListedGroupNsrID(kjywrbm); }
    std::string GetShareholderGroupKey(const std::string& kjywrbm) { return GetListedGroupNsrID(kjywrbm); }
    std::string GetNCXYSZZHM() { return GetCreditCoopZZHM(); }
    std::string GetNCXYSMC() { return GetCreditCoopName(); }
    std::string GetNCXYSNSRID() { return GetCreditCoopNsrID(); }
    std::string GetCreditCoopKey() { return GetCreditCoopNsrID(); }
    std::string GetHZSBZZHM() { return GetSummaryZZHM(); }
    std::string GetHZSBMC() { return GetSummaryName(); }
    std::string GetHZSBNSRID() { return GetSummaryNsrID(); }
    std::string GetAggregateKey() { return GetSummaryNsrID(); }

  protected:
    ~IZZLXCodeDict() = default;
};

// Countries and regions: a full name and a short name per code.
class IGJDQCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{DFF11186-BCB5-4EA7-98EA-246959E49C68}");
    using Base = IBaseCodeDict;

    // The short names a document kind allows, one a line.
    virtual std::string GetNamesForZZLX(const std::string& zzlx) = 0;

    std::string GetChinaCode() { return "156"; }
    std::string GetChinaName() { return GetNameByCode("156"); }
    std::string GetHongKongCode() { return "344"; }
    std::string GetMacaoCode() { return "446"; }
    std::string GetTaiwanCode() { return "158"; }

  protected:
    ~IGJDQCodeDict() = default;
};

// Employment types (任职受雇从业类型).
class IRZSGCYLXCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{0511E771-A87A-43A4-B7BD-8FAFD8BD9309}");
    using Base = IBaseCodeDict;
    std::string GetGYCode() { return "10"; }
    std::string GetEmployeeCode() { return "10"; }
    std::string GetBXYXYCode() { return "21"; }
    std::string GetZQJJRCode() { return "22"; }
    std::string GetQTCode() { return "29"; }
    std::string GetOtherCode() { return "29"; }

  protected:
    ~IRZSGCYLXCodeDict() = default;
};

// Yes and no.
class ISIFUCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{3CB5DCFC-DBDC-493B-B19B-1F441B618D94}");
    using Base = IBaseCodeDict;
    std::string GetYesText() { return "是"; }
    std::string GetNoText() { return "否"; }
    // "－请选择－", "是", "否", one a line.
    std::string GetChoiceText() { return "－请选择－\r\n是\r\n否"; }
    std::string GetTextList() { return GetChoiceText(); }
    // 1 for a yes text, 0 for a no text (whole-text match, ASCII letter case ignored), else `noMatch`.
    static int FlagOfText(const std::string& text, int noMatch) {
        auto member = [&text](std::initializer_list<const char*> list) {
            return std::any_of(list.begin(), list.end(), [&text](const char* word) {
                return std::equal(text.begin(), text.end(), word, word + std::strlen(word),
                                  [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
            });
        };
        if (member({"是", "有", "T", "Y", "Yes", "OK", "确定", "正确"}))
            return 1;
        if (member({"否", "不", "无", "F", "N", "No", "Cancel", "取消", "错误"}))
            return 0;
        return noMatch;
    }
    int TextToFlag(const std::string& text) { return FlagOfText(text, 255); }
    int GetCodeOfText(const std::string& text) { return FlagOfText(text, -1); }

  protected:
    ~ISIFUCodeDict() = default;

  private:
    static char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

// Donation deduction methods: integer codes 0 (up to 30 %), 1 (full), 2 (mixed).
class IYXLZJZECodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{F94CD0CD-BF15-4B09-B95E-C92A739C0730}");
    using Base = IBaseCodeDict;
    // The method of a deduction-ratio text ("0.3" gives 0); -1 when none.
    virtual int GetCodeByRatio(const std::string& ratio) = 0;
    // The deduction ratio of a method as a fraction (0.3 of the limited deduction); 0 when it has none.
    virtual Amount GetRatioOfMethod(int code) = 0;
    int GetXEKCCode() { return 0; }
    int GetQEKCCode() { return 1; }
    int GetHHCode() { return 2; }
    // The position of a method code in the name list; -1 when none.
    int IndexOfMethod(int code) { return IndexOfCode(std::to_string(code)); }
    std::string GetNameOfMethod(int code) { return GetNameByCode(std::to_string(code)); }

  protected:
    ~IYXLZJZECodeDict() = default;
};

// Special additional deduction kinds.
class IZXFJKCCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{E0DC441C-51EA-4DD6-BD69-D4AA15673441}");
    using Base = IBaseCodeDict;
    std::string GetZNJYCode() { return "0201"; }
    std::string GetJXJYCode() { return "0202"; }
    std::string GetDBYLCode() { return "0203"; }
    std::string GetZFDKCode() { return "0204"; }
    std::string GetZFZJCode() { return "0205"; }
    std::string GetSYLRCode() { return "0206"; }

  protected:
    ~IZXFJKCCodeDict() = default;
};

// Education stages: the children's-education list (the dictionary's own codes) and the degree list.
class IEduPhaseCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{BC4E892A-B6D6-4A68-8550-B6CB7E11FE95}");
    using Base = IBaseCodeDict;
    virtual int IndexOfJXJYCode(const std::string& code) = 0;
    virtual std::string GetJXJYName(const std::string& code) = 0;
    virtual std::string GetJXJYCodeByName(const std::string& name) = 0;
    virtual std::string GetJXJYCodeList() = 0;
    virtual std::string GetJXJYNameList() = 0;

    int IndexOfStage(const std::string& code) { return IndexOfCode(code); }
    int IndexOfZNJYCode(const std::string& code) { return IndexOfCode(code); }
    std::string GetZNJYName(const std::string& code) { return GetNameByCode(code); }
    std::string GetZNJYCodeByName(const std::string& name) { return GetCodeByName(name); }
    int IndexOfDegreeStage(const std::string& code) { return IndexOfJXJYCode(code); }
    std::string GetPreschoolCode() { return "10"; }

  protected:
    ~IEduPhaseCodeDict() = default;
};

class IRelationShipCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{E927803B-94F8-4CE1-8A26-EC174A6F9DA8}");
    using Base = IBaseCodeDict;
    std::string GetSelfCode() { return "0"; }
    std::string GetParentCode() { return "5"; }
    std::string GetXDJMCode() { return "7"; }
    std::string GetOtherCode() { return "8"; }
    // The relations of a supported person: "父母", "其他" and their codes, one a line.
    std::string GetSupportedNames() { return GetNameByCode("5") + "\r\n" + GetNameByCode("8"); }
    std::string GetSupportedCodes() { return "5\r\n8"; }

  protected:
    ~IRelationShipCodeDict() = default;
};

class IJXJYLXCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{E6C914F0-C436-48A4-9D8B-92E6F2183F94}");
    using Base = IBaseCodeDict;
    std::string GetXLJXJYCode() { return "10"; }
    std::string GetJNRYCode() { return "21"; }
    std::string GetJNRYTypeCode() { return "21"; }
    std::string GetZYJSRYCode() { return "22"; }
    std::string GetZYJSRYTypeCode() { return "22"; }

  protected:
    ~IJXJYLXCodeDict() = default;
};

// Skilled-worker (type "21") and professional-technical (type "22") qualifications.
using IJNRYZYZGCodeDict = IPlainCodeDict<Guid::Parse("{C973E8D9-DE98-4D98-BDB4-6762B3D3B04C}")>;

using IZYJSRYZYZGCodeDict = IPlainCodeDict<Guid::Parse("{AD649BF4-414E-4DC7-9607-3774B40E82A6}")>;

using IFWZSLXCodeDict = IPlainCodeDict<Guid::Parse("{D7B0647C-C9D4-4F78-8D2B-19A304C7676C}")>;

class IDKFSCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{2DEF38C8-7A98-4DCE-B19D-0934B4A05145}");
    using Base = IBaseCodeDict;
    std::string GetGJJDKCode() { return "1"; }
    std::string GetSYDKCode() { return "2"; }
    std::string GetZHDKCode() { return "3"; }

  protected:
    ~IDKFSCodeDict() = default;
};

class ICZFLXCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{BD880009-895B-4298-A147-3C6B4415F050}");
    using Base = IBaseCodeDict;
    std::string GetPersonCode() { return "0"; }
    std::string GetOrganisationCode() { return "1"; }

  protected:
    ~ICZFLXCodeDict() = default;
};

class INSRSFCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{78C282F8-A405-4DAE-9A1C-2587E0D74C08}");
    using Base = IBaseCodeDict;
    std::string GetDSZNCode() { return "10"; }
    std::string GetFDSZNCode() { return "20"; }

  protected:
    ~INSRSFCodeDict() = default;
};

using ISYLRFTFSCodeDict = IPlainCodeDict<Guid::Parse("{1582DCFC-2AEF-4734-878F-7C678F8076C9}")>;

// Housing-rent deduction by working city.
class IZFZJDKJECodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{85CA9CC3-844E-47C3-BBD9-FA0933F9D2AD}");
    using Base = IBaseCodeDict;
    // The monthly amount of a city; 0 for a code not held.
    virtual Amount GetAmount(const std::string& code) = 0;
    // The largest monthly amount over all cities; 0 when there are none.
    virtual Amount GetMaxZFZJDKJE() = 0;

  protected:
    ~IZFZJDKJECodeDict() = default;
};

// Administrative divisions by four-character code (province "xx00", city "xxyy").
using IXZQHDMCodeDict = IPlainCodeDict<Guid::Parse("{E7B0722A-1B72-43FA-9FFB-49E6DCF901F4}")>;

// Residence addresses in four levels: provinces, cities, districts, streets. The base lists hold the
// provinces. A lookup whose key is not found at its level answers empty.
class IJZDZCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{D29A1BE3-42C2-4FF5-84F9-7B6E71D843D5}");
    using Base = IBaseCodeDict;

    virtual std::string GetProvincesNameListWithoutGAT() = 0;
    virtual std::string GetProvincesCodeListWithoutGAT() = 0;
    virtual std::string GetCityName(const std::string& province, const std::string& city) = 0;
    virtual std::string GetCityCode(const std::string& provinceName, const std::string& cityName) = 0;
    virtual std::string GetCityNameList(const std::string& provinceName) = 0;
    virtual std::string GetCityCodeList(const std::string& province) = 0;
    virtual std::string GetDistrictName(const std::string& province, const std::string& city,
                                        const std::string& district) = 0;
    virtual std::string GetDistrictCode(const std::string& provinceName, const std::string& cityName,
                                        const std::string& districtName) = 0;
    virtual std::string GetDistrictNameList(const std::string& provinceName, const std::string& cityName) = 0;
    virtual std::string GetStreetName(const std::string& province, const std::string& city,
                                      const std::string& district, const std::string& street) = 0;
    virtual std::string GetStreetCode(const std::string& provinceName, const std::string& cityName,
                                      const std::string& districtName, const std::string& streetName) = 0;
    virtual std::string GetStreetNameList(const std::string& provinceName, const std::string& cityName,
                                          const std::string& districtName) = 0;

    std::string GetProvinceName(const std::string& province) { return GetNameByCode(province); }
    std::string GetProvinceCode(const std::string& provinceName) { return GetCodeByName(provinceName); }
    std::string GetProvincesNameList() { return GetNameList(); }
    std::string GetProvincesCodeList() { return GetCodeList(); }

  protected:
    ~IJZDZCodeDict() = default;
};

// Context help: texts by key.
class IFollowHelpCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{F40F1355-A290-4487-81B3-D8254680897C}");
    using Base = IBaseCodeDict;
    // The text under "<module>_<name>", else under "<name>", else empty.
    virtual std::string HintByPropName(const std::string& name, const std::string& module) = 0;
    std::string GetHelpText(const std::string& field, const std::string& module) {
        return HintByPropName(field, module);
    }

  protected:
    ~IFollowHelpCodeDict() = default;
};

// System parameters of the payee screens.
class IXTCSCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{BCB7A04C-8585-482A-8F64-EF4B3CC1F43F}");
    using Base = IBaseCodeDict;
    std::string GetQZSBBS() { return GetNameByCode("qzsbbs"); }
    std::string GetGZ_SFYZCXKG() { return GetNameByCode("GZ_SFYZCXKG"); }
    std::string GetSBCSQZ() { return GetNameByCode("sbcsqz"); }

  protected:
    ~IXTCSCodeDict() = default;
};

// Tax reasons: a name stands for a comma list of codes.
using ISSSYCodeDict = IPlainCodeDict<Guid::Parse("{50A49606-4F57-4D4D-91D7-046997E89EA0}")>;

// Instalment filing kinds 1, 2, 3.
using IFQBALXCodeDict = IPlainCodeDict<Guid::Parse("{B25E2456-9548-4355-90B0-6F5E1A80AA6E}")>;

// Deferred-payment filing kinds (dictionary type "9012").
class IDYBASBLBCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{5545B78D-97F8-4B2F-B5FC-3D9A7FAB6F6F}");
    using Base = IBaseCodeDict;
    std::string BALB_FSSGS() { return "DYBA01"; }
    std::string BALB_SSGS() { return "DYBA02"; }
    std::string BALB_JSRG() { return "DYBA03"; }
    std::string BALB_NDBGB() { return "DYBA04"; }

  protected:
    ~IDYBASBLBCodeDict() = default;
};

// Deferred-payment data kinds (dictionary type "9013").
class IDYBASJLBCodeDict : public virtual IBaseCodeDict {
  public:
    KWO_INTERFACE("{48281635-8964-4D42-99E7-21A45BD2DC62}");
    using Base = IBaseCodeDict;
    std::string FSSGS_GPQQ() { return "DYBA0101"; }
    std::string FSSGS_GQJL() { return "DYBA0102"; }
    std::string FSSGS_XZXGP() { return "DYBA0103"; }
    std::string SSGS_GPQQ() { return "DYBA0201"; }
    std::string SSGS_GQJL() { return "DYBA0202"; }
    std::string SSGS_XZXGP() { return "DYBA0203"; }
    std::string JSRG_BASE() { return "DYBA0301"; }
    std::string NDBGB() { return "DYBA0401"; }

  protected:
    ~IDYBASJLBCodeDict() = default;
};

// Technology-achievement kinds (dictionary type "9014"), "0" being "－请选择－".
using IDYBAJSCGCodeDict = IPlainCodeDict<Guid::Parse("{1FB14099-1E9F-4946-ABD5-D5ED1D427540}")>;

// The special deductions (专项扣除) that the hub reads.
using ITaxDeductCodeDict = IPlainCodeDict<Guid::Parse("{D6172BD4-709B-4A02-9FC5-4C63FB9465C8}")>;
// The group names a listed-company declaration offers, and the captions of two dictionaries.
inline constexpr const char* kListedGroupName = "上市公司股东组";
inline constexpr const char* kCreditCoopName = "农村信用社";
inline constexpr const char* kHouseCertificateKindCaption = "房屋证书类型";
inline constexpr const char* kEducationKindCaption = "继续教育类型";

}  // namespace kwo
