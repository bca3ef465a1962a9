#include "transport/pipe/PipeRecords.h"

#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace kwo::pipe {

namespace {

// The fixed block of a record being written or read.
class Block {
  public:
    explicit Block(size_t size) : bytes_(size, '\0') {}

    void I32(size_t off, int32_t v) { PutAt(off, static_cast<uint32_t>(v)); }
    void U8(size_t off, uint8_t v) { bytes_[off] = static_cast<char>(v); }
    void F64(size_t off, double v) {
        uint64_t bits = std::bit_cast<uint64_t>(v);
        PutAt(off, static_cast<uint32_t>(bits));
        PutAt(off + 4, static_cast<uint32_t>(bits >> 32));
    }
    int32_t I32(size_t off) const { return static_cast<int32_t>(GetU32(bytes_, off)); }
    uint8_t U8(size_t off) const { return static_cast<uint8_t>(bytes_[off]); }
    double F64(size_t off) const {
        uint64_t bits = GetU32(bytes_, off) | static_cast<uint64_t>(GetU32(bytes_, off + 4)) << 32;
        return std::bit_cast<double>(bits);
    }
    std::string& Bytes() { return bytes_; }

  private:
    void PutAt(size_t off, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_[off + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xFF);
    }
    std::string bytes_;
};

using TextOut = std::pair<size_t, const std::string*>;
using TextIn = std::pair<size_t, std::string*>;

// Texts in offset order.
void Emit(std::string& out, Block& block, const std::vector<TextOut>& texts) {
    for (const auto& [off, text] : texts) {
        block.I32(off, static_cast<int32_t>(text->size()));
        block.I32(off + 4, 0);
    }
    out += block.Bytes();
    for (const auto& [off, text] : texts) {
        PutU32(out, static_cast<uint32_t>(text->size()));
        out += *text;
    }
}

bool Take(std::string_view in, size_t& pos, Block& block, const std::vector<TextIn>& texts) {
    for (const auto& t : texts)
        t.second->clear();
    size_t size = block.Bytes().size();
    if (pos > in.size() || in.size() - pos < size)
        return false;
    std::memcpy(block.Bytes().data(), in.data() + pos, size);
    pos += size;
    for (const auto& [off, text] : texts) {
        (void)off;
        if (in.size() - pos < 4)
            return false;
        uint32_t len = GetU32(in, pos);
        pos += 4;
        if (in.size() - pos < len)
            return false;
        text->assign(in.substr(pos, len));
        pos += len;
    }
    return true;
}

// Each record's fields at their offsets in its block, texts first and in offset order; `v` is called
// with (offset, field) for each, the record const when it is written.
template <class Record>
struct Layout;

template <>
struct Layout<TDataHeader> {
    template <class R, class V>
    static void Each(R& r, V& v) {
        v(0, r.methodName);
        v(8, r.messageText);
        v(16, r.mark);
        v(20, r.targetPipe);
        v(24, r.senderPid);
        v(28, r.kind);
        v(32, r.requestId);
        v(36, r.senderWindow);
        v(40, r.resultCode);
    }
};

template <>
struct Layout<TDataContent> {
    template <class R, class V>
    static void Each(R& r, V& v) {
        v(0, r.text);
    }
};

template <>
struct Layout<TRSAEncData> {
    template <class R, class V>
    static void Each(R& r, V& v) {
        v(0, r.first);
        v(8, r.second);
    }
};

template <>
struct Layout<TIdHttpDatas> {
    template <class R, class V>
    static void Each(R& r, V& v) {
        v(0, r.userAgent);
        v(8, r.customHeaders);
        v(16, r.ioHandler);
        v(24, r.host);
        v(32, r.requestUrl);
        v(40, r.userName);
        v(48, r.reserved);
        v(56, r.contentType);
        v(64, r.cacheControl);
        v(72, r.proxyServer);
        v(80, r.proxyUserName);
        v(88, r.proxyPassword);
        v(96, r.socksHost);
        v(104, r.socksUserName);
        v(112, r.socksPassword);
        v(120, r.rootCertFile);
        v(128, r.keyFile);
        v(136, r.certFile);
        v(144, r.url);
        v(152, r.body);
        v(160, r.method);
        v(168, r.httpOptions);
        v(172, r.readTimeout);
        v(176, r.followRedirects);
        v(177, r.protocolVersion);
        v(178, r.basicAuth);
        v(180, r.sendBufferSize);
        v(184, r.recvBufferSize);
        v(188, r.rangeStart);
        v(192, r.proxyPort);
        v(196, r.socksVersion);
        v(197, r.socksAuth);
        v(198, r.proxyBasicAuth);
        v(199, r.socksInUse);
        v(200, r.tlsMethod);
        v(201, r.tlsVerifyMode);
        v(204, r.tlsVerifyDepth);
        v(208, r.socksPort);
        v(212, r.foldHeaders);
    }
};

template <>
struct Layout<TIdHttpResponse> {
    template <class R, class V>
    static void Each(R& r, V& v) {
        v(0, r.contentEncoding);
        v(8, r.responseText);
        v(16, r.contentLanguage);
        v(24, r.contentType);
        v(32, r.contentVersion);
        v(40, r.pragma);
        v(48, r.rawHeaders);
        v(56, r.body);
        v(64, r.responseCode);
        v(68, r.contentLength);
        v(72, r.rangeEnd);
        v(76, r.rangeStart);
        v(80, r.date);
        v(88, r.expires);
        v(96, r.lastModified);
    }
};

template <>
struct Layout<TWorkRecord> {
    template <class R, class V>
    static void Each(R& r, V& v) {
        v(0, r.statusText);
        v(8, r.workMode);
        v(12, r.count);
        v(16, r.statusCode);
    }
};

// Puts the numbers into the block and gathers the texts.
struct BlockWriter {
    Block& block;
    std::vector<TextOut> texts;
    void operator()(size_t off, const std::string& text) { texts.emplace_back(off, &text); }
    void operator()(size_t off, int32_t v) { block.I32(off, v); }
    void operator()(size_t off, uint8_t v) { block.U8(off, v); }
    void operator()(size_t off, double v) { block.F64(off, v); }
};

// Gathers the texts to take after the block.
struct TextGatherer {
    std::vector<TextIn> texts;
    void operator()(size_t off, std::string& text) { texts.emplace_back(off, &text); }
    template <class Number>
    void operator()(size_t, Number&) {}
};

// Reads the numbers out of a block taken.
struct BlockReader {
    const Block& block;
    void operator()(size_t, std::string&) {}
    void operator()(size_t off, int32_t& v) { v = block.I32(off); }
    void operator()(size_t off, uint8_t& v) { v = block.U8(off); }
    void operator()(size_t off, double& v) { v = block.F64(off); }
};

template <class Record>
void Write(std::string& out, const Record& r) {
    Block b(Record::kSize);
    BlockWriter writer{b, {}};
    Layout<Record>::Each(r, writer);
    Emit(out, b, writer.texts);
}

template <class Record>
bool Read(std::string_view in, size_t& pos, Record& r) {
    Block b(Record::kSize);
    TextGatherer texts;
    Layout<Record>::Each(r, texts);
    if (!Take(in, pos, b, texts.texts))
        return false;
    BlockReader reader{b};
    Layout<Record>::Each(r, reader);
    return true;
}

}  // namespace

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(v >> (8 * i) & 0xFF);
}

uint32_t GetU32(std::string_view in, size_t pos) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[pos + static_cast<size_t>(i)])) << (8 * i);
    return v;
}

// Every record is written and read by its field list.
#define KWO_PIPE_RECORD_IO(RECORD)                                 \
    void WriteRecord(std::string& out, const RECORD& r) {          \
        Write(out, r);                                             \
    }                                                              \
    bool ReadRecord(std::string_view in, size_t& pos, RECORD& r) { \
        return Read(in, pos, r);                                   \
    }
KWO_PIPE_RECORD_IO(TDataHeader)
KWO_PIPE_RECORD_IO(TDataContent)
KWO_PIPE_RECORD_IO(TRSAEncData)
KWO_PIPE_RECORD_IO(TIdHttpDatas)
KWO_PIPE_RECORD_IO(TIdHttpResponse)
KWO_PIPE_RECORD_IO(TWorkRecord)
#undef KWO_PIPE_RECORD_IO

}  // namespace kwo::pipe
