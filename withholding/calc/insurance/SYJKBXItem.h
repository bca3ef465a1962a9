#pragma once
// The records of the commercial health insurance schedule: policy row, row list, payee summary,
// summary list and query condition. They hold data and check single rows; the manager stores them.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "withholding/calc/insurance/SYJKBXItemIntf.h"
#include "withholding/calc/insurance/ScheduleRecords.h"

namespace kwo {

namespace insurance {

struct HealthRecords {
    using Item = IKWO_YKYJ_SYJKBXItem;
    using Items = IKWO_YKYJ_SYJKBXItems;
    using Summary = IKWO_YKYJ_SYJKBXSummaryItem;
    using Summaries = IKWO_YKYJ_SYJKBXSummaryItems;
    static Ref<Item> Row(Items* rows, int index) { return rows->GetSYJKBXItem(index); }
    static Ref<Items> Rows(Summary* summary) { return summary->GetSYJKBXItems(); }
};

}  // namespace insurance

// The greatest amount a schedule field may hold: 9,999,999,999,999.9999.
inline constexpr Amount kMaxInsuranceAmount = Amount::FromUnits(99'999'999'999'999'999);

class TKWO_YKYJ_SYJKBXItem : public Extends<TKWO_YKYJ_SYJKBXItem, TBusinessObject, IKWO_YKYJ_SYJKBXItem> {
    KWO_PUBLISHED()
  public:
    // The current agent, the declaration month and its first and last day.
    TKWO_YKYJ_SYJKBXItem();

    Amount GetBQKCJE() override { return BQKCJE_; }
    std::string GetBZ() override { return BZ_; }
    Amount GetNDBF() override { return NDBF_; }
    Ref<INsrItem> GetNsrItem() override { return NsrItem_; }
    DateTime GetQSRQ() override { return QSRQ_; }
    std::string GetSDYF() override { return SDYF_; }
    std::string GetSYSBM() override { return SYSBM_; }
    Amount GetYDBF() override { return YDBF_; }
    DateTime GetZZRQ() override { return ZZRQ_; }
    std::string GetLSID() override { return LSID_; }
    std::string GetGH() override { return NsrItem_ ? NsrItem_->GetGH() : std::string(); }
    std::string GetXM() override { return NsrItem_ ? NsrItem_->GetXM() : std::string(); }
    std::string GetZZHM() override { return NsrItem_ ? NsrItem_->GetZZHM() : std::string(); }
    std::string GetZZLX() override { return NsrItem_ ? NsrItem_->GetZZLX() : std::string(); }
    int GetKJYWRID() override { return KJYWRID_; }
    int GetSJLY() override { return SJLY_; }
    DateTime GetBDSXRQ() override { return BDSXRQ_; }
    void SetBQKCJE(Amount value) override { BQKCJE_ = value; }
    void SetBZ(const std::string& value) override { BZ_ = value; }
    void SetNDBF(Amount value) override { NDBF_ = value; }
    void SetNsrItem(INsrItem* payee) override { NsrItem_ = Ref<INsrItem>(payee); }
    void SetQSRQ(DateTime value) override { QSRQ_ = value; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetSYSBM(const std::string& value) override { SYSBM_ = value; }
    void SetYDBF(Amount value) override { YDBF_ = value; }
    void SetZZRQ(DateTime value) override { ZZRQ_ = value; }
    void SetLSID(const std::string& value) override { LSID_ = value; }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetSJLY(int value) override { SJLY_ = value; }
    void SetBDSXRQ(DateTime value) override { BDSXRQ_ = value; }
    int Verify(std::string& field, std::string& message, int option) override;
    void Assign(IKWO_YKYJ_SYJKBXItem* source) override { AssignFrom(source); }
    void AssignFrom(IBusinessObject* source) override;

  private:
    int KJYWRID_ = 0;
    Ref<INsrItem> NsrItem_;
    std::string SYSBM_;
    std::string SDYF_;
    DateTime QSRQ_;
    DateTime ZZRQ_;
    Amount NDBF_;
    Amount YDBF_;
    Amount BQKCJE_;
    DateTime BDSXRQ_;
    std::string LSID_;
    std::string BZ_;
    int SJLY_ = 0;
};

class TKWO_YKYJ_SYJKBXItems : public Extends<TKWO_YKYJ_SYJKBXItems, TItems, IKWO_YKYJ_SYJKBXItems> {
  public:
    Ref<IKWO_YKYJ_SYJKBXItem> GetSYJKBXItem(int index) override;
    bool SetSYJKBXItem(int index, IKWO_YKYJ_SYJKBXItem* item) override { return SetItem(index, item); }
    void AssignItems(IKWO_YKYJ_SYJKBXItems* source) override;
};

class TKWO_YKYJ_SYJKBXSummaryItem
    : public Extends<TKWO_YKYJ_SYJKBXSummaryItem, TBusinessObject, IKWO_YKYJ_SYJKBXSummaryItem> {
    KWO_PUBLISHED()
  public:
    TKWO_YKYJ_SYJKBXSummaryItem();
    ~TKWO_YKYJ_SYJKBXSummaryItem() override;

    int GetTXZT() override;
    Ref<INsrItem> GetNsrItem() override { return NsrItem_; }
    Ref<IKWO_YKYJ_SYJKBXItems> GetSYJKBXItems() override { return SYJKBXItems_; }
    Amount GetBXHJ() override { return BXHJ_; }
    int GetKJYWRID() override { return KJYWRID_; }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetNsrItem(INsrItem* payee) override { NsrItem_ = Ref<INsrItem>(payee); }
    void SetBXHJ(Amount value) override { BXHJ_ = value; }
    Amount GetItemsBQKCJE() override;
    void Assign(IKWO_YKYJ_SYJKBXSummaryItem* source) override { AssignFrom(source); }
    void AssignFrom(IBusinessObject* source) override;

  private:
    Ref<INsrItem> NsrItem_;
    Ref<IKWO_YKYJ_SYJKBXItems> SYJKBXItems_;
    Amount BXHJ_;
    int KJYWRID_ = 0;
};

class TKWO_YKYJ_SYJKBXSummaryItems : public insurance::TSummaryList<insurance::HealthRecords> {};

class TKWO_YKYJ_SYJKBXQueryCondition
    : public Extends<TKWO_YKYJ_SYJKBXQueryCondition, TQueryCondition, IKWO_YKYJ_SYJKBXQueryCondition> {
  public:
    std::string GetSDYF() override { return SDYF_; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }

  private:
    std::string SDYF_;
};

}  // namespace kwo
