#pragma once
// The deduction sub-records that a withholding row owns and publishes: special deductions (BQZXKC),
// special additional deductions of the period or of the year (BQZXFJKC, LJZXFJKC) and the other
// deductions with the basic deduction (BQQTKC). Table columns reach their amounts through dotted paths
// on the row ("BQQTKC.NJ"). Setters store what they get; the rows' checks judge the amounts.

#include "framework/module/BusinessObject.h"

namespace kwo {

class IKWO_YKYJ_BQZXKC : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{3BC36A65-C5CB-46E1-B9FA-5F4B8D71FD04}");
    using Base = IBusinessObject;
    virtual Amount GetJBYLAOBXF() = 0;
    virtual Amount GetJBYLBXF() = 0;
    virtual Amount GetSYBXF() = 0;
    virtual Amount GetZFGJJ() = 0;
    virtual Amount GetBQZXKCHJ() = 0;
    virtual void SetJBYLAOBXF(Amount value) = 0;
    virtual void SetJBYLBXF(Amount value) = 0;
    virtual void SetSYBXF(Amount value) = 0;
    virtual void SetZFGJJ(Amount value) = 0;
    virtual void ResetValues() = 0;
};

class IKWO_YKYJ_BQZXFJKC : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{0270CD89-81C9-410F-AF26-77F1772B904A}");
    using Base = IBusinessObject;
    virtual Amount GetZNJYZC() = 0;
    virtual Amount GetDBYLZC() = 0;
    virtual Amount GetJXJYZC() = 0;
    virtual Amount GetZFDKLXZC() = 0;
    virtual Amount GetZFZJZC() = 0;
    virtual Amount GetBQZXFJKCHJ() = 0;
    virtual Amount GetSYLRZC() = 0;
    virtual void SetZNJYZC(Amount value) = 0;
    virtual void SetDBYLZC(Amount value) = 0;
    virtual void SetJXJYZC(Amount value) = 0;
    virtual void SetZFDKLXZC(Amount value) = 0;
    virtual void SetZFZJZC(Amount value) = 0;
    virtual void SetSYLRZC(Amount value) = 0;
    virtual void ResetValues() = 0;
};

class IKWO_YKYJ_BQQTKC : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{FBC871F7-2384-4EDD-B480-1FCC711469D2}");
    using Base = IBusinessObject;
    virtual Amount GetNJ() = 0;
    virtual Amount GetSYJKBX() = 0;
    virtual Amount GetSYYLBX() = 0;
    virtual Amount GetQT() = 0;
    virtual Amount GetJCFY() = 0;
    virtual bool GetTJJCFY() = 0;
    virtual Amount GetBQQTKCHJ() = 0;
    virtual void SetNJ(Amount value) = 0;
    virtual void SetSYJKBX(Amount value) = 0;
    virtual void SetSYYLBX(Amount value) = 0;
    virtual void SetQT(Amount value) = 0;
    virtual void SetJCFY(Amount value) = 0;
    virtual void SetTJJCFY(bool value) = 0;
    // Every amount but JCFY to 0; JCFY and TJJCFY keep their values.
    virtual void ResetValues() = 0;
    virtual Amount GetYXKCDSF() = 0;
    virtual Amount GetZYCB() = 0;
    virtual void SetYXKCDSF(Amount value) = 0;
    virtual void SetZYCB(Amount value) = 0;
};

class TKWO_YKYJ_BQZXKC : public Extends<TKWO_YKYJ_BQZXKC, TBusinessObject, IKWO_YKYJ_BQZXKC> {
    KWO_PUBLISHED()
  public:
    Amount GetJBYLAOBXF() override { return JBYLAOBXF_; }
    Amount GetJBYLBXF() override { return JBYLBXF_; }
    Amount GetSYBXF() override { return SYBXF_; }
    Amount GetZFGJJ() override { return ZFGJJ_; }
    Amount GetBQZXKCHJ() override { return Total(); }
    void SetJBYLAOBXF(Amount value) override { JBYLAOBXF_ = value; }
    void SetJBYLBXF(Amount value) override { JBYLBXF_ = value; }
    void SetSYBXF(Amount value) override { SYBXF_ = value; }
    void SetZFGJJ(Amount value) override { ZFGJJ_ = value; }
    void ResetValues() override;

