#pragma once
// What every manager of the filing service shares: the error of its last operation, the agent whose
// filings it keeps, the storage and the progress view it may be given.

#include <string>

#include "filings/filingservice/FilingStore.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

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

  private:
    Ref<IErrorInfo> error_;
    FilingStore store_;
};

}  // namespace kwo
