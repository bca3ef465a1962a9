#include "outside/spreadsheet/XlsProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "outside/spreadsheet/BlankWorkbook.h"
#include "outside/spreadsheet/SheetTexts.h"
#include "outside/spreadsheet/XlsxReader.h"
#include "outside/spreadsheet/ZipPackage.h"

namespace kwo::xl {
namespace {

constexpr int kFileFd = 3;  // where the reader finds the workbook

enum Tag : char { kBook = 'B', kSheet = 'S', kCell = 'C', kRefusal = 'R', kPackage = 'P', kEnd = 'Z' };

constexpr size_t kCellHead = 4 + 4 + 1 + 1 + 1 + 8;  // column, row, type, date kind, formula, number

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Frame(std::string& out, Tag tag, std::string_view payload) {
    out += static_cast<char>(tag);
    PutU32(out, static_cast<uint32_t>(payload.size()));
    out.append(payload);
}

uint32_t GetU32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

std::string CellHead(uint32_t col, int row) {
    std::string head;
    PutU32(head, col);
    PutU32(head, static_cast<uint32_t>(row));
    return head;
}

ExcelError Damaged(const std::string& name) {
    return ExcelError(Msg(xl::kDamagedWorkbookPattern, {name}));
}

std::string ReaderProgram() {
    return (ProgramFolder() / "xlsreader").string();
}

// Runs the reader on the open file and answers what it sent; empty when it did not end well.
std::string RunReader(const std::string& program, int fileFd, const std::string& displayName,
                      const ReaderLimits& limits) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return {};
    std::string argv0 = program, argv1 = displayName;
    char* argv[] = {argv0.data(), argv1.data(), nullptr};
    char* envp[] = {nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec: the parent may have other threads.
        ::dup2(out[1], STDOUT_FILENO);
        if (fileFd == kFileFd)  // dup2 onto itself would keep close-on-exec
            ::fcntl(kFileFd, F_SETFD, 0);
        else
            ::dup2(fileFd, kFileFd);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, STDIN_FILENO);
        ::close_range(kFileFd + 1, ~0U, 0);
        auto limit = [](int resource, rlim_t value) {
            rlimit r{value, value};
            ::setrlimit(resource, &r);
        };
        limit(RLIMIT_AS, limits.addressSpace);
        limit(RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds));
        limit(RLIMIT_FSIZE, 0);    // it writes no file
        limit(RLIMIT_NOFILE, 16);  // its streams, the workbook and the code-page tables iconv opens
        limit(RLIMIT_NPROC, 0);
        limit(RLIMIT_CORE, 0);
        ::execve(program.c_str(), argv, envp);
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return {};
    }

    std::string received;
    bool ok = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.wallSeconds);
    char buffer[65536];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ok = false;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        received.append(buffer, static_cast<size_t>(got));
        if (received.size() > limits.outputBytes) {
            ok = false;
            break;
        }
    }
    ::close(out[0]);
    if (!ok)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return received;
}

}  // namespace

std::string RefusalFrame(std::string_view message) {
    std::string out;
    Frame(out, kRefusal, message);
    return out;
}

std::string PackageFrame(std::string_view zip) {
    std::string out;
    Frame(out, kPackage, zip);
    Frame(out, kEnd, {});
    return out;
}

std::string WorkbookFrames(const Workbook& book) {
    std::string out;
    Frame(out, kBook, std::string(1, book.date1904 ? '\1' : '\0'));
    for (const auto& sheet : book.sheets) {
        Frame(out, kSheet, sheet->name);
        for (const Row& row : sheet->rows) {
            for (const Cell& cell : row.cells) {
                if (cell.type == CellType::Empty)
                    continue;
                std::string payload = CellHead(cell.col, row.index);
                payload += static_cast<char>(cell.type);
                payload += static_cast<char>(book.StyleKind(cell.style));
                payload += static_cast<char>(cell.formula != 0 ? 1 : 0);
                char raw[sizeof(double)];
                std::memcpy(raw, &cell.number, sizeof raw);
                payload.append(raw, sizeof raw);
                if (cell.type == CellType::Text || cell.type == CellType::Error)
                    payload += book.strings[cell.text];
                Frame(out, kCell, payload);
            }
        }
    }
    Frame(out, kEnd, {});
    return out;
}

