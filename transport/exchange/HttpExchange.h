#pragma once
// One HTTP(S) exchange over libcurl: the request as plain settings, the answer's status and headers,
// the body streamed to a sink. Shared by the HTTP component of WireLink and the worker program, so
// that both treat TLS, proxies and time-outs alike. TLS always verifies the peer and its host name.

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/DateTime.h"

namespace kwo {

enum class ProxyKind { None, Http, Socks4, Socks5 };

struct HttpExchangeRequest {
    std::string method = "GET";  // HEAD GET POST PUT OPTIONS TRACE DELETE
    std::string url;
    // Complete header lines in sending order ("name: value", "Cookie:x"); a line ending in ":" is sent
    // as that header with an empty value.
    std::vector<std::string> headers;
    std::string contentType;
    std::string userAgent;
    std::string cacheControl;
    bool basicAuth = false;
    std::string userName;
    std::string password;
    bool followRedirects = true;
    bool http10 = false;
    int readTimeoutMs = 120000;         // no byte for this long ends the exchange
    int64_t rangeStart = -1;            // -1: no range
    int64_t rangeEnd = -1;              // -1: to the end
    const std::string* body = nullptr;  // the request body, not copied

    ProxyKind proxyKind = ProxyKind::None;
    std::string proxyHost;
    int proxyPort = 0;
    bool proxyAuth = false;
    std::string proxyUser;
    std::string proxyPassword;

    std::string caFile;  // trust anchors; empty: the system's
    std::string certFile;
    std::string keyFile;
    std::string keyPassword;
    bool allowTls10 = false;  // the minimum becomes TLS 1.0 (only where a setting allows it)
    int verifyDepth = 0;      // 0: the library's default
};

// A proxy server as the settings and the worker's record name it.
struct ProxyServer {
    std::string host;  // empty: none
    int port = 0;
    bool auth = false;
    std::string user;
    std::string password;
};

// Routes `x` through the SOCKS server when it is in use with a version (3 SOCKS 5, any other SOCKS 4),
// else through the HTTP proxy when one is named; otherwise `x` keeps going directly.
void RouteThroughProxy(HttpExchangeRequest& x, bool socksInUse, int socksVersion, const ProxyServer& socks,
                       const ProxyServer& http);

struct HttpExchangeResponse {
    int code = 0;
    std::string statusText;  // the status line after the code ("OK")
    std::string rawHeaders;  // header lines of the final answer, CRLF-terminated
    int64_t contentLength = -1;
    int64_t rangeStart = 0;
    int64_t rangeEnd = 0;
    DateTime date, expires, lastModified;  // zero when absent

    // The first value of a header of the final answer (without regard to case); empty when absent.
    std::string Header(const std::string& name) const;
};

class HttpError : public std::runtime_error {
  public:
    // Certificate: the server's certificate was refused (untrusted, expired, for another host) or the
    // root certificates could not be read; ClientCertificate: the server asked for a client certificate
    // and refused the connection without one or with the one presented, or the configured one could
    // not be read (the server read no request); Tls: any other failure of the handshake; Cut: the
    // answer began and the connection ended before it was whole; TooLarge: the answer passed
    // kMaxAnswerBytes and was read no further.
    enum class Kind {
        ConnectTimeout,
        ConnectFailed,
        ReadTimeout,
        Tls,
        Certificate,
        ClientCertificate,
        Cut,
        Aborted,
        TooLarge,
        Other
    };
    HttpError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

// How the texts of these failures start, so that the worker's text of one keeps its kind.
inline constexpr const char* kCertificateRefused = "TLS certificate: ";
inline constexpr const char* kClientCertificateRefused = "TLS client certificate: ";
inline constexpr const char* kAnswerCut = "Answer cut short: ";

// What a post reads of an answer at most, in this process or in the worker: no answer of the bureau
// comes near it, and one past it (announced or endless) is cut off rather than held whole in memory.
inline constexpr size_t kMaxAnswerBytes = size_t{64} << 20;

// A body chunk; false stops the transfer.
using HttpBodySink = std::function<bool(const char* data, size_t size)>;
// Progress (total and done of the larger direction); false stops the transfer.
using HttpProgress = std::function<bool(int64_t total, int64_t done)>;

// One connection cache: exchanges on the same object reuse connections.
class HttpExchange {
  public:
    HttpExchange();
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    // Runs the exchange; any HTTP status is an answer. Throws HttpError when no answer came.
    void Perform(const HttpExchangeRequest& request, HttpExchangeResponse& response, const HttpBodySink& sink,
                 const HttpProgress& progress = {});
    // Drops the cached connections.
    void Disconnect();
    bool HasConnection() const { return used_; }
    // What OpenSSL's callbacks saw of the last handshake: the server's certificate refused, a client
    // certificate asked for.
    struct TlsNotes {
        bool serverRefused = false;
        bool clientAsked = false;
    };

  private:
    CURL* curl_ = nullptr;
    bool used_ = false;
    TlsNotes tlsNotes_;
};

// "Mon, 02 Jan 2006 15:04:05 GMT" to local civil time; the zero date when it is no HTTP date.
DateTime ParseHttpDate(const std::string& text);

}  // namespace kwo
