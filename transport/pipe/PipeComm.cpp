#include "transport/pipe/PipeComm.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "transport/pipe/DayLog.h"
#include "transport/pipe/ParamValue.h"
#include "transport/pipe/SocketFolder.h"

namespace kwo::pipe {

namespace {

// A message larger than this is no message of the link.
constexpr uint32_t kMaxMessage = 1u << 30;

std::atomic<int32_t> g_nextHandle{1};

// Moves all |size| bytes at |data| through |step| (one recv or send of what is left), again after an
// interrupt; false when the socket fails or nothing more moves (the peer closed).
template <class Byte, class Step>
bool MoveAll(Byte* data, size_t size, Step step) {
    while (size > 0) {
        ssize_t n = step(data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadFull(int fd, char* data, size_t size) {
    return MoveAll(data, size, [fd](char* at, size_t left) { return ::recv(fd, at, left, 0); });
}

std::string Id(int32_t id) {
    return std::to_string(id);
}

std::string FirstArgumentPipeName() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string arg;
    bool first = true;
    while (std::getline(in, arg, '\0')) {
        if (first) {
            first = false;  // the program itself
            continue;
        }
        std::string v = ParamValue(arg, "pid");
        if (!v.empty())
            return v;
    }
    return {};
}

}  // namespace

// ---- one connection

TPipeConnection::TPipeConnection(int fd, OnMessage onMessage, OnClosed onClosed)
    : fd_(fd), onMessage_(std::move(onMessage)), onClosed_(std::move(onClosed)) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0) {
        peerPid_ = cred.pid;
        peerUid_ = cred.uid;
    }
    reader_ = std::thread([this] { ReadLoop(); });
}

TPipeConnection::~TPipeConnection() {
    ::shutdown(fd_, SHUT_RDWR);
    if (reader_.joinable())
        reader_.join();
    ::close(fd_);
}

void TPipeConnection::ReadLoop() {
    for (;;) {
        char head[4];
        if (!ReadFull(fd_, head, sizeof head))
            break;
        uint32_t size = GetU32(std::string_view(head, 4), 0);
        if (size > kMaxMessage)
            break;
        std::string message(size, '\0');
        if (size && !ReadFull(fd_, message.data(), size))
            break;
        onMessage_(std::move(message));
    }
    closed_ = true;
    onClosed_();
}

bool TPipeConnection::Write(std::string_view message) {
    if (closed_)
        return false;
    std::string frame;
    frame.reserve(message.size() + 4);
    PutU32(frame, static_cast<uint32_t>(message.size()));
    frame += message;
    std::lock_guard lock(writeMutex_);
    return MoveAll(frame.data(), frame.size(),
                   [this](const char* at, size_t left) { return ::send(fd_, at, left, MSG_NOSIGNAL); });
}

// ---- the link

TPipeCommTrd::TPipeCommTrd() : handle_(g_nextHandle++) {}

TPipeCommTrd::~TPipeCommTrd() = default;

std::string TPipeCommTrd::GetPipeName() {
    if (pipeName_.empty())
        pipeName_ = FirstArgumentPipeName();
    return pipeName_;
}

std::shared_ptr<TTask> TPipeCommTrd::NewTask(void* owner, bool wait, int32_t kind, const std::string& method,
                                             int32_t targetPipe) {
    auto task = std::make_shared<TTask>();
    task->owner = owner;
    task->wait = wait;
    task->header.mark = 1;
    task->header.targetPipe = targetPipe;
    task->header.senderPid = static_cast<int32_t>(::getpid());
    task->header.kind = kind;
    task->header.senderWindow = handle_;
    task->header.methodName = method;
    std::lock_guard lock(idMutex_);
    task->header.requestId = ++lastId_;
    return task;
}

void TPipeCommTrd::RemoveTask(TTask& task, bool received) {
    int32_t id = task.header.requestId;
    WriteDayLog((received ? "删除应答:" : "删除请求:") + Id(id));
    (received ? received_ : sent_).erase(id);
}

bool TPipeCommTrd::SendTask(const std::shared_ptr<TTask>& task) {
    try {
        if (!IsConnected()) {
            FailTask(*task, kNoLink, "无法建立进程通讯");
            return false;
        }
        if (IsRequestKind(task->header.kind)) {
            int32_t id = task->header.requestId;
            if (sent_.count(id))
                WriteDayLog("SendedStack错误：发现重复的ID:" + Id(id));
            sent_[id] = task;
        }
        return Send(task->header.targetPipe, task->stream);
    } catch (const std::exception& e) {
        FailTask(*task, kMethodFailed, std::string("运行异常：") + e.what());
        return false;
    }
}

void TPipeCommTrd::FailTask(TTask& task, int32_t code, const std::string& text) {
    WriteDayLog("处理失败：[" + Id(code) + "]" + text);
    task.header.resultCode = code;
    task.header.messageText = text;
    task.stream.clear();
    if (task.wait) {
        task.answer = task.header;
        task.answerStream.clear();
        task.done = true;
    } else {
        if (OnDataResponse)
            OnDataResponse(task.owner, task.header, {});
        sent_.erase(task.header.requestId);
    }
}

bool TPipeCommTrd::WaitTask(TTask& task, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    auto span = std::chrono::milliseconds(std::max(timeoutMs, minimumWaitMs_));
    auto deadline = Clock::now() + span;
    while (!task.done) {
        if (active_.exchange(false))
            deadline = Clock::now() + span;
        auto now = Clock::now();
        if (now >= deadline)
            return false;
        ProcessMessages(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                        std::chrono::milliseconds(1));
    }
    if (task.answer.resultCode != 0)
        throw std::runtime_error("[" + Id(task.answer.resultCode) + "]" + task.answer.messageText);
    return true;
}

template <class Request, class Answer>
void TPipeCommTrd::SyncExchange(int32_t pipe, const std::string& method, int timeoutMs,
                                const Request& request, Answer& answer, const char* tag) {
    WriteDayLog(std::string("InnerSyncSendData in ") + tag);
    auto task = NewTask(nullptr, true, kRequest, method, pipe);
    std::string prefix = "请求号[" + Id(task->header.requestId) + "]方法：" + method;
    try {
        WriteRecord(task->stream, task->header);
        WriteRecord(task->stream, request);
        if (!SendTask(task))
            throw std::runtime_error(prefix + "请求异常！");
        if (!WaitTask(*task, timeoutMs))
            throw std::runtime_error(prefix + "请求超时！");
        size_t pos = 0;
        if (!ReadRecord(task->answerStream, pos, answer))
            throw std::runtime_error(prefix + "读取数据失败！");
        WriteDayLog("InnerSyncSendData 成功！");
    } catch (const std::exception& e) {
        sent_.erase(task->header.requestId);
        WriteDayLog(std::string("InnerSyncSendData 异常：") + e.what());
        WriteDayLog(std::string("InnerSyncSendData out ") + tag);
        throw std::runtime_error(e.what());
    }
    sent_.erase(task->header.requestId);
    WriteDayLog(std::string("InnerSyncSendData out ") + tag);
}

void TPipeCommTrd::InnerSyncSendData(int32_t pipe, const std::string& method, int timeoutMs,
                                     TIdHttpResponse& answer, const TIdHttpDatas& request) {
    SyncExchange(pipe, method, timeoutMs, request, answer, "5");
}

std::string TPipeCommTrd::InnerSyncSendData(int32_t pipe, const std::string& method, int timeoutMs,
                                            const std::string& request) {
    TDataContent answer;
    SyncExchange(pipe, method, timeoutMs, TDataContent{request}, answer, "2");
    return answer.text;
}

bool TPipeCommTrd::SendReply(int32_t id, int32_t code, const std::string& text, const std::string* record) {
    auto it = received_.find(id);
    if (it == received_.end()) {
        WriteDayLog("GetRequestTask未找到请求2：" + Id(id));
        return false;
    }
    std::shared_ptr<TTask> task = it->second;
    received_.erase(it);
    task->header.kind = kAnswer;
    task->header.resultCode = code;
    task->header.messageText = code == 0 ? std::string() : text;
    task->stream.clear();
    WriteRecord(task->stream, task->header);
    if (record)
        task->stream += *record;
    else
        WriteRecord(task->stream, TDataContent{text});
    return SendTask(task);
}

bool TPipeCommTrd::Reply(int32_t id, const std::string& text) {
    return SendReply(id, 0, text, nullptr);
}

bool TPipeCommTrd::ReplyError(int32_t id, int32_t code, const std::string& text) {
    return SendReply(id, code, text, nullptr);
}

bool TPipeCommTrd::ReplyRecord(int32_t id, const std::string& record) {
    return SendReply(id, 0, {}, &record);
}

void TPipeCommTrd::Deliver(int32_t pipe, std::string message) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back({pipe, false, std::move(message)});
    }
    queueCv_.notify_all();
}

