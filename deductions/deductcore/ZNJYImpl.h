#pragma once
// Children's education: one row per child and education stage, the payee's share (FPBL, percent) of
// the per-child standard; each child gets periods of its own. A row from the bureau outranks the
// client's for the months it covers.

#include "deductions/deductcore/ZXFJKCMgrImpl.h"

namespace kwo {

const ZXFJKCKind& ZNJYKind();

class IKWO_ZXFJKC_ZNJYMXB : public virtual IKWO_ZXFJKC_SBMXB {
  public:
    KWO_INTERFACE("{96AE2DD4-BB2C-483C-8FFB-95FB9573E9C5}");
    using Base = IKWO_ZXFJKC_SBMXB;
    virtual std::string GetGX() = 0;
    virtual std::string GetZNXM() = 0;
    virtual std::string GetZNZZLX() = 0;
    virtual std::string GetZNZZHM() = 0;
    virtual DateTime GetZNCSNY() = 0;
    virtual std::string GetZNGJDQ() = 0;
    virtual Amount GetFPBL() = 0;
    virtual std::string GetSJYJD() = 0;
    virtual DateTime GetSJYRQQ() = 0;
    virtual std::string GetJDGJDQ() = 0;
    virtual std::string GetJDXX() = 0;
    virtual DateTime GetSJYRQZ() = 0;
    virtual DateTime GetJYZZRQ() = 0;
    virtual void SetGX(const std::string& value) = 0;
    virtual void SetZNXM(const std::string& value) = 0;
    virtual void SetZNZZLX(const std::string& value) = 0;
    virtual void SetZNZZHM(const std::string& value) = 0;
    virtual void SetZNCSNY(DateTime value) = 0;
    virtual void SetZNGJDQ(const std::string& value) = 0;
    virtual void SetFPBL(Amount value) = 0;
    virtual void SetSJYJD(const std::string& value) = 0;
    virtual void SetSJYRQQ(DateTime value) = 0;
    virtual void SetJDGJDQ(const std::string& value) = 0;
    virtual void SetJDXX(const std::string& value) = 0;
    virtual void SetSJYRQZ(DateTime value) = 0;
    virtual void SetJYZZRQ(DateTime value) = 0;
    // The birth date from a resident identity card number; -1 for another document.
    virtual int RefreshCSNY() = 0;
};

class IKWO_ZXFJKC_ZNJYManager : public virtual IKWO_ZXFJKC_Manager {
  public:
    KWO_INTERFACE("{3DD7E16E-C286-4042-ACC7-2B0DD6837A58}");
    using Base = IKWO_ZXFJKC_Manager;
    // The row's validity period in year `bsnd` from its stage, dates and the child's birth.
    virtual void CalcMXItemKCYXQQZ(const std::string& bsnd, IKWO_ZXFJKC_ZNJYMXB* row) = 0;
};

// The registered manager, made and registered on first use. Throws ServiceUnavailable with
// "创建子女教育支出管理接口失败！".
IKWO_ZXFJKC_ZNJYManager* GetKWO_ZXFJKC_ZNJYManager();

class TKWO_ZXFJKC_ZNJYMXB : public Extends<TKWO_ZXFJKC_ZNJYMXB, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_ZNJYMXB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_ZNJYMXB;
    TKWO_ZXFJKC_ZNJYMXB();
    std::string GetGX() override { return GX_; }
    std::string GetZNXM() override { return ZNXM_; }
    std::string GetZNZZLX() override { return ZNZZLX_; }
    std::string GetZNZZHM() override { return ZNZZHM_; }
    DateTime GetZNCSNY() override { return ZNCSNY_; }
    std::string GetZNGJDQ() override { return ZNGJDQ_; }
    Amount GetFPBL() override { return FPBL_; }
    std::string GetSJYJD() override { return SJYJD_; }
    DateTime GetSJYRQQ() override { return SJYRQQ_; }
    std::string GetJDGJDQ() override { return JDGJDQ_; }
    std::string GetJDXX() override { return JDXX_; }
    DateTime GetSJYRQZ() override { return SJYRQZ_; }
    DateTime GetJYZZRQ() override { return JYZZRQ_; }
    void SetGX(const std::string& value) override { GX_ = value; }
    void SetZNXM(const std::string& value) override { ZNXM_ = value; }
    void SetZNZZLX(const std::string& value) override { ZNZZLX_ = value; }
    void SetZNZZHM(const std::string& value) override { ZNZZHM_ = value; }
    void SetZNCSNY(DateTime value) override { ZNCSNY_ = value; }
    void SetZNGJDQ(const std::string& value) override { ZNGJDQ_ = value; }
    void SetFPBL(Amount value) override { FPBL_ = value; }
    void SetSJYJD(const std::string& value) override { SJYJD_ = value; }
    void SetSJYRQQ(DateTime value) override { SJYRQQ_ = value; }
    void SetJDGJDQ(const std::string& value) override { JDGJDQ_ = value; }
    void SetJDXX(const std::string& value) override { JDXX_ = value; }
    void SetSJYRQZ(DateTime value) override { SJYRQZ_ = value; }
    void SetJYZZRQ(DateTime value) override { JYZZRQ_ = value; }
    int RefreshCSNY() override;
    // The digest of kind, year, child and stage (the bureau's rows keep theirs).
    std::string GetTMZY() override;
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZNJYMXB"; }

