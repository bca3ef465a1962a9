#pragma once
// The manager a payroll program binds (IKWO_KHD_Manager of KhdManagerAbi.h): it parses each request,
// sets up the environment and enters the agent on the first database event, dispatches by "khdId" and
// answers one envelope. One request at a time: a second caller waits for the first.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "integration/hostfactory/EventRequest.h"
#include "integration/hostfactory/KhdManagerAbi.h"
#include "integration/hostfactory/OptionWithDataBase.h"

namespace kwo::payroll {

class TKWO_KHD_Manager {
  public:
    explicit TKWO_KHD_Manager(THostInstallation installation);
    ~TKWO_KHD_Manager();
    TKWO_KHD_Manager(const TKWO_KHD_Manager&) = delete;
    TKWO_KHD_Manager& operator=(const TKWO_KHD_Manager&) = delete;

    KwoKhdManager* Abi() { return &abi_; }
    static TKWO_KHD_Manager* FromAbi(KwoKhdManager* abi);
    uint32_t AddRef() { return ++refs_; }
    uint32_t Release();

    // khdId 1 to 11 / khdId 20. A request that is no JSON object within the limits is answered
    // "10000001" with the reason; `answer` stays empty only after an exception before any answer.
    bool DKDJEvent(const std::string& request, std::optional<std::string>& answer);
    bool DKDJNetEvent(const std::string& request, std::optional<std::string>& answer);

  private:
    bool Dispatch(int khdId, const json& request, TEventAnswer& answer);

    KwoKhdManager abi_;  // first: the program's pointer is this object's address
    std::atomic<uint32_t> refs_{0};
    std::mutex busy_;
    THostInstallation installation_;
    json request_;
    TEventLimits limits_ = TEventLimits::Load();
    std::unique_ptr<TOptionWithDataBase> option_;
    bool environmentReady_ = false;
    bool setUpDone_ = false;
};

}  // namespace kwo::payroll
