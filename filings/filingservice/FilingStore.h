#pragma once
// The service's storage: a filing table is described by its name and key column, and a record is
// written and read through its published properties, one column each. Every kind of filing is such a
// description; no kind has statements of its own.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/module/BusinessObject.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

struct FilingTable {
    const char* name;
    const char* key;  // the column that names one record
};

// Column = value conditions, joined by AND.
using FilingWhere = std::vector<std::pair<std::string, PropValue>>;
// Adds the condition unless the value is empty: a search field left empty is not applied.
void WhereGiven(FilingWhere& where, const char* column, const std::string& value);

class FilingStore {
  public:
    explicit FilingStore(Ref<IDBMechanism> db) : db_(std::move(db)) {}

    IDBMechanism* DB() const { return db_.get(); }
    bool Insert(const FilingTable& table, IBusinessObject* record);
    // The row whose key column holds the record's key property.
    bool Update(const FilingTable& table, IBusinessObject* record);
    bool Delete(const FilingTable& table, const FilingWhere& where);
    // How many rows meet `where` besides the one whose key column holds `key` (none when it is empty).
    bool CountOthers(const FilingTable& table, const FilingWhere& where, const std::string& key,
                     int64_t& count);
    // Updates every record in one transaction: all or, with the reason in Error(), none.
    bool UpdateAll(const FilingTable& table, const std::vector<IBusinessObject*>& records);
    template <class T>
    bool UpdateAll(const FilingTable& table, const std::vector<Ref<T>>& records) {
        std::vector<IBusinessObject*> plain;
        for (const Ref<T>& r : records)
            plain.push_back(r.get());
        return UpdateAll(table, plain);
    }
    // One record per row, made by `make` from the row (so that the kind can decide the class), in the
    // order of `orderBy`.
    bool Load(const FilingTable& table, const FilingWhere& where, const std::string& orderBy,
              const std::function<Ref<IBusinessObject>(IDBFields*)>& make,
              const std::function<void(IBusinessObject*)>& add);
    const std::string& Error() const { return error_; }

  private:
    std::vector<int> Columns(const FilingTable& table, IBusinessObject* record);
    static void Bind(IDBParam* param, PropKind kind, const PropValue& value);
    static std::string Conditions(const FilingWhere& where);
    static void BindWhere(IDBParamList* params, const FilingWhere& where);
    bool Fail(const std::string& text);

    Ref<IDBMechanism> db_;
    std::string error_;
};

}  // namespace kwo
