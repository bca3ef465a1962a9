#pragma once
// What the lists of the payment records share, for the withheld tax and the business-income tax alike.
// A list interface names its typed row getter itself and takes the rest from here: a new record of its
// kind (NewItem, not added) and one added at the end (AddNew); an agreement list also the look-ups by
// agreement number, account and account name. The classes behind them are described by their
// interface, row interface and record class.

#include <string>
#include <type_traits>

#include "framework/core/Interface.h"
#include "framework/records/Items.h"
#include "framework/records/RowList.h"

namespace kwo {

// The records a list of IRow makes.
template <class IRow>
class IRecordMaker {
  public:
    virtual Ref<IRow> AddNew() = 0;
    virtual Ref<IRow> NewItem() = 0;  // not added

  protected:
    ~IRecordMaker() = default;
};

// An agreement list's rows and look-ups; IRow is the agreement of its tax.
template <class IRow>
class IAgreementRows : public IRecordMaker<IRow> {
  public:
    virtual Ref<IRow> GetXYItem(int index) = 0;  // null out of range
    // First exact match, -1 when none.
    virtual int IndexOfSFXYH(const std::string& sfxyh) = 0;
    virtual int IndexOfJKZH(const std::string& jkzh) = 0;
    // The account of the first agreement of that account name; empty when none.
    virtual std::string GetJKZHByJKZHMC(const std::string& jkzhmc) = 0;

  protected:
    ~IAgreementRows() = default;
};

// The list behind a list interface IList of rows IRow: the typed row and the first row whose field
// reads a value.
template <class Self, class IList, class IRow>
class TTypedRows : public Extends<Self, TItems, IList> {
  protected:
    Ref<IRow> Row(int index) { return Query<IRow>(this->GetItem(index)); }
    // -1 when none.
    template <class V>
    int IndexOfField(V (IRow::*get)(), const std::type_identity_t<V>& value) {
        return IndexWhere<IRow>(this, [&](IRow* row) { return (row->*get)() == value; });
    }
};

// A list that makes its records of class TRow.
template <class Self, class IList, class IRow, class TRow>
class TRecordList : public TTypedRows<Self, IList, IRow> {
  public:
    Ref<IRow> NewItem() override { return Ref<IRow>(new TRow); }
    Ref<IRow> AddNew() override {
        Ref<IRow> row = NewItem();
        this->Add(row.get());
        return row;
    }
};

template <class Self, class IList, class IRow, class TRow>
class TAgreementList : public TRecordList<Self, IList, IRow, TRow> {
  public:
    Ref<IRow> GetXYItem(int index) override { return this->Row(index); }
    int IndexOfSFXYH(const std::string& sfxyh) override { return this->IndexOfField(&IRow::GetSFXYH, sfxyh); }
    int IndexOfJKZH(const std::string& jkzh) override { return this->IndexOfField(&IRow::GetJKZH, jkzh); }
    std::string GetJKZHByJKZHMC(const std::string& jkzhmc) override {
        const int index = this->IndexOfField(&IRow::GetJKZHMC, jkzhmc);
        return index < 0 ? "" : this->Row(index)->GetJKZH();
    }
};

}  // namespace kwo
