#pragma once
// What the local bureau answers and reports in more than one of its desks, written once (docs/Texts.md).
// The bureau stands for the tax authority: the client keeps its own texts, never these.

#include <string>

namespace kwo::localbureau {

// A request without an element the service needs: a message's, a payment's.
inline constexpr const char* kIncompleteRequestText = "请求报文不完整";
inline constexpr const char* kIncompletePaymentRequestText = "缴款请求不完整";
// The agent's declaration password did not match.
inline constexpr const char* kWrongDeclarationPasswordText = "申报密码错误";
// A kept file whose check sum does not match its contents.
inline constexpr const char* kChecksumMismatchText = "已损坏（校验不符）";
// The bureau refuses to start over a damaged file: where the file was set aside, how to recover.
inline std::string MovedAsideText(const std::string& aside) {
    return "该文件已原样移至" + aside + "，";
}
inline constexpr const char* kWillNotStartText =
    "本地税务局不会启动；恢复的办法见本地税务局的说明（LocalBureau.md）。";
// The data folder cannot be written.
inline std::string UnwritableFolderText(const std::string& folder) {
    return "本地税务局无法写入数据目录" + folder + "，请检查磁盘后重新启动。";
}

}  // namespace kwo::localbureau
