#pragma once
// The names of the income items and of the deductions that the code of several modules shows or
// matches as the clerk reads them, written once (docs/Texts.md); the item dictionaries give every
// other name by its code.

namespace kwo {

// Income items.
inline constexpr const char* kBonusItemName = "全年一次性奖金收入";            // 0103
inline constexpr const char* kEquityIncentiveItemName = "个人股权激励收入";    // 0109
inline constexpr const char* kSeveranceItemName = "解除劳动合同一次性补偿金";  // the severance pay
inline constexpr const char* kLabourRemunerationItemName = "劳务报酬所得";
inline constexpr const char* kRoyaltiesItemName = "特许权使用费所得";
// Insurances and special deductions, as the rows' checks, the lists and the sheets name them.
inline constexpr const char* kHealthInsuranceName = "商业健康保险";
inline constexpr const char* kHealthInsuranceFeeName = "商业健康保险费";
inline constexpr const char* kDeferredPensionName = "税延养老保险";
inline constexpr const char* kDeferredPensionFeeName = "税延养老保险费";
inline constexpr const char* kPensionFeeName = "基本养老保险费";
inline constexpr const char* kMedicalFeeName = "基本医疗保险费";
inline constexpr const char* kUnemploymentFeeName = "失业保险费";
inline constexpr const char* kRentDeductionName = "住房租金支出";
inline constexpr const char* kElderlySupportName = "赡养老人支出";
inline constexpr const char* kHousingLoanDeductionName = "住房贷款利息支出";
inline constexpr const char* kChildEducationDeductionName = "子女教育支出";
inline constexpr const char* kContinuingEducationDeductionName = "继续教育支出";
// The housing loan's interest as the month's deductions and the deductions' export name it.
inline constexpr const char* kHousingLoanName = "住房贷款利息";
// The year's cumulative income from exercised options, as a row's checks and the hints name it.
inline constexpr const char* kYearExerciseIncomeCaption = "本年度累计行权收入";

// Income items as the kinds' tables, the lists and the checks name them.
inline constexpr const char* kRegularWageItemName = "正常工资薪金";  // 0101
inline constexpr const char* kRegularWageIncomeName = "正常工资薪金所得";
inline constexpr const char* kForeignRegularWageItemName = "外籍人员正常工资薪金";
inline constexpr const char* kEarlyRetirementItemName = "提前退休一次性补贴";  // 0111
inline constexpr const char* kGeneralLabourItemName = "一般劳务报酬所得";      // 0401
inline constexpr const char* kOtherLabourItemName = "其他劳务报酬所得";        // 0499
inline constexpr const char* kGeneralLabourKindName = "劳务报酬所得(一般劳务、其他劳务)";
inline constexpr const char* kAgentLabourKindName = "劳务报酬所得(保险营销员、证券经纪人)";
inline constexpr const char* kInterestIncomeName = "利息、股息、红利所得";
inline constexpr const char* kInterestItemName = "利息股息红利所得";
inline constexpr const char* kPropertyLeaseIncomeName = "财产租赁所得";
inline constexpr const char* kOtherPropertyLeaseIncomeName = "其他财产租赁所得";
inline constexpr const char* kPropertyTransferIncomeName = "财产转让所得";
inline constexpr const char* kOtherPropertyTransferIncomeName = "其他财产转让所得";
inline constexpr const char* kEquityTransferIncomeName = "股权转让所得";
inline constexpr const char* kAuctionIncomeName = "财产拍卖所得及回流文物拍卖所得";
inline constexpr const char* kRestrictedStockIncomeName = "限售股转让所得";
// Deductions.
inline constexpr const char* kHousingFundName = "住房公积金";

}  // namespace kwo
