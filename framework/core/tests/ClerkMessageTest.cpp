#include "framework/core/ClerkMessage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace kwo {
namespace {

struct Case {
    const char* message;
    const char* text;       // what the clerk reads
    const char* operation;  // the tag's name, if any
};

TEST(ClerkMessageTest, LibraryTextsBecomeChineseWithANextStep) {
    const std::string longPath = "/data/" + std::string(6000, 'x') + ".xml";
    const std::string archive =
        "filesystem error: cannot create regular file: File name too long [" + longPath + "]";
    const std::string entry = "归档条目名称过长：" + longPath;
    const Case cases[] = {
        {entry.c_str(),
         "归档条目名称过长，文件无法读写（路径过长、文件不存在或没有权限）。请检查文件的位置、名称和磁盘空间"
         "后重试。",
         ""},
        {"no such table: CZYXXB", "本地数据读写失败。请重新启动客户端后重试；仍不能解决时请联系服务提供商。",
         ""},
        {"数据通讯中断，Http错误码为[0]！",
         "数据通讯中断，与税务机关服务器的通讯未能完成。请检查网络连接后重试。", ""},
        {"发送请求失败：[json.exception.type_error.316] invalid UTF-8 byte at index 3: 0xB2",
         "发送请求失败，返回的数据无法识别。请稍后重试；仍不能解决时请联系服务提供商。", ""},
        {archive.c_str(),
         "文件无法读写（路径过长、文件不存在或没有权限）。请检查文件的位置、名称和磁盘空间后重试。", ""},
        {"导出失败：Could not resolve host: example",
         "导出失败，与税务机关服务器的通讯未能完成。请检查网络连接后重试。", ""},
        {"[TTaxPayR7Manager.PayTax_YB]database is locked",
         "本地数据读写失败。请重新启动客户端后重试；仍不能解决时请联系服务提供商。",
         "TTaxPayR7Manager.PayTax_YB"},
        {"[TKWO_FLSD_XSGItem.Verify]所得项目不能为空", "所得项目不能为空", "TKWO_FLSD_XSGItem.Verify"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message).substr(0, 80));
        EXPECT_TRUE(HasTechnicalText(c.message));
        const ClerkMessage m = SplitClerkMessage(c.message);
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.detail, c.message);
        EXPECT_EQ(m.operation, c.operation);
        EXPECT_FALSE(HasTechnicalText(m.text));
    }
}

TEST(ClerkMessageTest, TheSystemsOwnTextsPassUnchanged) {
    for (const char* message : {"保存成功！", "请插入UKey后重试。", "证照号码不能为空，请输入。",
                                "导出Excel文件失败，请检查文件是否被打开。", "申报成功，已缴款 120.00 元。",
                                "打印文件已生成：/tmp/kwo_report-x1/reports/转增股本明细.pdf", ""}) {
        SCOPED_TRACE(message);
        EXPECT_FALSE(HasTechnicalText(message));
        const ClerkMessage m = SplitClerkMessage(message);
        EXPECT_EQ(m.text, message);
        EXPECT_TRUE(m.detail.empty());
    }
}

// The texts the system's modules hand to message boxes and error records, with where they stand. The
// stand-in libraries under outside/ speak for the log, as the libraries they stand in for do; their
// texts reach a dialog only through the clerk rule.
std::vector<std::string> UntranslatedMessageTexts() {
    namespace fs = std::filesystem;
    static const std::regex call(
        R"(\b(Show\w*|SetError|SetLastError|Fail|critical|warning|information|question)\s*\()");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    const fs::path root = KWO_SOURCE_DIR;
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() &&
            (name == "tests" || name == "third_party" || name.starts_with("build") || name.starts_with(".") ||
             name == "bench" || name == "fuzz" || name == "outside")) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".cpp")
            continue;
        std::ifstream in(it->path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // Cheap checks first: a literal and a call's name on the line.
            if (line.size() > 1000 || line.find('"') == std::string::npos ||
                (line.find("Show") == std::string::npos && line.find("Error(") == std::string::npos &&
                 line.find("Fail(") == std::string::npos && line.find("critical(") == std::string::npos &&
                 line.find("warning(") == std::string::npos &&
                 line.find("information(") == std::string::npos &&
                 line.find("question(") == std::string::npos))
                continue;
            std::smatch c;
            if (!std::regex_search(line, c, call))
                continue;
            const std::string rest = c.suffix().str();
            for (auto l = std::sregex_iterator(rest.begin(), rest.end(), literal);
                 l != std::sregex_iterator(); ++l) {
                const std::string text = (*l)[1].str();
                if (HasUntranslatedText(text))
                    found.push_back(fs::relative(it->path(), root).string() + ":" + std::to_string(number) +
                                    ": " + text);
            }
        }
    }
    return found;
}

TEST(ClerkMessageTest, NoMessageTextOfTheProjectIsAnUntranslatedLibraryText) {
    for (const std::string& text : UntranslatedMessageTexts())
        ADD_FAILURE() << text;
}

}  // namespace
}  // namespace kwo
