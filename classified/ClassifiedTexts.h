#pragma once
// The texts the classified module's screens and services show alike, written once here
// (docs/Texts.md); what every income family shows is the declaring kit's.

#include <string>

namespace kwo {

// The equity-transfer form's manager cannot be had from the service factory.
inline constexpr const char* kFLSDEquityFormUnavailableText = "创建分类所得股权转让附表管理接口失败！";
// A payee whose state is abnormal with income of an item in the month (name, document number, item),
// one line of the refusal.
inline std::string AbnormalPayeeIncomeLine(const std::string& name, const std::string& number,
                                           const std::string& item) {
    return "【" + name + "：" + number + "】状态为【非正常】，但存在【" + item + "】收入，请修改。\r\n";
}

}  // namespace kwo
