/*
 * Builds a named event from a mutex, a condition variable and two flags kept in a shared segment,
 * so that processes can wait for each other. The segment runs InitBlock only in the process that
 * creates it; Set, Reset and Wait then work on the same block under its mutex and answer false
 * when the event is not open.
 */
#include "framework/oslayer/NamedEvent.h"

#include <pthread.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <new>

namespace kwo::os {

namespace {

struct EventBlock {
    pthread_mutex_t mutex;
    pthread_cond_t changed;
    int32_t signalled;
    int32_t manualReset;
};

// The mutex is robust so that a process dying inside it does not block the others for good.
void InitBlock(void* data, bool manualReset, bool initialState) {
    auto* e = new (data) EventBlock{};
    pthread_mutexattr_t ma;
    pthread_mutexattr_init(&ma);
    pthread_mutexattr_setpshared(&ma, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&ma, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&e->mutex, &ma);
    pthread_mutexattr_destroy(&ma);
    pthread_condattr_t ca;
    pthread_condattr_init(&ca);
    pthread_condattr_setpshared(&ca, PTHREAD_PROCESS_SHARED);
    // Must be the clock Wait computes its deadline with; it also keeps timeouts unaffected by
    // changes of the system time.
    pthread_condattr_setclock(&ca, CLOCK_MONOTONIC);
    pthread_cond_init(&e->changed, &ca);
    pthread_condattr_destroy(&ca);
    e->signalled = initialState ? 1 : 0;
    e->manualReset = manualReset ? 1 : 0;
}

// A holder that died inside the lock leaves the state as it was; the event stays usable.
void Lock(EventBlock* e) {
    if (pthread_mutex_lock(&e->mutex) == EOWNERDEAD)
        pthread_mutex_consistent(&e->mutex);
}

}  // namespace

bool TNamedEvent::Open(const std::string& name, bool manualReset, bool initialState, std::string& error) {
    return segment_.Open(
        "event", name, sizeof(EventBlock), [&](void* data) { InitBlock(data, manualReset, initialState); },
        error);
}

bool TNamedEvent::Set() {
    auto* e = static_cast<EventBlock*>(segment_.Data());
    if (!e)
        return false;
    Lock(e);
    e->signalled = 1;
    // A manual-reset event frees all waiters; an auto-reset one can pass only one, so one is
    // woken.
    if (e->manualReset)
        pthread_cond_broadcast(&e->changed);
    else
        pthread_cond_signal(&e->changed);
    pthread_mutex_unlock(&e->mutex);
    return true;
}

bool TNamedEvent::Reset() {
    auto* e = static_cast<EventBlock*>(segment_.Data());
    if (!e)
        return false;
    Lock(e);
    e->signalled = 0;
    pthread_mutex_unlock(&e->mutex);
    return true;
}

bool TNamedEvent::Wait(int timeoutMs) {
    auto* e = static_cast<EventBlock*>(segment_.Data());
    if (!e)
        return false;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    // Carries whole seconds over, since tv_nsec must stay below 1000000000: 900000000 ns plus 250
    // ms gives 1150000000, that is one second more and 150000000 ns. A negative timeout counts as
    // 0.
    int64_t ns = deadline.tv_nsec + static_cast<int64_t>(timeoutMs < 0 ? 0 : timeoutMs) * 1000000;
    deadline.tv_sec += static_cast<time_t>(ns / 1000000000);
    deadline.tv_nsec = static_cast<long>(ns % 1000000000);

    Lock(e);
    int rc = 0;
    // The flag is tested again after each wake-up, because a wake-up may be spurious or another
    // waiter may have taken the event.
    while (!e->signalled && rc != ETIMEDOUT) {
        rc = pthread_cond_timedwait(&e->changed, &e->mutex, &deadline);
        if (rc == EOWNERDEAD) {
            pthread_mutex_consistent(&e->mutex);
            rc = 0;
        }
    }
    bool got = e->signalled != 0;
    // Cleared under the same lock that saw it set, so one Set lets no second waiter through.
    if (got && !e->manualReset)
        e->signalled = 0;
    pthread_mutex_unlock(&e->mutex);
    return got;
}

}  // namespace kwo::os
