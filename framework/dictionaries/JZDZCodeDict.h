#pragma once
// Residence addresses: the provinces (file "JZDZ.txt", column "gat" = "Y" for Hong Kong, Macao and
// Taiwan) and the tree of cities, districts and streets below them (file "JZDZ_Tree.txt", columns
// "code", "name", "parent"). Both files are made at build time from the national division codes.

#include "framework/dictionaries/BaseCodeDict.h"

namespace kwo {

class TJZDZCodeDict : public Extends<TJZDZCodeDict, TBaseCodeDict, IJZDZCodeDict> {
  public:
    explicit TJZDZCodeDict(std::shared_ptr<const CodeDictSources> sources);

    std::string GetProvincesNameListWithoutGAT() override { return namesWithoutGAT_; }
    std::string GetProvincesCodeListWithoutGAT() override { return codesWithoutGAT_; }
    std::string GetCityName(const std::string& province, const std::string& city) override;
    std::string GetCityCode(const std::string& provinceName, const std::string& cityName) override;
    std::string GetCityNameList(const std::string& provinceName) override;
    std::string GetCityCodeList(const std::string& province) override;
    std::string GetDistrictName(const std::string& province, const std::string& city,
                                const std::string& district) override;
    std::string GetDistrictCode(const std::string& provinceName, const std::string& cityName,
                                const std::string& districtName) override;
    std::string GetDistrictNameList(const std::string& provinceName, const std::string& cityName) override;
    std::string GetStreetName(const std::string& province, const std::string& city,
                              const std::string& district, const std::string& street) override;
    std::string GetStreetCode(const std::string& provinceName, const std::string& cityName,
                              const std::string& districtName, const std::string& streetName) override;
    std::string GetStreetNameList(const std::string& provinceName, const std::string& cityName,
                                  const std::string& districtName) override;

  protected:
    void LoadExtra(const DictTable& table) override;

  private:
    struct Node {
        std::string code, name, parent;
        std::vector<int> children;
    };
    struct Tree {
        std::vector<Node> nodes;
        std::unordered_map<std::string, int> byCode, byParentAndName;
    };
    // The node of `code` whose parent is `parent` (a province has the parent ""); -1 when none.
    int Child(const std::string& parent, const std::string& code) const;
    // The code of the child named `name` of `parent`; empty when none.
    std::string ChildCode(const std::string& parent, const std::string& name) const;
    std::string ChildNames(const std::string& parent, bool codes) const;

    Tree tree_;
    std::string namesWithoutGAT_, codesWithoutGAT_;
};

}  // namespace kwo
