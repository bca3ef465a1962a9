/*
 * Matches column headers to fields by the captions known for each field: a remembered one, a base
 * one and aliases. Items come from an XML file or AddItem, and the remembered captions are laid
 * over them from one section of a store. Find returns the best item for a header and notes on that
 * item how it was matched. Remember changes captions in memory only; SaveMemory writes them to the
 * section.
 */
#include "ui/views/InterLigentMatchDict.h"

#include <pugixml.hpp>

#include <filesystem>
#include <sstream>

#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"

namespace kwo::ui {

// Each alias ends with a line break, the form SetAliases reads back; empty lines are dropped
// there.
std::string TMatchDictItem::GetAliases() {
    std::string out;
    for (const auto& a : aliases_)
        out += a + "\n";
    return out;
}

void TMatchDictItem::SetAliases(const std::string& aliases) {
    aliases_.clear();
    std::istringstream in(aliases);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            aliases_.push_back(line);
}

bool TInterLigentMatchDict::LoadFromFile(const std::string& fileName) {
    if (!std::filesystem::exists(fileName))
        return false;
    pugi::xml_document doc;
    if (!doc.load_file(fileName.c_str()))
        return false;
    // Cleared only once the file has been parsed, so a missing or malformed file leaves the
    // present items as they were.
    items_.clear();
    for (pugi::xml_node node : doc.document_element().children()) {
        if (node.type() != pugi::node_element)
            continue;
        Ref<TMatchDictItem> item(new TMatchDictItem);
        item->SetFieldName(node.attribute("FieldName").value());
        item->SetBaseCaption(node.attribute("BaseCaption").value());
        for (pugi::xml_node alias : node.children())
            if (alias.type() == pugi::node_element)
                item->AddAlias(alias.attribute("ExCaption").value());
        items_.push_back(item);
    }
    // The new items have no remembered captions yet, so the current section is applied again.
    SetMemorySection(section_);
    return true;
}

void TInterLigentMatchDict::SetMemorySection(const std::string& section) {
    section_ = section;
    if (section.empty() || !store_.SectionExists(section))
        return;
    for (auto& item : items_)
        item->SetMemoryCaption(store_.ReadValue(section, item->GetFieldName(), ""));
}

// Goes through all items once per level, so an exact match on a late item beats a partial one on
// an early item. For "Basic pay", an item with the alias "Basic pay" wins at level 3 over an
// earlier item with the base caption "pay", which would match at level 4. An empty header finds
// nothing.
Ref<IMatchDictItem> TInterLigentMatchDict::Find(const std::string& headerText) {
    auto hit = [](TMatchDictItem& item, int level) -> Ref<IMatchDictItem> {
        item.SetMatchLevel(level);
        return Ref<IMatchDictItem>(&item);
    };
    for (auto& item : items_)
        if (!item->GetMemoryCaption().empty() && EqualsNoCase(item->GetMemoryCaption(), headerText))
            return hit(*item, 1);
    for (auto& item : items_)
        if (!item->GetBaseCaption().empty() && EqualsNoCase(item->GetBaseCaption(), headerText))
            return hit(*item, 2);
    for (auto& item : items_)
        for (const auto& alias : item->Aliases())
            if (!alias.empty() && EqualsNoCase(alias, headerText))
                return hit(*item, 3);
    // The caption has to lie inside the header, not the other way round, and unlike the exact
    // levels this one heeds letter case.
    auto inside = [&headerText](const std::string& text) {
        return !text.empty() && headerText.find(text) != std::string::npos;
    };
    // The first item in order wins here, even if a later one has a longer caption in the header.
    for (auto& item : items_) {
        bool found = inside(item->GetMemoryCaption()) || inside(item->GetBaseCaption());
        for (const auto& alias : item->Aliases())
            found = found || inside(alias);
        if (found)
            return hit(*item, 4);
    }
    return nullptr;
}

Ref<IMatchDictItem> TInterLigentMatchDict::FindByFieldName(const std::string& fieldName) {
    for (auto& item : items_)
        if (item->GetFieldName() == fieldName)
            return Ref<IMatchDictItem>(item.get());
    return nullptr;
}

std::string TInterLigentMatchDict::GetAllTexts() {
    std::string out;
    for (auto& item : items_) {
        if (!item->GetMemoryCaption().empty())
            out += item->GetMemoryCaption() + "\n";
        // Written even when empty, which gives a blank line.
        out += item->GetBaseCaption() + "\n";
        for (const auto& alias : item->Aliases())
            out += alias + "\n";
    }
    return out;
}

void TInterLigentMatchDict::Remember(const std::string& oldText, const std::string& fieldName,
                                     const std::string& caption) {
    // The old caption is cleared before the new one is set, so when both texts lead to the same
    // item the new caption stays. The old text is looked up by Find, so it may also lead to an
    // item through its base caption or an alias.
    if (!oldText.empty())
        if (auto old = Find(oldText))
            old->SetMemoryCaption({});
    if (auto item = FindByFieldName(fieldName))
        item->SetMemoryCaption(caption);
}

void TInterLigentMatchDict::SaveMemory() {
    try {
        if (section_.empty())
            return;
        // Erased first, so that captions forgotten since the last save do not stay in the store.
        store_.EraseSection(section_);
        for (auto& item : items_)
            if (!item->GetMemoryCaption().empty())
                store_.WriteValue(section_, item->GetFieldName(), item->GetMemoryCaption());
    } catch (const std::exception& e) {
        // A failed save is traced and not passed on to the caller.
        TraceError(std::string("TInterLigentMatchDict.Save;") + e.what());
    }
}

Ref<IMatchDictItem> TInterLigentMatchDict::GetItem(int index) {
    return index >= 0 && index < GetCount() ? Ref<IMatchDictItem>(items_[static_cast<size_t>(index)].get())
                                            : nullptr;
}

Ref<IMatchDictItem> TInterLigentMatchDict::AddItem(const std::string& fieldName,
                                                   const std::string& baseCaption) {
    Ref<TMatchDictItem> item(new TMatchDictItem);
    item->SetFieldName(fieldName);
    item->SetBaseCaption(baseCaption);
    // Field names are not checked for duplicates; FindByFieldName returns the first of them.
    items_.push_back(item);
    return Ref<IMatchDictItem>(item.get());
}

}  // namespace kwo::ui
