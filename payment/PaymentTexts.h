#pragma once
// What the payments of the wage and the business-income declarations tell the clerk from more than one
// of their units: the lists' columns, the payment states, the progress and the refusals. Written once
// (docs/Texts.md).

namespace kwo {

// Columns of the payment lists and the voucher sheets.
inline constexpr const char* kTaxPeriodFromColumn = "税款所属期起";
inline constexpr const char* kTaxPeriodToColumn = "税款所属期止";
inline constexpr const char* kBizTaxPeriodFromColumn = "所属税款期起";
inline constexpr const char* kBizTaxPeriodToColumn = "所属税款期止";
// The kinds of a business-income declaration paid, and the ways it is paid.
inline constexpr const char* kPrepaymentDeclarationKind = "预缴纳税申报";
inline constexpr const char* kAnnualSettlementKind = "年度汇算清缴";
inline constexpr const char* kBankCounterPayment = "银行端缴款";
// A payment's states.
inline constexpr const char* kPaymentFrozenState = "缴款已冻结";
inline constexpr const char* kPaymentAwaitingFeedbackState = "缴款待反馈";
inline constexpr const char* kPaidWithoutFeedbackState = "已缴款未反馈";
inline constexpr const char* kPaymentsAwaitingFeedbackCaption = "有缴款待反馈";
// The progress of a payment's steps.
inline constexpr const char* kSendingPaymentText = "正在发送缴款请求";
inline constexpr const char* kFetchingFeedbackText = "正在获取缴款反馈";
inline constexpr const char* kFetchingFeedbackInfoText = "正在获取缴款反馈信息";
inline constexpr const char* kFetchingAgreementText = "正在获取三方协议信息";
inline constexpr const char* kFetchingVoucherText = "正在获取银行端缴税凭证";
inline constexpr const char* kPreviewingVoucherText = "正在生成银行端缴税凭证打印预览";
// The bureau's answers missing or unusable.
inline constexpr const char* kNoPaymentResultText = "没有返回缴款结果。";
inline constexpr const char* kNoArrearsText = "没有返回欠税信息。";
inline constexpr const char* kNoFeedbackFileText = "获取扣款反馈文件失败！";
inline constexpr const char* kNoAgreementFileText = "获取三方协议文件失败，未找到三方协议文件！";
inline constexpr const char* kBadAgreementFileText =
    "处理三方协议信息出错！具体信息：三方协议信息文件不合法！";
// The bank-counter vouchers: the screen's name, its print, the print of the queried voucher.
inline constexpr const char* kBankVoucherTitle = "银行端缴款凭证";
inline constexpr const char* kPrintBankVoucherTitle = "打印银行端缴款凭证";
inline constexpr const char* kPrintQueriedVoucherTitle = "打印银行端查询缴税凭证";
// Asked to tick a row to print; an investor already paid (after the investor's name).
inline constexpr const char* kChooseVoucherRowsLine = "请选择列表中需要打印缴税凭证的记录。\n\r";
inline constexpr const char* kAlreadyDebitedSuffix = " 已经扣款成功！";

}  // namespace kwo
