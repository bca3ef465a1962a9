#pragma once
// The withheld-tax payment service: the agent's three-party agreements, the amounts payable of the
// declarations due (one batch per declaration), the asynchronous debit and its feedback, and the
// history of payment batches. It reaches the declarations only through the declaring modules' managers
// and writes each payment result into the declaration, saved by its own module.
//
// Results are 0 for success and -1 for failure unless an operation says otherwise; the reason stays
// in GetErrorInfo. A progress view may be null (a default one is used).

#include <string>

#include "framework/records/ErrorInfo.h"
#include "outside/ravelin/ProgressViewIntf.h"
#include "payment/settlecore/TaxPayR7Intf.h"

namespace kwo {

class ITaxPayR7Manager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{AC8AA490-78C3-457F-AE75-09C647DC0062}");
    using Base = IBusinessObject;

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
    // A declaration waits for the result of its debit.
    virtual bool CanFeedBack() = 0;
    virtual Ref<ITaxPayR7PCQueryCondition> NewPCQueryCondition() = 0;
    virtual Ref<ITaxPayR7XYItems> NewXYItems() = 0;
    virtual Ref<ITaxPayR7PCItems> NewPCItems() = 0;
    // "SFXY" (agreement debit, the default) or "YHD" (bank-side voucher), per agent.
    virtual std::string GetPayTaxModel() = 0;
    virtual void SetPayTaxModel(const std::string& model) = 0;
};

}  // namespace kwo
