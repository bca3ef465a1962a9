#pragma once
// The service of one deduction kind: its records made, loaded, saved, checked, deleted, and handed to
// the exchange with the bureau for declaring, feedback and the spreadsheet export.
//
// Integer results are 0 for success and -1 for failure, Boolean ones true for success; the reason is in
// GetErrorInfo: code 1 for rule and input errors, 1000000 for the per-head report of a batch save,
// 1000001 for internal errors, 1000002 for database errors. Nothing throws to the caller. Operations
// that need the column layout initialise the manager first and fail with Init's error when it cannot.

#include <functional>
#include <memory>
#include <string>

#include "deductions/deductcore/ZXFJKCBaseIntf.h"
#include "framework/records/ColumnInfos.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

class IKWO_ZXFJKC_Manager : public virtual IInterface {
  public:
    KWO_INTERFACE("{19180EF5-FAD3-4307-ADE2-D5F48ED5B8AC}");
    virtual Ref<IColumnInfos> GetColumnInfos() = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // Reads the column layout "KWO_ZXFJKC_SBZB.dat" (the same for every kind).
    virtual int Init() = 0;
    virtual Ref<IKWO_ZXFJKC_SBZB> NewSBZB() = 0;
    virtual Ref<IKWO_ZXFJKC_SBMXB> NewSBMXB() = 0;
    virtual Ref<IKWO_ZXFJKC_SBZBItems> NewSBZBItems() = 0;
    virtual Ref<IKWO_ZXFJKC_SBMXBItems> NewSBMXBItems() = 0;
    virtual Ref<IKWO_ZXFJKC_Query> NewQuery() = 0;
    // The current agent's heads of year `bsnd`, newest change first (rows load with LoadChildItems).
    // Heads of payees that are no longer normal move to `invalidHeads`. Null lists are made.
    virtual bool LoadData(const std::string& bsnd, Ref<IKWO_ZXFJKC_SBZBItems>& heads,
                          Ref<IKWO_ZXFJKC_SBZBItems>& invalidHeads, IProgressView* view) = 0;
    // The payee's head of the year copied into `head` (made when null); 0 also when there is none.
    virtual int LoadDataByNsr(const std::string& bsnd, INsrItem* nsr, Ref<IKWO_ZXFJKC_SBZB>& head,
                              IProgressView* view) = 0;
    // The heads of status 0 or 3 of normal payees, to the exchange.
    virtual bool Declare(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view) = 0;
    // Resident identity card numbers: 15 or 18 characters, birth year 18xx-20xx, a real day.
    virtual int VerifyZZHM(const std::string& zzlx, const std::string& zzhm) = 0;
    virtual int VerifyZZLXGJDQ(const std::string& xm, const std::string& zzlx, const std::string& zzhm,
                               const std::string& gjdq) = 0;
    // A related person (spouse, child, parent): the payee rules for a person, a masked number passes.
    virtual int CheckRenYuanXX(const std::string& zzlx, const std::string& zzhm, const std::string& xm,
                               const std::string& gj, DateTime csny) = 0;
    virtual int CheckRenYuanXX(const std::string& zzlx, const std::string& zzhm, const std::string& xm,
                               DateTime csny) = 0;
    // Record ids of the first 50 heads made here, and payees known to the bureau (they go to
    // `validHeads`).
    virtual int VerifyBeforeDeclare(IKWO_ZXFJKC_SBZBItems* heads, Ref<IKWO_ZXFJKC_SBZBItems>& validHeads,
                                    IProgressView* view) = 0;
    // 0 when the payee's stored rows of the year hold no entry twice.
    virtual int CheckZXFJKCData(int kjywrid, const std::string& bsnd, INsrItem* nsr,
                                const std::string& params) = 0;
    virtual bool FeedBack(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view) = 0;
    // Checks (unless Params holds Verifyed=1) and saves one head; `ownTransaction` as for the head.
    virtual bool SaveObject(IKWO_ZXFJKC_SBZB* head, const std::string& params, IInterface* reserved,
                            bool ownTransaction) = 0;
    // Every head or none, in one transaction; the per-head report is left with code 1000000.
    virtual bool SaveObjects(IKWO_ZXFJKC_SBZBItems* heads, const std::string& params,
                             IProgressView* view) = 0;
    // Heads never sent are removed; heads sent keep their sent rows marked deleted until the
    // deletion is declared. All or nothing.
    virtual bool DeleteObjects(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view) = 0;
    virtual int ImportObject(const std::string& fileName, IInterface* reserved) = 0;
    virtual bool ExportObjects(const std::string& fileName, IInterface* reserved, IProgressView* view) = 0;
    virtual bool ExportToExcel(IKWO_ZXFJKC_SBZBItems* heads, const std::string& folder,
                               IProgressView* view) = 0;
    // While the object lives, in this thread, every kind's heads and rows read and saved one by one
    // (a run over many heads, such as an import) prepare their statements once and run them again,
    // and take the current agent, income month and fresh record ids once instead of per record. It
    // ends in the thread that opened it, before any batch opened after it.
    virtual Ref<IInterface> OpenBatch() = 0;
};

// The exchange with the bureau for one kind: what declaring, feedback and the export need. It is made
// by the factory hook below for each kind manager at its Init; without a hook those operations fail.
class ZXFJKCExchange {
  public:
    virtual ~ZXFJKCExchange() = default;
    // 0 on success; otherwise the reason in `error`.
    virtual int Declare(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view, IErrorInfo* error) = 0;
    virtual int FeedBack(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view, IErrorInfo* error) = 0;
    // 0 on success; `text` is the count of exported payees, or the reason.
    virtual int Export(IKWO_ZXFJKC_SBZBItems* heads, const std::string& folder, IProgressView* view,
                       std::string& text) = 0;
};

// The hook: the kind's code ("0201"...) and its manager give the kind's exchange. Set once at the
// exchange module's start; null takes it away.
using ZXFJKCExchangeFactory =
    std::function<std::unique_ptr<ZXFJKCExchange>(const std::string& kind, IKWO_ZXFJKC_Manager* manager)>;
void SetZXFJKCExchangeFactory(ZXFJKCExchangeFactory factory);

}  // namespace kwo
