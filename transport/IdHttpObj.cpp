#include "transport/IdHttpObj.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <sstream>

#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "framework/core/WholeFile.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/ServiceFactoryIntf.h"
#include "transport/BureauScheme.h"
#include "transport/MultiPartFormData.h"
#include "transport/NetUtils.h"

namespace kwo {

namespace fs = std::filesystem;

namespace {

// What the client says when the server refused the client's certificate, or its absence.
constexpr const char* kClientCertificateText =
    "服务器要求本机出示客户端证书，并拒绝了本次连接：通讯配置中没有指定客户端证书（CLIENTCERT、CLIENTKEY），"
    "或所指定的证书无法读取、已过期或不是该服务器签发的。请检查通讯配置中的客户端证书；使用本机的本地税务局时"
    "，"
    "它们是其数据目录中的client.pem和client.key。";

// What the client says of an answer it stopped reading at kMaxAnswerBytes.
std::string AnswerLimitText() {
    return "服务器的应答超过了" + std::to_string(kMaxAnswerBytes) + "字节的限制，已停止接收。";
}

// The module's cell of the "Default" base functions (the factory empties it when it shuts down).
IBaseFuncs* g_baseFuncs = nullptr;

constexpr const char* kRecordSection = "DownloadInfo";
constexpr const char* kDateTimePattern = "yyyy-MM-dd hh:nn:ss";

void MakePrivateFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
}

// Creates (or empties) a file only its owner may read.
void CreatePrivateFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw FileError(kCannotCreateFilePrefix + path + "]。");
    ::close(fd);
}

void WritePrivateFile(const std::string& path, const std::string& bytes) {
    try {
        WriteWholeFile(path, bytes);
    } catch (const FileWriteError& e) {
        throw FileError(e.what());
    }
}

void RemoveFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

std::string RecordFileOf(const std::string& target) {
    return fs::path(target).replace_extension(".cfg").string();
}

std::string TrimmedCopy(const std::string& s) {
    return std::string(Trim(s));
}

std::string MillisSinceEpoch() {
    using namespace std::chrono;
    return std::to_string(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Answer headers for a log line, without the values of cookies.
std::string LoggableHeaders(const std::string& raw) {
    std::istringstream in(raw);
    std::string line, out;
    while (std::getline(in, line)) {
        std::string_view t = Trim(line);
        if (t.empty())
            continue;
        size_t colon = t.find(':');
        std::string name(Trim(t.substr(0, colon == std::string_view::npos ? t.size() : colon)));
        out += EqualsNoCase(name, "Set-Cookie") ? name + ": ***" : std::string(t);
        out += "\r\n";
    }
    return out;
}

// Removes the files of one request on every way out, unless they are to be kept.
class WorkFiles {
  public:
    explicit WorkFiles(bool remove) : remove_(remove) {}
    ~WorkFiles() {
        if (remove_)
            for (const auto& f : files_)
                RemoveFile(f);
    }
    WorkFiles(const WorkFiles&) = delete;
    WorkFiles& operator=(const WorkFiles&) = delete;
    std::string Add(std::string file) {
        files_.push_back(file);
        return file;
    }

  private:
    bool remove_;
    std::vector<std::string> files_;
};

}  // namespace

TIdHttpObj::TIdHttpObj() : http_(std::make_unique<TZuTLSHttp>()) {
    http_->readTimeoutMs = kDefaultTimeout * 1000;
    timeout_ = kDefaultTimeout;
    try {
        base_ = GetCachedNamedService(g_baseFuncs, "Default", "创建基础函数接口失败！");
    } catch (const std::exception&) {
        throw std::runtime_error("创建基础函数接口失败！");
    }
    settings_ = TransportSettings::Load();
    ResetDefaults();
}

TIdHttpObj::~TIdHttpObj() {
    http_.reset();  // ends its worker
    if (deleteWorkFiles_ && !workFolder_.empty())
        DeleteFolderContent(workFolder_, true);
}

void TIdHttpObj::SetTransportSettings(const TransportSettings& settings) {
    settings_ = settings;
    DoInitObject();
}

void TIdHttpObj::SetTimeout(int seconds) {
    timeout_ = seconds > 0 ? std::min(seconds, std::numeric_limits<int>::max() / 1000) : kDefaultTimeout;
    http_->readTimeoutMs = timeout_ * 1000;
}

void TIdHttpObj::ResetDefaults() {
    failIfNoPeerCert_ = false;
    useProxy_ = false;
    verifyPeer_ = false;
    useSSL_ = false;
    verifyClientOnce_ = false;
    port_ = 80;
    proxyPort_ = 8080;
    verifyDepth_ = 2;
    responseText_.clear();
    proxyKind_ = 0;
    reservedNumber_ = 0;
    sslMethod_ = smSSLv2;
    password_.clear();
    host_.clear();
    certFile_.clear();
    proxyUserName_.clear();
    workFolder_ = (DataFolder() / "Temp" / "HTTPTEMP").string() + "/";
    url_.clear();
    reservedText_.clear();
    userName_.clear();
    proxyServer_.clear();
    rootCertFile_.clear();
    keyFile_.clear();
    proxyPassword_.clear();
    responseCode_ = 0;
    deleteWorkFiles_ = true;
    resume_ = false;
    downloadFile_.clear();
    cancelRequested_ = false;
    downloadRunning_ = false;
    errorCode_ = 0;
    errorText_.clear();
    MakePrivateFolder(workFolder_);
}

void TIdHttpObj::ClearError() {
    errorCode_ = 0;
    errorText_.clear();
    nothingSent_ = false;
}

void TIdHttpObj::Fail(int code, const std::string& text) {
    errorCode_ = code;
    errorText_ = text;
    if (!text.empty() && text[0] == '[')
        TraceError(text);
}

std::string TIdHttpObj::GetCustomHeaders() {
    std::string out;
    for (const auto& [name, value] : http_->CustomHeaders())
        out += name + "=" + value + "\r\n";
    return out;
}

void TIdHttpObj::SetCustomHeaders(const std::string& lines) {
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        std::string name(Trim(std::string_view(line).substr(0, eq)));
        if (name.empty())
            break;
        std::string value =
            eq == std::string::npos ? "" : std::string(Trim(std::string_view(line).substr(eq + 1)));
        http_->SetCustomHeader(name, value);
    }
}

