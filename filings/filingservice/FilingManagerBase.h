#pragma once
// What every manager of the filing service shares: the error of its last operation, the agent whose
// filings it keeps, the storage and the progress view it may be given.

#include <functional>
#include <string>
#include <vector>

#include "filings/filingservice/FilingBureau.h"
#include "filings/filingservice/FilingStore.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

class IItems;

enum class SaveType { Insert, Update, Delete, Unknown };

// "SAVETYPE=INSERT;", "SAVETYPE=UPDATE;", "SAVETYPE=DELETE;" (the closing ";" may be left off).
SaveType SaveTypeOf(const std::string& params);

class FilingManagerBase {
  protected:
    FilingManagerBase();

    Ref<IErrorInfo> Error();
    // Code 1 with the text; answers -1.
    int Fail(const std::string& text);
    // Code 2: the message is the name of a result file to show.
    void ReportFile(const std::string& path);
    void Succeed();
    // Writes the report into a result file named by the error record (code 2) and answers `result`.
    int Report(const std::string& caption, const std::string& text, int result);
    // The current agent; throws when none is chosen.
    int Agent();
    FilingStore& Store() { return store_; }
    static void Step(IProgressView* progress, int position, int max, const std::string& text);

    // The end of every family's Declare once its `count` filings are looked at: the prepared ones
    // (`bodies`, one per filing of `sending`) go by SendAndRecord and are stored in `table` (the road's
    // store is this); `sendingText` shows while they go. Answers the report written under `caption`.
    int SendPrepared(const std::string& family, const FilingTable& table, const nlohmann::json& bodies,
                     const std::vector<IBusinessObject*>& sending, FilingSendRoad road, IItems* list,
                     IProgressView* progress, int count, const std::string& sendingText,
                     const std::string& caption, std::string& report);

    // What a family's FeedBack must know of its filings: their unique id and title, the caption of the
    // filing number in the result file, and how an outcome is written into a filing.
    struct FeedbackRoad {
        std::function<std::string(IBusinessObject*)> id;
        std::function<std::string(IBusinessObject*)> title;
        const char* numberCaption;
        std::function<void(IBusinessObject*, const FeedbackOutcome&)> apply;
    };
    // The end of every family's FeedBack once the filings that wait for a verdict are chosen: asks the
    // bureau about them, writes a line for each and, when an answer came, applies and stores the
    // outcomes in `table`. `fetchingText` shows while it asks. Answers the report written under
    // `caption`.
    int FetchAndRecord(const std::string& family, const FilingTable& table,
                       const std::vector<IBusinessObject*>& waiting, const FeedbackRoad& road,
                       IProgressView* progress, const std::string& fetchingText, const std::string& caption,
                       std::string& report);

  private:
    Ref<IErrorInfo> error_;
    FilingStore store_;
};

}  // namespace kwo
