#pragma once
// The records of the tax-deferred pension insurance schedule: account row, sortable row list, payee
// summary, summary list and query condition.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "framework/records/SortItems.h"
#include "withholding/calc/insurance/SYYLBXItemIntf.h"
#include "withholding/calc/insurance/ScheduleRecords.h"

namespace kwo {

namespace insurance {

struct PensionRecords {
    using Item = IKWO_YKYJ_SYYLBXItem;
    using Items = IKWO_YKYJ_SYYLBXItems;
    using Summary = IKWO_YKYJ_SYYLBXSummaryItem;
    using Summaries = IKWO_YKYJ_SYYLBXSummaryItems;
    static Ref<Item> Row(Items* rows, int index) { return rows->GetSYYLBXItem(index); }
    static Ref<Items> Rows(Summary* summary) { return summary->GetSYYLBXItems(); }
};

}  // namespace insurance

class TKWO_YKYJ_SYYLBXItem : public Extends<TKWO_YKYJ_SYYLBXItem, TBusinessObject, IKWO_YKYJ_SYYLBXItem> {
    KWO_PUBLISHED()
  public:
    // The current agent; the declaration month as income month and as both deduction months.
    TKWO_YKYJ_SYYLBXItem();

    Amount GetBQKCJE() override { return BQKCJE_; }
    std::string GetBSJYM() override { return BSJYM_; }
    std::string GetGH() override { return NsrItem_ ? NsrItem_->GetGH() : std::string(); }
    int GetKJYWRID() override { return KJYWRID_; }
    Amount GetNDBF() override { return NDBF_; }
    Ref<INsrItem> GetNsrItem() override { return NsrItem_; }
    std::string GetSBKCYF_Q() override { return SBKCYF_Q_; }
    std::string GetSBKCYF_Z() override { return SBKCYF_Z_; }
    int GetSJLY() override { return SJLY_; }
    std::string GetSYYLZHBH() override { return SYYLZHBH_; }
    std::string GetXM() override { return NsrItem_ ? NsrItem_->GetXM() : std::string(); }
    Amount GetYDBF() override { return YDBF_; }
    std::string GetZZHM() override { return NsrItem_ ? NsrItem_->GetZZHM() : std::string(); }
    std::string GetZZLX() override { return NsrItem_ ? NsrItem_->GetZZLX() : std::string(); }
    std::string GetSDYF() override { return SDYF_; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetBQKCJE(Amount value) override { BQKCJE_ = value; }
    void SetBSJYM(const std::string& value) override { BSJYM_ = value; }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetNDBF(Amount value) override { NDBF_ = value; }
    void SetNsrItem(INsrItem* payee) override { NsrItem_ = Ref<INsrItem>(payee); }
    void SetSBKCYF_Q(const std::string& value) override { SBKCYF_Q_ = value; }
    void SetSBKCYF_Z(const std::string& value) override { SBKCYF_Z_ = value; }
    void SetSJLY(int value) override { SJLY_ = value; }
    void SetSYYLZHBH(const std::string& value) override { SYYLZHBH_ = value; }
    void SetYDBF(Amount value) override { YDBF_ = value; }
    int Verify(std::string& field, std::string& message, int option) override;
    void Assign(IKWO_YKYJ_SYYLBXItem* source) override { AssignFrom(source); }
    void AssignFrom(IBusinessObject* source) override;

  private:
    int KJYWRID_ = 0;
    Ref<INsrItem> NsrItem_;
    std::string SDYF_;
    std::string SYYLZHBH_;
    std::string SBKCYF_Q_;
    std::string SBKCYF_Z_;
    std::string BSJYM_;
    Amount NDBF_;
    Amount YDBF_;
    Amount BQKCJE_;
    int SJLY_ = 0;
};

class TKWO_YKYJ_SYYLBXItems : public Extends<TKWO_YKYJ_SYYLBXItems, TSortItems, IKWO_YKYJ_SYYLBXItems> {
  public:
    Ref<IKWO_YKYJ_SYYLBXItem> GetSYYLBXItem(int index) override;
    bool SetSYYLBXItem(int index, IKWO_YKYJ_SYYLBXItem* item) override { return SetItem(index, item); }
    void AssignItems(IKWO_YKYJ_SYYLBXItems* source) override;
};

class TKWO_YKYJ_SYYLBXSummaryItem
    : public Extends<TKWO_YKYJ_SYYLBXSummaryItem, TBusinessObject, IKWO_YKYJ_SYYLBXSummaryItem> {
    KWO_PUBLISHED()
  public:
    TKWO_YKYJ_SYYLBXSummaryItem();
    ~TKWO_YKYJ_SYYLBXSummaryItem() override;

    int GetTXZT() override;
    Amount GetBXHJ() override { return BXHJ_; }
    int GetKJYWRID() override { return KJYWRID_; }
    Ref<INsrItem> GetNsrItem() override { return NsrItem_; }
    Amount GetItemsBQKCJE() override;
    Amount GetSRE() override { return SRE_; }
    Ref<IKWO_YKYJ_SYYLBXItems> GetSYYLBXItems() override { return SYYLBXItems_; }
    std::string GetSDYF() override { return SDYF_; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetBXHJ(Amount value) override { BXHJ_ = value; }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetNsrItem(INsrItem* payee) override { NsrItem_ = Ref<INsrItem>(payee); }
    void SetSRE(Amount value) override { SRE_ = value; }
    void Assign(IKWO_YKYJ_SYYLBXSummaryItem* source) override { AssignFrom(source); }
    void AssignFrom(IBusinessObject* source) override;

  private:
    int KJYWRID_ = 0;
    Ref<INsrItem> NsrItem_;
    std::string SDYF_;
    Amount BXHJ_;
    Amount SRE_;
    Ref<IKWO_YKYJ_SYYLBXItems> SYYLBXItems_;
};

class TKWO_YKYJ_SYYLBXSummaryItems : public insurance::TSummaryList<insurance::PensionRecords> {};

class TKWO_YKYJ_SYYLBXQueryCondition
    : public Extends<TKWO_YKYJ_SYYLBXQueryCondition, TQueryCondition, IKWO_YKYJ_SYYLBXQueryCondition> {
  public:
    std::string GetSDYF() override { return SDYF_; }
    int GetTXZT() override { return TXZT_; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetTXZT(int value) override { TXZT_ = value; }

  private:
    std::string SDYF_;
    int TXZT_ = 0;
};

}  // namespace kwo
