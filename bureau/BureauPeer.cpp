#include "bureau/BureauPeer.h"
#include "bureau/EventServer.h"
#include "bureau/JsonMembers.h"
#include "bureau/ReadOnlyRequests.h"
#include "bureau/RequestLimits.h"
#include "bureau/XmlBounds.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "bureau/BureauTexts.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/BaseFuncsIntf.h"
#include "transport/BureauScheme.h"
#include "transport/NetUtils.h"

namespace kwo::localbureau {

namespace {

// A setting of the test's: an empty value takes the entry away.
void SetOrErase(std::map<std::string, std::string>& map, const std::string& key, const std::string& value) {
    if (value.empty())
        map.erase(key);
    else
        map[key] = value;
}

Ref<IBaseFuncs> Base() {
    IServiceFactory* f = GetServiceFactory();
    Ref<IBaseFuncs> base = f ? f->FindNamed<IBaseFuncs>("Default") : Ref<IBaseFuncs>();
    if (!base)
        throw std::runtime_error("bureau peer: no base functions (is the service library initialised?)");
    return base;
}

std::string NowMillis() {
    using namespace std::chrono;
    return std::to_string(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// `bytes` in Base64 without line breaks appended to `out`, a piece at a time: the earlier months of a
// million payees are an archive of tens of megabytes, and its text is not made twice to be appended.
void AppendBase64Line(std::string& out, std::string_view bytes) {
    constexpr size_t kPiece = size_t{3} << 20;  // whole groups of three bytes, so the pieces join
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
    for (size_t at = 0; at < bytes.size(); at += kPiece)
        out += EncodeBase64Line(bytes.substr(at, kPiece));
}

// The answer's body taken rather than copied (the server's own setter copies it).
void SetBody(httplib::Response& res, std::string&& body, const char* contentType) {
    res.set_content("", 0, contentType);
    res.body = std::move(body);
}

// The request as the keeper gets it: enough to send it again.
PostedRequest Posted(const httplib::Request& req) {
    PostedRequest posted;
    posted.target = req.target;
    for (const auto& [name, value] : req.headers)
        if (!EqualsNoCase(name, kReplayHeader))
            posted.headers.emplace(name, value);
    posted.body = req.body;
    for (const auto& [name, part] : req.files)
        posted.parts.push_back({part.name, part.filename, part.content_type, part.content});
    return posted;
}

}  // namespace

std::string SeenRequest::Header(const std::string& name) const {
    auto it = headers.find(AsciiLower(name));
    return it == headers.end() ? std::string() : it->second;
}

BureauPeer::BureauPeer(const CertFiles& certs, Identity identity, TransportSettings settings, int port)
    : settings_(std::move(settings)) {
    const std::string& cert = identity == Identity::Trusted     ? certs.serverCert
                              : identity == Identity::OtherHost ? certs.otherHostCert
                                                                : certs.selfSignedCert;
    const std::string& key = identity == Identity::Trusted     ? certs.serverKey
                             : identity == Identity::OtherHost ? certs.otherHostKey
                                                               : certs.selfSignedKey;
    auto server = std::make_unique<EventServer>(cert.c_str(), key.c_str());
    EventServer& events = *server;
    server_ = std::move(server);
    if (!server_->is_valid())
        throw std::runtime_error("bureau peer: bad certificate");
    if (!certs.clientCa.empty() && !events.RequireClientCertificate(certs.clientCa))
        throw std::runtime_error("bureau peer: cannot read the client CA " + certs.clientCa);
    server_->set_keep_alive_max_count(100000);
    // An answer goes out as its head and then its body; with Nagle's rule the body waits for the
    // client's delayed acknowledgement of the head, 40 ms on Linux, on every short request.
    server_->set_tcp_nodelay(true);
    server_->set_payload_max_length(kMaxRequestBytes);
    // Without the library's SO_REUSEPORT, so that a port another server listens on is refused instead of
    // shared with it (connections would go to either); SO_REUSEADDR lets a restart take the port while
    // the last one's connections linger.
    server_->set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The declared-report queries answer what the declaration desk holds, unless a test scripts them.
    reports_.Attach(&desk_);
    Routes();
    port_ = port == 0                                  ? server_->bind_to_any_port("127.0.0.1")
            : server_->bind_to_port("127.0.0.1", port) ? port
                                                       : -1;
    if (port_ <= 0)
        throw std::runtime_error("bureau peer: cannot listen on 127.0.0.1" +
                                 (port ? ":" + std::to_string(port) : std::string()));
    events.WidenBacklog();
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

BureauPeer::~BureauPeer() {
    Stop();
}

void BureauPeer::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable())
            return;
        stopping_ = true;
    }
    released_.notify_all();
    if (thread_.joinable()) {
        while (!server_->is_running())
            std::this_thread::yield();  // the listen loop starts at once; stop() needs it running
        server_->stop();
        thread_.join();
    }
}

std::string BureauPeer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void BureauPeer::SetFault(const std::string& pathPrefix, Fault fault) {
    Put(faults_, pathPrefix, fault);
}

void BureauPeer::SetTimeAnswer(const std::string& path, TimeAnswer answer) {
    Put(timeAnswers_, path, std::move(answer));
}

void BureauPeer::ClearFaults() {
    {
        std::lock_guard lock(mutex_);
        faults_.clear();
    }
    released_.notify_all();
}

void BureauPeer::AddFile(const std::string& name, std::string bytes, const std::string& lastModified) {
    std::lock_guard lock(mutex_);
    files_[name] = {std::move(bytes), lastModified};
}

void BureauPeer::SetRequestHook(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

std::vector<SeenRequest> BureauPeer::Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

size_t BureauPeer::CountSeen(const std::string& method, const std::string& pathPrefix) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& r : seen_)
        n += r.method == method && r.path.starts_with(pathPrefix);
    return n;
}

void BureauPeer::SetXmlAnswer(const std::string& action, XmlAnswer answer) {
    Put(xmlAnswers_, action, std::move(answer));
}

void BureauPeer::SetDeclarationPassword(const std::string& djxh, const std::string& md5) {
    std::lock_guard lock(mutex_);
    SetOrErase(passwords_, djxh, md5);
}

void BureauPeer::SetTemporaryPassword(const std::string& djxh) {
    std::lock_guard lock(mutex_);
    temporary_.insert(djxh);
}

void BureauPeer::SetOnlinePassword(const std::string& djxh, const std::string& password) {
    Put(onlinePasswords_, djxh, password);
}

void BureauPeer::SetAreaCertificate(const std::string& djxh, const std::string& serial) {
    Put(areaCertificates_, djxh, serial);
}

