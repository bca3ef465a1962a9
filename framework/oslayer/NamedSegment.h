#pragma once
// A named block of shared memory in the user's own namespace ("/kwo.<uid>.<kind>.<name>"), created by
// the first process that asks and opened by the others, as the kernel objects of other systems are.
// Every holder counts itself in the block's header; the last one to close removes the name, so an
// object lives exactly as long as some process holds it. (A process that dies without closing leaves
// its count behind: the name then stays until the user's session ends.)

#include <cstddef>
#include <functional>
#include <string>

#include "framework/oslayer/OsApi.h"

namespace kwo::os {

class KWO_OS_API TNamedSegment {
  public:
    TNamedSegment() = default;
    ~TNamedSegment() { Close(); }
    TNamedSegment(const TNamedSegment&) = delete;
    TNamedSegment& operator=(const TNamedSegment&) = delete;

    // Creates the segment with `size` bytes, zero-filled and handed to `init` once, or opens the one
    // that exists (whatever its size). False with the reason.
    bool Open(const std::string& kind, const std::string& name, size_t size,
              const std::function<void(void* data)>& init, std::string& error);
    void Close() noexcept;

    bool IsOpen() const { return base_ != nullptr; }
    bool Created() const { return created_; }
    void* Data() const;
    size_t Size() const { return size_; }

    // The system name of a segment; characters outside [A-Za-z0-9_.-] are written as %XX.
    static std::string SystemName(const std::string& kind, const std::string& name);

  private:
    void* base_ = nullptr;
    size_t mapped_ = 0;
    size_t size_ = 0;
    bool created_ = false;
    std::string systemName_;
};

}  // namespace kwo::os
