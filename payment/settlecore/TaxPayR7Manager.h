#pragma once
// The withheld-tax payment service behind ITaxPayR7Manager. Its tables are JKZB (batches), JKMX (their
// levy details) and SFXY (agreements), every statement filtered by the current agent.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <pugixml.hpp>
#include <string>

#include "declaring/DeclareInfo.h"
#include "payment/settlecore/SettleSupport.h"
#include "payment/settlecore/TaxPayR7ManagerIntf.h"

namespace kwo {

class IDBRecord;
class IExcelSheet;

class TTaxPayR7Manager : public Extends<TTaxPayR7Manager, TBusinessObject, ITaxPayR7Manager> {
  public:
    TTaxPayR7Manager();

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    int LoadObjects(Ref<ITaxPayR7PCItems>& list, ITaxPayR7PCQueryCondition* condition,
                    IProgressView* progress) override;
    int DownLoadXY(Ref<ITaxPayR7XYItems>& list, IProgressView* progress) override;
    int LoadXYObjects(Ref<ITaxPayR7XYItems>& list) override;
    int DownLoadMX(Ref<ITaxPayR7PCItems>& list, ITaxPayR7PCQueryCondition* condition,
                   IProgressView* progress) override;
    int PayTax(ITaxPayR7XYItem* agreement, ITaxPayR7PCItems* batches, IProgressView* progress) override;
    int PayTax_YB(ITaxPayR7XYItem* agreement, ITaxPayR7PCItems* batches, IProgressView* progress) override;
    int FeedBack_YB(ITaxPayR7PCQueryCondition* condition, ITaxPayR7PCItems* batches,
                    IProgressView* progress) override;
    int FeedBack(ITaxPayR7PCQueryCondition* condition, IProgressView* progress) override;
    int AutoFeedBack(ITaxPayR7PCQueryCondition* condition, bool& canPay, IProgressView* progress) override;
    bool CanFeedBack() override;
    bool DebitResultsIn(ITaxPayR7PCItems* batches) override;
    int ExprotObjects(IExportInfo* info, IProgressView* progress) override;
    int CompareYkjseWithHisDeclareInfo(ITaxPayYHDJKPZItems* vouchers) override;
    int LoadTaxPayYHDJKPZObject(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) override;
    int PrintYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) override;
    int ExportYHJKPZ(ITaxPayYHDJKPZItems* vouchers, const std::string& fileName,
                     IProgressView* progress) override;
    int CancelYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) override;
    Ref<ITaxPayR7PCQueryCondition> NewPCQueryCondition() override;
    Ref<ITaxPayR7XYItems> NewXYItems() override;
    Ref<ITaxPayR7PCItems> NewPCItems() override;
    Ref<ITaxPayYHDJKPZItems> NewYHDJKPZItems() override;
    std::string GetPayTaxModel() override;
    void SetPayTaxModel(const std::string& model) override;

    // Parts the tests drive directly.
    //
    // Every declaration of the installed declaring modules. A module that fails is named in the error
    // record (-1), and the list still holds the others' declarations.
    int LoadDeclareInfos(Ref<IKWO_DeclareInfos>& list);
    // Saved by the module of its form code; -1 with a message for a code no module declares.
    int SaveDeclareInfo(IKWO_DeclareInfo* info);
    // The agreements of a 6042 answer file into `list` and the table (inside the caller's transaction).
    int DoSaveXY(const std::string& answerFile, ITaxPayR7XYItems* list);
    // The batches of a 6043 answer file, against the declarations given.
    int DoSaveMX(const std::string& answerFile, IKWO_DeclareInfos* declarations, ITaxPayR7PCItems* list);
    // The XML debit request "kkqq.xml" in the temporary folder.
    int BuildKKQQFile(std::string& path, ITaxPayR7XYItem* agreement, ITaxPayR7PCItems* batches);
    // Applies a synchronous debit reply file to the batches just paid; the outcome as DealWithKKFK_JSON.
    int DealKKFK(ITaxPayR7PCItems* batches, const std::string& replyFile);
    // In the bank-side voucher mode ("YHD"), the stored batches of the declarations due in the
    // condition's months that `list` does not hold yet, each with its stored levy details.
    void LoadLocalPCObjects(ITaxPayR7PCQueryCondition* condition, ITaxPayR7PCItems* list);
    // The JSON debit request (and whether it goes as J053).
    int BuildKKQQFile(std::string& request, ITaxPayR7XYItem* agreement, bool& asJ053,
                      ITaxPayR7PCItems* batches);
    // Applies an asynchronous debit result (the J023 data object) to the batches; the outcome of the
    // last batch the reply names: 0 paid, 2 partly paid, -1 not paid (or a failure).
    int DealWithKKFK_JSON(ITaxPayR7PCItems* batches, const nlohmann::json& reply);
    // Each batch's debit code becomes its state and its declaration's payment flag and message.
    int UpadteJKZT(ITaxPayR7PCItems* batches);
    int UpdateJKZB(ITaxPayR7PCItems* batches, ITaxPayR7XYItem* agreement);
    // "yyyy年MM月", or both months joined by " 至 ".
    static std::string GetPeriodText(ITaxPayR7PCQueryCondition* condition);

    // The voucher set of one 6060 reply stored when its numbers are new, with the declaration's numbers,
    // in one transaction.
    int DoSaveYHDZSPHM(const std::string& replyFile, ITaxPayYHDJKPZItem* voucher);
    int DoCancelYHJKPZ(ITaxPayYHDJKPZItems* vouchers);

  private:
    // `body` as settle::Guarded names it: "TTaxPayR7Manager.<step>".
    int Guarded(const char* step, const std::function<int()>& body,
                settle::OpenTransaction open = settle::OpenTransaction::Keep);
    int GuardedShown(const char* step, bool present, IProgressView* progress, const char* text, int position,
                     const std::function<int(IProgressView*)>& body,
                     settle::OpenTransaction open = settle::OpenTransaction::Keep);
    int Agent();
    // The reply's entries applied to the batches (the codes appended) and stored; see DealWithKKFK_JSON.
    bool ApplyDebitResult(ITaxPayR7PCItems* batches, const nlohmann::json& reply, int& outcome);
    int DoPayTax(ITaxPayR7XYItem* agreement, ITaxPayR7PCItems* batches, std::string& replyFile);
    int DoFeedBack(IKWO_DeclareInfos* declarations);
    int DoDownLoadYHJKPZ(std::string& replyFile, ITaxPayYHDJKPZItem* voucher);
    // The 6060 reply: 2006011 when it is missing, `badCode` when it holds no document.
    bool LoadVoucherReply(const std::string& replyFile, pugi::xml_document& doc, int badCode,
                          const char* badText);
    int DoPrintYHJKPZ(const std::string& replyFile, ITaxPayYHDJKPZItem* voucher);
    int DoExportYHJKPZ(const std::string& replyFile, ITaxPayYHDJKPZItem* voucher, const std::string& target);
    int DoDeleteYHJKPZ(ITaxPayYHDJKPZItem* voucher, const std::string& kept);
    // Runs a print or an export over the vouchers: download, the step, the store of the numbers.
    int EachVoucher(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress, const char* text,
                    const std::function<int(const std::string&, ITaxPayYHDJKPZItem*)>& step);
    // The export workers: a template of the templates folder filled by `fill` and saved as `target`.
    int ExportTemplate(const std::string& templateName, const std::string& target, int entries,
                       IProgressView* progress, const std::function<void(IExcelSheet*, int)>& fill);
    int UpdateZSPM(ITaxPayR7PCItem* batch);
    int GetZSPMs(ITaxPayR7PCItem* batch);
    int UpdateSFXY(ITaxPayR7XYItems* list);
    bool Exec(const std::string& sql, const char* where);
    // Runs the query and hands each row over; false (2002007) when it cannot be read.
    bool EachRow(const std::string& sql, const std::function<void(IDBRecord*)>& row);
    // The answer file of an XML post: the last entry other than SB_HEAD.xml; empty unless the head and
    // at least one more entry came.
    static std::string AnswerFile(class INetInfo* request);
    // The answer file copied out of the request's work folder, which goes with the request, into the
    // temporary folder under `name`; empty when there is no answer file.
    static std::string KeepAnswer(class INetInfo* request, const std::string& name);
    void ArrearsMessage(ITaxPayR7PCQueryCondition* condition);
    int DoFeedBack_YB(ITaxPayR7PCItem* batch, std::string& data);
    void MarkFailed(ITaxPayR7PCItem* batch);
    std::string CAProofFile();

    Ref<IErrorInfo> error_;
    std::string lastPrint_;

  public:
    // The PDF of the last voucher printed.
    const std::string& LastPrintFile() const { return lastPrint_; }
};

}  // namespace kwo
