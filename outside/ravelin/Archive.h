#pragma once
// Zip archives (libzip) and gzip texts (zlib) of the base functions. Failures throw std::runtime_error
// with a message for the user.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "outside/ravelin/ChunkedDeflate.h"

namespace kwo::ravelin {

// A file of an archive deflated as it was written (the bytes of an EntryDeflater given every byte the
// file holds), which ZipFiles takes as it stands instead of reading the file again.
struct WrittenDeflated {
    std::filesystem::path file;
    DeflatedFile deflated;
};

// Writes a new archive with one entry per file, named by the file's name alone. A file of `written`
// (the same path) is taken as deflated there when it is large enough to be deflated in chunks, as it
// would have been, and its size is the size deflated; any other file is read and deflated here. The
// entries are the same bytes either way.
void ZipFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& zipFile,
              const std::vector<WrittenDeflated>& written = {});
// A deflater for a file that ZipFiles will take (WrittenDeflated): its level, chunks and threads.
std::unique_ptr<ChunkedDeflater> EntryDeflater();
// How hard an archive or a gzip text packs its bytes: into the fewest bytes, or quickly (the same
// deflated form, a little larger) for a large answer made while its caller waits. Bytes that repeat
// nothing worth finding, such as Base64 of ciphertext or of packed bytes, are only coded by how often
// each byte comes (as small as the fewest bytes there, in a third of the time); an archive packs
// them quickly.
enum class Packing { Smallest, Quick, Unrepeated };

// The bytes of a new archive with one entry per (name, bytes), built in memory: no file is written, so a
// message with personal data leaves nothing behind.
std::string ZipInMemory(const std::vector<std::pair<std::string, std::string>>& entries,
                        Packing packing = Packing::Smallest);

// An archive of one entry made as its bytes come, deflated quickly: a large entry made piece by piece
// (an answer of many records) is never held whole beside its archive. Entries past 4 GiB are refused.
class ZipStream {
  public:
    explicit ZipStream(std::string name);
    ~ZipStream();
    ZipStream(const ZipStream&) = delete;
    ZipStream& operator=(const ZipStream&) = delete;
    // The entry's next bytes.
    void Add(std::string_view bytes);
    // The archive's bytes; the stream is spent.
    std::string Finish();

  private:
    void Deflate(std::string_view bytes, int flush);
    std::string name_;
    std::string out_;
    struct Deflater;
    std::unique_ptr<Deflater> deflater_;
    unsigned long crc_ = 0;
    uint64_t size_ = 0;
};

// What one kind of package may unpack to.
struct UnpackLimits {
    int64_t maxBytes = 100 * 1024 * 1024;  // all entries together, as declared and as inflated
    int maxFiles = 1000;
    int64_t maxRatio = 500;  // inflated bytes per packed byte of one entry (of 1 MiB and more)
};

// Unpacks an archive from outside below `folder` (created when missing) and answers the written
// files in the archive's order. Every entry must be a plain file or folder with a safe name, unique
// also by letter case, unencrypted, within the limits and with its declared size and checksum. The
// entries are written into a private folder inside `folder` first and moved into place only when all
// of them passed, so a refused archive leaves no file behind and replaces none that was there. The
// message names the archive by `what` ("压缩文件[a.zip]") and ends a refusal with `refused`.
std::vector<std::filesystem::path> UnpackArchive(std::string_view zipBytes,
                                                 const std::filesystem::path& folder,
                                                 const UnpackLimits& limits, const std::string& what,
                                                 const std::string& refused = "已拒绝解压");
// The same for an archive file.
std::vector<std::filesystem::path> UnzipFile(const std::filesystem::path& zipFile,
                                             const std::filesystem::path& folder, const UnpackLimits& limits);
// True for a relative name whose every step is a plain name: no "..", ".", empty step, absolute
// start, backslash, drive colon or control character, no step longer than a file name may be.
bool IsSafeEntryName(std::string_view name);

std::string GZip(std::string_view bytes, Packing packing = Packing::Smallest);
// The inflated bytes, refused (before they are all inflated) when they would exceed `maxBytes`.
std::string GUnzip(std::string_view gzipped, size_t maxBytes);

}  // namespace kwo::ravelin
