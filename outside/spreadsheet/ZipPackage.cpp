#include "outside/spreadsheet/ZipPackage.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <memory>
#include <set>

#include "framework/core/TextCodec.h"
#include "outside/spreadsheet/FileAccess.h"
#include "outside/spreadsheet/SheetTexts.h"
#include "outside/spreadsheet/Workbook.h"

namespace kwo::xl {

namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

struct Entry {
    zip_uint64_t index;
    std::string name;
    size_t size;
};

Archive OpenArchive(const std::string& bytes, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* za = src ? zip_open_from_source(src, flags, &error) : nullptr;
    zip_error_fini(&error);
    if (src && !za)
        zip_source_free(src);
    return Archive(za, &zip_discard);
}

// The uncompressed bytes; false when they are not what the directory says.
bool ReadEntry(zip_t* za, const Entry& e, std::string& data) {
    zip_file_t* f = zip_fopen_index(za, e.index, 0);
    if (!f)
        return false;
    data.assign(e.size, '\0');
    zip_int64_t got = zip_fread(f, data.data(), data.size());
    char extra;
    zip_int64_t more = got == static_cast<zip_int64_t>(data.size()) ? zip_fread(f, &extra, 1) : 0;
    zip_fclose(f);
    return got == static_cast<zip_int64_t>(data.size()) && more == 0;
}

}  // namespace

std::map<std::string, std::string> ReadZip(const std::string& bytes, const std::string& displayName) {
    auto corrupt = [&] { return ExcelError(Msg(xl::kDamagedWorkbookPattern, {displayName})); };
    auto tooLarge = [&] { return ExcelError(Msg(xl::kTooLargePattern, {displayName})); };
    // Not ZIP_CHECKCONS: programs that write entries with a data descriptor leave their local headers
    // without the CRC and sizes, which that check refuses. Each entry's CRC is verified as it is read.
    Archive archive = OpenArchive(bytes, ZIP_RDONLY);
    if (!archive)
        throw corrupt();
    zip_t* za = archive.get();
    zip_int64_t n = zip_get_num_entries(za, 0);
    if (n < 0 || static_cast<size_t>(n) > kMaxEntries)
        throw corrupt();

    std::vector<Entry> entries;
    std::set<std::string> names;  // part names are equal whatever the letter case
    size_t total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            throw corrupt();
        std::string name = st.name;
        if (name.empty() || name.back() == '/')
            continue;  // folders
        // Two entries of one name: readers would disagree about which is the part.
        if (!names.insert(AsciiLower(name)).second)
            throw corrupt();
        if (st.size > kMaxEntryBytes || total + st.size > kMaxPackageBytes)
            throw tooLarge();
        total += static_cast<size_t>(st.size);
        entries.push_back({static_cast<zip_uint64_t>(i), std::move(name), static_cast<size_t>(st.size)});
    }

    // The largest entry (the worksheet, mostly) is unpacked here while another thread unpacks the rest.
    std::vector<std::string> data(entries.size());
    auto largest = std::max_element(entries.begin(), entries.end(),
                                    [](const Entry& a, const Entry& b) { return a.size < b.size; });
    size_t big = largest == entries.end() ? 0 : static_cast<size_t>(largest - entries.begin());
    auto readRest = [&](zip_t* archiveOfThread) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i != big && !ReadEntry(archiveOfThread, entries[i], data[i]))
                return false;
        }
        return true;
    };
    bool restOk = true;
    bool bigOk = true;
    if (total - (entries.empty() ? 0 : entries[big].size) > (size_t{1} << 20)) {
        auto rest = std::async(std::launch::async, [&] {
            Archive own = OpenArchive(bytes, ZIP_RDONLY);
            return own && readRest(own.get());
        });
        bigOk = entries.empty() || ReadEntry(za, entries[big], data[big]);
        restOk = rest.get();
    } else {
        restOk = readRest(za);
        bigOk = entries.empty() || ReadEntry(za, entries[big], data[big]);
    }
    if (!restOk || !bigOk)
        throw corrupt();

    std::map<std::string, std::string> out;
    for (size_t i = 0; i < entries.size(); ++i)
        out[entries[i].name] = std::move(data[i]);
    return out;
}

void WriteZip(const std::string& path,
              const std::vector<std::pair<std::string, const std::string*>>& entries) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        throw ExcelError(Msg("写入文件[%s]失败：%s。", {path, ErrnoText(errno)}));
    auto fail = [&](zip_error_t* err) {
        int sys = zip_error_code_system(err);
        int kind = zip_error_system_type(err);
        std::string why = kind == ZIP_ET_SYS ? ErrnoText(sys) : "压缩文件出错";
        zip_discard(za);
        return ExcelError(Msg("写入文件[%s]失败：%s。", {path, why}));
    };
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(za, data->data(), data->size(), 0);
        if (!src)
            throw fail(zip_get_error(za));
        zip_int64_t index = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(src);
            throw fail(zip_get_error(za));
        }
        zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(za) != 0)
        throw fail(zip_get_error(za));
}

}  // namespace kwo::xl
