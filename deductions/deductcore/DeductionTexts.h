#pragma once
// What the special additional deductions tell the clerk from more than one of their units: the records
// of every kind alike, the download's and the exchange's answers, the export. Written once
// (docs/Texts.md).

namespace kwo {

// A record without a detail row.
inline constexpr const char* kNoDetailRowText = "至少填写一条明细信息。";
// A detail row whose validity does not cover the record's deduction year.
inline constexpr const char* kOutsideDeductionYearText = "扣除有效期不包括当前扣除年度，无法采集。";
// A kind's record collected twice, as the record's own check and the download's check say it.
inline constexpr const char* kChildEducationTwiceText =
    "子女教育支出：同一个子女、同一个受教育阶段重复采集。";
inline constexpr const char* kDegreeEducationTwiceText =
    "继续教育支出：学历（学位）继续教育的同个受教育阶段有重复采集。";
inline constexpr const char* kVocationalEducationTwiceText =
    "继续教育支出：职业资格继续教育的同个证书存在重复采集。";
inline constexpr const char* kElderlySupportTwiceText = "赡养老人支出：同个被赡养人有重复采集。";
inline constexpr const char* kRentOverlapText = "住房租金支出：租赁日期起止有交叉。";
// A downloaded record without its validity.
inline constexpr const char* kChildEducationValidityMissingText = "子女教育的扣除有效期字段为空或者不存在。";
inline constexpr const char* kRentValidityMissingText = "住房租金的扣除有效期字段为空或者不存在。";
inline constexpr const char* kElderlySupportValidityMissingText = "赡养老人的扣除有效期字段为空或者不存在。";
// The lists of an elderly-support record, as its record and its workbook head them.
inline constexpr const char* kSupportedElderlyHeading = "【被赡养人信息】";
inline constexpr const char* kCoSupportersHeading = "【共同赡养人信息】";
// An elderly-support record without its way of sharing.
inline constexpr const char* kSharingWayMissingText = "分摊方式不能为空。";
// Payees the bureau has not taken yet (their names follow).
inline constexpr const char* kPayeesNotSubmittedPrefix =
    "【人员信息采集】中，以下人员未报送成功过，请先报送并获取反馈\r\n";
// A download's answer: empty, missing, undecompressed, refused (the reason follows).
inline constexpr const char* kDownloadEmptyText = "下载报文中没有数据。";
inline constexpr const char* kNothingDownloadedText = "没下载到数据报文。";
inline constexpr const char* kDecompressFailureText = "解压报文失败。";
inline constexpr const char* kFeedbackRequestFailurePrefix = "反馈请求错误：";
inline constexpr const char* kFeedbackBodyUndecompressedText = "解析反馈信息错误：业务报文解压缩失败。";
inline constexpr const char* kFeedbackBodyEmptyText =
    "解析反馈信息错误：存在空的业务报文，反馈信息可能不完整。";
// An export's file is there already.
inline constexpr const char* kOverwriteFileQuestion = "当前目录下相同名称的文件已经存在，您是否要覆盖？";

}  // namespace kwo
