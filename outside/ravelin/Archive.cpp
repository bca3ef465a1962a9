#include "outside/ravelin/Archive.h"

#include <zip.h>
#include <zlib.h>

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

#include "framework/core/TextCodec.h"
#include "outside/ravelin/ChunkedDeflate.h"

namespace kwo::ravelin {

namespace fs = std::filesystem;

namespace {

// Entries smaller than this are never judged by their ratio: small runs of one byte shrink very well.
constexpr zip_uint64_t kRatioFloor = 1 << 20;

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

ZipHandle OpenZip(const fs::path& file, int flags) {
    int code = 0;
    ZipHandle z(zip_open(file.c_str(), flags, &code));
    if (!z)
        throw std::runtime_error("打开压缩文件[" + file.string() + "]失败：" + ZipErrorText(code));
    return z;
}

// Entry names are UTF-8 when the archive says so; archives made on Chinese Windows hold GBK names.
std::string DecodedName(const std::string& raw) {
    if (IsValidUtf8(raw))
        return raw;
    if (auto utf8 = GbkToUtf8(raw))
        return *utf8;
    return raw;
}

uint32_t Le(std::string_view b, size_t at, int width) {
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// libzip hands names out as C strings, so a name with a NUL inside ("ok\0../../x") would look harmless:
// the central directory's own name lengths tell.
bool CentralNamesHoldNul(std::string_view zip) {
    if (zip.size() < 22)
        return false;
    size_t eocd = std::string_view::npos;
    for (size_t at = zip.size() - 22;; --at) {
        if (Le(zip, at, 4) == 0x06054b50) {
            eocd = at;
            break;
        }
        if (at == 0 || zip.size() - at > 22 + 65535)
            break;
    }
    if (eocd == std::string_view::npos)
        return false;
    size_t at = Le(zip, eocd + 16, 4);
    const size_t entries = Le(zip, eocd + 10, 2);
    for (size_t i = 0; i < entries && at + 46 <= zip.size() && Le(zip, at, 4) == 0x02014b50; ++i) {
        const size_t nameLength = Le(zip, at + 28, 2);
        if (at + 46 + nameLength > zip.size())
            return false;
        if (zip.substr(at + 46, nameLength).find('\0') != std::string_view::npos)
            return true;
        at += 46 + nameLength + Le(zip, at + 30, 2) + Le(zip, at + 32, 2);
    }
    return false;
}

struct Entry {
    zip_uint64_t index;
    std::string name;  // without the trailing '/' of a folder
    bool folder;
    zip_uint64_t size;
};

std::string FirstStep(const std::string& name) {
    return name.substr(0, name.find('/'));
}

// A name short enough for a message.
std::string Shown(const std::string& name) {
    return name.size() <= 80 ? name : name.substr(0, 60) + "…";
}

constexpr const char* kStagingPrefix = ".unpack-";

// A staging folder is ".unpack-<pid>-XXXXXX"; one whose process is gone was left by an unpack that was
// killed, and would stay for good.
void RemoveStaleStaging(const fs::path& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(kStagingPrefix) || !e.is_directory(ec))
            continue;
        const long pid =
            std::strtol(name.c_str() + std::char_traits<char>::length(kStagingPrefix), nullptr, 10);
        if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH))
            continue;
        std::error_code ignored;
        fs::remove_all(e.path(), ignored);
    }
}

}  // namespace

bool IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/')
        return false;
    for (char c : name)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    size_t start = 0;
    while (true) {
        size_t end = name.find('/', start);
        std::string_view step = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (step.empty() || step == "." || step == ".." || step.size() > 255)
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

namespace {

// From this size a file is deflated in chunks on several threads (ChunkedDeflate.h): a declaration's
// documents of a hundred thousand payees are some 200 MB.
constexpr uintmax_t kChunksFrom = uintmax_t{16} << 20;
constexpr size_t kChunkBytes = size_t{4} << 20;
// Threads beside the caller's: a share of the machine, which the client shares with the clerk's others.
constexpr unsigned kMostThreads = 4;
// libzip's own default is the strongest level, which takes twice as long on a declaration's documents
// for an archive a twentieth smaller; zlib's usual level is the balance.
constexpr int kLevel = 6;

unsigned DeflateThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

// A libzip source of bytes deflated already: libzip copies them into the archive as they stand.
zip_int64_t DeflatedSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<std::pair<const DeflatedFile*, zip_uint64_t>*>(state);
    const DeflatedFile& file = *source->first;
    switch (command) {
        case ZIP_SOURCE_OPEN:
            source->second = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const zip_uint64_t n = std::min<zip_uint64_t>(length, file.bytes.size() - source->second);
            std::memcpy(data, file.bytes.data() + source->second, n);
            source->second += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
            st->size = file.size;
            st->comp_size = file.bytes.size();
            st->comp_method = ZIP_CM_DEFLATE;
            st->crc = file.crc;
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return 2 * sizeof(int);
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
    }
}

}  // namespace