std::string BureauPeer::TextOf(const std::map<std::string, std::string>& table,
                               const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

std::string BureauPeer::SentCode(const std::string& djxh) const {
    return TextOf(sentCodes_, djxh);
}

// Action 6029: the head's SBMM must be the password the peer keeps (any, while none is kept); RESULT 2
// for a wrong old password.
XmlAnswer BureauPeer::ChangeDeclarationPassword(const std::map<std::string, std::string>& fields) {
    auto field = [&](const char* name) {
        auto it = fields.find(name);
        return it == fields.end() ? std::string() : it->second;
    };
    XmlAnswer answer;
    const std::string djxh = field("DJXH");
    if (djxh.empty() || field("NEWSBMM").size() != 32) {
        answer.result = "1";
        answer.message = "修改申报密码请求不完整";
        return answer;
    }
    std::lock_guard lock(mutex_);
    auto it = passwords_.find(djxh);
    if (it != passwords_.end() && it->second != field("SBMM")) {
        answer.result = "2";
        answer.message = "原申报密码错误";
        return answer;
    }
    passwords_[djxh] = field("NEWSBMM");
    temporary_.erase(djxh);
    answer.message = "申报密码修改成功";
    return answer;
}

BureauPeer::JsonReply BureauPeer::OneTimeCodeService(const std::string& service,
                                                     const std::string& plainJson) {
    nlohmann::json request = nlohmann::json::parse(plainJson, nullptr, false);
    auto text = [&](const char* name) { return StringMember(request, name); };
    const std::string djxh = text("djxh");
    if (djxh.empty() || text("nsrsbh").empty())
        return {"FAIL", "10042", "纳税人信息不完整", ""};
    std::lock_guard lock(mutex_);
    if (service == "J040") {
        // Counted apart from the sessions, which every query moves: a start that sends the journal again
        // sends no queries, and must make the codes the client was sent and has typed.
        const std::string code = std::to_string(100000 + (++codesSent_ * 7919) % 900000);
        sentCodes_[djxh] = code;
        return {"SUCCESS", "", "", nlohmann::json("动态密码已发送至您尾号8888的手机，请注意查收。").dump()};
    }
    auto sent = sentCodes_.find(djxh);
    auto password = onlinePasswords_.find(djxh);
    if (text("yblsh").empty() || sent == sentCodes_.end() || sent->second != text("sjdtm") ||
        password == onlinePasswords_.end() || password->second != text("password"))
        return {"FAIL", "10043", "动态密码或网报密码不正确，请重新输入。", ""};
    sentCodes_.erase(sent);
    codeProved_.insert(djxh);
    return {"SUCCESS", "", "", nlohmann::json("DT-" + djxh + "-" + std::to_string(++sessions_)).dump()};
}

namespace {

// How long after it was made a client's request may still arrive: older, it is a captured one sent again.
// Beyond a day, as a trial day (--today) is China's date while a client moved to it (KWO_TODAY) takes it
// for its own local date: the two stand up to a day apart.
constexpr std::time_t kFreshSeconds = 3 * 24 * 60 * 60;

// How long after its Date a signed request may still arrive. Its sequence id is kept as long, so this
// bounds what a client polling in a loop makes the bureau hold, together with kMostSequencesSeen.
constexpr long long kSequenceFreshMs = 10LL * 60 * 1000;

// When a declaration number was made: its third part begins with the client's local time
// (yyyyMMddHHmmss); -1 when it has none.
std::time_t DeclarationNumberTime(const std::string& wysbh) {
    const size_t first = wysbh.find('_');
    const size_t second = first == std::string::npos ? first : wysbh.find('_', first + 1);
    if (second == std::string::npos || wysbh.size() < second + 15)
        return -1;
    const std::string stamp = wysbh.substr(second + 1, 14);
    if (stamp.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    std::tm tm{};
    tm.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(stamp.substr(4, 2)) - 1;
    tm.tm_mday = std::stoi(stamp.substr(6, 2));
    tm.tm_hour = std::stoi(stamp.substr(8, 2));
    tm.tm_min = std::stoi(stamp.substr(10, 2));
    tm.tm_sec = std::stoi(stamp.substr(12, 2));
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Against the bureau's own clock, which a trial moves to another day with the client's, and against the
// real one: a client moved to the trial day stamps its declaration numbers with that day but its signed
// requests' Date with the real time. Both as they stood when the bureau took the request.
template <class Moment>
bool TooOld(std::time_t made, const Moment& at) {
    using std::chrono::system_clock;
    const std::time_t earlier = std::min(system_clock::to_time_t(at.real), system_clock::to_time_t(at.clock));
    return made >= 0 && made < earlier - kFreshSeconds;
}

}  // namespace

std::string BureauPeer::RefusedAtTheDoor(const std::string& action,
                                         const std::map<std::string, std::string>& fields, const Moment& at,
                                         std::string& noted) {
    // Payments need no door of their own: the desk pays only what the declaration desk accepted.
    if (action != "6012")
        return {};
    auto field = [&](const char* name) {
        auto it = fields.find(name);
        return it == fields.end() ? std::string() : it->second;
    };
    const std::string wysbh = field("WYSBH");
    auto note = [&] {
        std::lock_guard lock(mutex_);
        if (wysbh.empty())
            return true;
        const bool fresh = numbersSeen_.insert("6012:" + wysbh).second;
        if (fresh)
            noted = "6012:" + wysbh;
        return fresh;
    };
    // Noted also when unguarded, and for what an older journal kept without its moment (judged when it
    // was first taken), so that it counts as seen afterwards; a refused number is not noted, as the
    // journal does not keep its request.
    if (!guarded_ || !at.known) {
        note();
        return {};
    }
    AgentRecord record;
    if (!accounts_.FindRegistered(field("DJXH"), record))
        return "登记序号[" + field("DJXH") + "]未登记，申报未被受理。";
    if (TooOld(DeclarationNumberTime(wysbh), at))
        return "申报编号[" + wysbh + "]的申报请求已过期，未被受理。";
    if (!note())
        return "申报编号[" + wysbh + "]的申报已经收到过，重复的申报请求未被受理。";
    return {};
}

std::string BureauPeer::ReplayOfJson(const std::string& sequence, const std::string& date, const Moment& at) {
    char* end = nullptr;
    const long long millis = std::strtoll(date.c_str(), &end, 10);
    const bool dated = !date.empty() && end && *end == '\0';
    using namespace std::chrono;
    // A signed request's Date is the real time of the client's machine (a trial moves only its
    // declaration numbers to the trial day), so it is judged against the real time alone.
    const long long now = duration_cast<milliseconds>(at.real.time_since_epoch()).count();
    const long long oldest = now - kSequenceFreshMs;
    bool again = false;
    bool forgotten = false;
    {
        std::lock_guard lock(mutex_);
        // Older than the freshness, a request is refused by its Date anyway: its id need not be kept.
        while (!sequencesByTime_.empty() && sequencesByTime_.begin()->first < oldest) {
            sequencesSeen_.erase(sequencesByTime_.begin()->second);
            sequencesByTime_.erase(sequencesByTime_.begin());
        }
        forgotten = dated && millis <= sequencesForgottenUpTo_;
        if (!sequence.empty() && dated && millis >= oldest && !forgotten) {
            again = !sequencesSeen_.emplace(sequence, millis).second;
            if (!again)
                sequencesByTime_.emplace(millis, sequence);
            ForgetSequencesPastTheMost();
        }
    }
    if (!guarded_ || !at.known)
        return {};
    if (sequence.empty() || !dated)
        return "请求缺少序列号或时间，未被受理。";
    if (again)
        return "请求[" + sequence + "]已经收到过，重复的请求未被受理。";
    // A request dated no later than an id forgotten to make room cannot be told from one sent again.
    if (millis < oldest || forgotten)
        return "请求[" + sequence + "]已过期，未被受理。";
    return {};
}

void BureauPeer::ForgetSequencesPastTheMost() {
    while (sequencesSeen_.size() > mostSequences_ && !sequencesByTime_.empty()) {
        auto first = sequencesByTime_.begin();
        sequencesForgottenUpTo_ = std::max(sequencesForgottenUpTo_, first->first);
        sequencesSeen_.erase(first->second);
        sequencesByTime_.erase(first);
    }
}

void BureauPeer::SetMostSequencesSeen(size_t most) {
    std::lock_guard lock(mutex_);
    mostSequences_ = std::max<size_t>(most, 1);
    ForgetSequencesPastTheMost();
}

std::string BureauPeer::PasswordLocked(const std::string& djxh, const Moment& at) const {
    using namespace std::chrono;
    const auto it = passwordTries_.find(djxh);
    const long long now = duration_cast<milliseconds>(at.real.time_since_epoch()).count();
    if (it == passwordTries_.end() || it->second.lockedUntil <= now)
        return {};
    return "申报密码连续输错" + std::to_string(kMostWrongTries) + "次，已被锁定，请" +
           std::to_string(kPasswordLockMinutes) + "分钟后再试。";
}

void BureauPeer::CountPasswordTry(const std::string& djxh, bool right, const Moment& at) {
    using namespace std::chrono;
    if (right) {
        passwordTries_.erase(djxh);
        return;
    }
    PasswordTries& tries = passwordTries_[djxh];
    if (++tries.wrong >= kMostWrongTries) {
        tries.wrong = 0;
        tries.lockedUntil = duration_cast<milliseconds>(at.real.time_since_epoch()).count() +
                            kPasswordLockMinutes * 60LL * 1000;
    }
}

std::string BureauPeer::UnprovedFiler(const std::string& djxh, const std::string& kind,
                                      const std::string& digest, const Moment& at, const std::string& what) {
    std::lock_guard lock(mutex_);
    if (kind == "0009")
        return codeProved_.count(djxh) ? std::string() : "动态密码未经校验，" + what + "未被受理。";
    // A package sealed with a certificate's kind ("0012", "0013", …) proved the filer by its certificate.
    if (!kind.empty() && kind != "0006" && kind != "0004")
        return {};
    const auto password = passwords_.find(djxh);
    if (password == passwords_.end() || codeProved_.count(djxh) || passwordProved_.erase(djxh))
        return {};
    if (!digest.empty()) {
        if (std::string locked = PasswordLocked(djxh, at); !locked.empty())
            return locked;
        const bool right = digest == password->second;
        CountPasswordTry(djxh, right, at);
        if (right)
            return {};
        const std::string locked = PasswordLocked(djxh, at);
        return locked.empty() ? "申报密码错误，" + what + "未被受理。" : locked;
    }
    return "申报密码未经校验，" + what + "未被受理。";
}

std::string BureauPeer::UnprovedForm(const std::string& action,
                                     const std::map<std::string, std::string>& fields, const Moment& at) {
    const char* what = action == "6012" && declarations_   ? "申报"
                       : action == "6047" && declarations_ ? "作废请求"
                       : action == "6044" && payments_     ? "缴款请求"
                                                           : nullptr;
    if (!what)
        return {};
    auto field = [&](const char* name) {
        auto it = fields.find(name);
        return it == fields.end() ? std::string() : it->second;
    };
    return UnprovedFiler(field("DJXH"), field("SJJMFS"), field("SBMM"), at, what);
}

std::string BureauPeer::DeclarationPassword(const std::string& djxh) const {
    return TextOf(passwords_, djxh);
}

void BureauPeer::SetPerson(const std::string& number, PersonAnswer answer) {
    Put(persons_, number, std::move(answer));
}

void BureauPeer::SetJsonRefusal(const std::string& service, const std::string& message) {
    std::lock_guard lock(mutex_);
    SetOrErase(refusals_, service, message);
}

void BureauPeer::SetJsonRefusalOfCall(const std::string& service, int call, const std::string& message) {
    std::lock_guard lock(mutex_);
    callRefusals_[service] = {call, message};
    jsonCalls_[service] = 0;
}

void BureauPeer::SetJsonAnswer(const std::string& service, const std::string& data) {
    Put(jsonAnswers_, service, data);
}

std::map<std::string, std::map<std::string, std::string>> BureauPeer::Submitted() const {
    std::lock_guard lock(mutex_);
    return submitted_;
}

namespace {

// The bureau's identity check of a person no test scripted, made once the person was submitted: a
// resident identity card passes with a name and a number of the card's form (a real birth date, the
// right check character); another document with a name and a number. A failure carries its reason.
struct IdentityVerdict {
    std::string rzzt;  // "2" passed, "3" failed
    std::string reason;
};

IdentityVerdict VerifyIdentity(const std::string& name, const std::string& kind, const std::string& number) {
    if (name.empty())
        return {"3", "姓名为空"};
    if (number.empty())
        return {"3", "证件号码为空"};
    if (kind != "201")
        return {"2", ""};
    if (number.size() != 18 ||
        !std::all_of(number.begin(), number.begin() + 17, [](char c) { return c >= '0' && c <= '9'; }))
        return {"3", "居民身份证号码应为17位数字加1位校验码"};
    const auto digits = [&number](size_t at, size_t count) { return std::stoi(number.substr(at, count)); };
    const std::chrono::year_month_day birth{std::chrono::year(digits(6, 4)),
                                            std::chrono::month(static_cast<unsigned>(digits(10, 2))),
                                            std::chrono::day(static_cast<unsigned>(digits(12, 2)))};
    if (!birth.ok() || birth.year() < std::chrono::year(1900))
        return {"3", "居民身份证号码中的出生日期不正确"};
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (size_t i = 0; i < 17; ++i)
        sum += (number[i] - '0') * kWeights[i];
    const char check = "10X98765432"[sum % 11];
    if (std::toupper(static_cast<unsigned char>(number[17])) != check)
        return {"3", "居民身份证号码校验码不正确"};
    return {"2", ""};
}

}  // namespace

BureauPeer::JsonReply BureauPeer::PayeeService(const std::string& service, const std::string& plainJson) {
    using nlohmann::json;
    const json request = json::parse(plainJson, nullptr, false);
    if (!request.is_object() || !request.contains("ryxx"))
        return {"FAIL", service + "-01", "人员信息不能为空", ""};
    const auto text = StringMember;
    std::lock_guard lock(mutex_);
    auto person = [&](const std::string& number) {
        auto it = persons_.find(number);
        return it == persons_.end() ? PersonAnswer() : it->second;
    };
    // A person no test scripted is verified from what was submitted of it.
    auto verdict = [&](const std::string& nsrid, const json& one) -> std::optional<IdentityVerdict> {
        if (persons_.count(text(one, "zzhm")))
            return std::nullopt;
        const auto it = submitted_.find(nsrid);
        const auto field = [&](const char* name) {
            if (std::string value = text(one, name); !value.empty())
                return value;
            if (it == submitted_.end())
                return std::string();
            const auto found = it->second.find(name);
            return found == it->second.end() ? std::string() : found->second;
        };
        return VerifyIdentity(field("xm"), field("zzlx"), field("zzhm"));
    };
    const json& people = request["ryxx"];
    if (service == "J805") {
        const PersonAnswer p = person(text(people, "zzhm"));
        if (p.name.empty())
            return {"FAIL", "J805-02", "未查询到该人员的登记信息", ""};
        return {"SUCCESS", "", "", json({{"xm", p.name}}).dump()};
    }
    if (!people.is_array() || people.empty())
        return {"FAIL", service + "-01", "人员信息不能为空", ""};
    json out = json::array();
    for (const json& one : people) {
        const std::string nsrid = text(one, "nsrid");
        const std::string zzhm = text(one, "zzhm");
        if (service == "J801") {
            auto& fields = submitted_[nsrid];
            for (const auto& [name, value] : one.items())
                fields[name] = value.is_string() ? value.get<std::string>() : value.dump();
        } else if (service == "J802") {
            if (!submitted_.count(nsrid))
                continue;  // never submitted: the bureau has nothing to say
            const PersonAnswer p = person(zzhm);
            json f = {{"nsrid", nsrid}, {"sbzt", p.pending ? "1" : p.refusal.empty() ? "2" : "3"}};
            if (!p.pending && !p.refusal.empty())
                f["sbyy"] = p.refusal;
            if (!p.pending && p.refusal.empty()) {
                f["djxh"] = "DJ" + zzhm;
                f["zrrdah"] = "DA" + zzhm;
                f["rzzt"] = p.feedbackRzzt;
                if (const auto v = verdict(nsrid, one)) {
                    f["rzzt"] = v->rzzt;
                    if (!v->reason.empty())
                        f["yzyy"] = v->reason;
                }
            }
            out.push_back(f);
        } else if (service == "J803") {
            json r = {{"nsrid", nsrid}, {"rzzt", person(zzhm).verifyRzzt}};
            if (const auto v = verdict(nsrid, one)) {
                r["rzzt"] = v->rzzt;
                if (!v->reason.empty())
                    r["yzyy"] = v->reason;
            }
            out.push_back(r);
        } else {  // J804
            const bool byNumber = text(request, "cxlx") == "2";
            const PersonAnswer p = person(byNumber ? text(one, "nsrsbh") : zzhm);
            json c = {{"sfcj", p.collected ? "Y" : "N"}};
            if (p.collected)
                c.update({{"xm", p.name}, {"zzlx", p.zzlx}, {"zzhm", p.zzhm}, {"gj", p.gj}});
            out.push_back(c);
        }
    }
    const char* list = service == "J802" ? "fkxx" : service == "J803" ? "yzjg" : "cjxx";
    if (service == "J801")
        return {"SUCCESS", "", "", json({{"jsrs", people.size()}}).dump()};
    return {"SUCCESS", "", "", json({{list, out}}).dump()};
}

BureauPeer::JsonReply BureauPeer::EarlierPeriodService(const std::string& plainJson) {
    nlohmann::json request = nlohmann::json::parse(plainJson, nullptr, false);
    auto text = [&](const char* name) { return StringMember(request, name); };
    // The request document travels as Base64 in "data"; its agent and month choose the answer.
    pugi::xml_document document;
    const std::string xml = DecodeBase64(text("data"));
    if (text("djxh").empty() || text("yblsh").empty() || text("cafile").empty() || !XmlWithinBounds(xml) ||
        !document.load_buffer(xml.data(), xml.size()) || !document.child("taxML").child("kjywrdjxh"))
        return {"FAIL", "J078-01", kIncompleteRequestText, ""};
    pugi::xml_node root = document.child("taxML");
    const std::string djxh = root.child("kjywrdjxh").text().get();
    const std::string skssyf = root.child("skssyf").text().get();
    EarlierPeriodAnswer answer;
    bool scripted = false;
    {
        std::lock_guard lock(mutex_);
        if (auto it = earlierPeriods_.find(djxh + "/" + skssyf); it != earlierPeriods_.end()) {
            answer = it->second;
            scripted = true;
        }
    }
    if (!scripted) {
        // What the agent declared of the year's months before this one, as the bureau holds it now.
        const std::string month = skssyf.size() == 7 ? skssyf.substr(0, 4) + skssyf.substr(5, 2) : "";
        StandingFigures::Months months;
        const std::string year = month.substr(0, 4);
        if (month.size() == 6 && month.find_first_not_of("0123456789") == std::string::npos &&
            month.substr(4) > "01") {
            const int before = std::stoi(month.substr(4)) - 1;
            const std::string last = year + (before < 10 ? "0" : "") + std::to_string(before);
            months = StandingMonths(djxh, year + "01", last);
            // The year kept as the declarations arrived is the answer when the months asked for are all
            // that stand; a start builds it again here, from what it gave back.
            standing_.Update(djxh + "/" + year, StandingMonths(djxh, year + "01", year + "12"));
        }
        // A million payees' file is hundreds of megabytes: it is packed as its records are made.
        answer.archive = standing_.Archive(djxh + "/" + year, months);
    }
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><xzjgbz>" + XmlEscape(answer.xzjgbz) + "</xzjgbz>";
    if (!answer.errMsg.empty())
        out += "<errMsg>" + XmlEscape(answer.errMsg) + "</errMsg>";
    if (!answer.withoutArchive) {
        // A year's figures of many payees are packed quickly: the clerk waits for them to calculate.
        std::string archive = std::move(answer.archive);
        if (archive.empty()) {
            std::vector<std::pair<std::string, std::string>> entries;
            entries.emplace_back("ywbw.xml", std::move(answer.businessFile));
            archive = ZipEntries(entries, ravelin::Packing::Quick);
        }
        out += "<ywbw>";
        AppendBase64Line(out, archive);
        out += "</ywbw>";
    }
    out += "</taxML>";
    // The answer is Base64 text, and so is nearly all of it inside.
    std::string data;
    AppendBase64Line(data, out);
    return {"SUCCESS", "", "", std::move(data), ravelin::Packing::Unrepeated};
}

StandingFigures::Months BureauPeer::StandingMonths(const std::string& djxh, const std::string& from,
                                                   const std::string& to) const {
    StandingFigures::Months months;
    for (const ReceivedDeclaration& d : desk_.Standing(djxh, from, to))
        if (d.bblb == "SB0701")
            months.push_back(d.figures);
    return months;
}

void BureauPeer::KeepStanding(const std::string& djxh) {
    // Every year of the agent's, each month of it added as it is declared; a month amended or
    // invalidated has its year built again.
    std::map<std::string, StandingFigures::Months> years;
    for (const ReceivedDeclaration& d : desk_.Standing(djxh, "000000", "999999"))
        if (d.bblb == "SB0701" && d.qsrq.size() >= 4)
            years[d.qsrq.substr(0, 4)].push_back(d.figures);
    for (const auto& [year, months] : years)
        standing_.Update(djxh + "/" + year, months);
}

void BureauPeer::SetEarlierPeriods(const std::string& djxh, const std::string& skssyf,
                                   EarlierPeriodAnswer answer) {
    Put(earlierPeriods_, djxh + "/" + skssyf, std::move(answer));
}

BureauPeer::JsonReply BureauPeer::JsonService(const std::string& path, const std::string& plainJson,
                                              const Moment& at) {
    nlohmann::json request = nlohmann::json::parse(plainJson, nullptr, false);
    auto text = [&](const char* name) { return StringMember(request, name); };
    auto fail = [](const std::string& code, const std::string& message) {
        return JsonReply{"FAIL", code, message, ""};
    };
    std::string service = path.substr(0, path.find('?'));
    service = service.substr(service.find_last_of('/') + 1);
    {
        std::lock_guard lock(mutex_);
        if (auto it = refusals_.find(service); it != refusals_.end())
            return fail(service + "-99", it->second);
        if (auto it = callRefusals_.find(service);
            it != callRefusals_.end() && ++jsonCalls_[service] == it->second.call)
            return fail(service + "-99", it->second.message);
        if (auto it = jsonAnswers_.find(service); it != jsonAnswers_.end())
            return {"SUCCESS", "", "", it->second};
    }
    if (payments_ && PaymentDesk::IsDeskService(service)) {
        // A debit pays the agent's taxes: the payer proves itself as a declaration does.
        if (service == "J026")
            if (const std::string why = UnprovedFiler(text("zzdjxh"), "", text("sbmm"), at, "缴款请求");
                !why.empty())
                return fail("J026-03", why);
        JsonReply reply;
        paymentDesk_.AnswerJson(service, plainJson, reply.type, reply.errorCode, reply.errorMessage,
                                reply.data);
        return reply;
    }
    if (BizPaymentDesk::IsDeskService(service)) {
        JsonReply reply;
        bizPayments_.Answer(service, plainJson, reply.type, reply.errorCode, reply.errorMessage, reply.data);
        return reply;
    }
    if (DeductionDesk::IsDeskService(service)) {
        JsonReply reply;
        deductions_.Answer(service, plainJson, reply.type, reply.errorCode, reply.errorMessage, reply.data);
        return reply;
    }
    if (service >= "J801" && service <= "J805" && service.size() == 4)
        return PayeeService(service, plainJson);
    if (service == "J078")
        return EarlierPeriodService(plainJson);
    for (JsonDesk* desk : std::initializer_list<JsonDesk*>{&accounts_, &messages_, &reports_, &filings_}) {
        if (desk->Serves(service)) {
            std::string error, data;
            desk->Answer(service, plainJson, error, data);
            return error.empty() ? JsonReply{"SUCCESS", "", "", data} : fail(service + "-01", error);
        }
    }
    if (service == "J040" || service == "J041")
        return OneTimeCodeService(service, plainJson);
    if (service == "J030" || service == "J031" || service == "J032" || service == "J119") {
        std::string djxh = text("djxh");
        if (djxh.empty())
            return fail(service + "-01", "登记序号不能为空");
        std::lock_guard lock(mutex_);
        if (service == "J030")
            return {"SUCCESS", "", "", nlohmann::json({{"mmzt", passwords_.count(djxh) ? "1" : "0"}}).dump()};
        if (service == "J032") {
            const auto wrong = [](const std::string& msg) {
                return JsonReply{"SUCCESS", "", "", nlohmann::json({{"jyjg", "1"}, {"msg", msg}}).dump()};
            };
            if (std::string locked = PasswordLocked(djxh, at); !locked.empty())
                return wrong(locked);
            auto it = passwords_.find(djxh);
            const bool right = it != passwords_.end() && it->second == text("sbmm");
            CountPasswordTry(djxh, right, at);
            if (!right) {
                const std::string locked = PasswordLocked(djxh, at);
                return wrong(locked.empty() ? kWrongDeclarationPasswordText : "申报密码错误。" + locked);
            }
            if (temporary_.count(djxh))
                return {"SUCCESS", "", "", nlohmann::json({{"jyjg", "2"}}).dump()};
            passwordProved_.insert(djxh);
            return {"SUCCESS", "", "", nlohmann::json({{"jyjg", "0"}}).dump()};
        }
        if (service == "J031") {
            auto it = passwords_.find(djxh);
            // An agent the bureau registered starts with the default password: the last six characters
            // of its tax number. A registration number of none it knows sets its first one freely.
            std::string expected;
            if (it != passwords_.end()) {
                expected = it->second;
            } else if (AgentRecord record; accounts_.FindRegistered(djxh, record)) {
                const std::string number = record.fields["nsrsbh"];
                expected = bureau::Md5Hex(number.size() > 6 ? number.substr(number.size() - 6) : number);
            }
            if (std::string locked = PasswordLocked(djxh, at); !locked.empty())
                return fail("J031-03", locked);
            if (!expected.empty()) {
                const bool right = expected == text("oldsbmm");
                CountPasswordTry(djxh, right, at);
                if (!right) {
                    const std::string locked = PasswordLocked(djxh, at);
                    return fail(locked.empty() ? "J031-02" : "J031-03",
                                locked.empty() ? "原申报密码不正确" : "原申报密码不正确。" + locked);
                }
            }
            passwords_[djxh] = text("newsbmm");
            temporary_.erase(djxh);
            return {"SUCCESS", "", "", "{}"};
        }
        if (auto it = areaCertificates_.find(djxh); it != areaCertificates_.end() && text("rzfs") == "0013" &&
                                                    !text("zsxx").empty() && text("zsxx") != it->second)
            return fail("J119-02", "CA证书与当前企业不符");
        return {"SUCCESS", "", "",
                nlohmann::json({{"token", "TK-" + djxh + "-" + std::to_string(++sessions_)}, {"yxq", 1800}})
                    .dump()};
    }
    return {"SUCCESS", "", "",
            nlohmann::json({{"echo", nlohmann::json::parse(plainJson, nullptr, false)}}).dump()};
}

void BureauPeer::SetRawJsonAnswer(const std::string& path, std::string text) {
    Put(rawJson_, path, std::move(text));
}

Fault BureauPeer::FaultOf(const std::string& path) const {
    std::lock_guard lock(mutex_);
    for (const auto& [prefix, fault] : faults_)
        if (path.starts_with(prefix))
            return fault;
    return Fault::None;
}

void BureauPeer::Record(const SeenRequest& r) {
    std::lock_guard lock(mutex_);
    if (keepSeen_)
        seen_.push_back(r);
}

void BureauPeer::SetKeeper(RequestKeeper keeper) {
    std::lock_guard lock(mutex_);
    keeper_ = std::move(keeper);
}

void BureauPeer::BetweenKeptRequests(const std::function<void()>& step) {
    std::lock_guard one(keeping_);
    step();
}

void BureauPeer::KeepSeen(bool keep) {
    std::lock_guard lock(mutex_);
    keepSeen_ = keep;
    if (!keep)
        seen_.clear();
}

void BureauPeer::Hang() {
    std::unique_lock lock(mutex_);
    // Bounded, so that a forgotten fault cannot keep a test run alive.
    released_.wait_for(lock, std::chrono::seconds(60), [this] { return stopping_ || faults_.empty(); });
}

bool BureauPeer::AnsweredByFault(Fault fault, httplib::Response& res) {
    if (fault == Fault::Timeout) {
        Hang();
        return true;
    }
    if (fault == Fault::ServerError) {
        res.status = 500;
        res.set_content("server error", "text/plain");
        return true;
    }
    return false;
}

namespace {

// What a refusal says: the text of an HTTP failure, or the MESSAGE of the answer package's SB_HEAD.xml.
std::string RefusalText(const httplib::Response& res) {
    constexpr size_t kMost = 300;
    if (res.status >= 400)
        return "HTTP " + std::to_string(res.status) +
               (res.body.empty() ? "" : " " + res.body.substr(0, kMost));
    pugi::xml_document root, head;
    std::string headXml;
    if (root.load_buffer(res.body.data(), res.body.size()) &&
        ReadZipEntry(DecodeBase64(root.child("root").child("data").text().get()), "SB_HEAD.xml", headXml) &&
        head.load_buffer(headXml.data(), headXml.size()))
        return std::string(head.child("SB_HEAD").child("MESSAGE").text().get()).substr(0, kMost);
    return {};
}

// The request in a few words: its target, and a form's action and declaration number.
std::string RequestWords(const httplib::Request& req) {
    std::string words = req.target;
    for (const char* name : {"ACTION_CODE", "WYSBH"})
        if (auto it = req.files.find(name); it != req.files.end() && !it->second.content.empty())
            words += " " + std::string(name) + "=" + it->second.content.substr(0, 64);
    return words;
}

}  // namespace

void BureauPeer::NoteReplayRefused(const std::string& request, const httplib::Response& res, size_t index) {
    ReplayRefusal refusal{index, request, RefusalText(res)};
    std::lock_guard lock(mutex_);
    replayRefusals_.push_back(std::move(refusal));
}

std::vector<BureauPeer::ReplayRefusal> BureauPeer::ReplayRefusals() const {
    std::lock_guard lock(mutex_);
    return replayRefusals_;
}

void BureauPeer::AcceptOnlyReplay(const std::string& token) {
    std::lock_guard lock(mutex_);
    replayToken_ = token;
}

bool BureauPeer::MomentOf(const httplib::Request& req, Moment& at) const {
    using namespace std::chrono;
    at = {clock_.Now(), system_clock::now(), true};
    std::string token;
    {
        std::lock_guard lock(mutex_);
        token = replayToken_;
    }
    if (token.empty())
        return true;
    // While the journal is sent again, its requests alone are taken, each at the moment it first was.
    std::istringstream replay(req.get_header_value(kReplayHeader));
    std::string given;
    long long clockMs = 0, realMs = 0, index = -1;
    if (!(replay >> given >> clockMs >> realMs) || given != token)
        return false;
    if (!(replay >> index))
        index = -1;
    at.known = clockMs > 0 && realMs > 0;
    if (at.known)
        at = {system_clock::time_point(milliseconds(clockMs)), system_clock::time_point(milliseconds(realMs)),
              true};
    at.replayed = index;
    return true;
}

void BureauPeer::Post(const std::string& pattern, Handler handler, Refusal refusal) {
    auto serve = [this, handler, refusal](httplib::Request& req, httplib::Response& res) {
        if (!NestingWithin(req)) {
            res.status = 400;
            res.set_content(NestingRefusal(), "text/plain; charset=UTF-8");
            return;
        }
        Moment at;
        if (!MomentOf(req, at)) {
            res.status = 503;
            res.set_content(BusyRefusal(), "text/plain; charset=UTF-8");
            return;
        }
        RequestKeeper keeper;
        {
            std::lock_guard lock(mutex_);
            keeper = keeper_;
        }
        // Before the handler takes the parts' contents.
        const std::string words = at.replayed >= 0 ? RequestWords(req) : std::string();
        bool refused = false;
        const bool reads = OnlyReads(req.target, [&req](const char* name) {
            auto it = req.files.find(name);
            return it == req.files.end() ? std::string() : it->second.content;
        });
        if (!keeper.keep || reads) {
            handler(req, res, refused, at);
            if (at.replayed >= 0 && !reads && (refused || res.status >= 400))
                NoteReplayRefused(words, res, static_cast<size_t>(at.replayed));
            return;
        }
        // One at a time, so that a refusal takes back the request it kept and no other.
        std::lock_guard one(keeping_);
        try {
            PostedRequest posted = Posted(req);
            using namespace std::chrono;
            posted.clockMs = duration_cast<milliseconds>(at.clock.time_since_epoch()).count();
            posted.realMs = duration_cast<milliseconds>(at.real.time_since_epoch()).count();
            keeper.keep(posted);
        } catch (const std::exception& e) {
            // Not kept, so not taken: the desks never see it and the client tries again.
            if (refusal)
                return refusal(req, res, e.what());
            res.status = 500;
            res.set_content(e.what(), "text/plain; charset=UTF-8");
            return;
        }
        auto withdraw = [&] {
            if (keeper.withdraw)
                keeper.withdraw();
        };
        try {
            handler(req, res, refused, at);
        } catch (...) {
            withdraw();
            throw;
        }
        if (refused || res.status >= 400) {
            withdraw();
            if (at.replayed >= 0)
                NoteReplayRefused(words, res, static_cast<size_t>(at.replayed));
        } else if (keeper.kept)
            try {
                keeper.kept();
            } catch (const std::exception&) {
                // What follows a kept request is the keeper's own: the request stands as answered.
            }
    };
    // A POST without a body reaches the plain handler, one with a body the reader.
    server_->Post(pattern, [serve](const httplib::Request& req, httplib::Response& res) {
        httplib::Request own = req;
        serve(own, res);
    });
    server_->Post(pattern, [this, serve](const httplib::Request& req, httplib::Response& res,
                                         const httplib::ContentReader& reader) {
        // What the requests in flight hold together is bounded, whatever each one is allowed alone, and a
        // request whose body stalls while it holds more than its share is cut when another needs room.
        const int socket = req.ssl ? SSL_get_fd(req.ssl) : -1;
        BytesInFlight::Hold hold(inFlight_, [socket] {
            if (socket >= 0)
                ::shutdown(socket, SHUT_RDWR);
        });
        httplib::Request taken;
        const int refused = TakeBody(req, reader, taken, [&hold](size_t n) { return hold.More(n); });
        hold.Whole();
        if (refused) {
            res.status = res.status == 413 ? 413 : refused;
            if (refused == 503)
                res.set_content(BusyRefusal(), "text/plain; charset=UTF-8");
            res.set_header("Connection", "close");
            return;
        }
        serve(taken, res);
    });
}

void BureauPeer::AnswerXml(httplib::Response& res, const std::string& action, const std::string& sequence,
                           const XmlAnswer& scripted, bool wait, Fault fault) {
    std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SB_HEAD><ACTION_CODE>" +
                       XmlEscape(action) + "</ACTION_CODE><SEQUENCEID>" + XmlEscape(sequence) +
                       "</SEQUENCEID><RESULT>" + XmlEscape(scripted.result) + "</RESULT><MESSAGE>" +
                       XmlEscape(scripted.message) + "</MESSAGE></SB_HEAD>";
    std::vector<std::pair<std::string, std::string>> entries;
    if (!scripted.withoutHead)
        entries.emplace_back("SB_HEAD.xml", head);
    entries.insert(entries.end(), scripted.files.begin(), scripted.files.end());
    std::string data = wait                        ? std::string()
                       : fault == Fault::BrokenZip ? std::string("PK\x03\x04 not a zip")
                                                   : ZipEntries(entries);
    std::string rootResult = wait ? "WAIT" : "0";
    std::string rootMessage = wait ? "正在处理，请稍后查询" : "受理成功";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><RESULT>" + rootResult +
                      "</RESULT><MESSAGE>" + rootMessage + "</MESSAGE><SEQUENCEID>" + XmlEscape(sequence) +
                      "</SEQUENCEID><data>" + EncodeBase64(data) + "</data></root>";
    {
        std::lock_guard lock(mutex_);
        res.set_header("Set-Cookie", "JSESSIONID=peer" + std::to_string(++sessions_) + "; Path=/");
    }
    res.set_content(xml, "application/xml; charset=UTF-8");
}

SeenRequest BureauPeer::SeenOf(const httplib::Request& req) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(mutex_);
        hook = hook_;
    }
    if (hook)
        hook(req.path);
    SeenRequest r;
    r.method = req.method;
    r.path = req.target;
    for (const auto& [name, value] : req.headers)
        r.headers.emplace(AsciiLower(name), value);
    r.body = req.body;
    return r;
}

void BureauPeer::Routes() {
    server_->set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!req.path.starts_with("/time/") && !res.has_header("Date"))
            res.set_header("Date", HttpDate(clock_.Now()));
    });
    RouteBusinessForms();
    RouteJsonServices();
    RoutePlatform();
    RouteFilesAndTime();
}

