#include "declaring/rows/ManagerPayees.h"

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

int ManagerPayees::AgentId() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent ? agent->GetKJYWRID() : 0;
}

void ManagerPayees::SetTaxNsrManager(ITaxNsrManager* manager) {
    manager_ = Ref<ITaxNsrManager>(manager);
    finder_ = nullptr;
}

Ref<ITaxNsrManager> ManagerPayees::NsrManager() {
    if (!manager_) {
        static ITaxNsrManager* cell = nullptr;
        manager_ = Ref<ITaxNsrManager>(GetCachedService(cell, kPayeeManagerUnavailableText));
    }
    return manager_;
}

ReservedPayees ManagerPayees::Reserved() {
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        return ReservedPayees::OfAgent(agent ? agent->GetKJYWRBM() : std::string());
    } catch (const std::exception& e) {
        TraceError(std::string("[") + className_ + ".ReservedPayees]" + e.what());
        return {};
    }
}

const NsrFinder& ManagerPayees::Finder() {
    if (!finder_) {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        Ref<ITaxNsrManager> manager;
        try {
            manager = NsrManager();
        } catch (const std::exception& e) {
            TraceError(std::string("[") + className_ + ".FindPayee]" + e.what());
        }
        finder_ = MakePayeeFinder(manager, Reserved(), agent && agent->GetSFSS());
    }
    return finder_;
}

int ItemCodesList(const std::vector<std::string>& codes, const std::string& own, std::string& list) {
    if (codes.size() <= 1) {
        list = own;
        return 1;
    }
    list.clear();
    for (const std::string& code : codes)
        list += (list.empty() ? "" : ",") + QuoteSQL(code);
    return static_cast<int>(codes.size());
}

std::string ItemCodesSQL(const std::vector<std::string>& codes, const std::string& own, const char* column) {
    std::string list;
    if (ItemCodesList(codes, own, list) == 1)
        return FormatSQL(" AND %s = %q", {column, list});
    return FormatSQL(" AND %s IN (%s)", {column, list});
}

}  // namespace kwo
