#pragma once
// The part of a module's relief manager (interface I, deriving IReliefRoad) that is the same for every
// module: the error record and the record makers of its relief road, and the check of a list through
// the manager's own check of one summary. The manager derives it beside its Extends, which holds I too.

#include <string>

#include "declaring/reliefs/ReliefManagerCore.h"
#include "declaring/reliefs/ReliefRoadIntf.h"

namespace kwo {

template <class I>
class TReliefRoadOf : public virtual I {
  public:
    Ref<IErrorInfo> GetErrorInfo() override { return Ref<IErrorInfo>(Road().Error()); }

    Ref<IKWO_YKYJ_JMItem> NewJMItem() override { return Road().NewItem(); }
    Ref<IKWO_YKYJ_JMItems> NewJMItems() override { return Road().NewItems(); }
    Ref<IKWO_YKYJ_JMSummary> NewJMSummary() override { return Road().NewSummary(); }
    Ref<IKWO_YKYJ_JMSummarys> NewJMSummarys() override { return Road().NewSummarys(); }

    int VerifyJMSummarys(IKWO_YKYJ_JMSummarys* summaries, std::string& messages) override {
        return Road().VerifyJMSummarys(summaries, messages, [this](IKWO_YKYJ_JMSummary* summary) {
            return this->VerifyJMSummary(summary);
        });
    }

  protected:
    ~TReliefRoadOf() = default;

    // The manager's relief road.
    virtual TReliefManagerCore& Road() = 0;
};

}  // namespace kwo