std::shared_ptr<Workbook> WorkbookFromFrames(std::string_view frames, const std::string& name) {
    struct Item {
        Tag tag;
        std::string_view payload;
    };
    std::vector<Item> items;
    for (size_t at = 0; at < frames.size();) {
        if (frames.size() - at < 5)
            throw Damaged(name);
        const uint32_t size = GetU32(frames, at + 1);
        if (frames.size() - at - 5 < size)
            throw Damaged(name);
        items.push_back({static_cast<Tag>(frames[at]), frames.substr(at + 5, size)});
        at += 5 + size;
    }
    if (!items.empty() && items.front().tag == kRefusal)
        throw ExcelError(std::string(items.front().payload));
    if (!items.empty() && items.front().tag == kPackage) {
        if (items.size() != 2 || items.back().tag != kEnd)
            throw Damaged(name);
        auto book = ReadPackage(ReadZip(std::string(items.front().payload), name), name);
        book->modified = false;
        book->errors->text.clear();
        return book;
    }
    if (items.size() < 2 || items.front().tag != kBook || items.front().payload.size() != 1 ||
        items.back().tag != kEnd)
        throw Damaged(name);

    std::vector<std::string> names;
    size_t cells = 0;
    for (const Item& item : items) {
        if (item.tag == kSheet)
            names.emplace_back(item.payload);
        else if (item.tag == kCell)
            ++cells;
    }
    if (names.empty())
        throw Damaged(name);
    if (cells > MaxWorkbookCells())  // as an .xlsx of as many cells would be
        throw ExcelError(Msg(xl::kTooManyCellsPattern, {name, std::to_string(MaxWorkbookCells())}));
    auto book = ReadPackage(BlankWorkbookParts(names), name);
    book->date1904 = items.front().payload[0] != '\0';
    if (book->date1904)  // so that the saved workbook counts its dates as this one did
        book->workbookXml.document_element().prepend_child("workbookPr").append_attribute("date1904") = "1";
    int sheet = -1;
    for (const Item& item : items) {
        if (item.tag == kSheet) {
            ++sheet;
            continue;
        }
        if (item.tag != kCell)
            continue;
        if (sheet < 0 || item.payload.size() < kCellHead)
            throw Damaged(name);
        const int col = static_cast<int>(GetU32(item.payload, 0));
        const int row = static_cast<int>(GetU32(item.payload, 4));
        const auto type = static_cast<CellType>(item.payload[8]);
        const auto kind = static_cast<DateKind>(item.payload[9]);
        const bool formula = item.payload[10] != 0;
        const std::string_view text = item.payload.substr(kCellHead);
        if (!ValidCell(col, row) || (type != CellType::Number && type != CellType::Text &&
                                     type != CellType::Bool && type != CellType::Error))
            throw Damaged(name);
        if (kind != DateKind::None && kind != DateKind::Date && kind != DateKind::DateTime &&
            kind != DateKind::Time)
            throw Damaged(name);
        if (!IsValidUtf8(text) || text.size() > 4 * 32767)
            throw Damaged(name);
        Sheet& target = *book->sheets[static_cast<size_t>(sheet)];
        Cell& cell = target.At(col, row);
        cell.type = type;
        std::memcpy(&cell.number, item.payload.data() + 11, sizeof cell.number);
        if (type == CellType::Text || type == CellType::Error)
            cell.text = book->AddString(text);
        if (kind != DateKind::None)
            cell.style = book->DateStyle(0, kind);
        if (formula) {
            // The reader keeps no formula texts: every result points at one formula of unknown text.
            if (target.formulas.empty())
                target.formulas.push_back(Formula{});
            cell.formula = 1;
        }
    }
    book->modified = false;
    book->errors->text.clear();
    return book;
}

std::shared_ptr<Workbook> ReadXlsIsolated(const std::string& path, const std::string& bytes,
                                          const std::string& name, const ReaderLimits& limits,
                                          const std::string& reader) {
    (void)bytes;  // the reader reads the file itself, from the descriptor it is given
    const std::string program = reader.empty() ? ReaderProgram() : reader;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec))
        throw ExcelError(Msg("找不到读取.xls文件的程序[%s]，请重新安装本软件。", {program}));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ExcelError(Msg(xl::kFileMissingPattern, {name}));
    std::string frames = RunReader(program, fd, name, limits);
    ::close(fd);
    if (frames.empty())
        throw Damaged(name);
    auto book = WorkbookFromFrames(frames, name);
    book->sourcePath = path;
    return book;
}

}  // namespace kwo::xl
