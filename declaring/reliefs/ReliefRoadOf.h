#pragma once
// The part of a module's relief manager (interface I, deriving IReliefRoad) that is the same for every
// module: the error record and the record makers of its relief road, and the check of a list through
// the manager's own check of one summary. The manager derives it beside its Extends, which holds I too.

#include <string>

#include "declaring/reliefs/ReliefContext.h"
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

// The road of a manager whose saves take the caller's parameter text (the classified and non-resident
// ones): the text says whether a save erases the stored rows it replaces (ReliefSaveErases).
template <class I>
class TParamReliefRoadOf : public TReliefRoadOf<I> {
  public:
    int SaveObject(IKWO_YKYJ_JMSummary* summary, const std::string& params) override {
        this->Road().Error()->Clear();
        return this->Road().SaveObject(summary, ReliefSaveErases(params));
    }
    int SaveObjects(IKWO_YKYJ_JMSummarys* summaries, const std::string& params,
                    IProgressView* progress = nullptr) override {
        this->Road().Error()->Clear();
        return this->Road().SaveObjects(summaries, ReliefSaveErases(params), progress);
    }

  protected:
    ~TParamReliefRoadOf() = default;
};

}  // namespace kwo
