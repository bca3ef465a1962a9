#include "launcher/TimerService.h"

#include <curl/curl.h>
#include <pugixml.hpp>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sstream>

#include "framework/core/BureauOrigin.h"
#include "framework/core/ConfiguredPath.h"
#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "outside/ravelin/IniFile.h"

namespace kwo::launcher {

namespace fs = std::filesystem;

namespace {

std::string Trim(std::string_view text) {
    return std::string(kwo::Trim(text));
}

// A number of digits only (leading blanks were trimmed away with the part).
std::optional<int> Number(const std::string& text) {
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<DateTime> ParseHttpDate(std::string_view header) {
    std::vector<std::string> parts;
    std::istringstream words{std::string(header)};
    for (std::string word; words >> word;)
        parts.push_back(Trim(word));
    if (parts.size() < 5)
        return std::nullopt;
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int month = -1;
    for (int i = 0; i < 12; ++i)
        if (EqualsNoCase(parts[2], kMonths[i]))
            month = i + 1;
    const std::string& time = parts[4];
    std::optional<int> year = Number(parts[3]), day = Number(parts[1]);
    if (month < 0 || !year || !day || time.size() != 8 || time[2] != ':' || time[5] != ':')
        return std::nullopt;
    std::optional<int> h = Number(time.substr(0, 2)), m = Number(time.substr(3, 2)),
                       s = Number(time.substr(6, 2));
    if (!h || !m || !s)
        return std::nullopt;
    std::optional<DateTime> gmt = DateTime::FromParts(*year, month, *day, *h, *m, *s);
    if (!gmt)
        return std::nullopt;
    return gmt->AddSeconds(8 * 3600);
}

int64_t SteadyTick() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TRealTime::TRealTime(TickSource tick, DateTime now) : tick_(tick ? std::move(tick) : TickSource(SteadyTick)) {
    SetTime(now);
}

void TRealTime::SetTime(DateTime time) {
    baseTime_ = time;
    baseTick_ = tick_();
}

DateTime TRealTime::GetNow() {
    const int64_t tick = tick_();
    const int64_t elapsed = tick - baseTick_;
    const DateTime now = DateTime::FromMillis(baseTime_.Millis() + elapsed);
    if (elapsed > kRebaseMs) {
        baseTime_ = now;
        baseTick_ = tick;
    }
    return now;
}

// What an attempt and its worker share. The worker fills it in and wakes the waiter; once the waiter
// has given up, the worker's result is dropped.
struct TTimerSverice::Attempt {
    std::mutex mutex;
    std::condition_variable woken;
    bool finished = false;
    bool success = false;
    bool abandoned = false;
    DateTime received;
    std::string message;
};

namespace {

struct Reply {
    std::string date;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos && EqualsNoCase(Trim(line.substr(0, colon)), "Date"))
        static_cast<Reply*>(user)->date = Trim(line.substr(colon + 1));
    return bytes;
}

size_t OnBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

// The request of one attempt: a GET whose reply's Date header is the time. The error text on failure.
std::optional<DateTime> FetchTime(const TimeServer& server, const TproxyInfo& proxy, std::string& error) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "无法创建网络请求";
        return std::nullopt;
    }
    Reply reply;
    curl_easy_setopt(curl, CURLOPT_URL, server.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(TTimerSverice::kReadTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!server.rootCert.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, server.rootCert.c_str());
    if (!server.clientCert.empty()) {
        curl_easy_setopt(curl, CURLOPT_SSLCERT, server.clientCert.c_str());
        curl_easy_setopt(curl, CURLOPT_SSLKEY, server.clientKey.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    std::string proxyUrl;
    if (proxy.enabled == "1" && (proxy.kind == "0" || proxy.kind == "1" || proxy.kind == "2")) {
        std::optional<int> port = Number(Trim(proxy.port));
        proxyUrl = proxy.host + ":" + std::to_string(port ? *port : 80);
        curl_easy_setopt(curl, CURLOPT_PROXY, proxyUrl.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYTYPE,
                         proxy.kind == "0"   ? static_cast<long>(CURLPROXY_HTTP)
                         : proxy.kind == "1" ? static_cast<long>(CURLPROXY_SOCKS4)
                                             : static_cast<long>(CURLPROXY_SOCKS5));
        if (!Trim(proxy.userName).empty()) {
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxy.userName.c_str());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxy.password.c_str());
            if (proxy.kind == "0")
                curl_easy_setopt(curl, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        }
    } else {
        // No proxy, also none from the environment.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        error = curl_easy_strerror(code);
        return std::nullopt;
    }
    std::optional<DateTime> time = ParseHttpDate(reply.date);
    if (!time)
        error = reply.date.empty() ? "应答中没有 Date 头" : "无法识别的 Date 头：" + reply.date;
    return time;
}

// The first SERVER of the first COMMUNICATION: SERVERIP:PORT/SERVERACTION, with the communication's
// root certificate (relative to the file's folder).
std::optional<TimeServer> ServerOfCommunication(const fs::path& file) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str()))
        return std::nullopt;
    pugi::xml_node communication = doc.document_element().child("COMMUNICATIONS").child("COMMUNICATION");
    pugi::xml_node server = communication.child("SERVERS").child("SERVER");
    if (!server)
        return std::nullopt;
    TimeServer out;
    std::string origin = std::string(server.child_value("SERVERIP")) + ":" + server.child_value("PORT");
    // The bureau the client was started with is the server the client talks to; a malformed address
    // fails the client's requests with its reason, and the file's server is asked meanwhile.
    std::string malformed;
    const std::optional<std::string> given = BureauOriginOverride(malformed);
    if (given)
        origin = *given;
    out.url = origin + "/" + server.child_value("SERVERACTION");
    out.rootCert = ConfiguredPath(communication.child_value("ROOTCERT"), file.parent_path()).string();
    const ClientCertificate mine = ConfiguredClientCertificate(communication.child_value("CLIENTCERT"),
                                                               communication.child_value("CLIENTKEY"),
                                                               file.parent_path(), given.has_value());
    out.clientCert = mine.cert.string();
    out.clientKey = mine.key.string();
    return out;
}

}  // namespace

