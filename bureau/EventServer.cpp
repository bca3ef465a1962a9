#include "bureau/EventServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace kwo::localbureau {

namespace {

using Clock = std::chrono::steady_clock;

// What a head may take before it is handed on whole or not: the library refuses a longer one itself.
constexpr size_t kMostHead = 64 * 1024;

// The threads that run the requests: as many as run at once, up to a limit beyond which requests wait
// their turn. A thread without work waits a while for the next before it ends.
class RequestThreads {
  public:
    explicit RequestThreads(size_t most) : most_(most) {}
    ~RequestThreads() { Shutdown(); }

    void Enqueue(std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            JoinEnded();
            waiting_.push_back(std::move(task));
            if (waiting_.size() <= idle_) {
                more_.notify_one();
                return;
            }
            if (threads_.size() < most_) {
                try {
                    std::thread thread(&RequestThreads::Run, this);
                    const std::thread::id id = thread.get_id();
                    threads_.emplace(id, std::move(thread));
                    return;
                } catch (const std::system_error&) {
                    // The system has no thread to give now: a running one takes the request next.
                }
            }
            if (!threads_.empty())
                return;
            task = std::move(waiting_.back());
            waiting_.pop_back();
        }
        task();  // no thread at all: served here rather than never
    }

    // Runs what waits and ends every thread.
    void Shutdown() {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        more_.notify_all();
        allEnded_.wait(lock, [this] { return threads_.size() == ended_.size(); });
        JoinEnded();
    }

  private:
    static constexpr std::chrono::seconds kIdleEnd{10};

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (waiting_.empty()) {
                ++idle_;
                const bool more =
                    more_.wait_for(lock, kIdleEnd, [this] { return !waiting_.empty() || stopping_; });
                --idle_;
                if (!more || waiting_.empty())
                    break;
            }
            std::function<void()> task = std::move(waiting_.front());
            waiting_.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
        ended_.push_back(std::this_thread::get_id());
        allEnded_.notify_all();
    }
    // Under the lock: the threads that said they end have nothing left to do but return.
    void JoinEnded() {
        for (const std::thread::id id : ended_) {
            auto it = threads_.find(id);
            it->second.join();
            threads_.erase(it);
        }
        ended_.clear();
    }

    const size_t most_;
    std::mutex mutex_;
    std::condition_variable more_;
    std::condition_variable allEnded_;
    std::map<std::thread::id, std::thread> threads_;
    std::vector<std::thread::id> ended_;
    std::deque<std::function<void()>> waiting_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

// The library's queue of accepted connections, run at once on the accepting thread: its task only hands
// the connection to the stage.
class AtOnce : public httplib::TaskQueue {
  public:
    explicit AtOnce(std::function<void()> ended) : ended_(std::move(ended)) {}
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override { ended_(); }

  private:
    std::function<void()> ended_;
};

// Whether the descriptor became ready for `events` within the time; false too once `stop` is readable.
bool WaitFor(int fd, short events, int stop, int timeoutMs) {
    pollfd fds[2] = {{fd, events, 0}, {stop, POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, 2, timeoutMs);
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0 && fds[1].revents == 0 && fds[0].revents != 0;
    }
}

int Millis(time_t seconds, time_t micros) {
    return static_cast<int>(std::min<time_t>(seconds * 1000 + micros / 1000, INT_MAX));
}

