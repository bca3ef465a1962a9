#pragma once
// The relief summary of one payee, month, income item and mode (the amount of the income rows with the
// detail rows that explain it) and the list of summaries with its fill state.

#include <string>
#include <unordered_map>

#include "declaring/reliefs/JMRecordsIntf.h"

namespace kwo {

class TKWO_YKYJ_JMSummary : public Extends<TKWO_YKYJ_JMSummary, TBusinessObject, IKWO_YKYJ_JMSummary> {
    KWO_PUBLISHED()
  public:
    TKWO_YKYJ_JMSummary();
    ~TKWO_YKYJ_JMSummary() override;

    int GetKJYWRID() override { return KJYWRID_; }
    Ref<INsrItem> GetNsrItem() override { return payee_; }
    std::string GetNSRID() override { return NSRID_; }
    std::string GetSDYF() override { return SDYF_; }
    std::string GetSDXM() override { return SDXM_; }
    Ref<IKWO_YKYJ_JMItems> GetJMItems() override { return items_; }
    Amount GetItemsJMJE() override;
    int GetJMFS() override { return JMFS_; }
    int GetTXZT() override;
    Amount GetJMJE() override { return JMJE_; }
    void SetJMFS(int value) override { JMFS_ = value; }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetNsrItem(INsrItem* payee) override { payee_ = Ref<INsrItem>(payee); }
    void SetNSRID(const std::string& value) override { NSRID_ = value; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetSDXM(const std::string& value) override { SDXM_ = value; }
    void SetJMJE(Amount value) override { JMJE_ = value; }
    void SetJMItems(IKWO_YKYJ_JMItems* items) override { items_ = Ref<IKWO_YKYJ_JMItems>(items); }
    void Assign(IKWO_YKYJ_JMSummary* source) override;

  private:
    int KJYWRID_ = 0;
    Ref<INsrItem> payee_;
    std::string NSRID_;
    std::string SDYF_;
    std::string SDXM_;
    Ref<IKWO_YKYJ_JMItems> items_;
    Amount JMJE_;
    int JMFS_ = 0;
};

class TKWO_YKYJ_JMSummarys : public Extends<TKWO_YKYJ_JMSummarys, TItems, IKWO_YKYJ_JMSummarys> {
  public:
    Ref<IKWO_YKYJ_JMSummary> GetSummary(int index) override {
        return Query<IKWO_YKYJ_JMSummary>(GetItem(index));
    }
    int GetListState() override;
    int CountWithItems() override;
    Amount SumItemsJMJE() override;
    bool SetSummary(int index, IKWO_YKYJ_JMSummary* summary) override { return SetItem(index, summary); }
    Ref<IKWO_YKYJ_JMSummary> Find(const std::string& nsrid, const std::string& sdxm, int jmfs) override;
};

// A summary list's summaries by payee, income item and mode, for lookups over a whole list: what `Find`
// of the list gives (the first summary of a key), in constant time. It holds while summaries are only
// added through it.
class JMSummaryIndex {
  public:
    explicit JMSummaryIndex(IKWO_YKYJ_JMSummarys* list);
    Ref<IKWO_YKYJ_JMSummary> Find(const std::string& nsrid, const std::string& sdxm, int jmfs) const;
    // Takes in a summary appended to the list.
    void Add(IKWO_YKYJ_JMSummary* summary);

  private:
    struct Key {
        std::string nsrid;
        std::string sdxm;
        int jmfs = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept;
    };
    std::unordered_map<Key, Ref<IKWO_YKYJ_JMSummary>, KeyHash> byKey_;
};

}  // namespace kwo
