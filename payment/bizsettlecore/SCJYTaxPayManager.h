#pragma once
// The business-income payment service behind ISCJYTaxPayManager. It owns the agreement table
// SCJY_SFXY, the payment rows SCJY_WSJK (debit) and SCJY_YLJK (UnionPay) and the bank-side vouchers
// SCJY_YHDJKPZ, and writes the payment state of the investor rows of the declaration tables; every
// statement is filtered by the current agent.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "payment/bizsettlecore/SCJYTaxPayManagerIntf.h"

namespace kwo {

class IDBRecord;
class IDBCommand;
class IDBQuery;
class ITZZXXItem;

class TSCJYTaxPayManager : public Extends<TSCJYTaxPayManager, TBusinessObject, ISCJYTaxPayManager> {
  public:
    TSCJYTaxPayManager();

    void SetErrorInfo(IErrorInfo* info) override;
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<ITaxPayItem> NewTaxPayItem() override;
    Ref<ITaxPayItems> NewTaxPayItems() override;
    Ref<ISCJYTaxPayXYItem> NewXYItem() override;
    Ref<ISCJYTaxPayCondition> NewQueryCondition() override;
    int LoadObjects(Ref<ITaxPayItems>& items, ISCJYTaxPayCondition* condition,
                    IProgressView* progress) override;
    int PrintObjects(ITaxPayItems* items, IProgressView* progress) override;
    int TaxPay(ITaxPayItems* items, IProgressView* progress) override;
    int DownloadXY(ITaxPayItem* item, IProgressView* progress) override;
    int LoadXYObjects(ITaxPayItems* items, ISCJYTaxPayCondition* condition, IProgressView* progress) override;
    int PrintJKPZ(std::string& params, ITaxPayItem* item, IProgressView* progress) override;
    int DownLoadYHJKPZ(ITaxPayItems* items, IProgressView* progress) override;
    int DownloadQYSFXY(IProgressView* progress) override;
    int LoadQYSFXYObjects(ISCJYTaxPayXYItems* items) override;
    Ref<ISCJYTaxPayXYItems> NewXYItems() override;
    int FeedBack(ITaxPayItems* items, ISCJYTaxPayCondition* condition, IProgressView* progress) override;
    int DownLoadQSXX(ITaxPayItems* items, IProgressView* progress) override;
    int GetTaxPaymentResult(ITaxPayItem* item, IProgressView* progress) override;
    int CancelYHJKPZ(ITaxPayItem* item, IProgressView* progress) override;
    int ExportObjects(IExportInfo* info, IProgressView* progress) override;
    std::string GetKKZTText(int state) override;
    int PayTax_YLJK(ITaxPayItem* item, std::string& content, IProgressView* progress) override;
    int SaveYLJKState(ITaxPayItem* item) override;
    int GetTaxPaymentResults(ITaxPayItems* items, ISCJYTaxPayCondition* condition,
                             IProgressView* progress) override;

    // Steps the tests drive directly.
    //
    // The record's debit code as the investor row's payment state (and KKSJ when it becomes paid).
    int UpdateSBZB(ITaxPayItem* item);
    int UpdateWSJK(ITaxPayItem* item);
    int UpdateYLJK(ITaxPayItem* item);
    // The J100 text of a record; -1 with the investor named when it has no assessment row.
    int BuildKKQQJson(std::string& text, ITaxPayItem* item);
    // A J101 result (its data text) applied: 0 paid, 1 state unknown, -1 failed.
    int DealWithKKFK_JSON(ITaxPayItem* item, const std::string& data);
    // The PDF the last print wrote.
    const std::string& LastPrintFile() const { return lastPrint_; }

  private:
    int Agent();
    std::string Where(const char* step) const { return std::string("TSCJYTaxPayManager.") + step; }
    // Runs `body` as a traced operation: an escaping exception becomes error 1000001 and `failure`.
    int Guarded(const char* step, const std::function<int()>& body, int failure = -1);
    // The same for a step over its records (none when `present` is false: -1): the progress view, started
    // under `text` at `position`, is finished on every way out.
    int GuardedShown(const char* step, bool present, IProgressView* progress, const char* text, int position,
                     const std::function<int(IProgressView*)>& body);
    bool Exec(const std::string& sql);
    // The investor's assessment row; null (with the trace line of `step`) when it has none.
    Ref<ITZZXXItem> Assessed(ITaxPayItem* item, const char* step);
    // Posts a JSON request; false with the link's error copied and traced after "[step]  ". `answer`
    // receives the answer text either way.
    bool Post(const char* service, const std::string& body, std::string& answer, const char* step);
    int LoadKind(ITaxPayItems* items, ISCJYTaxPayCondition* condition, int kind);
    int LoadPaymentRows(ITaxPayItems* items, const char* table, int jklx);
    int UpdatePaymentRow(ITaxPayItem* item, bool unionPay);
    // Runs the steps in one transaction: committed when all returned 0, else rolled back.
    int InTransaction(const std::function<int()>& steps);
    // The J099 answer into the record.
    int DoDownLoadQSXX(ITaxPayItem* item);
    int DoDownLoadXY(std::string& data, ITZZXXItem* assessed);
    int DoSaveXY(const std::string& data, ISCJYTaxPayXYItems* list, ITZZXXItem* assessed);
    int UpdateSFXY(ISCJYTaxPayXYItems* list, const std::string& djxh);
    int DoFeedBack(ITaxPayItem* item, std::string& data);
    // The payment failed at the bureau: code "002", the serial number emptied, the row and state stored.
    void MarkPaymentFailed(ITaxPayItem* item, const std::string& reason);
    // "投资人<name>（证照号码：<number>）..." for a record whose investor has no assessment row.
    static std::string NotAssessed(ITaxPayItem* item);
    // requestId, nsrdah, jyqdDm and the one levy line of a record.
    nlohmann::ordered_json LevyRequest(ITaxPayItem* item, ITZZXXItem* assessed, bool amountsAsText);
    int DoGetTaxPaymentResult(ITaxPayItem* item, const char* step);
    // The follow-up of a list: FeedBack and GetTaxPaymentResults, each record's line by `line`.
    int FollowUp(ITaxPayItems* items, ISCJYTaxPayCondition* condition, IProgressView* progress,
                 const std::function<bool(ITaxPayItem*, std::string&)>& line);
    int DoDownLoadJKPZ(std::string& params, ITaxPayItem* item);
    int DoUpdateJKPZDYCS(ITaxPayItem* item);
    int DoDownLoadYHJKPZ(std::string& data, ITaxPayItem* item);
    int DealWithYHJKPZFK(ITaxPayItem* item, const std::string& data);
    int DoSaveYHDZSPHM(ITaxPayItem* item, const std::string& number);
    int DoLoadYHJKPZXX(std::string& data, ITaxPayItem* item);
    int DoPrintYHJKPZ(ITaxPayItem* item, const std::string& data);
    // The text of an answer's data member: a string as it is, anything else as JSON, empty when absent.
    static std::string DataText(const std::string& answer);
    // The payment state as the history print names it ("未扣款" ... "已扣款未反馈").
    static std::string BizHistoryText(int state);
    // The investor table a voucher writes: prepayment for declaration kind 1, else annual.
    static std::string DeclarationTable(ITaxPayItem* item);
    // The investor table of the record's kind; empty for a record of no kind.
    static std::string InvestorTable(ITaxPayItem* item);

    Ref<IErrorInfo> error_;
    std::string lastPrint_;
};

}  // namespace kwo
