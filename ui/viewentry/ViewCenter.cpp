#include "ui/viewentry/ViewCenter.h"

#include <exception>

#include "framework/module/Trace.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace kwo::ui {

namespace {

std::vector<ViewEntry>& Table() {
    static std::vector<ViewEntry> table;
    return table;
}

intptr_t& UnknownCode() {
    static intptr_t answer = kNoView;
    return answer;
}

}  // namespace

void SetUnknownCodeAnswer(intptr_t answer) {
    UnknownCode() = answer;
}

void RegisterViews(std::vector<ViewEntry> entries) {
    auto& table = Table();
    for (auto& entry : entries)
        table.push_back(std::move(entry));
}

std::string ViewCodes() {
    std::string codes;
    for (const ViewEntry& e : Table())
        codes += e.code + "|";
    return codes;
}

intptr_t OpenView(intptr_t host, const char* code, const char* params) noexcept {
    if (!code)
        return kNoView;
    const ViewEntry* entry = nullptr;
    for (const ViewEntry& e : Table()) {
        if (e.code == code) {
            entry = &e;
            break;
        }
    }
    if (!entry)
        return UnknownCode();
    if (!entry->open)
        return kNoView;
    TraceScope scope(entry->traceName);
    try {
        QWidget* view = entry->open(ViewRequest{host, code, params ? params : ""});
        return view ? ViewHandle(view) : kNoView;
    } catch (const std::exception& e) {
        TraceError("[" + entry->traceName + "]:" + e.what());
    } catch (...) {
        TraceError("[" + entry->traceName + "]:未知错误");
    }
    return kNoView;
}

}  // namespace kwo::ui
