#pragma once
// The template of the month export and the captions of its sheet columns, in their order.

#include "declaring/rows/FigureCaptions.h"
#include "framework/dictionaries/IncomeNames.h"
#include "withholding/WithholdingTexts.h"

namespace kwo {

inline constexpr const char* kMonthExportTemplate = "综合所得预扣预缴.xlsx";
inline constexpr int kMonthExportColumns = 37;
inline constexpr const char* kMonthExportCaptions[kMonthExportColumns] = {
    "工号",
    "姓名",
    "证件类型",
    "证件号码",
    "所得期间起",
    "所得期间止",
    "所得项目",
    "本期收入",
    "本期费用",
    kExemptThisPeriodCaption,
    kPensionFeeName,
    kMedicalFeeName,
    kUnemploymentFeeName,
    kHousingFundName,
    "企业(职业)年金",
    kHealthInsuranceName,
    kDeferredPensionName,
    "其他",
    kYearIncomeCaption,
    "累计减除费用",
    "累计专项扣除",
    "累计子女教育",
    "累计赡养老人",
    "累计继续教育",
    "累计住房贷款利息",
    "累计住房租金",
    "累计其他扣除",
    kAllowedDonationFigure,
    kTaxableIncomeFigure,
    kRateCaption,
    kQuickDeductionCaption,
    "应纳税额",
    "减免税额",
    kTaxToWithholdFigure,
    kTaxWithheldFigure,
    kTaxStillDueFigure,
    "备注",
};

}  // namespace kwo
