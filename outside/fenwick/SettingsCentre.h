#pragma once
// The frame's settings centre (function "01010-01-09"): a list of the settings pages beside the page
// shown. The pages are the running shell module's settings exports, each handed the control its page
// fills, and the frame's own backup page. The parameter text names the caption ("FunTitle"), the entry
// keys not to list ("NoVisibleMenus", "|"-separated) and the running sub-application ("curSubApp").

#include <QListWidget>
#include <QStackedWidget>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "outside/fenwick/FenwickApi.h"

namespace kwo::fenwick {

inline constexpr const char* kSettingsCentreCode = "01010-01-09";

struct SettingsEntry {
    std::string key;          // the entry's menu key, as "NoVisibleMenus" names it
    std::string caption;      // what the list shows
    std::string shellExport;  // the shell's show export; empty for the frame's own page
};

// Every entry the centre can list, in list order.
FENWICK_API const std::vector<SettingsEntry>& SettingsEntries();

class FENWICK_API TSettingsCentre : public QWidget {
  public:
    // `findExport` answers the running shell module's export of that name, null when it has none (its
    // entry is then not listed); `framePage` builds the frame's own page of an entry without an export.
    using ExportFinder = std::function<void*(const std::string&)>;
    using FramePageMaker = std::function<QWidget*(const std::string& key, QWidget* parent)>;
    TSettingsCentre(const std::string& params, ExportFinder findExport, FramePageMaker framePage,
                    intptr_t appHandle, QWidget* parent = nullptr);

    // The keys listed, in order.
    std::vector<std::string> Listed() const;
    // Shows the entry's page, made at its first showing; false for a key not listed.
    bool Open(const std::string& key);
    QWidget* CurrentPage() const;

    QListWidget* lstEntries;
    QStackedWidget* pages;

  private:
    std::vector<SettingsEntry> listed_;
    std::vector<QWidget*> hosts_;  // one per listed entry, filled at its first showing
    ExportFinder findExport_;
    FramePageMaker framePage_;
    intptr_t appHandle_;
};

}  // namespace kwo::fenwick
