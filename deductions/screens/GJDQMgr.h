#pragma once
// The nationality and region boxes of the deduction editors: the country dictionary's short names a
// row's document kind allows, preferred names first, and the code of the name a box shows. One instance
// serves every editor of the module.

#include <QString>
#include <string>

class QWidget;

namespace kwo::ui {

class TIntelligentSearch;

class TGJDQMgr {
  public:
    // Set by an editor right before it opens a nationality box; the next fill consumes them.
    QString ZZLXName;
    QString PriorityNames;  // comma separated

    // The cell editor's fill: the box prepared for ZZLXName (or all names), then showing `cellText`.
    void DoInitIntelligentSearch(TIntelligentSearch& box, const QString& cellText);
    // Presets a box for a document kind's name: China or Taiwan fixed (box disabled, no choices), Hong
    // Kong and Macao only, everything but those four, or all names.
    void InitByZZLX(TIntelligentSearch& box, const QString& zzlxName);
    // The choices for a document kind's code (empty: every name), PriorityNames first.
    void FillGJDQList(TIntelligentSearch& box, const std::string& zzlx);
};

TGJDQMgr& GetGJDQMgr();

// The country code of the name a search box shows (short or full name; the dictionary's fallback for
// a name it does not know); empty for any other control.
std::string GetSelectedGJDQ(QWidget* control);

// The nationality a document kind fixes: China for the resident card and the Chinese passport, Taiwan
// for the two Taiwan documents; empty when the kind leaves it open.
std::string FixedGJDQ(const std::string& zzlx);

}  // namespace kwo::ui
