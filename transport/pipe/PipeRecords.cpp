#include "transport/pipe/PipeRecords.h"

#include <bit>
#include <cstring>
#include <initializer_list>
#include <utility>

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
void Emit(std::string& out, Block& block, std::initializer_list<TextOut> texts) {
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

bool Take(std::string_view in, size_t& pos, Block& block, std::initializer_list<TextIn> texts) {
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

void WriteRecord(std::string& out, const TDataHeader& r) {
    Block b(TDataHeader::kSize);
    b.I32(16, r.mark);
    b.I32(20, r.targetPipe);
    b.I32(24, r.senderPid);
    b.I32(28, r.kind);
    b.I32(32, r.requestId);
    b.I32(36, r.senderWindow);
    b.I32(40, r.resultCode);
    Emit(out, b, {{0, &r.methodName}, {8, &r.messageText}});
}

bool ReadRecord(std::string_view in, size_t& pos, TDataHeader& r) {
    Block b(TDataHeader::kSize);
    if (!Take(in, pos, b, {{0, &r.methodName}, {8, &r.messageText}}))
        return false;
    r.mark = b.I32(16);
    r.targetPipe = b.I32(20);
    r.senderPid = b.I32(24);
    r.kind = b.I32(28);
    r.requestId = b.I32(32);
    r.senderWindow = b.I32(36);
    r.resultCode = b.I32(40);
    return true;
}

void WriteRecord(std::string& out, const TDataContent& r) {
    Block b(TDataContent::kSize);
    Emit(out, b, {{0, &r.text}});
}

bool ReadRecord(std::string_view in, size_t& pos, TDataContent& r) {
    Block b(TDataContent::kSize);
    return Take(in, pos, b, {{0, &r.text}});
}

void WriteRecord(std::string& out, const TRSAEncData& r) {
    Block b(TRSAEncData::kSize);
    Emit(out, b, {{0, &r.first}, {8, &r.second}});
}

bool ReadRecord(std::string_view in, size_t& pos, TRSAEncData& r) {
    Block b(TRSAEncData::kSize);
    return Take(in, pos, b, {{0, &r.first}, {8, &r.second}});
}

void WriteRecord(std::string& out, const TIdHttpDatas& r) {
    Block b(TIdHttpDatas::kSize);
    b.U8(168, r.httpOptions);
    b.I32(172, r.readTimeout);
    b.U8(176, r.followRedirects);
    b.U8(177, r.protocolVersion);
    b.U8(178, r.basicAuth);
    b.I32(180, r.sendBufferSize);
    b.I32(184, r.recvBufferSize);
    b.I32(188, r.rangeStart);
    b.I32(192, r.proxyPort);
    b.U8(196, r.socksVersion);
    b.U8(197, r.socksAuth);
    b.U8(198, r.proxyBasicAuth);
    b.U8(199, r.socksInUse);
    b.U8(200, r.tlsMethod);
    b.U8(201, r.tlsVerifyMode);
    b.I32(204, r.tlsVerifyDepth);
    b.I32(208, r.socksPort);
    b.U8(212, r.foldHeaders);
    Emit(out, b,
         {{0, &r.userAgent},     {8, &r.customHeaders},   {16, &r.ioHandler},      {24, &r.host},
          {32, &r.requestUrl},   {40, &r.userName},       {48, &r.reserved},       {56, &r.contentType},
          {64, &r.cacheControl}, {72, &r.proxyServer},    {80, &r.proxyUserName},  {88, &r.proxyPassword},
          {96, &r.socksHost},    {104, &r.socksUserName}, {112, &r.socksPassword}, {120, &r.rootCertFile},
          {128, &r.keyFile},     {136, &r.certFile},      {144, &r.url},           {152, &r.body},
          {160, &r.method}});
}

bool ReadRecord(std::string_view in, size_t& pos, TIdHttpDatas& r) {
    Block b(TIdHttpDatas::kSize);
    if (!Take(in, pos, b, {{0, &r.userAgent},      {8, &r.customHeaders},   {16, &r.ioHandler},
                           {24, &r.host},          {32, &r.requestUrl},     {40, &r.userName},
                           {48, &r.reserved},      {56, &r.contentType},    {64, &r.cacheControl},
                           {72, &r.proxyServer},   {80, &r.proxyUserName},  {88, &r.proxyPassword},
                           {96, &r.socksHost},     {104, &r.socksUserName}, {112, &r.socksPassword},
                           {120, &r.rootCertFile}, {128, &r.keyFile},       {136, &r.certFile},
                           {144, &r.url},          {152, &r.body},          {160, &r.method}}))
        return false;
    r.httpOptions = b.U8(168);
    r.readTimeout = b.I32(172);
    r.followRedirects = b.U8(176);
    r.protocolVersion = b.U8(177);
    r.basicAuth = b.U8(178);
    r.sendBufferSize = b.I32(180);
    r.recvBufferSize = b.I32(184);
    r.rangeStart = b.I32(188);
    r.proxyPort = b.I32(192);
    r.socksVersion = b.U8(196);
    r.socksAuth = b.U8(197);
    r.proxyBasicAuth = b.U8(198);
    r.socksInUse = b.U8(199);
    r.tlsMethod = b.U8(200);
    r.tlsVerifyMode = b.U8(201);
    r.tlsVerifyDepth = b.I32(204);
    r.socksPort = b.I32(208);
    r.foldHeaders = b.U8(212);
    return true;
}

void WriteRecord(std::string& out, const TIdHttpResponse& r) {
    Block b(TIdHttpResponse::kSize);
    b.I32(64, r.responseCode);
    b.I32(68, r.contentLength);
    b.I32(72, r.rangeEnd);
    b.I32(76, r.rangeStart);
    b.F64(80, r.date);
    b.F64(88, r.expires);
    b.F64(96, r.lastModified);
    Emit(out, b,
         {{0, &r.contentEncoding},
          {8, &r.responseText},
          {16, &r.contentLanguage},
          {24, &r.contentType},
          {32, &r.contentVersion},
          {40, &r.pragma},
          {48, &r.rawHeaders},
          {56, &r.body}});
}

bool ReadRecord(std::string_view in, size_t& pos, TIdHttpResponse& r) {
    Block b(TIdHttpResponse::kSize);
    if (!Take(in, pos, b,
              {{0, &r.contentEncoding},
               {8, &r.responseText},
               {16, &r.contentLanguage},
               {24, &r.contentType},
               {32, &r.contentVersion},
               {40, &r.pragma},
               {48, &r.rawHeaders},
               {56, &r.body}}))
        return false;
    r.responseCode = b.I32(64);
    r.contentLength = b.I32(68);
    r.rangeEnd = b.I32(72);
    r.rangeStart = b.I32(76);
    r.date = b.F64(80);
    r.expires = b.F64(88);
    r.lastModified = b.F64(96);
    return true;
}

void WriteRecord(std::string& out, const TWorkRecord& r) {
    Block b(TWorkRecord::kSize);
    b.U8(8, r.workMode);
    b.I32(12, r.count);
    b.I32(16, r.statusCode);
    Emit(out, b, {{0, &r.statusText}});
}

bool ReadRecord(std::string_view in, size_t& pos, TWorkRecord& r) {
    Block b(TWorkRecord::kSize);
    if (!Take(in, pos, b, {{0, &r.statusText}}))
        return false;
    r.workMode = b.U8(8);
    r.count = b.I32(12);
    r.statusCode = b.I32(16);
    return true;
}

}  // namespace kwo::pipe
