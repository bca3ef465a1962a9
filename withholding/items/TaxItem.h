#pragma once
// The withholding row that every income kind and the summary row extend. It keeps the payee record
// that its manager's finder gives, the row's messages and its option text; the kinds add their
// deductions, computations and checks.

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CompactTexts.h"
#include "framework/core/FewPointers.h"
#include "withholding/items/TaxItemIntf.h"

// What the row class makes of each field of the row's list (withholding/items/TaxItemIntf.h): its
// accessors, the reader its published property reads through, its text's name and its member.
#define KWO_YKYJ_ROW_OVERRIDE(NAME, KIND, HOW) KWO_YKYJ_ROW_OVERRIDE_##HOW(NAME, KIND)
#define KWO_YKYJ_ROW_OVERRIDE_MEMBER KWO_FIELD_OVERRIDE
#define KWO_YKYJ_ROW_OVERRIDE_OWN_MEMBER(NAME, KIND) \
    KWO_FIELD_OVERRIDE_GET(NAME, KIND)               \
    void Set##NAME(::kwo::FieldArg<::kwo::FieldKind::KIND> value) override;
#define KWO_YKYJ_ROW_OVERRIDE_TEXT(NAME, KIND)          \
    std::string Get##NAME() override {                  \
        return T(RowText::NAME);                        \
    }                                                   \
    void Set##NAME(const std::string& value) override { \
        SetT(RowText::NAME, value);                     \
    }
#define KWO_YKYJ_ROW_OVERRIDE_OWN_TEXT(NAME, KIND) \
    std::string Get##NAME() override {             \
        return T(RowText::NAME);                   \
    }                                              \
    void Set##NAME(const std::string& value) override;
#define KWO_YKYJ_ROW_OVERRIDE_APART(NAME, KIND)         \
    std::string Get##NAME() override {                  \
        return Stored##NAME();                          \
    }                                                   \
    void Set##NAME(const std::string& value) override { \
        NAME##_.SetText(value);                         \
    }
#define KWO_YKYJ_ROW_OVERRIDE_PAYEE(NAME, KIND)         \
    std::string Get##NAME() override {                  \
        return Mirrored##NAME();                        \
    }                                                   \
    void Set##NAME(const std::string& value) override { \
        SetT(RowText::NAME, value);                     \
    }
#define KWO_YKYJ_ROW_OVERRIDE_PAYEE_SHOWN KWO_YKYJ_ROW_OVERRIDE_PAYEE
#define KWO_YKYJ_ROW_OVERRIDE_OWN_PAYEE(NAME, KIND) \
    std::string Get##NAME() override {              \
        return Mirrored##NAME();                    \
    }                                               \
    void Set##NAME(const std::string& value) override;
#define KWO_YKYJ_ROW_OVERRIDE_COMPUTED(NAME, KIND)                  \
    ::kwo::FieldType<::kwo::FieldKind::KIND> Get##NAME() override { \
        return Compute##NAME();                                     \
    }

// The readers: Stored<NAME> of a member or a text, Mirrored<NAME> of a payee text (the record's value
// when the row has one), <NAME>Value of a computed figure.
#define KWO_YKYJ_ROW_READER(NAME, KIND, HOW) KWO_YKYJ_ROW_READER_##HOW(NAME, KIND)
#define KWO_YKYJ_ROW_READER_MEMBER(NAME, KIND)
#define KWO_YKYJ_ROW_READER_OWN_MEMBER(NAME, KIND)                  \
    ::kwo::FieldType<::kwo::FieldKind::KIND> Stored##NAME() const { \
        return NAME##_;                                             \
    }
#define KWO_YKYJ_ROW_READER_TEXT(NAME, KIND) \
    std::string Stored##NAME() const {       \
        return T(RowText::NAME);             \
    }
#define KWO_YKYJ_ROW_READER_OWN_TEXT KWO_YKYJ_ROW_READER_TEXT
#define KWO_YKYJ_ROW_READER_APART(NAME, KIND) \
    std::string Stored##NAME() const {        \
        return NAME##_.Text();                \
    }
#define KWO_YKYJ_ROW_READER_PAYEE(NAME, KIND)                              \
    KWO_YKYJ_ROW_READER_TEXT(NAME, KIND)                                   \
    std::string Mirrored##NAME() const {                                   \
        return PayeeText(Payee(), &INsrItem::Get##NAME, T(RowText::NAME)); \
    }
