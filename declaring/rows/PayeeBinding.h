#pragma once
// Binding an income row to its payee by the row's key, alike for every income family: in a family
// whose rows take the reserved payees a reserved key gives the row its pseudo payee (no payee record,
// no state check); "<document type>_<number>", or a payee id, gives the agent's payee, bound to the row
// and then checked for the row's month. A refusal
// stands in the manager's error info (2002046 a key without its type or number, 2002022 a payee not
// found, the state check's own code) and in the row's own errors; a family may keep a malformed
// key's refusal to the row alone. What the family's rows take is the
// host below; the family's manager is the host.

#include <string>

#include "declaring/rows/ReservedPayees.h"
#include "framework/records/ErrorInfo.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// What a family says of its refusals where it differs from the others.
struct PayeeBindingTexts {
    std::string malformed = "证照类型[或证照号码]不符合校验规则，请检查。";
    // %s: the key's document number, or the payee id of a key by id (see below).
    std::string notFound = "当前企业没有证照号码为[%s]的人员信息，请检查。";
    // Whether a payee id that finds no payee is shown in `notFound` (else its brackets stay empty).
    bool showsPayeeId = true;
    // Whether a payee refused for the month is refused on the row's name, whatever column the check
    // names.
    bool stateOnName = false;
    // Whether a malformed key's refusal stands in the manager's error info as well as in the row's
    // (a family whose import reports each row's own errors keeps its manager's error as it was).
    bool malformedInManager = true;
    // Whether a reserved key binds the row to its pseudo payee. Where it does not, the key is looked
    // up as any other (and found nowhere: the reserved payees have no payee record).
    bool reservedPayees = true;
};

// A key split at its first "_": the document type before it, the number after (which may hold
// further "_"); malformed when either is empty.
struct PayeeKey {
    std::string type, number;
    bool malformed = false;

    static PayeeKey Split(const std::string& key);
};

// Where a binding looks its payee up and keeps its refusal: the manager's error info, the reserved
// payees of the agent (the listed-company group only for a listed agent) and the agent's payees.
struct PayeeBindingScope {
    IErrorInfo* error = nullptr;
    ReservedPayees reserved;
    bool listedAgent = false;
    Ref<INsrItems> payees;
};

template <class Row>
class PayeeBindingHost {
  public:
    virtual ~PayeeBindingHost() = default;
    // The row takes a reserved payee: its document type `code`, its number and name; `key` as given.
    // Asked only of a family whose texts take the reserved payees; each such family says what it does.
    virtual void BindReserved(Row*, const std::string&, const ReservedPayee&, const std::string&) {}
    virtual void BindFound(Row* row, INsrItem* payee) = 0;
    // The bound payee's state in the row's month: 0, or -1 with the reason in the error info and the
    // column it concerns (empty: the name's).
    virtual int BindingFilter(INsrItem* payee, std::string& column, Row* row) = 0;
    // The manager's refusal copied into the row's own errors, on `column`.
    virtual void BindingRefused(Row* row, const std::string& column, IErrorInfo* error, int rowNumber) = 0;
    virtual const PayeeBindingTexts& BindingTexts() {
        static const PayeeBindingTexts texts;
        return texts;
    }
};

// Binds `row` to the payee of `key` (a payee id when `byPayeeId`) in `scope`; `rowNumber` names the
// row in its errors. 0, or -1 with the refusal in the manager's error info and the row's. Exceptions of the
// payee manager reach the caller.
template <class Row>
int BindRowToPayee(PayeeBindingHost<Row>& host, const PayeeBindingScope& scope, const std::string& key,
                   Row* row, int rowNumber, bool byPayeeId) {
    if (!row)
        return -1;
    const PayeeBindingTexts& texts = host.BindingTexts();
    if (const ReservedPayee* pseudo =
            texts.reservedPayees ? scope.reserved.Find(key, scope.listedAgent) : nullptr) {
        host.BindReserved(row, scope.reserved.code, *pseudo, key);
        return 0;
    }
    IErrorInfo* error = scope.error;
    auto refuse = [&](const std::string& column) {
        host.BindingRefused(row, column, error, rowNumber);
        return -1;
    };
    INsrItems* payees = scope.payees.get();
    Ref<INsrItem> payee;
    std::string shown;
    if (byPayeeId) {
        payee = payees->GetNsrItem(payees->IndexOfNSRID(key));
        if (texts.showsPayeeId)
            shown = key;
    } else {
        const PayeeKey parts = PayeeKey::Split(key);
        if (parts.malformed) {
            if (texts.malformedInManager) {
                error->SetError(2002046, texts.malformed);
                return refuse("ZZLX");
            }
            Ref<TErrorInfo> rowOnly(new TErrorInfo);
            rowOnly->SetError(2002046, texts.malformed);
            host.BindingRefused(row, "ZZLX", rowOnly.get(), rowNumber);
            return -1;
        }
        payee = payees->GetNsrItem(payees->FindByDocument(parts.type, parts.number));
        shown = parts.number;
    }
    if (!payee) {
        error->SetError(2002022, IErrorInfo::FormatText(texts.notFound.c_str(), shown));
        return refuse("ZZHM");
    }
    host.BindFound(row, payee.get());
    std::string column;
    if (host.BindingFilter(payee.get(), column, row) != 0)
        return refuse(column.empty() || texts.stateOnName ? std::string("XM") : column);
    return 0;
}

}  // namespace kwo
