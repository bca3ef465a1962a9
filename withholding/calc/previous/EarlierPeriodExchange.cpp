#include "withholding/calc/previous/EarlierPeriodExchange.h"

#include <strings.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "framework/core/TextCodec.h"
#include "outside/ravelin/ArchiveEntry.h"
#include "transport/NetUtils.h"

namespace kwo {

namespace {

constexpr const char* kParseFailure = "往月累计数据报文解析失败，请联系服务提供商。";
constexpr const char* kAnswerName = "J078应答报文";

bool DeclaresGbk(std::string_view bytes) {
    std::string_view head = bytes.substr(0, std::min<size_t>(bytes.size(), 200));
    const size_t decl = head.find("?>");
    std::string lowered(head.substr(0, decl == std::string_view::npos ? 0 : decl));
    for (char& c : lowered)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return lowered.find("gbk") != std::string::npos || lowered.find("gb2312") != std::string::npos ||
           lowered.find("gb18030") != std::string::npos;
}

// pugixml reads UTF-8; a document that declares a GBK encoding is converted first.
bool LoadDocument(pugi::xml_document& doc, std::string_view bytes) {
    if (DeclaresGbk(bytes)) {
        std::optional<std::string> utf8 = GbkToUtf8(bytes);
        if (!utf8)
            return false;
        return static_cast<bool>(
            doc.load_buffer(utf8->data(), utf8->size(), pugi::parse_default, pugi::encoding_utf8));
    }
    return static_cast<bool>(
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8));
}

// The same for a document the caller keeps for as long as the tree: it is parsed where it lies (a GBK one
// is replaced by its UTF-8 text first), and an element's text is kept in the element, not in a node of
// its own. The business file of a large agent is some hundred thousand elements.
bool LoadOwnedDocument(pugi::xml_document& doc, std::string& bytes) {
    if (DeclaresGbk(bytes)) {
        std::optional<std::string> utf8 = GbkToUtf8(bytes);
        if (!utf8)
            return false;
        bytes = std::move(*utf8);
    }
    return static_cast<bool>(doc.load_buffer_inplace(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_embed_pcdata, pugi::encoding_utf8));
}

J078Answer Failure(std::string message, std::string trace) {
    J078Answer a;
    a.message = std::move(message);
    a.trace = "TYKYJPreviousTaxManager.ParseResponseFile " + trace;
    return a;
}

J078Answer Missing(const char* element) {
    return Failure(kParseFailure, std::string("报文：") + kAnswerName + "节点【" + element + "】不存在。");
}

// The integer of a text; a text that is no integer counts as 0.
int IntegerOf(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace

const char* J078FieldName(size_t field) {
    static constexpr const char* kKeys[kJ078FirstAmount] = {"sfzjhm", "sfzjlxdm", "sdxmDm"};
    return field < kJ078FirstAmount ? kKeys[field] : kJ078Amounts[field - kJ078FirstAmount].element;
}

std::string MakeJ078Request(const std::string& djxh, const std::string& sdyf, const std::string& bmbh,
                            const std::string& taxmlNamespace) {
    // Escaping through the document model; the pieces are joined as the bureau expects them.
    auto escaped = [](const std::string& text) {
        pugi::xml_document d;
        d.append_child(pugi::node_pcdata).set_value(text.c_str());
        std::ostringstream out;
        d.print(out, "", pugi::format_raw);
        return out.str();
    };
    const std::string month = sdyf.size() >= 6 ? sdyf.substr(0, 4) + "-" + sdyf.substr(4, 2) : sdyf;
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") +
           "<taxML xsi:type=\"cxZhsdYkyjWqsbsjRequest\" bbh=\"String\" xmlbh=\"String\" xmlmc=\"String\"  "
           "xsi:schemaLocation=\"" +
           taxmlNamespace + " TaxMLBw_GSGL_SB_00384_Request_V1.0.xsd\"  xmlns=\"" + taxmlNamespace +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" + "<kjywrdjxh>" + escaped(djxh) +
           "</kjywrdjxh>\r\n<skssyf>" + escaped(month) + "</skssyf>\r\n<bmbh>" + escaped(bmbh) + "</bmbh>" +
           "</taxML>";
}

J078Answer ReadJ078Answer(std::string_view answerXml, size_t maxBusinessFileBytes) {
    pugi::xml_document answer;
    if (!LoadDocument(answer, answerXml) || !answer.child("taxML"))
        return Missing("taxML");
    pugi::xml_node root = answer.child("taxML");
    if (!root.child("xzjgbz"))
        return Missing("xzjgbz");
    const std::string flag(Trim(root.child("xzjgbz").text().get()));
    if (IntegerOf(flag) != 1) {
        const bool hasMessage = static_cast<bool>(root.child("errMsg"));
        const std::string errMsg = root.child("errMsg").text().get();
        return Failure(
            hasMessage ? "解析数据失败：" + errMsg + "，请联系服务提供商。" : std::string(kParseFailure),
            std::string("报文：") + kAnswerName + "节点【xzjgbz-" + flag + "】，提示：" + errMsg + "。");
    }
    if (!root.child("ywbw"))
        return Missing("ywbw");

    const std::string archive = DecodeBase64(root.child("ywbw").text().get());
    ArchiveEntry entry = ReadArchiveEntry(archive, "ywbw.xml", maxBusinessFileBytes);
    switch (entry.fault) {
        case ArchiveEntryFault::None:
            break;
        case ArchiveEntryFault::Missing:
            return Failure("下载累计数据异常：未找到正确的反馈文件。", "压缩包中无ywbw.xml文件。");
        case ArchiveEntryFault::TooLarge:
            return Failure("解析反馈文件失败。原因：反馈文件过大。", "ywbw.xml超过大小上限：" + entry.reason);
        default:
            return Failure("解析反馈文件失败。原因：解压缩失败。", entry.reason);
    }

    auto file = std::make_shared<std::string>(std::move(entry.content));
    pugi::xml_document business;
    if (!LoadOwnedDocument(business, *file) || !business.child("taxML"))
        return Failure("下载累计数据异常，报文格式错误。",
                       "ywbw.xml中缺少taxML节点，提示：文件不是有效的XML。");
    pugi::xml_node list = business.child("taxML").child("wqsbsjLb");
    if (!list)
        return Missing("wqsbsjLb");

    J078Answer result;
    result.ok = true;
    result.file = file;
    size_t elements = 0;
    for (pugi::xml_node element : list.children())
        elements += element.type() == pugi::node_element ? 1 : 0;
    result.records.reserve(elements);
    int position = 0;
    for (pugi::xml_node element : list.children()) {
        if (element.type() != pugi::node_element)
            continue;
        J078Record& record = result.records.emplace_back();
        record.position = ++position;
        // The children come in the fields' order: each name is tried where the last one was found
        // first, then everywhere.
        size_t next = 0;
        for (pugi::xml_node child : element.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const char* name = child.name();
            size_t field = next;
            if (field >= kJ078FieldCount || std::strcmp(name, J078FieldName(field)) != 0) {
                field = 0;
                while (field < kJ078FieldCount && std::strcmp(name, J078FieldName(field)) != 0)
                    ++field;
            }
            if (field == kJ078FieldCount)
                continue;
            next = field + 1;
            if (record.present.test(field))
                continue;
            record.present.set(field);
            record.texts[field] = child.text().get();
        }
    }
    return result;
}

const J078AmountField kJ078Amounts[kJ078AmountCount] = {
    {"ljsre", &IYKYJPreviousTaxItem::SetSRE},           {"ljmssr", &IYKYJPreviousTaxItem::SetMSSR},
    {"ljzxkcHj", &IYKYJPreviousTaxItem::SetZXKC},       {"ljqtkcHj", &IYKYJPreviousTaxItem::SetQTKC},
    {"ljjmse", &IYKYJPreviousTaxItem::SetJMSE},         {"ljyiyujse", &IYKYJPreviousTaxItem::SetYKJSE},
    {"ljznjyzc", &IYKYJPreviousTaxItem::SetZNJYZC},     {"ljsylrzc", &IYKYJPreviousTaxItem::SetSYLRZC},
    {"ljzfdklxzc", &IYKYJPreviousTaxItem::SetZFDKLXZC}, {"ljzfzjzc", &IYKYJPreviousTaxItem::SetZFZJZC},
    {"ljjxjyzc", &IYKYJPreviousTaxItem::SetJXJYZC},     {"ljzxfjkcHj", &IYKYJPreviousTaxItem::SetZXFJKC},
    {"ljzykcdjze", &IYKYJPreviousTaxItem::SetZYKCDJZE}, {"ljfy", &IYKYJPreviousTaxItem::SetFY},
};

std::optional<Amount> ParsePlainAmount(std::string_view text) {
    // Read here rather than by Amount::Parse: every record carries fourteen amounts, and the plain form
    // needs none of the other forms' clean-up. The limits are Amount::Parse's own.
    const std::string_view t = Trim(text);
    const bool negative = t.starts_with('-');
    size_t i = negative ? 1 : 0;
    int64_t whole = 0;
    size_t digits = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        if (++digits > 14)
            return std::nullopt;
        whole = whole * 10 + (t[i] - '0');
    }
    if (digits == 0)
        return std::nullopt;
    int64_t fraction = 0;
    size_t decimals = 0;
    if (i < t.size()) {
        if (t[i] != '.')
            return std::nullopt;
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            if (++decimals > 4)
                return std::nullopt;
            fraction = fraction * 10 + (t[i] - '0');
        }
        if (i != t.size() || decimals == 0)
            return std::nullopt;
    }
    for (; decimals < 4; ++decimals)
        fraction *= 10;
    const int64_t units = whole * Amount::kScale + fraction;
    return Amount::FromUnits(negative ? -units : units);
}

}  // namespace kwo
