#pragma once
// What a test reads back from the scripted user-interface service: the texts of the boxes shown.

#include <string>
#include <vector>

#include "framework/services/UIServiceIntf.h"

namespace kwo_test {

// The texts of the boxes `script` has shown, in order; with `clear` the script is cleared afterwards
// (its queued answers too), so that the next call names only what came since.
inline std::vector<std::string> ShownTexts(kwo::IUIScript* script, bool clear = false) {
    std::vector<std::string> texts;
    for (const kwo::UIRequest& r : script->Shown())
        texts.push_back(r.text);
    if (clear)
        script->ClearScript();
    return texts;
}

}  // namespace kwo_test