std::unique_ptr<ChunkedDeflater> EntryDeflater() {
    return std::make_unique<ChunkedDeflater>(kLevel, kChunkBytes, DeflateThreads());
}

void ZipFiles(const std::vector<fs::path>& files, const fs::path& zipFile,
              const std::vector<WrittenDeflated>& written) {
    if (files.empty())
        throw std::runtime_error("没有要压缩的文件。");
    std::set<std::string> names;
    for (const fs::path& f : files) {
        if (!fs::is_regular_file(f))
            throw std::runtime_error(kFileToCompressPrefix + f.string() + "]不存在。");
        if (!names.insert(f.filename().string()).second)
            throw std::runtime_error("要压缩的文件中有重名的文件[" + f.filename().string() + "]。");
    }
    // The large files deflated before the archive is written, held until it is closed.
    std::list<DeflatedFile> deflated;
    std::list<std::pair<const DeflatedFile*, zip_uint64_t>> sources;
    auto writtenOf = [&written](const fs::path& f) -> const DeflatedFile* {
        for (const WrittenDeflated& w : written)
            if (w.file.lexically_normal() == f.lexically_normal())
                return &w.deflated;
        return nullptr;
    };
    // libzip writes beside the target and renames at close, so a failed run leaves no half archive.
    ZipHandle z = OpenZip(zipFile, ZIP_CREATE | ZIP_TRUNCATE);
    for (const fs::path& f : files) {
        std::error_code ec;
        zip_source_t* src = nullptr;
        const uintmax_t size = fs::file_size(f, ec);
        if (size >= kChunksFrom && !ec) {
            const DeflatedFile* already = writtenOf(f);
            // A file of another size than was deflated has changed since: it is read again, so that the
            // archive holds what the file holds.
            if (!already || already->size != size) {
                deflated.push_back(DeflateInChunks(f, kLevel, kChunkBytes, DeflateThreads()));
                already = &deflated.back();
            }
            sources.emplace_back(already, 0);
            src = zip_source_function(z.get(), DeflatedSource, &sources.back());
        } else {
            src = zip_source_file(z.get(), f.c_str(), 0, -1);
        }
        const zip_int64_t index =
            src ? zip_file_add(z.get(), f.filename().c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (src)
                zip_source_free(src);
            throw std::runtime_error("压缩文件[" + f.string() + "]失败：" + zip_strerror(z.get()));
        }
        // A file deflated in chunks already is of the same method: libzip copies it as it stands.
        if (zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kLevel) != 0)
            throw std::runtime_error("压缩文件[" + f.string() + "]失败：" + zip_strerror(z.get()));
    }
    if (zip_close(z.get()) != 0)
        throw std::runtime_error("写入压缩文件[" + zipFile.string() + "]失败：" + zip_strerror(z.get()));
    z.release();
}

std::string ZipInMemory(const std::vector<std::pair<std::string, std::string>>& entries, Packing packing) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = src ? zip_open_from_source(src, ZIP_TRUNCATE, &err) : nullptr;
    if (!za) {
        if (src)
            zip_source_free(src);
        zip_error_fini(&err);
        throw std::runtime_error("创建压缩数据失败。");
    }
    // The source outlives the archive: its buffer holds the result after the close.
    zip_source_keep(src);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(src, zip_source_free);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* entry = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = entry ? zip_file_add(za, name.c_str(), entry, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (entry)
                zip_source_free(entry);
            zip_discard(za);
            throw std::runtime_error("压缩[" + name + "]失败。");
        }
        // Deflate's quickest level: libzip packs at its slowest unless told.
        if (packing != Packing::Smallest &&
            zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) != 0) {
            zip_discard(za);
            throw std::runtime_error("压缩[" + name + "]失败。");
        }
    }
    if (zip_close(za) != 0) {
        zip_discard(za);
        throw std::runtime_error(kCompressFailureText);
    }
    std::string out;
    if (zip_source_open(src) != 0)
        throw std::runtime_error("读取压缩数据失败。");
    zip_source_seek(src, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(src);
    zip_source_seek(src, 0, SEEK_SET);
    out.resize(static_cast<size_t>(std::max<zip_int64_t>(size, 0)));
    const zip_int64_t read = zip_source_read(src, out.data(), out.size());
    zip_source_close(src);
    if (read != static_cast<zip_int64_t>(out.size()))
        throw std::runtime_error("读取压缩数据失败。");
    return out;
}