  protected:
    Ref<IKWO_ZXFJKC_Base> NewSame() override { return Ref<IKWO_ZXFJKC_Base>(new TKWO_ZXFJKC_ZNJYMXB); }

  private:
    int CheckFields(const std::string& p, std::string& message);

    std::string GX_, ZNXM_, ZNZZLX_, ZNZZHM_;
    DateTime ZNCSNY_ = DateTime::NoDate();
    std::string ZNGJDQ_, SJYJD_;
    DateTime SJYRQQ_, SJYRQZ_, JYZZRQ_;
    std::string JDGJDQ_, JDXX_;
    Amount FPBL_ = Amount::FromYuan(100);
};

class TKWO_ZXFJKC_ZNJYZB : public TKWO_ZXFJKC_SBZB {
  public:
    TKWO_ZXFJKC_ZNJYZB();
    int Verify(const std::string& params) override;
    // Per child (document kind and number), the month amounts joined into periods.
    int SaveZXFJKCJE(bool ownTransaction) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZNJYZB"; }
    // Appends one child's periods for `months` (ascending) to `periods`.
    int InitKCJEWithMonth(const std::vector<AmountRow>& rows, const TKcMonthArray& months,
                          TKCJEXXArray& periods);

  protected:
    Ref<IKWO_ZXFJKC_SBMXB> NewRow() override;
    Ref<IKWO_ZXFJKC_Base> NewSame() override { return Ref<IKWO_ZXFJKC_Base>(new TKWO_ZXFJKC_ZNJYZB); }
};

class TKWO_ZXFJKC_ZNJYManager
    : public Extends<TKWO_ZXFJKC_ZNJYManager, TKWO_ZXFJKC_Manager, IKWO_ZXFJKC_ZNJYManager> {
  public:
    TKWO_ZXFJKC_ZNJYManager() : Extends(ZNJYKind()) {}
    Ref<IKWO_ZXFJKC_SBZB> NewSBZB() override { return Ref<IKWO_ZXFJKC_SBZB>(new TKWO_ZXFJKC_ZNJYZB); }
    Ref<IKWO_ZXFJKC_SBMXB> NewSBMXB() override { return Ref<IKWO_ZXFJKC_SBMXB>(new TKWO_ZXFJKC_ZNJYMXB); }
    Ref<IKWO_ZXFJKC_SBZBItems> NewSBZBItems() override {
        return Ref<IKWO_ZXFJKC_SBZBItems>(new TKWO_ZXFJKC_SBZBItems);
    }
    Ref<IKWO_ZXFJKC_SBMXBItems> NewSBMXBItems() override {
        return Ref<IKWO_ZXFJKC_SBMXBItems>(new TKWO_ZXFJKC_SBMXBItems);
    }
    void CalcMXItemKCYXQQZ(const std::string& bsnd, IKWO_ZXFJKC_ZNJYMXB* row) override;
};

}  // namespace kwo
