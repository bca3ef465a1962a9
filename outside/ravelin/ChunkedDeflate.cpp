#include "outside/ravelin/ChunkedDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace kwo::ravelin {

namespace {

constexpr size_t kWindow = 32 * 1024;

}  // namespace

struct ChunkedDeflater::Chunk {
    std::string input;      // the dictionary (up to kWindow bytes before the chunk), then the chunk
    size_t dictionary = 0;  // bytes of `input` that are the dictionary
    bool last = false;
    std::string output;
    uint32_t crc = 0;
};

namespace {

void Deflate(std::string& output, uint32_t& crc, const std::string& input, size_t dictionary, bool last,
             int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error(kCompressFailureText);
    const auto* in = reinterpret_cast<const Bytef*>(input.data());
    const size_t length = input.size() - dictionary;
    if (dictionary > 0 && deflateSetDictionary(&stream, in, static_cast<uInt>(dictionary)) != Z_OK) {
        deflateEnd(&stream);
        throw std::runtime_error(kCompressFailureText);
    }
    // A sync flush adds an empty stored block of five bytes at most beside what the bound allows.
    output.resize(deflateBound(&stream, static_cast<uLong>(length)) + 16);
    stream.next_in = const_cast<Bytef*>(in + dictionary);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0;
    output.resize(output.size() - stream.avail_out);
    deflateEnd(&stream);
    if (!done)
        throw std::runtime_error(kCompressFailureText);
    crc = static_cast<uint32_t>(crc32(0, in + dictionary, static_cast<uInt>(length)));
}

}  // namespace

ChunkedDeflater::ChunkedDeflater(int level, size_t chunkBytes, unsigned threads)
    // A chunk's length goes to zlib as an unsigned int.
    : level_(level),
      chunkBytes_(std::clamp<size_t>(chunkBytes, kWindow, size_t{1} << 30)),
      threads_(std::max(1u, threads)) {}

// The chunks still running finish before their bytes go (a future of std::async waits as it goes).
ChunkedDeflater::~ChunkedDeflater() = default;

void ChunkedDeflater::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        if (filling_ && filling_->input.size() - filling_->dictionary == chunkBytes_)
            Start(false);
        if (!filling_) {
            filling_ = std::make_unique<Chunk>();
            filling_->input.reserve(window_.size() + chunkBytes_);
            filling_->input = window_;
            filling_->dictionary = window_.size();
        }
        const size_t room = chunkBytes_ - (filling_->input.size() - filling_->dictionary);
        const size_t take = std::min(room, bytes.size());
        filling_->input.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
    }
}

// The chunk being filled goes to a thread of its own once one is free; its last bytes are the next
// chunk's dictionary.
void ChunkedDeflater::Start(bool last) {
    while (running_.size() >= threads_)
        TakeOldest();
    if (!filling_) {
        filling_ = std::make_unique<Chunk>();
        filling_->input = window_;
        filling_->dictionary = window_.size();
    }
    Chunk& chunk = *filling_;
    chunk.last = last;
    const size_t keep = std::min(kWindow, chunk.input.size());
    window_.assign(chunk.input, chunk.input.size() - keep, keep);
    std::future<void> done = std::async(std::launch::async, [&chunk, level = level_] {
        Deflate(chunk.output, chunk.crc, chunk.input, chunk.dictionary, chunk.last, level);
    });
    running_.emplace_back(std::move(filling_), std::move(done));
}

void ChunkedDeflater::TakeOldest() {
    running_.front().second.get();
    const Chunk& chunk = *running_.front().first;
    const size_t length = chunk.input.size() - chunk.dictionary;
    out_.bytes += chunk.output;
    out_.crc = static_cast<uint32_t>(crc32_combine(out_.crc, chunk.crc, static_cast<z_off_t>(length)));
    out_.size += length;
    running_.pop_front();
}

DeflatedFile ChunkedDeflater::Finish() {
    // The last chunk ends the stream; no bytes at all are one empty last chunk.
    Start(true);
    while (!running_.empty())
        TakeOldest();
    return std::move(out_);
}

DeflatedFile DeflateInChunks(const std::filesystem::path& file, int level, size_t chunkBytes,
                             unsigned threads) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(kFileToCompressPrefix + file.string() + "]无法读取。");
    ChunkedDeflater deflater(level, chunkBytes, threads);
    std::string buffer(std::clamp<size_t>(chunkBytes, kWindow, size_t{1} << 30), '\0');
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.bad())
            throw std::runtime_error(kFileToCompressPrefix + file.string() + "]无法读取。");
        deflater.Append(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())));
    }
    return deflater.Finish();
}

}  // namespace kwo::ravelin