void TPipeCommTrd::DeliverClosed(int32_t pipe) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back({pipe, true, {}});
    }
    queueCv_.notify_all();
}

void TPipeCommTrd::ProcessMessages(std::chrono::milliseconds wait) {
    std::deque<Incoming> items;
    {
        std::unique_lock lock(queueMutex_);
        queueCv_.wait_for(lock, wait, [this] { return !queue_.empty() || active_; });
        items.swap(queue_);
    }
    for (Incoming& in : items)
        Handle(in);
}

void TPipeCommTrd::Handle(Incoming& in) {
    if (in.closed) {
        HandleClosed(in.pipe);
        return;
    }
    TDataHeader header;
    size_t pos = 0;
    if (!ReadRecord(in.message, pos, header)) {
        WriteDayLog("收到一个无效请求");
        return;
    }
    if (IsRequestKind(header.kind))
        HandleRequest(in.pipe, header, in.message, pos);
    else
        HandleAnswer(header, in.message, pos);
}

void TPipeCommTrd::HandleRequest(int32_t pipe, TDataHeader& header, std::string_view message,
                                 size_t afterHeader) {
    peerPid_ = header.senderPid;
    peerWindow_ = header.senderWindow;
    header.targetPipe = pipe;
    auto task = std::make_shared<TTask>();
    task->header = header;
    task->stream.assign(message);
    int32_t id = header.requestId;
    if (received_.count(id))
        WriteDayLog("错误：发现重复的ID:" + Id(id));
    received_[id] = task;
    if (!OnDataRequest) {
        ReplyError(id, kNoHandler, "代码错误！");
        return;
    }
    if (header.methodName == "__initOK__") {
        Reply(id, Id(handle_));
        return;
    }
    OnDataRequest(nullptr, header, std::string_view(task->stream).substr(afterHeader));
}

