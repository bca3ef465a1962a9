#include "transport/exchange/RecordExchange.h"

#include <climits>

#include "framework/core/TextCodec.h"
#include "framework/core/TextLines.h"

namespace kwo {

namespace {

int32_t Clamp32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

}  // namespace

HttpExchangeRequest ExchangeOfRecord(const pipe::TIdHttpDatas& r, bool allowTls10) {
    HttpExchangeRequest x;
    x.method = r.method.empty() ? "GET" : r.method;
    x.url = r.url;
    x.headers = TrimmedLines(r.customHeaders);
    x.contentType = r.contentType;
    x.userAgent = r.userAgent;
    x.cacheControl = r.cacheControl;
    x.basicAuth = r.basicAuth != 0;
    x.userName = r.userName;
    x.followRedirects = r.followRedirects != 0;
    x.http10 = r.protocolVersion == 0;
    x.readTimeoutMs = r.readTimeout > 0 ? r.readTimeout : 120000;
    bool rangeLine = false;
    for (const auto& h : x.headers)
        rangeLine = rangeLine || AsciiLower(h).starts_with("range:");
    if (r.rangeStart > 0 && !rangeLine)
        x.rangeStart = r.rangeStart;
    RouteThroughProxy(x, r.socksInUse != 0, r.socksVersion,
                      {r.socksHost, r.socksPort, r.socksAuth != 0, r.socksUserName, r.socksPassword},
                      {r.proxyServer, r.proxyPort, r.proxyBasicAuth != 0, r.proxyUserName, r.proxyPassword});
    if (r.ioHandler == "TIdSSLIOHandlerSocket") {
        x.caFile = r.rootCertFile;
        x.certFile = r.certFile;
        x.keyFile = r.keyFile;
        x.verifyDepth = r.tlsVerifyDepth;
        x.allowTls10 = allowTls10 && r.tlsMethod == 3;
    }
    return x;
}

pipe::TIdHttpResponse RecordOfResponse(const HttpExchangeResponse& r, std::string body) {
    pipe::TIdHttpResponse out;
    out.contentEncoding = r.Header("Content-Encoding");
    out.responseText = r.statusText;
    out.contentLanguage = r.Header("Content-Language");
    out.contentType = r.Header("Content-Type");
    out.contentVersion = r.Header("Content-Version");
    out.pragma = r.Header("Pragma");
    out.rawHeaders = r.rawHeaders;
    out.body = std::move(body);
    out.responseCode = r.code;
    out.contentLength = Clamp32(r.contentLength);
    out.rangeEnd = Clamp32(r.rangeEnd);
    out.rangeStart = Clamp32(r.rangeStart);
    out.date = r.date.ToDayNumber();
    out.expires = r.expires.ToDayNumber();
    out.lastModified = r.lastModified.ToDayNumber();
    return out;
}

HttpError ErrorOfWorkerText(const std::string& text) {
    using K = HttpError::Kind;
    std::string lower = AsciiLower(text);
    K kind = K::Other;
    if (lower.find("error connecting") != std::string::npos)
        kind = K::ConnectFailed;
    else if (lower.find("connect timed out") != std::string::npos)
        kind = K::ConnectTimeout;
    else if (lower.find("read timed out") != std::string::npos)
        kind = K::ReadTimeout;
    else if (lower.find(AsciiLower(kClientCertificateRefused)) != std::string::npos)
        kind = K::ClientCertificate;
    else if (lower.find(AsciiLower(kAnswerCut)) != std::string::npos)
        kind = K::Cut;
    else if (lower.find(AsciiLower(kCertificateRefused)) != std::string::npos)
        kind = K::Certificate;
    else if (lower.find("tls:") != std::string::npos)
        kind = K::Tls;
    else if (lower.find(AsciiLower(kWorkerAnswerTooLarge)) != std::string::npos)
        kind = K::TooLarge;
    return HttpError(kind, text);
}

}  // namespace kwo
