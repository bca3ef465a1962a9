#pragma once
// The earlier periods' cumulative figures of the tax year, per payee and income item: income, tax-exempt
// income, deductions, reliefs and tax already withheld before the current income month. They come from
// the bureau (service J078) or from the client's own results of the previous month, are kept in
// KWO_YKYJ_WYLJB (one income month per agent) and are what cumulative withholding adds to the month.
//
// Results: 0 success, -1 failure with the reason in GetErrorInfo. A download that found no records
// answers 0 with a notice for the user in the error record (code 1). No call throws.

#include <string>

#include "framework/accessors/CacheCell.h"
#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/module/Trace.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/records/TypedItems.h"
#include "framework/services/ProgressViewIntf.h"
#include "withholding/calc/formulas/CalcPublicIntf.h"

namespace kwo {

// Where the earlier periods' figures come from. The member names are the texts of the setting
// "TaxBaseSource" and of the callers.
enum class TTaxBaseSource : int { tbsLocal = 0, tbsOnline = 1 };

inline const char* TaxBaseSourceName(TTaxBaseSource source) {
    return source == TTaxBaseSource::tbsOnline ? "tbsOnline" : "tbsLocal";
}

// The fields of an earlier-period record (framework/module/RecordFields.h), in the order of its properties.
// clang-format off
#define KWO_YKYJ_PREVIOUS_FIELDS(X) \
    X(SDXM, TEXT)                   \
    X(SRE, MONEY)                   \
    X(MSSR, MONEY)                  \
    X(ZXKC, MONEY)                  \
    X(ZXFJKC, MONEY)                \
    X(QTKC, MONEY)                  \
    X(JMSE, MONEY)                  \
    X(YKJSE, MONEY)                 \
    X(GXBZ, UINT)                   \
    X(ZNJYZC, MONEY)                \
    X(SYLRZC, MONEY)                \
    X(ZFDKLXZC, MONEY)              \
    X(ZFZJZC, MONEY)                \
    X(JXJYZC, MONEY)                \
    X(ZYKCDJZE, MONEY)              \
    X(FY, MONEY)
// clang-format on

// One earlier-period record: the cumulative figures of a payee and income item before the month.
// Agent, month and payee come from the calculation records' base: the payee id is the payee's, and
// writing an id looks the payee up among the agent's payees (an unknown id leaves none).
class IYKYJPreviousTaxItem : public virtual IYKYJCalcBase {
  public:
    KWO_INTERFACE("{68D24273-2481-42EC-B468-E71C195473B9}");
    using Base = IYKYJCalcBase;

    // GXBZ is 1 when the record changed with the last fetch; the calculation recomputes its payee and
    // resets it.
    KWO_YKYJ_PREVIOUS_FIELDS(KWO_FIELD_ABSTRACT)
    // Every published property equal as text, letter case ignored (GXBZ, KJYWRID and SDYF included);
    // false for null, true for the same object.
    virtual bool Equals(IYKYJPreviousTaxItem* other) = 0;
};

// A list of earlier-period records, indexed by payee id and income item. Of two records with the same
// key the later one is found.
class IYKYJPreviousTaxItems : public virtual IItems {
  public:
    KWO_INTERFACE("{0E5B7A43-6C1D-4F3A-9B2E-8D4C7A1F6E29}");
    using Base = IItems;

