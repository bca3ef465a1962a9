#pragma once
// The database-access service of the old-rules client and its declaration-feedback part: the
// declaration list of the current agent and the feedback of sent reports. The bureau's answers reach
// this client as rows of SBZB (written by the feedback import); fetching the feedback reads those rows
// again and tells the user what they say.

#include <string>
#include <vector>

#include "framework/core/Interface.h"
#include "outside/brisden/SBInfoIntf.h"

namespace kwo {

class IProgressView;

struct TFeedbackOptions {
    bool showProgress = true;  // the progress view follows the reports fetched
};

struct TFeedbackResult {
    int kind = 0;      // 1 a text, 2 a file that holds the result
    std::string file;  // kind 2
    std::string text;  // kind 1
};

class IDeclareFeedback : public IInterface {
  public:
    KWO_INTERFACE("{6A1C93D4-2F7B-4E25-9B8A-0C3D5E7F9A12}");

    // The current agent's declarations ordered by month (newest first) and kind; empty on failure.
    virtual std::vector<TOldDeclare> GetDeclareList() = 0;
    virtual TFeedbackOptions NewOptions() = 0;
    // Reads the feedback of the reports again into `records` and builds the result; 0, or -1 with the
    // reason in GetErrorText (the records stay as they were).
    virtual int FetchFeedback(std::vector<TOldDeclare>& records, const TFeedbackOptions& options,
                              IProgressView* progress) = 0;
    virtual TFeedbackResult GetResult() = 0;
    // The feedback detail of a report: 1 paid, 2 no tax due, 0 otherwise.
    virtual int GetFeedbackDetailState(const TOldDeclare& record) = 0;
    virtual std::string GetErrorText() = 0;
};

class IDBAccessService : public IInterface {
  public:
    KWO_INTERFACE("{99F0D130-E561-4C1E-914F-3E796CAB6E79}");
    virtual Ref<IDeclareFeedback> GetDeclareFeedback() = 0;
};

}  // namespace kwo
