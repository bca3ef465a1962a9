#include "schema/UpgradeInfo.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <regex>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

using DocPtr = std::shared_ptr<pugi::xml_document>;

std::string_view LocalName(std::string_view name) {
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

int ParseInt(std::string_view attr, const std::string& text) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw UpgradeFileError("属性[" + std::string(attr) + "]的值\"" + text + kNotAnIntegerSuffix);
    return value;
}

// The element accessor common part: attribute texts, integer attributes and child elements.
template <class Self, class... Intfs>
class TXMLNode : public Implements<Self, Intfs...> {
  public:
    TXMLNode(DocPtr doc, pugi::xml_node node) : doc_(std::move(doc)), node_(node) {}

    std::string GetNodeName() override { return std::string(LocalName(node_.name())); }
    const void* GetNodeHandle() override { return node_.internal_object(); }

  protected:
    pugi::xml_attribute Attr(std::string_view name) const {
        for (pugi::xml_attribute a : node_.attributes())
            if (LocalName(a.name()) == name)
                return a;
        return {};
    }
    std::string Text(std::string_view name) const { return Attr(name).value(); }
    void SetText(std::string_view name, const std::string& value) {
        pugi::xml_attribute a = Attr(name);
        if (!a)
            a = node_.append_attribute(std::string(name).c_str());
        a.set_value(value.c_str());
    }
    int Int(std::string_view name) const { return ParseInt(name, Text(name)); }
    void SetInt(std::string_view name, int value) { SetText(name, std::to_string(value)); }
    template <FieldKind K>
    FieldType<K> Read(std::string_view name) const {
        if constexpr (K == FieldKind::INT)
            return Int(name);
        else
            return Text(name);
    }
    template <FieldKind K>
    void Write(std::string_view name, FieldArg<K> value) {
        if constexpr (K == FieldKind::INT)
            SetInt(name, value);
        else
            SetText(name, value);
    }

    // The first child of the name; an empty one is added when there is none.
    pugi::xml_node Child(std::string_view name) {
        for (pugi::xml_node c : node_.children())
            if (c.type() == pugi::node_element && LocalName(c.name()) == name)
                return c;
        return node_.append_child(std::string(name).c_str());
    }
    template <class Impl>
    Ref<Impl> Make(pugi::xml_node node) const {
        return Ref<Impl>(new Impl(doc_, node));
    }

    DocPtr doc_;
    pugi::xml_node node_;
};

// Get and Set of one attribute entry of the header's lists.
#define KWO_XML_ATTR(NAME, KIND, ATTR)                         \
    FieldType<FieldKind::KIND> Get##NAME() override {          \
        return this->template Read<FieldKind::KIND>(ATTR);     \
    }                                                          \
    void Set##NAME(FieldArg<FieldKind::KIND> value) override { \
        this->template Write<FieldKind::KIND>(ATTR, value);    \
    }

template <class R>
struct RefTarget;
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};

// An element name as a template argument.
template <size_t N>
struct ElementName {
    constexpr ElementName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

// An element whose children named `ItemName` are its items (accessors of ItemImpl), in document order.
template <class Self, class ListIntf, class ItemImpl, ElementName ItemName>
class TXMLList : public TXMLNode<Self, ListIntf> {
  public:
    using ItemIntf = typename RefTarget<decltype(std::declval<ListIntf&>().GetItem(0))>::type;
    using TXMLNode<Self, ListIntf>::TXMLNode;

