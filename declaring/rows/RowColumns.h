#pragma once
// The way from a kind's table columns to a row's values: a column is a property of the row, an amount
// of one of its sub-records (BQZXKC, BQZXFJKC, BQQTKC), or, with "LJ" at the end, an amount of the
// year's special additional deductions (LJZXFJKC). The ways are found once for the rows' class and
// then followed by property index.

#include <string>
#include <vector>

#include "declaring/rows/KindTable.h"
#include "framework/module/BusinessObject.h"

namespace kwo {

class RowColumns {
  public:
    explicit RowColumns(const KindTable& table) : table_(table) {}

    const KindTable& Table() const { return table_; }
    // The column's index in the table's columns; -1 when the kind does not write it.
    int IndexOf(const std::string& name) const;

    // Follows the ways for one row; the row must be of the class the first row had.
    class Row {
      public:
        PropValue Get(int column) const;
        // The column's amount where a sub-record of the row holds it and the row reads it without a
        // PropValue (a save binds every deduction column of every row); false otherwise: then Get it.
        bool GetAmount(int column, Amount& value) const;
        // False when the row has no writable value for the column (a computed total).
        bool Set(int column, const PropValue& value) const;
        bool Has(int column) const;

      private:
        friend class RowColumns;
        // The sub-record, made at its first use for the row (a read seldom needs it).
        IBusinessObject* Holder(int slot) const;

        const RowColumns* owner_ = nullptr;
        IBusinessObject* row_ = nullptr;
        mutable std::vector<Ref<IBusinessObject>> holders_;  // per sub-record of the class
    };
    Row Bind(IBusinessObject* row);
    // The same into a Row kept from an earlier row.
    void Bind(IBusinessObject* row, Row& into);

  private:
    struct Way {
        int holder = -1;  // -1: the row itself, else the sub-record
        int index = -1;   // the property's index in its holder; -1 when the class lacks it
        bool writable = false;
        std::string name;  // the property's name in its holder
    };
    void Resolve(IBusinessObject* row);

    const KindTable& table_;
    bool resolved_ = false;
    int propCount_ = 0;
    std::vector<int> holderIndexes_;  // the row's property index of each sub-record
    std::vector<Way> ways_;           // per table column
};

}  // namespace kwo
