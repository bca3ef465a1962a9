#pragma once
// Countries and regions (file "GJDQ.txt", made at build time from the ISO 3166 data with its Chinese
// names): per code the full name, the short name and aliases (the ISO letter codes).

#include "framework/dictionaries/BaseCodeDict.h"

namespace kwo {

class TGJDQCodeDict : public Extends<TGJDQCodeDict, TBaseCodeDict, IGJDQCodeDict> {
  public:
    explicit TGJDQCodeDict(std::shared_ptr<const CodeDictSources> sources);

    std::string GetNamesForZZLX(const std::string& zzlx) override;
};

}  // namespace kwo
