#pragma once
// The assessment-information service: what the tax office assessed for the current enterprise (levy
// method, rate, amount, declaration frequency) and its investors (share, identity), the business-income
// rate tables, and the tax the investors prepaid and their previous year's income. DownloadHDXX fetches
// it from the bureau and stores it for the agent; every other operation reads the stored state.
//
// Dates of a period are "yyyy-MM-dd" texts. A record or list that does not exist is an empty Ref. No
// call throws.

#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/core/Interface.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

// The enterprise's assessment for one validity range.
class IQYHDXXItem : public virtual IInterface {
  public:
    KWO_INTERFACE("{3C1D2B6E-5F0A-4E3B-9A1C-6D2E4F7A8B01}");
    virtual int GetID() = 0;
    virtual int GetQYLX() = 0;            // 3 partnership, 2 sole proprietorship, 0 household, else other
    virtual int GetZSFS() = 0;            // levy method; 100 is the special value of the declarations
    virtual Amount GetHDSL() = 0;         // assessed rate, a fraction
    virtual Amount GetHDSE() = 0;         // assessed amount
    virtual std::string GetAJSBZ() = 0;   // declaration frequency "1" to "4"
    virtual std::string GetSBQXDM() = 0;  // period code: "08" quarterly, "09" half-yearly, else monthly
    virtual std::string GetYXQQ() = 0;
    virtual std::string GetYXQZ() = 0;
    // A field by its name: "QYLX" gives the enterprise type's name, the others their text.
    virtual std::string GetFieldText(const std::string& name) = 0;
};

// One investor of the assessment.
class ITZZXXItem : public virtual IInterface {
  public:
    KWO_INTERFACE("{3C1D2B6E-5F0A-4E3B-9A1C-6D2E4F7A8B02}");
    virtual std::string GetXM() = 0;
    virtual int GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual Amount GetFPBL() = 0;  // distribution ratio in per cent
    virtual std::string GetNSRSBH() = 0;
    virtual std::string GetDJXH() = 0;
    virtual std::string GetNSRDAH() = 0;
    virtual std::string GetGJDM() = 0;  // country code
    virtual std::string GetGJ() = 0;    // country name
    virtual std::string GetYXQQ() = 0;
    virtual std::string GetYXQZ() = 0;
    // The key of the prepaid-tax and previous-year lists: "<ZZLX>|<ZZHM>".
    virtual std::string GetKey() = 0;
};

class ITZZXXItems : public virtual IInterface {
  public:
    KWO_INTERFACE("{3C1D2B6E-5F0A-4E3B-9A1C-6D2E4F7A8B03}");
    virtual int GetCount() = 0;
    virtual Ref<ITZZXXItem> GetItem(int index) = 0;
};

// An assessment: its enterprise record (empty when there is none) and its investors.
class IHDXXInfo : public virtual IInterface {
  public:
    KWO_INTERFACE("{3C1D2B6E-5F0A-4E3B-9A1C-6D2E4F7A8B04}");
    virtual Ref<IQYHDXXItem> GetQYHDXXItem() = 0;
    virtual Ref<ITZZXXItems> GetTZZXXItems() = 0;
};

// One bracket of a rate table: the income above XX up to SX (0: no upper bound).
class ISLXXItemValue : public virtual IInterface {
  public:
    KWO_INTERFACE("{3C1D2B6E-5F0A-4E3B-9A1C-6D2E4F7A8B05}");
    virtual Amount GetSL() = 0;  // a fraction
    virtual Amount GetSSKCS() = 0;
    virtual Amount GetXX() = 0;
    virtual Amount GetSX() = 0;
};

class ISLXXItem : public virtual IInterface {
  public:
    KWO_INTERFACE("{3C1D2B6E-5F0A-4E3B-9A1C-6D2E4F7A8B06}");
    virtual int GetCount() = 0;
    virtual Ref<ISLXXItemValue> GetValue(int index) = 0;
    // The bracket that holds the amount; an amount of 0 or less is in the first.
    virtual Ref<ISLXXItemValue> FindValue(Amount amount) = 0;
};

// Tax an investor prepaid: JE1 prepaid by the ordinary declarations of the year, JE2 prepaid by
// corrections, JE3 the enterprise's prepaid total before its distribution, JE4 what other enterprises
// withheld, JE5 the paid difference of an earlier correction.
class IPrepaidTax : public virtual IInterface {
  public:
    KWO_INTERFACE("{3C1D2B6E-5F0A-4E3B-9A1C-6D2E4F7A8B07}");
    virtual Amount GetJE(int n) = 0;  // n from 1 to 5
};

class IPrepaidTaxList : public virtual IInterface {
  public:
    KWO_INTERFACE("{3C1D2B6E-5F0A-4E3B-9A1C-6D2E4F7A8B08}");
    virtual Ref<IPrepaidTax> Find(const std::string& key) = 0;
};

class ILastYearIncomeList : public virtual IInterface {
  public:
    KWO_INTERFACE("{3C1D2B6E-5F0A-4E3B-9A1C-6D2E4F7A8B09}");
    // False when the investor has no entry.
    virtual bool Find(const std::string& key, Amount& income) = 0;
};

class IHDXXManager : public virtual IInterface {
  public:
    KWO_INTERFACE("{7E33E115-FCD3-4ED8-ACCD-E2B8EE21F45E}");
    // 0, or -1 with the reason in the error record (code 1).
    virtual int DownloadHDXX(IProgressView* progress) = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The assessment valid today, else the latest one.
    virtual Ref<IHDXXInfo> GetCurrentHDXX() = 0;
    // "yyyy-MM-dd hh:nn:ss" of the last download; empty before the first.
    virtual std::string GetLastUpdateTime() = 0;
    // The assessment whose validity meets the period, with the investors valid in it.
    virtual Ref<IHDXXInfo> GetEnterpriseHDXX(const std::string& start, const std::string& end) = 0;
    // The investor's latest assessment row.
    virtual Ref<ITZZXXItem> GetInvestorHDXX(int zzlx, const std::string& zzhm) = 0;
    virtual Ref<ITZZXXItems> GetInvestorHDXXList(const std::string& start, const std::string& end) = 0;
    // The rate table valid from `first` to `last`.
    virtual Ref<ISLXXItem> GetRateTable(DateTime first, DateTime last) = 0;
    virtual Ref<IPrepaidTaxList> GetPrepaidTaxList() = 0;
    virtual Ref<ILastYearIncomeList> GetLastYearIncomeList() = 0;
};

}  // namespace kwo
