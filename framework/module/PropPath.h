#pragma once
// A property name or dotted path ("BQQTKC.SYJKBX") read and written by index: its names are looked up
// once and again only when an object of another class comes (its property at the index found bears
// another name), so that rows of one class by the hundred thousand skip the lookups by name. What it
// reads and writes is what the by-name accessors of IBusinessObject do for the same path.

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/module/BusinessObject.h"

namespace kwo {

// The object held by property `index` of `object`: null when the property holds no interface, holds a
// nil one or one that is no business object.
Ref<IBusinessObject> HeldObject(IBusinessObject* object, int index);

class PropPath {
  public:
    explicit PropPath(std::string_view path);

    const std::string& Path() const { return path_; }
    // The object holding the path's last property and its index there; false when the object has no
    // such property (or a sub-object on the way is nil).
    bool Reach(IBusinessObject* object, Ref<IBusinessObject>& holder, int& index);
    // GetPropTextByName: empty when the path names no property.
    std::string Text(IBusinessObject* object);
    // GetPropValue of the property; empty when the path names no property. A path of two names into a
    // record the object keeps (PropListBuilder::Record) is read without making the record once its
    // indexes are found.
    PropValue Value(IBusinessObject* object);
    // The amount of a path of two names into a record the object keeps, read as Value reads it but
    // without a PropValue once its indexes are found (IBusinessObject::GetHeldAmount); false otherwise:
    // then read its Value.
    bool HeldAmount(IBusinessObject* object, Amount& amount);
    // SetPropTextByName, with its refusals.
    bool SetText(IBusinessObject* object, const std::string& text, std::string* error = nullptr);

  private:
    // Whether the path is two names into a record of the object's class, its indexes found.
    bool Held(IBusinessObject* object);
    bool HeldValue(IBusinessObject* object, PropValue& value);

    std::string path_;
    std::vector<std::string> names_;
    std::vector<int> indexes_;  // per name, the index found last; -1 before
    // The class whose property at the first index found was seen to bear the first name: a class
    // publishes one list, so that its other objects' names need no comparison. Null after the indexes
    // change.
    const std::type_info* named_ = nullptr;
};

}  // namespace kwo
