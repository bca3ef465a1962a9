#include "outside/ravelin/ArchiveEntry.h"

#include <strings.h>
#include <zip.h>

#include <memory>

namespace kwo {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string_view BaseName(std::string_view name) {
    const size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// What one read of the inflated entry takes at most.
constexpr size_t kChunk = 256 * 1024;

}  // namespace

ArchiveEntryFault ReadArchiveEntryPieces(std::string_view zip, std::string_view fileName, size_t maxBytes,
                                         const std::function<bool(std::string_view)>& take,
                                         std::string& reason) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &error);
    if (!source) {
        reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return ArchiveEntryFault::NotAnArchive;
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        zip_source_free(source);
        reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return ArchiveEntryFault::NotAnArchive;
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!name)
            continue;
        if (fileName.empty()) {
            if (BaseName(name).empty())  // a folder
                continue;
        } else if (BaseName(name).size() != fileName.size() ||
                   strncasecmp(BaseName(name).data(), fileName.data(), fileName.size()) != 0) {
            continue;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0) {
            reason = zip_strerror(archive.get());
            return ArchiveEntryFault::Unreadable;
        }
        if ((st.valid & ZIP_STAT_SIZE) && st.size > maxBytes) {
            reason = "entry size " + std::to_string(st.size);
            return ArchiveEntryFault::TooLarge;
        }
        std::unique_ptr<zip_file_t, FileCloser> file(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
        if (!file) {
            reason = zip_strerror(archive.get());
            return ArchiveEntryFault::Unreadable;
        }
        size_t inflated = 0;
        std::unique_ptr<char[]> buffer(new char[kChunk]);
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer.get(), kChunk);
            if (n < 0) {
                reason = zip_file_strerror(file.get());
                return ArchiveEntryFault::Unreadable;
            }
            if (n == 0)
                break;
            // The header's size is the sender's word; the inflated bytes are counted again.
            inflated += static_cast<size_t>(n);
            if (inflated > maxBytes) {
                reason = "inflated beyond the cap";
                return ArchiveEntryFault::TooLarge;
            }
            if (!take(std::string_view(buffer.get(), static_cast<size_t>(n))))
                break;
        }
        return ArchiveEntryFault::None;
    }
    return ArchiveEntryFault::Missing;
}

ArchiveEntry ReadArchiveEntry(std::string_view zip, std::string_view fileName, size_t maxBytes) {
    ArchiveEntry entry;
    entry.fault = ReadArchiveEntryPieces(
        zip, fileName, maxBytes,
        [&](std::string_view piece) {
            entry.content.append(piece);
            return true;
        },
        entry.reason);
    if (entry.fault != ArchiveEntryFault::None)
        entry.content = std::string();
    return entry;
}

}  // namespace kwo
