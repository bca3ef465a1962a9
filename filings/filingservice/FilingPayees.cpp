#include "filings/filingservice/FilingPayees.h"

#include <exception>
#include <string>

#include "framework/accessors/CacheCell.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

namespace {
CacheCell<ITaxNsrManager> g_payees;
}  // namespace

ITaxNsrManager* FilingPayees() noexcept {
    try {
        return GetCachedService(g_payees.service, "创建纳税人管理接口失败！");
    } catch (const std::exception& e) {
        TraceError(std::string("[TaxNsrManager]") + e.what());
    } catch (...) {
        TraceError("[TaxNsrManager]");
    }
    return nullptr;
}

std::optional<std::string> PayeeText(INsrItem* payee, const std::string& prop) {
    if (!payee)
        return std::nullopt;
    if (prop == "GH")
        return payee->GetGH();
    if (prop == "XM")
        return payee->GetXM();
    if (prop == "ZZHM")
        return payee->GetZZHM();
    if (prop == "ZZLX")
        return GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX());
    return std::nullopt;
}

}  // namespace kwo
