#pragma once
// The texts the income-row managers of every family tell the clerk alike: a month already declared,
// a save or an operation they do not know, a row's period or remark refused, a workbook's column
// missing. Written once here (docs/Texts.md).

#include <string>

namespace kwo {

// The rows of a declared month are not made again (the month).
inline constexpr const char* kMonthDeclaredPattern = "发放月份[%s]的数据已经正常申报，不能再重新生成数据！";
// A save given a SAVETYPE it does not know (the type).
inline constexpr const char* kUnknownSaveTypePattern = "设置保存数据集出错，不支持的保存类型参数[%s]！";
// A whole-column or batch operation it does not know (the operation).
inline constexpr const char* kUnknownOperationPattern = "不支持的操作[%s]。";
// A row whose period starts after it ends.
inline constexpr const char* kPeriodOrderText = "所得起始日期不能大于所得终止日期。";
// A row with an "other" deduction and no remark naming it.
inline constexpr const char* kOtherDeductionRemarkText =
    "根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。";
// A workbook without a column the import needs (the column's caption).
inline constexpr const char* kRequiredColumnPattern = "[%s]为必导入列，请重新选择。";
// A workbook cell without its income item, or naming one the kind does not take.
inline constexpr const char* kMissingItemText = "所得项目不能为空。";
inline std::string UnsupportedItemText(const std::string& item) {
    return "[" + item + "]为不支持的所得项目。";
}
// The progress caption while a kind's rows are read (the kind's caption).
inline std::string ReadingRowsText(const std::string& kind) {
    return "正在查询[" + kind + "]数据，请稍等";
}
// A row without its payee's id number.
inline constexpr const char* kIdNumberMissingText = "证照号码不能为空。";

// A cell's formula divided by zero.
inline constexpr const char* kDivisionByZeroText = "除数不能为零。";
// A column a whole-column edit names is not the kind's (its caption).
inline constexpr const char* kColumnMissingPattern = "列[%s]不存在，请检查。";
// The count after a whole-column edit (rows processed, rows edited) and its progress.
inline constexpr const char* kColumnEditCountPattern = "共处理[%d]条信息，其中成功编辑[%d]条。";
inline constexpr const char* kColumnEditProgressPattern = "正在修改整列[%d/%d], 请稍等";
// A kind's column configuration is missing or could not be read (the kind's caption).
inline std::string ColumnsConfigMissingText(const std::string& kind) {
    return "[" + kind + "]的列信息配置不存在，请检查系统环境是否完整。";
}
inline std::string ColumnsConfigFailedText(const std::string& kind) {
    return "[" + kind + "]的列信息配置初始化出错。";
}
// An income item kind the manager does not keep (the kind's code, bracketed; some callers add "！").
inline std::string UnsupportedItemKindText(const std::string& kind) {
    return "不支持的所得项目类型[" + kind + "]";
}
// A workbook cell naming an identity document kind the client does not know.
inline std::string UnsupportedIdKindText(const std::string& kind) {
    return "[" + kind + "]为不支持的证照类型。";
}
// The rows of a month could not be read (the table, the month).
inline constexpr const char* kMonthRowsQueryFailurePattern = "查询[%s]表[%s]所得月份的明细数据出错。";
// A payee's related rows of a kind could not be read (name, document number, kind).
inline constexpr const char* kPayeeRowsQueryFailurePattern = "查询纳税人[%s]证照号码[%s]的[%s]相关信息出错。";
// The payee of a row is not registered in the row's month (name, month), or is abnormal (name, number).
inline constexpr const char* kPayeeNotInMonthPattern = "纳税人[%s]在[%s]月份不存在。";
inline constexpr const char* kPayeeAbnormalPattern = "纳税人[%s]证照号码[%s]状态不能为[非正常]。";
// A kind only an employee may have.
inline constexpr const char* kPayeeMustBeEmployeeText = "纳税人需为[雇员]。";
// A row whose payee lacks what a save needs (two wordings, each kept where it is shown).
inline constexpr const char* kPayeeIncompleteSaveText = "纳税人信息不全，系统不能进行保存，请检查！";
inline constexpr const char* kPayeeIncompleteRowText = "纳税人信息不全，系统不能保存，请检查。";
// A row of a kind that needs the payee's wages of the month, without them.
inline constexpr const char* kNoWagesText = "检测到该人员不存在工资薪金数据，请先填写。";
// A whole month is cleared without its month, or a save has no income item.
inline constexpr const char* kClearMonthWithoutMonthText = "清除整月数据的所得月份不能为空！";
inline constexpr const char* kSaveWithoutItemText = "管理接口所得项目为空，保存失败。";
// The log line of a cleared month (month, kind).
inline constexpr const char* kMonthClearedPattern = "所得月份[%s]所得项目[%s]：删除整月数据。";
// Rows loaded whose income item the kind does not know (their count).
inline constexpr const char* kUnknownItemRowsPattern = "有[%d]条数据的所得项目不能识别，未装载。";
// A save's transaction could not be committed; the database's reason follows.
inline constexpr const char* kSaveCommitFailureText = "保存数据时提交事务失败，数据未保存：";
// The progress captions of a save, an export, an import, a generation and a load of filters.
inline constexpr const char* kSavingProgressPattern = "正在保存[%d/%d]，请稍等";
inline constexpr const char* kExportingProgressPattern = "正在导出[%d/%d]，请稍等";
inline constexpr const char* kImportingDataText = "正在导入数据，请稍候...";
inline constexpr const char* kImportingFileText = "正在导入文件，请稍等";
inline constexpr const char* kReadingFileProgressPattern = "正在读取文件[%d/%d]";
inline constexpr const char* kPreparingRowsProgressPattern = "正在准备生成数据[%d/%d]，请稍等";
inline constexpr const char* kLoadingSaveFilterText = "正在加载保存过滤器";
// An import's count (rows read, rows right) and an export's (rows written).
inline constexpr const char* kImportCountPattern = "共读取[%d]条信息，其中[%d]条信息正确，可以导入。";
inline constexpr const char* kExportCountPattern = "成功导出%d条信息。";
// An import given a file that is not the client's template, not a workbook, or without its template.
inline constexpr const char* kNotSystemTemplateText =
    "您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。";
inline constexpr const char* kUnsupportedFileText = "不支持该类型文件的导入。";
inline constexpr const char* kSystemTemplateMissingPattern = "系统模板文件[%s]不存在，导入失败";
// An imported row's place: its line, document kind and number.
inline constexpr const char* kImportRowPlacePattern = "行:%d,证照类型:%s,证照号码:%s ";
// Rows copied from an earlier month: the report (a rule line, the kind's caption, the counts and the
// failures, each failure on its line).
inline std::string CopyReportText(const std::string& rule, const std::string& kind, int copied, int failed,
                                  const std::string& failures) {
    std::string report = rule + "\r\n" + kind + " 复制往月信息\r\n" + rule + "\r\n" + "成功复制【" +
                         std::to_string(copied) + "】条，失败【" + std::to_string(failed) + "】条";
    if (!failures.empty())
        report += "\r\n" + rule + "\r\n失败明细信息如下：\r\n" + rule + "\r\n" + failures;
    return report;
}
// A month's rows made from another month the kind cannot make them from (the two months).
inline constexpr const char* kUnsupportedMonthCopyPattern =
    "不支持从[%s]所得月份数据生成[%s]所得月份明细数据。";
// The progress caption of a payee list of a kind (the kind's caption) by its option: 0 the payees
// without rows, 1 without income, 2 with income, 5 abnormal; nullptr for another option.
inline const char* PayeeListSuffix(int option) {
    switch (option) {
        case 0:
            return "]纳税人无记录数据";
        case 1:
            return "]纳税人无收入数据";
        case 2:
            return "]纳税人有收入数据";
        case 5:
            return "]纳税人非正常数据";
        default:
            return nullptr;
    }
}
// A row's checks of its figures.
inline constexpr const char* kReliefOverTaxText = "减免税额不能大于应纳税额。";
inline constexpr const char* kNegativeTaxText = "应纳税额不能小于0。";
inline constexpr const char* kNegativeInvestmentDeductionText = "[投资抵扣]不能小于零";
inline constexpr const char* kItemNotPositivePattern = "项目[%s]不能小于等于0！";
inline constexpr const char* kItemTooLargePattern = "项目[%s]数据超过了最大范围，请检查！";
// A property transfer's checks: with or without a voucher of the property's original value.
inline constexpr const char* kVoucherRateText = "提供财产原值凭证时[税率]只能为";
inline constexpr const char* kNoVoucherRateText = "不提供财产原值凭证时[税率]只能为";
inline constexpr const char* kNoVoucherOriginalValueText = "不提供财产原值凭证时不允许填写[财产原值]";
inline constexpr const char* kNoVoucherTaxesText = "不提供财产原值凭证时不允许填写[允许扣除的税费]";
// A row of the auction kind whose item is not the auction's.
inline constexpr const char* kNotAuctionItemText = "税目不是财产拍卖所得及回流文物拍卖所得。";
// A kind's manager that cannot be had from the service factory.
inline constexpr const char* kInterestManagerUnavailableText = "创建利息股息红利管理接口失败！";
inline constexpr const char* kPropertyTransferManagerUnavailableText = "创建财产转让管理接口失败！";
inline constexpr const char* kEquityTransferManagerUnavailableText = "创建股权转让管理接口失败！";
inline constexpr const char* kAuctionManagerUnavailableText = "创建拍卖所得管理接口失败！";
inline constexpr const char* kIncidentalManagerUnavailableText = "创建偶然所得管理接口失败！";
// The stored items' query (the classified and restricted-stock services read their rows by it).
inline constexpr const char* kQueryItemsNoItemFieldText =
    "TQueryTaxItems从数据集获取数据出错：数据集中[所得项目]字段不存在！";
inline constexpr const char* kQueryItemsAtEndText = "TQueryTaxItems已经到数据集末尾！";
inline constexpr const char* kQueryItemsNoFactoryText =
    "TQueryTaxItems的OnNewTaxItem属性未设置，无法查询数据！";
inline constexpr const char* kQueryItemsReadFailurePattern = "TQueryTaxItems从数据集获取[%s]数据出错：%s";
inline constexpr const char* kQueryItemsCreateFailurePattern =
    "TQueryTaxItems从OnNewTaxItem中创建[%s]税项失败。";

}  // namespace kwo
