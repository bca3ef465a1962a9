// The common-record exports of a module (NewErrorInfo, NewQueryCondition, NewPrintInfo). Linked into
// the publishing module as an object file: nothing in the module calls them, so from a static library
// the linker would drop them.

#include "framework/module/ModuleAbi.h"
#include "framework/records/RecordCreators.h"

namespace {

template <class I, class T>
I* NewRecord() noexcept {
    try {
        return kwo::Ref<I>(new T).Detach();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

KWO_EXPORT kwo::IErrorInfo* NewErrorInfo() {
    return NewRecord<kwo::IErrorInfo, kwo::TErrorInfo>();
}

KWO_EXPORT kwo::IQueryCondition* NewQueryCondition() {
    return NewRecord<kwo::IQueryCondition, kwo::TQueryCondition>();
}

KWO_EXPORT kwo::IPrintInfo* NewPrintInfo() {
    return NewRecord<kwo::IPrintInfo, kwo::TPrintInfo>();
}

// The signatures the creators expect of these exports.
static_assert(std::is_same_v<decltype(&NewErrorInfo), kwo::NewErrorInfoProc>);
static_assert(std::is_same_v<decltype(&NewQueryCondition), kwo::NewQueryConditionProc>);
static_assert(std::is_same_v<decltype(&NewPrintInfo), kwo::NewPrintInfoProc>);
