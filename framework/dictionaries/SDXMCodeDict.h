#pragma once
// Income items (file "SDXM.txt"): per code its name, declaration code "newcode", levy-item code
// "zspmdm" and "formula" = "Y" when its tax comes from the formula configuration.

#include <unordered_map>

#include "framework/dictionaries/BaseCodeDict.h"

namespace kwo {

class TSDXMCodeDict : public Extends<TSDXMCodeDict, TBaseCodeDict, ISDXMCodeDict> {
  public:
    explicit TSDXMCodeDict(std::shared_ptr<const CodeDictSources> sources);

    std::string GetSdxmdmnew(const std::string& code) override;
    std::string GetZspmdm(const std::string& code) override;
    bool IsNotWageItem(const std::string& code) override;
    bool UsesFormula(const std::string& code) override;
    std::string GetJYSDMC() override;
    std::string GetLWBCName() override { return GetNameByCode("0401"); }
    std::string GetXSGZRSDXMName() override { return GetNameByCode("0904"); }

  protected:
    void LoadExtra(const DictTable& table) override;

  private:
    struct Extra {
        std::string newCode, zspmdm;
        bool formula = false;
    };
    const Extra* ExtraOf(const std::string& code);
    std::vector<Extra> extras_;
};

}  // namespace kwo
