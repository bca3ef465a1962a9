#include "filings/filingservice/FilingPayees.h"

#include <string>

#include "framework/accessors/CacheCell.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/records/ServiceTexts.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

namespace {
CacheCell<ITaxNsrManager> g_payees;
}  // namespace

ITaxNsrManager* FilingPayees() noexcept {
    // The factory keeps the service alive while the cell holds it.
    return ObtainCachedService(g_payees, kPayeeManagerUnavailableText, "[TaxNsrManager]").get();
}

Ref<INsrItem> HeldPayee(Ref<IInterface>& held, const std::string& nsrid) {
    if (!held && !nsrid.empty())
        if (ITaxNsrManager* payees = FilingPayees())
            held = Query<IInterface>(payees->FindNsrItemByNSRID(nsrid));
    return Query<INsrItem>(held);
}

void HoldPayee(Ref<IInterface>& held, std::string& nsrid, INsrItem* payee) {
    held = Query<IInterface>(payee);
    nsrid = payee ? payee->GetNSRID() : std::string();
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
