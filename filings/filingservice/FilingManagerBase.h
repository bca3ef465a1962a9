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

class IColumnInfo;
class IDataSet;
namespace report {
struct PrintExtras;
}
class IColumnInfos;
class IExcelService;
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

    // Reads the agent's records of `table` that meet `where` as well, one by `make` per row in the
    // order of `orderBy`, handing each to `add`; `then`, when given, completes them (false on the
    // store's failure). `text` shows while it reads. 0, or -1 with the reason.
    int LoadOwn(const FilingTable& table, const FilingWhere& where, const std::string& orderBy,
                const std::function<Ref<IBusinessObject>(IDBFields*)>& make,
                const std::function<void(IBusinessObject*)>& add, IProgressView* progress,
                const std::string& text, const std::function<bool()>& then = {});
    // Runs `work` in one transaction: committed when it leaves `reason` empty, else rolled back and
    // failed with the reason (an exception's text as well). A failed commit fails with
    // `commitFailure` and the database's words. 0 on success.
    int InTransaction(const std::function<void(std::string& reason)>& work, const std::string& commitFailure);
    // The grid columns of the layout `<name>.dat`; null with the reason, under `what`, when it cannot
    // be read.
    Ref<IColumnInfos> ColumnLayout(const std::string& name, const std::string& what);
    static std::vector<Ref<IColumnInfo>> ExportedColumns(IColumnInfos* columns);
    // Writes the workbook to `fileName`: 0, or -1 with the reason. The end of an export.
    int SaveWorkbook(IExcelService* excel, const std::string& fileName);
    // Prints the data set through the report layout `layout` (rpt_<layout>.rav with its field
    // configuration) of the reports folder into a PDF, named in `pdf`: 0, or -1 with the reason.
    int PrintReport(IDataSet* data, const std::string& layout, const report::PrintExtras& extras,
                    std::string& pdf);

    // How one family goes to the bureau and back: its bureau family and table, the texts that show
    // while it goes and head its result files, how a filing is named, and what the bureau's answers
    // make of it.
    struct FilingRoadTexts {
        std::string family;
        FilingTable table;
        std::string preparingText, sendingText, declareCaption;
        std::string fetchingText, feedbackCaption;
        const char* numberCaption;  // the filing number's caption in the feedback's result file
    };
    struct FilingRoad : FilingRoadTexts {
        std::function<std::string(IBusinessObject*)> id;
        std::function<std::string(IBusinessObject*)> title;
        std::function<void(IBusinessObject*)> markSent;
        std::function<void(IBusinessObject*, const std::string& why)> markRefused;
        std::function<void(IBusinessObject*, const FeedbackOutcome&)> apply;
    };
    // The road of filings of the interface T: each function is given the filing as T.
    template <class T>
    static FilingRoad Describe(const FilingRoadTexts& texts, std::function<std::string(T*)> id,
                               std::function<std::string(T*)> title, std::function<void(T*)> markSent,
                               std::function<void(T*, const std::string&)> markRefused,
                               std::function<void(T*, const FeedbackOutcome&)> apply) {
        FilingRoad road;
        static_cast<FilingRoadTexts&>(road) = texts;
        road.id = [id](IBusinessObject* f) { return id(Query<T>(f).get()); };
        road.title = [title](IBusinessObject* f) { return title(Query<T>(f).get()); };
        road.markSent = [markSent](IBusinessObject* f) { markSent(Query<T>(f).get()); };
        road.markRefused = [markRefused](IBusinessObject* f, const std::string& why) {
            markRefused(Query<T>(f).get(), why);
        };
        road.apply = [apply](IBusinessObject* f, const FeedbackOutcome& o) { apply(Query<T>(f).get(), o); };
        return road;
    }

    // Every family's Declare: `prepare` adds the body of each filing of the list (of interface T) that
    // is to go to `filings` and answers true, or writes into the report why it stays. The prepared ones
    // are stored as sent, go to the bureau and are recorded by the road; the list keeps only those the
    // bureau has (or may have). Answers the report written under the road's caption.
    template <class T>
    int DeclareEach(const FilingRoad& road, IItems* list, IProgressView* progress,
                    const std::function<bool(T*, nlohmann::json& filings, std::string& report)>& prepare) {
        return DeclareAll(road, list, progress,
                          [&prepare](IBusinessObject* f, nlohmann::json& filings, std::string& report) {
                              Ref<T> filing = Query<T>(f);
                              return filing && prepare(filing.get(), filings, report);
                          });
    }
    // Every family's FeedBack: `waits` answers true for a filing of the list that waits for a verdict,
    // else writes its line into the report. The bureau is asked about those that wait and its
    // outcomes applied and stored. Answers the report written under the road's caption.
    template <class T>
    int FeedBackEach(const FilingRoad& road, IItems* list, IProgressView* progress,
                     const std::function<bool(T*, std::string& report)>& waits) {
        return FeedBackAll(road, list, progress, [&waits](IBusinessObject* f, std::string& report) {
            Ref<T> filing = Query<T>(f);
            return filing ? waits(filing.get(), report) : false;
        });
    }

  private:
    int DeclareAll(const FilingRoad& road, IItems* list, IProgressView* progress,
                   const std::function<bool(IBusinessObject*, nlohmann::json&, std::string&)>& prepare);
    int FeedBackAll(const FilingRoad& road, IItems* list, IProgressView* progress,
                    const std::function<bool(IBusinessObject*, std::string&)>& waits);

    Ref<IErrorInfo> error_;
    FilingStore store_;
};

}  // namespace kwo
