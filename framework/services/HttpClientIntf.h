#pragma once
// The network client of the whole system: settings, downloads with resume, the bureau's multipart
// posts, signed JSON posts and plain posts. Every request clears the error first and reports failure
// as false with GetErrorCode / GetErrorText (0 none, 1 a failure the client recognised, -1 an
// unexpected one, an HTTP status for download failures). Nothing throws across this interface.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/services/MultiPartFormIntf.h"

namespace kwo {

// Steps of the progress event.
enum THttpWorkStep : int { hwsBegin = 0, hwsWorking = 1, hwsEnd = 2 };

// Progress of a transfer: the sender (the HTTP component), the step, the total and the amount done.
using THttpWorkNotify = std::function<void(void* sender, int step, int64_t total, int64_t done)>;

// TLS method byte of the settings. Every one of them means "TLS 1.2 or newer" unless the setting
// [TLS] AllowLegacyTls allows smTLSv1 to reach TLS 1.0 servers (through the worker program).
enum TSSLMethod : uint8_t { smSSLv2 = 0, smSSLv23 = 1, smSSLv3 = 2, smTLSv1 = 3 };

class IHttpClient : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{B090CDDC-4970-4487-9A80-11BCEC534A97}");
    using Base = IBusinessObject;

    virtual int GetVerifyDepth() = 0;
    virtual int GetErrorCode() = 0;
    virtual std::string GetErrorText() = 0;
    virtual int GetReservedNumber() = 0;
    virtual std::string GetHost() = 0;
    virtual bool GetFailIfNoPeerCert() = 0;
    virtual THttpWorkNotify GetOnWork() = 0;
    virtual std::string GetPassword() = 0;
    virtual int GetPort() = 0;
    virtual uint8_t GetProxyKind() = 0;
    virtual std::string GetProxyPassword() = 0;
    virtual int GetProxyPort() = 0;
    virtual std::string GetProxyServer() = 0;
    virtual std::string GetProxyUserName() = 0;
    virtual std::string GetRootCertFile() = 0;
    virtual uint8_t GetSSLMethod() = 0;
    virtual int GetTimeout() = 0;
    virtual std::string GetURL() = 0;
    virtual bool GetUseProxy() = 0;
    virtual std::string GetReservedText() = 0;
    virtual std::string GetCertFile() = 0;
    virtual std::string GetKeyFile() = 0;
    virtual std::string GetUserName() = 0;
    virtual bool GetUseSSL() = 0;
    virtual bool GetVerifyClientOnce() = 0;
    virtual bool GetVerifyPeer() = 0;
    virtual std::string GetCustomHeaders() = 0;  // "name=value" lines
    virtual int GetResponseCode() = 0;
    virtual std::string GetResponseText() = 0;
    virtual std::string GetWorkFolder() = 0;
    virtual std::string GetDownloadFile() = 0;
    virtual bool GetDeleteWorkFiles() = 0;
    virtual bool Connected() = 0;
    virtual bool GetResume() = 0;