void TPipeCommTrd::HandleAnswer(TDataHeader& header, std::string_view message, size_t afterHeader) {
    auto it = sent_.find(header.requestId);
    if (it == sent_.end()) {
        WriteDayLog("未找到请求：" + Id(header.requestId));
        return;
    }
    std::shared_ptr<TTask> task = it->second;
    if (task->wait) {
        task->answer = header;
        task->answerStream.assign(message.substr(afterHeader));
        task->done = true;
        return;
    }
    sent_.erase(it);
    if (OnDataResponse)
        OnDataResponse(task->owner, header, message.substr(afterHeader));
}

void TPipeCommTrd::HandleClosed(int32_t pipe) {
    WriteDayLog("进程通讯已断开：" + Id(pipe));
    std::vector<std::shared_ptr<TTask>> open;
    for (auto& [id, task] : sent_)
        if (!task->done && (task->header.targetPipe == 0 || task->header.targetPipe == pipe))
            open.push_back(task);
    for (auto& task : open)
        FailTask(*task, kNoLink, "无法建立进程通讯");
}

// ---- the module's side

TServerPipeComm::TServerPipeComm(const std::string& pipeName) {
    SetPipeName(pipeName);
}

TServerPipeComm::~TServerPipeComm() {
    Disconnect();
}

bool TServerPipeComm::IsConnected() {
    return connection_ && !connection_->Closed();
}

bool TServerPipeComm::Send(int32_t pipe, const std::string& message) {
    (void)pipe;  // one peer: pipe 0 (every peer) and 1 are the same
    return IsConnected() && connection_->Write(message);
}

void TServerPipeComm::Disconnect() {
    connection_.reset();
}

bool TServerPipeComm::ConnectTo(const std::string& socketPath, pid_t expectedPid, std::string& error) {
    Disconnect();
    sockaddr_un addr{};
    if (socketPath.size() >= sizeof addr.sun_path) {
        error = "进程通讯路径过长：" + socketPath;
        return false;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("无法建立进程通讯：") + std::strerror(errno);
        return false;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        error = std::string("无法建立进程通讯：") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid() ||
        cred.pid != expectedPid) {
        error = "进程通讯的对方不是本程序启动的子进程。";
        ::close(fd);
        return false;
    }
    connection_ = std::make_unique<TPipeConnection>(
        fd, [this](std::string m) { Deliver(1, std::move(m)); }, [this] { DeliverClosed(1); });
    if (OnConnect)
        OnConnect(*this);
    return true;
}

// ---- the worker's side

TWorkerPipeComm::~TWorkerPipeComm() {
    connection_.reset();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(socketPath_.c_str());
    }
}

bool TWorkerPipeComm::Listen(std::string& error) {
    std::string name = GetPipeName();
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        error = "进程通讯名称无效。";
        return false;
    }
    std::string folder;
    if (!PrivateRuntimeFolder(folder, error))
        return false;
    socketPath_ = SocketPathOf(folder, name);
    sockaddr_un addr{};
    if (socketPath_.size() >= sizeof addr.sun_path) {
        error = "进程通讯路径过长：" + socketPath_;
        return false;
    }
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) {
        error = std::string("无法建立进程通讯：") + std::strerror(errno);
        return false;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, socketPath_.c_str(), socketPath_.size() + 1);
    ::unlink(socketPath_.c_str());  // a leftover of an earlier run, inside our own private folder
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 4) != 0) {
        error = std::string("无法建立进程通讯：") + std::strerror(errno);
        return false;
    }
    return true;
}

bool TWorkerPipeComm::Accept(int timeoutMs, std::string& error) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        pollfd p{listenFd_, POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        int n = ::poll(&p, 1, static_cast<int>(std::max<long long>(left, 0)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ucred cred{};
        socklen_t len = sizeof cred;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid() ||
            cred.pid != ::getppid()) {
            WriteDayLog("拒绝了一个不是启动进程的连接：" + std::to_string(cred.pid));
            ::close(fd);
            continue;
        }
        connection_ = std::make_unique<TPipeConnection>(
            fd, [this](std::string m) { Deliver(1, std::move(m)); }, [this] { DeliverClosed(1); });
        return true;
    }
    error = "等待进程通讯连接超时。";
    return false;
}

bool TWorkerPipeComm::IsConnected() {
    return connection_ && !connection_->Closed();
}

bool TWorkerPipeComm::Send(int32_t pipe, const std::string& message) {
    (void)pipe;
    return IsConnected() && connection_->Write(message);
}

}  // namespace kwo::pipe
