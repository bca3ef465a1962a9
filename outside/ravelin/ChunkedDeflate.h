#pragma once
// A large file deflated in chunks on several threads, into one raw deflate stream that any inflater reads
// as it reads zlib's own. A month's declaration documents of many payees are gigabytes of text; deflated
// on one thread they were a third of the time their files took. Each chunk starts from the 32 KiB
// before it as its dictionary, so the chunks pack almost as tightly as one stream would; each but the
// last ends on a byte boundary without the final block's mark (a sync flush), so they follow each other
// as one stream.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace kwo::ravelin {

struct DeflatedFile {
    std::string bytes;  // the raw deflate stream (no zlib or gzip frame)
    uint64_t size = 0;  // of the file as read
    uint32_t crc = 0;   // CRC-32 of the file as read
};

// Bytes deflated as they are given, `chunkBytes` a chunk at `level` on up to `threads` threads at once
// (the writer waits when all are busy, so that the bytes held stay some `threads` chunks), into the
// stream DeflateInChunks makes of a file of the same bytes, however they were cut: a document deflated
// as it is written is packed while the rest of it is made, and is not read back. A failed chunk throws
// std::runtime_error from Append or Finish.
class ChunkedDeflater {
  public:
    ChunkedDeflater(int level, size_t chunkBytes, unsigned threads);
    ~ChunkedDeflater();
    ChunkedDeflater(const ChunkedDeflater&) = delete;
    ChunkedDeflater& operator=(const ChunkedDeflater&) = delete;

    void Append(std::string_view bytes);
    // The stream of every byte given; the deflater is spent.
    DeflatedFile Finish();

  private:
    struct Chunk;
    void Start(bool last);
    void TakeOldest();

    int level_;
    size_t chunkBytes_;
    unsigned threads_;
    std::string window_;              // the last bytes given, the next chunk's dictionary
    std::unique_ptr<Chunk> filling_;  // the chunk the bytes go to, started once full and more come
    std::deque<std::pair<std::unique_ptr<Chunk>, std::future<void>>> running_;  // oldest first
    DeflatedFile out_;
};

// The file's bytes deflated as ChunkedDeflater deflates them. Throws std::runtime_error with a message
// for the user when the file cannot be read.
DeflatedFile DeflateInChunks(const std::filesystem::path& file, int level, size_t chunkBytes,
                             unsigned threads);
// Data that could not be compressed; a file to compress, missing or unread (its path follows the "[").
inline constexpr const char* kCompressFailureText = "压缩数据失败。";
inline constexpr const char* kFileToCompressPrefix = "要压缩的文件[";

}  // namespace kwo::ravelin
