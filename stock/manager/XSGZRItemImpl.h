#pragma once
// The companions of the restricted-stock transfer row that its manager hands out: the row list, the
// list that turns the rows of an open query into rows page by page as far as a caller reaches, the
// map from a query's columns to row properties, the query condition with its two filters of its own,
// and the list of import errors.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/module/RecordFields.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "framework/records/TypedItems.h"
#include "framework/services/TesseraIntf.h"
#include "stock/items/XSGZRItemIntf.h"

namespace kwo {

class IKWO_FLSD_XSGItems : public virtual IItems {
  public:
    KWO_INTERFACE("{14577E3B-56A0-4D1B-B4F4-B78EC95031B7}");
    using Base = IItems;

    KWO_ITEMS_ABSTRACT(XSGItem, IKWO_FLSD_XSGItem)
    virtual bool GetIndexKeys() = 0;
    virtual void SetIndexKeys(bool on) = 0;
    // Appends the row; its index.
    virtual int AddItem(IKWO_FLSD_XSGItem* item) = 0;
    // The first entry whose row's current WYID is this text (exactly); -1 when none.
    virtual int IndexOfWYID(const std::string& wyid) = 0;
};

class TKWO_FLSD_XSGItems : public Extends<TKWO_FLSD_XSGItems, TItems, IKWO_FLSD_XSGItems> {
  public:
    // The entries themselves: a derived list that makes its entries on demand reaches them through these.
    KWO_ITEMS_GET_OVERRIDE(XSGItem, IKWO_FLSD_XSGItem)
    bool SetXSGItem(int index, IKWO_FLSD_XSGItem* item) override { return TItems::SetItem(index, item); }
    bool GetIndexKeys() override { return indexKeys_; }
    void SetIndexKeys(bool on) override { indexKeys_ = on; }
    int AddItem(IKWO_FLSD_XSGItem* item) override { return TItems::Add(item); }
    int IndexOfWYID(const std::string& wyid) override;

  private:
    bool indexKeys_ = true;
};

// Makes the empty row for a query row of income item `sdxm` (payee `nsrid`); 0, or the reason in
// `error`.
using NewXSGItemEvent = std::function<int(Ref<IKWO_FLSD_XSGItem>& item, const std::string& sdxm,
                                          std::string& error, const std::string& nsrid)>;

// Where each column of a query goes in a row: by property index when the row class's list was given,
// else by property name.
class TLoadProps {
  public:
    explicit TLoadProps(const PropList* props = nullptr) : props_(props) {}
    void Init(int columns);
    void MapField(int column, const std::string& propName);
    // Stores the current row's value of the column in the row; a column mapped nowhere is skipped.
    // Throws when the row refuses the text.
    void LoadFieldValue(int column, IBusinessObject* item, IDBQuery* query) const;

  private:
    const PropList* props_;
    std::vector<int> indexes_;
    std::vector<std::string> names_;
};

class IKWO_FLSD_QueryXSGItems : public virtual IKWO_FLSD_XSGItems {
  public:
    KWO_INTERFACE("{55A2E597-2F61-4E10-A1E9-BA8F36A97FA2}");
    using Base = IKWO_FLSD_XSGItems;

    virtual int GetPageSize() = 0;
    virtual Ref<IDBQuery> GetDataSet() = 0;
    virtual void SetPageSize(int size) = 0;
    // Attaches an open query (the list is cleared first); its rows become rows only when asked for.
    virtual void SetDataSet(IDBQuery* query) = 0;
    virtual void SetOnNewTaxItem(NewXSGItemEvent handler) = 0;
    // SetDataSet with the columns mapped through the row class's property list.
    virtual void SetDataSetProps(IDBQuery* query, const PropList* props) = 0;
};

// While a query is attached and open the count is its row count; a row is made when a caller first
// reaches its index (a page at a time). The failures of making a row are thrown with their reason.
class TKWO_FLSD_QueryXSGItems
    : public Extends<TKWO_FLSD_QueryXSGItems, TKWO_FLSD_XSGItems, IKWO_FLSD_QueryXSGItems> {
  public:
    TKWO_FLSD_QueryXSGItems(IColumnInfos* columns, int pageSize);
    ~TKWO_FLSD_QueryXSGItems() override;

    Ref<IInterface> GetItem(int index) override;
    int GetCount() override;
    bool SetItem(int index, IInterface* item) override;
    void Clear() override;
    Ref<IKWO_FLSD_XSGItem> GetXSGItem(int index) override;
    bool SetXSGItem(int index, IKWO_FLSD_XSGItem* item) override;
    int AddItem(IKWO_FLSD_XSGItem* item) override;

    int GetPageSize() override { return pageSize_; }
    Ref<IDBQuery> GetDataSet() override { return dataSet_; }
    void SetPageSize(int size) override { pageSize_ = size < 1 ? 1 : size; }
    void SetDataSet(IDBQuery* query) override;
    void SetOnNewTaxItem(NewXSGItemEvent handler) override { onNewTaxItem_ = std::move(handler); }
    void SetDataSetProps(IDBQuery* query, const PropList* props) override;

  private:
    Ref<IKWO_FLSD_XSGItem> FetchItem(const std::string& nsrid);
    int Loaded() { return TItems::GetCount(); }

    Ref<IColumnInfos> columns_;
    int pageSize_;
    Ref<IDBQuery> dataSet_;
    NewXSGItemEvent onNewTaxItem_;
    int sdxmColumn_ = -1, nsridColumn_ = -1;
    TLoadProps props_;
    // The key indexes of added rows (upper-cased WYID and NSRID), kept as the rows were added.
    std::unordered_multimap<std::string, int> byWYID_, byNSRID_;
};

// The condition's own filters (framework/module/RecordFields.h): the securities account and the income
// month.
// clang-format off
#define KWO_FLSD_XSGZR_CONDITION_FIELDS(X) \
    X(ZQZH, TEXT)                          \
    X(SDYF, TEXT)
// clang-format on

class IKWO_FLSD_XSGZRQueryCondition : public virtual IQueryCondition {
  public:
    KWO_INTERFACE("{824E1F06-9A3F-419E-96EC-78DBD9B3387D}");
    using Base = IQueryCondition;

    KWO_FLSD_XSGZR_CONDITION_FIELDS(KWO_FIELD_ABSTRACT)
};

// The two filters are the condition's own: a reset of the payee filters leaves them.
class TKWO_FLSD_XSGZRQueryCondition
    : public Extends<TKWO_FLSD_XSGZRQueryCondition, TQueryCondition, IKWO_FLSD_XSGZRQueryCondition> {
  public:
    KWO_FLSD_XSGZR_CONDITION_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_FLSD_XSGZR_CONDITION_FIELDS(KWO_FIELD_MEMBER)
};

class IErrorList : public virtual IItems {
  public:
    KWO_INTERFACE("{B26F807B-E589-4D67-AF67-867C564C11EB}");
    using Base = IItems;

    KWO_ITEMS_ABSTRACT(ErrorInfo, IErrorInfo)
};

class TErrorList : public Extends<TErrorList, TItems, IErrorList> {
  public:
    KWO_ITEMS_OVERRIDE(ErrorInfo, IErrorInfo)
};

}  // namespace kwo