void BureauPeer::RouteBusinessForms() {
    Post(R"(/sbzs/.*)",
         [this](httplib::Request& req, httplib::Response& res, bool& refused, const Moment& at) {
             ServeBusinessForm(req, res, refused, at);
         },
         [this](const httplib::Request& req, httplib::Response& res, const std::string& why) {
             // Not kept: refused in the business form, so that the client shows why.
             auto it = req.files.find("ACTION_CODE");
             XmlAnswer refusal;
             refusal.result = "9001";
             refusal.message = why;
             AnswerXml(res, it == req.files.end() ? std::string() : it->second.content,
                       req.get_header_value("sequenceid"), refusal, false, Fault::None);
         });
}

void BureauPeer::ServeBusinessForm(httplib::Request& req, httplib::Response& res, bool& refused,
                                   const Moment& at) {
    SeenRequest r = SeenOf(req);
    // A declaration's package is tens of megabytes for a month of many payees: taken, not copied.
    for (auto& [name, part] : req.files)
        r.fields[name] = std::move(part.content);
    std::string action = r.fields.count("ACTION_CODE") ? r.fields["ACTION_CODE"] : "";
    std::string sequence = r.Header("sequenceid");
    Record(r);
    Fault fault = FaultOf(req.path);
    if (AnsweredByFault(fault, res))
        return;
    XmlAnswer scripted;
    // Headers go out, then the connection closes before the promised body.
    auto drop = [&res] {
        res.set_content_provider(1, "application/xml",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
    };
    if (fault == Fault::DropConnection)
        return drop();
    // A number the door noted is forgotten again when the request is refused after it (a desk's
    // refusal, a disk that could not take its rows): the journal keeps no line of it, and the
    // same declaration is taken when it is sent again.
    std::string noted;
    struct Forget {
        BureauPeer& peer;
        const std::string& noted;
        const bool& refused;
        ~Forget() {
            if (refused && !noted.empty()) {
                std::lock_guard lock(peer.mutex_);
                peer.numbersSeen_.erase(noted);
            }
        }
    } forget{*this, noted, refused};
    // A request that changes the agent's months or payments without the filer's proof goes
    // no further (its number is not noted: proved, it may come again).
    std::string why = UnprovedForm(action, r.fields, at);
    if (why.empty())
        why = RefusedAtTheDoor(action, r.fields, at, noted);
    if (!why.empty()) {
        refused = true;
        scripted.result = "9001";
        scripted.message = why;
    } else if (AnswerAtDesks(action, r.fields, at, scripted, refused)) {
        if (fault == Fault::TimeoutAfterReceipt)
            return Hang();
        if (fault == Fault::DropAfterReceipt)
            return drop();
    }
    const bool wait = ScriptedAnswer(action, r.fields, sequence, scripted);
    AnswerXml(res, action, sequence, scripted, wait, fault);
}

bool BureauPeer::AnswerAtDesks(const std::string& action, std::map<std::string, std::string>& fields,
                               const Moment& at, XmlAnswer& scripted, bool& refused) {
    if (payments_ && PaymentDesk::IsDeskXmlAction(action)) {
        DeskAnswer desk;
        paymentDesk_.AnswerXml(action, fields, settings_.bodyKey, desk);
        scripted.result = desk.result;
        scripted.message = desk.message;
        scripted.files = std::move(desk.files);
        refused = desk.result != "0";
    }
    // A refused change of the password changed nothing.
    if (action == "6029") {
        scripted = ChangeDeclarationPassword(fields);
        refused = scripted.result != "0";
    }
    if (!declarations_ || !DeclarationDesk::IsDeskAction(action))
        return false;
    DeskAnswer desk;
    desk_.Answer(action, fields, settings_.bodyKey, desk, at.clock);
    // A desk's refusal changed nothing, so its request is not kept to be sent again.
    refused = refused || desk.takeBack || desk.result != "0";
    if ((action == "6012" || action == "6047") && fields.count("DJXH"))
        KeepStanding(fields.at("DJXH"));
    scripted.result = desk.result;
    scripted.message = desk.message;
    scripted.files = std::move(desk.files);
    return true;
}

bool BureauPeer::ScriptedAnswer(const std::string& action, const std::map<std::string, std::string>& fields,
                                const std::string& sequence, XmlAnswer& scripted) {
    std::lock_guard lock(mutex_);
    const bool atDesk = (declarations_ && DeclarationDesk::IsDeskAction(action)) ||
                        (payments_ && PaymentDesk::IsDeskXmlAction(action));
    if (auto it = xmlAnswers_.find(action); !atDesk && it != xmlAnswers_.end())
        scripted = it->second;
    const auto asked = fields.find("ASYNC_SEQUENCEID");
    std::string polled = asked != fields.end() ? asked->second : "";
    std::string key = polled.empty() ? sequence : polled;
    if (polled.empty() && scripted.waits > 0)
        pendingPolls_[key] = scripted.waits;
    if (auto p = pendingPolls_.find(key); p != pendingPolls_.end() && p->second > 0) {
        --p->second;
        return true;
    }
    return false;
}

void BureauPeer::RouteJsonServices() {
    Post(R"(/dkdj/.*|/other/.*)", [this](const httplib::Request& req, httplib::Response& res, bool&,
                                         const Moment& at) { ServeJson(req, res, at); });
}

void BureauPeer::ServeJson(const httplib::Request& req, httplib::Response& res, const Moment& at) {
    SeenRequest r = SeenOf(req);
    Ref<IBaseFuncs> base = Base();
    bool opened = true;
    try {
        r.plainJson = bureau::OpenBody(*base, req.body, settings_.bodyKey);
    } catch (const std::exception&) {
        opened = false;
    }
    const bool tooDeep = opened && !JsonNestingWithin(r.plainJson);
    std::string signedUrl = req.target.find("/dkdj/") != std::string::npos
                                ? req.target
                                : "https://" + req.get_header_value("Host") + req.target;
    r.signatureValid = opened && r.Header("reqsource") == settings_.clientId &&
                       r.Header("REQ-ENCRYPTION") == "BASIC" &&
                       bureau::CheckAuthorization(
                           r.Header("Authorization"), settings_.clientId, settings_.signKey,
                           bureau::RequestStringToSign(bureau::ContentDigestOf(*base, r.plainJson),
                                                       r.Header("Date"), signedUrl, r.Header("sequenceid")));
    std::string sequence = r.Header("sequenceid");
    std::string plain = r.plainJson;
    bool valid = r.signatureValid && !tooDeep;
    Record(r);
    {
        std::lock_guard lock(mutex_);
        if (auto raw = rawJson_.find(req.path); raw != rawJson_.end()) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(base->GZip(raw->second), "application/json; charset=UTF-8");
            return;
        }
    }
    Fault fault = FaultOf(req.path);
    if (AnsweredByFault(fault, res))
        return;
    nlohmann::json answer = {{"type", "SUCCESS"}, {"errorCode", ""}, {"errorMessage", ""}, {"reason", ""}};
    std::string data;
    if (fault == Fault::TimeoutAfterReceipt) {
        if (valid)
            JsonService(req.path, plain, at);
        return Hang();
    }
    if (!valid) {
        res.status = tooDeep ? 400 : 401;
        answer["type"] = "FAIL";
        answer["errorCode"] = opened && !tooDeep ? "SIGN" : "BODY";
        answer["errorMessage"] = tooDeep  ? NestingRefusal()
                                 : opened ? "请求签名校验失败"
                                          : "请求报文解密失败";
    } else if (const std::string replayed = ReplayOfJson(sequence, req.get_header_value("Date"), at);
               !replayed.empty()) {
        res.status = 401;
        answer["type"] = "FAIL";
        answer["errorCode"] = "REPLAY";
        answer["errorMessage"] = replayed;
    } else {
        JsonReply reply = JsonService(req.path, plain, at);
        if (fault == Fault::TimeoutAfterReceipt)
            return Hang();
        answer["type"] = reply.type;
        answer["errorCode"] = reply.errorCode;
        answer["errorMessage"] = reply.errorMessage;
        if (!reply.data.empty()) {
            // Each form of a large answer (the earlier months of many payees) is let go once the
            // next is made.
            std::string gz = ravelin::GZip(reply.data, reply.packing);
            reply.data = std::string();
            data = bureau::SealGzipped(*base, std::move(gz), settings_.bodyKey);
        }
    }
    SendJsonAnswer(res, *base, std::move(answer), std::move(data), sequence, fault);
}

