#pragma once
// TIdHttpObj, the service class of IHttpClient: settings, downloads with resume, the bureau's
// multipart and signed JSON posts, plain posts and the connection test, over the HTTP component
// TZuTLSHttp. Secrets (passwords, keys, cookies) never reach a log.

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/services/HttpClientIntf.h"
#include "transport/TransportSettings.h"
#include "transport/ZuTLSHttp.h"

namespace kwo {

class IBaseFuncs;

class TIdHttpObj : public Extends<TIdHttpObj, TBusinessObject, IHttpClient> {
  public:
    // Throws std::runtime_error("创建基础函数接口失败！") when the base functions cannot be had.
    TIdHttpObj();
    ~TIdHttpObj() override;

    int GetVerifyDepth() override { return verifyDepth_; }
    int GetErrorCode() override { return errorCode_; }
    std::string GetErrorText() override { return errorText_; }
    int GetReservedNumber() override { return reservedNumber_; }
    std::string GetHost() override { return host_; }
    bool GetFailIfNoPeerCert() override { return failIfNoPeerCert_; }
    THttpWorkNotify GetOnWork() override { return onWork_; }
    std::string GetPassword() override { return password_; }
    int GetPort() override { return port_; }
    uint8_t GetProxyKind() override { return proxyKind_; }
    std::string GetProxyPassword() override { return proxyPassword_; }
    int GetProxyPort() override { return proxyPort_; }
    std::string GetProxyServer() override { return proxyServer_; }
    std::string GetProxyUserName() override { return proxyUserName_; }
    std::string GetRootCertFile() override { return rootCertFile_; }
    uint8_t GetSSLMethod() override { return sslMethod_; }
    int GetTimeout() override { return timeout_; }
    std::string GetURL() override { return url_; }
    bool GetUseProxy() override { return useProxy_; }
    std::string GetReservedText() override { return reservedText_; }
    std::string GetCertFile() override { return certFile_; }
    std::string GetKeyFile() override { return keyFile_; }
    std::string GetUserName() override { return userName_; }
    bool GetUseSSL() override { return useSSL_; }
    bool GetVerifyClientOnce() override { return verifyClientOnce_; }
    bool GetVerifyPeer() override { return verifyPeer_; }
    std::string GetCustomHeaders() override;
    int GetResponseCode() override { return responseCode_; }
    std::string GetResponseText() override { return responseText_; }
    std::string GetWorkFolder() override { return workFolder_; }
    std::string GetDownloadFile() override { return downloadFile_; }
    bool GetDeleteWorkFiles() override { return deleteWorkFiles_; }
    bool Connected() override;
    bool GetResume() override { return resume_; }

    void SetVerifyDepth(int v) override { verifyDepth_ = v; }
    void SetErrorCode(int v) override { errorCode_ = v; }
    void SetErrorText(const std::string& v) override { errorText_ = v; }
    void SetReservedNumber(int v) override { reservedNumber_ = v; }
    void SetHost(const std::string& v) override { host_ = v; }
    void SetFailIfNoPeerCert(bool v) override { failIfNoPeerCert_ = v; }
    void SetOnWork(THttpWorkNotify v) override { onWork_ = std::move(v); }
    void SetPassword(const std::string& v) override { password_ = v; }
    void SetPort(int v) override { port_ = v; }
    void SetProxyKind(uint8_t v) override { proxyKind_ = v; }
    void SetProxyPassword(const std::string& v) override { proxyPassword_ = v; }
    void SetProxyPort(int v) override { proxyPort_ = v; }
    void SetProxyServer(const std::string& v) override { proxyServer_ = v; }
    void SetProxyUserName(const std::string& v) override { proxyUserName_ = v; }
    void SetRootCertFile(const std::string& v) override { rootCertFile_ = v; }
    void SetSSLMethod(uint8_t v) override { sslMethod_ = v; }
    // The component's connect and read time-out from now on, and what RestoreTimeout goes back to; a
    // value that is no positive number of seconds stands for the default.
    void SetTimeout(int seconds) override;
    void SetURL(const std::string& v) override { url_ = v; }
    void SetUseProxy(bool v) override { useProxy_ = v; }
    void SetCertFile(const std::string& v) override { certFile_ = v; }
    void SetKeyFile(const std::string& v) override { keyFile_ = v; }
    void SetReservedText(const std::string& v) override { reservedText_ = v; }
    void SetUserName(const std::string& v) override { userName_ = v; }
    void SetUseSSL(bool v) override { useSSL_ = v; }
    void SetVerifyClientOnce(bool v) override { verifyClientOnce_ = v; }
    void SetVerifyPeer(bool v) override { verifyPeer_ = v; }
    void SetCustomHeaders(const std::string& lines) override;
    void RemoveCustomHeader(const std::string& name) override;
    void SetWorkFolder(const std::string& v) override { workFolder_ = v; }
    void SetDeleteWorkFiles(bool v) override { deleteWorkFiles_ = v; }
    void SetResume(bool v) override { resume_ = v; }