struct Connection {
    Connection(int socket, std::atomic<size_t>& held) : fd(socket), count(held) { ++count; }
    ~Connection() {
        if (ssl) {
            if (open)
                SSL_shutdown(ssl);  // a close notify if it goes out at once; the socket closes anyway
            SSL_free(ssl);
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        --count;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int fd;
    std::atomic<size_t>& count;
    SSL* ssl = nullptr;
    bool open = false;    // the handshake is done
    std::string pending;  // what was read ahead of the library: the next request's head, or its start
    Clock::time_point deadline;
    size_t served = 0;
};

void PeerOrLocal(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* a = reinterpret_cast<sockaddr*>(&address);
    ip.clear();
    port = 0;
    if ((peer ? ::getpeername(fd, a, &length) : ::getsockname(fd, a, &length)) != 0)
        return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// A request's stream once its head came whole: what was read ahead first, then the connection; each read
// and write waits at most the server's time-outs, and not at all once the server stops.
// Its reads end at the request's deadline too: a body trickled a byte at a time within each read's wait
// still has to come whole by then.
class TlsStream : public httplib::Stream {
  public:
    TlsStream(Connection& c, int stop, int readMs, int writeMs, Clock::time_point deadline)
        : c_(c), stop_(stop), readMs_(readMs), writeMs_(writeMs), deadline_(deadline) {}

    bool is_readable() const override {
        return !c_.pending.empty() || SSL_pending(c_.ssl) > 0 || WaitFor(c_.fd, POLLIN, stop_, ReadWait());
    }
    bool is_writable() const override { return WaitFor(c_.fd, POLLOUT, stop_, writeMs_); }

    ssize_t read(char* ptr, size_t size) override {
        if (!c_.pending.empty()) {
            const size_t n = std::min(size, c_.pending.size());
            std::copy_n(c_.pending.data(), n, ptr);
            c_.pending.erase(0, n);
            return static_cast<ssize_t>(n);
        }
        if (ReadWait() == 0 && SSL_pending(c_.ssl) == 0)
            return -1;
        return Transfer(
            [&] { return SSL_read(c_.ssl, ptr, static_cast<int>(std::min<size_t>(size, INT_MAX))); },
            ReadWait(), true);
    }
    ssize_t write(const char* ptr, size_t size) override {
        return Transfer(
            [&] { return SSL_write(c_.ssl, ptr, static_cast<int>(std::min<size_t>(size, INT_MAX))); },
            readMs_, false);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        PeerOrLocal(c_.fd, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        PeerOrLocal(c_.fd, false, ip, port);
    }
    socket_t socket() const override { return c_.fd; }

  private:
    // How long a read may wait for its next bytes: the server's read time-out, within the deadline.
    int ReadWait() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        return static_cast<int>(std::clamp<int64_t>(left, 0, readMs_));
    }
    template <class Step>
    ssize_t Transfer(Step step, int readMs, bool reading) {
        for (;;) {
            const int n = step();
            if (n > 0)
                return n;
            switch (SSL_get_error(c_.ssl, n)) {
                case SSL_ERROR_WANT_READ:
                    if (readMs == 0 || !WaitFor(c_.fd, POLLIN, stop_, readMs))
                        return -1;
                    break;
                case SSL_ERROR_WANT_WRITE:
                    if (!WaitFor(c_.fd, POLLOUT, stop_, writeMs_))
                        return -1;
                    break;
                case SSL_ERROR_ZERO_RETURN:
                    // The peer's end: no more to read. A write can go nowhere (and the library's writer
                    // would try again for ever on 0).
                    return reading ? 0 : -1;
                default:
                    ERR_clear_error();
                    return -1;
            }
        }
    }

    Connection& c_;
    const int stop_;
    const int readMs_;
    const int writeMs_;
    const Clock::time_point deadline_;
};

}  // namespace

class EventServer::Stage {
  public:
    explicit Stage(EventServer& server) : server_(server) {
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        stop_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (epoll_ < 0 || wake_ < 0 || stop_ < 0)
            throw std::runtime_error("bureau server: no event loop");
        for (int* tag : {&wake_, &stop_}) {
            epoll_event event{};
            event.events = EPOLLIN;
            event.data.ptr = tag;
            ::epoll_ctl(epoll_, EPOLL_CTL_ADD, *tag, &event);
        }
        rlimit limit{};
        const rlim_t soft = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : 1024;
        most_ = soft == RLIM_INFINITY || soft > 1u << 20 ? size_t{1} << 20
                : soft > kReservedDescriptors + 16       ? static_cast<size_t>(soft) - kReservedDescriptors
                                                         : 16;
        loop_ = std::thread(&Stage::Loop, this);
    }
    ~Stage() {
        Halt();
        ::close(epoll_);
        ::close(wake_);
        ::close(stop_);
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    size_t MostHeld() const { return most_; }

    // From the accepting thread.
    void Take(int fd) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        auto c = std::make_unique<Connection>(fd, held_);
        c->deadline = Clock::now() + kRequestWait;
        Back(std::move(c), EPOLLIN);
    }

    // Closes what waits, lets what runs end (its reads and writes fail at once) and closes it too.
    void Halt() {
        if (halted_.exchange(true))
            return;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(stop_, &one, sizeof one);
        if (loop_.joinable())
            loop_.join();
        running_.Shutdown();
        std::lock_guard lock(mutex_);
        incoming_.clear();
    }

  private:
    // A connection back to the loop, to wait for `events`.
    void Back(std::unique_ptr<Connection> c, uint32_t events) {
        {
            std::lock_guard lock(mutex_);
            if (halted_) {
                return;  // closed as it goes
            }
            incoming_.emplace_back(std::move(c), events);
        }
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    }

    void Loop() {
        std::vector<epoll_event> events(256);
        for (;;) {
            int timeout = -1;
            if (!byDeadline_.empty()) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    byDeadline_.begin()->first - Clock::now());
                timeout = static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, INT_MAX));
            }
            const int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), timeout);
            if (n < 0 && errno != EINTR)
                break;
            for (int i = 0; i < n; ++i) {
                void* tag = events[i].data.ptr;
                if (tag == &stop_) {
                    waiting_.clear();
                    byDeadline_.clear();
                    return;
                }
                if (tag == &wake_) {
                    uint64_t count = 0;
                    [[maybe_unused]] const ssize_t r = ::read(wake_, &count, sizeof count);
                    continue;
                }
                auto it = waiting_.find(static_cast<Connection*>(tag));
                if (it == waiting_.end())
                    continue;
                std::unique_ptr<Connection> c = std::move(it->second);
                waiting_.erase(it);
                byDeadline_.erase({c->deadline, c.get()});
                Connection* raw = c.release();
                running_.Enqueue([this, raw] { Advance(std::unique_ptr<Connection>(raw)); });
            }
            std::vector<std::pair<std::unique_ptr<Connection>, uint32_t>> arrived;
            {
                std::lock_guard lock(mutex_);
                arrived.swap(incoming_);
            }
            for (auto& [c, wanted] : arrived)
                Wait(std::move(c), wanted);
            // Room for the new ones: the connection that waited longest goes first.
            while (held_ > most_ && !byDeadline_.empty())
                Close(byDeadline_.begin()->second);
            const auto now = Clock::now();
            while (!byDeadline_.empty() && byDeadline_.begin()->first <= now)
                Close(byDeadline_.begin()->second);
        }
    }

    void Wait(std::unique_ptr<Connection> c, uint32_t wanted) {
        epoll_event event{};
        event.events = wanted | EPOLLONESHOT | EPOLLRDHUP;
        event.data.ptr = c.get();
        if (::epoll_ctl(epoll_, EPOLL_CTL_MOD, c->fd, &event) != 0 &&
            ::epoll_ctl(epoll_, EPOLL_CTL_ADD, c->fd, &event) != 0)
            return;  // closed: nothing could wake it
        byDeadline_.emplace(c->deadline, c.get());
        Connection* raw = c.get();
        waiting_.emplace(raw, std::move(c));
    }

    void Close(Connection* c) {
        byDeadline_.erase({c->deadline, c});
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, c->fd, nullptr);
        waiting_.erase(c);
    }

    // On a thread: goes on with the handshake and the next request head as far as what came allows, runs
    // each request whose head came whole, and hands the connection back to wait for more.
    void Advance(std::unique_ptr<Connection> c) {
        const int readMs = Millis(server_.read_timeout_sec_, server_.read_timeout_usec_);
        const int writeMs = Millis(server_.write_timeout_sec_, server_.write_timeout_usec_);
        for (;;) {
            if (halted_)
                return;
            if (!c->ssl) {
                c->ssl = SSL_new(server_.ssl_context());
                if (!c->ssl || SSL_set_fd(c->ssl, c->fd) != 1)
                    return;
                SSL_set_mode(c->ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
            }
            if (!c->open) {
                const int r = SSL_accept(c->ssl);
                if (r != 1)
                    return AwaitOrClose(std::move(c), r);
                c->open = true;
            }
            while (c->pending.find("\r\n\r\n") == std::string::npos && c->pending.size() < kMostHead) {
                char buffer[16 * 1024];
                const int r = SSL_read(c->ssl, buffer, sizeof buffer);
                if (r <= 0)
                    return AwaitOrClose(std::move(c), r);
                c->pending.append(buffer, static_cast<size_t>(r));
            }
            TlsStream stream(*c, stop_, readMs, writeMs, Clock::now() + kBodyWait);
            const bool last = ++c->served >= server_.keep_alive_max_count_;
            bool closed = false;
            SSL* ssl = c->ssl;
            const bool ok = server_.process_request(stream, last, closed,
                                                    [ssl](httplib::Request& request) { request.ssl = ssl; });
            if (!ok || closed || last)
                return;
            c->deadline = Clock::now() + kRequestWait;
            if (c->pending.empty() && SSL_pending(c->ssl) == 0)
                return Back(std::move(c), EPOLLIN);
        }
    }

    // After a handshake step or read that gave nothing: waits for what it needs, or closes.
    void AwaitOrClose(std::unique_ptr<Connection> c, int result) {
        switch (SSL_get_error(c->ssl, result)) {
            case SSL_ERROR_WANT_READ:
                return Back(std::move(c), EPOLLIN);
            case SSL_ERROR_WANT_WRITE:
                return Back(std::move(c), EPOLLOUT);
            default:
                ERR_clear_error();
        }
    }

    EventServer& server_;
    int epoll_ = -1;
    int wake_ = -1;  // a connection came or came back
    int stop_ = -1;  // readable once the server stops, for good
    size_t most_ = 0;
    std::atomic<size_t> held_{0};
    std::atomic<bool> halted_{false};
    std::mutex mutex_;
    std::vector<std::pair<std::unique_ptr<Connection>, uint32_t>> incoming_;
    // Of the loop's thread alone: the connections waiting for bytes, by when they have to come.
    std::map<Connection*, std::unique_ptr<Connection>> waiting_;
    std::set<std::pair<Clock::time_point, Connection*>> byDeadline_;
    RequestThreads running_{kRunning};
    std::thread loop_;
};

EventServer::EventServer(const char* cert, const char* key)
    : SSLServer(cert, key), stage_(std::make_unique<Stage>(*this)) {
    new_task_queue = [this] { return new AtOnce([this] { stage_->Halt(); }); };
}

EventServer::~EventServer() {
    stage_->Halt();
}

void EventServer::WidenBacklog() {
    ::listen(svr_sock_, SOMAXCONN);
}

size_t EventServer::MostHeld() const {
    return stage_->MostHeld();
}

bool EventServer::process_and_close_socket(socket_t sock) {
    stage_->Take(sock);
    return true;
}

}  // namespace kwo::localbureau
