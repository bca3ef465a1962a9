#include "transport/exchange/HttpExchange.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>

#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

using Clock = std::chrono::steady_clock;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SlistFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Slist = std::unique_ptr<curl_slist, SlistFree>;

void Append(Slist& list, const std::string& line) {
    curl_slist* l = curl_slist_append(list.get(), line.c_str());
    if (!l)
        throw HttpError(HttpError::Kind::Other, "out of memory");
    list.release();
    list.reset(l);
}

// What the callbacks of one exchange share.
struct Transfer {
    const HttpExchangeRequest* request = nullptr;
    HttpExchangeResponse* response = nullptr;
    const HttpBodySink* sink = nullptr;
    const HttpProgress* progress = nullptr;
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastDown = 0, lastUp = 0;
    bool readTimedOut = false;
    bool stoppedBySink = false;
    bool stoppedByProgress = false;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    t->lastActivity = Clock::now();
    if (line.starts_with("HTTP/")) {
        // A new answer (after a redirect or an interim 100): only the last one counts.
        t->response->rawHeaders.clear();
        std::string_view rest = Trim(line);
        size_t sp = rest.find(' ');
        size_t sp2 = sp == std::string_view::npos ? sp : rest.find(' ', sp + 1);
        t->response->statusText = sp2 == std::string_view::npos ? "" : std::string(rest.substr(sp2 + 1));
        // Known before the body arrives, so that a sink can tell an error page from content.
        if (sp != std::string_view::npos)
            t->response->code = std::atoi(std::string(rest.substr(sp + 1, 3)).c_str());
    } else if (!Trim(line).empty()) {
        t->response->rawHeaders.append(Trim(line)).append("\r\n");
    }
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->lastActivity = Clock::now();
    if (t->sink && *t->sink && !(*t->sink)(data, size * count)) {
        t->stoppedBySink = true;
        return 0;
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* t = static_cast<Transfer*>(user);
    auto now = Clock::now();
    if (dlNow != t->lastDown || ulNow != t->lastUp) {
        t->lastDown = dlNow;
        t->lastUp = ulNow;
        t->lastActivity = now;
    } else if (now - t->lastActivity > std::chrono::milliseconds(t->request->readTimeoutMs)) {
        t->readTimedOut = true;
        return 1;
    }
    if (t->progress && *t->progress) {
        bool up = ulTotal > dlTotal;
        if (!(*t->progress)(up ? ulTotal : dlTotal, up ? ulNow : dlNow)) {
            t->stoppedByProgress = true;
            return 1;
        }
    }
    return 0;
}

template <class T>
void Opt(CURL* c, CURLoption option, T value) {
    if (CURLcode rc = curl_easy_setopt(c, option, value); rc != CURLE_OK)
        throw HttpError(HttpError::Kind::Other, std::string("curl option: ") + curl_easy_strerror(rc));
}

// Notes on the exchange whether OpenSSL refused the server's certificate chain. A refusal may end the
// handshake under another library's error, which curl then reports as a failed connection: a signature
// that does not check out against a trusted CA of the same name reads "asn1 encoding routines::EVP lib".
int NoteVerification(int verified, X509_STORE_CTX* store) {
    if (!verified) {
        auto* ssl =
            static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
        if (auto* notes =
                ssl ? static_cast<HttpExchange::TlsNotes*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)))
                    : nullptr)
            notes->serverRefused = true;
    }
    return verified;
}

// Notes a server's request for a client certificate: a server that asks and then refuses the connection
// (TLS 1.3 tells it only at the first read) refused the certificate, or its absence.
void NoteHandshakeMessage(int written, int, int contentType, const void* bytes, size_t length, SSL*,
                          void* notes) {
    if (!written && contentType == SSL3_RT_HANDSHAKE && length > 0 &&
        static_cast<const unsigned char*>(bytes)[0] == SSL3_MT_CERTIFICATE_REQUEST)
        static_cast<HttpExchange::TlsNotes*>(notes)->clientAsked = true;
}

// Keeps curl's verification and only adds the notes; they live as long as the handle's connections.
CURLcode OnSslContext(CURL*, void* context, void* notes) {
    auto* ctx = static_cast<SSL_CTX*>(context);
    SSL_CTX_set_app_data(ctx, notes);
    SSL_CTX_set_verify(ctx, SSL_CTX_get_verify_mode(ctx), NoteVerification);
    SSL_CTX_set_msg_callback(ctx, NoteHandshakeMessage);
    SSL_CTX_set_msg_callback_arg(ctx, notes);
    return CURLE_OK;
}

long ProxyType(ProxyKind kind) {
    switch (kind) {
        case ProxyKind::Socks4:
            return CURLPROXY_SOCKS4;
        case ProxyKind::Socks5:
            return CURLPROXY_SOCKS5;
        default:
            return CURLPROXY_HTTP;
    }
}

