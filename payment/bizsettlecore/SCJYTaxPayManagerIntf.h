#pragma once
// The business-income payment service: loads the declared investors of the business-income
// declarations, downloads their agreements and arrears, pays them by debit or through UnionPay, follows
// the payments up, and obtains, prints and cancels their vouchers. Results are 0 for success and -1 for
// failure (1 or 2 for partial outcomes where said); the reason stays in GetErrorInfo. Progress views may
// be null.

#include <string>

#include "framework/records/ErrorInfo.h"
#include "framework/records/OutputInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "payment/bizsettlecore/TaxPayItemIntf.h"

namespace kwo {

class ISCJYTaxPayManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{CBEED2B9-B0FB-4C57-9B38-74DB4493E08E}");
    virtual void SetErrorInfo(IErrorInfo* info) = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual Ref<ITaxPayItem> NewTaxPayItem() = 0;
    virtual Ref<ITaxPayItems> NewTaxPayItems() = 0;
    virtual Ref<ISCJYTaxPayXYItem> NewXYItem() = 0;
    virtual Ref<ISCJYTaxPayCondition> NewQueryCondition() = 0;
    // The declared investors the condition selects, prepayment first; a null list is made.
    virtual int LoadObjects(Ref<ITaxPayItems>& items, ISCJYTaxPayCondition* condition,
                            IProgressView* progress) = 0;
    // The history list printed to PDF.
    virtual int PrintObjects(ITaxPayItems* items, IProgressView* progress) = 0;
    // One debit request per record (J100), each stored as sent first: 0 all sent, 1 a post failed.
    virtual int TaxPay(ITaxPayItems* items, IProgressView* progress) = 0;
    // The investor's agreements (J120) unless some were stored in the last 24 hours.
    virtual int DownloadXY(ITaxPayItem* item, IProgressView* progress) = 0;
    virtual int LoadXYObjects(ITaxPayItems* items, ISCJYTaxPayCondition* condition,
                              IProgressView* progress) = 0;
    // The electronic vouchers of a paid record (J070) as PDFs; `params` receives name0..name3.
    virtual int PrintJKPZ(std::string& params, ITaxPayItem* item, IProgressView* progress) = 0;
    // The bank-side voucher of each record (J104, or the stored one) printed.
    virtual int DownLoadYHJKPZ(ITaxPayItems* items, IProgressView* progress) = 0;
    virtual int DownloadQYSFXY(IProgressView* progress) = 0;
    virtual int LoadQYSFXYObjects(ISCJYTaxPayXYItems* items) = 0;
    virtual Ref<ISCJYTaxPayXYItems> NewXYItems() = 0;
    // The debit results (J101); a null list loads the records waiting (state 5). 0 all paid, 1 some,
    // -1 none; the error record holds the result text in every case.
    virtual int FeedBack(ITaxPayItems* items, ISCJYTaxPayCondition* condition, IProgressView* progress) = 0;
    // The amount due and late fee of each record (J099).
    virtual int DownLoadQSXX(ITaxPayItems* items, IProgressView* progress) = 0;
    // The settlement state of the declaration (J102) into its payment state.
    virtual int GetTaxPaymentResult(ITaxPayItem* item, IProgressView* progress) = 0;
    // The bank-side voucher cancelled at the bureau (J103) and its number cleared.
    virtual int CancelYHJKPZ(ITaxPayItem* item, IProgressView* progress) = 0;
    virtual int ExportObjects(IExportInfo* info, IProgressView* progress) = 0;
    virtual std::string GetKKZTText(int state) = 0;
    // A UnionPay payment order (J128): 0 with its content, 1 refused by the bureau.
    virtual int PayTax_YLJK(ITaxPayItem* item, std::string& content, IProgressView* progress) = 0;
    virtual int SaveYLJKState(ITaxPayItem* item) = 0;
    virtual int GetTaxPaymentResults(ITaxPayItems* items, ISCJYTaxPayCondition* condition,
                                     IProgressView* progress) = 0;
};

}  // namespace kwo
