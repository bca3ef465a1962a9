#pragma once
// The calculation formulas: the rate tables and item formulas of the formula configuration
// ("JSGS.formula", FormulaConfig.h), which items use them (the income-item dictionary) and the monthly
// deductions of expenses (the composite-parameter dictionary).

#include <memory>

#include "framework/dictionaries/BaseCodeDict.h"
#include "framework/dictionaries/FormulaConfig.h"
#include "framework/dictionaries/FormulaDictIntf.h"

namespace kwo {

class TJSGSCodeDict : public Implements<TJSGSCodeDict, IJSGSCodeDict>, public LoadableDict {
  public:
    // The error codes of the formula configuration.
    enum : int {
        kNoFormulas = 2000008,       // "没有任何税种计算公式"
        kNoItem = 2000009,           // "所得项目为空"
        kFormulaNotFound = 2000010,  // "没找到对应公式"
        kBadFormula = 2000011,       // "输入算式不正确或者没有输入"
        kTooLarge = 2000013,         // "输入值太大！"
        kNoTaxFormula = 2000014,     // "该项目配置中没有公式"
        kCalcFailed = 2000016,       // "计算出现错误，检查输入合法性"
        kBadParams = 2000017,        // "用户参数不合格式"
    };
    static constexpr const char* kFileName = "JSGS.formula";

    TJSGSCodeDict(std::shared_ptr<const CodeDictSources> sources, Ref<ISDXMCodeDict> items,
                  Ref<IZHCSCodeDict> standards);

    void Load() override;

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    bool GetYearSlSskcs(int kind, const std::string& month, Amount amount, Amount& rate,
                        Amount& quick) override;
    void GetMonthSlSskcs(int kind, const std::string& month, Amount amount, Amount& rate,
                         Amount& quick) override;
    int GetSeSlSskcs(const std::string& item, Amount& tax, Amount amount, Amount& rate, Amount& quick,
                     const std::string& month, const std::string& kindFlag,
                     const std::string& params) override;
    bool CalcItemIncome(const std::string& item, const std::string& month, Amount income,
                        const std::string& params, std::map<std::string, Amount>& values) override;
    bool CalcWageAnnualAccumulateJCFY(const std::string& month, Amount& jcfy,
                                      const std::string& params) override;
    Amount GetItemSL(const std::string& item, const std::string& month) override;
    std::optional<Amount> FindItemRate(const std::string& item, const std::string& month) override;
    std::string GetSLListText(const std::string& item, const std::string& month) override;
    bool UsesYearTable(const std::string& month) override;
    std::vector<std::pair<Amount, Amount>> GetTableRates(const std::string& table,
                                                         const std::string& month) override;

  private:
    std::string MonthOr(const std::string& month) const;
    bool Fail(int code, const std::string& text);
    FormulaScope ScopeOf(const ItemFormula& formula, const std::string& month) const;
    bool ReadParams(const std::string& params, FormulaScope& scope);
    bool Run(const std::vector<FormulaLine>& lines, FormulaScope& scope);

    std::shared_ptr<const CodeDictSources> sources_;
    Ref<ISDXMCodeDict> items_;
    Ref<IZHCSCodeDict> standards_;
    Ref<IErrorInfo> error_;
    FormulaConfig config_;
};

}  // namespace kwo
