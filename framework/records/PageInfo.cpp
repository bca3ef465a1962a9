#include "framework/records/PageInfo.h"

#include <algorithm>

#include "framework/module/Trace.h"

namespace kwo {

TPageInfo::TPageInfo() : errorInfo_(new TErrorInfo) {}

TPageInfo::~TPageInfo() {
    Unbind();
}

void TPageInfo::Unbind() {
    // A list that outlives this record must not call back into it.
    if (items_ && items_->GetSortFunc().owner == this)
        items_->SetSortFunc({});
    items_ = nullptr;
}

int TPageInfo::GetPageCount() {
    if (!items_)
        return 0;
    const int count = items_->GetCount();
    return count / pageSize_ + (count % pageSize_ != 0 ? 1 : 0);
}

int TPageInfo::GetPageIndex() {
    const int pages = GetPageCount();
    if (pages == 0)
        return 0;
    // A fresh or re-bound record shows page 1, so that the first NextPage goes to page 2.
    pageIndex_ = std::clamp(pageIndex_, 1, pages);
    return pageIndex_;
}

void TPageInfo::SetPageIndex(int index) {
    if (index == pageIndex_)
        return;
    const int pages = GetPageCount();
    if (index < 1)
        index = 1;
    else if (pages > 0 && index > pages)
        index = pages;
    pageIndex_ = index;
    SetChanged();
}

void TPageInfo::SetPageSize(int size) {
    if (size == pageSize_)
        return;
    pageSize_ = std::max(size, 1);
    SetChanged();
}

bool TPageInfo::NextPage() {
    SetPageIndex(GetPageIndex() + 1);
    return !IsLastPage();
}

bool TPageInfo::PriorPage() {
    SetPageIndex(GetPageIndex() - 1);
    return !IsFirstPage();
}

void TPageInfo::RefreshPage() {
    if (!changed_ || !items_ || !pageItems_)
        return;
    pageItems_->Clear();
    const int count = items_->GetCount();
    const int start = std::max(GetPageIndex() - 1, 0) * pageSize_;
    for (int i = start; i < count && i - start < pageSize_; ++i)
        pageItems_->Add(items_->GetItem(i).get());
    changed_ = false;
}

Ref<IItems> TPageInfo::GetPageItems() {
    if (pageItems_)
        RefreshPage();
    return pageItems_;
}

int TPageInfo::Init(IItems* items, IItems* pageItems, int pageSize) {
    TraceScope trace("TPageInfo.Init");
    errorInfo_->Clear();
    if (!items) {
        const std::string reason = "没有要分页的记录列表";
        trace.Error(reason);
        errorInfo_->SetError(1000001, "[TPageInfo.Init]" + reason);
        return -1;
    }
    try {
        Unbind();
        items_ = items;
        ItemsNotify notify;
        notify.call = [this](const void*, ItemsChange) { SetChanged(); };
        notify.owner = this;
        items_->SetSortFunc(std::move(notify));
        pageItems_ = pageItems;
        pageSize_ = std::max(pageSize, 1);
        SetChanged();
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        errorInfo_->SetError(1000001, std::string("[TPageInfo.Init]") + e.what());
        return -1;
    }
}

int TPageInfo::InitWithPageList(IItems* items, int pageSize) {
    int result = Init(items, nullptr, pageSize);
    if (result == 0)
        pageItems_ = Ref<IItems>(new TItems);
    return result;
}

}  // namespace kwo
