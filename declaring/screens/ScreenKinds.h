#pragma once
// An income kind as a declaring module's screens know it, and how they reach its manager: through the
// service factory by the kind's interface, initialised on first use, each kind under its own failure
// text and log tag.

#include <span>
#include <string>

#include "framework/accessors/CacheCell.h"
#include "framework/module/Trace.h"

namespace kwo::ui {

template <class Manager>
struct TScreenKind {
    const char* code;                             // the list's function code, "09-02-05-00"
    const char* opener;                           // traced name of the list's opener, "ShowLWBCList"
    const char* name;                             // "LWBC"
    Manager* (*access)(const TScreenKind& kind);  // gets the kind's manager (throws ServiceUnavailable)
    const char* failureText;                      // "创建劳务报酬管理接口失败！"
    const char* logTag;                           // "[KWO_FJM_TaxItemManagerLWBC]"
};

// The accessor of a kind whose manager answers `I`: the factory empties the cell when it frees its
// services.
template <class Manager, class I>
Manager* AccessKind(const TScreenKind<Manager>& kind) {
    static CacheCell<I> cell;
    return GetCachedService(cell.service, kind.failureText);
}

template <class Manager>
const TScreenKind<Manager>* FindScreenKind(std::span<const TScreenKind<Manager>> kinds,
                                           const std::string& name) {
    for (const TScreenKind<Manager>& k : kinds)
        if (name == k.name)
            return &k;
    return nullptr;
}

// The kind's manager, initialised unless `initialised(manager)`; null (traced under the tag) when it
// cannot be had, `message` then holding the failure text or the manager's reason.
template <class Manager, class Initialised>
Ref<Manager> GetKindManager(const TScreenKind<Manager>& kind, std::string& message, Initialised initialised) {
    try {
        Ref<Manager> manager(kind.access(kind));
        if (!initialised(*manager) && manager->Init() != 0) {
            message = manager->GetErrorInfo()->GetErrorMsg();
            return {};
        }
        return manager;
    } catch (const std::exception& e) {
        TraceError(std::string(kind.logTag) + e.what());
        message = kind.failureText;
        return {};
    }
}

}  // namespace kwo::ui

// The screens' entry of module MOD's kind whose manager's interface is IKWO_<MOD>_TaxItemManager<NAME>,
// from its row of the module's kind table: its list as OFFER (a TKindOffer) says, with the accessor's
// FAILURE text when OFFER has none of its own; the manager is traced under its name.
#define KWO_SCREEN_KIND(MOD, NAME, OFFER, FAILURE)                                              \
    ::kwo::ui::TScreenKind<IKWO_##MOD##_TaxItemManager>{                                        \
        OFFER.funcCode,                                                                         \
        OFFER.opener,                                                                           \
        #NAME,                                                                                  \
        &::kwo::ui::AccessKind<IKWO_##MOD##_TaxItemManager, IKWO_##MOD##_TaxItemManager##NAME>, \
        *OFFER.screenFailure ? OFFER.screenFailure : FAILURE,                                   \
        "[KWO_" #MOD "_TaxItemManager" #NAME "]"},
