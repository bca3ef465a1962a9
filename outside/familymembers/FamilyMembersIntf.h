#pragma once
// The family-member service: the family members of each payee of the current agent (relationship, name,
// identity document, nationality and birth date), kept in the agent's database. The family-member editor
// of the deduction screens reaches it by its interface identifier; see docs/FamilyMembers.md.
//
// Codes are those of the relationship, identity-document-kind and country-and-region dictionaries; an
// empty code is "not chosen". No call throws.

#include <string>

#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// One family member of a payee, in the order of its published properties: the relationship code, name,
// identity-document kind code and number, nationality (country or region) code, birth date (the empty
// date 0100-01-01 when not known), agent and payee unique id.
#define KWO_JTCY_FIELDS(X) \
    X(GX, TEXT)            \
    X(XM, TEXT)            \
    X(ZZLX, TEXT)          \
    X(ZZHM, TEXT)          \
    X(GJDQ, TEXT)          \
    X(CSRQ, DATE)          \
    X(KJYWRID, INT)        \
    X(NSRID, TEXT)

KWO_KIND_INTERFACE(IKWO_ZXFJKC_JTCYItem, IBusinessObject, "{0D8452CB-96AA-408D-A149-2BB7DAF11F14}",
                   KWO_JTCY_FIELDS);

// The family of one payee: the payee and its members (an IItems of IKWO_ZXFJKC_JTCYItem, in the order
// they were added).
class IKWO_ZXFJKC_NsrJTCYItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{6A0F3C52-8E1B-4D27-9C4A-3B7E5D1F2A61}");
    virtual Ref<INsrItem> GetNsr() = 0;
    // Sets the payee and with it the payee unique id of the family.
    virtual void SetNsr(INsrItem* payee) = 0;
    virtual std::string GetNSRID() = 0;
    virtual Ref<IItems> GetJTCYItems() = 0;
    Ref<IKWO_ZXFJKC_JTCYItem> GetJTCYItem(int index) {
        return Query<IKWO_ZXFJKC_JTCYItem>(GetJTCYItems()->GetItem(index));
    }
};

// A list of families.
class IKWO_ZXFJKC_NsrJTCYItems : public virtual IItems {
  public:
    KWO_INTERFACE("{6A0F3C52-8E1B-4D27-9C4A-3B7E5D1F2A62}");
    // -1 when no family of the payee is in the list.
    virtual int IndexOfNSRID(const std::string& nsrid) = 0;
    virtual Ref<IKWO_ZXFJKC_NsrJTCYItem> GetNsrJTCYItem(int index) = 0;
};

class IKWO_ZXFJKC_JTCYManger : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{DCA905F3-6FC3-4BA1-A5A2-31FE85F2DC08}");
    // The families of the current agent's payees as stored, read anew at each call: a family changed and
    // not saved is never seen by the next caller. Empty when there is no current agent or database.
    virtual Ref<IKWO_ZXFJKC_NsrJTCYItems> GetNsrJTCYItems() = 0;
    virtual Ref<IKWO_ZXFJKC_NsrJTCYItem> NewNsrJTCYItem() = 0;
    virtual Ref<IKWO_ZXFJKC_JTCYItem> NewJTCYItem() = 0;
    virtual Ref<IKWO_ZXFJKC_NsrJTCYItems> NewNsrJTCYItems() = 0;
    // -1: not valid, the error record says why; 1: valid, with a question for the user in the error
    // record; 0: valid.
    virtual int CheckNsrJTCYItem(IKWO_ZXFJKC_NsrJTCYItem* family) = 0;
    // After a member's document kind or number changed: a valid resident identity card number gives the
    // birth date (and China as the nationality when none is chosen). `reserved` is 0.
    virtual void UpdateJTCYItem(IKWO_ZXFJKC_JTCYItem* member, int reserved) = 0;
    // Replaces the stored members of each family of the list in one transaction. 0 when saved; -1 with
    // the reason in the error record, nothing changed.
    virtual int SaveNsrJTCYItems(IKWO_ZXFJKC_NsrJTCYItems* families) = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
};
// A family member asked for before the payee is chosen.
inline constexpr const char* kPayeeIncompleteText = "纳税人信息不全，请先选择人员。";

}  // namespace kwo
