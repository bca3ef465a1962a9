#pragma once
// Housing-loan interest: one home per head with its two loans (housing fund, commercial), the loan
// dates derived from the first repayment and the term, one period of the share of the monthly
// standard. Excludes a housing-rent head of the same payee and year.

#include "deductions/deductcore/ZXFJKCMgrImpl.h"

namespace kwo {

const ZXFJKCKind& ZFDKKind();

class IKWO_ZXFJKC_DKFSItem : public virtual IKWO_ZXFJKC_SBMXB {
  public:
    KWO_INTERFACE("{6319E2CF-4BFD-41B1-A9EA-889EBD929987}");
    using Base = IKWO_ZXFJKC_SBMXB;
    virtual std::string GetDKHTBH() = 0;
    virtual DateTime GetDKJSRQ() = 0;
    virtual std::string GetDKFS() = 0;
    virtual int GetDKQX() = 0;
    // A first repayment, a contract number or a term is given.
    virtual bool HasLoanData() = 0;
    virtual std::string GetJRJGMC() = 0;
    virtual DateTime GetSCHKRQ() = 0;
    virtual void SetDKHTBH(const std::string& value) = 0;
    virtual void SetDKJSRQ(DateTime value) = 0;
    virtual void SetDKFS(const std::string& value) = 0;
    virtual void SetDKQX(int value) = 0;
    virtual void SetJRJGMC(const std::string& value) = 0;
    virtual void SetSCHKRQ(DateTime value) = 0;
};

class IKWO_ZXFJKC_ZFDKZCMXB : public virtual IKWO_ZXFJKC_SBMXB {
  public:
    KWO_INTERFACE("{B895CFD8-DBF2-4F5E-B878-6DA357865232}");
    using Base = IKWO_ZXFJKC_SBMXB;
    virtual std::string GetFWZLDZ_XXDZ() = 0;
    virtual std::string GetFWZSLX() = 0;
    virtual std::string GetFWZSBH() = 0;
    virtual Amount GetFPBL() = 0;
    virtual Ref<IKWO_ZXFJKC_DKFSItem> GetGJJDKItem() = 0;
    virtual Ref<IKWO_ZXFJKC_DKFSItem> GetSYDKItem() = 0;
    virtual void SetFWZLDZ_XXDZ(const std::string& value) = 0;
    virtual void SetFWZSLX(const std::string& value) = 0;
    virtual void SetFWZSBH(const std::string& value) = 0;
    virtual void SetFPBL(Amount value) = 0;
};

class IKWO_ZXFJKC_ZFDKZCManager : public virtual IKWO_ZXFJKC_Manager {
  public:
    KWO_INTERFACE("{38E612DA-D11A-4976-9B68-16BA6F0A4BBF}");
    using Base = IKWO_ZXFJKC_Manager;
};

// The registered manager, made and registered on first use (throws ServiceUnavailable).
IKWO_ZXFJKC_ZFDKZCManager* GetKWO_ZXFJKC_ZFDKZCManager();

class TKWO_ZXFJKC_DKFSItem : public Extends<TKWO_ZXFJKC_DKFSItem, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_DKFSItem> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_DKFSItem;
    std::string GetDKHTBH() override { return DKHTBH_; }
    DateTime GetDKJSRQ() override { return DKJSRQ_; }
    std::string GetDKFS() override { return DKFS_; }
    int GetDKQX() override { return DKQX_; }
    bool HasLoanData() override;
    std::string GetJRJGMC() override { return JRJGMC_; }
    DateTime GetSCHKRQ() override { return SCHKRQ_; }
    Amount GetDKJE() override { return DKJE_; }
    void SetDKHTBH(const std::string& value) override { DKHTBH_ = value; }
    void SetDKJSRQ(DateTime value) override { DKJSRQ_ = value; }
    void SetDKFS(const std::string& value) override { DKFS_ = value; }
    void SetDKQX(int value) override { DKQX_ = value; }
    void SetJRJGMC(const std::string& value) override { JRJGMC_ = value; }
    void SetSCHKRQ(DateTime value) override { SCHKRQ_ = value; }
    void SetDKJE(Amount value) override { DKJE_ = value; }
    // Derives the end date and the validity period, then checks the loan.
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_DKFSItem"; }

  protected:
    Ref<IKWO_ZXFJKC_Base> NewSame() override { return Ref<IKWO_ZXFJKC_Base>(new TKWO_ZXFJKC_DKFSItem); }

  private:
    void Derive();

    std::string DKFS_, JRJGMC_, DKHTBH_;
    DateTime SCHKRQ_ = DateTime::NoDate();
    int DKQX_ = 0;
    DateTime DKJSRQ_ = DateTime::NoDate();
    Amount DKJE_;
};

