#pragma once
// The records and lists of the equity-transfer attached form (GQZRFBIntf.h), for both declarations
// that carry it.

#include "declaring/equity/GQZRFBIntf.h"

namespace kwo {

Ref<IGQZR_TRANSFEROR_Item> NewGQZRTransferor();
Ref<IGQZR_TRANSFEREE_Item> NewGQZRTransferee();
Ref<IGQZR_TRANSFEROR_Items> NewGQZRTransferors();
Ref<IGQZR_TRANSFEREE_Items> NewGQZRTransferees();
// A record of the current agent with no payee, no date and two empty lists.
Ref<IGQZR_Item> NewGQZRItem();
Ref<IGQZR_Items> NewGQZRItems();

// The payee of that id among the payee manager's payees, or null.
Ref<INsrItem> FindGQZRPayee(const std::string& nsrid);
// The first payee whose taxpayer identification number is `nsrsbh` ignoring case, or null.
Ref<INsrItem> FindGQZRPayeeBySBH(const std::string& nsrsbh);

}  // namespace kwo
