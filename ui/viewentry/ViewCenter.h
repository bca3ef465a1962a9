#pragma once
// A view module's table of function codes and what its InternalViewCenter answers from it. Each module
// carries its own table (the code is linked into every view module with hidden visibility).
//
//   const kwo::ui::ViewTable views({
//       {"05-01-00-00", "ShowFLSDMgr", [](const kwo::ui::ViewRequest&) -> QWidget* { return new TFrmFLSDMgr;
//       }},
//   });

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kwo::ui {

struct ViewRequest {
    intptr_t host = 0;   // the frame's window; screens do not use it
    std::string code;    // the function code
    std::string params;  // "key=value;..."
};

// Creates the screen without a parent (the frame embeds it); null when it opened none. May throw.
using ViewOpener = std::function<QWidget*(const ViewRequest&)>;

struct ViewEntry {
    std::string code;
    std::string traceName;  // traced on entry and exit, and in front of a failure
    ViewOpener open;
};

// Appends entries to the module's table.
void RegisterViews(std::vector<ViewEntry> entries);
// What the module answers for a code its table lacks (-1 unless a module says otherwise).
void SetUnknownCodeAnswer(intptr_t answer);

// The first entry whose code equals `code` exactly opens its screen; its handle is the answer. Any other
// code answers as SetUnknownCodeAnswer says; an opener that gives null and an opener that throws (traced
// as "[name]:reason") answer -1.
intptr_t OpenView(intptr_t host, const char* code, const char* params) noexcept;

// The codes of the module's table, in table order, each followed by "|".
std::string ViewCodes();

// Registers a table at static initialisation; only in the module's own sources (see RegisterUnit).
struct ViewTable {
    explicit ViewTable(std::vector<ViewEntry> entries, intptr_t unknownCode = -1) {
        RegisterViews(std::move(entries));
        SetUnknownCodeAnswer(unknownCode);
    }
};

}  // namespace kwo::ui
