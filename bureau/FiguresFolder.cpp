#include "bureau/FiguresFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "bureau/BureauTexts.h"
#include "bureau/JournalDamage.h"
#include "bureau/KeptFiles.h"
#include "transport/BureauScheme.h"

namespace kwo::localbureau {

namespace {

constexpr const char* kWriting = ".writing";

// The trailing line of a file of rows: what it names and says of its rows.
struct Trailer {
    std::string wysbh;
    uint64_t bytes = 0;
    std::string crc;
};

std::string TrailerLine(const std::string& wysbh, uint64_t bytes, unsigned long crc) {
    return CheckedLine(nlohmann::json{{"figures", wysbh}, {"bytes", bytes}, {"crc", CrcHex(crc)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Why the file at `path` is not the rows it should be; empty when they are whole.
std::string Damage(const std::string& path, const std::string& wysbh, uint64_t bytes,
                   const std::string& crc) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "不见了";
    struct stat st {};
    std::string why;
    if (::fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) <= bytes) {
        why = "被截短了";
    } else {
        // The rows, read a piece at a time against their CRC, then the trailing line.
        unsigned long sum = 0;
        std::string piece(size_t{1} << 20, '\0');
        for (uint64_t at = 0; at < bytes && why.empty();) {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(piece.size(), bytes - at));
            const ssize_t got = ::pread(fd, piece.data(), want, static_cast<off_t>(at));
            if (got <= 0) {
                why = "无法读出";
                break;
            }
            sum = Crc32(sum, std::string_view(piece.data(), static_cast<size_t>(got)));
            at += static_cast<uint64_t>(got);
        }
        std::string tail(static_cast<size_t>(static_cast<uint64_t>(st.st_size) - bytes), '\0');
        nlohmann::json j;
        if (why.empty() &&
            (tail.size() > 4096 ||
             ::pread(fd, tail.data(), tail.size(), static_cast<off_t>(bytes)) !=
                 static_cast<ssize_t>(tail.size()) ||
             !tail.ends_with('\n') ||
             ReadLine(std::string_view(tail).substr(0, tail.size() - 1), j) != LineForm::Checked))
            why = kChecksumMismatchText;
        else if (why.empty() && (j.value("figures", "") != wysbh || j.value("bytes", uint64_t{0}) != bytes ||
                                 j.value("crc", "") != crc))
            why = "不是该申报的数据";
        else if (why.empty() && CrcHex(sum) != crc)
            why = kChecksumMismatchText;
    }
    ::close(fd);
    return why;
}

}  // namespace

std::string FiguresFileName(const std::string& wysbh, std::string_view extension) {
    return bureau::Md5Hex(wysbh) + std::string(extension);
}

FiguresFolder::FiguresFolder(std::string dataFolder)
    : dataFolder_(std::move(dataFolder)), folder_(dataFolder_ + "/figures") {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec || ::chmod(folder_.c_str(), 0700) != 0)
        throw std::runtime_error("cannot make the folder " + folder_);
    if (const std::string before = SetAsideIn(folder_, ""); !before.empty())
        throw JournalDamage(
            "数据目录中有一个搁置的损坏申报数据文件" + before +
            "，本地税务局不会启动，以免其所属的已受理申报的数据丢失；恢复的办法见本地税务局的说明"
            "（LocalBureau.md）。");
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.path().filename().string().ends_with(kWriting))
            std::filesystem::remove(entry.path(), ec);
}

std::string FiguresFolder::Refusal() const {
    return UnwritableFolderText(dataFolder_);
}

FiguresFolder::Writing::~Writing() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!path_.empty())
        ::unlink(path_.c_str());
}

void FiguresFolder::Writing::Add(std::string_view rows) {
    if (error_ != 0 || rows.empty())
        return;
    if (!WriteAll(fd_, rows)) {
        error_ = errno;
        return;
    }
    crc_ = Crc32(crc_, rows);
    bytes_ += rows.size();
}

std::unique_ptr<FiguresFolder::Writing> FiguresFolder::Begin() const {
    std::unique_ptr<Writing> writing(new Writing());
    std::string pattern = folder_ + "/rows-XXXXXX" + kWriting;
    const int fd = ::mkostemps(pattern.data(), static_cast<int>(std::strlen(kWriting)), O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error(Refusal());
    ::fchmod(fd, 0600);
    writing->fd_ = fd;
    writing->path_ = pattern;
    return writing;
}

void FiguresFolder::Finish(Writing& writing, const std::string& wysbh, DeclaredFigures& figures,
                           std::string_view extension) const {
    if (writing.error_ == 0 && !WriteAll(writing.fd_, TrailerLine(wysbh, writing.bytes_, writing.crc_)))
        writing.error_ = errno;
    if (writing.error_ == 0 && ::fdatasync(writing.fd_) != 0)
        writing.error_ = errno;
    if (writing.error_ != 0) {
        std::fprintf(stderr, "本地税务局未能写入申报数据%s：%s\n", writing.path_.c_str(),
                     std::strerror(writing.error_));
        throw std::runtime_error(Refusal());
    }
    figures.rows.clear();
    figures.rowsFile = folder_ + "/" + FiguresFileName(wysbh, extension);
    figures.rowsBytes = writing.bytes_;
    figures.rowsCrc = CrcHex(writing.crc_);
}

void FiguresFolder::Keep(Writing& writing, const DeclaredFigures& figures) const {
    if (::rename(writing.path_.c_str(), figures.rowsFile.c_str()) != 0) {
        std::fprintf(stderr, "本地税务局未能写入申报数据%s：%s\n", figures.rowsFile.c_str(),
                     std::strerror(errno));
        throw std::runtime_error(Refusal());
    }
    writing.path_.clear();
    SyncFolderOf(figures.rowsFile);
}

void FiguresFolder::Store(const std::string& wysbh, DeclaredFigures& figures) const {
    const std::string rows = std::move(figures.rows);
    std::unique_ptr<Writing> writing = Begin();
    writing->Add(rows);
    Finish(*writing, wysbh, figures);
    Keep(*writing, figures);
}

bool FiguresFolder::Intact(const std::string& wysbh, const std::string& name, uint64_t bytes,
                           const std::string& crc, DeclaredFigures& figures,
                           std::string_view extension) const {
    const std::string path = folder_ + "/" + FiguresFileName(wysbh, extension);
    if (name != FiguresFileName(wysbh, extension) || !Damage(path, wysbh, bytes, crc).empty())
        return false;
    figures.rows.clear();
    figures.rowsFile = path;
    figures.rowsBytes = bytes;
    figures.rowsCrc = crc;
    return true;
}

void FiguresFolder::TakeUp(const std::string& wysbh, const std::string& name, uint64_t bytes,
                           const std::string& crc, DeclaredFigures& figures) const {
    // Only a name the folder gives: a snapshot never points outside it.
    const std::string path = folder_ + "/" + FiguresFileName(wysbh);
    const std::string why =
        name != FiguresFileName(wysbh) ? "不是该申报的数据" : Damage(path, wysbh, bytes, crc);
    if (!why.empty()) {
        std::string aside;
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            aside = SetAsideFile(path);
        throw JournalDamage("本地税务局的申报数据文件" + path + why + "，它是快照中已受理的申报" + wysbh +
                            "的数据。" + (aside.empty() ? std::string() : MovedAsideText(aside)) +
                            kWillNotStartText);
    }
    figures.rows.clear();
    figures.rowsFile = path;
    figures.rowsBytes = bytes;
    figures.rowsCrc = crc;
}

}  // namespace kwo::localbureau
