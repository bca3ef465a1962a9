#pragma once
// What one declaring module tells the relief road about its relief schedule ("减免事项附表"). The road
// (TReliefManagerCore) is the same for every module: the month's lists of summaries with the stored
// detail rows hung under them, the save of one summary or of a batch with the lists following it, the
// check of a list, the deletion of the rows no income stands behind and the workbook import. A module
// differs in where its summaries come from, which it loads itself, and in the values and hooks below.

#include <functional>
#include <string>

#include "declaring/reliefs/JMRecordsIntf.h"
#include "declaring/reliefs/ReliefContext.h"

namespace kwo {

// The month's lists of a relief manager, the manager's own objects.
struct TReliefLists {
    Ref<IKWO_YKYJ_JMSummarys> main;     // the relief amounts (JMFS 0) the income rows carry
    Ref<IKWO_YKYJ_JMSummarys> exempt;   // the tax-exempt incomes (JMFS 1)
    Ref<IKWO_YKYJ_JMSummarys> orphans;  // stored rows that no summary of the other two takes
};

// What a save does with a summary that its list does not hold, or holds as another object.
enum class TReliefTaking {
    Replace,   // not held: it joins its list; held as another object: that one takes its values and rows
    RowsOnly,  // only a summary held as another object takes its rows; the lists gain nothing
};

struct TReliefModule {
    std::string traceClass;  // the manager's class in trace lines and in the text of a caught exception
    ReliefTable table;       // the table of the detail rows
    // A new summary of the module's kind; unset: the plain summary.
    std::function<Ref<IKWO_YKYJ_JMSummary>()> newSummary;
    // A stored row of a payee the module does not know: passed over, or kept without its payee.
    bool skipUnknownPayees = true;
    // A stored row of a mode other than the two: an orphan, or (refused) the load fails with code 1000003.
    bool refuseOtherModes = false;
    TReliefTaking taking = TReliefTaking::Replace;
    // A detail row without an amount: refused by a summary's check (VerifySummary), or let pass.
    bool refuseZeroAmounts = true;
    // A listing (LoadObjects) by the condition's payee and fill state, or by the fill state only.
    bool listByPayee = true;
    // What the lists lose when a save erased the summary's rows; unset: nothing.
    std::function<void(TReliefLists& lists, IKWO_YKYJ_JMSummary* summary)> erased;
};

}  // namespace kwo