class TKWO_ZXFJKC_ZFDKZCMXB
    : public Extends<TKWO_ZXFJKC_ZFDKZCMXB, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_ZFDKZCMXB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_ZFDKZCMXB;
    TKWO_ZXFJKC_ZFDKZCMXB();
    std::string GetFWZLDZ_XXDZ() override { return FWZLDZ_XXDZ_; }
    std::string GetFWZSLX() override { return FWZSLX_; }
    std::string GetFWZSBH() override { return FWZSBH_; }
    Amount GetFPBL() override { return FPBL_; }
    Ref<IKWO_ZXFJKC_DKFSItem> GetGJJDKItem() override { return gjj_; }
    Ref<IKWO_ZXFJKC_DKFSItem> GetSYDKItem() override { return syd_; }
    void SetFWZLDZ_XXDZ(const std::string& value) override { FWZLDZ_XXDZ_ = value; }
    void SetFWZSLX(const std::string& value) override { FWZSLX_ = value; }
    void SetFWZSBH(const std::string& value) override { FWZSBH_ = value; }
    void SetFPBL(Amount value) override { FPBL_ = value; }
    // The loans carry the home's agent, payee, id and source.
    void SetKJYWRID(int value) override;
    void SetNSRID(const std::string& value) override;
    void SetWYID(const std::string& value) override;
    void SetBSND(const std::string& value) override;
    void SetCJLY(const std::string& value) override;
    std::string GetCJLY() override;
    std::string GetTMZY() override;
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZFDKZCMXB"; }

  protected:
    Ref<IKWO_ZXFJKC_Base> NewSame() override { return Ref<IKWO_ZXFJKC_Base>(new TKWO_ZXFJKC_ZFDKZCMXB); }

  private:
    std::string FWZLDZ_SHENG_, FWZLDZ_SHI_, FWZLDZ_QX_, FWZLDZ_JD_, FWZLDZ_XXDZ_, FWZSLX_, FWZSBH_;
    int SFHQST_ = 0, SFJKR_ = 1;
    Amount FPBL_ = Amount::FromYuan(100);
    Ref<IKWO_ZXFJKC_DKFSItem> gjj_, syd_;
};

class TKWO_ZXFJKC_ZFDKZCZB : public TKWO_ZXFJKC_SBZB {
  public:
    TKWO_ZXFJKC_ZFDKZCZB();
    int Verify(const std::string& params) override;
    // One period over the loans' validity, none for a deleted home.
    int SaveZXFJKCJE(bool ownTransaction) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZFDKZCZB"; }

  protected:
    Ref<IKWO_ZXFJKC_SBMXB> NewRow() override;
    Ref<IKWO_ZXFJKC_Base> NewSame() override { return Ref<IKWO_ZXFJKC_Base>(new TKWO_ZXFJKC_ZFDKZCZB); }
    // The two loans, under the head's year.
    bool WriteRowExtras(IDBMechanism* db, IKWO_ZXFJKC_SBMXB* row, const std::string& wyid) override;
    bool LoadRowExtras(IKWO_ZXFJKC_SBMXB* row) override;
};

class TKWO_ZXFJKC_ZFDKZCManager
    : public Extends<TKWO_ZXFJKC_ZFDKZCManager, TKWO_ZXFJKC_Manager, IKWO_ZXFJKC_ZFDKZCManager> {
  public:
    TKWO_ZXFJKC_ZFDKZCManager() : Extends(ZFDKKind()) {}
    Ref<IKWO_ZXFJKC_SBZB> NewSBZB() override { return Ref<IKWO_ZXFJKC_SBZB>(new TKWO_ZXFJKC_ZFDKZCZB); }
    Ref<IKWO_ZXFJKC_SBMXB> NewSBMXB() override { return Ref<IKWO_ZXFJKC_SBMXB>(new TKWO_ZXFJKC_ZFDKZCMXB); }
    Ref<IKWO_ZXFJKC_SBZBItems> NewSBZBItems() override {
        return Ref<IKWO_ZXFJKC_SBZBItems>(new TKWO_ZXFJKC_SBZBItems);
    }
    Ref<IKWO_ZXFJKC_SBMXBItems> NewSBMXBItems() override {
        return Ref<IKWO_ZXFJKC_SBMXBItems>(new TKWO_ZXFJKC_SBMXBItems);
    }

  protected:
    // A live home of the year beside a live lease of the same payee.
    std::vector<ZXFJKCStoredCheck> StoredChecks(const std::string& params) override;
};

}  // namespace kwo
