#pragma once
// The family-member service over the agent's database (table KWO_ZXFJKC_JTCYXXB, one row a member in
// the order of the family): families are read from the stored rows at each request and a save replaces a
// family's rows, so every caller sees what was saved and nothing else.

#include "outside/familymembers/FamilyMembersIntf.h"

namespace kwo {

class TKWO_ZXFJKC_JTCYItem : public Extends<TKWO_ZXFJKC_JTCYItem, TBusinessObject, IKWO_ZXFJKC_JTCYItem> {
    KWO_PUBLISHED()
  public:
    std::string GetGX() override { return GX_; }
    void SetGX(const std::string& value) override { GX_ = value; }
    std::string GetXM() override { return XM_; }
    void SetXM(const std::string& value) override { XM_ = value; }
    std::string GetZZLX() override { return ZZLX_; }
    void SetZZLX(const std::string& value) override { ZZLX_ = value; }
    std::string GetZZHM() override { return ZZHM_; }
    void SetZZHM(const std::string& value) override { ZZHM_ = value; }
    std::string GetGJDQ() override { return GJDQ_; }
    void SetGJDQ(const std::string& value) override { GJDQ_ = value; }
    DateTime GetCSRQ() override { return CSRQ_; }
    void SetCSRQ(DateTime value) override { CSRQ_ = value; }
    int GetKJYWRID() override { return KJYWRID_; }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    std::string GetNSRID() override { return NSRID_; }
    void SetNSRID(const std::string& value) override { NSRID_ = value; }

  private:
    std::string GX_, XM_, ZZLX_, ZZHM_, GJDQ_;
    DateTime CSRQ_;
    int KJYWRID_ = 0;
    std::string NSRID_;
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
