#pragma once
// What one declaring module tells the declaring road about itself. The road (TDeclareManagerCore) is
// the same for every module: the month's record in the module's main table, the send to the bureau,
// the feedback, the invalidation and the amendment. A module differs only in the values and the few
// hooks below, each of which names the module's own behaviour.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "declaring/AmendBackup.h"
#include "declaring/DeclareInfo.h"
#include "declaring/ReportFileGenerator.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

struct TDeclareModule {
    std::string bblb;         // report category: the WYSBH prefix and the TAG's BBLB ("SB0701")
    std::string tagBblb;      // the TAG's BBLB where the bureau knows the module by another (else bblb)
    std::string table;        // the declaration main table (one row per agent, month and SBCS, and MARK)
    std::string traceClass;   // the class name of the module's manager in trace lines
    std::string title;        // the report category's name in the operation log ("综合所得预扣预缴")
    std::string reportTitle;  // the heading of each package in the feedback report
    // The status record's "bblb" value: a module without one publishes no status.
    std::string statusBblb;

    // An empty record of the module's kind and the record of a new declaration.
    std::function<Ref<IKWO_DeclareInfo>()> newRecord;
    std::function<Ref<IKWO_DeclareInfo>(const TNewDeclaration&)> newDeclaration;
    // Whether the record is one of the module's (its own record interface).
    std::function<bool(IKWO_DeclareInfo*)> owns;
    // The message of a record of another module offered to SaveDeclareInfo.
    std::string foreignRecordText;
    // The module's documents, made anew for each operation.
    std::function<std::unique_ptr<TReportFileGenerator>()> newGenerator;
    // The tables that hold the rows of an agent's month, each with its backup table; throws when the
    // list cannot be built.
    std::function<std::vector<TAmendTable>()> backupTables;

    // Feedback: a declaration feedback entry of another declaration number is looked up among the
    // module's earlier invalidated packages (SBCXRZB) to tell the user why it does not match.
    bool lookupInvalidatedPackages = false;

    // For a module whose month record stands only on its detail rows: the month's totals into the
    // record, false with the reason in `error` (also, when `rowsRequired`, for a month without rows).
    // Set, the month's first record is made only from the totals of its rows, and a stored record that
    // may still be declared takes their changed values when it is read as the current one.
    std::function<bool(IKWO_DeclareInfo* record, IErrorInfo* error, bool rowsRequired)> monthTotals;

    // The module's checks before a declaration is made and sent: false stops it (the reason in `error`,
    // or none when the user was already told). Unset: none.
    std::function<bool(IKWO_DeclareInfo* record, IErrorInfo* error)> beforeDeclare;

    // What the module's services must forget once a revoked amendment put the month's rows back (what
    // they hold of that month was read from the amended rows). Unset: nothing.
    std::function<void(IKWO_DeclareInfo* record)> afterRevoke;

    // Payment (PaidModules.h): where the module's declarations are listed among the paid modules'
    // (lower first), and the declare manager the module's screens share, null when the module cannot
    // make it (may throw). A module without it is not paid.
    int payOrder = 0;
    std::function<Ref<IKWO_DeclareManager>()> sharedManager;
};

// The three record hooks of a module whose record class `Record` implements its record interface
// `Intf` and is made empty by its default constructor and for a new declaration from TNewDeclaration.
// A record without an interface of its own (Intf IKWO_DeclareInfo) is the module's by its report
// category Record::kBBLB.
template <class Record, class Intf>
void DescribeRecords(TDeclareModule& module) {
    module.newRecord = [] { return Ref<IKWO_DeclareInfo>(new Record); };
    module.newDeclaration = [](const TNewDeclaration& start) {
        return Ref<IKWO_DeclareInfo>(new Record(start));
    };
    if constexpr (std::is_same_v<Intf, IKWO_DeclareInfo>)
        module.owns = [](IKWO_DeclareInfo* info) { return info && info->GetBBLB() == Record::kBBLB; };
    else
        module.owns = [](IKWO_DeclareInfo* info) { return static_cast<bool>(Query<Intf>(info)); };
}

// The newGenerator hook of a module whose generator class `Generator` is made by its default constructor.
template <class Generator>
std::unique_ptr<TReportFileGenerator> NewGenerator() {
    return std::make_unique<Generator>();
}

// What a module's Summarize is known by: its trace scope, its name in trace lines and errors
// ("f_KWO_FLSD_DeclareManagerImpl.Summarize"), and the text that refuses a record of another module
// (null: the record is not asked); and how it differs from the others'.
struct TSummarizeEntry {
    const char* scope;
    const char* name;
    const char* foreignText = nullptr;
    // Every record takes the month's totals, also one that was sent.
    bool everyRecord = false;
    // The failure when the manager cannot be had.
    const char* noManagerText = kGlobalVarsUnavailableText;
    // An exception's text follows "[<name>]" (else "[Summarize]").
    bool failuresNamed = false;
};

// Brings a record that may still be declared up to date with its month's totals: `totals` fills a copy
// of the record (false with the reason in `error`), the copy is saved through `manager` and the record
// takes the saved values. A record that was sent keeps the totals it was sent with (true) unless the
// entry takes every record. An exception becomes code 1000001 with "[Summarize]" (or the entry's name)
// before its text.
bool SummarizeRecord(const TDeclareModule& module, const TSummarizeEntry& entry, IKWO_DeclareInfo* info,
                     IErrorInfo* error, const std::function<Ref<IKWO_DeclareManager>()>& manager,
                     const std::function<bool(IKWO_DeclareInfo* copy, IErrorInfo* error)>& totals);

// Tests put another generator in the place of a module's (a platform bridge of their own); an empty
// factory gives the module's own back.
using TReportGeneratorFactory = std::function<std::unique_ptr<TReportFileGenerator>()>;
void SetReportGeneratorFactory(const std::string& bblb, TReportGeneratorFactory factory);
// The module's generator: the factory set for its report category, else its own.
std::unique_ptr<TReportFileGenerator> NewReportGenerator(const TDeclareModule& module);

}  // namespace kwo
