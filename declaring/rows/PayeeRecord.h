#pragma once
// A withholding row's payee is the payee manager's record; its manager gives the row a finder.

#include <functional>
#include <string>

#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// Finds the payee of a payee id; null when there is none.
using NsrFinder = std::function<Ref<INsrItem>(const std::string& nsrid)>;

// What a row shows of its payee: the payee record's text of `member` when the row has a record, else
// the row's own text.
inline std::string PayeeText(const Ref<INsrItem>& payee, std::string (INsrItem::*member)(),
                             const std::string& own) {
    return payee ? ((*payee).*member)() : own;
}

}  // namespace kwo

// The payee texts every income row shows (framework/module/RecordFields.h): the payee record's when the
// row has one, else the row's own; a setter writes the row's own.
#define KWO_PAYEE_TEXT_FIELDS(X) X(GH, TEXT) X(XM, TEXT) X(ZZLX, TEXT) X(ZZHM, TEXT)

namespace kwo {}  // namespace kwo
