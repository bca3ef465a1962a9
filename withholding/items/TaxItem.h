#pragma once
// The withholding row that every income kind and the summary row extend. It keeps the payee record
// that its manager's finder gives, the row's messages and its option text; the kinds add their
// deductions, computations and checks.

#include <initializer_list>
#include <span>
#include <vector>

#include "framework/core/CompactTexts.h"
#include "withholding/items/TaxItemIntf.h"

namespace kwo {

class TKWO_YKYJ_TaxItem
    : public Extends<TKWO_YKYJ_TaxItem, TBusinessObject, IKWO_YKYJ_TaxItem, ITaxItemKeyWatch> {
    KWO_PUBLISHED()
  public:
    // `shared`: the property list of the actual class that a manager read once (may be null).
    explicit TKWO_YKYJ_TaxItem(const PropList* shared = nullptr);

    std::string GetErrorMsg() override { return T(RowText::ErrorMsg); }
    int GetKJYWRID() override { return KJYWRID_; }
    int GetGXBZ() override { return GXBZ_; }
    std::string GetNSRID() override { return MirroredNSRID(); }
    Ref<INsrItem> GetNsrItem() override { return Payee(); }
    std::string GetGH() override { return MirroredGH(); }
    std::string GetXM() override { return MirroredXM(); }
    std::string GetZZLX() override { return MirroredZZLX(); }
    std::string GetZZHM() override { return MirroredZZHM(); }
    std::string GetGJ() override { return MirroredGJ(); }
    DateTime GetQSRQ() override { return QSRQ_; }
    DateTime GetZZRQ() override { return ZZRQ_; }
    std::string GetSDXM() override { return T(RowText::SDXM); }
    std::string GetSDYF() override { return T(RowText::SDYF); }
    std::string GetKJYF() override { return T(RowText::KJYF); }
    int GetSJLY() override { return SJLY_; }
    Amount GetSRE() override { return SRE_; }
    Amount GetMSSD() override { return MSSD_; }
    std::string GetBZ() override { return T(RowText::BZ); }
    Amount GetJMSE() override { return JMSE_; }
    Amount GetKCJJCHJ() override { return ComputeKCJJCHJ(); }
    Amount GetQTJE() override { return ComputeQTJE(); }
    NsrFinder GetNsrFinder() override { return finder_; }
    Amount GetYKJSE() override { return YKJSE_; }
    std::string GetItemKey() override { return ItemKey(); }
    std::string GetTag() override { return T(RowText::Tag); }
    std::string GetExcelContent() override { return T(RowText::ExcelContent); }
    Amount GetZYKCDJZE() override { return ZYKCDJZE_; }
    std::string GetWYID() override { return T(RowText::WYID); }
    void SetZYKCDJZE(Amount value) override { ZYKCDJZE_ = value; }
    void SetErrorMsg(const std::string& value) override { SetT(RowText::ErrorMsg, value); }
    void SetExcelContent(const std::string& value) override { SetT(RowText::ExcelContent, value); }
    void SetMSSD(Amount value) override { MSSD_ = value; }
    void SetSRE(Amount value) override { SRE_ = value; }
    void SetSJLY(int value) override { SJLY_ = value; }
    void SetKJYF(const std::string& value) override { SetT(RowText::KJYF, value); }
    void SetSDYF(const std::string& value) override;
    void SetSDXM(const std::string& value) override;
    void SetZZRQ(DateTime value) override { ZZRQ_ = value; }
    void SetQSRQ(DateTime value) override { QSRQ_ = value; }
    void SetGJ(const std::string& value) override { SetT(RowText::GJ, value); }
    void SetZZHM(const std::string& value) override { SetT(RowText::ZZHM, value); }
    void SetZZLX(const std::string& value) override { SetT(RowText::ZZLX, value); }
    void SetXM(const std::string& value) override { SetT(RowText::XM, value); }
    void SetGH(const std::string& value) override { SetT(RowText::GH, value); }
    void SetNsrItem(INsrItem* payee) override;
    void SetNSRID(const std::string& value) override;
    void SetGXBZ(int value) override { GXBZ_ = value; }
    void SetKJYWRID(int value) override;
    void SetBZ(const std::string& value) override { SetT(RowText::BZ, value); }
    void SetJMSE(Amount value) override { JMSE_ = value; }
    void SetYKJSE(Amount value) override { YKJSE_ = value; }
    void SetNsrFinder(NsrFinder finder) override { finder_ = std::move(finder); }
    void SetTag(const std::string& value) override { SetT(RowText::Tag, value); }
    void SetWYID(const std::string& value) override;
    void ResetValues() override;
    void ClearTag() override { SetT(RowText::Tag, {}); }
    void SetTagValue(const std::string& name, const std::string& value) override;
    std::string GetTagValue(const std::string& name) override;
    int QueryTagValue(const std::string& name) override;
    void UpdateTagValue(const std::string& name) override;
    void AddErrorMsg(const std::string& propName, const std::string& message, const std::string& rowId,
                     bool isHint) override;
    int Verify(const std::string& rowId) override;
    bool HasError() override;
    void Calc(const std::string& params) override = 0;

    // Copies the published properties by name, then holds the source row's payee record.
    void AssignFrom(IBusinessObject* source) override;

    void Watch(TaxItemKeyWatcher* watcher) override { watchers_.push_back(watcher); }
    void Unwatch(TaxItemKeyWatcher* watcher) override;

    // The standard fee of labour, author's remuneration and royalties: 20% of SRE for insurance agents
    // and securities brokers and for SRE above 4000.00, else 800.00; 0 for no income.
    Amount GetDefaultFY();

  protected:
    // The class name in trace lines.
    virtual const char* ClassName() const { return "TKWO_YKYJ_TaxItem"; }
    // The kind's checks after the base checks (`rowId` is never empty).
    virtual void DoVerify(const std::string& rowId) { BaseChecks(rowId); }
    void BaseChecks(const std::string& rowId);
    virtual Amount ComputeKCJJCHJ() const { return {}; }
    virtual Amount ComputeQTJE() const { return {}; }
    virtual std::string ItemKey() const;
    void KeyFieldChanged() noexcept;

    void AddError(const std::string& prop, const std::string& message, const std::string& rowId) {
        AddErrorMsg(prop, message, rowId, false);
    }
    void AddHint(const std::string& prop, const std::string& message, const std::string& rowId) {
        AddErrorMsg(prop, message, rowId, true);
    }
    // The check of an amount against the largest amount and 0, each with the label's message.
    void CheckRange(const std::string& prop, Amount value, const std::string& label,
                    const std::string& rowId);
    void CheckNegative(const std::string& prop, Amount value, const std::string& label,
                       const std::string& rowId);
    void CheckNotFilled(const std::string& prop, Amount value, const std::string& label,
                        const std::string& rowId);
    // The checks the kinds share on their other deductions: "other" not below 0, in range and named in
    // the remark; the amounts a kind does not take (annuity, health and pension insurance; the taxes
    // and the business cost) left at 0; the deductions not above the income.
    void CheckOtherQT(IKWO_YKYJ_BQQTKC* qtkc, const std::string& rowId);
    void CheckInsurancesNotFilled(IKWO_YKYJ_BQQTKC* qtkc, const std::string& rowId);
    void CheckTaxFeesNotFilled(IKWO_YKYJ_BQQTKC* qtkc, const std::string& rowId);
    void CheckDeductionsNotAboveIncome(IKWO_YKYJ_BQQTKC* qtkc, const std::string& rowId);
    // The health-insurance amount above the monthly cap and the pension amount above the monthly maximum
    // (both the standards dictionary's of the row's month) are hints; beyond the largest amount they are
    // errors.
    void CheckHealthInsuranceCap(IKWO_YKYJ_BQQTKC* qtkc, const std::string& rowId);
    // The hint of a health insurance amount above the cap of the row's month.
    void HintHealthInsuranceAboveCap(IKWO_YKYJ_BQQTKC* qtkc, const std::string& rowId);
    void CheckPensionCap(IKWO_YKYJ_BQQTKC* qtkc, const std::string& rowId);
    // -1 with an error entry, else 1 with a hint entry, else 0.
    int ResultOfMessages() const;
    bool SdxmIs(const std::string& code) const;
    // The dotted-path amounts of another row copied as they are (no text round trip); paths the source
    // lacks leave this row's values.
    void CopyPaths(IBusinessObject* source, std::span<const char* const> paths);
    void CopyPaths(IBusinessObject* source, std::initializer_list<const char*> paths) {
        CopyPaths(source, std::span<const char* const>(paths.begin(), paths.size()));
    }

    std::string StoredNSRID() const { return T(RowText::NSRID); }
    std::string MirroredNSRID() const { return PayeeText(Payee(), &INsrItem::GetNSRID, T(RowText::NSRID)); }
    std::string StoredSDYF() const { return T(RowText::SDYF); }
    std::string StoredSDXM() const { return T(RowText::SDXM); }
    std::string StoredWYID() const { return T(RowText::WYID); }
    std::string StoredKJYF() const { return T(RowText::KJYF); }
    std::string StoredBZ() const { return T(RowText::BZ); }
    std::string StoredTag() const { return T(RowText::Tag); }
    std::string StoredErrorMsg() const { return T(RowText::ErrorMsg); }
    std::string StoredExcelContent() const { return T(RowText::ExcelContent); }
    // The texts of the row by name, for the kinds' checks.
    enum class RowText {
        NSRID,
        GH,
        XM,
        ZZLX,
        ZZHM,
        GJ,
        SDXM,
        SDYF,
        KJYF,
        BZ,
        Tag,
        ErrorMsg,
        ExcelContent,
        WYID,
        Count
    };
    std::string T(RowText t) const { return texts_.Str(static_cast<size_t>(t)); }
    std::string_view View(RowText t) const { return texts_.Get(static_cast<size_t>(t)); }
    void SetT(RowText t, std::string_view value) { texts_.Set(static_cast<size_t>(t), value); }
    int StoredKJYWRID() const { return KJYWRID_; }

  private:
    Ref<INsrItem> Payee() const;
    std::string MirroredGH() const { return PayeeText(Payee(), &INsrItem::GetGH, T(RowText::GH)); }
    std::string MirroredXM() const { return PayeeText(Payee(), &INsrItem::GetXM, T(RowText::XM)); }
    std::string MirroredZZLX() const { return PayeeText(Payee(), &INsrItem::GetZZLX, T(RowText::ZZLX)); }
    std::string MirroredZZHM() const { return PayeeText(Payee(), &INsrItem::GetZZHM, T(RowText::ZZHM)); }
    std::string MirroredGJ() const { return PayeeText(Payee(), &INsrItem::GetGJ, T(RowText::GJ)); }
    Amount KCJJCHJValue() const { return ComputeKCJJCHJ(); }
    Amount QTJEValue() const { return ComputeQTJE(); }

    int KJYWRID_ = 0;
    int GXBZ_ = 0;
    DateTime QSRQ_;
    DateTime ZZRQ_;
    int SJLY_ = 0;
    Amount SRE_;
    Amount MSSD_;
    Amount JMSE_;
    Amount ZYKCDJZE_;
    Amount YKJSE_;
    // Every text of the row in one block: a manager holds a month's rows by the hundred thousand.
    CompactTexts<static_cast<size_t>(RowText::Count)> texts_;

    // The payee: asked of the finder once, until the record is dropped.
    mutable Ref<INsrItem> payee_;
    mutable bool lookedUp_ = false;
    NsrFinder finder_;
    std::vector<TaxItemKeyWatcher*> watchers_;
};

}  // namespace kwo
