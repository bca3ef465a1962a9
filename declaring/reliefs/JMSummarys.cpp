#include "declaring/reliefs/JMSummarys.h"

#include <functional>
#include <vector>

#include "declaring/FillState.h"
#include "declaring/reliefs/JMItems.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TKWO_YKYJ_JMSummary, TBusinessObject, KWO_JM_SUMMARY_FIELDS)

TKWO_YKYJ_JMSummary::TKWO_YKYJ_JMSummary() : items_(new TKWO_YKYJ_JMItems) {}

TKWO_YKYJ_JMSummary::~TKWO_YKYJ_JMSummary() {
    if (items_)
        items_->Clear();
}

Amount TKWO_YKYJ_JMSummary::GetItemsJMJE() {
    Amount sum;
    const int n = items_ ? items_->GetCount() : 0;
    for (int i = 0; i < n; ++i)
        if (Ref<IKWO_YKYJ_JMItem> item = items_->GetJMItem(i))
            sum += item->GetJMJE();
    return sum;
}

int TKWO_YKYJ_JMSummary::GetTXZT() {
    if (!items_ || items_->GetCount() == 0)
        return 1;
    return JMJE_ == GetItemsJMJE() ? 2 : 3;
}

void TKWO_YKYJ_JMSummary::Assign(IKWO_YKYJ_JMSummary* source) {
    if (!source)
        return;
    AssignFrom(source);
    payee_ = source->GetNsrItem();
    if (!items_)
        items_ = Ref<IKWO_YKYJ_JMItems>(new TKWO_YKYJ_JMItems);
    items_->AssignItems(source->GetJMItems().get());
}

int TKWO_YKYJ_JMSummarys::GetListState() {
    std::vector<int> states;
    for (int i = 0; i < GetCount(); ++i)
        states.push_back(GetSummary(i) ? GetSummary(i)->GetTXZT() : fsNotFilled);
    return ListFillState(states);
}

int TKWO_YKYJ_JMSummarys::CountWithItems() {
    int count = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (Ref<IKWO_YKYJ_JMSummary> s = GetSummary(i); s && s->GetJMItems()->GetCount() > 0)
            ++count;
    return count;
}

Amount TKWO_YKYJ_JMSummarys::SumItemsJMJE() {
    Amount sum;
    for (int i = 0; i < GetCount(); ++i)
        if (Ref<IKWO_YKYJ_JMSummary> s = GetSummary(i); s && s->GetJMItems()->GetCount() > 0)
            sum += s->GetItemsJMJE();
    return sum;
}

Ref<IKWO_YKYJ_JMSummary> TKWO_YKYJ_JMSummarys::Find(const std::string& nsrid, const std::string& sdxm,
                                                    int jmfs) {
    for (int i = 0; i < GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMSummary> s = GetSummary(i);
        if (s && s->GetNSRID() == nsrid && s->GetSDXM() == sdxm && s->GetJMFS() == jmfs)
            return s;
    }
    return {};
}

JMSummaryIndex::JMSummaryIndex(IKWO_YKYJ_JMSummarys* list) {
    const int count = list->GetCount();
    byKey_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        Add(list->GetSummary(i).get());
}

Ref<IKWO_YKYJ_JMSummary> JMSummaryIndex::Find(const std::string& nsrid, const std::string& sdxm,
                                              int jmfs) const {
    auto it = byKey_.find(Key{nsrid, sdxm, jmfs});
    return it == byKey_.end() ? Ref<IKWO_YKYJ_JMSummary>() : it->second;
}

void JMSummaryIndex::Add(IKWO_YKYJ_JMSummary* summary) {
    if (summary)
        byKey_.try_emplace(Key{summary->GetNSRID(), summary->GetSDXM(), summary->GetJMFS()},
                           Ref<IKWO_YKYJ_JMSummary>(summary));
}

size_t JMSummaryIndex::KeyHash::operator()(const Key& key) const noexcept {
    const std::hash<std::string> text;
    size_t h = text(key.nsrid);
    h ^= text(key.sdxm) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h ^ (std::hash<int>()(key.jmfs) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

}  // namespace kwo