    Ref<IMultiPartFormDataEncoder> NewFormEncoder() override;
    Ref<IMultiPartFormDataDecoder> NewFormDecoder() override;
    Ref<IVUHttpResponse> NewResponse() override;
    void SetServer(const std::string& host, const std::string& url, int port, int unused,
                   const std::string& userName, const std::string& password) override;
    void SetProxy(uint8_t kind, const std::string& server, int port, int unused, const std::string& userName,
                  const std::string& password) override;
    bool Init() override;
    bool TestConnection() override { return TestConnection(url_); }
    bool TestConnection(const std::string& url) override;
    bool PostFile(const std::string& url, const std::string& requestFile, bool keepCookie,
                  const std::string& answerFile) override;
    bool PostFile(const std::string& file, bool keepCookie) override {
        return PostFile(url_, file, keepCookie, file);
    }
    bool Post(const std::string& url, IMultiPartFormDataEncoder* encoder, bool keepCookie,
              IResponse* response) override;
    bool Post(IMultiPartFormDataEncoder* encoder, IResponse* response, bool keepCookie) override {
        return Post(url_, encoder, keepCookie, response);
    }
    bool Get(const std::string& url, const std::string& targetFile) override;
    bool Get(const std::string& targetFile) override { return Get(url_, targetFile); }
    bool CancelDownload(bool deleteFile) override;
    void ResetDefaults() override;
    void ClearError() override;
    void UseShortTimeout() override { http_->readTimeoutMs = 15000; }
    void RestoreTimeout() override { http_->readTimeoutMs = timeout_ * 1000; }
    bool PostByJson(const std::string& url, const std::string& json, bool keepCookie,
                    std::string& answer) override;
    std::string GetSequenceId() override { return sequenceId_; }
    void SetSequenceId(const std::string& v) override { sequenceId_ = v; }
    std::string GetLastSequenceId() override { return lastSequenceId_; }
    void SetLastSequenceId(const std::string& v) override { lastSequenceId_ = v; }
    bool PostToSxfw(const std::string& url, const std::string& source, std::string& answer) override;
    bool GetNothingSent() override { return nothingSent_; }

    // The component, for the module's own code and its tests.
    TZuTLSHttp& Http() { return *http_; }
    // Replaces the transport settings (read at construction from the module's parameters and ini).
    void SetTransportSettings(const TransportSettings& settings);

  private:
    bool DoInitConfig();
    bool DoInitObject();
    void HookWorkEvents();
    void Notify(int step, int64_t total, int64_t done);
    // "<folder>/<sub>/<sequenceid><suffix>", the folder created (mode 0700).
    std::string WorkFileName(const std::string& sub, const std::string& suffix);
    std::string TimeStamp();
    // Posts the bytes; on an answer the body is in `answer`. Sets the error on failure.
    bool SendPost(const std::string& url, const std::string& body, bool keepCookie, std::string& answer);
    // One post with its answer appended to |answer|; the response's code and text are kept and the send's
    // trace is closed. An HTTP failure is reported as a send failure and gives false; any other failure
    // too with |reportAnyFailure|, else it is thrown on to the caller as it came.
    bool PostCollecting(const std::string& url, const std::string& body, std::string& answer,
                        bool reportAnyFailure);
    // True for an answer the server sent gzip-encoded (Content-Encoding of the last exchange).
    bool IsGzipAnswer(const std::string& answer) const;
    // Such an answer inflated in place, under the base functions' limit; false with the reason in the
    // clerk's words set (not gzip, cut short, past the limit). Any other answer stays as it is.
    bool InflateAnswer(std::string& answer);
    void SendFailure(const HttpError& e);
    // A sink that appends a post's answer to `answer` and stops the transfer once it would pass
    // kMaxAnswerBytes (noted for SendFailure to say so).
    std::function<bool(const char*, size_t)> AnswerSink(std::string& answer);
    bool GetRanged(const std::string& url, std::ofstream& file, const std::string& cfg, int64_t start,
                   int64_t recordedSize);
    bool FailDownload(const std::string& url, const std::string& message);
    void Fail(int code, const std::string& text);
    std::string GetEncryptStr(const std::string& json);
    std::string BuildAuthorization(const std::string& json, const std::string& date, const std::string& url,
                                   const std::string& sequenceId);
    void KeepCookie();

    std::unique_ptr<TZuTLSHttp> http_;
    IBaseFuncs* base_ = nullptr;  // the factory's "Default" instance; not an owner
    TransportSettings settings_;

    std::string keptCookie_;
    int errorCode_ = 0;
    bool nothingSent_ = false;
    bool answerTooLarge_ = false;  // the last post's answer was cut at kMaxAnswerBytes
    std::string errorText_;
    int64_t workTotal_ = 0;
    int64_t workDone_ = 0;
    THttpWorkNotify onWork_;
    bool failIfNoPeerCert_ = false;
    bool useProxy_ = false;
    bool verifyPeer_ = false;
    bool useSSL_ = false;
    bool verifyClientOnce_ = false;
    int port_ = 80;
    int proxyPort_ = 8080;
    static constexpr int kDefaultTimeout = 120;  // seconds
    int timeout_ = kDefaultTimeout;
    int verifyDepth_ = 2;
    std::string responseText_;
    uint8_t proxyKind_ = 0;
    int reservedNumber_ = 0;
    uint8_t sslMethod_ = smSSLv2;
    std::string password_;
    std::string host_;
    std::string certFile_;
    std::string proxyUserName_;
    std::string workFolder_;
    std::string url_;
    std::string reservedText_;
    std::string userName_;
    std::string proxyServer_;
    std::string rootCertFile_;
    std::string keyFile_;
    std::string proxyPassword_;
    int responseCode_ = 0;
    bool deleteWorkFiles_ = true;
    bool resume_ = false;
    std::string downloadFile_;
    bool cancelRequested_ = false;
    bool cancelDeletes_ = false;
    bool downloadRunning_ = false;
    std::string sequenceId_;
    std::string lastSequenceId_;
};

}  // namespace kwo
