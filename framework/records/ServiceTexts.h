#pragma once
// The texts with which any service or screen tells the clerk about a step common to them all: the
// database, the rows to process, a file. Written here once so that every place says it alike;
// docs/Texts.md says where the other texts live and how to change one.

#include <string>

namespace kwo {

// A statement on the client's database failed (the error info's code 1000002 hides it behind
// IErrorInfo::GetErrorText's generic text; others show it, some with the database's reason after it).
inline constexpr const char* kDatabaseFailureText = "执行数据库操作失败，请联系服务商。";
// A query reading stored rows failed.
inline constexpr const char* kDatabaseQueryFailureText = "查询数据库信息失败！";
// An operation over rows (a save, an export, a batch) was given none.
inline constexpr const char* kNothingToProcessText = "没有可处理的数据！";
// A statement's failure as the trace writes it: the operation, the statement, the database's reason.
inline constexpr const char* kSqlFailureTracePattern = "%s 执行SQL【%s】异常，原因：%s。";
// A transaction could not be begun; the database's reason follows.
inline constexpr const char* kTransactionFailureText = "开启数据库事务失败：";
// The client's database could not be opened.
inline constexpr const char* kClientDatabaseUnopenedText = "未能打开客户端数据库。";
// No withholding agent is entered (two wordings, each kept where it is shown).
inline constexpr const char* kNoAgentInfoText = "未获取到扣缴义务人信息。";
inline constexpr const char* kNoCurrentAgentText = "没有当前扣缴义务人";
// A request to the bureau could not be sent.
inline constexpr const char* kRequestFailureText = "发送请求失败。";
// A workbook could not be read (when the reader gives no reason of its own), or written (its reason).
inline constexpr const char* kFileReadFailureText = "读取文件出错。";
inline constexpr const char* kFileWriteFailurePattern = "写文件失败，失败原因：%s";
// The file the clerk chose to import is not there (its path).
inline constexpr const char* kImportFileMissingPattern = "您选择的导入文件[%s]不存在！";
// The template a workbook is made from is missing from the help folder.
inline constexpr const char* kTemplateMissingText = "模板文件不存在！";
// A service the step needs cannot be had from the service factory: the payee manager, the common
// functions, the global services.
inline constexpr const char* kPayeeManagerUnavailableText = "创建纳税人管理接口失败！";
inline constexpr const char* kBaseFuncsUnavailableText = "创建公共函数集组件接口失败！";
inline constexpr const char* kGlobalVarsUnavailableText = "创建全局访问接口失败！";
// A file the step must write or read is held open by another program (a workbook open in Excel).
inline constexpr const char* kFileInUseText = "文件正在被使用，请先关闭该文件，再进行本操作。";
// The same naming the file: "\"<file>\"文件正在被使用，...".
inline std::string FileInUseText(const std::string& file) {
    return "\"" + file + "\"" + kFileInUseText;
}

// The database connection a step needs is not there.
inline constexpr const char* kDatabaseUnavailableText = "数据库连接不可用。";
// Reading or saving stored rows failed (the statements' own words; kDatabaseQueryFailureText is the
// other wording of a failed read, and both are shown).
inline constexpr const char* kDataQueryFailedText = "数据查询出错。";
inline constexpr const char* kDataSaveFailedText = "数据保存出错。";
inline constexpr const char* kDatabaseQueryFailedText = "查询数据库信息失败。";
// The current agent's information could not be had (a third wording beside the two above).
inline constexpr const char* kNoCurrentAgentInfoText = "未获取到当前扣缴义务人信息。";
// A file could not be written, saved or exported, or was saved; the save's reason follows its text.
inline constexpr const char* kFileWriteFailedText = "写文件失败！";
inline constexpr const char* kFileSaveFailureText = "保存文件出错：";
inline constexpr const char* kFileSavedText = "文件保存成功。";
inline constexpr const char* kExportFailedText = "导出文件失败！";
// The template a workbook is made from is missing (its name).
inline constexpr const char* kTemplateFileMissingPattern = "模板文件【%s】不存在，请联系服务提供商。";
// The progress captions of a long step: loading, saving, checking.
inline constexpr const char* kLoadingDataText = "正在加载数据...";
inline constexpr const char* kLoadingDataWaitText = "正在加载数据，请稍候...";
inline constexpr const char* kSavingDataWaitText = "正在保存数据，请稍候...";
inline constexpr const char* kCheckingDataWaitText = "正在校验数据，请稍候...";

}  // namespace kwo
