#include "payees/manager/NsrRules.h"

#include <functional>
#include <vector>

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "payees/manager/IdCardNumber.h"
#include "payees/manager/PayeeCodes.h"
#include "payees/manager/PayeeTexts.h"
#include "payees/manager/SpecialChars.h"

namespace kwo {

namespace pc = payee_codes;

namespace {

constexpr size_t kMaxZzhmBytes = 30;

// The values the rules look at, read once.
struct Facts {
    const INsrRuleFields& item;
    std::string zzlx;
    std::string zzhm;
    std::string gj;
    int sfgy;
    bool foreign;
    std::optional<IdCardInfo> idCard;  // a valid resident identity card number

    bool Empty(NsrField f) const { return item.Date(f).IsEmptyDate(); }
    DateTime Day(NsrField f) const { return item.Date(f); }
    std::string Str(NsrField f) const { return std::string(Trim(item.Text(f))); }
    bool Employee() const { return sfgy == pc::kEmployee; }
};

// A rule answers an empty text when it holds, else its message.
using Rule = std::function<std::string(const Facts&)>;

struct PropRules {
    const char* prop;
    bool identity;  // part of the identity check (check state 1)
    std::vector<Rule> rules;
};

const std::vector<PropRules>& Rules() {
    static const std::vector<PropRules> rules = {
        {"XM", true, {[](const Facts& f) {
             return f.Str(NsrField::XM).empty() ? kPayeeNameMissingText : "";
         }}},
        {"ZZLX",
         true,
         {[](const Facts& f) { return f.zzlx.empty() ? "人员[证照类型]未填写。" : ""; },
          [](const Facts& f) { return pc::IsKnownKind(f.zzlx) ? "" : "人员[证照类型]不正确。"; }}},
        {"ZZHM",
         true,
         {[](const Facts& f) { return f.zzhm.empty() ? kPayeeIdNumberMissingText : ""; },
          [](const Facts& f) -> std::string {
              auto bytes = GbkLength(f.zzhm);
              if (bytes && *bytes > kMaxZzhmBytes)
                  return "人员[证照号码]长度不能超过" + std::to_string(kMaxZzhmBytes) + "位。";
              return {};
          },
          [](const Facts& f) -> std::string {
              if (HasSpecialChar(f.zzhm) || !GbkLength(f.zzhm))
                  return kPayeeIdNumberCharactersText + GetSpecialCharsHint() + "。";
              return {};
          },
          [](const Facts& f) -> std::string {
              // A special-case person's number breaks the general coding rule by definition: the
              // bureau confirmed the person before the number was taken.
              if (f.item.Number(NsrField::TSRYBZ) == 1)
                  return {};
              return f.zzlx == pc::kSfzCode ? CheckIdCardNumber(f.zzhm) : std::string();
          }}},
        {"GJ",
         true,
         {[](const Facts& f) { return f.gj.empty() || f.gj == "-1" ? kPayeeNationalityText : ""; },
          [](const Facts& f) {
              return pc::NationalityFits(f.zzlx, f.gj) ? "" : "人员[国籍(地区)]与[证照类型]不匹配，请确认。";
          }}},
        {"XB",
         true,
         {[](const Facts& f) {
              const std::string xb = f.Str(NsrField::XB);
              return xb.empty() || xb == "-1" ? kPayeeSexMissingText : "";
          },
          [](const Facts& f) { return pc::SexName(f.Str(NsrField::XB)).empty() ? "人员[性别]不正确。" : ""; },
          [](const Facts& f) {
              return f.idCard && f.idCard->sex != f.Str(NsrField::XB) ? "人员[性别]与居民身份证号码不一致。"
                                                                      : "";
          }}},
        {"CSNY",
         true,
         {[](const Facts& f) { return f.Empty(NsrField::CSNY) ? kPayeeBirthDateMissingText : ""; },
          [](const Facts& f) {
              return f.Day(NsrField::CSNY) >= DateTime::Today() ? kPayeeBirthDateFutureText : "";
          },
          [](const Facts& f) {
              return f.idCard && f.idCard->birthDate != f.Day(NsrField::CSNY).DatePart()
                         ? "人员[出生日期]与居民身份证号码不一致。"
                         : "";
          }}},
        {"NSRZT", false, {[](const Facts& f) {
             const int64_t s = f.item.Number(NsrField::NSRZT);
             return s == 0 || s == 1 ? "" : "人员[人员状态]不正确。";
         }}},
        {"SFGY", false, {[](const Facts& f) {
             return pc::IsEmploymentCode(f.sfgy) ? "" : kPayeeEmploymentKindMissingText;
         }}},
        {"RZSGRQ",
         false,
         {[](const Facts& f) {
              return f.sfgy != pc::kOtherEmployment && f.Empty(NsrField::RZSGRQ)
                         ? kPayeeEmploymentDateMissingText
                         : "";
          },
          [](const Facts& f) {
              return !f.Empty(NsrField::RZSGRQ) && !f.Empty(NsrField::CSNY) &&
                             f.Day(NsrField::RZSGRQ) < f.Day(NsrField::CSNY)
                         ? "人员[任职受雇从业日期]不能早于[出生日期]。"
                         : "";
          }}},
        {"LZRQ",
         false,
         {[](const Facts& f) {
              return f.item.Number(NsrField::NSRZT) == 1 && f.sfgy != pc::kOtherEmployment &&
                             f.Empty(NsrField::LZRQ)
                         ? "人员[离职日期]未填写。"
                         : "";
          },
          [](const Facts& f) {
              return !f.Empty(NsrField::LZRQ) && !f.Empty(NsrField::RZSGRQ) &&
                             f.Day(NsrField::LZRQ) < f.Day(NsrField::RZSGRQ)
                         ? "人员[离职日期]不能早于[任职受雇从业日期]。"
                         : "";
          }}},
        {"LXDH", false, {[](const Facts& f) {
             const std::string phone = f.Str(NsrField::LXDH);
             const bool bad = phone.empty() ? f.Employee() : !IsMobileNumber(phone);
             return bad ? kPayeePhoneText : "";
         }}},
        {"CJZH", false, {[](const Facts& f) {
             return f.item.Number(NsrField::SFCJ) != 0 && f.Str(NsrField::CJZH).empty()
                        ? "人员[残疾证号]未填写。"
                        : "";
         }}},
        {"LSZH", false, {[](const Facts& f) {
             return f.item.Number(NsrField::SFLS) != 0 && f.Str(NsrField::LSZH).empty()
                        ? "人员[烈属证号]未填写。"
                        : "";
         }}},
        {"DZYX", false, {[](const Facts& f) {
             const std::string mail = f.Str(NsrField::DZYX);
             const size_t at = mail.find('@');
             const bool bad =
                 !mail.empty() && (at == 0 || at == std::string::npos ||
                                   mail.find('.', at) == std::string::npos || mail.back() == '.');
             return bad ? "人员[电子邮箱]格式不正确。" : "";
         }}},
        {"GRGBZE", false, {[](const Facts& f) {
             return f.item.Number(NsrField::GRGBZE) < 0 ? "人员[个人股本（投资）额]不能小于0。" : "";
         }}},
        {"GRTZBL", false, {[](const Facts& f) {
             const Amount ratio = Amount::FromUnits(f.item.Number(NsrField::GRTZBL));
             return ratio < Amount() || ratio > Amount::FromYuan(100) ? "人员[个人投资比例]必须在0至100之间。"
                                                                      : "";
         }}},
        {"CSD", false, {[](const Facts& f) {
             return f.foreign && f.Str(NsrField::CSD).empty() ? kPayeeBirthCountryText : "";
         }}},
        {"SCRJSJ", false, {[](const Facts& f) {
             return f.foreign && f.Employee() && f.Empty(NsrField::SCRJSJ) ? kForeignArrivalMissingText : "";
         }}},
        {"YJLJSJ",
         false,
         {[](const Facts& f) {
              return f.foreign && f.Employee() && f.Empty(NsrField::YJLJSJ) ? kForeignDepartureMissingText
                                                                            : "";
          },
          [](const Facts& f) {
              return !f.Empty(NsrField::SCRJSJ) && !f.Empty(NsrField::YJLJSJ) &&
                             f.Day(NsrField::SCRJSJ) > f.Day(NsrField::YJLJSJ)
                         ? kPayeeDepartureOrderText
                         : "";
          }}},
    };
    return rules;
}

}  // namespace

bool IsMobileNumber(const std::string& text) {
    return text.size() == 11 && text[0] == '1' && text.find_first_not_of("0123456789") == std::string::npos;
}

NsrCheck VerifyNsrRecord(const INsrRuleFields& item, int checkState, const std::string& params) {
    std::string only = GetParamValue(params, "VERIFY_PROP");
    if (EqualsNoCase(only, "BZ"))
        only = "NSRBZ";

    const std::string zzlx(Trim(item.Text(NsrField::ZZLX)));
    const std::string zzhm(Trim(item.Text(NsrField::ZZHM)));
    Facts facts{item,
                zzlx,
                zzhm,
                std::string(Trim(item.Text(NsrField::GJ))),
                static_cast<int>(item.Number(NsrField::SFGY)),
                pc::IsForeignKind(zzlx),
                zzlx == pc::kSfzCode ? ReadIdCardNumber(zzhm) : std::nullopt};

    const bool identityOnly = checkState == 1;
    for (const PropRules& group : Rules()) {
        if (!only.empty() && !EqualsNoCase(only, group.prop))
            continue;
        if (identityOnly && !group.identity)
            continue;
        for (const Rule& rule : group.rules) {
            if (std::string message = rule(facts); !message.empty())
                return {-1, group.prop, std::move(message)};
        }
    }
    return {};
}

}  // namespace kwo
