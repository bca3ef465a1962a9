#pragma once
// How a grid reads a cell's value from its row object and writes an edited value back, as a variant,
// by the name of a published property (or a dotted path). Screens may put their own value object in
// place (a value object of their business item).

#include <optional>
#include <string>

#include "framework/module/BusinessObject.h"

namespace kwo::ui {

class IPropValueObject : public IInterface {
  public:
    KWO_INTERFACE("{31ACC698-F3CB-48B9-8622-B92BE66523DE}");

    // Nothing (Null) when the row has no such property or it cannot be read.
    virtual PropValue GetPropValue(IInterface* instance, const std::string& propName) = 0;
    // False, with nothing changed, when the row has no such writable property or the value does not
    // convert to the property's kind.
    virtual bool SetPropValue(IInterface* instance, const std::string& propName, const PropValue& value) = 0;

  protected:
    ~IPropValueObject() = default;
};

// The default: the published properties of business objects, each read as the variant of its kind and
// written from a variant converted to its kind. Booleans and integers read as integers; a date
// property gives its date part only; writing Null (or an empty text) stores 0 into numbers and the
// empty date into dates.
class TPropValueObject : public Implements<TPropValueObject, IPropValueObject> {
  public:
    PropValue GetPropValue(IInterface* instance, const std::string& propName) override;
    bool SetPropValue(IInterface* instance, const std::string& propName, const PropValue& value) override;

    // The value of the property at |index| as GetPropValue gives it, for callers that found the index
    // once for many rows of one class.
    static PropValue ReadProp(IBusinessObject& bo, int index);

  private:
    int IndexOf(IBusinessObject& bo, const std::string& propName);
    // The rows of one grid share a class: the last name's index is tried first.
    std::string lastName_;
    int lastIndex_ = -1;
};

// Rows that are business objects, through their text forms: the value is the property's text, and a
// value written is set as text.
class TBusinessValueObject : public Implements<TBusinessValueObject, IPropValueObject> {
  public:
    PropValue GetPropValue(IInterface* instance, const std::string& propName) override;
    bool SetPropValue(IInterface* instance, const std::string& propName, const PropValue& value) override;
};

// The value as a number for sorting and sums; nothing for a value that is none or no number.
std::optional<double> PropNumber(const PropValue& value);
// The value as text: numbers with two decimals, a date-time without its time when that is midnight
// and without its date when that is the zero day.
std::string PropText(const PropValue& value);

}  // namespace kwo::ui
