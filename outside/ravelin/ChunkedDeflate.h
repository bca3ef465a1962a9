#pragma once
// A large file deflated in chunks on several threads, into one raw deflate stream that any inflater reads
// as it reads zlib's own. A month's declaration documents of many payees are gigabytes of text; deflated
// on one thread they were a third of the time their files took. Each chunk starts from the 32 KiB
// before it as its dictionary, so the chunks pack almost as tightly as one stream would; each but the
// last ends on a byte boundary without the final block's mark (a sync flush), so they follow each other
// as one stream.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kwo::ravelin {

struct DeflatedFile {
    std::string bytes;  // the raw deflate stream (no zlib or gzip frame)
    uint64_t size = 0;  // of the file as read
    uint32_t crc = 0;   // CRC-32 of the file as read
};

// The file's bytes deflated at `level`, `chunkBytes` a chunk, on up to `threads` threads at once (the
// chunks of one round read before it starts, so that the bytes held stay `threads` chunks). Throws
// std::runtime_error with a message for the user when the file cannot be read.
DeflatedFile DeflateInChunks(const std::filesystem::path& file, int level, size_t chunkBytes,
                             unsigned threads);

}  // namespace kwo::ravelin
