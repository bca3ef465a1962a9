#pragma once
// A window of fixed size over a list of items: the current page of a long result.
//
// Pages count from 1. The page record follows its whole list through the list's change handler and
// cuts the current page anew, lazily, when the page list is read after a change.

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"

namespace kwo {

class IPageInfo : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{C212DB2E-E0F7-48E7-8C73-B67C657D6778}")

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual int GetRecordCount() = 0;  // 0 without a whole list
    // The number of items over the page size, rounded up; 0 without a whole list.
    virtual int GetPageCount() = 0;
    virtual int GetPageSize() = 0;
    // The current page, 1 .. page count; 0 when there are no pages.
    virtual int GetPageIndex() = 0;
    virtual Ref<IItems> GetItems() = 0;      // the whole list
    virtual Ref<IItems> GetPageItems() = 0;  // the current page's items, cut anew when stale
    // Below 1 becomes 1, above a non-zero page count the page count.
    virtual void SetPageIndex(int index) = 0;
    virtual void SetPageSize(int size) = 0;  // below 1 becomes 1
    // Binds the whole list, the page list (may be null) and the page size: 0, or -1 with code 1000001.
    virtual int Init(IItems* items, IItems* pageItems, int pageSize) = 0;
    virtual bool NextPage() = 0;   // whether the new page is not the last
    virtual bool PriorPage() = 0;  // whether the new page is not the first
    virtual void GotoPage(int page) = 0;
    virtual bool IsLastPage() = 0;
    virtual bool IsFirstPage() = 0;
    virtual void RefreshPage() = 0;
    // Init with a new empty page list of its own.
    virtual int InitWithPageList(IItems* items, int pageSize) = 0;
};

class TPageInfo : public Extends<TPageInfo, TBusinessObject, IPageInfo> {
  public:
    TPageInfo();
    ~TPageInfo() override;

    Ref<IErrorInfo> GetErrorInfo() override { return errorInfo_; }
    int GetRecordCount() override { return items_ ? items_->GetCount() : 0; }
    int GetPageCount() override;
    int GetPageSize() override { return pageSize_; }
    int GetPageIndex() override;
    Ref<IItems> GetItems() override { return items_; }
    Ref<IItems> GetPageItems() override;
    void SetPageIndex(int index) override;
    void SetPageSize(int size) override;
    int Init(IItems* items, IItems* pageItems, int pageSize) override;
    bool NextPage() override;
    bool PriorPage() override;
    void GotoPage(int page) override { SetPageIndex(page); }
    bool IsLastPage() override { return GetPageIndex() >= GetPageCount(); }
    bool IsFirstPage() override { return GetPageIndex() < 2; }
    void RefreshPage() override;
    int InitWithPageList(IItems* items, int pageSize) override;

  protected:
    virtual void SetChanged() { changed_ = true; }

  private:
    void Unbind();

    Ref<IErrorInfo> errorInfo_;
    bool changed_ = true;
    int pageIndex_ = 0;
    int pageSize_ = 1000;
    Ref<IItems> items_;
    Ref<IItems> pageItems_;
};

}  // namespace kwo
