#pragma once
// The family-member service over the agent's database (table KWO_ZXFJKC_JTCYXXB, one row a member in
// the order of the family): families are read from the stored rows at each request and a save replaces a
// family's rows, so every caller sees what was saved and nothing else.

#include "outside/familymembers/FamilyMembersIntf.h"

namespace kwo {

class TKWO_ZXFJKC_JTCYItem : public Extends<TKWO_ZXFJKC_JTCYItem, TBusinessObject, IKWO_ZXFJKC_JTCYItem> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_JTCYItem;
    KWO_JTCY_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_JTCY_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_ZXFJKC_NsrJTCYItem
    : public Extends<TKWO_ZXFJKC_NsrJTCYItem, TBusinessObject, IKWO_ZXFJKC_NsrJTCYItem> {
  public:
    TKWO_ZXFJKC_NsrJTCYItem();
    Ref<INsrItem> GetNsr() override { return nsr_; }
    void SetNsr(INsrItem* payee) override;
    std::string GetNSRID() override { return nsrid_; }
    Ref<IItems> GetJTCYItems() override { return members_; }
    // A stored family whose payee the payee manager no longer knows keeps its id.
    void SetNSRID(const std::string& nsrid) { nsrid_ = nsrid; }

  private:
    Ref<INsrItem> nsr_;
    std::string nsrid_;
    Ref<IItems> members_;
};

class TKWO_ZXFJKC_NsrJTCYItems : public Extends<TKWO_ZXFJKC_NsrJTCYItems, TItems, IKWO_ZXFJKC_NsrJTCYItems> {
  public:
    int IndexOfNSRID(const std::string& nsrid) override;
    Ref<IKWO_ZXFJKC_NsrJTCYItem> GetNsrJTCYItem(int index) override;
};

class TKWO_ZXFJKC_JTCYManger
    : public Extends<TKWO_ZXFJKC_JTCYManger, TBusinessObject, IKWO_ZXFJKC_JTCYManger> {
  public:
    Ref<IKWO_ZXFJKC_NsrJTCYItems> GetNsrJTCYItems() override;
    Ref<IKWO_ZXFJKC_NsrJTCYItem> NewNsrJTCYItem() override;
    Ref<IKWO_ZXFJKC_JTCYItem> NewJTCYItem() override;
    Ref<IKWO_ZXFJKC_NsrJTCYItems> NewNsrJTCYItems() override;
    int CheckNsrJTCYItem(IKWO_ZXFJKC_NsrJTCYItem* family) override;
    void UpdateJTCYItem(IKWO_ZXFJKC_JTCYItem* member, int reserved) override;
    int SaveNsrJTCYItems(IKWO_ZXFJKC_NsrJTCYItems* families) override;
    Ref<IErrorInfo> GetErrorInfo() override;

  private:
    int Fail(const std::string& message);

    Ref<IErrorInfo> error_;
};

}  // namespace kwo
