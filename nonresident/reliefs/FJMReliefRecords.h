#pragma once
// The records of the non-resident reduction form: the reduction summary with its own fill-state rule,
// the tax-treaty row and the list of treaty rows.

#include <initializer_list>
#include <string>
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
    KWO_FJM_SSXD_ROW_FIELDS(KWO_FIELD_OVERRIDE)
    KWO_FJM_SSXD_TREATY_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<INsrItem> GetNsr() override { return payee_; }
    void SetNsr(INsrItem* payee) override { payee_ = Ref<INsrItem>(payee); }
    std::string GetXDGJDM() override { return Country(); }
    std::string GetSSXDMCJTK() override { return TreatyName(); }
    void SetSSXDMCJTK(const std::string& value) override { SSXDMCJTK_ = value; }
    int GetTXZT() override { return FillState(); }
    void Assign(IKWO_FJM_SSXDItem* source) override;

  private:
    std::string Country() const;
    std::string TreatyName() const;
    int FillState() const;

    KWO_FJM_SSXD_ROW_FIELDS(KWO_FIELD_MEMBER)
    KWO_FJM_SSXD_TREATY_FIELDS(KWO_FIELD_MEMBER)
    Ref<INsrItem> payee_;
    std::string SSXDMCJTK_;  // written, never read back: the dictionary names the treaty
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
    // One text of a row against a filter value; an empty value takes every row.
    struct RowFilter {
        const std::string& value;
        std::string (IKWO_FJM_SSXDItem::*field)();
    };

    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(items_.size()); }
    // Count and summed JMSE of the rows passing every filter.
    void SumMatching(std::initializer_list<RowFilter> filters, int& count, Amount& sum);

    std::vector<Ref<IKWO_FJM_SSXDItem>> items_;
};

// The payee id a treaty row or summary is keyed by: its payee's, else its own NSRID.
std::string PayeeKey(IKWO_FJM_SSXDItem* item);

}  // namespace kwo
