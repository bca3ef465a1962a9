#include "outside/spreadsheet/tests/PackageCheck.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "outside/spreadsheet/tests/TestFiles.h"

namespace kwo::test {

std::string PartText(const std::string& path, const std::string& part) {
    auto entries = ZipEntries(path);
    auto it = entries.find(part);
    return it == entries.end() ? std::string() : it->second;
}

void ExpectConsistentPackage(const std::string& path) {
    auto entries = ZipEntries(path);
    ASSERT_TRUE(entries.count("[Content_Types].xml"));
    for (const auto& [name, text] : entries) {
        if (name.ends_with(".xml") || name.ends_with(".rels")) {
            pugi::xml_document doc;
            EXPECT_TRUE(doc.load_buffer(text.data(), text.size())) << name;
        }
    }
    pugi::xml_document types;
    types.load_string(entries["[Content_Types].xml"].c_str());
    for (auto o : types.document_element().children("Override")) {
        std::string part = o.attribute("PartName").value();
        EXPECT_TRUE(entries.count(part.substr(1))) << "content type of a missing part " << part;
    }
    for (const auto& [name, text] : entries) {
        if (!name.ends_with(".rels"))
            continue;
        std::string folder = name.substr(0, name.find("_rels/"));
        pugi::xml_document rels;
        rels.load_string(text.c_str());
        for (auto r : rels.document_element().children("Relationship")) {
            if (std::string_view(r.attribute("TargetMode").value()) == "External")
                continue;
            std::string target = r.attribute("Target").value();
            std::string part = target.starts_with("/") ? target.substr(1) : folder + target;
            EXPECT_TRUE(entries.count(part)) << name << " names a missing part " << part;
        }
    }
}

}  // namespace kwo::test
