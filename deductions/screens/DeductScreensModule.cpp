// The deduction list screens' function codes: one list per kind, at most one screen of each at a time.

#include <QPointer>
#include <array>

#include "deductions/screens/ZXFJKCListScreen.h"
#include "ui/viewentry/ViewCenter.h"

namespace {

using kwo::ui::TZXFJKCListScreen;
using kwo::ui::ZXFJKCListKind;

constexpr size_t kKindCount = 6;
// The screen each kind opened last; a new request frees it first.
std::array<QPointer<TZXFJKCListScreen>, kKindCount> g_current;

std::vector<kwo::ui::ViewEntry> Entries() {
    std::vector<kwo::ui::ViewEntry> entries;
    size_t slot = 0;
    for (const ZXFJKCListKind& kind : kwo::ui::ZXFJKCListKinds()) {
        entries.push_back({kind.code, kind.entry, [&kind, slot](const kwo::ui::ViewRequest&) -> QWidget* {
                               delete g_current[slot].data();
                               g_current[slot] = new TZXFJKCListScreen(kind);
                               return g_current[slot].data();
                           }});
        ++slot;
    }
    return entries;
}

const kwo::ui::ViewTable views(Entries());

}  // namespace