#define KWO_YKYJ_ROW_READER_OWN_PAYEE KWO_YKYJ_ROW_READER_PAYEE
#define KWO_YKYJ_ROW_READER_PAYEE_SHOWN KWO_YKYJ_ROW_READER_PAYEE
#define KWO_YKYJ_ROW_READER_COMPUTED(NAME, KIND)                   \
    ::kwo::FieldType<::kwo::FieldKind::KIND> NAME##Value() const { \
        return Compute##NAME();                                    \
    }

// The texts' names, in the order of the list.
#define KWO_YKYJ_ROW_TEXT_NAME(NAME, KIND, HOW) KWO_YKYJ_ROW_TEXT_NAME_##HOW(NAME)
#define KWO_YKYJ_ROW_TEXT_NAME_MEMBER(NAME)
#define KWO_YKYJ_ROW_TEXT_NAME_OWN_MEMBER(NAME)
#define KWO_YKYJ_ROW_TEXT_NAME_TEXT(NAME) NAME,
#define KWO_YKYJ_ROW_TEXT_NAME_OWN_TEXT(NAME) NAME,
#define KWO_YKYJ_ROW_TEXT_NAME_APART(NAME)
#define KWO_YKYJ_ROW_TEXT_NAME_PAYEE(NAME) NAME,
#define KWO_YKYJ_ROW_TEXT_NAME_OWN_PAYEE(NAME) NAME,
#define KWO_YKYJ_ROW_TEXT_NAME_PAYEE_SHOWN(NAME) NAME,
#define KWO_YKYJ_ROW_TEXT_NAME_COMPUTED(NAME)

// The members of the fields the row keeps as members: the integers first (NARROW), then the amounts
// and dates (WIDE), so that the integers leave no gaps between the wider members.
#define KWO_YKYJ_ROW_NARROW(NAME, KIND, HOW) KWO_YKYJ_ROW_NARROW_##KIND(NAME, HOW)
#define KWO_YKYJ_ROW_NARROW_INT(NAME, HOW) KWO_YKYJ_ROW_MEMBER_##HOW(NAME, INT)
#define KWO_YKYJ_ROW_NARROW_TEXT(NAME, HOW)
#define KWO_YKYJ_ROW_NARROW_DATE(NAME, HOW)
#define KWO_YKYJ_ROW_NARROW_MONEY(NAME, HOW)
#define KWO_YKYJ_ROW_WIDE(NAME, KIND, HOW) KWO_YKYJ_ROW_WIDE_##KIND(NAME, HOW)
#define KWO_YKYJ_ROW_WIDE_INT(NAME, HOW)
#define KWO_YKYJ_ROW_WIDE_TEXT(NAME, HOW) KWO_YKYJ_ROW_MEMBER_##HOW(NAME, TEXT)
#define KWO_YKYJ_ROW_WIDE_DATE(NAME, HOW) KWO_YKYJ_ROW_MEMBER_##HOW(NAME, DATE)
#define KWO_YKYJ_ROW_WIDE_MONEY(NAME, HOW) KWO_YKYJ_ROW_MEMBER_##HOW(NAME, MONEY)
#define KWO_YKYJ_ROW_MEMBER_MEMBER KWO_FIELD_MEMBER
#define KWO_YKYJ_ROW_MEMBER_OWN_MEMBER KWO_FIELD_MEMBER
#define KWO_YKYJ_ROW_MEMBER_TEXT(NAME, KIND)
#define KWO_YKYJ_ROW_MEMBER_OWN_TEXT(NAME, KIND)
#define KWO_YKYJ_ROW_MEMBER_APART(NAME, KIND) ::kwo::ImportedCells NAME##_;
#define KWO_YKYJ_ROW_MEMBER_PAYEE(NAME, KIND)
#define KWO_YKYJ_ROW_MEMBER_OWN_PAYEE(NAME, KIND)
#define KWO_YKYJ_ROW_MEMBER_PAYEE_SHOWN(NAME, KIND)
#define KWO_YKYJ_ROW_MEMBER_COMPUTED(NAME, KIND)

