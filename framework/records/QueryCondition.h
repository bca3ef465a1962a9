#pragma once
// The payee filter that screens hand to the business services; every item manager's condition
// extends it. A new condition filters nothing.
//
// No-filter values: texts empty, PreciseQuery false, NSRZT, SFGY and XB -1, the yes/no/any byte filters
// (SFJCLSGL, SFGDTZZ, OtherFlag, SFWJR) 255, AGE_Q 0 and AGE_Z 300, RZZT and SBZT the text "-1".
// A derived condition overrides ResetCondition for its own filters and calls it from its constructor.

#include <cstdint>
#include <string>

#include "framework/module/BusinessObject.h"

namespace kwo {

// "Any" of the byte filters.
inline constexpr uint8_t kAnyFlag = 255;

class IQueryCondition : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{A60B6756-25DD-4012-8658-1EE92A04E926}");
    using Base = IBusinessObject;

    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetGJ() = 0;
    virtual std::string GetTag() = 0;
    virtual bool GetPreciseQuery() = 0;
    virtual int GetNSRZT() = 0;
    virtual uint8_t GetSFJCLSGL() = 0;
    virtual uint8_t GetSFGDTZZ() = 0;
    virtual int GetSFGY() = 0;
    virtual uint8_t GetOtherFlag() = 0;
    virtual uint8_t GetSFWJR() = 0;
    virtual int GetXB() = 0;
    virtual int GetAGE_Q() = 0;
    virtual int GetAGE_Z() = 0;
    virtual std::string GetGH_Q() = 0;
    virtual std::string GetGH_Z() = 0;
    virtual void SetGH(const std::string& value) = 0;
    virtual void SetXM(const std::string& value) = 0;
    virtual void SetZZLX(const std::string& value) = 0;
    virtual void SetZZHM(const std::string& value) = 0;
    virtual void SetGJ(const std::string& value) = 0;
    virtual void SetTag(const std::string& value) = 0;
    virtual void SetPreciseQuery(bool value) = 0;
    virtual void SetNSRZT(int value) = 0;
    virtual void SetSFJCLSGL(uint8_t value) = 0;
    virtual void SetSFGDTZZ(uint8_t value) = 0;
    virtual void SetSFGY(int value) = 0;
    virtual void SetOtherFlag(uint8_t value) = 0;
    virtual void SetSFWJR(uint8_t value) = 0;
    virtual void SetXB(int value) = 0;
    virtual void SetAGE_Q(int value) = 0;
    virtual void SetAGE_Z(int value) = 0;
    virtual void SetGH_Q(const std::string& value) = 0;
    virtual void SetGH_Z(const std::string& value) = 0;
    // Every filter to its no-filter value; LBBH keeps its value.
    virtual void ResetCondition() = 0;
    virtual std::string GetLBBH() = 0;
    virtual void SetLBBH(const std::string& value) = 0;
    virtual std::string GetGXSJ_Q() = 0;
    virtual void SetGXSJ_Q(const std::string& value) = 0;
    virtual std::string GetGXSJ_Z() = 0;
    virtual void SetGXSJ_Z(const std::string& value) = 0;
    virtual std::string GetRZZT() = 0;
    virtual std::string GetSBZT() = 0;
    virtual std::string GetNSRSBH() = 0;
    virtual void SetNSRSBH(const std::string& value) = 0;
    virtual void SetRZZT(const std::string& value) = 0;
    virtual void SetSBZT(const std::string& value) = 0;
};

class TQueryCondition : public Extends<TQueryCondition, TBusinessObject, IQueryCondition> {
    KWO_PUBLISHED()
  public:
    TQueryCondition() { TQueryCondition::ResetCondition(); }

