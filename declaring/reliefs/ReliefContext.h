#pragma once
// What the relief managers' units share (the withholding relief schedule's and the non-resident
// reduction form's): the payees of the payee manager, the names of the income items and
// identity-document types, the report files, the database with its bound parameters, the batch save
// and the check of a list of summaries.

#include <functional>
#include <string>

#include "declaring/reliefs/JMRecordsIntf.h"
#include "framework/core/Amount.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// The payee manager's list of every payee of the agent; throws when the payee manager cannot be had.
Ref<INsrItems> AllPayees();
// The payee of an id in that list; null when absent.
Ref<INsrItem> FindPayee(INsrItems* payees, const std::string& nsrid);

std::string SDXMName(const std::string& sdxm);
// "免税收入" for exempt income, "减免税额" for a tax reduction.
std::string JMTypeText(bool exempt);
std::string ZZLXName(const std::string& zzlx);

// A line of the declaration check's report on a payee's income item:
// "证照类型[<kind>] 证照号码[<number>] 姓名[<name>] 原因：[<item>]<reason>" (empty fields without a payee).
std::string ReliefPayeeLine(INsrItem* payee, const std::string& sdxm, const std::string& reason);
// Appends to `text`, CR LF between lines, the payee line of each summary of the list for whose fill
// state `reasonOf` gives a reason (null: none).
void AppendReliefPayeeLines(std::string& text, IKWO_YKYJ_JMSummarys* list,
                            const std::function<const char*(int txzt)>& reasonOf);

// Writes the text as GBK into a new temporary ".~tmp" file; its path.
std::string WriteReportFile(const std::string& text);

// The database connection; throws when there is none.
Ref<IDBMechanism> ReliefDatabase();
// The current withholding agent's id (0 without one).
int ReliefAgentId();
// Binds the statement's parameter of that name when it has one; amounts are stored with two decimals.
void BindReliefParam(IDBParamList* params, const char* name, const std::string& value);
void BindReliefParam(IDBParamList* params, const char* name, int value);
void BindReliefParam(IDBParamList* params, const char* name, Amount value);

// Whether a save's parameters ask for the summaries' rows to be deleted ("SAVETYPE=DELETE;").
bool ReliefSaveErases(const std::string& params);

// Stores records 0 .. count-1 with `store` in one transaction that each record's own nests in, the
// progress view (shown beyond 100 records) saying "正在保存[k/n]". The first record refused (false or
// a throw, traced under `operation`) rolls the whole batch back: false with `failure` as code 1000001.
bool SaveReliefBatch(IDBMechanism* db, IProgressView* view, int count, const std::function<bool(int)>& store,
                     const std::string& operation, const std::string& failure, IErrorInfo* error);

// A table of relief detail rows: KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, and as told a
// row id WYID (a new one each row) and the data source SJLY.
struct ReliefTable {
    const char* name;
    bool rowIds = false;
    bool source = true;
};

// Replaces the stored detail rows of the summary (with `erase`, deletes them only) in a transaction
// that nests in the caller's. False with the failure in the error record; throws when the summary or
// one of its rows has no payee.
bool StoreReliefSummary(IDBMechanism* db, const ReliefTable& table, IKWO_YKYJ_JMSummary* summary, bool erase,
                        const std::string& operation, IErrorInfo* error);

// The monthly quota of the reduction for disabled persons, lonely elderly and martyrs' families over
// the rows of one summary (of an income item other than `exemptItem`): 0 within, -1 beyond, with the
// dictionary's quota in `quota` either way.
int CheckReliefQuota(IKWO_YKYJ_JMSummary* summary, const std::string& exemptItem, Amount& quota);

// The refusal of a summary beyond that quota, naming its payee and the monthly quota (code 1).
void SetReliefQuotaExceeded(IErrorInfo* error, IKWO_YKYJ_JMSummary* summary, Amount quota);
// The refusal of a summary whose rows' JMJE do not add up to what the income rows carry, `expected`;
// `method` names the amount ("减免税额") (code 1).
void SetReliefTotalMismatch(IErrorInfo* error, IKWO_YKYJ_JMSummary* summary, const std::string& method,
                            Amount expected);

// The template download: `source` copied over `target`, the view started with `startText`. False with
// `failure` as code 1 and no target left behind.
bool CopyReliefTemplate(const std::string& source, const std::string& target, IProgressView* progress,
                        const std::string& startText, const std::string& failure, IErrorInfo* error);

// Whether the payee has the condition's job number, name and document number in its own (each when
// given) and its document kind (when given); never for no payee.
bool ReliefPayeePasses(IKWO_YKYJ_JMQueryCondition* condition, INsrItem* payee);

// Empties `out` and appends the summaries of `source` in the condition's fill state (0 any) whose payee
// (unless not `byPayee`) has the condition's job number, name and document number in its own (each when
// given) and its document kind (when given): the same objects.
void FilterReliefSummarys(IKWO_YKYJ_JMSummarys* source, IKWO_YKYJ_JMQueryCondition* condition,
                          IKWO_YKYJ_JMSummarys* out, bool byPayee = true);

// The summaries of a list stored with `store` as one batch (SaveReliefBatch, failing with
// "批量修改减免事项保存时失败。"), then each handed to `taken`: those the list held before the save,
// as a list of the manager's own may shrink when its summaries are erased.
bool SaveReliefSummarys(IDBMechanism* db, IProgressView* view, IKWO_YKYJ_JMSummarys* summaries,
                        const std::function<bool(IKWO_YKYJ_JMSummary*)>& store,
                        const std::function<void(IKWO_YKYJ_JMSummary*)>& taken, const std::string& operation,
                        IErrorInfo* error);

// The items of a summary each with item and nature (and, with `refuseZero`, an amount), no two alike:
// false with the message of the first row that is not.
bool CheckReliefItems(IKWO_YKYJ_JMSummary* summary, bool refuseZero, IErrorInfo* error);

// Checks every summary, from the last to the first: a refused one leaves the list, its message joins
// `messages` (one a line) and the error record is cleared again.
void VerifyEachSummary(IKWO_YKYJ_JMSummarys* summaries, std::string& messages, IErrorInfo* error,
                       const std::function<int(IKWO_YKYJ_JMSummary*)>& verify);

}  // namespace kwo
