#pragma once
// The relief road of the declaring modules: one object a module's relief manager holds, running the
// shared part of the schedule for the module's description (TReliefModule). The manager keeps its own
// interface and what only it does: where its summaries come from, its checks and texts, its workbooks.
//
// Results are 0 on success and -1 on failure with the reason in the error record (code 1 a message
// for the user, 1000001 a caught exception as "[<class>.<operation>]<text>"), unless stated otherwise.

#include <functional>
#include <string>

#include "declaring/reliefs/JMSheetImport.h"
#include "declaring/reliefs/ReliefModule.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

class TReliefManagerCore {
  public:
    // The error record is the manager's, shared with what the manager reports itself.
    TReliefManagerCore(TReliefModule module, Ref<IErrorInfo> error);

    const TReliefModule& Module() const { return module_; }
    IErrorInfo* Error() const { return error_.get(); }
    TReliefLists& Lists() { return lists_; }
    // The list of a mode: the exempt incomes for any mode but 0.
    IKWO_YKYJ_JMSummarys* ListOf(int jmfs) const;

    Ref<IKWO_YKYJ_JMItem> NewItem() const;
    Ref<IKWO_YKYJ_JMItems> NewItems() const;
    Ref<IKWO_YKYJ_JMSummary> NewSummary() const;
    Ref<IKWO_YKYJ_JMSummarys> NewSummarys() const;
    Ref<IKWO_YKYJ_JMQueryCondition> NewCondition() const;
    // A new summary of the agent, month, payee (id `nsrid`; the record null when unknown) and income
    // item, carrying what the income rows give for mode `jmfs`.
    Ref<IKWO_YKYJ_JMSummary> NewSummaryOf(int agent, const std::string& sdyf, const std::string& nsrid,
                                          INsrItem* payee, const std::string& sdxm, int jmfs,
                                          Amount jmje) const;

    // "<class>.<operation>".
    std::string TraceName(const char* operation) const;
    // The exception traced and set as code 1000001 "[<class>.<operation>]<text>"; -1.
    int Fail(const char* operation, const std::exception& e);
    // The statement `sql` of the agent's month opened (:KJYWRID and :SDYF bound, and :JMFS, where it
    // asks for a mode, to the relief amounts' 0); null when it does not open, the database's reason
    // traced under the operation and `failure` set as code 1.
    Ref<IDBQuery> OpenMonth(IDBMechanism* db, const std::string& sql, int agent, const std::string& sdyf,
                            const char* operation, const char* failure);

    // Hangs the stored rows of an open query of the month (columns NSRID, SDXM, JMSX, JMXZ, JMJE, JMFS,
    // and SJLY when the table keeps the data source) under the summary of their payee, income item and
    // mode: mode 0 under the main list's, 1 under the exempt list's, any other row and one that no
    // summary takes under an orphan summary made for its payee, item and mode. `payeeOf` gives the
    // payee of a stored NSRID. False only for a refused mode.
    bool HangStoredRows(IDBQuery* rows, int agent, const std::string& month,
                        const std::function<Ref<INsrItem>(const std::string& nsrid)>& payeeOf);

    // Replaces the summary's stored rows (with `erase`, deletes them) and brings the lists up to date.
    int SaveObject(IKWO_YKYJ_JMSummary* summary, bool erase);
    // Every summary of the list in one transaction; the first refused rolls them all back.
    int SaveObjects(IKWO_YKYJ_JMSummarys* summaries, bool erase, IProgressView* progress);
    // The summaries of the condition's mode (ListOf) that FilterReliefSummarys passes (by the payee as
    // well with the module's listByPayee) into `out`, the month loaded by `init` (0 or -1) first when
    // both lists are empty. A null condition or list fails as a caught exception does: code 1000001
    // "[<class>.LoadObjects]查询条件或结果列表为空。".
    int LoadObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_YKYJ_JMSummarys* out,
                    const std::function<int()>& init);
    // A summary's check (a manager's VerifyJMSummary): the error cleared, a null summary refused, its
    // detail rows checked (CheckReliefItems, by the module's refuseZeroAmounts), then what `more` checks
    // (false refuses, the error set; QuotaHolds is one such step). 0 or -1; an exception is
    // Fail("VerifyJMSummary").
    int VerifySummary(IKWO_YKYJ_JMSummary* summary, const std::function<bool(IKWO_YKYJ_JMSummary*)>& more);
    // False, the summary refused by SetReliefQuotaExceeded, when `check` (answering as CheckReliefQuota)
    // finds it beyond the quota.
    bool QuotaHolds(IKWO_YKYJ_JMSummary* summary, const std::function<int(Amount& quota)>& check);
    // The lists' part of GetCanDeclare: false, with code 1 "减免事项附表未填写，请完成后再进行申报。", when
    // the main or the exempt list, or the module's own list of fill state `otherState`, reads unfilled
    // (1); else true, the payee lines (AppendReliefPayeeLines) of a main list that reads mismatched (3)
    // by `mainReason`, then of such an exempt list by `exemptReason`, appended to `text`.
    bool DeclarableLines(std::string& text, const std::function<const char*(int txzt)>& mainReason,
                         const std::function<const char*(int txzt)>& exemptReason, int otherState = 0);
    // Removes the summaries `verify` refuses from the list, their messages each a line of `messages`.
    int VerifyJMSummarys(IKWO_YKYJ_JMSummarys* summaries, std::string& messages,
                         const std::function<int(IKWO_YKYJ_JMSummary*)>& verify);
    // Deletes the stored rows of every orphan summary, and what `more` deletes, in one transaction,
    // then empties the orphan list.
    int ClearOrphans(const std::function<bool(IDBMechanism* db)>& more = {});
    // The detail rows of the relief-amount summaries `main` (null: none) into the export form
    // "减免信息导出.xlsx" of the month of the first summary of `main`, else of `exempt`, saved as
    // `target`: -1 for no summary in either or no target, or when the form is not written (code 1 with
    // its message, 1000001 traced when filling threw); 0. Throws what the lists throw.
    int ExportSummarys(IKWO_YKYJ_JMSummarys* main, IKWO_YKYJ_JMSummarys* exempt, const std::string& target);
    // Reads a filled import template into `summaries` (made when null) against the main and exempt
    // lists and every payee; `prepare` completes the context (agent, month, rules, quota check) or
    // refuses the import (false). Throws what the import throws, the progress view finished.
    int Import(const std::string& fileName, Ref<IKWO_YKYJ_JMSummarys>& summaries, IProgressView* progress,
               const std::function<bool(JMImportContext& context)>& prepare);

  private:
    bool Store(IDBMechanism* db, IKWO_YKYJ_JMSummary* summary, bool erase);
    // The saved summary taken by its list; `held` is what the list holds of its payee, item and mode.
    // True when it joined the list.
    bool Take(IKWO_YKYJ_JMSummary* summary, const Ref<IKWO_YKYJ_JMSummary>& held);

    TReliefModule module_;
    Ref<IErrorInfo> error_;
    TReliefLists lists_;
};

}  // namespace kwo
