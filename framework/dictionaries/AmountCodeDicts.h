#pragma once
// Dictionaries whose rows carry a number: the donation methods (column "ratio", the deduction ratio
// text) and the housing-rent amounts by working city (column "amount", yuan per month).

#include "framework/dictionaries/BaseCodeDict.h"

namespace kwo {

class TYXLZJZECodeDict : public Extends<TYXLZJZECodeDict, TBaseCodeDict, IYXLZJZECodeDict> {
  public:
    explicit TYXLZJZECodeDict(std::shared_ptr<const CodeDictSources> sources);
    int GetCodeByRatio(const std::string& ratio) override;
    Amount GetRatioOfMethod(int code) override;

  protected:
    void LoadExtra(const DictTable& table) override;

  private:
    std::vector<std::string> ratios_;
};

// File "ZFZJDKJE_<version>.dat" with the version of the rent standards in force.
class TZFZJDKJECodeDict : public Extends<TZFZJDKJECodeDict, TBaseCodeDict, IZFZJDKJECodeDict> {
  public:
    static constexpr const char* kVersion = "2019";
    explicit TZFZJDKJECodeDict(std::shared_ptr<const CodeDictSources> sources);
    Amount GetAmount(const std::string& code) override;
    Amount GetMaxZFZJDKJE() override { return max_; }

  protected:
    void LoadExtra(const DictTable& table) override;

  private:
    std::vector<Amount> amounts_;
    Amount max_;
};

}  // namespace kwo
