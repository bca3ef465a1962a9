// kwo-payroll: the project's own small payroll program. It reads the staff and their wages of a month
// from a JSON or CSV file, loads the integration host, binds it through its documented C interface,
// sends the requests one by one, prints each answer and exits with 0 when every answer reported
// success, 1 when one did not, 2 when it could not run.
//
//   kwo-payroll --nsrsbh N --sdyf yyyy-MM --input staff.json|staff.csv [options]
//     --host FOLDER        the host's folder (default: AppModules/KWOKHD beside the program)
//     --bonus              the wage columns are annual one-off bonuses (0103) instead of wages (0101)
//     --deductions FILE    hand over special additional deductions (the encrypted text in the file)
//     --declaration FILE   also read the month's declaration state and write its declaration file
//     --registration       refresh the agent's registration number at the end
//     --step               print "ready" after each answer and wait for a line on the standard input
//
// JSON input: {"staff": [payee objects of the integration], "wages": [tax row objects]}.
// CSV input (UTF-8, a header line): name, identificationType, identificationNo and the other payee
// members, and the amounts of the tax row (payment, endowmentInsurance, ...); each line is one person
// and their row.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/JsonDepth.h"
#include "framework/core/WholeFile.h"
#include "integration/hostfactory/KhdManagerAbi.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The host's own limits on a request (integration/hostfactory/EventRequest.h): an input beyond them
// could not be sent, and JSON nested deeper would overflow the stack as it is copied.
constexpr std::uintmax_t kMaxInputBytes = std::uintmax_t{64} * 1024 * 1024;
constexpr int kMaxJsonDepth = 64;

struct Options {
    std::string nsrsbh, sdyf, input, host, deductions, declaration;
    bool bonus = false, registration = false, step = false;
};

const std::set<std::string> kRowAmounts = {"payment",
                                           "taxFreeIncome",
                                           "allowDonations",
                                           "taxSavings",
                                           "endowmentInsurance",
                                           "medicalInsurance",
                                           "unemploymentInsurance",
                                           "housingFund",
                                           "childrenDeduct",
                                           "educationDeduct",
                                           "loanDeduct",
                                           "rentDeduct",
                                           "maintainDeduct",
                                           "annuity",
                                           "healthInsurance",
                                           "deferredTaxEndowmentInsurance",
                                           "otherDeductions"};

std::vector<std::string> SplitCsvLine(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                cell += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.push_back(cell);
            cell.clear();
        } else if (c != '\r') {
            cell += c;
        }
    }
    cells.push_back(cell);
    return cells;
}

// Closes a descriptor on every way out.
class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }

  private:
    int fd_;
};

// Every file the program reads comes through here: a regular file or a stream (a pipe, a device, the
// standard input by its name), never more than kMaxInputBytes of it, so that a folder, /dev/zero or an
// endless pipe is refused by name instead of ending the program. False with the reason.
bool ReadBounded(const std::string& file, std::string& text, std::string& error) {
    text.clear();
    const OpenFile in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Fd() < 0) {
        error = errno == ENOENT ? "文件不存在：" + file
                                : "无法读取文件：" + file + "（" + std::strerror(errno) + "）";
        return false;
    }
    struct stat st {};
    if (::fstat(in.Fd(), &st) != 0 || S_ISDIR(st.st_mode)) {
        error = "这是一个文件夹，不是文件：" + file;
        return false;
    }
    const std::string tooLarge = "文件超过了" + std::to_string(kMaxInputBytes) + "字节的限制：" + file;
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > kMaxInputBytes) {
        error = tooLarge;
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in.Fd(), buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = "无法读取文件：" + file + "（" + std::strerror(errno) + "）";
            return false;
        }
        if (text.size() + static_cast<size_t>(got) > kMaxInputBytes) {
            text.clear();
            error = tooLarge;
            return false;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
}

// Staff and wages of the input file; false with the reason.
bool ReadInput(const std::string& file, json& staff, json& wages, std::string& error) {
    std::string text;
    if (!ReadBounded(file, text, error))
        return false;
    if (fs::path(file).extension() == ".json") {
        if (!kwo::JsonDepthWithin(text, kMaxJsonDepth)) {
            error = "文件的嵌套超过了" + std::to_string(kMaxJsonDepth) + "层的限制：" + file;
            return false;
        }
        json doc = json::parse(text, nullptr, false);
        if (!doc.is_object()) {
            error = "文件不是JSON对象：" + file;
            return false;
        }
        staff = doc.value("staff", json::array());
        wages = doc.value("wages", json::array());
        return true;
    }
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> header;
    staff = json::array();
    wages = json::array();
    while (std::getline(lines, line)) {
        if (line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        if (line.find_first_not_of(" \r") == std::string::npos)
            continue;
        std::vector<std::string> cells = SplitCsvLine(line);
        if (header.empty()) {
            header = cells;
            continue;
        }
        json person = json::object(), row = json::object();
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i) {
            if (cells[i].empty())
                continue;
            if (kRowAmounts.count(header[i])) {
                json amount = json::parse(cells[i], nullptr, false);
                if (!amount.is_number()) {
                    error = "第" + std::to_string(staff.size() + 2) + "行[" + header[i] + "]不是金额：" +
                            cells[i];
                    return false;
                }
                row[header[i]] = amount;
            } else {
                person[header[i]] = cells[i];
            }
        }
        for (const char* key : {"name", "identificationType", "identificationNo"})
            if (person.contains(key))
                row[key] = person[key];
        staff.push_back(person);
        if (row.size() > 3)
            wages.push_back(row);
    }
    return true;
}

