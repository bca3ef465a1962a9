#pragma once
// The database-access service and its declaration feedback (docs/OldRulesServices.md).

#include <mutex>

#include "outside/brisden/Context.h"
#include "outside/brisden/DeclareFeedbackIntf.h"

namespace kwo::brisden {

class TDeclareFeedback : public Implements<TDeclareFeedback, IDeclareFeedback>, public TContextual {
  public:
    std::vector<TOldDeclare> GetDeclareList() override;
    TFeedbackOptions NewOptions() override { return {}; }
    int FetchFeedback(std::vector<TOldDeclare>& records, const TFeedbackOptions& options,
                      IProgressView* progress) override;
    TFeedbackResult GetResult() override;
    int GetFeedbackDetailState(const TOldDeclare& record) override;
    std::string GetErrorText() override;

  private:
    std::mutex mutex_;
    TFeedbackResult result_;
    std::string error_;
};

class TDBAccessService : public Implements<TDBAccessService, IDBAccessService> {
  public:
    TDBAccessService() : feedback_(new TDeclareFeedback()) {}
    Ref<IDeclareFeedback> GetDeclareFeedback() override { return feedback_; }

  private:
    Ref<TDeclareFeedback> feedback_;
};

// The name of a report kind as the feedback tells it.
std::string DeclareKindName(const std::string& kind);

}  // namespace kwo::brisden