void BureauPeer::SendJsonAnswer(httplib::Response& res, IBaseFuncs& base, nlohmann::json answer,
                                std::string data, const std::string& sequence, Fault fault) {
    std::string timestamp = NowMillis();
    std::string key = fault == Fault::WrongSignature ? "not-the-key" : settings_.signKey;
    answer["sequenceid"] = sequence;
    answer["timestamp"] = timestamp;
    answer["signature"] = bureau::AnswerSignature(base, key, data, timestamp, sequence);
    // The sealed data is Base64, which JSON writes as it is; the members are written in the order of
    // their names, "data" first. It is put in front of the others rather than copied into the tree.
    const std::string others = answer.dump();
    std::string text;
    text.reserve(data.size() + others.size() + 16);
    text += "{\"data\":\"";
    text += data;
    data = std::string();
    text += others.size() > 2 ? "\"," : "\"";
    text.append(others, 1);
    {
        std::lock_guard lock(mutex_);
        res.set_header("Set-Cookie", "JSESSIONID=json" + std::to_string(++sessions_) + "; Path=/");
    }
    if (fault == Fault::NotGzip) {
        SetBody(res, std::move(text), "application/json; charset=UTF-8");
    } else {
        // Nearly all of the text is the Base64 of the sealed data.
        std::string gz = ravelin::GZip(text, ravelin::Packing::Unrepeated);
        text = std::string();
        res.set_header("Content-Encoding", "gzip");
        SetBody(res, std::move(gz), "application/json; charset=UTF-8");
    }
}

