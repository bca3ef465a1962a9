#pragma once
// The records of the pipe link. On the wire every record is its fixed-size block, little-endian,
// laid out field by field (never a copy of a C++ struct), then each of its text fields in offset
// order as an int32 length and that many bytes. A text slot in the block is 8 bytes: the length and
// four bytes that the receiver ignores (written as zeros).

#include <cstdint>
#include <string>
#include <string_view>

namespace kwo::pipe {

// Kinds of a data header.
enum : int32_t { kRequest = 1, kRequest2 = 2, kAnswer = 3, kAnswer2 = 4 };
inline bool IsRequestKind(int32_t kind) {
    return kind == kRequest || kind == kRequest2;
}
inline bool IsAnswerKind(int32_t kind) {
    return kind == kAnswer || kind == kAnswer2;
}

// 44 bytes; texts at 0 and 8.
struct TDataHeader {
    std::string methodName;   // "object.method" or "__initOK__"
    std::string messageText;  // the failure text of an answer
    int32_t mark = 1;
    int32_t targetPipe = 0;  // 0: every connected peer; on receipt the pipe it came on
    int32_t senderPid = 0;
    int32_t kind = kRequest;
    int32_t requestId = 0;
    int32_t senderWindow = 0;  // the sender's link handle
    int32_t resultCode = 0;
    static constexpr size_t kSize = 44;
};

// 12 bytes; text at 0.
struct TDataContent {
    std::string text;
    static constexpr size_t kSize = 12;
};

// 216 bytes; 21 texts at 0, 8, ... 160.
struct TIdHttpDatas {
    std::string userAgent;
    std::string customHeaders;  // header lines, CRLF-terminated
    std::string ioHandler;      // "TIdSSLIOHandlerSocket", "TIdIOHandlerSocket" or "nil"
    std::string host;
    std::string requestUrl;
    std::string userName;
    std::string reserved;
    std::string contentType;
    std::string cacheControl;
    std::string proxyServer;
    std::string proxyUserName;
    std::string proxyPassword;
    std::string socksHost;
    std::string socksUserName;
    std::string socksPassword;
    std::string rootCertFile;
    std::string keyFile;
    std::string certFile;
    std::string url;
    std::string body;
    std::string method;
    uint8_t httpOptions = 0;  // bit 0 in-process authentication, 1 keep protocol version, 2 force encoding
    int32_t readTimeout = 0;  // ms
    uint8_t followRedirects = 0;
    uint8_t protocolVersion = 1;  // 0 HTTP/1.0, 1 HTTP/1.1
    uint8_t basicAuth = 0;
    int32_t sendBufferSize = 0;
    int32_t recvBufferSize = 0;
    int32_t rangeStart = 0;
    int32_t proxyPort = 0;
    uint8_t socksVersion = 0;  // 0 none, 1 SOCKS 4, 2 SOCKS 4A, 3 SOCKS 5
    uint8_t socksAuth = 0;
    uint8_t proxyBasicAuth = 0;
    uint8_t socksInUse = 0;
    uint8_t tlsMethod = 0;      // 0 SSL 2, 1 SSL 2/3, 2 SSL 3, 3 TLS 1.0
    uint8_t tlsVerifyMode = 0;  // bit 0 verify peer, 1 fail without peer certificate, 2 client once
    int32_t tlsVerifyDepth = 0;
    int32_t socksPort = 0;
    uint8_t foldHeaders = 0;
    static constexpr size_t kSize = 216;
};

// 104 bytes; 8 texts at 0 ... 56. Dates are day numbers from 1899-12-30 (IEEE double).
struct TIdHttpResponse {
    std::string contentEncoding;
    std::string responseText;
    std::string contentLanguage;
    std::string contentType;
    std::string contentVersion;
    std::string pragma;
    std::string rawHeaders;
    std::string body;
    int32_t responseCode = 0;
    int32_t contentLength = 0;
    int32_t rangeEnd = 0;
    int32_t rangeStart = 0;
    double date = 0;
    double expires = 0;
    double lastModified = 0;
    static constexpr size_t kSize = 104;
};

// 20 bytes; text at 0.
struct TWorkRecord {
    std::string statusText;
    uint8_t workMode = 0;  // 0 read, 1 write
    int32_t count = 0;     // bytes done, or the total for a begin
    int32_t statusCode = 0;
    static constexpr size_t kSize = 20;
};

// 16 bytes; texts at 0 and 8. The RSA request of the platform bridge: the second text carries the
// plain text, and in the answer the encrypted text; the first is not used.
struct TRSAEncData {
    std::string first;
    std::string second;
    static constexpr size_t kSize = 16;
};

// Appends the record's wire form.
void WriteRecord(std::string& out, const TDataHeader& r);
void WriteRecord(std::string& out, const TDataContent& r);
void WriteRecord(std::string& out, const TIdHttpDatas& r);
void WriteRecord(std::string& out, const TIdHttpResponse& r);
void WriteRecord(std::string& out, const TWorkRecord& r);
void WriteRecord(std::string& out, const TRSAEncData& r);

// Reads a record at `pos` and moves `pos` past it. False when the input does not hold the whole block
// or a whole text field; a text that does not fit is left empty.
bool ReadRecord(std::string_view in, size_t& pos, TDataHeader& r);
bool ReadRecord(std::string_view in, size_t& pos, TDataContent& r);
bool ReadRecord(std::string_view in, size_t& pos, TIdHttpDatas& r);
bool ReadRecord(std::string_view in, size_t& pos, TIdHttpResponse& r);
bool ReadRecord(std::string_view in, size_t& pos, TWorkRecord& r);
bool ReadRecord(std::string_view in, size_t& pos, TRSAEncData& r);

// Little-endian scalars, for the framing of messages too.
void PutU32(std::string& out, uint32_t v);
uint32_t GetU32(std::string_view in, size_t pos);

}  // namespace kwo::pipe
