#pragma once
// The manager base of the deduction kinds. A kind manager gives its description and record classes;
// loading, saving, deleting, the duplicate check and the hand-over to the exchange work from these.

#include <memory>

#include "deductions/deductcore/ZXFJKCBaseImpl.h"
#include "deductions/deductcore/ZXFJKCMgrIntf.h"

namespace kwo {

// A check of stored rows (see StoredChecks).
struct ZXFJKCStoredCheck {
    std::string sql;
    std::string message;
};

class TKWO_ZXFJKC_Manager : public Extends<TKWO_ZXFJKC_Manager, TBusinessObject, IKWO_ZXFJKC_Manager> {
  public:
    explicit TKWO_ZXFJKC_Manager(const ZXFJKCKind& kind);
    ~TKWO_ZXFJKC_Manager() override;

    Ref<IColumnInfos> GetColumnInfos() override { return columns_; }
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    int Init() override;
    Ref<IKWO_ZXFJKC_Query> NewQuery() override;
    bool LoadData(const std::string& bsnd, Ref<IKWO_ZXFJKC_SBZBItems>& heads,
                  Ref<IKWO_ZXFJKC_SBZBItems>& invalidHeads, IProgressView* view) override;
    int LoadDataByNsr(const std::string& bsnd, INsrItem* nsr, Ref<IKWO_ZXFJKC_SBZB>& head,
                      IProgressView* view) override;
    bool Declare(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view) override;
    int VerifyZZHM(const std::string& zzlx, const std::string& zzhm) override;
    int VerifyZZLXGJDQ(const std::string& xm, const std::string& zzlx, const std::string& zzhm,
                       const std::string& gjdq) override;
    int CheckRenYuanXX(const std::string& zzlx, const std::string& zzhm, const std::string& xm,
                       const std::string& gj, DateTime csny) override;
    int CheckRenYuanXX(const std::string& zzlx, const std::string& zzhm, const std::string& xm,
                       DateTime csny) override;
    int VerifyBeforeDeclare(IKWO_ZXFJKC_SBZBItems* heads, Ref<IKWO_ZXFJKC_SBZBItems>& validHeads,
                            IProgressView* view) override;
    int CheckZXFJKCData(int kjywrid, const std::string& bsnd, INsrItem* nsr,
                        const std::string& params) override;
    bool FeedBack(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view) override;
    bool SaveObject(IKWO_ZXFJKC_SBZB* head, const std::string& params, IInterface* reserved,
                    bool ownTransaction) override;
    bool SaveObjects(IKWO_ZXFJKC_SBZBItems* heads, const std::string& params, IProgressView* view) override;
    bool DeleteObjects(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view) override;
    int ImportObject(const std::string& fileName, IInterface* reserved) override;
    bool ExportObjects(const std::string& fileName, IInterface* reserved, IProgressView* view) override;
    bool ExportToExcel(IKWO_ZXFJKC_SBZBItems* heads, const std::string& folder, IProgressView* view) override;
    Ref<IInterface> OpenBatch() override;

    const ZXFJKCKind& Kind() const { return kind_; }
    // The exchange the hook made at Init; null without a hook.
    ZXFJKCExchange* GetDeclareMgr() { return exchange_.get(); }

  protected:
    // The checks of a payee's stored rows that CheckZXFJKCData runs for `params`: each statement (with
    // :KJYWRID, :BSND and :NSRID) finds rows when its message applies. The base: the kind's entries kept
    // twice.
    virtual std::vector<ZXFJKCStoredCheck> StoredChecks(const std::string& params);
    // A sent head keeps its rows until the deletion reaches the bureau.
    bool DoDeleteYBS(IKWO_ZXFJKC_SBZB* head);
    bool DoDeleteWBS(IKWO_ZXFJKC_SBZB* head);
    // Of a sent head's further data, keeps what reached the bureau (marked deleted) and drops the rest,
    // before the head is saved again. True when entries of the kind's that reached the bureau were kept:
    // the head then stays to withdraw them.
    virtual bool KeepSentExtras(IKWO_ZXFJKC_SBZB*) { return false; }
    // Of entries of a sent head: the bureau's stay, those sent are marked deleted, the rest go. True
    // when some were marked.
    static bool KeepSentEntries(IKWO_ZXFJKC_SBMXBItems* rows);
    // The lists of a head's entries that are declared, each under a record id of its own: the rows,
    // and what a kind keeps beside them.
    virtual std::vector<Ref<IKWO_ZXFJKC_SBMXBItems>> EntryLists(IKWO_ZXFJKC_SBZB* head) {
        return {head->GetChildrenItems()};
    }
    int DoLoadData(const std::string& bsnd, INsrItem* nsr, IProgressView* view, IKWO_ZXFJKC_SBZBItems* heads);
    int DoFindSXItems(IKWO_ZXFJKC_SBZBItems* heads, IKWO_ZXFJKC_SBZBItems* invalidHeads);
    bool EnsureInit();

  private:
    int DoInitColumns();

    const ZXFJKCKind& kind_;
    bool initialized_ = false;
    Ref<IErrorInfo> error_;
    Ref<IColumnInfos> columns_;
    std::unique_ptr<ZXFJKCExchange> exchange_;
};

// A kind's manager `Self` (answering `Intf`): the description `KindOf()`, heads of `Head` and rows of
// `Row`, and their lists.
template <class Self, class Intf, const ZXFJKCKind& (*KindOf)(), class Head, class Row,
          class HeadItems = TKWO_ZXFJKC_SBZBItems, class RowItems = TKWO_ZXFJKC_SBMXBItems>
class ZXFJKCKindManagerOf : public Extends<Self, TKWO_ZXFJKC_Manager, Intf> {
  public:
    ZXFJKCKindManagerOf() : Extends<Self, TKWO_ZXFJKC_Manager, Intf>(KindOf()) {}
    Ref<IKWO_ZXFJKC_SBZB> NewSBZB() override { return Ref<IKWO_ZXFJKC_SBZB>(new Head); }
    Ref<IKWO_ZXFJKC_SBMXB> NewSBMXB() override { return Ref<IKWO_ZXFJKC_SBMXB>(new Row); }
    Ref<IKWO_ZXFJKC_SBZBItems> NewSBZBItems() override { return Ref<IKWO_ZXFJKC_SBZBItems>(new HeadItems); }
    Ref<IKWO_ZXFJKC_SBMXBItems> NewSBMXBItems() override { return Ref<IKWO_ZXFJKC_SBMXBItems>(new RowItems); }
};

}  // namespace kwo