void BureauPeer::RoutePlatform() {
    Post(R"(/sxfw/api/.*)", [this](const httplib::Request& req, httplib::Response& res, bool&,
                                   const Moment&) {
        SeenRequest r = SeenOf(req);
        nlohmann::json request = nlohmann::json::parse(req.body, nullptr, false);
        nlohmann::json answer;
        if (r.Header("qydjxh").empty()) {
            answer = {{"type", "FAIL"}, {"content", "企业登记序号不能为空"}};
        } else if (std::string platform = PlatformService(req.path, r); !platform.empty()) {
            answer = nlohmann::json::parse(platform);
        } else {
            nlohmann::json headers = nlohmann::json::object();
            for (const char* name : {"sfpz", "qydjxh", "nsrsbh", "nsrmc", "zgswjg"})
                headers[name] = r.Header(name);
            answer = {
                {"type", "SUCCESS"}, {"content", ""}, {"data", {{"request", request}, {"headers", headers}}}};
        }
        Record(r);
        res.set_content(answer.dump(), "application/json; charset=UTF-8");
    });

    Post(R"(/sxfw/.*)", [this](const httplib::Request& req, httplib::Response& res, bool&, const Moment&) {
        Record(SeenOf(req));
        res.set_content(req.body, "application/json; charset=UTF-8");
    });
}

