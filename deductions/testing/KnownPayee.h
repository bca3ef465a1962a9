#pragma once
// A payee of the deduction tests as the bureau knows it: agent 7's, with an identity card, the
// registration number "DJ<id>" and the file number "DA<id>" that the deduction messages carry, added to
// the payee manager's list.

#include <string>

#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"

namespace kwo_test {

// Named "张<id>" unless `name` is given; with the job number `gh` when one is given.
inline kwo::Ref<kwo::TNsrItem> AddKnownPayee(kwo::TTaxNsrManager* payees, const std::string& nsrid,
                                             const std::string& name = "", const std::string& gh = "") {
    kwo::Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
    p->SetKJYWRID(7);
    p->SetNSRID(nsrid);
    if (!gh.empty())
        p->SetGH(gh);
    p->SetXM(name.empty() ? "张" + nsrid : name);
    p->SetZZLX("201");
    p->SetZZHM("11010519800101" + nsrid);
    p->SetGJ("156");
    p->SetDJXH("DJ" + nsrid);
    p->SetZZRDZDAH("DA" + nsrid);
    payees->GetAllNsrItems()->AddNsrItem(p.get());
    return p;
}

}  // namespace kwo_test
