#pragma once
// A named block of memory shared by the processes of one user, read-write, zero-filled when made.
// The first process that opens the name gives its size; the others map it as it is.

#include <cstddef>
#include <string>

#include "framework/oslayer/NamedSegment.h"
#include "framework/oslayer/OsApi.h"

namespace kwo::os {

class KWO_OS_API TSharedMemory {
  public:
    TSharedMemory() = default;
    ~TSharedMemory() { Close(); }
    TSharedMemory(const TSharedMemory&) = delete;
    TSharedMemory& operator=(const TSharedMemory&) = delete;

    bool Open(const std::string& name, size_t size, std::string& error) {
        return segment_.Open("mem", name, size, nullptr, error);
    }
    void Close() noexcept { segment_.Close(); }
    bool IsOpen() const { return segment_.IsOpen(); }
    bool Created() const { return segment_.Created(); }
    void* Data() const { return segment_.Data(); }
    size_t Size() const { return segment_.Size(); }

  private:
    TNamedSegment segment_;
};

}  // namespace kwo::os