class Host {
  public:
    bool Bind(const fs::path& folder, std::string& error) {
        library_ = dlopen((folder / "hostfactory.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library_) {
            error = dlerror();
            return false;
        }
        auto init = reinterpret_cast<KwoKhdInitServiceFactoryFn>(dlsym(library_, "InitServiceFactory"));
        free_ = reinterpret_cast<KwoKhdFreeAnswerFn>(dlsym(library_, "KwoKhdFreeAnswer"));
        // The OS layer that the host loaded holds the global class.
        void* os = dlopen("libKwoOs.so", RTLD_NOW | RTLD_NOLOAD);
        auto find = os ? reinterpret_cast<void* (*)(const char*)>(dlsym(os, "KwoFindGlobalClass")) : nullptr;
        if (!init || !free_ || !init() || !find) {
            error = "接口组件初始化失败。";
            return false;
        }
        record_ = static_cast<KwoKhdFactoryRecord*>(find(KWO_KHD_CLASS));
        if (record_)
            record_->GetManager(&manager_);
        if (!manager_) {
            error = "未找到接口组件。";
            return false;
        }
        return true;
    }
    ~Host() {
        if (manager_)
            manager_->vtbl->Release(manager_);
        if (record_)
            record_->ReleaseManager();
        if (auto un = library_
                          ? reinterpret_cast<KwoKhdUnServiceFactoryFn>(dlsym(library_, "UnServiceFactory"))
                          : nullptr)
            un();
    }
    std::string Event(const json& request) {
        char* answer = nullptr;
        manager_->vtbl->DKDJEvent(manager_, request.dump().c_str(), &answer);
        std::string text = answer ? answer : "";
        free_(answer);
        return text;
    }

  private:
    void* library_ = nullptr;
    KwoKhdFactoryRecord* record_ = nullptr;
    KwoKhdManager* manager_ = nullptr;
    KwoKhdFreeAnswerFn free_ = nullptr;
};

// RFC 4648 Base64 to bytes; characters outside the alphabet are skipped.
std::string FromBase64(const std::string& text) {
    std::string out;
    int value = 0, bits = 0;
    for (char c : text) {
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* at = c ? std::strchr(alphabet, c) : nullptr;
        if (!at)
            continue;
        value = value << 6 | static_cast<int>(at - alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

fs::path ProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= argc)
                return false;
            target = argv[++i];
            return true;
        };
        if ((a == "--nsrsbh" && value(o.nsrsbh)) || (a == "--sdyf" && value(o.sdyf)) ||
            (a == "--input" && value(o.input)) || (a == "--host" && value(o.host)) ||
            (a == "--deductions" && value(o.deductions)) || (a == "--declaration" && value(o.declaration)))
            continue;
        if (a == "--bonus")
            o.bonus = true;
        else if (a == "--registration")
            o.registration = true;
        else if (a == "--step")
            o.step = true;
        else
            return false;
    }
    return !o.nsrsbh.empty() && !o.sdyf.empty() && !o.input.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::cerr << "用法：kwo-payroll --nsrsbh 纳税人识别号 --sdyf yyyy-MM --input 文件(.json|.csv) "
                     "[--host 目录] "
                     "[--bonus] [--deductions 文件] [--declaration 文件] [--registration] [--step]\n";
        return 2;
    }
    json staff, wages;
    std::string error, deductions;
    // Every input is read before the host is bound, so that a file that cannot be read sends nothing.
    if (!ReadInput(o.input, staff, wages, error) ||
        (!o.deductions.empty() && !ReadBounded(o.deductions, deductions, error))) {
        std::cerr << error << "\n";
        return 2;
    }
    Host host;
    const fs::path folder = o.host.empty() ? ProgramFolder() / "AppModules/KWOKHD" : fs::path(o.host);
    if (!host.Bind(folder, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    bool allSucceeded = true;
    const std::string sdxm = o.bonus ? "0103" : "0101";
    auto send = [&](int khdId, json request) {
        request["khdId"] = khdId;
        request["nsrsbh"] = o.nsrsbh;
        request["sdyf"] = o.sdyf;
        const std::string text = host.Event(request);
        std::cout << khdId << " " << (text.empty() ? "{}" : text) << "\n" << std::flush;
        json answer = kwo::JsonDepthWithin(text, kMaxJsonDepth) ? json::parse(text, nullptr, false) : json();
        const bool ok = answer.is_object() && answer.value("success", false) &&
                        !(answer.contains("data") && answer["data"].contains("employeeList") && khdId != 1 &&
                          khdId != 11);
        allSucceeded = allSucceeded && ok;
        if (o.step) {
            std::cout << "ready\n" << std::flush;
            std::string line;
            std::getline(std::cin, line);
        }
        return answer;
    };
    send(3, {{"employeeList", staff}});
    if (!wages.empty()) {
        send(8, {{"sdxm", sdxm}, {"taxList", wages}});
        send(7, {{"sdxm", sdxm}});
    }
    if (!o.deductions.empty())
        send(5, {{"zxfjkcList", deductions}});
    if (!o.declaration.empty()) {
        send(6, {{"bblb", 1}});
        json file = send(9, {{"bblb", 1}, {"companyId", o.nsrsbh}, {"operatorId", "kwo-payroll"}});
        if (file.value("success", false)) {
            try {
                kwo::WriteWholeFile(o.declaration, FromBase64(file["data"].value("qv8Xml", "")));
            } catch (const kwo::FileWriteError& e) {
                std::cerr << e.what() << "\n";
                allSucceeded = false;
            }
        }
    }
    if (o.registration)
        send(10, json::object());
    return allSucceeded ? 0 : 1;
}
