#pragma once
// The restricted-stock transfer row (XSGZRItemIntf.h) over the published properties that the item
// manager stores in KWO_FLSD_XSGZRSDB, columns named like the properties.

#include <cstdint>
#include <string>

#include "stock/items/XSGZRItemIntf.h"

namespace kwo {

class TKWO_FLSD_XSGItem : public Extends<TKWO_FLSD_XSGItem, TBusinessObject, IKWO_FLSD_XSGItem> {
    KWO_PUBLISHED()
  public:
    // `shared`: the class's property list a manager read once (may be null).
    explicit TKWO_FLSD_XSGItem(const PropList* shared = nullptr);

    KWO_FLSD_XSG_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_OVERRIDE_GET, KWO_FIELD_SKIP)
    std::string GetWYID() override { return RowId(); }
    void SetWYID(const std::string& value) override {
        WYID_ = value;
        idGiven_ = true;
    }
    double GetMGJSJG() override { return static_cast<double>(mgjsjgMicros_) / kPriceScale; }
    void SetMGJSJG(double value) override;

    Ref<INsrItem> GetNsrInfo() override;
    void SetNsrInfo(INsrItem* nsr) override;
    void SetNsrInfoProc(NsrFinder finder) override { finder_ = std::move(finder); }

    std::string GetExtParams() override { return extParams_; }
    void SetExtParams(const std::string& params) override { extParams_ = params; }
    std::string GetExtParam(const std::string& key) override;
    void SetExtParam(const std::string& key, const std::string& value) override;

    Ref<IErrorInfo> GetLastError() override { return lastError_; }
    int Verify(std::string& propName) override;
    int CalcTax(const std::string& params) override;

  protected:
    virtual int CalcTax_HS(const std::string& params);

  private:
    static constexpr int64_t kPriceScale = 1000000;  // MGJSJG in millionths
    // Published forms of the price: a double rounded to six decimals.
    double PublishedMGJSJG() const { return static_cast<double>(mgjsjgMicros_) / kPriceScale; }
    // The checks; throws on a fault inside them.
    int DoVerify(std::string& propName);

    KWO_FLSD_XSG_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_MEMBER, KWO_FIELD_MEMBER)
    // The row id is made at its first reading: a row read from the database takes its stored id
    // before that, and a page of stored rows then costs no random numbers.
    std::string RowId() const;
    mutable std::string WYID_;
    mutable bool idGiven_ = false;
    int64_t mgjsjgMicros_ = 0;

    std::string extParams_;
    Ref<IErrorInfo> lastError_;
    Ref<INsrItem> nsr_;
    bool nsrTried_ = false;
    NsrFinder finder_;
};

}  // namespace kwo
