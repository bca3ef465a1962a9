#include "transport/ZuTLSHttp.h"

#include <stdexcept>

#include "framework/core/TextCodec.h"
#include "framework/module/ServiceRegistry.h"
#include "transport/exchange/RecordExchange.h"
#include "transport/pipe/DayLog.h"
#include "transport/pipe/WorkerProcess.h"

namespace kwo {

namespace {

constexpr const char* kWorkerName = "Halvard";

// A custom header as it goes on the wire; a cookie keeps its value written straight after the colon.
std::string HeaderLine(const std::string& name, const std::string& value) {
    return EqualsNoCase(name, "Cookie") ? "Cookie:" + value : name + ": " + value;
}

// Marks the component busy for one operation: a progress handler that starts another request on the
// same component while one runs would overwrite its records.
class BusyGuard {
  public:
    explicit BusyGuard(bool& busy) : busy_(busy) {
        if (busy_)
            throw std::runtime_error("上一个网络请求尚未结束，请稍后再试。");
        busy_ = true;
    }
    ~BusyGuard() { busy_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

  private:
    bool& busy_;
};

std::string IOHandlerName(IOHandlerKind k) {
    switch (k) {
        case IOHandlerKind::Tls:
            return "TIdSSLIOHandlerSocket";
        case IOHandlerKind::Plain:
            return "TIdIOHandlerSocket";
        default:
            return "nil";
    }
}

}  // namespace

TZuTLSHttp::TZuTLSHttp() {
    registry_.RegisterObject(false, "idHttp", this);
}

TZuTLSHttp::~TZuTLSHttp() {
    if (link_) {
        try {
            if (link_->IsConnected())
                link_->SyncSendData("sys.exitApp", "", 30000);
        } catch (...) {
        }
        worker_.Stop(2000);
        link_.reset();
    }
}

void TZuTLSHttp::SetCustomHeader(const std::string& name, const std::string& value) {
    for (auto& [n, v] : customHeaders_)
        if (EqualsNoCase(n, name)) {
            v = value;
            return;
        }
    customHeaders_.emplace_back(name, value);
}

void TZuTLSHttp::RemoveCustomHeader(const std::string& name) {
    std::erase_if(customHeaders_, [&](const auto& h) { return EqualsNoCase(h.first, name); });
}

std::string TZuTLSHttp::CustomHeader(const std::string& name) const {
    for (const auto& [n, v] : customHeaders_)
        if (EqualsNoCase(n, name))
            return v;
    return {};
}

bool TZuTLSHttp::NeedPipeServer() {
    pipe::WriteDayLog("NeedPipeServer in");
    if (ioHandler == IOHandlerKind::None) {
        pipe::WriteDayLog("IOHandler is nil");
        return false;
    }
    if (ioHandler != IOHandlerKind::Tls) {
        pipe::WriteDayLog("IOHandler is not TIdSSLIOHandlerSocket");
        return false;
    }
    if (tls.method != 3) {
        pipe::WriteDayLog("IOHandler is TIdSSLIOHandlerSocketMethod=" + std::to_string(tls.method));
        return false;
    }
    if (!allowLegacyTls) {
        pipe::WriteDayLog(
            "TLS 1.0 is not allowed by the setting [TLS] AllowLegacyTls: TLS 1.2 or newer is used");
        return false;
    }
    pipe::WriteDayLog("NeedPipeServer in 2");
    return true;
}

HttpExchangeRequest TZuTLSHttp::Exchange(const std::string& method, const std::string& url,
                                         const std::string* body) const {
    HttpExchangeRequest x;
    x.method = method;
    x.url = url;
    for (const auto& [name, value] : customHeaders_)
        x.headers.push_back(HeaderLine(name, value));
    x.contentType = request.contentType;
    x.userAgent = request.userAgent;
    x.cacheControl = request.cacheControl;
    x.basicAuth = request.basicAuth;
    x.userName = request.userName;
    x.password = request.password;
    x.followRedirects = followRedirects;
    x.http10 = !http11;
    x.readTimeoutMs = readTimeoutMs;
    x.rangeStart = request.rangeStart;
    x.rangeEnd = request.rangeEnd;
    x.body = body;
    RouteThroughProxy(
        x, socksInUse, socks.version, {socks.host, socks.port, socks.auth, socks.userName, socks.password},
        {httpProxy.server, httpProxy.port, httpProxy.basicAuth, httpProxy.userName, httpProxy.password});
    // Trust anchors and client certificates apply whenever the address is https, whatever the handler.
    x.caFile = tls.rootCertFile;
    x.certFile = tls.certFile;
    x.keyFile = tls.keyFile;
    x.keyPassword = tls.keyPassword;
    x.verifyDepth = tls.verifyDepth;
    return x;
}

void TZuTLSHttp::RunInProcess(const HttpExchangeRequest& rq, const HttpBodySink& sink) {
    int mode = rq.body ? 1 : 0;
    bool begun = false;
    int64_t last = -1;
    HttpProgress progress = [&](int64_t total, int64_t done) {
        if (!begun && (total > 0 || done > 0)) {
            begun = true;
            if (onWorkBegin)
                onWorkBegin(mode, total);
        }
        if (begun && done != last) {
            last = done;
            if (onWork)
                onWork(mode, done);
        }
        return true;
    };
    try {
        exchange_.Perform(rq, response, sink, progress);
    } catch (...) {
        if (begun && onWorkEnd)
            onWorkEnd(mode);
        throw;
    }
    if (begun && onWorkEnd)
        onWorkEnd(mode);
}

void TZuTLSHttp::EnsureWorker() {
    if (!link_) {
        link_ = std::make_unique<pipe::TServerPipeComm>("TZuTLSHttp_" +
                                                        std::to_string(reinterpret_cast<uintptr_t>(this)) +
                                                        "_" + std::to_string(::getpid()));
        link_->OnDataResponse = [](void*, const pipe::TDataHeader&, std::string_view) {};
        link_->OnDataRequest = [this](void*, const pipe::TDataHeader& h, std::string_view s) {
            OnPipeRequest(h, s);
        };
    }
    if (link_->IsConnected())
        return;
    std::string program = workerProgram.empty() ? ModuleFolder() + kWorkerName : workerProgram;
    std::string error;
    if (!pipe::StartWorker(*link_, worker_, program, error)) {
        pipe::WriteDayLog(pipe::kWorkerStartFailureText + error);
        throw std::runtime_error(pipe::kWorkerStartFailureText);
    }
    pipe::WriteDayLog("启动成功");
}

pipe::TIdHttpDatas TZuTLSHttp::RequestRecord(const std::string& method) const {
    pipe::TIdHttpDatas r = requestRecord_;
    r.userAgent = request.userAgent;
    r.readTimeout = readTimeoutMs;
    r.followRedirects = followRedirects ? 1 : 0;
    r.method = method;
    r.contentType = request.contentType;
    r.protocolVersion = http11 ? 1 : 0;
    r.host = request.host;
    r.userName = request.userName;
    r.requestUrl = request.url;
    r.basicAuth = request.basicAuth ? 1 : 0;
    r.cacheControl = request.cacheControl;
    r.rangeStart = request.rangeStart > 0 ? static_cast<int32_t>(request.rangeStart) : 0;
    r.sendBufferSize = sendBufferSize;
    r.recvBufferSize = recvBufferSize;
    r.customHeaders.clear();
    for (const auto& [name, value] : customHeaders_)
        r.customHeaders += HeaderLine(name, value) + "\r\n";
    // The record carries no range end: the whole range goes as a header line.
    if (request.rangeStart >= 0)
        r.customHeaders += "Range: bytes=" + std::to_string(request.rangeStart) + "-" +
                           (request.rangeEnd >= 0 ? std::to_string(request.rangeEnd) : "") + "\r\n";
    r.proxyPort = httpProxy.port;
    r.proxyServer = httpProxy.server;
    r.proxyUserName = httpProxy.userName;
    r.proxyPassword = httpProxy.password;
    r.proxyBasicAuth = httpProxy.basicAuth ? 1 : 0;
    r.foldHeaders = 0;
    r.ioHandler = IOHandlerName(ioHandler);
    r.tlsMethod = tls.method;
    r.rootCertFile = tls.rootCertFile;
    r.keyFile = tls.keyFile;
    r.certFile = tls.certFile;
    r.tlsVerifyMode = tls.verifyMode;
    r.tlsVerifyDepth = tls.verifyDepth;
    r.socksInUse = socksInUse || (socks.version != 0 && !socks.host.empty()) ? 1 : 0;
    if (r.socksInUse) {
        r.socksVersion = socks.version;
        r.socksPort = socks.port;
        r.socksHost = socks.host;
        r.socksUserName = socks.userName;
        r.socksPassword = socks.password;
        r.socksAuth = socks.auth ? 1 : 0;
    }
    return r;
}

void TZuTLSHttp::ApplyResponse(const pipe::TIdHttpResponse& r) {
    response = HttpExchangeResponse();
    response.code = r.responseCode;
    response.statusText = r.responseText;
    response.rawHeaders = r.rawHeaders;
    response.contentLength = r.contentLength;
    response.rangeEnd = r.rangeEnd;
    response.rangeStart = r.rangeStart;
    response.date = DateTime::FromDayNumber(r.date);
    response.expires = DateTime::FromDayNumber(r.expires);
    response.lastModified = DateTime::FromDayNumber(r.lastModified);
}

void TZuTLSHttp::RunOnWorker(const std::string& workerMethod, const std::string& url, const std::string* body,
                             const HttpBodySink& sink) {
    EnsureWorker();
    if (!link_->IsConnected())
        throw std::runtime_error(pipe::kChildProcessFailureText);
    std::string method = request.method;
    requestRecord_ = RequestRecord(method);
    requestRecord_.url = url;
    if (body)
        requestRecord_.body = *body;
    pipe::TIdHttpResponse answer;
    response = HttpExchangeResponse();
    try {
        link_->SyncSendStream(workerMethod, requestRecord_, readTimeoutMs + 10000, answer);
    } catch (const std::exception& e) {
        throw ErrorOfWorkerText(e.what());
    }
    ApplyResponse(answer);
    if (sink && !answer.body.empty())
        sink(answer.body.data(), answer.body.size());
}

void TZuTLSHttp::Run(const std::string& method, const std::string& workerMethod, const std::string& url,
                     const std::string* body, const HttpBodySink& sink) {
    BusyGuard guard(busy_);
    request.method = method;
    if (NeedPipeServer())
        RunOnWorker(workerMethod, url, body, sink);
    else
        RunInProcess(Exchange(method, url, body), sink);
}

void TZuTLSHttp::Get(const std::string& url, const HttpBodySink& sink) {
    Run("GET", "idHttp.Get_URL_AResponseContent", url, nullptr, sink);
}

void TZuTLSHttp::Post(const std::string& url, const std::string& body, const HttpBodySink& sink) {
    Run("POST", "idHttp.Post_URL_ASource_AResponseContent", url, &body, sink);
}

void TZuTLSHttp::Head(const std::string& url) {
    Run("HEAD", "idHttp.Idhttp_Head", url, nullptr, {});
}

void TZuTLSHttp::Put(const std::string& url, const std::string& body, const HttpBodySink& sink) {
    Run("PUT", "idHttp.Idhttp_Put", url, &body, sink);
}

bool TZuTLSHttp::Connected() {
    if (!NeedPipeServer())
        return exchange_.HasConnection();
    if (!link_ || !link_->IsConnected())
        return false;
    try {
        return EqualsNoCase(link_->SyncSendData("idHttp.Fun_Connected", "", readTimeoutMs + 10000),
                            "__True__");
    } catch (const std::exception&) {
        return false;
    }
}

void TZuTLSHttp::Disconnect() {
    exchange_.Disconnect();
    if (link_ && link_->IsConnected()) {
        try {
            link_->SyncSendData("idHttp.Fun_Disconnect", "", readTimeoutMs + 10000);
        } catch (const std::exception&) {
        }
    }
}

// ---- calls from the worker

void TZuTLSHttp::OnPipeRequest(const pipe::TDataHeader& header, std::string_view stream) {
    registry_.AnswerRequest("TZuTLSHttp", *link_, header, stream);
}

std::string TZuTLSHttp::WorkCallback(const pipe::TDataHeader& header, std::string_view stream, int which) {
    static const char* const kNames[] = {"Fun_InnerOnWork", "Fun_InnerOnWorkBegin", "Fun_InnerOnWorkEnd",
                                         "Fun_InnerOnWorkStatus"};
    if (header.kind != pipe::kRequest) {
        link_->ReplyError(header.requestId, pipe::kMethodFailed,
                          std::string(kNames[which]) + "不接受非法参数!");
        return "__Cancel__";
    }
    pipe::TWorkRecord work;
    size_t pos = 0;
    if (!pipe::ReadRecord(stream, pos, work))
        return "";
    link_->SetActive();
    switch (which) {
        case 0:
            if (onWork)
                onWork(work.workMode, work.count);
            break;
        case 1:
            if (onWorkBegin)
                onWorkBegin(work.workMode, work.count);
            break;
        case 2:
            if (onWorkEnd)
                onWorkEnd(work.workMode);
            break;
        default:
            if (onStatus)
                onStatus(work.statusCode, work.statusText);
    }
    return "__True__";
}

const std::vector<pipe::TPublishedObject::Method>& TZuTLSHttp::PublishedMethods() const {
    using H = pipe::TDataHeader;
    auto work = [](int which) {
        return [which](pipe::TPublishedObject& self, const H& h, std::string_view s, std::string& answer) {
            answer = static_cast<TZuTLSHttp&>(self).WorkCallback(h, s, which);
        };
    };
    static const std::vector<Method> methods = {
        {"Fun_OnConnected",
         [](pipe::TPublishedObject& self, const H&, std::string_view, std::string& answer) {
             auto& me = static_cast<TZuTLSHttp&>(self);
             if (me.onConnected)
                 me.onConnected();
             answer = "__True__";
         }},
        {"Fun_InnerOnWork", work(0)},
        {"Fun_InnerOnWorkBegin", work(1)},
        {"Fun_InnerOnWorkEnd", work(2)},
        {"Fun_InnerOnWorkStatus", work(3)},
    };
    return methods;
}

}  // namespace kwo
