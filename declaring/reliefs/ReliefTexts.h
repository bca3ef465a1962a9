#pragma once
// The texts the relief managers of every income family tell the clerk alike: a relief record read,
// deleted or checked against its income rows, and the relief workbook's template. Written once here
// (docs/Texts.md).

namespace kwo {

// The month's reliefs or their details could not be read, or the details not deleted.
inline constexpr const char* kReliefQueryFailureText = "查询减免信息失败。";
inline constexpr const char* kReliefDetailsQueryFailureText = "查询减免事项明细失败。";
inline constexpr const char* kReliefDetailsDeleteFailureText = "删除减免事项明细失败。";
// A query of reliefs given no condition or no list to fill.
inline constexpr const char* kReliefQueryWithoutListText = "查询条件或结果列表为空。";
// A row's figures differ from its relief schedule's: the tax relieved, the tax-exempt income.
inline constexpr const char* kReliefDiffersText = "所得项目的减免税额和减免附表中的减免税额不一致。";
inline constexpr const char* kExemptDiffersText = "所得项目的免税收入和免税附表中的免税收入不一致。";
// The relief schedule's template: while it is copied for the clerk, and when it could not be.
inline constexpr const char* kReliefTemplateDownloadingText = "正在下载减免事项附表模板...";
inline constexpr const char* kReliefTemplateDownloadFailureText = "减免事项附表模板下载失败，请重试！";

}  // namespace kwo
