#include "payees/manager/PayeeCodes.h"

#include <array>

#include "framework/core/TextCodec.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo::payee_codes {

namespace {

struct Kind {
    std::string_view code;
    std::string_view name;  // empty where the dictionary's name is not the manager's to give
    KindGroup group;
};

constexpr std::array<Kind, 15> kKinds = {{
    {"201", "居民身份证", KindGroup::ChineseNational},
    {"203", "", KindGroup::ChineseNational},
    {"30", "", KindGroup::ChineseNational},
    {"40", "", KindGroup::ChineseNational},
    {"227", "中国护照", KindGroup::ChineseNational},
    {"220", "", KindGroup::Taiwan},
    {"213", "台湾居民来往大陆通行证", KindGroup::Taiwan},
    {"238", "台湾居民居住证", KindGroup::Taiwan},
    {"210", "港澳居民来往内地通行证", KindGroup::HongKongMacao},
    {"237", "港澳居民居住证", KindGroup::HongKongMacao},
    {"208", "外国护照", KindGroup::Foreigner},
    {"233", "外国人永久居留身份证", KindGroup::Foreigner},
    {"239", "外国人工作许可证A", KindGroup::Other},
    {"240", "外国人工作许可证B", KindGroup::Other},
    {"241", "外国人工作许可证C", KindGroup::Other},
}};

constexpr std::array<std::string_view, 4> kVerifyStates = {"待验证", "验证中", "验证通过", "验证不通过"};
constexpr std::array<std::string_view, 4> kSubmitStates = {"待报送", "报送中", "报送成功", "报送失败"};

const Kind* FindKind(std::string_view code) {
    for (const Kind& k : kKinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view caption) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == caption)
            return static_cast<int>(i);
    return -1;
}

template <size_t N>
std::string Lines(const std::array<std::string_view, N>& names) {
    std::string out;
    for (auto n : names)
        out.append(n).append("\n");
    return out;
}

}  // namespace

KindGroup GroupOfKind(std::string_view zzlx) {
    const Kind* k = FindKind(zzlx);
    return k ? k->group : KindGroup::Unknown;
}

bool IsKnownKind(std::string_view zzlx) {
    return FindKind(zzlx) != nullptr;
}

bool IsForeignKind(std::string_view zzlx) {
    const KindGroup g = GroupOfKind(zzlx);
    return g == KindGroup::Taiwan || g == KindGroup::HongKongMacao || g == KindGroup::Foreigner ||
           g == KindGroup::Other;
}

bool IsSecondNameKind(std::string_view zzlx) {
    return zzlx == "208" || zzlx == "233" || zzlx == "239" || zzlx == "240" || zzlx == "241";
}

bool NationalityFits(std::string_view zzlx, std::string_view gj) {
    switch (GroupOfKind(zzlx)) {
        case KindGroup::ChineseNational:
            return gj == kChina;
        case KindGroup::Taiwan:
            return gj == kTaiwan;
        case KindGroup::HongKongMacao:
            return gj == kHongKong || gj == kMacao;
        case KindGroup::Foreigner:
            return !gj.empty() && gj != kChina && gj != kHongKong && gj != kMacao && gj != kTaiwan;
        case KindGroup::Other:
        case KindGroup::Unknown:
            return !gj.empty();
    }
    return false;
}

std::string KindName(std::string_view zzlx) {
    const Kind* k = FindKind(zzlx);
    return k ? std::string(k->name) : std::string();
}

std::string SexName(std::string_view xb) {
    if (xb == "1")
        return "男";
    if (xb == "2")
        return "女";
    return {};
}

std::string SexCode(std::string_view nameOrCode) {
    const std::string_view text = Trim(nameOrCode);
    if (text == "男" || text == "1")
        return "1";
    if (text == "女" || text == "2")
        return "2";
    return {};
}

std::string EmploymentName(int sfgy) {
    switch (sfgy) {
        case 10:
            return "雇员";
        case 21:
            return kInsuranceAgentKindName;
        case 22:
            return kSecuritiesBrokerKindName;
        case 29:
            return "其他";
        default:
            return {};
    }
}

int EmploymentCode(std::string_view nameOrCode) {
    const std::string_view text = Trim(nameOrCode);
    for (int code : {10, 21, 22, 29})
        if (EmploymentName(code) == text || std::to_string(code) == text)
            return code;
    return -1;
}

bool IsEmploymentCode(int sfgy) {
    return !EmploymentName(sfgy).empty();
}

std::string StatusName(int nsrzt) {
    if (nsrzt == 0)
        return "正常";
    if (nsrzt == 1)
        return "非正常";
    return {};
}

int StatusCode(std::string_view nameOrCode) {
    const std::string_view text = Trim(nameOrCode);
    if (text == "正常" || text == "0")
        return 0;
    if (text == "非正常" || text == "1")
        return 1;
    return -1;
}

std::string VerifyStateName(int rzzt) {
    return rzzt >= 0 && rzzt < 4 ? std::string(kVerifyStates[static_cast<size_t>(rzzt)]) : std::string();
}
std::string SubmitStateName(int sbzt) {
    return sbzt >= 0 && sbzt < 4 ? std::string(kSubmitStates[static_cast<size_t>(sbzt)]) : std::string();
}
int VerifyStateCode(std::string_view caption) {
    return IndexOf(kVerifyStates, caption);
}
int SubmitStateCode(std::string_view caption) {
    return IndexOf(kSubmitStates, caption);
}
std::string VerifyStateNames() {
    return Lines(kVerifyStates);
}
std::string SubmitStateNames() {
    return Lines(kSubmitStates);
}

std::string YesNoName(int flag) {
    return flag != 0 ? "是" : "否";
}

int YesNoCode(std::string_view text) {
    const std::string_view t = Trim(text);
    if (t == "是" || t == "1" || t == "Y" || t == "y")
        return 1;
    if (t.empty() || t == "否" || t == "0" || t == "N" || t == "n")
        return 0;
    return -1;
}

}  // namespace kwo::payee_codes