void TIdHttpObj::RemoveCustomHeader(const std::string& name) {
    http_->RemoveCustomHeader(std::string(Trim(name)));
}

bool TIdHttpObj::Connected() {
    return http_->Connected();
}

Ref<IMultiPartFormDataEncoder> TIdHttpObj::NewFormEncoder() {
    return Ref<IMultiPartFormDataEncoder>(new TMultiPartFormDataEncoder());
}

Ref<IMultiPartFormDataDecoder> TIdHttpObj::NewFormDecoder() {
    return Ref<IMultiPartFormDataDecoder>(new TMultiPartFormDataDecoder());
}

Ref<IVUHttpResponse> TIdHttpObj::NewResponse() {
    return Ref<IVUHttpResponse>(new TVUHttpResponse());
}

void TIdHttpObj::SetServer(const std::string& host, const std::string& url, int port, int,
                           const std::string& userName, const std::string& password) {
    host_ = TrimmedCopy(host);
    url_ = TrimmedCopy(url);
    port_ = port;
    userName_ = TrimmedCopy(userName);
    password_ = TrimmedCopy(password);
    DoInitObject();
}

void TIdHttpObj::SetProxy(uint8_t kind, const std::string& server, int port, int, const std::string& userName,
                          const std::string& password) {
    useProxy_ = true;
    proxyKind_ = kind;
    proxyServer_ = TrimmedCopy(server);
    proxyPort_ = port;
    proxyUserName_ = TrimmedCopy(userName);
    proxyPassword_ = TrimmedCopy(password);
    DoInitObject();
}

bool TIdHttpObj::DoInitConfig() {
    ClearError();
    return true;
}

void TIdHttpObj::HookWorkEvents() {
    http_->onWorkBegin = [this](int, int64_t total) {
        workTotal_ = total;
        workDone_ = 0;
        Notify(hwsBegin, total, 0);
    };
    http_->onWork = [this](int, int64_t count) {
        workDone_ = count;
        Notify(hwsWorking, workTotal_, count);
    };
    http_->onWorkEnd = [this](int) { Notify(hwsEnd, workTotal_, workDone_); };
}

void TIdHttpObj::Notify(int step, int64_t total, int64_t done) {
    if (onWork_)
        onWork_(http_.get(), step, total, done);
}