void BureauPeer::RouteFilesAndTime() {
    server_->Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        Record(SeenOf(req));
        File file;
        {
            std::lock_guard lock(mutex_);
            auto it = files_.find(req.matches[1]);
            if (it == files_.end()) {
                res.status = 404;
                res.reason = "Not Found";
                return;
            }
            file = it->second;
        }
        Fault fault = FaultOf(req.path);
        if (fault == Fault::RangeRefused && req.has_header("Range")) {
            res.status = 416;
            return;
        }
        if (fault == Fault::ServerError) {
            res.status = 500;
            return;
        }
        res.set_header("Last-Modified", file.lastModified);
        res.set_content(file.bytes, "application/octet-stream");
    });

    server_->Get(R"(/time/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        Record(SeenOf(req));
        std::unique_lock lock(mutex_);
        auto it = timeAnswers_.find(req.path);
        if (it == timeAnswers_.end()) {
            res.status = 404;
            return;
        }
        const TimeAnswer answer = it->second;
        released_.wait_for(lock, std::chrono::milliseconds(answer.delayMs), [this] { return stopping_; });
        if (!answer.date.empty())
            res.set_header("Date", answer.date);
        res.set_content("time", "text/plain");
    });

    server_->Get(R"(/(sbzs|dkdj|sxfw)/?)", [this](const httplib::Request& req, httplib::Response& res) {
        Record(SeenOf(req));
        res.set_content("", "text/plain");
    });

    server_->Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        Record(SeenOf(req));
        res.status = std::stoi(req.matches[1]);
        res.set_content("status", "text/plain");
    });
}

