#pragma once
// The payee record: the fields of NsrFields.h held compactly, published as properties through the
// record's own getters and setters, so that every change of a key field (id, document, job number,
// file number) reaches the lists that index the record.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/CompactTexts.h"
#include "framework/core/FewPointers.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "payees/manager/NsrMonthStates.h"

namespace kwo {

class TNsrItem;

// Lists that index records by key fields hear of key changes through this.
class INsrKeyWatcher {
  public:
    virtual void KeyChanged() = 0;

  protected:
    ~INsrKeyWatcher() = default;
};

// Reaches the record class behind an INsrItem of this module.
class INsrItemImpl : public virtual IInterface {
  public:
    KWO_INTERFACE("{41A98C09-5FD0-414A-B356-17051A51A29B}");
    virtual TNsrItem* Impl() = 0;
};

namespace nsr_slots {

// Each field's place among the fields of its store: the texts, the integers (held in 32 bits, as the
// record's setters take them) and the amounts and dates (64 bits).
struct Layout {
    std::array<int, kNsrFieldCount> slot{};
    int texts = 0;
    int ints = 0;
    int wides = 0;
};

constexpr Layout MakeLayout() {
    Layout l;
    for (int i = 0; i < kNsrFieldCount; ++i) {
        const NsrKind k = kNsrFields[i].kind;
        l.slot[static_cast<size_t>(i)] = k == NsrKind::TEXT  ? l.texts++
                                         : k == NsrKind::INT ? l.ints++
                                                             : l.wides++;
    }
    return l;
}

inline constexpr Layout kLayout = MakeLayout();

}  // namespace nsr_slots

class TNsrItem : public Extends<TNsrItem, TBusinessObject, INsrItem, INsrItemImpl> {
    KWO_PUBLISHED()
  public:
    TNsrItem();
    ~TNsrItem() override = default;

#define KWO_NSR_IMPL(NAME, KIND, TABLE)                    \
    NsrType<NsrKind::KIND> Get##NAME() override {          \
        return Read<NsrKind::KIND>(NsrField::NAME);        \
    }                                                      \
    void Set##NAME(NsrArg<NsrKind::KIND> value) override { \
        Write<NsrKind::KIND>(NsrField::NAME, value);       \
    }
    KWO_NSR_FIELDS(KWO_NSR_IMPL)
#undef KWO_NSR_IMPL

    // Made at the first need: most records never carry an error.
    Ref<IErrorInfo> GetErrorInfo() override;
    std::string GetErrorPropName() override {
        return rare_ ? rare_->errorProp : std::string();
    }
    int Verify(const std::string& params) override;
    void SetCheckState(int state) override {
        checkState_ = state;
    }
    int GetCheckState() override {
        return checkState_;
    }
    bool DeriveFromProp(const std::string& prop) override;
    void AfterIdChanged() override;
    int CheckGJForZZLX(const std::string& zzlx, const std::string& gj) override;
    void ResetText() override {
        SetSBZTMS({});
    }
    void ResetIdText() override {
        SetDJXH({});
    }
    std::string GetExtValue(const std::string& name) override;
    // A name that is no property reads the extra value of that name (the import result's cell texts).
    std::string GetPropTextByName(const std::string& path) override {
        return PropExists(path) ? TBusinessObject::GetPropTextByName(path) : GetExtValue(path);
    }
    void SetExtValue(const std::string& name, const std::string& value) override;
    std::string GetMemo() override {
        return rare_ ? rare_->memo : std::string();
    }
    void SetMemo(const std::string& memo) override;
    Ref<INsrMonthStates> GetMonthStates() override;
    bool IsJWRY() override;
    TNsrItem* Impl() override {
        return this;
    }

    // Typed field access without the interface, for the store and the lists.
    std::string_view Text(NsrField f) const {
        return texts_.Get(Slot(f));
    }
    int64_t Number(NsrField f) const {
        return IsInt(f) ? ints_[Slot(f)] : wides_[Slot(f)];
    }
    DateTime Date(NsrField f) const {
        return DateTime::FromMillis(wides_[Slot(f)]);
    }
    // A field's value by its position in NsrFields.h; the value must be of the field's kind.
    PropValue ValueOf(int field) const;
    void StoreValue(int field, const PropValue& value);
    // Copies every field and the month states of another record (no notes, ext values or errors).
    void CopyFields(const TNsrItem& source);

    std::vector<NsrMonthStateData>& MonthStates() {
        return monthStates_;
    }
    void SetError(const std::string& prop, const std::string& message);

    // A list that holds the record twice watches it twice, and is let go once per place.
    void AddWatcher(INsrKeyWatcher* w) {
        watchers_.Add(w);
    }
    void RemoveWatcher(INsrKeyWatcher* w) {
        watchers_.Remove(w);
    }

    // The record behind an interface pointer of this module; null for anything else.
    static TNsrItem* From(IInterface* item);

  private:
    static size_t Slot(NsrField f) {
        return static_cast<size_t>(nsr_slots::kLayout.slot[static_cast<size_t>(f)]);
    }
    static bool IsInt(NsrField f) {
        return kNsrFields[static_cast<size_t>(f)].kind == NsrKind::INT;
    }
    static bool IsKey(NsrField f) {
        return f == NsrField::NSRID || f == NsrField::ZZLX || f == NsrField::ZZHM || f == NsrField::GH ||
               f == NsrField::ZZRDZDAH;
    }
    void Touched(NsrField f) {
        if (IsKey(f))
            TellWatchers();
    }
    void TellWatchers() {
        watchers_.ForEach([](INsrKeyWatcher* w) { w->KeyChanged(); });
    }

    template <NsrKind K>
    NsrType<K> Read(NsrField f) const {
        if constexpr (K == NsrKind::TEXT)
            return texts_.Str(Slot(f));
        else if constexpr (K == NsrKind::INT)
            return ints_[Slot(f)];
        else if constexpr (K == NsrKind::MONEY)
            return Amount::FromUnits(wides_[Slot(f)]);
        else
            return DateTime::FromMillis(wides_[Slot(f)]);
    }
    template <NsrKind K>
    void Write(NsrField f, NsrArg<K> value) {
        if constexpr (K == NsrKind::TEXT) {
            if (texts_.Get(Slot(f)) == value)
                return;
            texts_.Set(Slot(f), value);
        } else if constexpr (K == NsrKind::INT) {
            ints_[Slot(f)] = value;
        } else if constexpr (K == NsrKind::MONEY) {
            wides_[Slot(f)] = value.Units();
        } else {
            wides_[Slot(f)] = value.Millis();
        }
        Touched(f);
    }

    // What few records carry: an error, a note, the import result's cell texts. A manager holds a
    // million records; most of them never need this.
    struct Rare {
        Ref<IErrorInfo> errorInfo;
        std::string errorProp;
        std::string memo;
        std::map<std::string, std::string> ext;
    };
    Rare& Rarely();

    CompactTexts<nsr_slots::kLayout.texts> texts_;
    std::array<int32_t, nsr_slots::kLayout.ints> ints_{};
    int checkState_ = 0;
    std::array<int64_t, nsr_slots::kLayout.wides> wides_{};
    std::vector<NsrMonthStateData> monthStates_;
    // The lists that hold the record.
    FewPointers<INsrKeyWatcher, 2> watchers_;
    std::unique_ptr<Rare> rare_;
};

}  // namespace kwo