bool TIdHttpObj::DoInitObject() {
    ClearError();
    try {
        TZuTLSHttp& h = *http_;
        HookWorkEvents();
        h.followRedirects = true;
        h.http11 = true;
        h.request.host = host_;
        h.request.url = url_;
        h.request.userName = userName_;
        h.request.password = password_;
        h.request.basicAuth = !Trim(userName_).empty();

        h.socksInUse = false;
        h.socks = {};
        h.httpProxy = {};
        h.ioHandler = IOHandlerKind::None;
        if (useProxy_) {
            if (proxyKind_ == 1 || proxyKind_ == 2) {
                h.socks.version = proxyKind_ == 1 ? 1 : 3;
                h.socks.host = proxyServer_;
                h.socks.port = proxyPort_;
                h.socks.userName = proxyUserName_;
                h.socks.password = proxyPassword_;
                h.socks.auth = !Trim(proxyUserName_).empty();
                h.socksInUse = true;
                h.ioHandler = IOHandlerKind::Plain;
            } else if (proxyKind_ == 0) {
                h.httpProxy.server = proxyServer_;
                h.httpProxy.port = proxyPort_;
                h.httpProxy.userName = proxyUserName_;
                h.httpProxy.password = proxyPassword_;
                h.httpProxy.basicAuth = !Trim(proxyUserName_).empty();
            }
        }
        h.allowLegacyTls = settings_.allowLegacyTls;
        h.tls = {};
        h.tls.rootCertFile = rootCertFile_;
        h.tls.certFile = certFile_;
        h.tls.keyFile = keyFile_;
        // The key's passphrase is a setting of its own, never a proxy or server password.
        h.tls.keyPassword = settings_.keyPassword;
        if (useSSL_) {
            h.tls.method = sslMethod_;
            h.tls.verifyMode = static_cast<uint8_t>((verifyPeer_ ? 1 : 0) | (failIfNoPeerCert_ ? 2 : 0) |
                                                    (verifyClientOnce_ ? 4 : 0));
            h.tls.verifyDepth = verifyDepth_;
            h.ioHandler = IOHandlerKind::Tls;
            if (sslMethod_ != smTLSv1 || !settings_.allowLegacyTls)
                TraceMessage("TIdHttpObj.DoInitObject TLS方法[" + std::to_string(sslMethod_) +
                             "]按TLS 1.2及以上版本处理，并校验服务器证书及主机名。");
            else
                TraceMessage("TIdHttpObj.DoInitObject TLS方法[3]按设置允许使用TLS 1.0，由子进程处理。");
        }
        return true;
    } catch (const std::exception& e) {
        Fail(-1, std::string("[TIdHttpObj.DoInitObject]") + e.what());
        return false;
    }
}

