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

ArchiveEntry Fault(ArchiveEntryFault fault, std::string reason) {
    ArchiveEntry e;
    e.fault = fault;
    e.reason = std::move(reason);
    return e;
}

}  // namespace

ArchiveEntry ReadArchiveEntry(std::string_view zip, std::string_view fileName, size_t maxBytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &error);
    if (!source) {
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Fault(ArchiveEntryFault::NotAnArchive, reason);
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        zip_source_free(source);
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Fault(ArchiveEntryFault::NotAnArchive, reason);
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
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
            return Fault(ArchiveEntryFault::Unreadable, zip_strerror(archive.get()));
        if ((st.valid & ZIP_STAT_SIZE) && st.size > maxBytes)
            return Fault(ArchiveEntryFault::TooLarge, "entry size " + std::to_string(st.size));
        std::unique_ptr<zip_file_t, FileCloser> file(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
        if (!file)
            return Fault(ArchiveEntryFault::Unreadable, zip_strerror(archive.get()));
        ArchiveEntry entry;
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
            if (n < 0)
                return Fault(ArchiveEntryFault::Unreadable, zip_file_strerror(file.get()));
            if (n == 0)
                break;
            // The header's size is the sender's word; the inflated bytes are counted again.
            if (entry.content.size() + static_cast<size_t>(n) > maxBytes)
                return Fault(ArchiveEntryFault::TooLarge, "inflated beyond the cap");
            entry.content.append(buffer, static_cast<size_t>(n));
        }
        return entry;
    }
    return Fault(ArchiveEntryFault::Missing, {});
}

}  // namespace kwo
