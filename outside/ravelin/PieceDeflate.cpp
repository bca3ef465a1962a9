#include "outside/ravelin/PieceDeflate.h"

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

struct Piece {
    std::string input;      // the dictionary (up to kWindow bytes before the piece), then the piece
    size_t dictionary = 0;  // bytes of `input` that are the dictionary
    bool last = false;
    std::string output;
    uint32_t crc = 0;
};

void Deflate(Piece& piece, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("压缩数据失败。");
    const auto* in = reinterpret_cast<const Bytef*>(piece.input.data());
    const size_t length = piece.input.size() - piece.dictionary;
    if (piece.dictionary > 0 &&
        deflateSetDictionary(&stream, in, static_cast<uInt>(piece.dictionary)) != Z_OK) {
        deflateEnd(&stream);
        throw std::runtime_error("压缩数据失败。");
    }
    // A sync flush adds an empty stored block of five bytes at most beside what the bound allows.
    piece.output.resize(deflateBound(&stream, static_cast<uLong>(length)) + 16);
    stream.next_in = const_cast<Bytef*>(in + piece.dictionary);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = reinterpret_cast<Bytef*>(piece.output.data());
    stream.avail_out = static_cast<uInt>(piece.output.size());
    const int result = deflate(&stream, piece.last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = piece.last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0;
    piece.output.resize(piece.output.size() - stream.avail_out);
    deflateEnd(&stream);
    if (!done)
        throw std::runtime_error("压缩数据失败。");
    piece.crc = static_cast<uint32_t>(crc32(0, in + piece.dictionary, static_cast<uInt>(length)));
}

}  // namespace

DeflatedFile DeflateInPieces(const std::filesystem::path& file, int level, size_t pieceBytes,
                             unsigned threads) {
    // A piece's length goes to zlib as an unsigned int.
    pieceBytes = std::clamp<size_t>(pieceBytes, kWindow, size_t{1} << 30);
    threads = std::max(1u, threads);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("要压缩的文件[" + file.string() + "]无法读取。");
    DeflatedFile out;
    std::string window;  // the last bytes read, the next piece's dictionary
    bool end = false;
    // The pieces being deflated, oldest first: the oldest is taken as soon as it is done and the next
    // piece read, so that `threads` of them are deflated at once, none waiting on a slower one.
    std::deque<std::pair<std::unique_ptr<Piece>, std::future<void>>> running;
    auto take = [&] {
        running.front().second.get();
        const Piece& piece = *running.front().first;
        const size_t length = piece.input.size() - piece.dictionary;
        out.bytes += piece.output;
        out.crc = static_cast<uint32_t>(crc32_combine(out.crc, piece.crc, static_cast<z_off_t>(length)));
        out.size += length;
        running.pop_front();
    };
    while (!end || !running.empty()) {
        if (end || running.size() == threads) {
            take();
            continue;
        }
        auto piece = std::make_unique<Piece>();
        piece->input = window;
        piece->dictionary = window.size();
        piece->input.resize(window.size() + pieceBytes);
        in.read(piece->input.data() + window.size(), static_cast<std::streamsize>(pieceBytes));
        const auto got = static_cast<size_t>(in.gcount());
        if (in.bad())
            throw std::runtime_error("要压缩的文件[" + file.string() + "]无法读取。");
        piece->input.resize(window.size() + got);
        end = got < pieceBytes || in.peek() == std::char_traits<char>::eof();
        piece->last = end;
        const size_t keep = std::min(kWindow, piece->input.size());
        window.assign(piece->input, piece->input.size() - keep, keep);
        std::future<void> done = std::async(std::launch::async, Deflate, std::ref(*piece), level);
        running.emplace_back(std::move(piece), std::move(done));
    }
    return out;
}

}  // namespace kwo::ravelin
