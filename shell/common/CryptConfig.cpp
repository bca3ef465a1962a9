#include "shell/common/CryptConfig.h"

#include <pugixml.hpp>

#include <filesystem>

#include "framework/core/TextCodec.h"
#include "framework/corehub/NetIntf.h"

namespace kwo::shell {

namespace {

std::string Value(const pugi::xml_node& node, const char* name) {
    if (pugi::xml_attribute a = node.attribute(name))
        return std::string(Trim(a.as_string()));
    return std::string(Trim(node.child(name).text().as_string()));
}

}  // namespace

bool ReadCryptTypes(const std::string& file, std::vector<CryptType>& types, std::string& message) {
    types.clear();
    message.clear();
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        message = "申报设置文件不存在";
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str()) || !doc.document_element()) {
        message = kIllegalCryptConfigText;
        return false;
    }
    for (pugi::xml_node node : doc.document_element().children()) {
        if (node.type() != pugi::node_element)
            continue;  // comments and text between the entries
        CryptType type{Value(node, "NAME"), Value(node, "DESC")};
        if (!EqualsNoCase(node.name(), "CRYPT") || type.name.empty()) {
            types.clear();
            message = kIllegalCryptConfigText;
            return false;
        }
        types.push_back(std::move(type));
    }
    return true;
}

}  // namespace kwo::shell
