#pragma once
// The row class of an income kind, made from its description instead of being spelt out class by
// class. Every row family (withholding, non-resident, classified) extends its own row with kinds that
// differ only in their field list and a few rules; what follows from the field list alone stands here
// once:
//
//   class TRowPMSD : public Extends<TRowPMSD, TRowCCZRBase, IRowPMSD> {
//       KWO_KIND_FIELDS(TRowPMSD, KWO_PMSD_FIELDS)
//     public:
//       using Extends::Extends;
//       int AdjustData() override;   // the kind's own rules
//   };
//   KWO_FIELD_CLASS_PROPS(TRowPMSD, TRowCCZRBase, KWO_PMSD_FIELDS)   // in the source
//
// a kind interface with methods of its own opens with its description:
//
//   class IRowQNJ : public virtual IRow {
//       KWO_KIND_INTERFACE_HEAD(IRow, "{…}", KWO_QNJ_FIELDS)
//       virtual int CheckGzxjExist(std::string& message) = 0;
//   };
//
// and a kind that adds nothing but its interface is only named:
//
//   using TRowORSD = TKindOf<TRow, IRowORSD>;
//
// A family's table of its kinds describes each by a KindInfo that the family's description extends.

#include "framework/core/Interface.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"

// In the class body of the kind CLASS: its published-property table (defined in the source by
// KWO_FIELD_CLASS_PROPS), `Self` for that table, the public accessors of the field list FIELDS and
// their members NAME_, which are protected so that the kinds extending CLASS compute with them. The
// body goes on in public.
#define KWO_KIND_FIELDS(CLASS, FIELDS) \
    KWO_PUBLISHED()                    \
  public:                              \
    using Self = CLASS;                \
    FIELDS(KWO_FIELD_OVERRIDE)         \
                                       \
  protected:                           \
    FIELDS(KWO_FIELD_MEMBER)           \
                                       \
  public:

// KWO_KIND_INTERFACE_HEAD, the opening of a kind interface's body, is in RecordFields.h.

namespace kwo {

// What every table of kinds says of a kind of the rows Row: Kind is the family's enum of kinds, Info
// the family's description, which extends this one with what only that family's kinds have.
template <class Kind, class Row, class Info>
struct KindInfo {
    Kind kind;
    const char* name;       // "LGH"
    const char* sdxm;       // the income item a new row starts with, "0701"
    const char* className;  // the row class's name, "TKWO_FJM_TaxItemLGH", for traces and error texts
    Guid iid;               // the row's kind interface
    // A new row of the kind described by `info`, sharing `shared` (the class's property list, or null).
    Ref<Row> (*make)(const Info* info, const PropList* shared);
    // The published properties of the class, base first.
    const PropList& (*props)();

    // The `make` of the row class T, whose constructor takes the description and the shared list.
    template <class T>
    static Ref<Row> Make(const Info* info, const PropList* shared) {
        return Ref<Row>(new T(info, shared));
    }

    // A new row of the kind, sharing the class's property list, with the kind's income item.
    Ref<Row> NewRow() const {
        const Info& info = static_cast<const Info&>(*this);
        Ref<Row> row = make(&info, &props());
        row->SetSDXM(sdxm);
        return row;
    }
};

// The kind of BASE that answers the kind interface I and changes nothing else: its rows are made,
// read and computed as BASE's.
template <class Base, class I>
class TKindOf : public Extends<TKindOf<Base, I>, Base, I> {
  public:
    using Extends<TKindOf<Base, I>, Base, I>::Extends;
};

}  // namespace kwo
