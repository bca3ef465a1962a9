#pragma once
// Housing rent: one row per lease with its landlord, home and working city; the city's class gives the
// monthly standard, leases must not overlap, and the bureau's lease outranks the client's for the
// months it covers. Excludes a housing-loan head of the same payee and year.

#include "deductions/deductcore/ZXFJKCMgrImpl.h"

namespace kwo {

const ZXFJKCKind& ZFZJKind();

class IKWO_ZXFJKC_ZFZJZCMXB : public virtual IKWO_ZXFJKC_SBMXB {
  public:
    KWO_INTERFACE("{A54ED237-5E5E-47EF-B679-087EE7B27416}");
    using Base = IKWO_ZXFJKC_SBMXB;
    virtual std::string GetCZFLX() = 0;
    virtual std::string GetFWXXDZ() = 0;
    virtual DateTime GetZLRQQ() = 0;
    virtual DateTime GetZLRQZ() = 0;
    virtual std::string GetGZCS() = 0;
    virtual void SetCZFLX(const std::string& value) = 0;
    virtual void SetFWXXDZ(const std::string& value) = 0;
    virtual void SetZLRQQ(DateTime value) = 0;
    virtual void SetZLRQZ(DateTime value) = 0;
    virtual void SetGZCS(const std::string& value) = 0;
};

class IKWO_ZXFJKC_ZFZJZCManager : public virtual IKWO_ZXFJKC_Manager {
  public:
    KWO_INTERFACE("{95064B33-6F77-48B8-8036-34FBFDFEAB3A}");
    using Base = IKWO_ZXFJKC_Manager;
};

// The registered manager, made and registered on first use (throws ServiceUnavailable).
IKWO_ZXFJKC_ZFZJZCManager* GetKWO_ZXFJKC_ZFZJZCManager();

class TKWO_ZXFJKC_ZFZJZCMXB
    : public Extends<TKWO_ZXFJKC_ZFZJZCMXB, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_ZFZJZCMXB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_ZFZJZCMXB;
    std::string GetCZFLX() override { return CZFLX_; }
    std::string GetFWXXDZ() override { return FWXXDZ_; }
    DateTime GetZLRQQ() override { return ZLRQQ_; }
    DateTime GetZLRQZ() override { return ZLRQZ_; }
    std::string GetGZCS() override { return GZCS_; }
    void SetCZFLX(const std::string& value) override { CZFLX_ = value; }
    void SetFWXXDZ(const std::string& value) override { FWXXDZ_ = value; }
    void SetZLRQQ(DateTime value) override { ZLRQQ_ = value; }
    void SetZLRQZ(DateTime value) override { ZLRQZ_ = value; }
    void SetGZCS(const std::string& value) override { GZCS_ = value; }
    std::string GetTMZY() override;
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZFZJZCMXB"; }

  protected:
    Ref<IKWO_ZXFJKC_Base> NewSame() override { return Ref<IKWO_ZXFJKC_Base>(new TKWO_ZXFJKC_ZFZJZCMXB); }

  private:
    std::string CZFLX_, CZFTYSHXYDM_, CZFMC_, FWZSLX_, ZSHM_, ZFZLHTBH_;
    std::string FWZLDZ_SHENG_, FWZLDZ_SHI_, FWZLDZ_QX_, FWZLDZ_JD_, FWXXDZ_;
    DateTime ZLRQQ_ = DateTime::NoDate(), ZLRQZ_ = DateTime::NoDate();
    Amount ZJJE_;
    std::string GZCS_, CZFZZLX_;
};

class TKWO_ZXFJKC_ZFZJZCZB : public TKWO_ZXFJKC_SBZB {
  public:
    TKWO_ZXFJKC_ZFZJZCZB();
    int Verify(const std::string& params) override;
    // The city standards of the live leases by month, joined into periods.
    int SaveZXFJKCJE(bool ownTransaction) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZFZJZCZB"; }

  protected:
    Ref<IKWO_ZXFJKC_SBMXB> NewRow() override { return Ref<IKWO_ZXFJKC_SBMXB>(new TKWO_ZXFJKC_ZFZJZCMXB); }
    Ref<IKWO_ZXFJKC_Base> NewSame() override { return Ref<IKWO_ZXFJKC_Base>(new TKWO_ZXFJKC_ZFZJZCZB); }
};

class TKWO_ZXFJKC_ZFZJZCManager
    : public Extends<TKWO_ZXFJKC_ZFZJZCManager, TKWO_ZXFJKC_Manager, IKWO_ZXFJKC_ZFZJZCManager> {
  public:
    TKWO_ZXFJKC_ZFZJZCManager() : Extends(ZFZJKind()) {}
    Ref<IKWO_ZXFJKC_SBZB> NewSBZB() override { return Ref<IKWO_ZXFJKC_SBZB>(new TKWO_ZXFJKC_ZFZJZCZB); }
    Ref<IKWO_ZXFJKC_SBMXB> NewSBMXB() override { return Ref<IKWO_ZXFJKC_SBMXB>(new TKWO_ZXFJKC_ZFZJZCMXB); }
    Ref<IKWO_ZXFJKC_SBZBItems> NewSBZBItems() override {
        return Ref<IKWO_ZXFJKC_SBZBItems>(new TKWO_ZXFJKC_SBZBItems);
    }
    Ref<IKWO_ZXFJKC_SBMXBItems> NewSBMXBItems() override {
        return Ref<IKWO_ZXFJKC_SBMXBItems>(new TKWO_ZXFJKC_SBMXBItems);
    }

  protected:
    // Two live stored leases of the payee and year, one starting within the other.
    std::vector<ZXFJKCStoredCheck> StoredChecks(const std::string& params) override;
};

}  // namespace kwo
