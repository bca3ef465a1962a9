#pragma once
// The desk's reminders of the month before its own: income filled in but not declared successfully, or
// declared but not paid. Each is shown once per agent, month and kind; the table YWTX keeps the ones
// given.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/TesseraIntf.h"
#include "framework/services/UIServiceIntf.h"

namespace kwo::olddesk {

inline constexpr const char* kRemindNotDeclared = "WSBCGTX";
inline constexpr const char* kRemindNotPaid = "WJKCGTX";

// A declaration of the month as the declaration list gives it.
struct TRemindDeclaration {
    int processState = 0;  // 3: the bureau took it
    int thirdState = 0;    // 1 or 3: paid
    std::string wysbh;
};

struct TReminderContext {
    IDBMechanism* db = nullptr;
    int agentId = 0;  // the current agent's KJYWRID
    // The tables of the report-management service's tax-item managers, in their order.
    std::vector<std::string> itemTables;
    // The declaration of a report kind ("SB0603", "SB0636", "SB0611") for a month; none when missing.
    std::function<std::optional<TRemindDeclaration>(const std::string& kind, const std::string& month)>
        findDeclaration;
    IUIService* ui = nullptr;
};

// What the month's data and declarations say.
struct TIncomeData {
    bool income = false;  // rows in a tax-item table
    bool stock = false;   // restricted-stock transfer rows
};

// Both kinds of data are looked at; a query that cannot be opened counts as no data of its kind.
TIncomeData HasIncomeData(const TReminderContext& context, const std::string& month);
// Every kind with data needs its declaration taken by the bureau.
bool IsDeclared(const TReminderContext& context, const std::string& month, const TIncomeData& data);
// Paid only when every declared kind of the month is: by its state or by a printed bank voucher.
bool IsPaid(const TReminderContext& context, const std::string& month);

bool ReminderShown(const TReminderContext& context, const std::string& month, const std::string& code);
// False when the row could not be written (the reminder then shows again at the next start).
bool RecordReminder(const TReminderContext& context, const std::string& month, const std::string& code);

// The month's reminder, at most one information box ("yyyyMM").
void ShowWSBCGWJKCGTX(const TReminderContext& context, const std::string& month);

}  // namespace kwo::olddesk
