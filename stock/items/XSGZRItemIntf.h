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

#include "declaring/rows/PayeeRecord.h"
#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"

// The stored fields of a row (framework/module/RecordFields.h) in the order of its properties: X read
// and written, R only read (the payee's identity comes with SetNsrInfo, the figures with CalcTax), P
// only published and stored. WYID follows KJYWRID and the price per share MGJSJG follows GPDM; both are
// kept by hand. SL is a percent: 20 means 20 %.
// clang-format off
#define KWO_FLSD_XSG_FIELDS_A(X, R, P) X(KJYWRID, INT)
#define KWO_FLSD_XSG_FIELDS_B(X, R, P) \
    X(NSRID, TEXT)                     \
    X(GH, TEXT)                        \
    X(XM, TEXT)                        \
    R(ZZLX, TEXT)                      \
    R(ZZLXMC, TEXT)                    \
    X(ZZHM, TEXT)                      \
    R(GJ, TEXT)                        \
    R(GZDW, TEXT)                      \
    X(QSRQ, DATE)                      \
    X(ZZRQ, DATE)                      \
    X(SDYF, TEXT)                      \
    X(SDXM, TEXT)                      \
    P(SDZM, TEXT)                      \
    X(KJYF, TEXT)                      \
    P(GXBZ, INT)                       \
    P(SJLY, INT)                       \
    X(ZQZH, TEXT)                      \
    X(GPMC, TEXT)                      \
    X(GPDM, TEXT)
#define KWO_FLSD_XSG_FIELDS_C(X, R, P) \
    X(ZRGS, INT)                       \
    X(XSGYZ, MONEY)                    \
    R(SRE_CJ, MONEY)                   \
    X(SRE, MONEY)                      \
    X(HLSF, MONEY)                     \
    X(YZSFHJ, MONEY)                   \
    R(YNSSDE, MONEY)                   \
    R(SL, MONEY)                       \
    P(SSKCS, MONEY)                    \
    X(YNSE, MONEY)                     \
    X(JMSE, MONEY)                     \
    X(MSSD, MONEY)                     \
    R(KCJJCXMHJ, MONEY)                \
    P(YSBSRE, MONEY)                   \
    P(CBYNSE, MONEY)                   \
    X(SJYNSE, MONEY)                   \
    P(SFDY, INT)                       \
    R(MSXMHJ, MONEY)                   \
    P(BZ, TEXT)                        \
    P(XZCS, INT)
#define KWO_FLSD_XSG_FIELDS(X, R, P) \
    KWO_FLSD_XSG_FIELDS_A(X, R, P) KWO_FLSD_XSG_FIELDS_B(X, R, P) KWO_FLSD_XSG_FIELDS_C(X, R, P)
// clang-format on

namespace kwo {

// The table of the rows, one row per transfer, keyed by agent and WYID.
inline constexpr const char* kXSGZRRowTable = "KWO_FLSD_XSGZRSDB";

class IKWO_FLSD_XSGItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{0FA6AA6E-7666-4ECF-A229-6B1BC250AD67}");
    using Base = IBusinessObject;

    KWO_FLSD_XSG_FIELDS(KWO_FIELD_ABSTRACT, KWO_FIELD_ABSTRACT_GET, KWO_FIELD_SKIP)
    virtual std::string GetWYID() = 0;
    virtual void SetWYID(const std::string& value) = 0;
    // Six decimals.
    virtual double GetMGJSJG() = 0;
    // Rounded to six decimals.
    virtual void SetMGJSJG(double value) = 0;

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
