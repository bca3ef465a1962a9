/*
 * Checks how raw error messages are turned into wording for the person at the screen, then scans
 * the project's own sources for texts that would still need such turning. The first two tests feed
 * messages to HasTechnicalText and SplitClerkMessage and compare the resulting text, detail and
 * operation. The scan walks the source tree on disk: ScanMessageTexts finds calls that show or
 * record a message, CallLiterals gathers their string literals, and HasUntranslatedText judges
 * each one. Its result carries both the offending texts and the folders read, so that a scan which
 * missed a folder of screens cannot pass unnoticed. The last test feeds CallLiterals a small
 * made-up source.
 */
#include "framework/core/ClerkMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace kwo {
namespace {

// One message with the result expected from it. The pointers own nothing, so a string built at run
// time must outlive the table that refers to it.
struct Case {
    const char* message;
    const char* text;       // what the clerk reads
    const char* operation;  // the tag's name, if any
};

// A lead-in of the system's own is kept and just the library's part is replaced: "导出失败：Could not
// resolve host: example" keeps "导出失败" and continues with the sentence about the network. A message
// that is library text from its start, such as "no such table: CZYXXB", is replaced whole.
TEST(ClerkMessageTest, LibraryTextsBecomeChineseWithANextStep) {
    // More than 6000 bytes of path, so that a very long bracketed or trailing name is also
    // covered; none of it may reach the clerk's text.
    const std::string longPath = "/data/" + std::string(6000, 'x') + ".xml";
    const std::string archive =
        "filesystem error: cannot create regular file: File name too long [" + longPath + "]";
    const std::string entry = "归档条目名称过长：" + longPath;
    // A leading tag in brackets moves to the operation without its brackets. In the last case the
    // tag alone makes the message technical: the words after it come through unchanged.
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
        // The trace is cut to 80 bytes, as two of the messages hold the 6000-character path.
        SCOPED_TRACE(std::string(c.message).substr(0, 80));
        EXPECT_TRUE(HasTechnicalText(c.message));
        const ClerkMessage m = SplitClerkMessage(c.message);
        EXPECT_EQ(m.text, c.text);
        // The detail keeps the message whole, tag and path included, so nothing is lost for
        // whoever looks into the error.
        EXPECT_EQ(m.detail, c.message);
        EXPECT_EQ(m.operation, c.operation);
        // The outcome must itself count as plain text; otherwise passing it through the rule a
        // second time would alter it again.
        EXPECT_FALSE(HasTechnicalText(m.text));
    }
}

// Guards against a rule that is too eager: Latin words such as UKey and Excel, an amount, a file
// path with a .pdf name and the empty message are no sign of a library text. An empty detail tells
// the caller that nothing was replaced.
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

// The texts the system's modules hand to message boxes and error records, with where they stand, and
// the folders read. The stand-in libraries under outside/ speak for the log, as the libraries they
// stand in for do; their texts reach a dialog only through the clerk rule. The frame under outside/
// is a screen of the system's own and is read as the others are.
struct MessageScan {
    // Each entry reads "path:line: text", where the line is that of the call, even if the literal
    // stands some lines below it.
    std::vector<std::string> untranslated;
    std::set<std::string> folders;  // relative to the source root, of the files read
};

// Expects a path relative to the source root. The folder "outside" itself does not match, for want
// of the slash, so the walk still enters it and reaches the two exceptions; "outside/other" would
// match and be skipped.
bool IsStandInLibrary(const std::filesystem::path& relative) {
    const std::string text = relative.generic_string();
    return text.starts_with("outside/") && !text.starts_with("outside/fenwick") &&
           !text.starts_with("outside/frameinfo");
}

// The literals of a call that starts at `from` on line `at`: up to its closing parenthesis, which may
// lie some lines further down.
std::vector<std::string> CallLiterals(const std::vector<std::string>& lines, size_t at, size_t from) {
    // Group 1 is the literal's body without its quotes and with its escapes as written. A
    // backslash is taken together with the character after it, so \" does not end the literal.
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::string call;
    int depth = 0;
    bool opened = false;
    // Reads at most eight lines, which bounds the work when the closing parenthesis is not found.
    for (size_t n = at; n < lines.size() && n < at + 8; ++n) {
        const std::string& line = lines[n];
        // The quote state starts afresh on each line, while the parenthesis depth carries over
        // from line to line.
        bool quoted = false;
        // Only the first line starts at the call's name; text before it, such as another call's
        // literal, is left out.
        for (size_t i = n == at ? from : 0; i < line.size(); ++i) {
            const char ch = line[i];
            call += ch;
            if (quoted) {
                // The escaped character is copied and stepped over here, so an escaped quote is
                // not mistaken for the closing one.
                if (ch == '\\' && i + 1 < line.size())
                    call += line[++i];
                else if (ch == '"')
                    quoted = false;
                // Parentheses inside a literal must not change the depth: in Show("a) b") the
                // first one would otherwise end the call before its literal was complete.
                continue;
            }
            if (ch == '"') {
                quoted = true;
            } else if (ch == '(') {
                ++depth;
                opened = true;
            } else if (ch == ')' && --depth == 0 && opened) {
                // Ends the outer loop too, since the break below leaves only the loop over
                // characters.
                n = lines.size();
                break;
            }
        }
        // Stands for the line break, so that words at the end of one line and the start of the
        // next do not run together.
        call += ' ';
    }
    std::vector<std::string> found;
    for (auto l = std::sregex_iterator(call.begin(), call.end(), literal); l != std::sregex_iterator(); ++l)
        found.push_back((*l)[1].str());
    return found;
}

