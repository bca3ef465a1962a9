#pragma once
// How a grid reads a cell's value from its row object and writes an edited value back: by the name of
// a published property (or a dotted path). Screens may put their own value object in place.

#include <string>

#include "framework/module/BusinessObject.h"

namespace kwo::ui {

class IPropValueObject : public IInterface {
  public:
    KWO_INTERFACE("{31ACC698-F3CB-48B9-8622-B92BE66523DE}");

    // Nothing (monostate) when the row has no such property.
    virtual PropValue GetPropValue(IInterface* instance, const std::string& propName) = 0;
    // False (and nothing changed) when the row has no such writable property or the value does not fit.
    virtual bool SetPropValue(IInterface* instance, const std::string& propName, const PropValue& value) = 0;
    // The value as the row's text form; empty for none.
    virtual std::string GetPropText(IInterface* instance, const std::string& propName) = 0;
    virtual bool SetPropText(IInterface* instance, const std::string& propName, const std::string& text) = 0;

  protected:
    ~IPropValueObject() = default;
};

// The default: the published properties of business objects. A plain name goes to the property by
// index (its type kept); a dotted path through the objects held on the way.
class TPropValueObject : public Implements<TPropValueObject, IPropValueObject> {
  public:
    PropValue GetPropValue(IInterface* instance, const std::string& propName) override;
    bool SetPropValue(IInterface* instance, const std::string& propName, const PropValue& value) override;
    std::string GetPropText(IInterface* instance, const std::string& propName) override;
    bool SetPropText(IInterface* instance, const std::string& propName, const std::string& text) override;
};

// The value as a number for sorting and sums; nothing for a value that is none.
std::optional<double> PropNumber(const PropValue& value);
// The value in the text form of its kind.
std::string PropText(const PropValue& value);

}  // namespace kwo::ui