// The published property of each field: a member as a field, the others through their readers and
// setters (a shown payee text and a computed figure without a setter).
#define KWO_YKYJ_ROW_PROPERTY(NAME, KIND, HOW) KWO_YKYJ_ROW_PROPERTY_##HOW(NAME, KIND)
#define KWO_YKYJ_ROW_PROPERTY_MEMBER KWO_FIELD_PROPERTY
#define KWO_YKYJ_ROW_PROPERTY_OWN_MEMBER(NAME, KIND) .Property(#NAME, &T::Stored##NAME, &T::Set##NAME)
#define KWO_YKYJ_ROW_PROPERTY_TEXT(NAME, KIND) .Property(#NAME, &T::Stored##NAME, &T::Set##NAME)
#define KWO_YKYJ_ROW_PROPERTY_OWN_TEXT KWO_YKYJ_ROW_PROPERTY_TEXT
#define KWO_YKYJ_ROW_PROPERTY_APART KWO_YKYJ_ROW_PROPERTY_TEXT
#define KWO_YKYJ_ROW_PROPERTY_PAYEE(NAME, KIND) .Property(#NAME, &T::Mirrored##NAME, &T::Set##NAME)
#define KWO_YKYJ_ROW_PROPERTY_OWN_PAYEE KWO_YKYJ_ROW_PROPERTY_PAYEE
#define KWO_YKYJ_ROW_PROPERTY_PAYEE_SHOWN(NAME, KIND) .Property(#NAME, &T::Mirrored##NAME)
#define KWO_YKYJ_ROW_PROPERTY_COMPUTED(NAME, KIND) .Property(#NAME, &T::NAME##Value)

namespace kwo {

class ITaxItemDicts;

class TKWO_YKYJ_TaxItem
    : public Extends<TKWO_YKYJ_TaxItem, TBusinessObject, IKWO_YKYJ_TaxItem, ITaxItemKeyWatch> {
    KWO_PUBLISHED()
  public:
    // `shared`: the property list of the actual class that a manager read once (may be null).
    explicit TKWO_YKYJ_TaxItem(const PropList* shared = nullptr);

    KWO_YKYJ_ROW_FIELDS(KWO_YKYJ_ROW_OVERRIDE)
    void TakeImportedCells(ImportedCells&& cells) override { ExcelContent_ = std::move(cells); }
    Ref<INsrItem> GetNsrItem() override { return Payee(); }
    void SetNsrItem(INsrItem* payee) override;
    NsrFinder GetNsrFinder() override { return finder_; }
    void SetNsrFinder(NsrFinder finder) override { finder_ = std::move(finder); }
    std::string GetItemKey() override { return ItemKey(); }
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

    void Watch(TaxItemKeyWatcher* watcher) override { watchers_.Add(watcher); }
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
    // The check of an amount against the largest amount and 0, each with the label's message. The
    // texts are made only for a message: every row passes through a score of these checks.
    void CheckRange(std::string_view prop, Amount value, std::string_view label, const std::string& rowId);
    void CheckNegative(std::string_view prop, Amount value, std::string_view label, const std::string& rowId);
    void CheckNotFilled(std::string_view prop, Amount value, std::string_view label,
                        const std::string& rowId);
    // The checks of the income and tax amounts the kinds share: the income above 0 (not below 0 for wages
    // and the commission earners), the exempt part within it (but for equity incentives) and in range;
    // the relief and the withheld tax in range and not below 0.
    void CheckIncomeAndExempt(ITaxItemDicts& dicts, Amount income, Amount exempt, const std::string& rowId);
    void CheckReliefAndWithheld(Amount relief, Amount withheld, const std::string& rowId);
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

    // The row's texts by name, for the kinds' checks, and what the published properties read.
    enum class RowText { KWO_YKYJ_ROW_FIELDS(KWO_YKYJ_ROW_TEXT_NAME) Count };
    KWO_YKYJ_ROW_FIELDS(KWO_YKYJ_ROW_READER)
    std::string T(RowText t) const;
    // Every text but WYID, which T reads (it may be held as the bytes of its digits).
    std::string_view View(RowText t) const;
    void SetT(RowText t, std::string_view value);

  private:
    Ref<INsrItem> Payee() const;

    KWO_YKYJ_ROW_FIELDS(KWO_YKYJ_ROW_NARROW)
    // The payee was asked of the finder (payee_ below), until the record is dropped.
    mutable bool lookedUp_ = false;
    // The tag is the shared text of this number (from 1; 0: the row's own text, in texts_), and WYID is
    // held as the bytes its upper-case hexadecimal digits stand for. A month's rows by the hundred
    // thousand mostly carry one of a few tags, as a load or a save leaves them, and a row id of 40
    // digits: the texts would take a third of the row.
    uint8_t sharedTag_ = 0;
    bool packedId_ = false;
    KWO_YKYJ_ROW_FIELDS(KWO_YKYJ_ROW_WIDE)
    // Every text of the row in one block: a manager holds a month's rows by the hundred thousand.
    CompactTexts<static_cast<size_t>(RowText::Count)> texts_;

    // The payee: asked of the finder once, until the record is dropped.
    mutable Ref<INsrItem> payee_;
    NsrFinder finder_;
    // The lists that hold the row: one as a rule.
    FewPointers<TaxItemKeyWatcher, 1> watchers_;
};

}  // namespace kwo
