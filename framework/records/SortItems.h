#pragma once
// An item list of business objects that sorts itself on one or two published properties.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"

namespace kwo {

class ISortItems : public virtual IItems {
    KWO_KIND_INTERFACE_HEAD(IItems, "{0A261F8C-0688-483D-AEB8-B6F201F4B1FB}")

    // The element as a business object; null for a bad index or another kind of element.
    virtual Ref<IBusinessObject> GetSortItem(int index) = 0;
    // Orders the list in place by prop1, equal values by prop2 (may be empty). 0 when sorted; -1 when
    // prop1 is empty, the list is empty, or the first element is no business object or lacks a property.
    virtual int SortBy(const std::string& prop1, const std::string& prop2, bool ascending1,
                       bool ascending2) = 0;
};

// Compares one property (a name or a dotted path) of two business objects by its data type: integers,
// floats and amounts by value, texts, dates and times by their text without regard to case.
// 1 when a comes after b, -1 before, 0 equal, -2 when the values cannot be ordered.
int CompareItem(IBusinessObject* a, IBusinessObject* b, const std::string& prop);

class TSortItems : public Extends<TSortItems, TItems, ISortItems> {
  public:
    Ref<IBusinessObject> GetSortItem(int index) override;
    int SortBy(const std::string& prop1, const std::string& prop2, bool ascending1, bool ascending2) override;
};

}  // namespace kwo
