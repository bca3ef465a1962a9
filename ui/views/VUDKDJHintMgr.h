#pragma once
// Help hints on the captions of an edit screen: each label's field code (from its name "lbl_XXX", or
// from the caption's words or pinyin initials) looks up the field's help text, which becomes the
// label's hint, shown as a balloon, with the help cursor.

#include <QWidget>

#include <functional>
#include <string>

namespace kwo::ui {

class TVUDKDJHintMgr {
  public:
    // The help text of a field code in a module; empty when there is none.
    using HelpLookup = std::function<std::string(const std::string& code, const std::string& moduleCode)>;

    explicit TVUDKDJHintMgr(HelpLookup lookup, bool keepStandardHints = false);
    ~TVUDKDJHintMgr();

    // Every label of the form (those whose "Tag" property is 1 only with allLabels).
    void ExchangeForm(const std::string& moduleCode, QWidget& form, bool allLabels);
    void ExchangeControl(QWidget& control);

    // The field key of a control: its name after the prefix, else the first known word of its text,
    // else the text.
    static std::string BuildKey(const std::string& controlName, const std::string& prefix,
                                const std::string& text);
    // Pinyin initials of GB2312 level-1 characters (other double-byte characters as they are), ASCII
    // letters, digits and "|" kept, everything else dropped.
    static std::string KeyToCode(const std::string& key);

  private:
    HelpLookup lookup_;
    bool keepStandard_;
    std::string moduleCode_;
};

}  // namespace kwo::ui
