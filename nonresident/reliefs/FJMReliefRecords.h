#pragma once
// The records of the non-resident reduction form: the reduction summary with its own fill-state rule,
// the tax-treaty row and the list of treaty rows.

#include <vector>

#include "declaring/FillState.h"
#include "declaring/reliefs/JMSummarys.h"
#include "nonresident/reliefs/FJMReliefsIntf.h"

namespace kwo {

inline constexpr const char* kFJMAuthorItem = "0501";
// The reduction item the system puts on author's remuneration; alone it does not explain the relief.
inline constexpr const char* kFJMAuthorDefaultJMSX = "SXA031999999";

class TKWO_FJM_JMSummary final : public TKWO_YKYJ_JMSummary {
  public:
    int GetTXZT() override;
};

class TKWO_FJM_SSXDItem : public Extends<TKWO_FJM_SSXDItem, TBusinessObject, IKWO_FJM_SSXDItem> {
    KWO_PUBLISHED()
  public:
    int GetKJYWRID() override { return KJYWRID_; }
    Ref<INsrItem> GetNsr() override { return payee_; }
    std::string GetNSRID() override { return NSRID_; }
    std::string GetFLDBID() override { return FLDBID_; }
    std::string GetSDXM() override { return SDXM_; }
    std::string GetSDYF() override { return SDYF_; }
    std::string GetXDNR() override { return XDNR_; }
    std::string GetXDGJDM() override { return Country(); }
    std::string GetSSXDMCJTK() override { return TreatyName(); }
    Amount GetJMSE() override { return JMSE_; }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetNsr(INsrItem* payee) override { payee_ = Ref<INsrItem>(payee); }
    void SetNSRID(const std::string& value) override { NSRID_ = value; }
    void SetFLDBID(const std::string& value) override { FLDBID_ = value; }
    void SetSDXM(const std::string& value) override { SDXM_ = value; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetXDNR(const std::string& value) override { XDNR_ = value; }
    void SetSSXDMCJTK(const std::string& value) override { SSXDMCJTK_ = value; }
    void SetJMSE(Amount value) override { JMSE_ = value; }
    std::string GetSSXDDM() override { return SSXDDM_; }
    std::string GetSSXDTK() override { return SSXDTK_; }
    std::string GetSSXDJMSXDM() override { return SSXDJMSXDM_; }
    std::string GetSSXDJMXZDM() override { return SSXDJMXZDM_; }
    void SetSSXDDM(const std::string& value) override { SSXDDM_ = value; }
    void SetSSXDTK(const std::string& value) override { SSXDTK_ = value; }
    void SetSSXDJMSXDM(const std::string& value) override { SSXDJMSXDM_ = value; }
    void SetSSXDJMXZDM(const std::string& value) override { SSXDJMXZDM_ = value; }
    int GetTXZT() override { return FillState(); }
    void Assign(IKWO_FJM_SSXDItem* source) override;

  private:
    std::string Country() const;
    std::string TreatyName() const;
    int FillState() const;

    int KJYWRID_ = 0;
    Ref<INsrItem> payee_;
    std::string NSRID_;
    std::string FLDBID_;
    std::string SDXM_;
    std::string SDYF_;
    std::string XDNR_;
    std::string SSXDMCJTK_;  // written, never read back: the dictionary names the treaty
    Amount JMSE_;
    std::string SSXDDM_;
    std::string SSXDTK_;
    std::string SSXDJMSXDM_;
    std::string SSXDJMXZDM_;
};

class TKWO_FJM_SSXDItems : public Implements<TKWO_FJM_SSXDItems, IKWO_FJM_SSXDItems> {
  public:
    Ref<IKWO_FJM_SSXDItem> GetItem(int index) override;
    void SetItem(int index, IKWO_FJM_SSXDItem* item) override;
    int Add(IKWO_FJM_SSXDItem* item) override;
    void AddItems(IKWO_FJM_SSXDItems* items) override;
    void Insert(IKWO_FJM_SSXDItem* item, int index) override;
    int IndexOf(IKWO_FJM_SSXDItem* item) override;
    void Delete(int index) override;
    void Remove(IKWO_FJM_SSXDItem* item) override;
    void Clear() override { items_.clear(); }
    int GetCount() override { return static_cast<int>(items_.size()); }
    void SumJMSE(const std::string& xdnr, const std::string& country, const std::string& ssxdmcjtk,
                 int& count, Amount& sum) override;
    void SumJMSEByTreaty(const std::string& xdnr, const std::string& ssxddm, const std::string& ssxdtk,
                         const std::string& jmsx, const std::string& jmxz, int& count, Amount& sum) override;
    int GetTXZT() override;

  private:
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(items_.size()); }

    std::vector<Ref<IKWO_FJM_SSXDItem>> items_;
};

// The payee id a treaty row or summary is keyed by: its payee's, else its own NSRID.
std::string PayeeKey(IKWO_FJM_SSXDItem* item);

}  // namespace kwo
