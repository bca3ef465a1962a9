#pragma once
// What both insurance schedules share: the current agent and declaration month, the payees of the
// agent, the document kinds' names, statements with bound values, report files and a few texts.

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo::insurance {

// The current agent's id; 0 without an agent record.
int CurrentAgentId() noexcept;
// The month "yyyyMM" the withholding declaration works on; empty when it cannot be had.
std::string CurrentMonth() noexcept;
// First and last day of a month "yyyyMM" (the zero date for no month).
DateTime MonthFirstDay(const std::string& month);
DateTime MonthLastDay(const std::string& month);
// The month twelve months before "yyyyMM".
std::string YearBefore(const std::string& month);
// The display name of a document kind code; the code itself when the dictionary has none.
std::string KindName(const std::string& zzlx);
// The code of a document kind's display name; empty when the dictionary does not know it.
std::string KindCode(const std::string& name);

// The agent's payees: those of the manager a caller set, else of the registered payee manager.
class PayeeSource {
  public:
    void Set(ITaxNsrManager* manager) { manager_ = Ref<ITaxNsrManager>(manager); }
    // Throws when no payee manager can be had.
    Ref<INsrItems> Payees();
    // Null when the agent has no payee of the id.
    Ref<INsrItem> Find(const std::string& nsrid);

  private:
    Ref<ITaxNsrManager> manager_;
};

// A value bound to a ":" parameter; amounts are bound rounded to two decimals, as stored.
using SqlValue = std::variant<int, std::string, Amount>;
using SqlBinding = std::pair<const char*, SqlValue>;

// The current connection; throws when there is none.
Ref<IDBMechanism> Database();
// A new query opened on the statement with its bound values; null (and `error` set) when it fails.
Ref<IDBQuery> OpenQuery(const std::string& sql, std::initializer_list<SqlBinding> values, std::string& error);
// Runs a command with its bound values; false with `error` set when it fails.
bool Execute(const std::string& sql, std::initializer_list<SqlBinding> values, std::string& error);
// Both with bindings put together at run time.
Ref<IDBQuery> OpenQuery(const std::string& sql, const std::vector<SqlBinding>& values, std::string& error);
bool Execute(const std::string& sql, const std::vector<SqlBinding>& values, std::string& error);

// Nested transaction of the connection, rolled back unless committed.
class Transaction {
  public:
    explicit Transaction(IDBMechanism* db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Commit();
    void Rollback();

  private:
    Ref<IDBMechanism> db_;
    bool open_ = false;
};

// Writes the text as GBK into a new temporary ".~tmp" file; the file's path.
std::string WriteReportFile(const std::string& text);
// A plain decimal without trailing zeros ("200" for 200.00, "99.5").
std::string PlainNumber(Amount value);
// "yyyy年MM月dd日".
std::string ChineseDate(DateTime value);

// The line of a report that names a payee.
inline constexpr const char* kReportRule = "===================================================\r\n";

}  // namespace kwo::insurance
