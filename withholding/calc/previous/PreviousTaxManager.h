#pragma once
// The earlier-period manager: fetches the earlier months' cumulative figures from the bureau (J078) or
// builds them from the previous month's own results, keeps them in KWO_YKYJ_WYLJB (one month per
// agent, every store replacing the agent's rows in one transaction), marks the records that changed
// since the last fetch, and sums them per income item.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/module/BusinessObject.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"

namespace kwo {

class ITaxNsrManager;

class TYKYJPreviousTaxManager
    : public Extends<TYKYJPreviousTaxManager, TBusinessObject, IYKYJPreviousTaxManager> {
  public:
    TYKYJPreviousTaxManager();

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    int LoadData(Ref<IYKYJPreviousTaxItems>& items, IProgressView* progress) override;
    int LoadPayeeRange(Ref<IYKYJPreviousTaxItems>& items, const std::string& first,
                       const std::string& last) override;
    int Download(const std::string& source, Ref<IYKYJPreviousTaxItems>& items,
                 IProgressView* progress) override;
    bool HasCurrentDataDownloaded() override;
    bool Summary(const std::string& sdxm, const std::string& field, Amount& amount) override;
    TTaxBaseSource GetTaxBaseSource() override;
    void SetTaxBaseSource(TTaxBaseSource source) override;
    void ResetTaxBaseSource() override { lastSource_.reset(); }
    int HasTaxBaseChanged(const std::string& source, bool& changed, IProgressView* progress) override;
    int CheckEarlierPeriods(const std::string& source, std::string& missing) override;
    void ConfirmNewAgent() override;

  private:
    struct Sums {
        Amount SRE;
        Amount MSSR;
    };

    // The month's records, or those of the payees from `range->first` to `range->second`.
    int DoLoadData(IYKYJPreviousTaxItems* items, IProgressView* progress,
                   const std::pair<std::string, std::string>* range = nullptr);
    int LoadLocalTaxBase(IYKYJPreviousTaxItems* items, IProgressView* progress);
    int DoDownload(IYKYJPreviousTaxItems* items, IProgressView* progress);
    std::string GenerateRequest();
    int GetEncryptData(std::string& document);
    bool ParseResponse(const std::string& answerXml, IYKYJPreviousTaxItems* items, IProgressView* progress);
    // Records of `stored` with a payee whose key `items` lacks come back with every amount 0 and
    // GXBZ 1, so that the calculation recomputes their payees.
    static void AddVanished(IYKYJPreviousTaxItems* stored, IYKYJPreviousTaxItems* items);
    int SaveObjects(IYKYJPreviousTaxItems* items, bool clear, IProgressView* progress);

    // The months before `month` of its year (yyyyMM) that the earlier figures from `online` or the local
    // results lack; `stored` are the records the calculation will read.
    std::vector<std::string> MissingMonths(const std::string& month, bool online,
                                           IYKYJPreviousTaxItems* stored);

    static std::string CurrentMonth();
    static int CurrentAgent();
    static Ref<ITaxNsrManager> NsrManager();
    int DbFailure(const std::string& trace, const std::string& sql, const std::string& reason);

    Ref<IErrorInfo> error_;
    std::map<std::string, Sums> summary_;
    bool summaryDirty_ = true;
    std::optional<TTaxBaseSource> lastSource_;
    bool taxBaseChanged_ = false;
};

}  // namespace kwo