bool TIdHttpObj::Init() {
    ClearError();
    try {
        if (!DoInitConfig()) {
            Fail(1, "初始化配置信息失败！");
            return false;
        }
        if (!DoInitObject()) {
            Fail(1, "初始化通讯对象失败！");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Fail(-1, std::string("[TIdHttpObj.Init]") + e.what());
        return false;
    }
}

std::string TIdHttpObj::WorkFileName(const std::string& sub, const std::string& suffix) {
    fs::path folder = !workFolder_.empty() ? fs::path(workFolder_) : DataFolder() / "Send";
    if (!sub.empty())
        folder /= sub;
    MakePrivateFolder(folder);
    return (folder / (http_->CustomHeader("sequenceid") + suffix)).string();
}

std::string TIdHttpObj::TimeStamp() {
    return DateTime::Now().Format("yyyyMMddhhnnss");
}

bool TIdHttpObj::TestConnection(const std::string& url) {
    ClearError();
    try {
        if (Trim(url).empty()) {
            Fail(1, "URL为空！");
            return false;
        }
        std::string temp = WorkFileName("", ".~tmp");
        http_->followRedirects = true;
        int kept = http_->readTimeoutMs;
        http_->readTimeoutMs = 15000;
        TraceEnter("TIdHttpObj.TestConnection开始测试网络连接");
        bool ok = Get(url, temp);
        http_->readTimeoutMs = kept;
        TraceExit("TIdHttpObj.TestConnection结束测试网络连接");
        RemoveFile(temp);
        RemoveFile(RecordFileOf(temp));
        return ok && responseCode_ == 200;
    } catch (const std::exception& e) {
        Fail(-1, std::string("[TIdHttpObj.Get]") + e.what());
        return false;
    }
}

// ---- downloads

bool TIdHttpObj::FailDownload(const std::string& url, const std::string& message) {
    std::string line = "[TIdHttpObj.Get:" + url + "]" + message;
    TraceError(line);
    TraceMessage(line);
    int code = http_->response.code;
    responseCode_ = code;
    responseText_ = http_->response.statusText;
    if (code == 200 || code == 206)
        code = 404;
    // A failure without any answer still needs a code the caller can tell from success.
    errorCode_ = code != 0 ? code : 1;
    errorText_ = code == 404 && responseText_.find("Not Found") != std::string::npos
                     ? "升级网络路径URL下升级包文件不存在，请与服务商联系。"
                     : "网络连接失败，请检查服务器信息配置及网络通信状况。";
    return false;
}

bool TIdHttpObj::GetRanged(const std::string& url, std::ofstream& file, const std::string& cfg, int64_t start,
                           int64_t recordedSize) {
    const int64_t piece = static_cast<int64_t>(http_->recvBufferSize) + 1;  // B + 1 bytes: start..start+B
    int64_t remaining = recordedSize - start;
    auto begin = std::move(http_->onWorkBegin);
    auto work = std::move(http_->onWork);
    auto end = std::move(http_->onWorkEnd);
    http_->onWorkBegin = nullptr;
    http_->onWork = nullptr;
    http_->onWorkEnd = nullptr;
    struct Reattach {
        TZuTLSHttp& h;
        decltype(begin)& b;
        decltype(work)& w;
        decltype(end)& e;
        ~Reattach() {
            h.onWorkBegin = std::move(b);
            h.onWork = std::move(w);
            h.onWorkEnd = std::move(e);
            h.request.rangeStart = -1;
            h.request.rangeEnd = -1;
        }
    } reattach{*http_, begin, work, end};

    workTotal_ = recordedSize;
    Notify(hwsBegin, recordedSize, 0);
    downloadRunning_ = true;
    std::string buffer;
    int pieces = 0;
    bool valid = true;
    while (!cancelRequested_ && remaining > 0) {
        int64_t len = std::min(piece, remaining);
        http_->request.rangeStart = start;
        http_->request.rangeEnd = start + len - 1;
        size_t before = buffer.size();
        http_->Get(url, [&](const char* d, size_t n) {
            if (http_->response.code == 206)
                buffer.append(d, n);
            return true;
        });
        if (http_->response.code == 416)
            break;
        // Only the asked bytes may be appended; anything else would corrupt the file.
        if (http_->response.code != 206 || static_cast<int64_t>(buffer.size() - before) != len ||
            http_->response.rangeStart != start) {
            buffer.resize(before);
            valid = false;
            break;
        }
        start += len;
        remaining -= len;
        if (++pieces % 6 == 0) {
            file.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
        workDone_ = recordedSize - remaining;
        Notify(hwsWorking, recordedSize, workDone_);
    }
    file.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    file.flush();
    downloadRunning_ = false;
    Notify(hwsEnd, recordedSize, recordedSize - remaining);
    if (!file)
        throw std::runtime_error("写入下载文件失败。");
    if (!valid) {
        int code = http_->response.code;
        file.close();
        RemoveFile(downloadFile_);
        RemoveFile(cfg);
        responseCode_ = code;
        responseText_ = http_->response.statusText;
        Fail(code >= 400 ? code : 1, "下载文件临时文件被破坏，请重新下载。");
        return false;
    }
    if (http_->response.code == 416)
        return true;  // step after the transfer decides
    if (cancelRequested_) {
        // Left resumable: the record keeps "downloading".
        file.close();
        if (cancelDeletes_) {
            RemoveFile(downloadFile_);
            RemoveFile(cfg);
        }
        Fail(1, "下载已中断。");
        return false;
    }
    WriteIniValue(cfg, kRecordSection, "Status", "2");
    file.close();
    std::error_code ec;
    if (static_cast<int64_t>(fs::file_size(downloadFile_, ec)) == recordedSize)
        RemoveFile(cfg);
    return true;
}

bool TIdHttpObj::Get(const std::string& url, const std::string& target) {
    ClearError();
    std::ofstream file;
    bool transferring = false;
    try {
        http_->request.method = "GET";
        http_->sendBufferSize = http_->recvBufferSize;
        http_->request.rangeStart = -1;
        http_->request.rangeEnd = -1;
        std::string cfg = RecordFileOf(target);
        bool ranged = false;
        int64_t recordedSize = 0;
        std::error_code ec;
        if (!resume_) {
            RemoveFile(target);
        } else {
            bool headOk = false;
            int64_t serverSize = 0;
            std::string serverDate;
            try {
                http_->Head(url);
                headOk = http_->response.code >= 200 && http_->response.code < 300;
                serverSize = http_->response.contentLength;
                serverDate = http_->response.lastModified.Format(kDateTimePattern);
            } catch (const std::exception& e) {
                TraceMessage(std::string("TIdHttpObj.Get HEAD失败：") + e.what());
            }
            if (headOk) {
                auto registerNew = [&] {
                    WriteIniValue(cfg, kRecordSection, "FileSize", std::to_string(serverSize));
                    WriteIniValue(cfg, kRecordSection, "LastModTime", serverDate);
                    WriteIniValue(cfg, kRecordSection, "Status", "0");
                    recordedSize = serverSize;
                };
                std::string recDate;
                int status = 0;
                if (fs::exists(cfg, ec)) {
                    recordedSize = std::atoll(ReadIniValue(cfg, kRecordSection, "FileSize", "0").c_str());
                    recDate =
                        ReadIniValue(cfg, kRecordSection, "LastModTime", DateTime().Format(kDateTimePattern));
                    status = std::atoi(ReadIniValue(cfg, kRecordSection, "Status", "0").c_str());
                } else {
                    registerNew();
                    recDate = serverDate;
                }
                if (fs::exists(target, ec)) {
                    auto s = static_cast<int64_t>(fs::file_size(target, ec));
                    bool restart = false;
                    if (s == 0 || recordedSize == 0 || recDate != serverDate || s > recordedSize) {
                        restart = true;
                    } else if (s == recordedSize) {
                        if (status == 2) {
                            responseCode_ = http_->response.code;
                            responseText_ = http_->response.statusText;
                            return true;  // already complete
                        }
                        restart = true;
                    }
                    if (restart) {
                        // Start over against what the server has now, not against the old record.
                        RemoveFile(target);
                        RemoveFile(cfg);
                        registerNew();
                    }
                }
                ranged = true;
            }
            http_->request.cacheControl = "no-cache";
        }

        int64_t start = fs::exists(target, ec) ? static_cast<int64_t>(fs::file_size(target, ec)) : 0;
        file.open(target, std::ios::binary | std::ios::app);
        if (!file)
            throw std::runtime_error(kCannotOpenFilePrefix + target + "]。");
        downloadFile_ = target;
        cancelRequested_ = false;
        cancelDeletes_ = false;
        http_->Disconnect();
        if (resume_)
            WriteIniValue(cfg, kRecordSection, "Status", "1");

        transferring = true;
        bool ok = true;
        if (ranged) {
            ok = GetRanged(url, file, cfg, start, recordedSize);
        } else {
            http_->Get(url, [&](const char* d, size_t n) {
                // An error page is no part of the file.
                if (http_->response.code < 300)
                    file.write(d, static_cast<std::streamsize>(n));
                return static_cast<bool>(file);
            });
        }
        transferring = false;
        responseCode_ = http_->response.code;
        responseText_ = http_->response.statusText;
        if (file.is_open())
            file.close();
        if (!ok)
            return false;
        if (responseCode_ == 416) {
            Fail(416, "下载文件临时文件被破坏，请重新下载。");
            RemoveFile(target);
            RemoveFile(cfg);
            return false;
        }
        if (responseCode_ >= 400)
            return FailDownload(url, "HTTP/1.1 " + std::to_string(responseCode_) + " " + responseText_);
        return true;
    } catch (const HttpError& e) {
        if (file.is_open())
            file.close();
        downloadRunning_ = false;
        // Only the worker that carries the legacy TLS requests holds a download whole, and so bounds it.
        if (e.kind() == HttpError::Kind::TooLarge) {
            TraceError("[TIdHttpObj.Get:" + url + "]" + e.what());
            Fail(1, AnswerLimitText());
            return false;
        }
        return FailDownload(url, e.what());
    } catch (const std::exception& e) {
        if (file.is_open())
            file.close();
        downloadRunning_ = false;
        if (transferring) {
            errorText_ = e.what();
            if (errorCode_ == 0)
                errorCode_ = 1;
            http_->Disconnect();
            return false;
        }
        Fail(-1, std::string("[TIdHttpObj.Get]") + e.what());
        return false;
    }
}

bool TIdHttpObj::CancelDownload(bool deleteFile) {
    if (!resume_) {
        errorText_ = "当前不知道断点续传的中断功能。";
        return false;
    }
    if (!downloadRunning_) {
        errorText_ = "只能在THttpWorkNotify事件函数中，且AWorkStep为hwsWorking时才可以使用中断功能。";
        return false;
    }
    cancelRequested_ = true;
    cancelDeletes_ = deleteFile;
    return true;
}

// ---- posts

void TIdHttpObj::KeepCookie() {
    keptCookie_ = http_->response.Header("Set-Cookie");
}

std::function<bool(const char*, size_t)> TIdHttpObj::AnswerSink(std::string& answer) {
    answerTooLarge_ = false;
    return [this, &answer](const char* d, size_t n) {
        if (answer.size() + n > kMaxAnswerBytes) {
            answerTooLarge_ = true;
            return false;
        }
        answer.append(d, n);
        return true;
    };
}

void TIdHttpObj::SendFailure(const HttpError& e) {
    TraceError(std::string("[TIdHttpObj.Post]") + e.what());
    // Cut here, or in the worker that carries the legacy TLS requests.
    if ((answerTooLarge_ && e.kind() == HttpError::Kind::Aborted) || e.kind() == HttpError::Kind::TooLarge) {
        Fail(1, AnswerLimitText());
        return;
    }
    std::string code = std::to_string(responseCode_);
    // Each of these ends before the server reads the request's first byte (a server that refuses the
    // client's certificate does so in the handshake).
    nothingSent_ = e.kind() == HttpError::Kind::ConnectTimeout ||
                   e.kind() == HttpError::Kind::ConnectFailed || e.kind() == HttpError::Kind::Tls ||
                   e.kind() == HttpError::Kind::Certificate || e.kind() == HttpError::Kind::ClientCertificate;
    switch (e.kind()) {
        case HttpError::Kind::ConnectTimeout:
            Fail(1, "通讯连接超时，Http错误码为[" + code + "]！");
            break;
        case HttpError::Kind::ConnectFailed:
            Fail(1, "网络连接中断，Http错误码为[" + code + "]！");
            break;
        case HttpError::Kind::Certificate:
            Fail(1, "服务器证书不受信任或已过期，未能建立安全连接，请检查通讯配置中的根证书。");
            break;
        case HttpError::Kind::ClientCertificate:
            Fail(1, kClientCertificateText);
            break;
        case HttpError::Kind::Cut:
            Fail(1, "税务机关的应答未完整接收：连接在应答传送途中断开。");
            break;
        default:
            Fail(1, "数据通讯中断，Http错误码为[" + code + "]！");
    }
}

bool TIdHttpObj::IsGzipAnswer(const std::string& answer) const {
    return !answer.empty() && EqualsNoCase(http_->response.Header("Content-Encoding"), "gzip");
}

bool TIdHttpObj::InflateAnswer(std::string& answer) {
    if (!IsGzipAnswer(answer))
        return true;
    std::string plain;
    if (!base_->GUnzip(answer, plain)) {
        const std::string reason = base_->GetLastErrorText();
        TraceError("[TIdHttpObj.Post]gzip解压缩失败，可能原因：报文有误或包头格式异常【" +
                   LoggableHeaders(http_->response.rawHeaders) + "】：" + reason);
        // The caller's words name the cause (not gzip, cut short, past the limit), not the headers.
        Fail(1, "服务器的应答" + reason);
        return false;
    }
    answer = std::move(plain);
    return true;
}

bool TIdHttpObj::PostCollecting(const std::string& url, const std::string& body, std::string& answer,
                                bool reportAnyFailure) {
    const auto finish = [this] {
        responseCode_ = http_->response.code;
        responseText_ = http_->response.statusText;
        TraceExit("TIdHttpObj.Post结束网络发送");
    };
    try {
        http_->Post(url, body, AnswerSink(answer));
    } catch (const HttpError& e) {
        finish();
        SendFailure(e);
        return false;
    } catch (const std::exception& e) {
        if (!reportAnyFailure)
            throw;
        finish();
        SendFailure(HttpError(HttpError::Kind::Other, e.what()));
        return false;
    }
    finish();
    // An error page is judged by its status, whatever its encoding.
    return responseCode_ >= 400 || InflateAnswer(answer);
}

bool TIdHttpObj::SendPost(const std::string& url, const std::string& body, bool keepCookie,
                          std::string& answer) {
    ClearError();
    responseCode_ = 0;
    answer.clear();
    http_->SetCustomHeader("Cookie", keptCookie_);
    http_->request.method = "POST";
    TraceEnter("TIdHttpObj.Post开始网络发送");
    TraceFmt("连接服务器超时时间为：[%d]", http_->readTimeoutMs);
    if (!PostCollecting(url, body, answer, true))
        return false;
    if (responseCode_ >= 400) {
        SendFailure(HttpError(HttpError::Kind::Other,
                              "HTTP/1.1 " + std::to_string(responseCode_) + " " + responseText_));
        return false;
    }
    if (keepCookie)
        KeepCookie();
    return true;
}

bool TIdHttpObj::Post(const std::string& url, IMultiPartFormDataEncoder* encoder, bool keepCookie,
                      IResponse* response) {
    TraceScope scope("TIdHttpObj.Post");
    ClearError();
    try {
        if (!encoder)
            throw std::runtime_error("请求表单为空。");
        if (sequenceId_ != lastSequenceId_) {
            http_->SetCustomHeader("sequenceid", sequenceId_);
        } else {
            sequenceId_ = base_->NewUniqueID();
            http_->SetCustomHeader("sequenceid", sequenceId_);
        }
        lastSequenceId_ = sequenceId_;

        std::string department;
        if (IServiceFactory* f = GetServiceFactory())
            department = f->GetSharedParams()->GetValue("MultDepartment");
        if (encoder->GetValueByName("ACTION_CODE") == "6012" && !department.empty())
            http_->SetCustomHeader("MultDepartment", department);
        else
            http_->RemoveCustomHeader("MultDepartment");
        http_->SetCustomHeader("token", encoder->GetValueByName("token"));

        // The copies of the request and the answer are for looking into an exchange afterwards: written
        // only when they are kept (not deleted with the work files), as the other posts do.
        const bool keepCopies = !deleteWorkFiles_;
        std::string stamp = TimeStamp();
        WorkFiles files(deleteWorkFiles_);
        std::string requestCopy, answerCopy;
        if (keepCopies) {
            requestCopy = files.Add(WorkFileName("Requset", ".q" + stamp));
            answerCopy = files.Add(WorkFileName("Response", ".s" + stamp));
            CreatePrivateFile(answerCopy);
        }

        // The body is encoded once, in memory: the request copy is written from it, not read back.
        std::string reason;
        std::string body;
        if (!encoder->SaveToString(body, &reason))
            throw std::runtime_error(reason);
        if (keepCopies)
            WritePrivateFile(requestCopy, body);
        http_->request.contentType = encoder->GetContentType();

        std::string answer;
        bool ok = SendPost(url, body, keepCookie, answer);
        if (ok) {
            if (keepCopies)
                WritePrivateFile(answerCopy, answer);
            if (!answer.empty() && response) {
                std::istringstream in(answer);
                // The answer's own fault, told in the clerk's words; the log keeps where it was read.
                if (!response->LoadFromStream(in, &reason)) {
                    TraceError("[TIdHttpObj.Post]" + reason);
                    Fail(1, reason);
                    return false;
                }
            }
        }
        return ok;
    } catch (const std::exception& e) {
        // An unreadable answer after a good exchange is a failure too; it must not read as "no error".
        Fail(errorCode_ != 0 ? errorCode_ : -1, std::string("[TIdHttpObj.Post]") + e.what());
        return false;
    }
}

bool TIdHttpObj::PostFile(const std::string& url, const std::string& requestFile, bool keepCookie,
                          const std::string& answerFile) {
    ClearError();
    responseCode_ = 0;
    try {
        std::error_code ec;
        if (!fs::is_regular_file(requestFile, ec)) {
            Fail(1, "请求文件[" + requestFile + "]不存在，请检查！");
            return false;
        }
        std::string body = LoadStringFromFile(requestFile);
        std::string answer;
        bool ok = SendPost(url, body, keepCookie, answer);
        if (ok)
            SaveStringToFile(answer, answerFile);
        return ok;
    } catch (const std::exception& e) {
        Fail(-1, std::string("[TIdHttpObj.Post]") + e.what());
        return false;
    }
}

std::string TIdHttpObj::GetEncryptStr(const std::string& json) {
    TraceScope scope("GetEncryptStr");
    try {
        // Sealed in memory: no plain copy of the request reaches the disk.
        return bureau::SealBody(*base_, json, settings_.bodyKey);
    } catch (const std::exception& e) {
        TraceError(std::string("[TIdHttpObj.Post] 请求报文加密失败。") + e.what());
        Fail(1, "请求报文加密失败！");
        return {};
    }
}

std::string TIdHttpObj::BuildAuthorization(const std::string& json, const std::string& date,
                                           const std::string& url, const std::string& sequenceId) {
    std::string digest = bureau::ContentDigestOf(*base_, json);
    std::string text = bureau::RequestStringToSign(digest, date, url, sequenceId);
    return bureau::Authorization(settings_.clientId, bureau::HmacSha256Base64(settings_.signKey, text));
}

bool TIdHttpObj::PostByJson(const std::string& url, const std::string& json, bool keepCookie,
                            std::string& answer) {
    ClearError();
    responseCode_ = 0;
    answer.clear();
    try {
        std::string shared[4];
        const char* names[4] = {"DJXH", "NSRSBH", "VERSION", "token"};
        if (IServiceFactory* f = GetServiceFactory()) {
            Ref<ISharedParams> params = f->GetSharedParams();
            for (int i = 0; i < 4; ++i)
                shared[i] = params->GetValue(names[i]);
        }
        std::string date = MillisSinceEpoch();
        const std::string sequence = base_->NewUniqueID();
        std::string authorization = BuildAuthorization(json, date, url, sequence);
        const std::pair<const char*, std::string> headers[] = {
            {"Cookie", keptCookie_},
            {"sequenceid", sequence},
            {"Authorization", authorization},
            {"Date", date},
            {"djxh", shared[0]},
            {"nsrsbh", shared[1]},
            {"version", shared[2]},
            {"reqsource", settings_.clientId},
            {"REQ-ENCRYPTION", "BASIC"},
            {"REQ-ZIP", "gzip"},
            {"Accept-Encoding", "gzip"},
            {"token", shared[3]},
        };
        for (const auto& [name, value] : headers) {
            http_->RemoveCustomHeader(name);
            http_->SetCustomHeader(name, value);
        }
        http_->request.method = "POST";
        http_->request.contentType = bureau::kJsonType;
        TraceEnter("TIdHttpObj.Post开始网络发送");
        TraceFmt("连接服务器超时时间为：[%d]", http_->readTimeoutMs);
        std::string stamp = TimeStamp();
        WorkFileName("Request", ".q" + stamp);  // the request folder, as the bureau's copies expect it
        std::string answerCopy = WorkFileName("Response", ".s" + stamp);

        std::string body = GetEncryptStr(json);
        if (body.empty()) {
            TraceExit("TIdHttpObj.Post结束网络发送");
            return false;
        }
        std::string received;
        for (int left = 3;;) {
            try {
                received.clear();
                http_->Post(url, body, AnswerSink(received));
                responseCode_ = http_->response.code;
                responseText_ = http_->response.statusText;
                if (responseCode_ >= 400)
                    throw HttpError(HttpError::Kind::Other,
                                    "HTTP/1.1 " + std::to_string(responseCode_) + " " + responseText_);
                break;
            } catch (const HttpError& e) {
                --left;
                TraceError("[TIdHttpObj.Post]出错[" + std::to_string(left) + "]" + e.what());
                std::string lower = AsciiLower(e.what());
                if (lower.find("error connecting") == std::string::npos || left == 0) {
                    responseCode_ = http_->response.code;
                    TraceError(std::string("[TIdHttpObj.Post]") + e.what());
                    if (answerTooLarge_ || e.kind() == HttpError::Kind::Certificate ||
                        e.kind() == HttpError::Kind::ClientCertificate || e.kind() == HttpError::Kind::Cut ||
                        e.kind() == HttpError::Kind::TooLarge)
                        SendFailure(e);
                    else
                        Fail(1, "数据通讯中断，Http错误码为[" + std::to_string(responseCode_) + "]！");
                    TraceExit("TIdHttpObj.Post结束网络发送");
                    return false;
                }
                TraceError("[TIdHttpObj.Post]重试[" + std::to_string(left) + "]" + e.what());
            }
        }
        if (!deleteWorkFiles_ && IsGzipAnswer(received))
            WritePrivateFile(answerCopy + "_Compress", received);
        if (!InflateAnswer(received)) {
            TraceExit("TIdHttpObj.Post结束网络发送");
            return false;
        }
        answer = std::move(received);
        TraceExit("TIdHttpObj.Post结束网络发送");
        if (keepCookie)
            KeepCookie();
        return true;
    } catch (const std::exception& e) {
        Fail(-1, std::string("[TIdHttpObj.Post]") + e.what());
        return false;
    }
}

bool TIdHttpObj::PostToSxfw(const std::string& url, const std::string& source, std::string& answer) {
    TraceScope scope("TIdHttpObj.PostToSxfw");
    ClearError();
    responseCode_ = 0;
    answer.clear();
    try {
        const char* names[] = {"sfpz", "qydjxh", "nsrsbh", "nsrmc", "zgswjg"};
        IServiceFactory* f = GetServiceFactory();
        Ref<ISharedParams> params = f ? f->GetSharedParams() : Ref<ISharedParams>();
        for (const char* name : names) {
            std::string v = params ? params->GetValue(name) : std::string();
            http_->SetCustomHeader(name, std::string(name) == "nsrmc" ? HeaderSafeText(v) : v);
        }
        http_->request.method = "POST";
        http_->request.contentType = bureau::kJsonType;
        TraceEnter("TIdHttpObj.Post开始网络发送");
        TraceFmt("连接服务器超时时间为：[%d]", http_->readTimeoutMs);
        std::string stamp = TimeStamp();
        WorkFileName("Request", ".q" + stamp);
        std::string answerCopy = WorkFileName("Response", ".s" + stamp);
        if (!PostCollecting(url, source, answer, false))
            return false;
        if (responseCode_ >= 400) {
            SendFailure(HttpError(HttpError::Kind::Other, "HTTP/1.1 " + std::to_string(responseCode_)));
            return false;
        }
        if (!answer.empty() && !deleteWorkFiles_)
            WritePrivateFile(answerCopy, answer);
        return true;
    } catch (const std::exception& e) {
        std::string text = std::string("[TIdHttpObj.PostToSxfw]") + e.what();
        TraceError(text);
        errorText_ = text;
        if (errorCode_ == 0)
            errorCode_ = -1;
        return false;
    }
}

}  // namespace kwo
