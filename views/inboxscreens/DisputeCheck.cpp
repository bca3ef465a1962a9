#include "views/inboxscreens/DisputeCheck.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "framework/core/TextCodec.h"

namespace kwo::inbox {

namespace {

using nlohmann::json;

std::string Member(const json& element, const char* name) {
    if (!element.is_object() || !element.contains(name) || element[name].is_null())
        return std::string();
    const json& v = element[name];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// The code points of a UTF-8 text; a byte that starts no valid sequence counts as itself.
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Digits, Latin letters and punctuation that a name may not hold, in ASCII and full width; the comma
// and the middle dot of joined names are allowed.
bool Forbidden(char32_t c) {
    auto in = [c](char32_t lo, char32_t hi) { return c >= lo && c <= hi; };
    if (in(U'0', U'9') || in(U'A', U'Z') || in(U'a', U'z'))
        return true;
    if (in(0xFF10, 0xFF19) || in(0xFF21, 0xFF3A) || in(0xFF41, 0xFF5A))
        return true;
    if (in(0x21, 0x2B) || in(0x2D, 0x2F) || in(0x3A, 0x40) || in(0x5B, 0x60) || in(0x7B, 0x7F))
        return true;
    for (char32_t s : {0x00D7, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x3001, 0x3002, 0x300A, 0x300B,
                       0x3010, 0x3011, 0xFE3F, 0xFFE5})
        if (c == s)
            return true;
    return in(0xFF01, 0xFF0F) || in(0xFF1A, 0xFF20) || in(0xFF3B, 0xFF40) || in(0xFF5B, 0xFF5E);
}

}  // namespace

std::vector<TDisputeMxInfo> ReadDisputeLines(const std::string& detailJson) {
    std::vector<TDisputeMxInfo> lines;
    const json parsed = json::parse(detailJson, nullptr, false);
    if (!parsed.is_array())
        return lines;
    for (const json& e : parsed) {
        TDisputeMxInfo line{Member(e, "ssmxxh"), Member(e, "sdxmMc"), Member(e, "skssq"), Member(e, "sre"),
                            Member(e, "yjse"),   Member(e, "sbrq"),   Member(e, "czbz")};
        if (line.czbz == "true")
            line.czbz = "Y";
        else if (line.czbz == "false")
            line.czbz = "N";
        lines.push_back(std::move(line));
    }
    return lines;
}

int CheckChineseXM(const std::string& name, std::string& message) {
    const std::u32string points = CodePoints(name);
    if (std::any_of(points.begin(), points.end(), [](char32_t c) { return c == U' ' || c == 0x3000; })) {
        message = "反馈人姓名中间不允许有空格，请修改。";
        return -1;
    }
    if (std::any_of(points.begin(), points.end(), Forbidden)) {
        message = "反馈人姓名中不允许包含数字、英文字母、特殊字符，请修改。";
        return -1;
    }
    if (points.size() < 2) {
        message = "反馈人姓名至少是两个汉字，请修改。";
        return -1;
    }
    return 0;
}

bool IsFeedbackMobile(const std::string& phone) {
    if (Trim(phone).size() != 11 || phone.size() < 11)
        return false;
    const std::string prefix = phone.substr(0, 2);
    if (prefix != "13" && prefix != "15" && prefix != "17" && prefix != "18" && prefix != "19")
        return false;
    // The other nine characters must be digits: a sign or a blank is no part of a number.
    return std::all_of(phone.begin() + 2, phone.begin() + 11, [](char c) { return c >= '0' && c <= '9'; });
}

bool CheckDisputeFeedback(const DisputeFeedback& f, std::string& detailJson, std::string& message,
                          DisputeField& field) {
    detailJson.clear();
    field = DisputeField::None;
    auto fail = [&](DisputeField at, std::string text) {
        field = at;
        message = std::move(text);
        return false;
    };
    if (f.note.empty())
        return fail(DisputeField::Note, "请输入反馈说明");
    if (f.person.empty())
        return fail(DisputeField::Person, "请输入反馈人");
    if (std::string reason; CheckChineseXM(f.person, reason) != 0)
        return fail(DisputeField::Person, reason);
    if (f.phone.empty())
        return fail(DisputeField::Phone, "请输入反馈人联系电话");
    if (!IsFeedbackMobile(f.phone))
        return fail(DisputeField::Phone, "请填写反馈人联系电话正确的11位手机号码");
    if (f.typeCode == "10") {
        nlohmann::ordered_json lines = nlohmann::ordered_json::array();
        for (const TDisputeMxInfo& l : f.lines) {
            if (l.czbz != "Y" && l.czbz != "N")
                return fail(DisputeField::Lines, "请选择是否存在该笔收入");
            lines.push_back({{"ssmxxh", l.ssmxxh},
                             {"sdxmMc", l.sdxmMc},
                             {"skssq", l.skssq},
                             {"sre", l.sre},
                             {"yjse", l.yjse},
                             {"sbrq", l.sbrq},
                             {"czbz", l.czbz}});
        }
        detailJson = lines.dump();
    } else if (f.typeCode == "30") {
        if (f.employed < 0)
            return fail(DisputeField::Employed, "请选择目前是否在职");
        const std::string answer = f.employed ? "Y" : "N";
        nlohmann::ordered_json detail = nlohmann::ordered_json::parse(f.detailJson, nullptr, false);
        if (!detail.is_array() || detail.empty() || !detail[0].is_object()) {
            nlohmann::ordered_json line = nlohmann::ordered_json::object();
            line["ssmxxh"] = f.number;
            line["czbz"] = answer;
            detail = nlohmann::ordered_json::array({line});
        } else {
            detail[0]["czbz"] = answer;
        }
        detailJson = detail.dump();
    }
    message.clear();
    return true;
}

}  // namespace kwo::inbox
