#include "framework/records/ColumnLayoutFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"

namespace kwo {

namespace {

std::string Attr(const pugi::xml_node& node, const char* name) {
    return node.attribute(name).as_string();
}

int LineOf(const std::string& text, ptrdiff_t offset) {
    auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

ColumnLayoutEntry EntryOf(const pugi::xml_node& node) {
    ColumnLayoutEntry e;
    ColumnDef& d = e.def;
    d.caption = Attr(node, "Caption");
    d.visible = LayoutBool(Attr(node, "Visible"));
    d.fix = LayoutBool(Attr(node, "Fix"));
    d.isMust = LayoutBool(Attr(node, "IsMust"));
    d.isImport = LayoutBool(Attr(node, "IsImport"));
    d.isExport = LayoutBool(Attr(node, "IsExport"));
    d.columnType = LayoutInt(Attr(node, "ColumnType"));
    d.propName = Attr(node, "PropName");
    d.fieldName = Attr(node, "FieldName");
    d.fieldType = LayoutInt(Attr(node, "FieldType"));
    d.fieldDef = Attr(node, "FieldDef");
    d.fieldWidth = LayoutInt(Attr(node, "FieldWidth"));
    d.fieldKey = LayoutBool(Attr(node, "FieldKey"));
    d.width = LayoutInt(Attr(node, "Width"));
    d.enable = LayoutBool(Attr(node, "Enable"));
    d.tag = Attr(node, "Tag");
    if (pugi::xml_attribute a = node.attribute("Editable"))
        e.editable = LayoutBool(a.as_string());
    e.sort = LayoutInt(Attr(node, "Sort"));
    return e;
}

}  // namespace

bool LayoutBool(std::string_view text) {
    text = Trim(text);
    if (EqualsNoCase(text, "True"))
        return true;
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value != 0;
}

int LayoutInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool ReadColumnLayout(const std::string& fileName, std::vector<ColumnLayoutEntry>& entries,
                      std::string& error) {
    entries.clear();
    const std::string where = "列布局文件[" + fileName + "]";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        error = where + "不存在！";
        return false;
    }
    std::string text;
    try {
        text = LoadStringFromFile(fileName);
    } catch (const FileError&) {
        error = where + "无法读取！";
        return false;
    }

    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!parsed) {
        error = where + "不是有效的XML文档（第" + std::to_string(LineOf(text, parsed.offset)) + "行）！";
        return false;
    }
    if (pugi::xml_node decl = doc.child("xml")) {
        std::string encoding = AsciiLower(Trim(decl.attribute("encoding").as_string()));
        if (!encoding.empty() && encoding != "utf-8" && encoding != "utf8") {
            error = where + "的编码不是UTF-8！";
            return false;
        }
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        error = where + "没有根元素！";
        return false;
    }
    if (!IsValidUtf8(text)) {
        error = where + "的编码不是UTF-8！";
        return false;
    }

    std::vector<ColumnLayoutEntry> read;
    for (pugi::xml_node node : root.children()) {
        if (node.type() == pugi::node_element)
            read.push_back(EntryOf(node));
    }
    if (std::none_of(read.begin(), read.end(), [](const auto& e) { return e.def.fieldKey; })) {
        error = where + "中没有关键列（FieldKey），不能使用！";
        return false;
    }
    entries = std::move(read);
    return true;
}

}  // namespace kwo
