#pragma once
// The HTTP component the client owns. Requests run in this process over libcurl, except those whose
// TLS method is smTLSv1 while the setting allows TLS 1.0: those are carried out by the worker program
// (Halvard) over the pipe link, so that the old protocol stays out of this process. Users of the
// component see the same request settings, answers and progress events either way.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "transport/exchange/HttpExchange.h"
#include "transport/pipe/PipeComm.h"
#include "transport/pipe/RttiObjectMgnt.h"
#include "transport/pipe/WorkerProcess.h"

namespace kwo {

enum class IOHandlerKind { None, Plain, Tls };

class TZuTLSHttp : public pipe::TPublishedObject {
  public:
    TZuTLSHttp();
    ~TZuTLSHttp() override;
    TZuTLSHttp(const TZuTLSHttp&) = delete;
    TZuTLSHttp& operator=(const TZuTLSHttp&) = delete;

    struct RequestSettings {
        std::string method = "GET";
        std::string url;
        std::string host;
        std::string userAgent = "Mozilla/3.0 (compatible; KWO HTTP client)";
        std::string contentType;
        std::string cacheControl;
        bool basicAuth = false;
        std::string userName;
        std::string password;
        int64_t rangeStart = -1;
        int64_t rangeEnd = -1;
    } request;

    // Custom header lines, in order; the "Cookie:" line is written without a blank.
    void SetCustomHeader(const std::string& name, const std::string& value);
    void RemoveCustomHeader(const std::string& name);
    std::string CustomHeader(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& CustomHeaders() const { return customHeaders_; }

    int readTimeoutMs = 120000;
    bool followRedirects = true;
    bool http11 = true;
    int sendBufferSize = 32768;
    int recvBufferSize = 32768;

    IOHandlerKind ioHandler = IOHandlerKind::None;
    struct TlsSettings {
        uint8_t method = 0;
        std::string rootCertFile, certFile, keyFile;
        uint8_t verifyMode = 0;
        int verifyDepth = 0;
        std::string keyPassword;
    } tls;
    struct ProxySettings {
        std::string server;
        int port = 0;
        std::string userName, password;
        bool basicAuth = false;
    } httpProxy;
    struct SocksSettings {
        uint8_t version = 0;  // 0 none, 1 SOCKS 4, 2 SOCKS 4A, 3 SOCKS 5
        std::string host;
        int port = 0;
        std::string userName, password;
        bool auth = false;
    } socks;
    bool socksInUse = false;
    bool allowLegacyTls = false;
    std::string workerProgram;  // the worker's path; default: Halvard beside the module

    // The last answer.
    HttpExchangeResponse response;

    // Work events (mode 0 read, 1 write), from this process's transfers and from the worker's.
    std::function<void(int mode, int64_t total)> onWorkBegin;
    std::function<void(int mode, int64_t count)> onWork;
    std::function<void(int mode)> onWorkEnd;
    std::function<void(int code, const std::string& text)> onStatus;
    std::function<void()> onConnected;

    // The operations throw HttpError (or std::runtime_error on the worker path) when no answer came.
    void Get(const std::string& url, const HttpBodySink& sink);
    void Post(const std::string& url, const std::string& body, const HttpBodySink& sink);
    void Head(const std::string& url);
    void Put(const std::string& url, const std::string& body, const HttpBodySink& sink);
    bool Connected();
    void Disconnect();

    // Whether the next request goes to the worker (logs its reasons to the day log).
    bool NeedPipeServer();
    pid_t WorkerPid() const { return worker_.Pid(); }
    pipe::TServerPipeComm* Link() { return link_.get(); }

    const std::vector<Method>& PublishedMethods() const override;

  private:
    void Run(const std::string& method, const std::string& workerMethod, const std::string& url,
             const std::string* body, const HttpBodySink& sink);
    HttpExchangeRequest Exchange(const std::string& method, const std::string& url,
                                 const std::string* body) const;
    void RunInProcess(const HttpExchangeRequest& rq, const HttpBodySink& sink);
    void RunOnWorker(const std::string& workerMethod, const std::string& url, const std::string* body,
                     const HttpBodySink& sink);
    void EnsureWorker();
    pipe::TIdHttpDatas RequestRecord(const std::string& method) const;
    void ApplyResponse(const pipe::TIdHttpResponse& r);
    void OnPipeRequest(const pipe::TDataHeader& header, std::string_view stream);
    std::string WorkCallback(const pipe::TDataHeader& header, std::string_view stream, int which);

    HttpExchange exchange_;
    std::vector<std::pair<std::string, std::string>> customHeaders_;
    std::unique_ptr<pipe::TServerPipeComm> link_;
    pipe::TWorkerProcess worker_;
    pipe::TRttiObjectMgnt registry_;
    pipe::TIdHttpDatas requestRecord_;
    bool busy_ = false;
};

}  // namespace kwo
