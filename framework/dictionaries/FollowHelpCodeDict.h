#pragma once
// Context help (file "FollowHelp.txt"): the code column holds the key ("<module>_<name>" or "<name>"),
// the name column the help text.

#include "framework/dictionaries/BaseCodeDict.h"

namespace kwo {

class TFollowHelpCodeDict : public Extends<TFollowHelpCodeDict, TBaseCodeDict, IFollowHelpCodeDict> {
  public:
    explicit TFollowHelpCodeDict(std::shared_ptr<const CodeDictSources> sources);
    std::string HintByPropName(const std::string& name, const std::string& module) override;
};

}  // namespace kwo
