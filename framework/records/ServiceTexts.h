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
// No current agent, as an error's reason (with its full stop).
inline constexpr const char* kNoCurrentAgentErrorText = "没有当前扣缴义务人。";
// The agent's information is empty.
inline constexpr const char* kEmptyAgentInfoText = "扣缴义务人信息为空。";
// An export given a data set of a kind it does not take.
inline constexpr const char* kDataSetInvalidText = "数据集对象不正确。";
// A save without a file name.
inline constexpr const char* kNoSaveFileNameText = "未指定保存的文件名。";
// The progress while a month's stored rows are backed up before they are replaced.
inline constexpr const char* kBackingUpDataText = "正在备份原有数据";
// A file could not be opened, created, written: the file follows the "[".
inline constexpr const char* kCannotOpenFilePrefix = "无法打开文件[";
inline constexpr const char* kCannotCreateFolderPrefix = "无法创建目录[";
inline constexpr const char* kCannotWriteFileText = "无法写入文件";
inline constexpr const char* kFileMissingPrefix = "文件不存在：";
inline constexpr const char* kDiskFullText = "磁盘空间不足";
// An export's workbook could not be saved, or a file written (the reason follows).
inline constexpr const char* kExportSaveFailurePrefix = "保存导出文件失败：";
inline constexpr const char* kFileWriteFailurePrefix = "写文件失败，失败原因：";
// A template of an export: missing from its folder, unread, held open (its path).
inline constexpr const char* kExportTemplateMissingPattern = "出错：在[%s]路径下未找到导出模板。";
inline constexpr const char* kTemplateReadFailurePattern = "读取模板文件[%s]出错！";
inline constexpr const char* kTemplateReadFailurePrefix = "读取模板文件[";
inline constexpr const char* kTemplateInUsePattern =
    "模板文件[%s]正在被使用，请先关闭该模板文件，再进行本操作。";
inline constexpr const char* kFileInUsePattern = "文件[%s]正在被使用，请先关闭该文件，再进行本操作。";
inline constexpr const char* kColumnInsertFailureText = "插入列失败！";
inline constexpr const char* kExportingToExcelText = "正在导出到Excel文件，请稍等";
// The configuration files: a layout not found (its name follows), columns' configuration missing or unread.
inline constexpr const char* kConfigFileMissingPrefix = "没有找到相应的配置文件[";
inline constexpr const char* kColumnConfigMissingText = "列信息配置不存在，请检查系统环境是否完整。";
inline constexpr const char* kColumnConfigInitFailureText = "列信息配置初始化出错。";
inline constexpr const char* kConfigWriteFailurePrefix = "写入配置文件[";
// The database: its query service missing, the database not opened (the reason follows).
inline constexpr const char* kDatabaseQueryUnavailableText = "创建数据库查询接口失败，请联系服务提供商。";
inline constexpr const char* kDatabaseOpenFailurePrefix = "打开数据库失败：";
// The service library: a service not registered (after its key), not started, failing to start.
inline constexpr const char* kServiceUnregisteredSuffix = "服务不存在或尚未注册！";
inline constexpr const char* kServiceFactoryNotStartedText = "服务组件库未启动。";
inline constexpr const char* kServicesStartFailureText = "初始化基础服务组件异常，请联系服务提供商。";
inline constexpr const char* kGlobalVarsMissingText = "未找到全局访问接口。";
inline constexpr const char* kSystemFailureText = "系统异常，请联系服务提供商。";
// A value that is not a whole number follows its quoted text.
inline constexpr const char* kNotAnIntegerSuffix = "\"不是有效的整数";
// A declaration's stored information could not be loaded (the reason follows).
inline constexpr const char* kDeclarationLoadFailurePrefix = "加载申报信息失败：";
// A request's body could not be compressed.
inline constexpr const char* kRequestCompressFailureText = "压缩请求报文失败。";
// A function not offered yet.
inline constexpr const char* kNotOfferedYetText = "暂无此功能";
// The wait notice shown when none is given.
inline constexpr const char* kProcessingNotice = "正在处理，请稍等...";
// The files a crypt export is given: missing, unnamed, failing.
inline constexpr const char* kSourceFileMissingText = "原文件不存在！";
inline constexpr const char* kFilesUnnamedText = "原文件或者目标文件不能为空！";
inline constexpr const char* kFileEncryptFailureText = "文件加密失败！";
inline constexpr const char* kFileDecryptFailureText = "文件解密失败！";
// The client's title.
inline constexpr const char* kClientTitle = "扣缴客户端";
inline constexpr const char* kCannotCreateFilePrefix = "无法创建文件[";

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
