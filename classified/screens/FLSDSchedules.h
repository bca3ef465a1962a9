#pragma once
// The two schedules of a classified month the clerk fills per payee, described once each for the
// shared schedule screens: the reduction matters (per payee and income item with a reduced tax: the
// matters, natures and amounts behind it) and the donations (per payee with a deductible donation: the
// single donations behind it). Each answers from its manager at the moment it is asked.

#include <QStringList>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "classified/screens/FLSDScreenServices.h"

namespace kwo::flsdscreens {

// A detail row being edited: the stored text of each property.
using TScheduleRow = std::map<std::string, std::string>;

// What the list's head shows: the payees with a summary, and the totals beside them.
struct TScheduleTotal {
    std::string name;     // the value label's object name
    std::string caption;  // "减免税额："
    std::string amount;   // "0.00"
    bool shown = true;
};
struct TScheduleHead {
    int payees = 0;
    std::vector<TScheduleTotal> totals;
};

struct TScheduleQuery {
    std::string gh, xm, zzhm;
    int txzt = 0;  // 0 every state, else 1 not filled, 2 filled, 3 incomplete
};

class IScheduleSource {
  public:
    virtual ~IScheduleSource() = default;
    virtual std::string Title() = 0;             // "捐赠情况附表"
    virtual std::string ListColumns() = 0;       // the list's column set
    virtual std::string EditColumns() = 0;       // the editor's column set
    virtual std::string UnmatchedColumns() = 0;  // the unmatched rows' column set
    virtual std::string UnmatchedNote() = 0;     // the line above them
    // The reductions lead on to the declaration step.
    virtual bool HasNextStep() = 0;
    // Loads the month (again with `force`); 0, or -1 with the reason in GetErrorInfo.
    virtual int Init(bool force) = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual std::vector<Ref<IBusinessObject>> Summaries(const TScheduleQuery& query) = 0;
    // The head of the month; by default the summaries counted, without totals.
    virtual TScheduleHead Head();
    // A summary's cell of the list, its payee's line for the editor, and its fill state.
    virtual std::string SummaryText(IBusinessObject* summary, const std::string& prop) = 0;
    virtual std::vector<std::pair<std::string, std::string>> SummaryInfo(IBusinessObject* summary) = 0;
    // The summary's detail rows, a new one, and the choices of a column for the row ("" code first).
    virtual std::vector<TScheduleRow> Rows(IBusinessObject* summary) = 0;
    virtual TScheduleRow NewRow(IBusinessObject* summary) = 0;
    // Codes and names of a choice column for the row; none for a column typed in.
    virtual std::vector<std::pair<std::string, std::string>> Choices(IBusinessObject* summary,
                                                                     const TScheduleRow& row,
                                                                     const std::string& prop) = 0;
    // A change of the column that empties others (a new matter clears its nature).
    virtual std::vector<std::string> ClearedBy(const std::string& prop) = 0;
    // Checks the rows and stores them as the summary's; 0, or -1 with the reason in GetErrorInfo and
    // `failure` the heading ("校验失败", "保存失败"). A refused save leaves the summary as it was.
    virtual int Save(IBusinessObject* summary, const std::vector<TScheduleRow>& rows,
                     std::string& failure) = 0;
    // The summaries of the month that match no income row, and their deletion.
    virtual std::vector<Ref<IBusinessObject>> Unmatched() = 0;
    virtual std::string UnmatchedText(IBusinessObject* summary, const std::string& prop) = 0;
    virtual int ClearUnmatched() = 0;

    // The reductions have a tab per method and workbooks (import, template download, export); the
    // donations neither.
    virtual bool HasWorkbooks() { return false; }
    // The method the summaries are of: 0 reduced tax, 1 exempt income.
    virtual void SetMethod(int) {}
    // With their dialogs and messages. The import answers true when it stored rows.
    virtual bool ImportWorkbook(QWidget*) { return false; }
    virtual void DownloadTemplate() {}
    virtual void ExportWorkbook(const TScheduleQuery&) {}
};

// The schedules may be changed while the month may still be declared.
bool ScheduleEditable();

std::unique_ptr<IScheduleSource> NewReliefSchedule();
std::unique_ptr<IScheduleSource> NewDonationSchedule();

}  // namespace kwo::flsdscreens