TTimerSverice::TTimerSverice(Options options) : options_(std::move(options)) {
    if (!options_.localNow)
        options_.localNow = [] { return DateTime::Now(); };
    curl_global_init(CURL_GLOBAL_DEFAULT);
    LoadServers();
    currentTime_ = options_.localNow();
    clock_ = std::make_unique<TRealTime>(options_.tick, currentTime_);
}

TTimerSverice::~TTimerSverice() {
    // Workers that outlived their attempt end within their read time-out.
    for (std::thread& worker : workers_)
        if (worker.joinable())
            worker.join();
    curl_global_cleanup();
}

void TTimerSverice::LoadServers() {
    // A communication file of the user's own names the server the client talks to (it wins over the
    // shipped one there too), so its clock is the one to ask first.
    std::error_code ec;
    const fs::path own = DataFolder() / "KWOKHD" / "MainCommunication.ncc";
    if (fs::exists(own, ec))
        if (std::optional<TimeServer> server = ServerOfCommunication(own))
            servers_.push_back(*server);
    const fs::path ncc = options_.installFolder / "AppModules/GRSDS/AppComs/Net/MainCommunication.ncc";
    if (std::optional<TimeServer> server = ServerOfCommunication(ncc))
        servers_.push_back(*server);
    const fs::path cfg = options_.installFolder / "AppComs/Main/KxStatic.cfg";
    const std::string root =
        ConfiguredPath(ravelin::ReadIniValue(cfg, "TimeCheck", "RootCert", ""), cfg.parent_path()).string();
    servers_.push_back({Trim(ravelin::ReadIniValue(cfg, "TimeCheck", "Endpoint", "")), root, {}, {}});
    fallback_ = {Trim(ravelin::ReadIniValue(cfg, "TimeCheck", "Fallback", "")), root, {}, {}};
}

DateTime TTimerSverice::GetNow() {
    if (!synchronised_)
        SyncNetTime();
    return clock_->GetNow();
}

DateTime TTimerSverice::GetDate() {
    return clock_->GetNow().DatePart();
}

bool TTimerSverice::SyncNetTime() {
    synchronised_ = false;
    currentTime_ = options_.localNow();
    if (servers_.empty())
        return false;
    for (const TimeServer& server : servers_)
        if (TryServer(server)) {
            synchronised_ = true;
            break;
        }
    return synchronised_;
}

bool TTimerSverice::TryServer(const TimeServer& given) {
    TimeServer server = given;
    server.url = Trim(given.url);
    if (server.url.empty())
        server = fallback_;
    const TickSource tick = options_.tick ? options_.tick : TickSource(SteadyTick);
    const int64_t t0 = tick();
    auto attempt = std::make_shared<Attempt>();
    bool success = false;
    if (server.url.empty()) {
        lastMessage_ = "没有可用的时间服务器地址";
    } else {
        workers_.emplace_back([attempt, server, proxy = proxy_] {
            std::string error;
            std::optional<DateTime> time = FetchTime(server, proxy, error);
            std::lock_guard lock(attempt->mutex);
            attempt->finished = true;
            if (attempt->abandoned)
                return;
            attempt->success = time.has_value();
            if (time)
                attempt->received = *time;
            else
                attempt->message = "[LocalTime:" + DateTime::Now().DateTimeText() +
                                   "] TNetTimethread 出错：出错信息[" + error + "]";
            attempt->woken.notify_all();
        });
        std::unique_lock lock(attempt->mutex);
        while (!attempt->finished && tick() - t0 <= kWaitMs) {
            // Slices of 100 ms, the last one cut to end at the limit.
            const int64_t left = std::max<int64_t>(0, kWaitMs + 1 - (tick() - t0));
            attempt->woken.wait_for(lock, std::chrono::milliseconds(std::min<int64_t>(100, left)),
                                    [&] { return attempt->finished; });
            if (attempt->finished)
                break;
            lock.unlock();
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
            lock.lock();
        }
        if (attempt->finished) {
            success = attempt->success;
            lastMessage_ = attempt->message;
        } else {
            attempt->abandoned = true;
            lastMessage_ = "等待时间服务器应答超时";
        }
    }
    if (success)
        OnNetTime(attempt->received);
    else
        currentTime_ = options_.localNow();
    clock_->SetTime(currentTime_);
    return success;
}

void TTimerSverice::OnNetTime(DateTime time) {
    currentTime_ = time;
    clock_->SetTime(time);
}

}  // namespace kwo::launcher