namespace {

// The fixed part of a zip's local header, before the entry's name.
constexpr size_t kLocalHeader = 30;

void PutLittle(std::string& out, size_t at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

void AppendLittle(std::string& out, uint64_t value, int bytes) {
    out.append(static_cast<size_t>(bytes), '\0');
    PutLittle(out, out.size() - static_cast<size_t>(bytes), value, bytes);
}

}  // namespace

struct ZipStream::Deflater {
    z_stream z{};
};

ZipStream::ZipStream(std::string name) : name_(std::move(name)), deflater_(std::make_unique<Deflater>()) {
    // Deflate's quickest level, as a quickly packed archive has it; raw, as a zip entry holds it.
    if (deflateInit2(&deflater_->z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("压缩初始化失败。");
    crc_ = crc32(0L, Z_NULL, 0);
    // The local header is filled in once the entry's size and checksum are known.
    out_.assign(kLocalHeader + name_.size(), '\0');
}

ZipStream::~ZipStream() {
    deflateEnd(&deflater_->z);
}

void ZipStream::Deflate(std::string_view bytes, int flush) {
    z_stream& z = deflater_->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    do {
        const size_t room = std::max<size_t>(bytes.size() / 2, size_t{1} << 16);
        const size_t at = out_.size();
        out_.resize(at + room);
        z.next_out = reinterpret_cast<Bytef*>(out_.data() + at);
        z.avail_out = static_cast<uInt>(room);
        rc = deflate(&z, flush);
        out_.resize(out_.size() - z.avail_out);
        if (rc == Z_STREAM_ERROR)
            throw std::runtime_error("压缩失败。");
    } while (z.avail_in > 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
}

void ZipStream::Add(std::string_view bytes) {
    // zlib takes at most a uInt at a time.
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, size_t{1} << 30);
        crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
        size_ += piece.size();
        Deflate(piece, Z_NO_FLUSH);
        bytes.remove_prefix(piece.size());
    }
}

std::string ZipStream::Finish() {
    Deflate({}, Z_FINISH);
    const uint64_t packed = out_.size() - kLocalHeader - name_.size();
    if (size_ > 0xffffffffULL || packed > 0xffffffffULL)
        throw std::runtime_error("压缩[" + name_ + "]失败：内容超过了4GB。");
    // Version 2.0, names in UTF-8, deflated, 1980-01-01 00:00.
    constexpr uint16_t kVersion = 20, kUtf8 = 0x0800, kDeflated = 8, kTime = 0, kDate = (1 << 5) | 1;
    PutLittle(out_, 0, 0x04034b50, 4);
    PutLittle(out_, 4, kVersion, 2);
    PutLittle(out_, 6, kUtf8, 2);
    PutLittle(out_, 8, kDeflated, 2);
    PutLittle(out_, 10, kTime, 2);
    PutLittle(out_, 12, kDate, 2);
    PutLittle(out_, 14, crc_, 4);
    PutLittle(out_, 18, packed, 4);
    PutLittle(out_, 22, size_, 4);
    PutLittle(out_, 26, name_.size(), 2);
    PutLittle(out_, 28, 0, 2);
    out_.replace(kLocalHeader, name_.size(), name_);
    const uint64_t directory = out_.size();
    AppendLittle(out_, 0x02014b50, 4);
    AppendLittle(out_, kVersion, 2);  // made by
    AppendLittle(out_, kVersion, 2);  // needed
    AppendLittle(out_, kUtf8, 2);
    AppendLittle(out_, kDeflated, 2);
    AppendLittle(out_, kTime, 2);
    AppendLittle(out_, kDate, 2);
    AppendLittle(out_, crc_, 4);
    AppendLittle(out_, packed, 4);
    AppendLittle(out_, size_, 4);
    AppendLittle(out_, name_.size(), 2);
    AppendLittle(out_, 0, 2);  // extra field
    AppendLittle(out_, 0, 2);  // comment
    AppendLittle(out_, 0, 2);  // disk
    AppendLittle(out_, 0, 2);  // internal attributes
    AppendLittle(out_, 0, 4);  // external attributes
    AppendLittle(out_, 0, 4);  // where its local header begins
    out_ += name_;
    const uint64_t directorySize = out_.size() - directory;
    AppendLittle(out_, 0x06054b50, 4);
    AppendLittle(out_, 0, 2);
    AppendLittle(out_, 0, 2);
    AppendLittle(out_, 1, 2);
    AppendLittle(out_, 1, 2);
    AppendLittle(out_, directorySize, 4);
    AppendLittle(out_, directory, 4);
    AppendLittle(out_, 0, 2);
    out_.shrink_to_fit();
    return std::move(out_);
}

std::vector<fs::path> UnpackArchive(std::string_view zipBytes, const fs::path& folder,
                                    const UnpackLimits& limits, const std::string& what,
                                    const std::string& refused) {
    auto refuse = [&](const std::string& why) {
        return std::runtime_error(what + why + "，" + refused + "。");
    };
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &zerr);
    ZipHandle z(src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr) : nullptr);
    zip_error_fini(&zerr);
    if (!z) {
        if (src)
            zip_source_free(src);
        throw std::runtime_error(what + "不是有效的压缩文件。");
    }

