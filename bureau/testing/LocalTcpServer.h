#pragma once
// A plain TCP server on 127.0.0.1 whose connections a test handles itself: to see the exact bytes a
// client sends, or to play a proxy that refuses.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kwo::localbureau {

class LocalTcpServer {
  public:
    // Each connection runs `handler` on the server's thread, which closes the socket afterwards.
    explicit LocalTcpServer(std::function<void(int fd)> handler);
    ~LocalTcpServer();
    LocalTcpServer(const LocalTcpServer&) = delete;
    LocalTcpServer& operator=(const LocalTcpServer&) = delete;
    int Port() const { return port_; }
    int Connections() const { return connections_; }

  private:
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::function<void(int)> handler_;
    std::thread thread_;
};

// A connection's handler that reads the request and answers that 8 GiB follow, then sends without end
// until the client closes: what a client must stop reading at its limit.
void AnswerWithoutEnd(int fd);

// Reads one HTTP request (head and a Content-Length body); empty when the peer closed first.
std::string ReadHttpRequest(int fd);
bool WriteAll(int fd, const std::string& bytes);
// Reads exactly n bytes; false when the peer closed first.
bool ReadExact(int fd, std::string& out, size_t n);

}  // namespace kwo::localbureau