    KWO_ITEMS_ABSTRACT(PreviousTaxItem, IYKYJPreviousTaxItem)
    KWO_ITEMS_ADD_ABSTRACT(PreviousTaxItem, IYKYJPreviousTaxItem)
    // A new list of the payee's records (payee id compared without regard to case).
    virtual Ref<IYKYJPreviousTaxItems> GetNsrItems(const std::string& nsrid) = 0;
    // As GetNsrItems, only the wage-family items (those the income-item dictionary does not list as
    // outside the wages).
    virtual Ref<IYKYJPreviousTaxItems> GetNsrWageItems(const std::string& nsrid) = 0;
    virtual Ref<IYKYJPreviousTaxItem> FindItem(const std::string& nsrid, const std::string& sdxm) = 0;
    // Exact key; -1 when absent.
    virtual int IndexOfItem(const std::string& nsrid, const std::string& sdxm) = 0;
};

class IYKYJPreviousTaxManager : public virtual IInterface {
  public:
    KWO_INTERFACE("{3B83108F-6F1A-40AA-857B-951B44250C2D}");

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The stored records of the current income month into `items` (made when empty, else cleared).
    virtual int LoadData(Ref<IYKYJPreviousTaxItems>& items, IProgressView* progress) = 0;
    // As LoadData, only the records whose payee id lies from `first` to `last` (both included, the
    // texts ordered byte by byte as the database orders them), in the order of payee and income item:
    // a month run reads them block by block with its payees.
    virtual int LoadPayeeRange(Ref<IYKYJPreviousTaxItems>& items, const std::string& first,
                               const std::string& last) = 0;
    // Fetches the records from `source` ("tbsOnline", "tbsLocal", anything else: the setting), stores
    // them in place of the agent's earlier records and hands them out in `items`. Nothing to fetch in
    // January (0 and an empty list).
    virtual int Download(const std::string& source, Ref<IYKYJPreviousTaxItems>& items,
                         IProgressView* progress) = 0;
    // True when the table holds a record of the agent for the current income month.
    virtual bool HasCurrentDataDownloaded() = 0;
    // The stored sum of "SRE" or "MSSR" of an income item ("0100": every wage-family item); 0 for an
    // item without records. False for another field name.
    virtual bool Summary(const std::string& sdxm, const std::string& field, Amount& amount) = 0;
    virtual TTaxBaseSource GetTaxBaseSource() = 0;
    virtual void SetTaxBaseSource(TTaxBaseSource source) = 0;
    // The setting "TaxBaseSource" is read afresh at the next question.
    virtual void ResetTaxBaseSource() = 0;
    // Downloads from `source` and tells whether any record differs from the stored one.
    virtual int HasTaxBaseChanged(const std::string& source, bool& changed, IProgressView* progress) = 0;

    // The months of the year before the current one that the stored records lack although the agent's
    // own data say they count: from the bureau ("tbsOnline", or the setting for any other text), the
    // months declared here and the months of a payee's income here that the bureau did not answer; from
    // the previous month's own results, every month not declared since the first month with data.
    // 0 with `missing` naming them ("1月至3月、5月"; empty when none) and, when there are some, the
    // notice in the error record that names them and the ways out; -1 on failure. Empty once the clerk
    // confirmed for the current month that the agent is newly registered.
    virtual int CheckEarlierPeriods(const std::string& source, std::string& missing) = 0;
    // The clerk's word that the agent is newly registered: the current month goes on without the months
    // CheckEarlierPeriods names (kept in the agent's settings).
    virtual void ConfirmNewAgent() = 0;
};

// The manager cannot be had from the service factory.
inline constexpr const char* kPreviousTaxManagerUnavailableText =
    "创建预扣预缴往月累计数据下载管理接口失败！";

// The module's cached manager: found in the service factory, else created by its GUID and registered;
// null (with "[YKYJPreviousTaxManager]" and the reason in the trace) when it cannot be had. Inline, so
// that a caller needs no link to the manager's library and each module keeps its own cell.
inline Ref<IYKYJPreviousTaxManager> GetYKYJPreviousTaxManager() noexcept {
    static CacheCell<IYKYJPreviousTaxManager> cell;
    try {
        return Ref<IYKYJPreviousTaxManager>(
            GetCachedService(cell.service, "创建预扣预缴往月累计数据下载管理接口失败！"));
    } catch (const std::exception& e) {
        TraceError(std::string("[YKYJPreviousTaxManager]") + e.what());
    } catch (...) {
    }
    return {};
}

}  // namespace kwo
