#pragma once
// The texts the declaring kit and every income module's declaration tell alike: a document's rows
// refused or traced, a declaration without its record, the feedback's package. Written once here
// (docs/Texts.md); the row managers' are declaring/rows/RowTexts.h.

#include <string>

namespace kwo {

// A document's detail rows: a payee the list lacks, a rate the law does not have.
inline constexpr const char* kMissingPayeeText = "组织申报文件失败，明细数据中查询不到对应的人员信息。";
inline constexpr const char* kRateZeroText =
    "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系服务商或主管税务机关处理。";
// The traces of those rows: the operation and the payee's id; who holds the rate (a payee's
// description with "人员", or the totals' words) and the rate.
inline std::string PayeeMissingTrace(const std::string& operation, const std::string& payeeId) {
    return operation + " 纳税人ID【" + payeeId + "】无对应的人员信息。";
}
inline std::string IllegalRateTrace(const std::string& holder, const std::string& rate) {
    return holder + "存在税率为：" + rate + "的异常数据。";
}
// A document asked for without the declaration's record.
inline constexpr const char* kNoDeclareInfoText = "没有申报信息，无法生成申报文件。";
// A feedback package that could not be unpacked.
inline constexpr const char* kFeedbackUnpackFailureText = "解析反馈文件失败。原因：解压缩失败。";
// A declaration's state while its voiding is being processed.
inline constexpr const char* kVoidingText = "作废处理中";

}  // namespace kwo