    // Everything that can be judged without inflating is judged before anything is written.
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count > limits.maxFiles)
        throw refuse("中的文件过多（" + std::to_string(count) + "个）");
    if (CentralNamesHoldNul(zipBytes))
        throw refuse("中的文件名含有空字符，不安全");
    std::vector<Entry> entries;
    std::set<std::string> files, folders;  // by letter case folded, as Windows would see them
    int64_t declared = 0;
    std::string ratioFault;  // told once the sizes passed: they are the plainer reason
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        const char* raw = zip_get_name(z.get(), index, ZIP_FL_ENC_RAW);
        if (!raw || zip_stat_index(z.get(), index, 0, &st) != 0)
            throw std::runtime_error(what + "已损坏。");
        std::string name = DecodedName(raw);
        const bool isFolder = name.ends_with('/');
        if (isFolder)
            name.pop_back();
        // The raw bytes count too: a GBK name may hide a backslash in its second byte.
        if (!IsSafeEntryName(name) || std::string_view(raw).find('\\') != std::string_view::npos)
            throw refuse("中的文件名[" + name + "]不安全");
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(z.get(), index, 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX) {
            const mode_t type = (attributes >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR)
                throw refuse("中的[" + name + "]不是普通文件");
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            throw refuse("中的文件[" + name + "]已加密");
        const std::string key = AsciiLower(name);
        for (size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1))
            folders.insert(key.substr(0, slash));
        if (isFolder) {
            folders.insert(key);
        } else {
            if (!files.insert(key).second)
                throw refuse("中有重名的文件[" + name + "]");
            declared += static_cast<int64_t>(st.size);
            if (declared > limits.maxBytes)
                throw refuse("解压后超过了允许的大小");
            // The absolute caps hold anyway; a ratio no real document reaches marks a bomb early.
            const zip_uint64_t packed =
                (st.valid & ZIP_STAT_COMP_SIZE) ? std::max<zip_uint64_t>(st.comp_size, 1) : 1;
            if (ratioFault.empty() && st.size > kRatioFloor &&
                st.size / packed > static_cast<zip_uint64_t>(limits.maxRatio))
                ratioFault =
                    "中的文件[" + Shown(name) + "]压缩比过高（" + std::to_string(st.size / packed) + "倍）";
        }
        // The staging folder's name and the target's take a share of what a path may hold.
        if (folder.string().size() + name.size() + 32 >= PATH_MAX)
            throw refuse("中的文件[" + Shown(name) + "]的路径过长");
        entries.push_back({index, std::move(name), isFolder, st.size});
    }
    for (const std::string& f : files)
        if (folders.contains(f))
            throw refuse("中的[" + f + "]既是文件又是文件夹");
    if (!ratioFault.empty())
        throw refuse(ratioFault);

    const bool madeFolder = !fs::exists(folder);
    std::error_code made;
    fs::create_directories(folder, made);
    if (made)
        throw std::runtime_error("无法在[" + folder.string() + "]中解压文件。");
    RemoveStaleStaging(folder);
    std::string pattern = (folder / (kStagingPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("无法在[" + folder.string() + "]中解压文件。");
    const fs::path staging = pattern;
    auto discard = [&] {
        std::error_code ec;
        fs::remove_all(staging, ec);
        if (madeFolder)
            fs::remove(folder, ec);  // only when empty again: it was ours
    };
    try {
        int64_t inflated = 0;
        std::vector<char> buffer(64 * 1024);
        for (const Entry& e : entries) {
            const fs::path target = staging / e.name;
            if (e.folder) {
                fs::create_directories(target);
                continue;
            }
            fs::create_directories(target.parent_path());
            std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(z.get(), e.index, 0));
            const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0)
                throw std::runtime_error("无法写入文件[" + target.string() + "]。");
            uint64_t mine = 0;
            bool ok = in != nullptr;
            while (ok) {
                const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
                if (n <= 0) {
                    ok = n == 0 && mine == e.size;
                    break;
                }
                mine += static_cast<uint64_t>(n);
                inflated += n;
                if (mine > e.size || inflated > limits.maxBytes) {  // the declared sizes lied
                    ::close(fd);
                    throw refuse("解压后超过了允许的大小");
                }
                ok = ::write(fd, buffer.data(), static_cast<size_t>(n)) == n;
            }
            if (::close(fd) != 0 || !ok)
                throw std::runtime_error(what + "已损坏，文件[" + e.name + "]不能解压。");
        }

        // Into place, step by step; a name that is already there undoes the steps before it.
        std::vector<std::string> tops;
        for (const Entry& e : entries)
            if (std::string top = FirstStep(e.name); std::find(tops.begin(), tops.end(), top) == tops.end())
                tops.push_back(top);
        for (size_t i = 0; i < tops.size(); ++i) {
            if (::renameat2(AT_FDCWD, (staging / tops[i]).c_str(), AT_FDCWD, (folder / tops[i]).c_str(),
                            RENAME_NOREPLACE) != 0) {
                for (size_t back = 0; back < i; ++back)
                    ::rename((folder / tops[back]).c_str(), (staging / tops[back]).c_str());
                throw std::runtime_error("[" + (folder / tops[i]).string() + "]已存在，" + what + "未解压。");
            }
        }
        fs::remove(staging);
    } catch (const fs::filesystem_error& e) {
        discard();
        throw std::runtime_error(what + "不能解压：文件[" + Shown(e.path1().string()) + "]无法写入（" +
                                 std::to_string(e.code().value()) + "），" + refused + "。");
    } catch (...) {
        discard();
        throw;
    }
    std::vector<fs::path> written;
    for (const Entry& e : entries)
        if (!e.folder)
            written.push_back(folder / e.name);
    return written;
}

