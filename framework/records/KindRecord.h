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
// and a kind that adds nothing but its interface is only named:
//
//   using TRowORSD = TKindOf<TRow, IRowORSD>;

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

namespace kwo {

// The kind of BASE that answers the kind interface I and changes nothing else: its rows are made,
// read and computed as BASE's.
template <class Base, class I>
class TKindOf : public Extends<TKindOf<Base, I>, Base, I> {
  public:
    using Extends<TKindOf<Base, I>, Base, I>::Extends;
};

}  // namespace kwo
