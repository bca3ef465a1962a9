#pragma once
// What the classified schedules (reductions, donations) share: the agent and month they loaded, their
// error record, when a month is loaded again, the traced failure of an operation, the month's queries
// with the agent and month bound, and the cached accessor of a schedule's service.

#include <functional>
#include <string>
#include <vector>

#include "framework/accessors/CacheCell.h"
#include "framework/module/Trace.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

class TFLSDScheduleMonth {
  protected:
    explicit TFLSDScheduleMonth(const char* className);

    // True when the month is to be loaded: not loaded yet, another agent or month, or flag
    // "FORCEUPDATE"; the state then takes the current agent and the month, not loaded.
    bool Begin(const std::string& sdyf, const std::string& flag);
    // A schedule's Init: 0 at once when the month stands loaded (Begin); else `clear` empties what the
    // last load left and `load` reads the month (false: -1, its reason set), which then counts as
    // loaded. A throw fails "Init".
    int InitMonth(const std::string& sdyf, const std::string& flag, const std::function<void()>& clear,
                  const std::function<bool()>& load);
    // "[<class>.<operation>]<reason>" traced and as code 1000001; -1.
    int Fail(const char* operation, const std::exception& e);
    // The month's query with :KJYWRID and :SDYF bound; null (traced) with `code` and `failure` set.
    Ref<IDBQuery> OpenMonth(const char* sql, int code, const char* failure);

    template <class T>
    static Ref<T> At(const std::vector<Ref<T>>& list, int index) {
        return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                      : Ref<T>();
    }

    const char* className_;
    bool inited_ = false;
    int agent_ = 0;
    std::string month_;
    Ref<IErrorInfo> error_;
};

// The service of a schedule's accessor, got or created through the factory; null (traced with `tag`)
// when it cannot be had.
template <class I>
Ref<I> ObtainSchedule(CacheCell<I>& cell, const char* failureText, const char* tag) noexcept {
    return ObtainCachedService(cell, failureText, tag);
}

}  // namespace kwo
