#pragma once
// The cell values of the withholding grids: a tax item's cell is the text its manager shows for the
// property (codes translated, amounts formatted); a summary-declaration row reads "汇总申报" as its
// name, and a property a row does not have reads "--".

#include <string>

#include "ui/views/PropValue.h"
#include "withholding/managers/ItemManagerIntf.h"

namespace kwo::ykyjscreens {

class TTaxItemValueObject : public Implements<TTaxItemValueObject, ui::IPropValueObject> {
  public:
    // `summary` (may be null) gives the texts of the summary-declaration rows.
    TTaxItemValueObject(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItemManagerEx* summary);

    PropValue GetPropValue(IInterface* instance, const std::string& propName) override;
    // Cells change through the managers only.
    bool SetPropValue(IInterface*, const std::string&, const PropValue&) override { return false; }

  private:
    Ref<IKWO_YKYJ_TaxItemManagerEx> manager_;
    Ref<IKWO_YKYJ_TaxItemManagerEx> summary_;
};

// The calculation rows of step 2: the payee's job number, name, document number and kind as the payee
// manager knows the payee (the row's own when it does not), the income item by its name, any other
// property as the row has it.
class TTaxCalcItemValueObject : public Implements<TTaxCalcItemValueObject, ui::IPropValueObject> {
  public:
    PropValue GetPropValue(IInterface* instance, const std::string& propName) override;
    bool SetPropValue(IInterface*, const std::string&, const PropValue&) override { return false; }
};

// The check-result list of tax rows: the row's errors (hints left out) as "[column]错误：message" pieces,
// the income item and document kind by their names, any other property as the row has it.
class TTaxItemBaseErrorValueObject : public Implements<TTaxItemBaseErrorValueObject, ui::IPropValueObject> {
  public:
    explicit TTaxItemBaseErrorValueObject(IKWO_YKYJ_TaxItemManagerEx* manager);

    PropValue GetPropValue(IInterface* instance, const std::string& propName) override;
    bool SetPropValue(IInterface*, const std::string&, const PropValue&) override { return false; }
    std::string FormatErrorMsg(IKWO_YKYJ_TaxItem* item);

  private:
    Ref<IKWO_YKYJ_TaxItemManagerEx> manager_;
};

// The check-result list of reduction summaries: the payee's name, number, job number and document kind
// (looked up by the summary's payee id when none is attached) and why the summary needs no schedule.
class TJMSXItemBaseErrorValueObject : public Implements<TJMSXItemBaseErrorValueObject, ui::IPropValueObject> {
  public:
    PropValue GetPropValue(IInterface* instance, const std::string& propName) override;
    bool SetPropValue(IInterface*, const std::string&, const PropValue&) override { return false; }
};

// Whether the row is a summary-declaration row.
bool IsSummaryRow(IInterface* row);

}  // namespace kwo::ykyjscreens
