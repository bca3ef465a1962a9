#pragma once
// What the worker does for the module that started it: the HTTP requests of the records it receives
// (reporting progress back while they run) and its own end. Only the methods listed here can be
// called by name.

#include <string>
#include <string_view>
#include <vector>

#include "transport/exchange/HttpExchange.h"
#include "transport/pipe/PipeComm.h"
#include "transport/pipe/RttiObjectMgnt.h"

namespace halvard {

class THalvardWorker : public kwo::pipe::TPublishedObject {
  public:
    explicit THalvardWorker(kwo::pipe::TPipeCommTrd& link) : link_(link) {}

    const std::vector<Method>& PublishedMethods() const override;
    bool ExitRequested() const { return exitRequested_; }
    void RequestExit() { exitRequested_ = true; }

    // Runs one request record with the given method; the answer is the serialized response record.
    std::string Perform(const std::string& method, std::string_view stream);
    bool Connected() const { return exchange_.HasConnection(); }
    void Disconnect() { exchange_.Disconnect(); }

  private:
    void SendWork(const char* callback, uint8_t mode, int64_t count);

    kwo::pipe::TPipeCommTrd& link_;
    kwo::HttpExchange exchange_;
    bool exitRequested_ = false;
};

// The "sys" object: the module asks the worker to end.
class TSysObject : public kwo::pipe::TPublishedObject {
  public:
    explicit TSysObject(THalvardWorker& worker) : worker_(worker) {}
    const std::vector<Method>& PublishedMethods() const override;
    THalvardWorker& Worker() { return worker_; }

  private:
    THalvardWorker& worker_;
};

// Answers one request of the module through the registry; unknown names get -100.
void Dispatch(kwo::pipe::TPipeCommTrd& link, kwo::pipe::TRttiObjectMgnt& registry,
              const kwo::pipe::TDataHeader& header, std::string_view stream);

}  // namespace halvard