  private:
    Amount Total() const { return JBYLAOBXF_ + JBYLBXF_ + SYBXF_ + ZFGJJ_; }

    Amount JBYLAOBXF_;
    Amount JBYLBXF_;
    Amount SYBXF_;
    Amount ZFGJJ_;
};

class TKWO_YKYJ_BQZXFJKC : public Extends<TKWO_YKYJ_BQZXFJKC, TBusinessObject, IKWO_YKYJ_BQZXFJKC> {
    KWO_PUBLISHED()
  public:
    Amount GetZNJYZC() override { return ZNJYZC_; }
    Amount GetDBYLZC() override { return DBYLZC_; }
    Amount GetJXJYZC() override { return JXJYZC_; }
    Amount GetZFDKLXZC() override { return ZFDKLXZC_; }
    Amount GetZFZJZC() override { return ZFZJZC_; }
    Amount GetBQZXFJKCHJ() override { return Total(); }
    Amount GetSYLRZC() override { return SYLRZC_; }
    void SetZNJYZC(Amount value) override { ZNJYZC_ = value; }
    void SetDBYLZC(Amount value) override { DBYLZC_ = value; }
    void SetJXJYZC(Amount value) override { JXJYZC_ = value; }
    void SetZFDKLXZC(Amount value) override { ZFDKLXZC_ = value; }
    void SetZFZJZC(Amount value) override { ZFZJZC_ = value; }
    void SetSYLRZC(Amount value) override { SYLRZC_ = value; }
    void ResetValues() override;

  private:
    Amount Total() const { return ZNJYZC_ + DBYLZC_ + JXJYZC_ + SYLRZC_ + ZFDKLXZC_ + ZFZJZC_; }

    Amount ZNJYZC_;
    Amount DBYLZC_;
    Amount JXJYZC_;
    Amount SYLRZC_;
    Amount ZFDKLXZC_;
    Amount ZFZJZC_;
};

class TKWO_YKYJ_BQQTKC : public Extends<TKWO_YKYJ_BQQTKC, TBusinessObject, IKWO_YKYJ_BQQTKC> {
    KWO_PUBLISHED()
  public:
    Amount GetNJ() override { return NJ_; }
    Amount GetSYJKBX() override { return SYJKBX_; }
    Amount GetSYYLBX() override { return SYYLBX_; }
    Amount GetQT() override { return QT_; }
    Amount GetJCFY() override { return JCFY_; }
    bool GetTJJCFY() override { return TJJCFY_; }
    Amount GetBQQTKCHJ() override { return Total(); }
    void SetNJ(Amount value) override { NJ_ = value; }
    void SetSYJKBX(Amount value) override { SYJKBX_ = value; }
    void SetSYYLBX(Amount value) override { SYYLBX_ = value; }
    void SetQT(Amount value) override { QT_ = value; }
    void SetJCFY(Amount value) override { JCFY_ = value; }
    void SetTJJCFY(bool value) override { TJJCFY_ = value; }
    void ResetValues() override;
    Amount GetYXKCDSF() override { return YXKCDSF_; }
    Amount GetZYCB() override { return ZYCB_; }
    void SetYXKCDSF(Amount value) override { YXKCDSF_ = value; }
    void SetZYCB(Amount value) override { ZYCB_ = value; }

  private:
    Amount Total() const {
        Amount sum = NJ_ + QT_ + SYJKBX_ + SYYLBX_ + YXKCDSF_ + ZYCB_;
        return TJJCFY_ ? sum + JCFY_ : sum;
    }

    Amount NJ_;
    Amount SYJKBX_;
    Amount SYYLBX_;
    Amount QT_;
    Amount JCFY_;
    bool TJJCFY_ = false;
    Amount YXKCDSF_;
    Amount ZYCB_;
};

}  // namespace kwo