    int GetCount() override { return static_cast<int>(Items().size()); }
    void Clear() override {
        for (pugi::xml_node n : Items())
            this->node_.remove_child(n);
    }
    void Delete(int index) override { this->node_.remove_child(At(index)); }
    int Remove(IXMLNodeItem* item) override {
        const auto items = Items();
        for (size_t i = 0; i < items.size(); ++i) {
            if (item && items[i].internal_object() == item->GetNodeHandle()) {
                this->node_.remove_child(items[i]);
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    Ref<ItemIntf> GetItem(int index) override { return Wrap(At(index)); }
    Ref<ItemIntf> Add() override { return Wrap(this->node_.append_child(itemName_)); }
    Ref<ItemIntf> Insert(int index) override {
        const auto items = Items();
        if (index == static_cast<int>(items.size()))
            return Add();
        return Wrap(this->node_.insert_child_before(itemName_, At(index)));
    }

  private:
    std::vector<pugi::xml_node> Items() const {
        std::vector<pugi::xml_node> out;
        for (pugi::xml_node c : this->node_.children())
            if (c.type() == pugi::node_element && LocalName(c.name()) == itemName_)
                out.push_back(c);
        return out;
    }
    pugi::xml_node At(int index) const {
        const auto items = Items();
        if (index < 0 || static_cast<size_t>(index) >= items.size())
            throw UpgradeFileError("[" + std::string(LocalName(this->node_.name())) + "]列表索引越界 (" +
                                   std::to_string(index) + ")");
        return items[static_cast<size_t>(index)];
    }
    Ref<ItemIntf> Wrap(pugi::xml_node node) const { return Ref<ItemIntf>(new ItemImpl(this->doc_, node)); }

    static constexpr const char* itemName_ = ItemName.text;
};

// A list with nothing beside its items.
template <class ListIntf, class ItemImpl, ElementName ItemName>
class TXMLItems : public TXMLList<TXMLItems<ListIntf, ItemImpl, ItemName>, ListIntf, ItemImpl, ItemName> {
  public:
    using TXMLItems::TXMLList::TXMLList;
};

// An element's class that reads and writes the attributes of its list and nothing more.
#define KWO_XML_ITEM_CLASS(NAME, INTF, ATTRS)  \
    class NAME : public TXMLNode<NAME, INTF> { \
      public:                                  \
        using TXMLNode::TXMLNode;              \
        ATTRS(KWO_XML_ATTR)                    \
    }

KWO_XML_ITEM_CLASS(TXMLFieldType, IXMLFieldType, KWO_XML_FIELD_ATTRS);

KWO_XML_ITEM_CLASS(TXMLFielddefType, IXMLFielddefType, KWO_XML_FIELDDEF_ATTRS);

using TXMLFielddefsType = TXMLItems<IXMLFielddefsType, TXMLFielddefType, "fielddef">;

class TXMLPrimarykeyType : public TXMLList<TXMLPrimarykeyType, IXMLPrimarykeyType, TXMLFieldType, "field"> {
  public:
    using TXMLList::TXMLList;
    KWO_XML_PRIMARYKEY_ATTRS(KWO_XML_ATTR)
};

class TXMLTableType : public TXMLNode<TXMLTableType, IXMLTableType> {
  public:
    using TXMLNode::TXMLNode;
    KWO_XML_TABLE_ATTRS(KWO_XML_ATTR)
    Ref<IXMLFielddefsType> GetFielddefs() override { return Make<TXMLFielddefsType>(Child("fielddefs")); }
    Ref<IXMLPrimarykeyType> GetPrimarykey() override { return Make<TXMLPrimarykeyType>(Child("primarykey")); }
};

using TXMLTableUpgradeType = TXMLItems<IXMLTableUpgradeType, TXMLTableType, "table">;

using TXMLFieldADDType = TXMLItems<IXMLFieldADDType, TXMLFieldType, "field">;

KWO_XML_ITEM_CLASS(TXMLSqlType, IXMLSqlType, KWO_XML_SQL_ATTRS);

using TXMLValueInsertType = TXMLItems<IXMLValueInsertType, TXMLSqlType, "sql">;

using TXMLFieldUpgradeType = TXMLItems<IXMLFieldUpgradeType, TXMLFieldType, "field">;

class TXMLSchemaLiftType : public TXMLNode<TXMLSchemaLiftType, IXMLSchemaLiftType> {
  public:
    using TXMLNode::TXMLNode;
    KWO_XML_SCHEMALIFT_ATTRS(KWO_XML_ATTR)
    Ref<IXMLTableUpgradeType> GetTableUpgrade() override {
        return Make<TXMLTableUpgradeType>(Child("TableUpgrade"));
    }
    Ref<IXMLFieldADDType> GetFieldADD() override { return Make<TXMLFieldADDType>(Child("FieldADD")); }
    Ref<IXMLValueInsertType> GetValueInsert() override {
        return Make<TXMLValueInsertType>(Child("ValueInsert"));
    }
    Ref<IXMLFieldUpgradeType> GetFieldUpgrade() override {
        return Make<TXMLFieldUpgradeType>(Child("FieldUpgrade"));
    }
};

using TXMLUpgradeInfoType = TXMLItems<IXMLUpgradeInfoType, TXMLSchemaLiftType, "SchemaLift">;

// The encoding named by the XML declaration, lower-cased; empty when there is none.
std::string DeclaredEncoding(const std::string& bytes) {
    static const std::regex decl(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([^"']+)["'])", std::regex::icase);
    std::smatch m;
    const std::string head = bytes.substr(0, 256);
    if (std::regex_search(head, m, decl))
        return AsciiLower(m[1].str());
    return {};
}

bool HasByteOrderMark(const std::string& b) {
    auto starts = [&](std::string_view mark) { return b.compare(0, mark.size(), mark) == 0; };
    return starts("\xEF\xBB\xBF") || starts("\xFF\xFE") || starts("\xFE\xFF");
}

}  // namespace

Ref<IXMLUpgradeInfoType> ParseUpgradeInfo(const std::string& bytes, const std::string& sourceName) {
    std::string text = bytes;
    pugi::xml_encoding encoding = pugi::encoding_auto;
    const std::string declared = HasByteOrderMark(bytes) ? std::string() : DeclaredEncoding(bytes);
    if (declared == "gbk" || declared == "gb2312" || declared == "gb18030" || declared == "cp936") {
        auto utf8 = GbkToUtf8(bytes);
        if (!utf8)
            throw UpgradeFileError("升级文件[" + sourceName + "]不是有效的GBK文本");
        text = std::move(*utf8);
        encoding = pugi::encoding_utf8;
    } else if (!declared.empty() && declared != "utf-8" && declared != "utf8" && declared != "utf-16") {
        throw UpgradeFileError("升级文件[" + sourceName + "]的编码" + declared + "不受支持");
    }

    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        doc->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, encoding);
    if (!parsed)
        throw UpgradeFileError("升级文件[" + sourceName + "]解析失败：" + parsed.description() + "（位置" +
                               std::to_string(parsed.offset) + "）");
    pugi::xml_node root = doc->document_element();
    if (!root || LocalName(root.name()) != "UpgradeInfo")
        throw UpgradeFileError("升级文件[" + sourceName + "]的根节点不是UpgradeInfo");
    return Ref<IXMLUpgradeInfoType>(new TXMLUpgradeInfoType(doc, root));
}

Ref<IXMLUpgradeInfoType> LoadUpgradeInfo(const std::string& fileName) {
    std::string bytes;
    try {
        bytes = LoadStringFromFile(fileName);
    } catch (const FileError&) {
        throw UpgradeFileError("升级文件[" + fileName + "]不存在或无法读取");
    }
    return ParseUpgradeInfo(bytes, fileName);
}

}  // namespace kwo
