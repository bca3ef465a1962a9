#include "bureau/PackageZip.h"

namespace kwo::localbureau {

std::string ZipEntries(const std::vector<std::pair<std::string, std::string>>& entries,
                       ravelin::Packing packing) {
    return ravelin::ZipInMemory(entries, packing);
}

std::string ZipWithHead(const std::string& headXml) {
    return ZipEntries({{"SB_HEAD.xml", headXml}});
}

zip_t* OpenZipBytes(const std::string& bytes) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    if (!src)
        return nullptr;
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!za)
        zip_source_free(src);
    zip_error_fini(&err);
    return za;
}

bool ReadZipEntry(const std::string& zip, const std::string& entry, std::string& content) {
    zip_t* za = OpenZipBytes(zip);
    if (!za)
        return false;
    zip_stat_t st;
    bool ok = false;
    if (zip_stat(za, entry.c_str(), 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(za, entry.c_str(), 0)) {
            content.resize(static_cast<size_t>(st.size));
            ok = zip_fread(f, content.data(), st.size) == static_cast<zip_int64_t>(st.size);
            zip_fclose(f);
        }
    }
    zip_close(za);
    return ok;
}

}  // namespace kwo::localbureau
