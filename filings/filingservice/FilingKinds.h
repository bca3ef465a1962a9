#pragma once
// The record class of each kind of a filing family, described by a table of kind codes: a family lists
// its kinds once and makes its records and rows from the code.

#include <cstddef>

#include "framework/core/Interface.h"

namespace kwo {

template <class Intf, class Code>
struct FilingKind {
    Code code;
    Ref<Intf> (*make)();
};

template <class Intf, class Record>
Ref<Intf> MakeFilingRecord() {
    return Ref<Intf>(new Record);
}

// A new record of the kind of that code; null for a code the table does not name.
template <class Intf, class Code, size_t N, class Key>
Ref<Intf> MakeOfKind(const FilingKind<Intf, Code> (&kinds)[N], const Key& code) {
    for (const FilingKind<Intf, Code>& kind : kinds)
        if (code == kind.code)
            return kind.make();
    return {};
}

}  // namespace kwo
