#pragma once
// The names of document kinds and countries, from the code dictionaries of the global services
// (IZZLXCodeDict and IGJDQCodeDict). A grid shows a country's short name ("中国", "美国"); an import
// takes a name, a short name, an alias ("US") or the code, with Latin letters in either case.
//
// The dictionaries are asked at the first need and kept for the object's life, so make one object per
// operation. Without the dictionary service, kinds keep the names of the kinds the manager's rules know
// (messages stay readable), countries have no name, and reading names fails with the reason.

#include <string>
#include <string_view>

#include "framework/dictionaries/CodeDictIntf.h"

namespace kwo {

class PayeeNames {
  public:
    // False when either dictionary cannot be had; the reason in Error().
    bool Available();
    const std::string& Error();

    // Empty for an unknown code.
    std::string KindName(std::string_view zzlx);
    std::string CountryName(std::string_view gj);
    // The code of a name or of a known code; empty when the dictionary knows neither.
    std::string KindCode(std::string_view nameOrCode);
    std::string CountryCode(std::string_view nameOrCode);

  private:
    void Load();

    bool loaded_ = false;
    Ref<IZZLXCodeDict> kinds_;
    Ref<IGJDQCodeDict> countries_;
    std::string error_;
};

}  // namespace kwo
