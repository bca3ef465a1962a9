#pragma once
// What the business-income declarations tell the clerk from more than one of their units: the
// database steps, the backup of a period's rows before they are replaced. Written once (docs/Texts.md).

namespace kwo {

// A statement failed (some with the statement after it).
inline constexpr const char* kBizDeleteFailureText = "执行数据库删除操作出错";
inline constexpr const char* kBizDeleteFailureBangText = "执行数据库删除操作出错！";
inline constexpr const char* kBizInsertFailureText = "执行数据库插入出错！";
inline constexpr const char* kBizStatementFailureText = "执行数据库操作出错";
// A period's rows backed up and restored: the backup table missing (its name follows, then "BG"), the
// table without backed-up rows (after "表" and its name), the restore's progress.
inline constexpr const char* kBackupTableMissingPrefix = "找不到备份表";
inline constexpr const char* kNoBackupSuffix = "没有备份数据";
inline constexpr const char* kRestoringDataText = "正在还原数据";
// The agent's assessment of the business income not found.
inline constexpr const char* kNoAssessmentText = "没有找到对应企业的核定信息";

}  // namespace kwo
