#pragma once
// Treaty rates (file "XDSL.txt", columns "sdxm" (empty: every item), "from", "to" ("yyyymmdd") and
// "rates": the rate choices in percent, separated by "|").

#include "framework/dictionaries/BaseCodeDict.h"
#include "framework/dictionaries/FormulaDictIntf.h"

namespace kwo {

class TXDSLCodeDict : public Implements<TXDSLCodeDict, IXDSLCodeDict>, public LoadableDict {
  public:
    explicit TXDSLCodeDict(std::shared_ptr<const CodeDictSources> sources);
    void Load() override;
    std::string GetXDSLList(const std::string& item, const std::string& month) override;
    int IndexOfXDSL(const std::string& rate, const std::string& item, const std::string& month) override;

  private:
    struct Entry {
        std::string item, from, to;
        std::vector<std::string> rates;
    };
    const Entry* Find(const std::string& item, const std::string& month) const;

    std::shared_ptr<const CodeDictSources> sources_;
    std::vector<Entry> entries_;
};

}  // namespace kwo
