#include "outside/ravelin/Archive.h"

#include <zip.h>
#include <zlib.h>

#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>

#include "framework/core/TextCodec.h"

namespace kwo::ravelin {

namespace fs = std::filesystem;

namespace {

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
std::string EntryName(zip_t* z, zip_uint64_t index) {
    const char* raw = zip_get_name(z, index, ZIP_FL_ENC_RAW);
    if (!raw)
        throw std::runtime_error("读取压缩文件内容失败。");
    std::string name = raw;
    if (IsValidUtf8(name))
        return name;
    if (auto utf8 = GbkToUtf8(name))
        return *utf8;
    return name;
}

}  // namespace

bool IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return false;
    if (name.front() == '/' || name.front() == '\\')
        return false;
    if (name.size() >= 2 && name[1] == ':')  // a drive letter
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

void ZipFiles(const std::vector<fs::path>& files, const fs::path& zipFile) {
    if (files.empty())
        throw std::runtime_error("没有要压缩的文件。");
    std::set<std::string> names;
    for (const fs::path& f : files) {
        if (!fs::is_regular_file(f))
            throw std::runtime_error("要压缩的文件[" + f.string() + "]不存在。");
        if (!names.insert(f.filename().string()).second)
            throw std::runtime_error("要压缩的文件中有重名的文件[" + f.filename().string() + "]。");
    }
    // libzip writes beside the target and renames at close, so a failed run leaves no half archive.
    ZipHandle z = OpenZip(zipFile, ZIP_CREATE | ZIP_TRUNCATE);
    for (const fs::path& f : files) {
        zip_source_t* src = zip_source_file(z.get(), f.c_str(), 0, -1);
        if (!src ||
            zip_file_add(z.get(), f.filename().c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src)
                zip_source_free(src);
            throw std::runtime_error("压缩文件[" + f.string() + "]失败：" + zip_strerror(z.get()));
        }
    }
    if (zip_close(z.get()) != 0)
        throw std::runtime_error("写入压缩文件[" + zipFile.string() + "]失败：" + zip_strerror(z.get()));
    z.release();
}

std::vector<fs::path> UnzipFile(const fs::path& zipFile, const fs::path& folder) {
    if (!fs::is_regular_file(zipFile))
        throw std::runtime_error("压缩文件[" + zipFile.string() + "]不存在。");
    ZipHandle z = OpenZip(zipFile, ZIP_RDONLY);
    zip_int64_t count = zip_get_num_entries(z.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        std::string name = EntryName(z.get(), static_cast<zip_uint64_t>(i));
        if (!IsSafeEntryName(name))
            throw std::runtime_error("压缩文件[" + zipFile.string() + "]中的文件名[" + name +
                                     "]不安全，已拒绝解压。");
        names.push_back(std::move(name));
    }

    fs::create_directories(folder);
    std::vector<fs::path> written;
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string& name = names[static_cast<size_t>(i)];
        std::string portable = name;
        for (char& c : portable)
            if (c == '\\')
                c = '/';
        fs::path target = folder / fs::path(portable).relative_path();
        if (portable.back() == '/') {
            fs::create_directories(target);
            continue;
        }
        fs::create_directories(target.parent_path());
        std::unique_ptr<zip_file_t, ZipFileCloser> in(
            zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0));
        if (!in)
            throw std::runtime_error("读取压缩文件中的[" + name + "]失败：" + zip_strerror(z.get()));
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("无法写入文件[" + target.string() + "]。");
        char buf[65536];
        zip_int64_t n;
        while ((n = zip_fread(in.get(), buf, sizeof buf)) > 0)
            out.write(buf, static_cast<std::streamsize>(n));
        if (n < 0)
            throw std::runtime_error("解压[" + name + "]失败：" + zip_file_strerror(in.get()));
        out.close();
        if (!out)
            throw std::runtime_error("写入文件[" + target.string() + "]失败。");
        written.push_back(target);
    }
    return written;
}

std::string GZip(std::string_view bytes) {
    z_stream s{};
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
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

std::string GUnzip(std::string_view gzipped) {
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
        out.append(buf, sizeof buf - s.avail_out);
    } while (rc != Z_STREAM_END && (s.avail_in > 0 || s.avail_out == 0));
    inflateEnd(&s);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("解压失败：gzip数据不完整。");
    return out;
}

}  // namespace kwo::ravelin
