/*
 * Keeps named blocks of POSIX shared memory, each with a header holding a mark, a count of holders
 * and the payload size. Open and Close change the count only under one mutex per user, which lives
 * in a shared segment of its own, so making, filling, opening and removing a name do not overlap
 * between processes. Open creates or finds the object, maps it whole and hands out the bytes
 * behind the header; Close counts down, removes the name at zero and unmaps.
 */
#include "framework/oslayer/NamedSegment.h"
#include "framework/core/HexText.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <new>
#include <thread>

namespace kwo::os {

namespace {

constexpr uint32_t kMagic = 0x4B574F53;  // "KWOS"
// The payload starts at this fixed offset. The mapping begins on a page boundary, so the payload
// is aligned to 64 bytes whatever the header holds.
constexpr size_t kHeaderSize = 64;

// Read by every process that opens the segment, so all of them must agree on this layout.
struct SegmentHeader {
    uint32_t magic;
    uint32_t refs;
    uint64_t size;
};
static_assert(sizeof(SegmentHeader) <= kHeaderSize);

// The lock of the user's namespace: a robust process-shared mutex in a segment of its own, made by the
// first process of the session and never removed. It guards creation, opening and the counts.
struct LockBlock {
    // Zero in a freshly sized object; becomes 1 once the mutex is initialised.
    std::atomic<uint32_t> ready;
    pthread_mutex_t mutex;
};

std::string Errno(const std::string& what) {
    return what + "：" + std::strerror(errno);
}

// Another user could make a name in our namespace first; such an object is refused.
bool OwnedByUs(int fd, std::string& error) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = Errno("读取共享对象属性失败");
        return false;
    }
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        error = "共享对象不属于当前用户，已拒绝使用。";
        return false;
    }
    return true;
}

// The shared memory object of the name, made (for the user alone) when there is none: its descriptor,
// `creator` telling whether this call made it; -1 with errno when it can be neither made nor opened.
int OpenOrCreate(const std::string& name, bool& creator) {
    creator = true;
    // O_EXCL makes exactly one caller the creator; the others get EEXIST and open what is there.
    int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno == EEXIST) {
        creator = false;
        fd = ::shm_open(name.c_str(), O_RDWR, 0);
    }
    return fd;
}

// No lock can guard the making of the lock itself, so the processes agree through the object's
// size and the ready flag. The mapping is kept for the life of the process.
pthread_mutex_t* OpenNamespaceLock(std::string& error) {
    const std::string name = "/kwo." + std::to_string(::geteuid()) + ".lock";
    bool creator = true;
    const int fd = OpenOrCreate(name, creator);
    if (fd < 0) {
        error = Errno("打开命名空间锁失败");
        return nullptr;
    }
    if (!creator && !OwnedByUs(fd, error)) {
        ::close(fd);
        return nullptr;
    }
    if (creator && ::ftruncate(fd, sizeof(LockBlock)) != 0) {
        error = Errno("创建命名空间锁失败");
        ::close(fd);
        return nullptr;
    }
    // The creator may not have sized the block yet.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    struct stat st {};
    // Touching a mapping beyond the end of the object raises SIGBUS, so an opener waits until the
    // creator has sized it. The two seconds are shared with the wait for the ready flag below.
    while (::fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) < sizeof(LockBlock)) {
        if (std::chrono::steady_clock::now() > deadline) {
            error = "命名空间锁未初始化。";
            ::close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void* p = ::mmap(nullptr, sizeof(LockBlock), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) {
        error = Errno("映射命名空间锁失败");
        return nullptr;
    }
    auto* block = static_cast<LockBlock*>(p);
    if (creator) {
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
        pthread_mutex_init(&block->mutex, &attr);
        pthread_mutexattr_destroy(&attr);
        // The release store pairs with the acquire load below: whoever reads 1 also sees the
        // finished mutex.
        block->ready.store(1, std::memory_order_release);
        return &block->mutex;
    }
    while (block->ready.load(std::memory_order_acquire) != 1) {
        if (std::chrono::steady_clock::now() > deadline) {
            error = "命名空间锁未初始化。";
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return &block->mutex;
}

// Holds the user's namespace lock for a scope. Test it after construction: without the lock it
// converts to false and `error` has the reason.
class NamespaceGuard {
  public:
    explicit NamespaceGuard(std::string& error) {
        static std::string openError;
        // Opened once per process, by the first guard. A failure is kept as well: each later guard
        // reports the same reason without trying again.
        static pthread_mutex_t* const mutex = OpenNamespaceLock(openError);
        mutex_ = mutex;
        if (!mutex_) {
            error = openError;
            return;
        }
        if (pthread_mutex_lock(mutex_) == EOWNERDEAD)
            pthread_mutex_consistent(mutex_);
    }
    ~NamespaceGuard() {
        if (mutex_)
            pthread_mutex_unlock(mutex_);
    }
    NamespaceGuard(const NamespaceGuard&) = delete;
    NamespaceGuard& operator=(const NamespaceGuard&) = delete;
    explicit operator bool() const { return mutex_ != nullptr; }

  private:
    pthread_mutex_t* mutex_ = nullptr;
};

}  // namespace

// The percent sign is itself encoded, so different names cannot collide: "a b" becomes "a%20b",
// while a literal "a%20b" becomes "a%2520b".
std::string TNamedSegment::SystemName(const std::string& kind, const std::string& name) {
    std::string out = "/kwo." + std::to_string(::geteuid()) + "." + kind + ".";
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '_' || c == '-' || c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            AppendHexByte(out, c);
        }
    }
    return out;
}

