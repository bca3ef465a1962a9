#pragma once
// The typed accessors of a list of one kind of element (framework/records/Items.h), named once: NAME
// the accessors' name, ELEM the element's interface.
//
//   interface  KWO_ITEMS_ABSTRACT(NAME, ELEM)       Ref<ELEM> GetNAME(int) and bool SetNAME(int, ELEM*)
//              KWO_ITEMS_ADD_ABSTRACT(NAME, ELEM)   int AddNAME(ELEM*)
//   list       KWO_ITEMS_OVERRIDE(NAME, ELEM)       both over TItems, or KWO_ITEMS_GET_OVERRIDE(NAME, ELEM)
//                                                   alone where the list keeps keys of its own on a set
//              KWO_ITEMS_ADD_OVERRIDE(NAME, ELEM)   IItems::Add
//
// GetNAME reads the list's own entry, so that a list which makes its entries on demand can reach them
// through it: null outside the list or for an entry of another kind. SetNAME is SetItem (false outside
// the list).

#include "framework/core/Interface.h"
#include "framework/records/Items.h"

#define KWO_ITEMS_ABSTRACT(NAME, ELEM)                 \
    virtual ::kwo::Ref<ELEM> Get##NAME(int index) = 0; \
    virtual bool Set##NAME(int index, ELEM* item) = 0;

#define KWO_ITEMS_ADD_ABSTRACT(NAME, ELEM) virtual int Add##NAME(ELEM* item) = 0;

#define KWO_ITEMS_GET_OVERRIDE(NAME, ELEM)                              \
    ::kwo::Ref<ELEM> Get##NAME(int index) override {                    \
        return ::kwo::Query<ELEM>(this->::kwo::TItems::GetItem(index)); \
    }

#define KWO_ITEMS_OVERRIDE(NAME, ELEM)               \
    KWO_ITEMS_GET_OVERRIDE(NAME, ELEM)               \
    bool Set##NAME(int index, ELEM* item) override { \
        return this->SetItem(index, item);           \
    }

#define KWO_ITEMS_ADD_OVERRIDE(NAME, ELEM) \
    int Add##NAME(ELEM* item) override {   \
        return this->Add(item);            \
    }
