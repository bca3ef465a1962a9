#include "withholding/calc/previous/EarlierPeriodExchange.h"

#include <expat.h>
#include <strings.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <pugixml.hpp>
#include <sstream>

#include "declaring/DeclaringTexts.h"
#include "framework/core/TextCodec.h"
#include "outside/ravelin/ArchiveEntry.h"
#include "transport/NetUtils.h"
#include "withholding/WithholdingTexts.h"

namespace kwo {

namespace {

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

J078Answer Failure(std::string message, std::string trace) {
    J078Answer a;
    a.message = std::move(message);
    a.trace = "TYKYJPreviousTaxManager.ParseResponseFile " + trace;
    return a;
}

J078Answer Missing(const char* element) {
    return Failure(kEarlierPeriodsParseFailureText,
                   std::string("报文：") + kAnswerName + "节点【" + element + "】不存在。");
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

namespace {

// Reads the business file's record elements as its text streams by, without a tree of it: the list
// element "wqsbsjLb" of the root "taxML", each child element of the list a record, each child element
// of a record a field read by its name. A record's texts lie one after another in `texts_` while it is
// read and are handed on when it ends.
class BusinessFileReader {
  public:
    explicit BusinessFileReader(const std::function<void(const J078Record&)>& take)
        : take_(take), parser_(XML_ParserCreate("UTF-8")) {
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &BusinessFileReader::OnStart, &BusinessFileReader::OnEnd);
        XML_SetCharacterDataHandler(parser_, &BusinessFileReader::OnText);
    }
    ~BusinessFileReader() { XML_ParserFree(parser_); }
    BusinessFileReader(const BusinessFileReader&) = delete;
    BusinessFileReader& operator=(const BusinessFileReader&) = delete;

    // The next piece of the file; false once it is no well-formed XML.
    bool Feed(std::string_view piece, bool last) {
        return XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), last ? 1 : 0) ==
               XML_STATUS_OK;
    }
    bool Rooted() const { return rooted_; }
    bool Listed() const { return listed_; }

  private:
    static void OnStart(void* self, const XML_Char* name, const XML_Char**) {
        static_cast<BusinessFileReader*>(self)->Start(name);
    }
    static void OnEnd(void* self, const XML_Char*) { static_cast<BusinessFileReader*>(self)->End(); }
    static void OnText(void* self, const XML_Char* text, int length) {
        BusinessFileReader& r = *static_cast<BusinessFileReader*>(self);
        // A field's own text; the file's bound bounds it.
        if (r.depth_ == 4 && r.field_ < kJ078FieldCount) {
            r.texts_.append(text, static_cast<size_t>(length));
            r.length_ += static_cast<size_t>(length);
        }
    }

    void Start(const char* name) {
        ++depth_;
        if (depth_ == 1) {
            rooted_ = std::strcmp(name, "taxML") == 0;
        } else if (depth_ == 2) {
            // The root's first list is read, as the first child of that name is.
            inList_ = rooted_ && !listed_ && std::strcmp(name, "wqsbsjLb") == 0;
            listed_ = listed_ || inList_;
        } else if (depth_ == 3 && inList_) {
            inRecord_ = true;
            texts_.clear();
            record_.present.reset();
            record_.position = ++position_;
            next_ = 0;
        } else if (depth_ == 4 && inRecord_) {
            // The children come in the fields' order: each name is tried where the last one was found
            // first, then everywhere.
            size_t field = next_;
            if (field >= kJ078FieldCount || std::strcmp(name, J078FieldName(field)) != 0) {
                field = 0;
                while (field < kJ078FieldCount && std::strcmp(name, J078FieldName(field)) != 0)
                    ++field;
            }
            field_ = kJ078FieldCount;
            if (field == kJ078FieldCount)
                return;
            next_ = field + 1;
            if (record_.present.test(field))
                return;
            record_.present.set(field);
            field_ = field;
            starts_[field] = texts_.size();
            length_ = 0;
        }
    }

    void End() {
        if (depth_ == 4 && field_ < kJ078FieldCount) {
            lengths_[field_] = length_;
            field_ = kJ078FieldCount;
        } else if (depth_ == 3 && inRecord_) {
            inRecord_ = false;
            for (size_t f = 0; f < kJ078FieldCount; ++f)
                record_.texts[f] = record_.present.test(f)
                                       ? std::string_view(texts_).substr(starts_[f], lengths_[f])
                                       : std::string_view();
            take_(record_);
        } else if (depth_ == 2) {
            inList_ = false;
        }
        --depth_;
    }

    const std::function<void(const J078Record&)>& take_;
    XML_Parser parser_;
    int depth_ = 0;
    bool rooted_ = false;
    bool listed_ = false;
    bool inList_ = false;
    bool inRecord_ = false;
    int position_ = 0;
    size_t next_ = 0;
    size_t field_ = kJ078FieldCount;  // the field whose text is being read, if any
    size_t length_ = 0;
    std::string texts_;
    std::array<size_t, kJ078FieldCount> starts_{};
    std::array<size_t, kJ078FieldCount> lengths_{};
    J078Record record_;
};

}  // namespace

J078Answer ReadJ078Answer(std::string_view answerXml, const std::function<void(const J078Record&)>& take,
                          size_t maxBusinessFileBytes) {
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
            hasMessage ? "解析数据失败：" + errMsg + "，请联系服务提供商。"
                       : std::string(kEarlierPeriodsParseFailureText),
            std::string("报文：") + kAnswerName + "节点【xzjgbz-" + flag + "】，提示：" + errMsg + "。");
    }
    if (!root.child("ywbw"))
        return Missing("ywbw");

    std::string archive = DecodeBase64(root.child("ywbw").text().get());
    answer.reset();
    // The business file of a large agent is hundreds of megabytes: it is read as it is inflated, and
    // neither it nor a tree of it is kept. A file that declares GBK is gathered first and read as UTF-8.
    BusinessFileReader reader(take);
    bool wellFormed = true;
    bool first = true;
    bool gbk = false;
    std::string gathered;
    std::string reason;
    const ArchiveEntryFault fault = ReadArchiveEntryPieces(
        archive, "ywbw.xml", maxBusinessFileBytes,
        [&](std::string_view piece) {
            if (first)
                gbk = DeclaresGbk(piece);
            first = false;
            if (gbk)
                gathered.append(piece);
            else
                wellFormed = reader.Feed(piece, false);
            return wellFormed;
        },
        reason);
    switch (fault) {
        case ArchiveEntryFault::None:
            break;
        case ArchiveEntryFault::Missing:
            return Failure("下载累计数据异常：未找到正确的反馈文件。", "压缩包中无ywbw.xml文件。");
        case ArchiveEntryFault::TooLarge:
            return Failure("解析反馈文件失败。原因：反馈文件过大。", "ywbw.xml超过大小上限：" + reason);
        default:
            return Failure(kFeedbackUnpackFailureText, reason);
    }
    archive = std::string();
    if (gbk) {
        const std::optional<std::string> utf8 = GbkToUtf8(gathered);
        wellFormed = utf8 && reader.Feed(*utf8, true);
    } else if (wellFormed) {
        wellFormed = reader.Feed({}, true);
    }
    if (!wellFormed || !reader.Rooted())
        return Failure("下载累计数据异常，报文格式错误。",
                       "ywbw.xml中缺少taxML节点，提示：文件不是有效的XML。");
    if (!reader.Listed())
        return Missing("wqsbsjLb");
    J078Answer result;
    result.ok = true;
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
