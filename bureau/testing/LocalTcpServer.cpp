#include "bureau/testing/LocalTcpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace kwo::localbureau {

LocalTcpServer::LocalTcpServer(std::function<void(int fd)> handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("LocalTcpServer: cannot listen");
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
        for (;;) {
            int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                return;
            }
            ++connections_;
            handler_(fd);
            ::close(fd);
        }
    });
}

LocalTcpServer::~LocalTcpServer() {
    ::shutdown(listenFd_, SHUT_RDWR);
    thread_.join();
    ::close(listenFd_);
}

bool ReadExact(int fd, std::string& out, size_t n) {
    out.clear();
    while (out.size() < n) {
        char buf[4096];
        ssize_t r = ::recv(fd, buf, std::min(sizeof buf, n - out.size()), 0);
        if (r <= 0)
            return false;
        out.append(buf, static_cast<size_t>(r));
    }
    return true;
}

std::string ReadHttpRequest(int fd) {
    std::string data;
    size_t headEnd = std::string::npos;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        char buf[4096];
        ssize_t r = ::recv(fd, buf, sizeof buf, 0);
        if (r <= 0)
            return {};
        data.append(buf, static_cast<size_t>(r));
    }
    size_t length = 0;
    std::string lower;
    for (char c : data.substr(0, headEnd))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (size_t at = lower.find("\r\ncontent-length:"); at != std::string::npos)
        length = std::strtoul(lower.c_str() + at + 17, nullptr, 10);
    size_t have = data.size() - headEnd - 4;
    if (have < length) {
        std::string rest;
        if (!ReadExact(fd, rest, length - have))
            return {};
        data += rest;
    }
    return data;
}

void AnswerWithoutEnd(int fd) {
    ReadHttpRequest(fd);
    if (!WriteAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 8589934592\r\n\r\n"))
        return;
    const std::string zeros(1 << 20, '0');
    while (WriteAll(fd, zeros)) {
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace kwo::localbureau
