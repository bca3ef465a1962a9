#pragma once
// The cells of a grid of tax rows: the texts the kind's adapter gives each column, as the income list
// shows them or as the faulty-row list does (codes by their names, the row's errors).

#include "declaring/screens/TaxListSource.h"
#include "ui/views/PropValue.h"

namespace kwo::ui {

class TTaxRowValueObject : public Implements<TTaxRowValueObject, IPropValueObject> {
  public:
    enum class Texts { List, Errors };
    TTaxRowValueObject(ITaxListSource* source, Texts texts) : source_(source), texts_(texts) {}

    PropValue GetPropValue(IInterface* instance, const std::string& propName) override {
        Ref<IBusinessObject> row = Query<IBusinessObject>(instance);
        if (!row || propName.empty())
            return {};
        return texts_ == Texts::List ? source_->CellText(row.get(), propName)
                                     : source_->ErrorCellText(row.get(), propName);
    }
    // Cells change through the kind's manager only.
    bool SetPropValue(IInterface*, const std::string&, const PropValue&) override { return false; }

  private:
    Ref<ITaxListSource> source_;
    Texts texts_;
};

}  // namespace kwo::ui
