#include "shell/newshell/RegistrationChecks.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "framework/core/TextCodec.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "shell/common/ShellTexts.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::shell {

namespace {

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t b = text.find_first_not_of(blanks);
    return b == std::string::npos ? std::string() : text.substr(b, text.find_last_not_of(blanks) - b + 1);
}

size_t GbkBytes(const std::string& text) {
    return GbkLength(text).value_or(text.size());
}

bool IsTaxNo(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
}

// A resident identity number (18 characters, the last its ISO 7064 check): some payers file under the
// owner's identity number, which has 18 characters too and is no credit code.
bool IsIdentityNumber(const std::string& number) {
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    if (number.size() != 18)
        return false;
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(number[i])))
            return false;
        sum += (number[i] - '0') * weights[i];
    }
    return std::toupper(static_cast<unsigned char>(number[17])) == "10X98765432"[sum % 11];
}

// Whether an 18-character code's last character is the check character GB 32100 gives for the first
// seventeen (weights 3^i mod 31 over the 31 characters the standard uses).
bool HasCreditCodeCheck(const std::string& code) {
    static constexpr std::string_view kChars = "0123456789ABCDEFGHJKLMNPQRTUWXY";
    if (code.size() != 18)
        return false;
    int sum = 0, weight = 1;
    for (size_t i = 0; i < 18; ++i) {
        const size_t value =
            kChars.find(static_cast<char>(std::toupper(static_cast<unsigned char>(code[i]))));
        if (value == std::string_view::npos)
            return false;
        if (i == 17)
            return static_cast<int>(value) == (31 - sum % 31) % 31;
        sum += static_cast<int>(value) * weight;
        weight = weight * 3 % 31;
    }
    return false;
}

CheckFailure TaxNoChecks(const std::string& raw, const std::string& field,
                         const char* placeholder = nullptr) {
    const std::string taxNo = Trim(raw);
    if (taxNo.empty() || (placeholder && taxNo == placeholder))
        return {kCompanyTaxNumberMissingText, field};
    if (!IsTaxNo(taxNo))
        return {"您输入的纳税人识别号格式不正确，只允许输入数字或字母。", field};
    if (GbkBytes(raw) > 20)
        return {"您输入的纳税人识别号长度不能大于20位。", field};
    // Eighteen characters are a unified social credit code: one mistyped character is caught by its
    // check character before the agent is registered under a number that is not its own.
    if (taxNo.size() == 18 && !IsIdentityNumber(taxNo) && !HasCreditCodeCheck(taxNo))
        return {"您输入的纳税人识别号（统一社会信用代码）校验位不正确，请核对后重新输入。", field};
    return {};
}

CheckFailure ConfirmAndName(const BaseInfoInput& in, bool media) {
    if (Trim(in.confirmTaxNo) != Trim(in.taxNo))
        return {"您两次输入的纳税人识别号不一致，请重新输入。", "edtQRNSRSBH"};
    if (media && GbkBytes(in.name) > 200)
        return {"您输入的纳税人名称已大于200位。", "edtKJYWRMC"};
    if (media && Trim(in.name).empty())
        return {kCompanyNameMissingText, "edtKJYWRMC"};
    return {};
}

}  // namespace

BaseInfoVariant ChooseBaseInfoVariant(bool regCheckSBMM, const std::string& areaCode) {
    if (regCheckSBMM)
        return BaseInfoVariant::DeclarationPassword;
    if (areaCode == "31" || areaCode == "3100")
        return BaseInfoVariant::Area31;
    if (areaCode == "33" || areaCode == "3300")
        return BaseInfoVariant::Area33;
    return BaseInfoVariant::Standard;
}

std::string TaxNoOfAccount(const std::string& account) {
    return account.substr(0, account.find('-'));
}

CheckFailure CheckBaseInfo(BaseInfoVariant variant, const BaseInfoInput& in) {
    switch (variant) {
        case BaseInfoVariant::Standard: {
            if (CheckFailure f = TaxNoChecks(in.taxNo, "edtNSRSBH"))
                return f;
            return ConfirmAndName(in, !in.network);
        }
        case BaseInfoVariant::DeclarationPassword: {
            if (CheckFailure f = TaxNoChecks(in.taxNo, "edtNSRSBH", kTaxNumberHint))
                return f;
            const std::string password = Trim(in.password);
            if (password.empty() || password == ui::kDeclarationPasswordHint)
                return {"请输入申报密码。", "edtSBMM"};
            if (GbkBytes(in.password) > 20)
                return {"您输入的申报密码长度不能大于20位。", "edtSBMM"};
            return {};
        }
        case BaseInfoVariant::Area31: {
            if (in.areaCA) {
                if (Trim(in.account).empty())
                    return {"请输入网上报税账号。", "edtDZBSZHH"};
                const std::string taxNo = Trim(in.taxNo);
                const bool accountForm =
                    !taxNo.empty() && std::all_of(taxNo.begin(), taxNo.end(), [](char c) {
                        return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
                    });
                if (!accountForm)
                    return {"您输入的网上报税账号格式不正确，只允许输入数字或字母或'-'。", "edtKJYWRBM"};
                if (GbkBytes(in.taxNo) > 20)
                    return {"您输入的网上报税账号长度不能大于20位。", "edtKJYWRBM"};
                if (Trim(in.password).empty())
                    return {"请输入私钥密码。", "edtPrivateKey"};
                return {};  // the certificate check follows
            }
            if (CheckFailure f = TaxNoChecks(in.taxNo, "edtKJYWRBM"))
                return f;
            if (CheckFailure f = ConfirmAndName(in, !in.network))
                return f;
            const std::string taxNo = Trim(in.taxNo);
            if (taxNo.size() == 15 && (taxNo[14] == 'W' || taxNo[14] == 'w'))
                return {"外建企业请输入14位项目编号即可，请重新输入。", "edtKJYWRBM"};
            return {};
        }
        case BaseInfoVariant::Area33: {
            const std::string user = Trim(in.account);
            if (user.empty() || user == kZhejiangAccountHint)
                return {kCompanyAccountMissingText, "edtName"};
            if (GbkBytes(in.account) > 100)
                return {"您输入的网税系统用户名长度不能大于100位。", "edtName"};
            const std::string password = Trim(in.password);
            if (password.empty() || password == kZhejiangPasswordHint)
                return {"请输入网税系统用户密码。", "edtPassWord"};
            if (GbkBytes(in.password) > 100)
                return {"您输入的网税系统用户密码长度不能大于100位。", "edtPassWord"};
            return {};
        }
    }
    return {};
}

}  // namespace kwo::shell
