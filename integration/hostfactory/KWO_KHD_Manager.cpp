// The manager, its C interface and the library's exports.

#include "integration/hostfactory/KWO_KHD_Manager.h"

#include <cstdlib>
#include <cstring>

#include "framework/module/Trace.h"
#include "framework/oslayer/GlobalClass.h"
#include "integration/hostfactory/OptionWithNoDataBase.h"

#define KWO_KHD_EXPORT extern "C" __attribute__((visibility("default")))

namespace kwo::payroll {

namespace {

void WriteError10000001(TEventAnswer& answer) {
    answer.FailWithEmptyData(kBadParams, MessageOf(kBadParams));
}

}  // namespace

TKWO_KHD_Manager::TKWO_KHD_Manager(THostInstallation installation) : installation_(std::move(installation)) {
    static const KwoKhdManagerVtbl table = {
        [](KwoKhdManager* self) -> uint32_t { return FromAbi(self)->AddRef(); },
        [](KwoKhdManager* self) -> uint32_t { return FromAbi(self)->Release(); },
        [](KwoKhdManager* self, const char* request, char** answer) -> int {
            std::optional<std::string> text;
            const bool ok = FromAbi(self)->DKDJNetEvent(request ? request : "", text);
            if (answer)
                *answer = text ? strdup(text->c_str()) : nullptr;
            return ok ? 1 : 0;
        },
        [](KwoKhdManager* self, const char* request, char** answer) -> int {
            std::optional<std::string> text;
            const bool ok = FromAbi(self)->DKDJEvent(request ? request : "", text);
            if (answer)
                *answer = text ? strdup(text->c_str()) : nullptr;
            return ok ? 1 : 0;
        },
    };
    abi_.vtbl = &table;
}

TKWO_KHD_Manager::~TKWO_KHD_Manager() {
    if (option_)
        option_->FinalDKDJEnvironment();
}

TKWO_KHD_Manager* TKWO_KHD_Manager::FromAbi(KwoKhdManager* abi) {
    return reinterpret_cast<TKWO_KHD_Manager*>(abi);
}

uint32_t TKWO_KHD_Manager::Release() {
    const uint32_t left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

bool TKWO_KHD_Manager::DKDJEvent(const std::string& request, std::optional<std::string>& answer) {
    std::lock_guard lock(busy_);
    TraceScope trace("TKWO_KHD_Manager.DKDJEvent");
    TEventAnswer envelope;
    bool parsed = false;
    try {
        if (!ParseEventRequest(request, limits_, request_, envelope)) {
            answer = envelope.Text();
            return false;
        }
        parsed = true;
        if (!environmentReady_) {
            if (!option_)
                option_ = std::make_unique<TOptionWithDataBase>(installation_);
            if (!setUpDone_) {
                if (!option_->InitDKDJEnvironment(request_, envelope)) {
                    answer = envelope.Text();
                    return false;
                }
                setUpDone_ = true;  // it stands; only the agent entry is tried again
            }
            TEventAnswer entry;
            if (!option_->EnterCompany(request_, entry)) {
                answer = entry.Text();
                return false;
            }
            environmentReady_ = true;
        }
        const bool ok = Dispatch(MemberInt(request_, "khdId", 0), request_, envelope);
        answer = envelope.Text();
        return ok;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_KHD_Manager.DKDJEvent]") + e.what());
        // An operation that failed half-way answers as far as it got (success false).
        if (parsed)
            answer = envelope.Text();
        return false;
    }
}

bool TKWO_KHD_Manager::Dispatch(int khdId, const json& request, TEventAnswer& answer) {
    TOptionWithDataBase& o = *option_;
    switch (khdId) {
        case 1:
            return o.QueryPersonInfos(request, answer);
        case 2:
            return o.UpdatePersonInfos(request, answer);
        case 3:
            return o.AddPersonInfos(request, answer);
        case 4:
            return o.VerifyPersonInfos(request, answer);
        case 5:
            return o.AddZXFJKCInfos(request, answer);
        case 6:
            return o.GetDeclareStateInfo(request, answer);
        case 7:
            return o.GetSDXMInfos(request, answer);
        case 8:
            return o.AddGZXJInfos(request, answer);
        case 9:
            return o.GetDeclareInfos(request, answer);
        case 10:
            return o.UpdateDJXH(request, answer);
        case 11:
            return o.GetPersonDJXH(request, answer);
        default:
            WriteError10000001(answer);
            return false;
    }
}

bool TKWO_KHD_Manager::DKDJNetEvent(const std::string& request, std::optional<std::string>& answer) {
    std::lock_guard lock(busy_);
    TraceScope trace("TKWO_KHD_Manager.DKDJNetEvent");
    try {
        TEventAnswer envelope;
        if (!ParseEventRequest(request, limits_, request_, envelope)) {
            answer = envelope.Text();
            return false;
        }
        if (MemberInt(request_, "khdId", 0) == 20)
            return TOptionWithNoDataBase::HttpPost(installation_, request_, answer);
        WriteError10000001(envelope);
        answer = envelope.Text();
        return false;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_KHD_Manager.DKDJNetEvent]") + e.what());
        return false;
    }
}

}  // namespace kwo::payroll

namespace {

using kwo::payroll::TKWO_KHD_Manager;

// The library's own reference to the manager, the flags of the two exports and the callback record.
TKWO_KHD_Manager* g_manager = nullptr;
bool g_initialized = false;
bool g_unregistered = false;
std::mutex g_mutex;

void GetManager(KwoKhdManager** out) {
    if (!out)
        return;
    *out = nullptr;
    try {
        std::lock_guard lock(g_mutex);
        if (!g_manager) {
            g_manager = new TKWO_KHD_Manager(kwo::payroll::THostInstallation::OfThisModule());
            g_manager->AddRef();
        }
        g_manager->AddRef();
        *out = g_manager->Abi();
    } catch (...) {
        *out = nullptr;
    }
}

void ReleaseManager() {
    TKWO_KHD_Manager* manager = nullptr;
    {
        std::lock_guard lock(g_mutex);
        std::swap(manager, g_manager);
    }
    if (manager)
        manager->Release();
}

KwoKhdFactoryRecord g_record = {&GetManager, &ReleaseManager};

}  // namespace

KWO_KHD_EXPORT int InitServiceFactory() {
    if (g_initialized)
        return 1;
    if (KwoFindGlobalClass(KWO_KHD_CLASS) != &g_record && !KwoRegisterGlobalClass(KWO_KHD_CLASS, &g_record))
        return 0;
    KwoKhdManager* manager = nullptr;
    GetManager(&manager);
    if (!manager)
        return 0;
    g_initialized = true;
    manager->vtbl->Release(manager);
    return 1;
}

KWO_KHD_EXPORT int UnServiceFactory() {
    if (g_unregistered)
        return 1;
    if (KwoFindGlobalClass(KWO_KHD_CLASS) != &g_record)
        return 0;
    KwoUnregisterGlobalClass(KWO_KHD_CLASS, &g_record);
    g_unregistered = true;
    return 1;
}

KWO_KHD_EXPORT void KwoKhdFreeAnswer(char* answer) {
    std::free(answer);
}
