#include "outside/portal/ReportLayout.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

namespace kwo::report {

namespace {

bool LoadXml(const std::string& file, const char* rootName, pugi::xml_document& doc, pugi::xml_node& root,
             std::string& error) {
    pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    if (!parsed) {
        error = "文件[" + file + "]不是有效的XML：" + parsed.description();
        return false;
    }
    root = doc.child(rootName);
    if (!root) {
        error = "文件[" + file + "]缺少根元素" + rootName + "。";
        return false;
    }
    return true;
}

bool ReadAlign(const pugi::xml_node& node, Align& align, std::string& error) {
    const std::string text = node.attribute("Align").as_string("Left");
    if (text == "Left")
        align = Align::Left;
    else if (text == "Center")
        align = Align::Center;
    else if (text == "Right")
        align = Align::Right;
    else {
        error = "对齐方式[" + text + "]无效，应为Left、Center或Right。";
        return false;
    }
    return true;
}

bool ReadSize(const pugi::xml_node& node, const char* name, double fallback, double& value,
              std::string& error) {
    value = node.attribute(name).as_double(fallback);
    if (value < 0 || value > 1000) {
        error = std::string("元素") + node.name() + "的" + name + "超出范围。";
        return false;
    }
    return true;
}

bool ReadTable(const pugi::xml_node& node, TBlock& block, std::string& error) {
    size_t columns = 0;
    for (pugi::xml_node row : node.children()) {
        if (std::strcmp(row.name(), "Row") != 0) {
            error = std::string("Table中只能有Row元素，不能有[") + row.name() + "]。";
            return false;
        }
        std::vector<TCell>& cells = block.rows.emplace_back();
        for (pugi::xml_node c : row.children("Cell")) {
            TCell& cell = cells.emplace_back();
            cell.text = c.text().as_string();
            if (!ReadAlign(c, cell.align, error))
                return false;
        }
        columns = std::max(columns, cells.size());
    }
    const std::string widths = node.attribute("Widths").as_string();
    for (size_t at = 0; at < widths.size();) {
        size_t end = std::min(widths.find(',', at), widths.size());
        const std::string piece = widths.substr(at, end - at);
        char* stop = nullptr;
        double w = std::strtod(piece.c_str(), &stop);
        if (piece.empty() || *stop != '\0' || w <= 0) {
            error = "Table的Widths[" + widths + "]应为以逗号分隔的正数。";
            return false;
        }
        block.widths.push_back(w);
        at = end + 1;
    }
    if (block.widths.empty())
        block.widths.assign(columns, 1.0);
    if (block.widths.size() < columns) {
        error = "Table的Widths只给出" + std::to_string(block.widths.size()) + "列，而行中有" +
                std::to_string(columns) + "个单元格。";
        return false;
    }
    return true;
}

}  // namespace

bool LoadLayout(const std::string& file, TReportLayout& layout, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!LoadXml(file, "Report", doc, root, error))
        return false;
    layout = {};
    layout.title = root.attribute("Title").as_string();
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        TBlock& block = layout.blocks.emplace_back();
        const std::string name = node.name();
        bool ok = ReadSize(node, "Size", 10, block.size, error);
        block.bold = node.attribute("Bold").as_bool(false);
        if (name == "Text") {
            block.kind = TBlock::Kind::Text;
            block.text = node.text().as_string();
            ok = ok && ReadAlign(node, block.align, error);
        } else if (name == "Table") {
            block.kind = TBlock::Kind::Table;
            ok = ok && ReadTable(node, block, error);
        } else if (name == "Image") {
            block.kind = TBlock::Kind::Image;
            block.field = node.attribute("Field").as_string();
            ok = ok && ReadSize(node, "Width", 0, block.width, error) &&
                 ReadSize(node, "Height", 0, block.height, error) && ReadAlign(node, block.align, error);
        } else if (name == "Space") {
            block.kind = TBlock::Kind::Space;
            ok = ok && ReadSize(node, "Height", 5, block.height, error);
        } else {
            error = "打印模板中有不认识的元素[" + name + "]。";
            return false;
        }
        if (!ok) {
            error = "打印模板[" + file + "]有误：" + error;
            return false;
        }
    }
    return true;
}

bool LoadFieldConfig(const std::string& file, std::vector<TFieldDef>& fields, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!LoadXml(file, "Fields", doc, root, error))
        return false;
    fields.clear();
    std::set<std::string> seen;
    for (pugi::xml_node node : root.children("Field")) {
        TFieldDef def{node.attribute("Name").as_string(), node.attribute("Default").as_string(),
                      node.attribute("Required").as_bool(false)};
        if (def.name.empty() || !seen.insert(def.name).second) {
            error = "字段配置[" + file + "]中的字段名为空或重复：" + def.name;
            return false;
        }
        fields.push_back(std::move(def));
    }
    return true;
}

bool LoadPageSetup(const std::string& file, TPageSetup& setup, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!LoadXml(file, "PrinterSet", doc, root, error))
        return false;
    setup = {};
    setup.pageSize = root.attribute("PageSize").as_string("A4");
    static const std::set<std::string> sizes = {"A3", "A4", "A5", "B5", "Letter"};
    if (!sizes.count(setup.pageSize)) {
        error = "打印设置[" + file + "]的纸张[" + setup.pageSize + "]不受支持。";
        return false;
    }
    const std::string orientation = root.attribute("Orientation").as_string("Portrait");
    if (orientation != "Portrait" && orientation != "Landscape") {
        error = "打印设置[" + file + "]的方向[" + orientation + "]应为Portrait或Landscape。";
        return false;
    }
    setup.landscape = orientation == "Landscape";
    setup.margin = root.attribute("Margin").as_double(15);
    if (setup.margin < 0 || setup.margin > 50) {
        error = "打印设置[" + file + "]的页边距应在0到50毫米之间。";
        return false;
    }
    return true;
}

std::string FillFields(std::string_view text, const FieldValues& values) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) {
            out += text[i++];
            continue;
        }
        if (text[i] == '{') {
            size_t end = text.find('}', i + 1);
            if (end != std::string_view::npos) {
                auto it = values.find(std::string(text.substr(i + 1, end - i - 1)));
                if (it != values.end())
                    out += it->second;
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace kwo::report
