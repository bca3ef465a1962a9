#pragma once
// The deletion of one agent's rows of one month and income item, in blocks of row ids so that no single
// statement deletes an unbounded number of rows; optionally only the rows of a range of data sources.
// Every item manager clears its month with it.

#include <string>

#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

struct MonthDeletion {
    std::string table;
    int agent = 0;
    std::string agentCode;  // KJYWRBM: the key of a table without a row key column
    std::string month;
    std::string itemsSQL;  // the kind's income items, " AND SDXM=..." with the codes quoted
    std::string range;     // "low,high" of SJLY; blank for every data source
};

// 0, or -1 with code 1 and the reason in `error` ("数据来源不是整数！" for a range that is not two
// integers, before anything is deleted). Blocks deleted before a failure stay deleted within the
// caller's transaction.
int DeleteMonthRows(IDBMechanism* db, const MonthDeletion& what, int blockSize, IProgressView* view,
                    IErrorInfo* error);

}  // namespace kwo