    virtual void SetVerifyDepth(int value) = 0;
    virtual void SetErrorCode(int value) = 0;
    virtual void SetErrorText(const std::string& value) = 0;
    virtual void SetReservedNumber(int value) = 0;
    virtual void SetHost(const std::string& value) = 0;
    virtual void SetFailIfNoPeerCert(bool value) = 0;
    virtual void SetOnWork(THttpWorkNotify value) = 0;
    virtual void SetPassword(const std::string& value) = 0;
    virtual void SetPort(int value) = 0;
    virtual void SetProxyKind(uint8_t value) = 0;
    virtual void SetProxyPassword(const std::string& value) = 0;
    virtual void SetProxyPort(int value) = 0;
    virtual void SetProxyServer(const std::string& value) = 0;
    virtual void SetProxyUserName(const std::string& value) = 0;
    virtual void SetRootCertFile(const std::string& value) = 0;
    virtual void SetSSLMethod(uint8_t value) = 0;
    virtual void SetTimeout(int seconds) = 0;
    virtual void SetURL(const std::string& value) = 0;
    virtual void SetUseProxy(bool value) = 0;
    virtual void SetCertFile(const std::string& value) = 0;
    virtual void SetKeyFile(const std::string& value) = 0;
    virtual void SetReservedText(const std::string& value) = 0;
    virtual void SetUserName(const std::string& value) = 0;
    virtual void SetUseSSL(bool value) = 0;
    virtual void SetVerifyClientOnce(bool value) = 0;
    virtual void SetVerifyPeer(bool value) = 0;
    // "name=value" lines, each set as a custom request header (trimmed; replaces one of that name);
    // stops at the first line whose name is empty.
    virtual void SetCustomHeaders(const std::string& lines) = 0;
    // Takes one custom header off again (names match without regard to case), so that a header meant
    // for one request does not travel with the next ones of a shared client.
    virtual void RemoveCustomHeader(const std::string& name) = 0;
    virtual void SetWorkFolder(const std::string& value) = 0;
    virtual void SetDeleteWorkFiles(bool value) = 0;
    virtual void SetResume(bool value) = 0;

    virtual Ref<IMultiPartFormDataEncoder> NewFormEncoder() = 0;
    virtual Ref<IMultiPartFormDataDecoder> NewFormDecoder() = 0;
    virtual Ref<IVUHttpResponse> NewResponse() = 0;
    virtual void SetServer(const std::string& host, const std::string& url, int port, int unused,
                           const std::string& userName, const std::string& password) = 0;
    virtual void SetProxy(uint8_t kind, const std::string& server, int port, int unused,
                          const std::string& userName, const std::string& password) = 0;
    virtual bool Init() = 0;
    virtual bool TestConnection() = 0;
    virtual bool TestConnection(const std::string& url) = 0;
    virtual bool PostFile(const std::string& url, const std::string& requestFile, bool keepCookie,
                          const std::string& answerFile) = 0;
    virtual bool PostFile(const std::string& file, bool keepCookie) = 0;
    virtual bool Post(const std::string& url, IMultiPartFormDataEncoder* encoder, bool keepCookie,
                      IResponse* response) = 0;
    virtual bool Post(IMultiPartFormDataEncoder* encoder, IResponse* response, bool keepCookie) = 0;
    virtual bool Get(const std::string& url, const std::string& targetFile) = 0;
    virtual bool Get(const std::string& targetFile) = 0;
    // Meant for the progress event during a working step of a ranged download. False, with the
    // reason in the error text, outside one or with resume off.
    virtual bool CancelDownload(bool deleteFile) = 0;
    virtual void ResetDefaults() = 0;
    virtual void ClearError() = 0;
    virtual void UseShortTimeout() = 0;
    virtual void RestoreTimeout() = 0;
    // Signed, compressed and encrypted JSON post; `answer` receives the bureau's JSON answer.
    virtual bool PostByJson(const std::string& url, const std::string& json, bool keepCookie,
                            std::string& answer) = 0;
    virtual std::string GetSequenceId() = 0;
    virtual void SetSequenceId(const std::string& value) = 0;
    virtual std::string GetLastSequenceId() = 0;
    virtual void SetLastSequenceId(const std::string& value) = 0;
    // Plain JSON post to the tax-risk service.
    virtual bool PostToSxfw(const std::string& url, const std::string& source, std::string& answer) = 0;
    // After a failed post: true when it provably never left this machine (no connection could be made,
    // the server's name was not found, or the TLS handshake failed, the server's certificate refused
    // included), so the server cannot have acted on it; false when it may have arrived.
    virtual bool GetNothingSent() = 0;
};
// The HTTP client cannot be had from the service factory.
inline constexpr const char* kHttpClientUnavailableText = "创建基础网络通信组件接口失败！";

}  // namespace kwo