void ParseContentRange(HttpExchangeResponse& r) {
    std::string v = r.Header("Content-Range");  // "bytes a-b/total"
    long long a = 0, b = 0;
    if (std::sscanf(v.c_str(), "bytes %lld-%lld", &a, &b) == 2) {
        r.rangeStart = a;
        r.rangeEnd = b;
    }
}

}  // namespace

std::string HttpExchangeResponse::Header(const std::string& name) const {
    std::string_view all(rawHeaders);
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find("\r\n", pos);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(pos, end - pos);
        size_t colon = line.find(':');
        if (colon != std::string_view::npos && EqualsNoCase(Trim(line.substr(0, colon)), name))
            return std::string(Trim(line.substr(colon + 1)));
        pos = end + 2;
    }
    return {};
}

DateTime ParseHttpDate(const std::string& text) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S", &tm);
    if (!end)
        return {};
    std::time_t t = timegm(&tm);
    std::tm local{};
    localtime_r(&t, &local);
    auto d = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, local.tm_sec);
    return d ? *d : DateTime();
}

HttpExchange::HttpExchange() {
    GlobalInit();
    curl_ = curl_easy_init();
    if (!curl_)
        throw std::runtime_error("无法初始化网络组件。");
}

HttpExchange::~HttpExchange() {
    curl_easy_cleanup(curl_);
}

void HttpExchange::Disconnect() {
    // A fresh handle is the only portable way to drop the connection cache of an easy handle.
    if (used_) {
        curl_easy_cleanup(curl_);
        curl_ = curl_easy_init();
        used_ = false;
    }
}

