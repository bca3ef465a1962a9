#pragma once
// The relief summary of one payee, month, income item and mode (the amount of the income rows with the
// detail rows that explain it) and the list of summaries with its fill state.

#include <string>
#include <unordered_map>

#include "declaring/reliefs/JMRecordsIntf.h"

namespace kwo {

class TKWO_YKYJ_JMSummary : public Extends<TKWO_YKYJ_JMSummary, TBusinessObject, IKWO_YKYJ_JMSummary> {
    KWO_PUBLISHED()
    using Self = TKWO_YKYJ_JMSummary;

  public:
    TKWO_YKYJ_JMSummary();
    ~TKWO_YKYJ_JMSummary() override;

    KWO_JM_SUMMARY_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<INsrItem> GetNsrItem() override { return payee_; }
    void SetNsrItem(INsrItem* payee) override { payee_ = Ref<INsrItem>(payee); }
    Ref<IKWO_YKYJ_JMItems> GetJMItems() override { return items_; }
    void SetJMItems(IKWO_YKYJ_JMItems* items) override { items_ = Ref<IKWO_YKYJ_JMItems>(items); }
    Amount GetItemsJMJE() override;
    int GetTXZT() override;
    void Assign(IKWO_YKYJ_JMSummary* source) override;

  private:
    KWO_JM_SUMMARY_FIELDS(KWO_FIELD_MEMBER)
    Ref<INsrItem> payee_;
    Ref<IKWO_YKYJ_JMItems> items_;
};

class TKWO_YKYJ_JMSummarys : public Extends<TKWO_YKYJ_JMSummarys, TItems, IKWO_YKYJ_JMSummarys> {
  public:
    KWO_ITEMS_OVERRIDE(Summary, IKWO_YKYJ_JMSummary)
    int GetListState() override;
    int CountWithItems() override;
    Amount SumItemsJMJE() override;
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