bool TNamedSegment::Open(const std::string& kind, const std::string& name, size_t size,
                         const std::function<void(void* data)>& init, std::string& error) {
    // Lets go of the segment held so far, even if this call then fails. It has to come before the
    // guard below, because Close takes the same lock, which is not recursive.
    Close();
    if (name.empty()) {
        error = "共享对象名称不能为空。";
        return false;
    }
    std::string sys = SystemName(kind, name);
    // Measured after encoding, where a byte may take three characters: 90 encoded bytes already
    // make 270.
    if (sys.size() > 250) {
        error = "共享对象名称过长：" + name;
        return false;
    }
    // Held until return, so nobody can open the segment before its header and payload are filled,
    // or remove it while it is being counted.
    NamespaceGuard guard(error);
    if (!guard)
        return false;

    bool creator = true;
    const int fd = OpenOrCreate(sys, creator);
    if (fd < 0) {
        error = Errno("打开共享对象[" + name + "]失败");
        return false;
    }
    size_t total = kHeaderSize + size;
    if (creator) {
        // On failure the name is removed again, or the next caller would open an object without a
        // header.
        if (::ftruncate(fd, static_cast<off_t>(total)) != 0) {
            error = Errno("创建共享对象[" + name + "]失败");
            ::close(fd);
            ::shm_unlink(sys.c_str());
            return false;
        }
    } else {
        struct stat st {};
        if (!OwnedByUs(fd, error) || ::fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) < kHeaderSize) {
            if (error.empty())
                error = "共享对象[" + name + "]已损坏。";
            ::close(fd);
            return false;
        }
        // An existing object is mapped at its own size; the `size` argument is not compared with
        // it.
        total = static_cast<size_t>(st.st_size);
    }
    void* p = ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) {
        error = Errno("映射共享对象[" + name + "]失败");
        if (creator)
            ::shm_unlink(sys.c_str());
        return false;
    }
    auto* header = static_cast<SegmentHeader*>(p);
    if (creator) {
        *header = SegmentHeader{kMagic, 1, size};
        if (init)
            init(static_cast<char*>(p) + kHeaderSize);
    } else {
        // The payload must fit the object: in one of 164 bytes a recorded size of 100 passes and
        // 101 is refused.
        if (header->magic != kMagic || header->size + kHeaderSize > total) {
            ::munmap(p, total);
            error = "共享对象[" + name + "]已损坏。";
            return false;
        }
        ++header->refs;
    }
    base_ = p;
    mapped_ = total;
    size_ = static_cast<size_t>(header->size);
    created_ = creator;
    systemName_ = std::move(sys);
    return true;
}

void TNamedSegment::Close() noexcept {
    if (!base_)
        return;
    {
        std::string error;
        NamespaceGuard guard(error);
        auto* header = static_cast<SegmentHeader*>(base_);
        // The count sits in the mapping, so this precedes munmap. Without the lock the count and
        // the name stay as they are, and only this process's mapping goes.
        if (guard && header->refs > 0 && --header->refs == 0)
            ::shm_unlink(systemName_.c_str());
    }
    ::munmap(base_, mapped_);
    base_ = nullptr;
    mapped_ = 0;
    size_ = 0;
    created_ = false;
    systemName_.clear();
}

void* TNamedSegment::Data() const {
    return base_ ? static_cast<char*>(base_) + kHeaderSize : nullptr;
}

}  // namespace kwo::os
