#pragma once
// What the preferential filings (the deferred, the instalment and the achievement-reward filings) tell
// the clerk alike from their screens and their service: the captions of their fields, columns and
// sheet heads, and their messages. Written once (docs/Texts.md).

#include <cstddef>
#include <string>

namespace kwo {

// The fields of an achievement-reward filing, as its editors, its lists and its sheets caption them.
inline constexpr const char* kAchievementNameCaption = "科技成果名称";
inline constexpr const char* kAchievementDescriptionCaption = "基本情况说明";
inline constexpr const char* kAchievementBasicsCaption = "科技成果基本情况";
inline constexpr const char* kAchievementTypeCaption = "科技成果类型";
inline constexpr const char* kAchievementCertificateCaption = "科技成果证书编号";
inline constexpr const char* kPublicityFileNumberCaption = "公示结果文件号";
inline constexpr const char* kPublicityFileNameCaption = "公示结果文件名称";
inline constexpr const char* kConversionIncomeDateCaption = "取得转化收入时间";
inline constexpr const char* kConversionIncomeAmountCaption = "取得转化收入金额";
inline constexpr const char* kAgentTypeCaption = "扣缴义务人类型";
inline constexpr const char* kContractRegistrarCaption = "技术合同登记机构";
inline constexpr const char* kContractNumberCaption = "技术合同编号";
inline constexpr const char* kContractProjectCaption = "技术合同项目名称";
inline constexpr const char* kInvolvedUnitCaption = "涉及单位名称";
inline constexpr const char* kCashRewardTotalCaption = "现金奖励总额";
inline constexpr const char* kCashRewardDateCaption = "现金奖励获取时间";
inline constexpr const char* kCashRewardAmountCaption = "现金奖励金额";
inline constexpr const char* kFilingIdTypeCaption = "身份证照类型";
inline constexpr const char* kFilingIdNumberCaption = "身份证照号码";
// The names of the filings and reports.
inline constexpr const char* kAchievementRewardFilingName = "科技成果转化现金奖励备案";
inline constexpr const char* kDeferredAnnualReportName = "递延纳税情况年度报告表";
// The kinds of an equity incentive a filing is made for.
inline constexpr const char* kStockOptionKind = "股票（权）期权";
inline constexpr const char* kRestrictedStockKind = "限制性股票";
inline constexpr const char* kTechnologySharesKind = "技术成果投资入股";
inline constexpr const char* kOptionOrSubscriptionKind = "股票期权或认购股票";
// Asked to tick rows first.
inline constexpr const char* kChooseRowsToModifyText = "请选择需要修改的数据项。";
inline constexpr const char* kChooseRowsToViewText = "请选择需要查看的数据项。";
inline constexpr const char* kChooseRowsToDeleteText = "请选择需要删除的数据。";
inline constexpr const char* kChooseRowsToDeclareText = "请选择申报的数据。";
// A declared filing is neither deleted nor changed: after "备案时间：<time>", and after the filing's
// title followed by "删除。" or "修改。".
inline constexpr const char* kDeclaredUndeletableSuffix = " 为已申报数据，不可删除。";
inline constexpr const char* kDeclaredUnchangeableInfix = "为已申报数据，不可";
// A declared filing is not sent again (a line of the declaration's report, after its title).
inline constexpr const char* kNotSentAgainLine = "已申报，不再重复发送。\n";
// Nothing of the kind to do.
inline constexpr const char* kNoDetailsToExportText = "没有可导出的备案明细。";
inline constexpr const char* kNoReceivedFilingsText = "没有接收备案信息的列表。";
inline constexpr const char* kNoFilingsToSaveText = "没有需要保存的备案信息。";
inline constexpr const char* kNoFilingsToDeclareText = "没有需要申报的备案信息。";
inline constexpr const char* kNoFilingsToFetchText = "没有需要获取反馈的备案信息。";
inline constexpr const char* kInstalmentPrintMissingText = "分期备案申报数据不存在，无法打印。";
// A filing's contact refused.
inline constexpr const char* kContactMissingText = "联系人不能为空。";
inline constexpr const char* kPhoneMissingText = "联系电话不能为空。";
inline constexpr const char* kPhoneCharactersText = "联系电话只能包含数字和“-”。";
// A save given a way the service does not know.
inline constexpr const char* kUnknownSaveWayText = "未知的保存方式。";
// The progress while a declaration is prepared, and the print file made (its path follows).
inline constexpr const char* kPreparingDeclarationText = "正在准备申报数据……";
inline constexpr const char* kPrintFileMadePrefix = "打印文件已生成：";
// Asked before an editor with changes is left.
inline constexpr const char* kFilingChangedQuestion = "数据已修改，是否保存？";
// Asked before the ticked rows are deleted (their number).
inline std::string DeleteRowsQuestion(std::size_t count) {
    return "确认要删除这" + std::to_string(count) + "条信息？";
}

}  // namespace kwo