// The insurance platform services of the tax-risk system: the records of a month (J024, J060) and the
// report of the month's deductions (J025, J061). A request without the platform voucher (header sfpz),
// or an upload without its period and rows, is refused as the platform refuses it.
void BureauPeer::SetPlatformRecords(const std::string& service, std::string recordsJson) {
    Put(platformRecords_, service, std::move(recordsJson));
}

std::vector<std::string> BureauPeer::PlatformUploads(const std::string& service) const {
    std::lock_guard lock(mutex_);
    auto it = platformUploads_.find(service);
    return it == platformUploads_.end() ? std::vector<std::string>() : it->second;
}

std::string BureauPeer::PlatformService(const std::string& path, const SeenRequest& request) {
    const std::string service = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    if (service != "J024" && service != "J025" && service != "J060" && service != "J061")
        return {};
    auto fail = [](const char* content) {
        return nlohmann::json{{"type", "FAIL"}, {"content", content}}.dump();
    };
    if (request.Header("sfpz").empty())
        return fail("身份凭证不能为空");
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("skssqq") || !body.contains("skssqz"))
        return fail("税款所属期不能为空");
    std::lock_guard lock(mutex_);
    if (service == "J024" || service == "J060") {
        auto it = platformRecords_.find(service);
        nlohmann::json data =
            nlohmann::json::parse(it == platformRecords_.end() ? "[]" : it->second, nullptr, false);
        return nlohmann::json{{"type", "SUCCESS"}, {"content", ""}, {"data", data}}.dump();
    }
    if (!body.contains("mxsjx") || !body["mxsjx"].is_array() || body.value("pzzldm", "") != "BDA0610135")
        return fail("上传数据不完整");
    platformUploads_[service].push_back(request.body);
    return nlohmann::json{{"type", "SUCCESS"}, {"content", "上传成功"}}.dump();
}

}  // namespace kwo::localbureau
