#pragma once
// The captions of the tax figures that the income rows of every family carry, as the clerk reads them
// in a row's checks, a list's columns and a sheet's heads; written once (docs/Texts.md).

namespace kwo {

inline constexpr const char* kAllowedTaxesCaption = "允许扣除的税费";  // the taxes deducted from the income
inline constexpr const char* kTaxToWithholdFigure = "应扣缴税额";      // the tax to withhold
inline constexpr const char* kTaxWithheldFigure = "已扣缴税额";        // the tax withheld already
inline constexpr const char* kTaxStillDueFigure = "应补(退)税额";      // still due, or to refund
// The tax still due as the lists and the payment screens caption it (full-width brackets).
inline constexpr const char* kTaxStillDueCaption = "应补（退）税额";

inline constexpr const char* kAllowedDonationFigure = "准予扣除的捐赠额";    // the donation deducted
inline constexpr const char* kActualDonationFigure = "实际捐赠额";           // the donation made
inline constexpr const char* kTaxableIncomeFigure = "应纳税所得额";          // the income taxed
inline constexpr const char* kDeductionsTotalFigure = "扣除及减除项目合计";  // every deduction together
inline constexpr const char* kPreTaxDeductionsFigure = "税前扣除项目合计";   // the deductions before tax
inline constexpr const char* kTaxStillDueShortFigure = "应补退税额";         // still due, as a list heads it
inline constexpr const char* kYearOtherFigure = "本年累计其他";              // the year's other deductions

}  // namespace kwo