void HttpExchange::Perform(const HttpExchangeRequest& rq, HttpExchangeResponse& response,
                           const HttpBodySink& sink, const HttpProgress& progress) {
    if (!curl_)
        throw HttpError(HttpError::Kind::Other, "无法初始化网络组件。");
    response = HttpExchangeResponse();
    Transfer t;
    t.request = &rq;
    t.response = &response;
    t.sink = &sink;
    t.progress = &progress;

    CURL* c = curl_;
    curl_easy_reset(c);  // keeps the connection cache
    used_ = true;
    char errorText[CURL_ERROR_SIZE] = {};
    Opt(c, CURLOPT_ERRORBUFFER, errorText);
    Opt(c, CURLOPT_NOSIGNAL, 1L);
    Opt(c, CURLOPT_URL, rq.url.c_str());
    Opt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    Opt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Opt(c, CURLOPT_HTTP_VERSION, rq.http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    Opt(c, CURLOPT_FOLLOWLOCATION, rq.followRedirects ? 1L : 0L);
    Opt(c, CURLOPT_MAXREDIRS, 15L);
    Opt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(rq.readTimeoutMs));
    Opt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    Opt(c, CURLOPT_HEADERDATA, &t);
    Opt(c, CURLOPT_WRITEFUNCTION, OnBody);
    Opt(c, CURLOPT_WRITEDATA, &t);
    Opt(c, CURLOPT_NOPROGRESS, 0L);
    Opt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    Opt(c, CURLOPT_XFERINFODATA, &t);
    if (!rq.userAgent.empty())
        Opt(c, CURLOPT_USERAGENT, rq.userAgent.c_str());

    if (rq.method == "HEAD") {
        Opt(c, CURLOPT_NOBODY, 1L);
    } else if (rq.method == "POST" || rq.method == "PUT") {
        static const std::string empty;
        const std::string& body = rq.body ? *rq.body : empty;
        Opt(c, CURLOPT_POST, 1L);
        Opt(c, CURLOPT_POSTFIELDS, body.data());
        Opt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        if (rq.method == "PUT")
            Opt(c, CURLOPT_CUSTOMREQUEST, "PUT");
    } else if (rq.method != "GET") {
        Opt(c, CURLOPT_CUSTOMREQUEST, rq.method.c_str());
    }

    Slist headers;
    Append(headers, "Expect:");  // no 100-continue round trip before a body
    if (!rq.contentType.empty())
        Append(headers, "Content-Type: " + rq.contentType);
    if (!rq.cacheControl.empty())
        Append(headers, "Cache-Control: " + rq.cacheControl);
    for (const std::string& line : rq.headers) {
        // curl drops a header written "name:"; "name;" sends it empty.
        std::string_view l = Trim(line);
        Append(headers, l.ends_with(':') ? std::string(l.substr(0, l.size() - 1)) + ";" : std::string(l));
    }
    Opt(c, CURLOPT_HTTPHEADER, headers.get());

    std::string range;
    if (rq.rangeStart >= 0) {
        range = std::to_string(rq.rangeStart) + "-" + (rq.rangeEnd >= 0 ? std::to_string(rq.rangeEnd) : "");
        Opt(c, CURLOPT_RANGE, range.c_str());
    }
    if (rq.basicAuth) {
        Opt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        Opt(c, CURLOPT_USERNAME, rq.userName.c_str());
        Opt(c, CURLOPT_PASSWORD, rq.password.c_str());
    }

    // Without a proxy of its own, the environment's proxy variables are not used either.
    if (rq.proxyKind == ProxyKind::None) {
        Opt(c, CURLOPT_PROXY, "");
    } else {
        Opt(c, CURLOPT_PROXY, rq.proxyHost.c_str());
        Opt(c, CURLOPT_PROXYPORT, static_cast<long>(rq.proxyPort));
        Opt(c, CURLOPT_PROXYTYPE, ProxyType(rq.proxyKind));
        if (rq.proxyAuth) {
            Opt(c, CURLOPT_PROXYUSERNAME, rq.proxyUser.c_str());
            Opt(c, CURLOPT_PROXYPASSWORD, rq.proxyPassword.c_str());
        }
    }

    Opt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    Opt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    tlsNotes_ = {};
    Opt(c, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
    Opt(c, CURLOPT_SSL_CTX_DATA, static_cast<void*>(&tlsNotes_));
    if (rq.allowTls10) {
        Opt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_0));
        // OpenSSL's default security level refuses TLS 1.0 even when the minimum allows it.
        Opt(c, CURLOPT_SSL_CIPHER_LIST, "DEFAULT@SECLEVEL=0");
    } else {
        Opt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    }
    if (!rq.caFile.empty())
        Opt(c, CURLOPT_CAINFO, rq.caFile.c_str());
    if (!rq.certFile.empty())
        Opt(c, CURLOPT_SSLCERT, rq.certFile.c_str());
    if (!rq.keyFile.empty())
        Opt(c, CURLOPT_SSLKEY, rq.keyFile.c_str());
    if (!rq.keyPassword.empty())
        Opt(c, CURLOPT_KEYPASSWD, rq.keyPassword.c_str());

    CURLcode rc = curl_easy_perform(c);

    long code = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    response.code = static_cast<int>(code);
    curl_off_t length = -1;
    curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    response.contentLength = length;
    ParseContentRange(response);
    response.date = ParseHttpDate(response.Header("Date"));
    response.expires = ParseHttpDate(response.Header("Expires"));
    response.lastModified = ParseHttpDate(response.Header("Last-Modified"));

    if (rc == CURLE_OK)
        return;
    std::string detail = errorText[0] ? errorText : curl_easy_strerror(rc);
    using K = HttpError::Kind;
    switch (rc) {
        case CURLE_OPERATION_TIMEDOUT: {
            double connectTime = 0;
            curl_easy_getinfo(c, CURLINFO_CONNECT_TIME, &connectTime);
            if (connectTime <= 0)
                throw HttpError(K::ConnectTimeout, "Connect timed out: " + detail);
            throw HttpError(K::ReadTimeout, "Read timed out: " + detail);
        }
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_PROXY:
            throw HttpError(K::ConnectFailed, "Error connecting: " + detail);
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            throw HttpError(K::Certificate, std::string(kCertificateRefused) + detail);
        case CURLE_SSL_CERTPROBLEM:
            // The configured client certificate or key could not be read or do not belong together.
            throw HttpError(K::ClientCertificate, std::string(kClientCertificateRefused) + detail);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CIPHER:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
            if (tlsNotes_.serverRefused)
                throw HttpError(K::Certificate, std::string(kCertificateRefused) + detail);
            if (tlsNotes_.clientAsked && response.code == 0)
                throw HttpError(K::ClientCertificate, std::string(kClientCertificateRefused) + detail);
            if (rc == CURLE_SSL_CONNECT_ERROR || rc == CURLE_SSL_CIPHER)
                throw HttpError(K::Tls, "TLS: " + detail);
            if (response.code > 0)
                throw HttpError(K::Cut, std::string(kAnswerCut) + detail);
            throw HttpError(K::Other, detail);
        case CURLE_PARTIAL_FILE:
            throw HttpError(K::Cut, std::string(kAnswerCut) + detail);
        case CURLE_ABORTED_BY_CALLBACK:
            if (t.readTimedOut)
                throw HttpError(K::ReadTimeout, "Read timed out");
            throw HttpError(K::Aborted, "Transfer stopped");
        case CURLE_WRITE_ERROR:
            if (t.stoppedBySink)
                throw HttpError(K::Aborted, "Transfer stopped");
            [[fallthrough]];
        default:
            throw HttpError(K::Other, detail);
    }
}

void RouteThroughProxy(HttpExchangeRequest& x, bool socksInUse, int socksVersion, const ProxyServer& socks,
                       const ProxyServer& http) {
    const ProxyServer* through = nullptr;
    if (socksInUse && socksVersion != 0) {
        x.proxyKind = socksVersion == 3 ? ProxyKind::Socks5 : ProxyKind::Socks4;
        through = &socks;
    } else if (!http.host.empty()) {
        x.proxyKind = ProxyKind::Http;
        through = &http;
    } else {
        return;
    }
    x.proxyHost = through->host;
    x.proxyPort = through->port;
    x.proxyAuth = through->auth;
    x.proxyUser = through->user;
    x.proxyPassword = through->password;
}

}  // namespace kwo
