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

}  // namespace kwo
