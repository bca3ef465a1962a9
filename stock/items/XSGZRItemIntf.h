#pragma once
// One transfer of restricted shares by one payee in one income month, as its manager, declaration and
// documents see it: the payee's identity, the securities account and stock, the shares and the taxable
// price per share, the cost value and reasonable taxes and fees, and the income, taxable income and
// tax that CalcTax fills in.
//
// Amounts have four decimals; the price per share MGJSJG is kept to six, so the income (ZRGS × MGJSJG)
// is exact before its one rounding to four decimals. CalcTax and Verify answer 0 or -1 and never
// throw; a failure's code and message are in GetLastError, Verify's offending property in its out
// argument.

#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "withholding/items/PayeeRecord.h"

namespace kwo {

// The table of the rows, one row per transfer, keyed by agent and WYID.
inline constexpr const char* kXSGZRRowTable = "KWO_FLSD_XSGZRSDB";

class IKWO_FLSD_XSGItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{0FA6AA6E-7666-4ECF-A229-6B1BC250AD67}");
    using Base = IBusinessObject;

    virtual int GetKJYWRID() = 0;
    virtual std::string GetWYID() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZLXMC() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetGJ() = 0;
    virtual std::string GetGZDW() = 0;
    virtual DateTime GetQSRQ() = 0;
    virtual DateTime GetZZRQ() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetSDXM() = 0;
    virtual std::string GetKJYF() = 0;
    virtual std::string GetZQZH() = 0;
    virtual std::string GetGPMC() = 0;
    virtual std::string GetGPDM() = 0;
    // Six decimals.
    virtual double GetMGJSJG() = 0;
    virtual int GetZRGS() = 0;
    virtual Amount GetXSGYZ() = 0;
    virtual Amount GetSRE_CJ() = 0;
    virtual Amount GetSRE() = 0;
    virtual Amount GetHLSF() = 0;
    virtual Amount GetYZSFHJ() = 0;
    virtual Amount GetYNSSDE() = 0;
    // Percent: 20 means 20 %.
    virtual Amount GetSL() = 0;
    virtual Amount GetYNSE() = 0;
    virtual Amount GetJMSE() = 0;
    virtual Amount GetMSSD() = 0;
    virtual Amount GetKCJJCXMHJ() = 0;
    virtual Amount GetSJYNSE() = 0;
    virtual Amount GetMSXMHJ() = 0;

    virtual void SetKJYWRID(int value) = 0;
    virtual void SetWYID(const std::string& value) = 0;
    virtual void SetNSRID(const std::string& value) = 0;
    virtual void SetGH(const std::string& value) = 0;
    virtual void SetXM(const std::string& value) = 0;
    virtual void SetZZHM(const std::string& value) = 0;
    virtual void SetQSRQ(DateTime value) = 0;
    virtual void SetZZRQ(DateTime value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetSDXM(const std::string& value) = 0;
    virtual void SetKJYF(const std::string& value) = 0;
    virtual void SetZQZH(const std::string& value) = 0;
    virtual void SetGPMC(const std::string& value) = 0;
    virtual void SetGPDM(const std::string& value) = 0;
    // Rounded to six decimals.
    virtual void SetMGJSJG(double value) = 0;
    virtual void SetZRGS(int value) = 0;
    virtual void SetXSGYZ(Amount value) = 0;
    virtual void SetSRE(Amount value) = 0;
    virtual void SetHLSF(Amount value) = 0;
    virtual void SetYZSFHJ(Amount value) = 0;
    virtual void SetYNSE(Amount value) = 0;
    virtual void SetJMSE(Amount value) = 0;
    virtual void SetMSSD(Amount value) = 0;
    virtual void SetSJYNSE(Amount value) = 0;

    // The payee: the cached record, else (once, until SetNsrInfo) what the finder gives for NSRID.
    virtual Ref<INsrItem> GetNsrInfo() = 0;
    // A record: cached, and its identity copied into the row (ZZLXMC from the document-type
    // dictionary). Null: the cache and the tried lookup are forgotten; the row keeps its values.
    virtual void SetNsrInfo(INsrItem* nsr) = 0;
    virtual void SetNsrInfoProc(NsrFinder finder) = 0;

    // key=value marks of the manager, not stored.
    virtual std::string GetExtParams() = 0;
    virtual void SetExtParams(const std::string& params) = 0;
    virtual std::string GetExtParam(const std::string& key) = 0;
    virtual void SetExtParam(const std::string& key, const std::string& value) = 0;

    virtual Ref<IErrorInfo> GetLastError() = 0;
    // The checks in their order, stopping at the first that fails.
    virtual int Verify(std::string& propName) = 0;
    // The tax: income, subtotal, taxable income at 20 %, the tax to withhold after the reduction.
    virtual int CalcTax(const std::string& params) = 0;
};

}  // namespace kwo
