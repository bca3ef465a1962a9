#pragma once
// The composite parameters: the law's standards by period (file "ZHCS.txt", columns "key", "from",
// "to", "value", "source"), the special additional deduction standards by effective month (file
// "ZXFJKCBZ.txt", columns "from", "kind", "amount", "source"); every row of both names the document it
// comes from, so that a new standard is one row with its source; and the agent's configured rules (average
// wages "pjgzxxGz", the disabled-person cap "cjrjmsxGz", the deduction without domicile before 201710
// "jcfyxxGz").

#include <map>

#include "framework/dictionaries/BaseCodeDict.h"
#include "framework/dictionaries/FormulaConfig.h"
#include "framework/dictionaries/FormulaDictIntf.h"

namespace kwo {

class TZHCSCodeDict : public Implements<TZHCSCodeDict, IZHCSCodeDict>, public LoadableDict {
  public:
    static constexpr const char* kFileName = "ZHCS.txt";
    static constexpr const char* kDeductionFileName = "ZXFJKCBZ.txt";
    explicit TZHCSCodeDict(std::shared_ptr<const CodeDictSources> sources);

    void Load() override;

    Amount GetYZSFYKCS() override { return GetYZSFYKCSBySDYF(""); }
    Amount GetYZSFYKCSBySDYF(const std::string& month) override;
    Amount GetWZSFYKCS() override { return GetWZSFYKCSBySDYF(""); }
    Amount GetWZSFYKCSBySDYF(const std::string& month) override;
    Amount GetZYKCGJJBySDYF(const std::string& month) override;
    Amount GetZYKCNJBySDYF(const std::string& month) override;
    Amount GetNPJGZ() override;
    Amount GetYPJGZ() override;
    std::string GetDDZGPJGZ_YXQQ(const std::string& month) override;
    std::string GetDDZGPJGZ_YXQZ(const std::string& month) override;
    Amount GetCJRJMSX() override;
    Amount GetSYJKBXKCSX() override { return GetZHCSBySDYF("SYJKBXSX", ""); }
    Amount GetZHCSBySDYF(const std::string& key, const std::string& month) override;
    bool HasZHCSBySDYF(const std::string& key, const std::string& month) override;
    std::string GetSBQX(const std::string& reportKind) override;
    Amount GetZXFJKCBZ(const std::string& kind, const std::string& month) override;
    // The document the standard `key` of the income month comes from ("财税〔2015〕101号…"); empty when
    // the table gives none that month.
    std::string SourceBySDYF(const std::string& key, const std::string& month) const;

  private:
    struct Standard {
        std::string key;
        MonthRange period;
        Amount value;
        std::string source;
    };
    std::string MonthOr(const std::string& month) const;
    const Standard* Find(const std::string& key, const std::string& month) const;
    std::optional<Amount> Value(const std::string& key, const std::string& month) const;
    // The configured value of a rule's list valid on a day "yyyymmdd" (with its validity).
    struct RuleValue {
        Amount value;
        std::string from, to;
    };
    std::optional<RuleValue> Rule(const std::string& rule, const std::string& list, const std::string& field,
                                  const std::string& day) const;
    Amount Ceiling(const std::string& rateKey, const std::string& month);

    // kind -> effective month -> monthly amount
    using DeductionStandards = std::map<std::string, std::map<std::string, Amount>>;
    static DeductionStandards LoadDeductionStandards(const std::filesystem::path& file);

    std::shared_ptr<const CodeDictSources> sources_;
    std::vector<Standard> standards_;
    DeductionStandards deductions_;
};

}  // namespace kwo