std::vector<fs::path> UnzipFile(const fs::path& zipFile, const fs::path& folder, const UnpackLimits& limits) {
    const std::string what = "压缩文件[" + zipFile.string() + "]";
    std::error_code ec;
    if (!fs::is_regular_file(zipFile, ec))
        throw std::runtime_error(what + "不存在。");
    // An archive is never larger than what it may unpack to, give or take its directory.
    if (static_cast<int64_t>(fs::file_size(zipFile, ec)) > limits.maxBytes + (1 << 20))
        throw std::runtime_error(what + "超过了允许的大小，已拒绝解压。");
    std::ifstream in(zipFile, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof())
        throw std::runtime_error("读取" + what + "失败。");
    return UnpackArchive(bytes, folder, limits, what);
}

std::string GZip(std::string_view bytes, Packing packing) {
    z_stream s{};
    const int level = packing == Packing::Quick ? 1 : Z_DEFAULT_COMPRESSION;
    const int strategy = packing == Packing::Unrepeated ? Z_HUFFMAN_ONLY : Z_DEFAULT_STRATEGY;
    if (deflateInit2(&s, level, Z_DEFLATED, 15 + 16, 8, strategy) != Z_OK)
        throw std::runtime_error("压缩初始化失败。");
    std::string out(deflateBound(&s, static_cast<uLong>(bytes.size())), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    s.avail_in = static_cast<uInt>(bytes.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("压缩失败。");
    return out;
}

std::string GUnzip(std::string_view gzipped, size_t maxBytes) {
    z_stream s{};
    if (inflateInit2(&s, 15 + 16) != Z_OK)
        throw std::runtime_error("解压初始化失败。");
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzipped.data()));
    s.avail_in = static_cast<uInt>(gzipped.size());
    std::string out;
    char buf[65536];
    int rc;
    do {
        s.next_out = reinterpret_cast<Bytef*>(buf);
        s.avail_out = sizeof buf;
        rc = inflate(&s, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&s);
            throw std::runtime_error("解压失败：内容不是有效的gzip数据。");
        }
        const size_t got = sizeof buf - s.avail_out;
        if (out.size() + got > maxBytes) {
            inflateEnd(&s);
            throw std::runtime_error("解压失败：内容解压后超过了" + std::to_string(maxBytes) +
                                     "字节的限制，已拒绝。");
        }
        out.append(buf, got);
    } while (rc != Z_STREAM_END && (s.avail_in > 0 || s.avail_out == 0));
    inflateEnd(&s);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("解压失败：gzip数据不完整。");
    return out;
}

}  // namespace kwo::ravelin
