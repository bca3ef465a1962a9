#include "outside/ravelin/ChunkedDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kwo::ravelin {

namespace {

constexpr size_t kWindow = 32 * 1024;

struct Chunk {
    std::string input;      // the dictionary (up to kWindow bytes before the chunk), then the chunk
    size_t dictionary = 0;  // bytes of `input` that are the dictionary
    bool last = false;
    std::string output;
    uint32_t crc = 0;
};

void Deflate(Chunk& chunk, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("压缩数据失败。");
    const auto* in = reinterpret_cast<const Bytef*>(chunk.input.data());
    const size_t length = chunk.input.size() - chunk.dictionary;
    if (chunk.dictionary > 0 &&
        deflateSetDictionary(&stream, in, static_cast<uInt>(chunk.dictionary)) != Z_OK) {
        deflateEnd(&stream);
        throw std::runtime_error("压缩数据失败。");
    }
    // A sync flush adds an empty stored block of five bytes at most beside what the bound allows.
    chunk.output.resize(deflateBound(&stream, static_cast<uLong>(length)) + 16);
    stream.next_in = const_cast<Bytef*>(in + chunk.dictionary);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = reinterpret_cast<Bytef*>(chunk.output.data());
    stream.avail_out = static_cast<uInt>(chunk.output.size());
    const int result = deflate(&stream, chunk.last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = chunk.last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0;
    chunk.output.resize(chunk.output.size() - stream.avail_out);
    deflateEnd(&stream);
    if (!done)
        throw std::runtime_error("压缩数据失败。");
    chunk.crc = static_cast<uint32_t>(crc32(0, in + chunk.dictionary, static_cast<uInt>(length)));
}

}  // namespace

DeflatedFile DeflateInChunks(const std::filesystem::path& file, int level, size_t chunkBytes,
                             unsigned threads) {
    // A chunk's length goes to zlib as an unsigned int.
    chunkBytes = std::clamp<size_t>(chunkBytes, kWindow, size_t{1} << 30);
    threads = std::max(1u, threads);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("要压缩的文件[" + file.string() + "]无法读取。");
    DeflatedFile out;
    std::string window;  // the last bytes read, the next chunk's dictionary
    bool end = false;
    // The chunks being deflated, oldest first: the oldest is taken as soon as it is done and the next
    // chunk read, so that `threads` of them are deflated at once, none waiting on a slower one.
    std::deque<std::pair<std::unique_ptr<Chunk>, std::future<void>>> running;
    auto take = [&] {
        running.front().second.get();
        const Chunk& chunk = *running.front().first;
        const size_t length = chunk.input.size() - chunk.dictionary;
        out.bytes += chunk.output;
        out.crc = static_cast<uint32_t>(crc32_combine(out.crc, chunk.crc, static_cast<z_off_t>(length)));
        out.size += length;
        running.pop_front();
    };
    while (!end || !running.empty()) {
        if (end || running.size() == threads) {
            take();
            continue;
        }
        auto chunk = std::make_unique<Chunk>();
        chunk->input = window;
        chunk->dictionary = window.size();
        chunk->input.resize(window.size() + chunkBytes);
        in.read(chunk->input.data() + window.size(), static_cast<std::streamsize>(chunkBytes));
        const auto got = static_cast<size_t>(in.gcount());
        if (in.bad())
            throw std::runtime_error("要压缩的文件[" + file.string() + "]无法读取。");
        chunk->input.resize(window.size() + got);
        end = got < chunkBytes || in.peek() == std::char_traits<char>::eof();
        chunk->last = end;
        const size_t keep = std::min(kWindow, chunk->input.size());
        window.assign(chunk->input, chunk->input.size() - keep, keep);
        std::future<void> done = std::async(std::launch::async, Deflate, std::ref(*chunk), level);
        running.emplace_back(std::move(chunk), std::move(done));
    }
    return out;
}

}  // namespace kwo::ravelin
