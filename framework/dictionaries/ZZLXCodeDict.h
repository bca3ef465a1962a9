#pragma once
// Identity-document kinds (file "ZZLX.txt"): per code its name, short name, aliases, key, the bureau's
// code "newcode" (ZzlxDm_New), an older stored code "oldcode", the natural-person registration type
// "zrrdjzclx" and "foreign" = "Y" for the kinds of persons from outside the mainland.

#include "framework/dictionaries/BaseCodeDict.h"

namespace kwo {

class TZZLXCodeDict : public Extends<TZZLXCodeDict, TBaseCodeDict, IZZLXCodeDict> {
  public:
    explicit TZZLXCodeDict(std::shared_ptr<const CodeDictSources> sources);

    std::string ToNewCode(const std::string& code) override;
    std::string ToOldCode(const std::string& newCode) override;
    std::string GetZRRDJZCLXByCode(const std::string& code) override;
    std::string GetWJRZZLXList() override { return foreignList_; }
    std::string GetFWJRZZLXList() override { return otherList_; }
    std::string GetForeignKindNames() override;
    std::string GetDomesticKindNames() override;
    std::string GetOtherKinds(const std::string& code) override;

  protected:
    void LoadExtra(const DictTable& table) override;

  private:
    struct Extra {
        std::string newCode, oldCode, registrationType;
    };
    std::vector<Extra> extras_;
    std::unordered_map<std::string, int> byOldCode_, byNewCode_;
    std::string foreignList_, otherList_;
};

}  // namespace kwo
