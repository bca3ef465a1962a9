#pragma once
// The withheld-tax payment service: the agent's three-party agreements, the amounts payable of the
// declarations due (one batch per declaration), the asynchronous debit and its feedback, and the
// history of payment batches. It reaches the declarations only through the declaring modules' managers
// and writes each payment result into the declaration, saved by its own module.
//
// Results are 0 for success and -1 for failure unless an operation says otherwise; the reason stays
// in GetErrorInfo. A progress view may be null (a default one is used).

#include <string>

#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/OutputInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "payment/settlecore/TaxPayR7Intf.h"

namespace kwo {

class ITaxPayR7Manager : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{AC8AA490-78C3-457F-AE75-09C647DC0062}")

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // Stored batches of the agent with their levy details: condition state -1 any, 1 paid, 5 waiting
    // for feedback, other values that state; the income-month range when given.
    virtual int LoadObjects(Ref<ITaxPayR7PCItems>& list, ITaxPayR7PCQueryCondition* condition,
                            IProgressView* progress) = 0;
    // Downloads the agent's agreements (6042) and stores them in place of the earlier ones.
    virtual int DownLoadXY(Ref<ITaxPayR7XYItems>& list, IProgressView* progress) = 0;
    virtual int LoadXYObjects(Ref<ITaxPayR7XYItems>& list) = 0;
    // The amounts payable (6043) of the accepted, unpaid declarations of the condition's month range,
    // one batch per declaration, in memory. Nothing due: 0, an empty list and the arrears message.
    virtual int DownLoadMX(Ref<ITaxPayR7PCItems>& list, ITaxPayR7PCQueryCondition* condition,
                           IProgressView* progress) = 0;
    // The synchronous debit (6044, "kkqq.xml"): the batches are stored and the request posted in one
    // transaction, committed unless the post failed; then the reply is applied (DealKKFK's result: 0
    // every batch paid, 2 partly, -1 not paid or failed).
    virtual int PayTax(ITaxPayR7XYItem* agreement, ITaxPayR7PCItems* batches, IProgressView* progress) = 0;
    // The asynchronous debit (J026, or J053 under certificate kind "0019"): the request is built
    // first, then the batches are stored as sent ("003") with their serial number and the
    // declarations marked waiting, then it is posted. 0 sent, 1 the post failed after the store (the
    // feedback settles it), -1 nothing stored.
    virtual int PayTax_YB(ITaxPayR7XYItem* agreement, ITaxPayR7PCItems* batches, IProgressView* progress) = 0;
    // The results of asynchronous debits (J023) of the given batches, or of every stored batch waiting
    // for feedback when `batches` is null. 0 all settled, 1 some failed, -1 all failed or nothing to
    // do; the summary in the error record (code 1).
    virtual int FeedBack_YB(ITaxPayR7PCQueryCondition* condition, ITaxPayR7PCItems* batches,
                            IProgressView* progress) = 0;
    // Each declaring module fetches the feedback of its sent declarations of the condition's months
    // again (6022), which carries the payment result.
    virtual int FeedBack(ITaxPayR7PCQueryCondition* condition, IProgressView* progress) = 0;
    // Before the amounts payable: fetches the feedback of the months' declared, unsettled declarations
    // and tells whether anything is left to pay; the message for the user in the error record (2002007).
    virtual int AutoFeedBack(ITaxPayR7PCQueryCondition* condition, bool& canPay, IProgressView* progress) = 0;
    // A declaration waits for the result of its debit.
    virtual bool CanFeedBack() = 0;
    // The bureau has the result of the asynchronous debit of every given batch: its J023 answers
    // anything but "still being processed" (10042) or a failed post. Changes no batch and no error.
    virtual bool DebitResultsIn(ITaxPayR7PCItems* batches) = 0;
    // Exports batches ("JKMX", "LSCX_PC") or levy details ("LSCX_MX") into their spreadsheet template;
    // on success the error record holds code 2 and the name of a result text file.
    virtual int ExprotObjects(IExportInfo* info, IProgressView* progress) = 0;
    // No bank-side voucher printed for a declaration exceeds the declaration's tax now.
    virtual int CompareYkjseWithHisDeclareInfo(ITaxPayYHDJKPZItems* vouchers) = 0;
    // The current month's accepted, unpaid declarations with their voucher set in force.
    virtual int LoadTaxPayYHDJKPZObject(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) = 0;
    // Downloads (6060) and prints each declaration's vouchers to PDF, keeping a new set of numbers.
    virtual int PrintYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) = 0;
    // The same download, exported into the voucher workbook (one sheet per voucher).
    virtual int ExportYHJKPZ(ITaxPayYHDJKPZItems* vouchers, const std::string& fileName,
                             IProgressView* progress) = 0;
    // Cancels the vouchers at the bureau (J015): 0 when every number was cancelled, 1 when some were
    // (the others stay on the record), -1 when none was or the request failed.
    virtual int CancelYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) = 0;
    virtual Ref<ITaxPayR7PCQueryCondition> NewPCQueryCondition() = 0;
    virtual Ref<ITaxPayR7XYItems> NewXYItems() = 0;
    virtual Ref<ITaxPayR7PCItems> NewPCItems() = 0;
    virtual Ref<ITaxPayYHDJKPZItems> NewYHDJKPZItems() = 0;
    // "SFXY" (agreement debit, the default) or "YHD" (bank-side voucher), per agent.
    virtual std::string GetPayTaxModel() = 0;
    virtual void SetPayTaxModel(const std::string& model) = 0;
};
// The payment manager cannot be had from the service factory.
inline constexpr const char* kTaxPayManagerUnavailableText = "创建薪酬通知管理接口失败！";

}  // namespace kwo