    std::string GetGH() override { return GH_; }
    std::string GetXM() override { return XM_; }
    std::string GetZZLX() override { return ZZLX_; }
    std::string GetZZHM() override { return ZZHM_; }
    std::string GetGJ() override { return GJ_; }
    std::string GetTag() override { return Tag_; }
    bool GetPreciseQuery() override { return PreciseQuery_; }
    int GetNSRZT() override { return NSRZT_; }
    uint8_t GetSFJCLSGL() override { return SFJCLSGL_; }
    uint8_t GetSFGDTZZ() override { return SFGDTZZ_; }
    int GetSFGY() override { return SFGY_; }
    uint8_t GetOtherFlag() override { return OtherFlag_; }
    uint8_t GetSFWJR() override { return SFWJR_; }
    int GetXB() override { return XB_; }
    int GetAGE_Q() override { return AGE_Q_; }
    int GetAGE_Z() override { return AGE_Z_; }
    std::string GetGH_Q() override { return GH_Q_; }
    std::string GetGH_Z() override { return GH_Z_; }
    void SetGH(const std::string& value) override { GH_ = value; }
    void SetXM(const std::string& value) override { XM_ = value; }
    void SetZZLX(const std::string& value) override { ZZLX_ = value; }
    void SetZZHM(const std::string& value) override { ZZHM_ = value; }
    void SetGJ(const std::string& value) override { GJ_ = value; }
    void SetTag(const std::string& value) override { Tag_ = value; }
    void SetPreciseQuery(bool value) override { PreciseQuery_ = value; }
    void SetNSRZT(int value) override { NSRZT_ = value; }
    void SetSFJCLSGL(uint8_t value) override { SFJCLSGL_ = value; }
    void SetSFGDTZZ(uint8_t value) override { SFGDTZZ_ = value; }
    void SetSFGY(int value) override { SFGY_ = value; }
    void SetOtherFlag(uint8_t value) override { OtherFlag_ = value; }
    void SetSFWJR(uint8_t value) override { SFWJR_ = value; }
    void SetXB(int value) override { XB_ = value; }
    void SetAGE_Q(int value) override { AGE_Q_ = value; }
    void SetAGE_Z(int value) override { AGE_Z_ = value; }
    void SetGH_Q(const std::string& value) override { GH_Q_ = value; }
    void SetGH_Z(const std::string& value) override { GH_Z_ = value; }
    void ResetCondition() override;
    std::string GetLBBH() override { return LBBH_; }
    void SetLBBH(const std::string& value) override { LBBH_ = value; }
    std::string GetGXSJ_Q() override { return GXSJ_Q_; }
    void SetGXSJ_Q(const std::string& value) override { GXSJ_Q_ = value; }
    std::string GetGXSJ_Z() override { return GXSJ_Z_; }
    void SetGXSJ_Z(const std::string& value) override { GXSJ_Z_ = value; }
    std::string GetRZZT() override { return RZZT_; }
    std::string GetSBZT() override { return SBZT_; }
    std::string GetNSRSBH() override { return NSRSBH_; }
    void SetNSRSBH(const std::string& value) override { NSRSBH_ = value; }
    void SetRZZT(const std::string& value) override { RZZT_ = value; }
    void SetSBZT(const std::string& value) override { SBZT_ = value; }

  private:
    std::string GH_;
    std::string GH_Q_;
    std::string GH_Z_;
    std::string XM_;
    std::string ZZLX_;
    std::string ZZHM_;
    bool PreciseQuery_ = false;
    std::string GJ_;
    std::string Tag_;
    std::string LBBH_;
    int NSRZT_ = 0;
    uint8_t SFJCLSGL_ = 0;
    uint8_t SFGDTZZ_ = 0;
    int SFGY_ = 0;
    uint8_t OtherFlag_ = 0;
    uint8_t SFWJR_ = 0;
    int XB_ = 0;
    int AGE_Q_ = 0;
    int AGE_Z_ = 0;
    std::string GXSJ_Q_;
    std::string GXSJ_Z_;
    std::string RZZT_;
    std::string SBZT_;
    std::string NSRSBH_;
};

}  // namespace kwo
