#pragma once
// The online help of the old-rules client: help pages by function code, read from the sub-application's
// help index ("Help/OnlineHelp.ini", section "Help": key = function code or help kind, value = an
// https or http address). Pages open with the desktop's browser; other addresses are refused.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

class IOnlineHelpManager : public IInterface {
  public:
    KWO_INTERFACE("{B6A053DA-C682-4D17-BBC0-621E985E25E6}");

    // Opens the help of a kind ("1": the client's start page of help); false when none is configured.
    virtual bool ShowHelp(const std::string& kind) = 0;
    // The help a parameter text asks for ("type=<kind>;code=<function code>"): 0 opened, -1 not.
    virtual int ShowHelpText(const std::u16string& params) = 0;
    // The function whose help the next ShowHelp("") opens.
    virtual void SetHelpKey(const std::string& key) = 0;
    virtual std::string GetHelpKey() = 0;
    // A page was shown or closed: the help key follows it. Each answers the address of the page's help.
    virtual std::string PageShown(const std::string& funcCode) = 0;
    virtual std::string PageClosed() = 0;
    // The business guide and the common questions of a function; each answers the opened address or "".
    virtual std::string ShowBusinessGuide(const std::string& funcCode) = 0;
    virtual std::string ShowCommonQuestions(const std::string& funcCode) = 0;
};

}  // namespace kwo
