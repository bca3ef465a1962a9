#pragma once
// The statements of a declaration sub-table: per agent, income month and income item one summary row
// (KJYWRID, SDYF, SDXM the key). The declaring modules' sub-tables differ only in their table and
// value columns, so their managers read and write them here, through the rows' published properties
// of the columns' names. Every value is a bound parameter; amounts are stored with two decimals.
//
// Results are 0 for success and -1 for failure: code 1 with "数据查询出错。" or "数据保存出错。" (the
// statement and the database's reason traced under the manager's name), code 1000001 for an exception.

#include <functional>
#include <string>
#include <vector>

#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

struct TSubTableLayout {
    std::string table;                // "KWO_YKYJ_SBCB"
    std::vector<std::string> values;  // the value columns, in the order of their INSERT
    std::string traceClass;           // "KWO_YKYJ_SBCBManager"
};

class TSubTableStatements {
  public:
    TSubTableStatements(TSubTableLayout layout, Ref<IErrorInfo> error)
        : layout_(std::move(layout)), error_(std::move(error)) {}

    // The stored row of the current agent, month and item into `row`; `found` false when there is
    // none (the row is left as it was).
    int Load(IBusinessObject* row, const std::string& sdyf, const std::string& sdxm, bool& found);
    // The same, and a row without a stored one gets the current agent, the month (also as KJYF) and
    // the item, its counts and amounts left zero.
    int LoadOrZero(IBusinessObject* row, const std::string& sdyf, const std::string& sdxm, bool& found);
    // Every stored row of the current agent and month, each made by `make` and handed to `add`.
    int LoadMonth(const std::string& sdyf, const std::function<Ref<IBusinessObject>()>& make,
                  const std::function<void(IBusinessObject*)>& add);
    // The month's rows as a new list of the manager (`newList`, `newItem`); `items` is set only when
    // there is at least one.
    template <class Items, class NewList, class NewItem>
    int LoadMonthList(const std::string& sdyf, Ref<Items>& items, NewList newList, NewItem newItem) {
        Ref<Items> list = newList();
        if (LoadMonth(
                sdyf, [&] { return Ref<IBusinessObject>(newItem().get()); },
                [&](IBusinessObject* row) { list->Add(row); }) != 0)
            return -1;
        if (list->GetCount() > 0)
            items = list;
        return 0;
    }
    // params "SAVETYPE=INSERT" (an update when the row exists), "SAVETYPE=UPDATE" or "SAVETYPE=DELETE";
    // on `command`, or on a new command of the current connection when null.
    int Save(IBusinessObject* row, const std::string& params, IDBCommand* command);
    // `count` rows in one transaction (the caller's when one is open); none: -1.
    int SaveAll(int count, const std::function<IBusinessObject*(int)>& rowAt, const std::string& params);
    // Every row of a manager's list (GetSBCBItemAt).
    template <class Items>
    int SaveList(Items* items, const std::string& params) {
        return SaveAll(
            items ? items->GetCount() : 0,
            [&](int i) -> IBusinessObject* { return items->GetSBCBItemAt(i).get(); }, params);
    }
    // The current agent's id; throws when there is none.
    static int CurrentAgent();

  private:
    int Refused(const char* operation, const char* message, const std::string& sql,
                const std::string& reason);
    int Caught(const char* operation, const std::exception& e);
    std::string Name(const char* operation) const { return layout_.traceClass + "." + operation; }

    TSubTableLayout layout_;
    Ref<IErrorInfo> error_;
};

}  // namespace kwo
