#include "framework/dictionaries/InterLigentMatchDict.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>

#include "framework/core/TextCodec.h"
#include "framework/dictionaries/DictTable.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

constexpr const char* kNoCaption = "Empty";

// The remembered caption; "Empty" marks a caption the user took back.
std::string Remembered(const Ref<TMatchDictItem>& item) {
    std::string caption = item->GetMemoryCaption();
    return caption == kNoCaption ? std::string() : caption;
}

bool Inside(const std::string& part, const std::string& text) {
    return !part.empty() && text.find(part) != std::string::npos;
}

}  // namespace

std::string TMatchDictItem::GetExCaptions() {
    return JoinLines(aliases_);
}

void TMatchDictItem::SetExCaptions(const std::string& aliases) {
    aliases_.clear();
    for (std::string& alias : SplitLines(aliases)) {
        if (!alias.empty())
            aliases_.push_back(std::move(alias));
    }
}

bool TInterLigentMatchDict::LoadFromFile(const std::string& fileName) {
    if (!std::filesystem::is_regular_file(fileName))
        return false;
    pugi::xml_document doc;
    if (!doc.load_file(fileName.c_str())) {
        TraceError("[TInterLigentMatchDict.LoadFromFile]无法读取文件：" + fileName);
        return false;
    }
    items_.clear();
    for (pugi::xml_node node : doc.document_element().children()) {
        if (node.type() != pugi::node_element)
            continue;
        Ref<TMatchDictItem> item(new TMatchDictItem());
        item->SetFieldName(node.attribute("FieldName").as_string());
        item->SetBaseCaption(node.attribute("BaseCaption").as_string());
        std::vector<std::string> aliases;
        for (pugi::xml_node alias : node.children()) {
            if (alias.type() == pugi::node_element)
                aliases.push_back(alias.attribute("ExCaption").as_string());
        }
        item->SetExCaptions(JoinLines(aliases));
        items_.push_back(item);
    }
    LoadMemory();
    return true;
}

void TInterLigentMatchDict::LoadMemory() {
    if (!memory_ || section_.empty() || !memory_->SectionExists(section_))
        return;
    for (const Ref<TMatchDictItem>& item : items_) {
        std::string caption = memory_->ReadValue(section_, item->GetFieldName());
        item->SetMemoryCaption(caption == kNoCaption ? std::string() : caption);
    }
}

void TInterLigentMatchDict::SetMemorySection(const std::string& section) {
    section_ = section;
    LoadMemory();
}

Ref<IMatchDictItem> TInterLigentMatchDict::Find(const std::string& header) {
    auto hit = [](const Ref<TMatchDictItem>& item, int level) {
        item->SetMatchLevel(level);
        return Ref<IMatchDictItem>(item.get());
    };
    for (const Ref<TMatchDictItem>& item : items_) {
        const std::string memory = Remembered(item);
        if (!memory.empty() && EqualsNoCase(memory, header))
            return hit(item, 1);
    }
    for (const Ref<TMatchDictItem>& item : items_) {
        const std::string base = item->GetBaseCaption();
        if (!base.empty() && EqualsNoCase(base, header))
            return hit(item, 2);
    }
    for (const Ref<TMatchDictItem>& item : items_) {
        for (const std::string& alias : item->Aliases()) {
            if (EqualsNoCase(alias, header))
                return hit(item, 3);
        }
    }
    for (const Ref<TMatchDictItem>& item : items_) {
        if (Inside(Remembered(item), header) || Inside(item->GetBaseCaption(), header) ||
            std::any_of(item->Aliases().begin(), item->Aliases().end(),
                        [&header](const std::string& alias) { return Inside(alias, header); }))
            return hit(item, 4);
    }
    return {};
}

Ref<IMatchDictItem> TInterLigentMatchDict::FindByFieldName(const std::string& fieldName) {
    for (const Ref<TMatchDictItem>& item : items_) {
        if (item->GetFieldName() == fieldName)
            return Ref<IMatchDictItem>(item.get());
    }
    return {};
}

std::string TInterLigentMatchDict::GetAllTexts() {
    std::vector<std::string> texts;
    for (const Ref<TMatchDictItem>& item : items_) {
        if (!Remembered(item).empty())
            texts.push_back(Remembered(item));
        texts.push_back(item->GetBaseCaption());
        for (const std::string& alias : item->Aliases())
            texts.push_back(alias);
    }
    return JoinLines(texts);
}

void TInterLigentMatchDict::Remember(const std::string& oldText, const std::string& fieldName,
                                     const std::string& caption) {
    if (!oldText.empty()) {
        if (Ref<IMatchDictItem> old = Find(oldText))
            old->SetMemoryCaption(kNoCaption);
    }
    if (Ref<IMatchDictItem> item = FindByFieldName(fieldName))
        item->SetMemoryCaption(caption);
}

void TInterLigentMatchDict::SaveMemory() {
    if (!memory_ || section_.empty())
        return;
    try {
        memory_->EraseSection(section_);
        for (const Ref<TMatchDictItem>& item : items_) {
            if (!item->GetMemoryCaption().empty())
                memory_->WriteValue(section_, item->GetFieldName(), item->GetMemoryCaption());
        }
    } catch (const std::exception& e) {
        TraceError(std::string("TInterLigentMatchDict.Save;") + e.what());
    }
}

}  // namespace kwo