MessageScan ScanMessageTexts() {
    namespace fs = std::filesystem;
    // The word boundary keeps a name such as "XFail(" from matching, while Show may be followed by
    // further letters, as in ShowInfo. Being static, the pattern is compiled once for all scans.
    static const std::regex call(
        R"(\b(Show\w*|SetError|SetLastError|Fail|critical|warning|information|question)\s*\()");
    // The sources must be present where the test runs. If the folder cannot be opened, the
    // iterator throws and the test fails.
    const fs::path root = KWO_SOURCE_DIR;
    MessageScan scan;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() &&
            (name == "tests" || name == "third_party" || name.starts_with("build") || name.starts_with(".") ||
             name == "bench" || name == "fuzz" || IsStandInLibrary(fs::relative(it->path(), root)))) {
            // Keeps the iterator from going down into this folder at its next step; continue alone
            // would skip the folder's own entry but still visit its contents.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".cpp")
            continue;
        const fs::path relative = fs::relative(it->path(), root);
        // Recorded before the contents are looked at, so a folder counts as read even when its
        // files hold no message call.
        scan.folders.insert(relative.parent_path().generic_string());
        std::ifstream in(it->path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(std::move(line));
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            // Cheap checks first: a call's name on the line.
            if (line.size() > 1000 ||
                (line.find("Show") == std::string::npos && line.find("Error(") == std::string::npos &&
                 line.find("Fail(") == std::string::npos && line.find("critical(") == std::string::npos &&
                 line.find("warning(") == std::string::npos &&
                 line.find("information(") == std::string::npos &&
                 line.find("question(") == std::string::npos))
                continue;
            // Only the first matching call on a line is taken, and its position tells CallLiterals
            // where to begin.
            std::smatch c;
            if (!std::regex_search(line, c, call))
                continue;
            for (const std::string& text : CallLiterals(lines, n, static_cast<size_t>(c.position(0))))
                if (HasUntranslatedText(text))
                    scan.untranslated.push_back(relative.generic_string() + ":" + std::to_string(n + 1) +
                                                ": " + text);
        }
    }
    return scan;
}

// Each finding is reported as a failure of its own, so one run lists them all. The folder check
// that follows matters as much: a scan that read nothing would have no findings and would
// otherwise pass. A folder of screens that is renamed must be renamed in the list too.
TEST(ClerkMessageTest, NoMessageTextOfTheProjectIsAnUntranslatedLibraryText) {
    const MessageScan scan = ScanMessageTexts();
    for (const std::string& text : scan.untranslated)
        ADD_FAILURE() << text;
    // Every folder of screens is read: the modules' screens, the kit and the views, the start program,
    // the frame.
    for (const char* folder :
         {"payees/screens", "withholding/screens", "deductions/screens", "classified/screens",
          "nonresident/screens", "payment/screens", "payment/settlescreens", "ui/kit", "ui/views",
          "declaring/screens", "ui/viewentry", "launcher", "outside/fenwick", "outside/frameinfo",
          "views/inboxscreens", "filings"}) {
        // The slash limits the match to real subfolders: "ui/kit/x" counts for "ui/kit", but
        // "ui/kitten" does not.
        const std::string under = std::string(folder) + "/";
        EXPECT_TRUE(std::any_of(scan.folders.begin(), scan.folders.end(), [&](const std::string& read) {
            return read == folder || read.starts_with(under);
        })) << folder;
    }
}

TEST(ClerkMessageTest, TheScanReadsACallOverSeveralLines) {
    const std::vector<std::string> lines = {"    ui->ShowInfo(", "        \"第一行\"",
                                            "        \"and the file could not be opened\");",
                                            "    Other(\"not part of it\");"};
    // Column 8 is where ShowInfo begins, after four blanks and "ui->". The two adjacent literals
    // come back as two entries, and the literal of Other is left out because the call closed on
    // the line before.
    const std::vector<std::string> literals = CallLiterals(lines, 0, 8);
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_TRUE(HasUntranslatedText(literals[1]));
}

}  // namespace
}  // namespace kwo
