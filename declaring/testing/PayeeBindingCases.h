#pragma once
// The payee binding of a row as every income family answers it, one table that each family's manager
// test runs over its own rows: keys without their document type or number, a payee the agent does not
// have, the rural credit cooperative's reserved key (by key, in lower case, and by payee id) and a
// payee with no state in the rows' month. A refusal's code and text stand in the manager's error info,
// and the text in the row's own errors, alone: a row refused again keeps no earlier reason.
//
// The reserved key is where the families differ. The classified, non-resident and restricted-share
// rows bind it to its pseudo payee ("农村信用社"); the withholding rows are declared for persons only and
// refuse it as a payee the agent does not have.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/records/ErrorInfo.h"
#include "payees/manager/NsrItem.h"

namespace kwo_declaring_test {

// A family's side of the table.
struct PayeeBindingProbe {
    // Binds a new row of the family to `key` (a payee id when `byPayeeId`); the binding's result.
    std::function<int(const std::string& key, bool byPayeeId)> bind;
    std::function<kwo::Ref<kwo::IErrorInfo>()> managerError;
    // The last bound row's own errors as text, and its payee's name.
    std::function<std::string()> rowErrors;
    std::function<std::string()> rowName;
    // Binds the last bound row to `key` again.
    std::function<int(const std::string& key, bool byPayeeId)> rebind;
};

// How a family answers the reserved key.
enum class ReservedKeyAnswer { bound, refused };

struct PayeeBindingCase {
    std::string what;
    std::string key;
    bool byPayeeId = false;
    int code = 0;           // 0: bound
    std::string text;       // the refusal; bound: the row's payee name
    bool inManager = true;  // whether the refusal stands in the manager's error info too (else untouched)
};

// A payee of the agent whose state begins long after the tests' months, added to `payees`; its key
// is "<zzlx>_<zzhm>".
inline void AddPayeeOfLaterMonths(kwo::INsrItems* payees, const std::string& name, const std::string& zzlx,
                                  const std::string& zzhm) {
    kwo::Ref<kwo::TNsrItem> later(new kwo::TNsrItem);
    later->SetNSRID("LATER");
    later->SetXM(name);
    later->SetZZLX(zzlx);
    later->SetZZHM(zzhm);
    kwo::NsrMonthStateData month;
    month.sdyf = "209901";
    later->MonthStates().push_back(month);
    payees->AddNsrItem(later.get());
}

// The table for a family whose payee of key `outsideKey`, named `outsideName`, has no state in the
// rows' month `month`.
inline std::vector<PayeeBindingCase> PayeeBindingTable(
    const std::string& outsideKey, const std::string& outsideName, const std::string& month,
    ReservedKeyAnswer reserved = ReservedKeyAnswer::bound) {
    const std::string malformed = "证照类型[或证照号码]不符合校验规则，请检查。";
    const std::string coop = kwo::GetZZLXCodeDict()->GetCreditCoopNsrID();
    const std::string lower = kwo::AsciiLower(coop);
    auto notFound = [](const std::string& shown) {
        return "当前企业没有证照号码为[" + shown + "]的人员信息，请检查。";
    };
    // A refused reserved key is a document key of the special type whose number nobody has, or a
    // payee id nobody has.
    auto reservedCase = [&](const char* what, const std::string& key, bool byId) {
        if (reserved == ReservedKeyAnswer::bound)
            return PayeeBindingCase{what, key, byId, 0, "农村信用社"};
        return PayeeBindingCase{what, key, byId, 2002022,
                                notFound(byId ? key : key.substr(key.find('_') + 1))};
    };
    return {
        {"no number", "201_", false, 2002046, malformed},
        {"no document type", "_110101", false, 2002046, malformed},
        {"no separator", "110101", false, 2002046, malformed},
        {"no such payee", "201_110101199001019999", false, 2002022, notFound("110101199001019999")},
        // Split at the first "_": the number keeps the ones after it.
        {"a number holding a separator", "201_1101_0199", false, 2002022, notFound("1101_0199")},
        reservedCase("reserved key", coop, false),
        reservedCase("reserved key in lower case", lower, false),
        reservedCase("reserved payee id", coop, true),
        {"no state in the month", outsideKey, false, 2002050,
         "纳税人[" + outsideName + "]在[" + month + "]月份不存在。"},
    };
}

inline void ExpectPayeeBindings(const PayeeBindingProbe& probe, const std::vector<PayeeBindingCase>& cases) {
    for (const PayeeBindingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int result = probe.bind(c.key, c.byPayeeId);
        kwo::Ref<kwo::IErrorInfo> error = probe.managerError();
        if (c.code == 0) {
            EXPECT_EQ(result, 0) << error->GetErrorMsg();
            EXPECT_EQ(probe.rowName(), c.text);
            continue;
        }
        EXPECT_EQ(result, -1);
        if (c.inManager) {
            EXPECT_EQ(error->GetErrorCode(), c.code);
            EXPECT_EQ(error->GetErrorMsg(), c.text);
        } else {
            EXPECT_NE(error->GetErrorCode(), c.code);
        }
        const std::string rowErrors = probe.rowErrors();
        EXPECT_NE(rowErrors.find(c.text), std::string::npos) << rowErrors;
        if (!probe.rebind)
            continue;
        // Refused again: the row tells the reason once.
        EXPECT_EQ(probe.rebind(c.key, c.byPayeeId), -1);
        const std::string again = probe.rowErrors();
        const size_t first = again.find(c.text);
        EXPECT_NE(first, std::string::npos) << again;
        EXPECT_EQ(again.find(c.text, first + 1), std::string::npos) << again;
    }
}

}  // namespace kwo_declaring_test
