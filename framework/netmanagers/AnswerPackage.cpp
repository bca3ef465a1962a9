/*
 * Packs request files into a zip file on disk and unpacks an answer's zip from memory into a
 * folder. Both directions put entry names through the same check. Unpacking first walks the whole
 * directory of the archive, judging count, names and declared sizes, and only then writes files,
 * counting the bytes again as they are inflated. When a file cannot be written or inflated, the
 * files already written by that call are removed, so the caller gets either the full list or an
 * empty one.
 */
#include "framework/netmanagers/AnswerPackage.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <memory>

namespace kwo {

namespace {

namespace fs = std::filesystem;

// Discards instead of closing: the archive is only read, so there is nothing to write back.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string ZipReason(zip_t* z) {
    return z ? zip_strerror(z) : "";
}

// Removal errors are ignored, so the caller still gets the reason of the first failure. Folders
// created for the files are left in place.
void RemoveAll(const std::vector<std::string>& files) {
    std::error_code ec;
    for (const auto& f : files)
        fs::remove(f, ec);
}

}  // namespace

// Accepts relative names made of plain steps, such as "a/b.xml". Refuses "/a", "a//b", "../a", and
// names with a backslash, a colon or a control character.
bool IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/')
        return false;
    for (char c : name)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return false;
    size_t start = 0;
    // The bound includes size() so that a trailing slash counts: for "a/" start becomes 2, the
    // last step is empty and the name is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        std::string_view step = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (step.empty() || step == "." || step == "..")
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

bool WritePackage(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& zipFile,
                  std::string& error) {
    int code = 0;
    // ZIP_TRUNCATE drops the entries of an archive that already exists under this name.
    zip_t* z = zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        error = "无法创建压缩文件[" + zipFile + "]。";
        return false;
    }
    for (const auto& [name, file] : entries) {
        if (!IsSafeEntryName(name)) {
            zip_discard(z);
            error = "请求文件名[" + name + "]不合法。";
            return false;
        }
        zip_source_t* src = zip_source_file(z, file.c_str(), 0, -1);
        // Once added, the source belongs to the archive; only a source that was not added is freed
        // here.
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src)
                zip_source_free(src);
            error = "请求文件[" + file + "]不能加入压缩包：" + ZipReason(z);
            zip_discard(z);
            return false;
        }
    }
    // libzip reads the source files and writes the archive here, so they must exist until this
    // returns. A failed close leaves the handle open, hence the discard.
    if (zip_close(z) != 0) {
        error = "压缩请求文件失败：" + ZipReason(z);
        zip_discard(z);
        return false;
    }
    return true;
}

bool UnpackPackage(const std::string& zipBytes, const std::string& folder, const PackageLimits& limits,
                   std::vector<std::string>& files, std::string& error) {
    files.clear();
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The buffer is used without a copy, so zipBytes has to outlive z, which it does as the
    // caller's string.
    zip_source_t* src = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &zerr);
    std::unique_ptr<zip_t, ZipCloser> z(src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr)
                                            : nullptr);
    // Opening takes over the source only when it succeeds; after a failure it is still ours to
    // free.
    if (!z) {
        if (src)
            zip_source_free(src);
        zip_error_fini(&zerr);
        error = "税务机关返回的数据包不是有效的压缩文件。";
        return false;
    }
    zip_error_fini(&zerr);

    // Every name and the declared sizes first, so that a hostile package writes nothing at all.
    zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count > limits.maxFiles) {
        error = "税务机关返回的数据包文件过多（" + std::to_string(count) + "个），已拒绝接收。";
        return false;
    }
    int64_t declared = 0;
    std::vector<std::pair<zip_uint64_t, std::string>> wanted;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME)) {
            error = "税务机关返回的数据包已损坏。";
            return false;
        }
        std::string name = st.name;
        if (name.ends_with('/'))  // a folder entry: the folder comes with its files
            continue;
        if (!IsSafeEntryName(name)) {
            error = "税务机关返回的数据包含有不合法的文件名[" + name + "]，已拒绝接收。";
            return false;
        }
        declared += static_cast<int64_t>(st.size);
        // The sum covers the whole package: with a limit of 100, entries of 60 and 40 pass, 60 and
        // 41 do not.
        if (declared > limits.maxBytes) {
            error = "税务机关返回的数据包超过了允许的大小，已拒绝接收。";
            return false;
        }
        wanted.emplace_back(static_cast<zip_uint64_t>(i), name);
    }

    // The declared sizes may lie: the bytes actually inflated count as well.
    int64_t written = 0;
    std::vector<char> buffer(64 * 1024);
    for (const auto& [index, name] : wanted) {
        fs::path target = fs::path(folder) / name;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        // O_EXCL|O_NOFOLLOW: a repeated name or a planted link is never written through.
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            RemoveAll(files);
            files.clear();
            error = "税务机关返回的数据包中的文件[" + name + "]不能写入。";
            return false;
        }
        // Listed before it is inflated, so that a failure halfway removes this partial file too.
        files.push_back(target.string());
        std::unique_ptr<zip_file_t, FileCloser> in(zip_fopen_index(z.get(), index, 0));
        bool ok = in != nullptr;
        while (ok) {
            zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            written += n;
            if (written > limits.maxBytes) {
                ::close(fd);
                RemoveAll(files);
                files.clear();
                error = "税务机关返回的数据包超过了允许的大小，已拒绝接收。";
                return false;
            }
            // A short write counts as a failure, like a read error.
            ok = ::write(fd, buffer.data(), static_cast<size_t>(n)) == n;
        }
        ::close(fd);
        if (!ok) {
            RemoveAll(files);
            files.clear();
            error = "税务机关返回的数据包已损坏，文件[" + name + "]不能解压。";
            return false;
        }
    }
    return true;
}

}  // namespace kwo
