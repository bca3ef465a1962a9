#pragma once
// The bureau's HTTPS server: the library's routes and request handling, with connections of their own.
// A connection waits for its bytes in one event loop, not on a thread: its TLS handshake and each request
// head are read as far as the bytes that came go, and only a request whose head came whole is run on a
// thread (one per running request, up to kRunning). So connections that are idle, or trickle a byte now
// and then, cost a descriptor and no thread, and never keep another client waiting.
//
// A connection has kRequestWait from its acceptance, or from its last answer, to bring its next request
// head whole; a slower one is closed. Once the head is in, the body has kBodyWait to come whole, however
// it trickles within each read's own wait; a request that is still reading then is cut. At most as many
// connections are held as the descriptor limit leaves room for (kReservedDescriptors kept free for the
// program's files); past that, the one that waited longest is closed to make room for a new one, so accepting
// never stops.

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>

namespace kwo::localbureau {

class EventServer : public httplib::SSLServer {
  public:
    static constexpr size_t kRunning = 1024;
    static constexpr std::chrono::seconds kRequestWait{20};
    static constexpr std::chrono::seconds kBodyWait{60};
    static constexpr size_t kReservedDescriptors = 128;

    EventServer(const char* cert, const char* key);
    ~EventServer() override;
    // Once bound: as long a queue of connections waiting to be taken as the system allows.
    void WidenBacklog();
    // How many connections the server holds at most (from the descriptor limit at its start).
    size_t MostHeld() const;

  private:
    class Stage;
    bool process_and_close_socket(socket_t sock) override;
    std::unique_ptr<Stage> stage_;
};

}  // namespace kwo::localbureau
