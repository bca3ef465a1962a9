#include "filings/filingservice/KJCGRecords.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "filings/filingservice/FilingPayees.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/records/RowList.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

namespace {

constexpr const char* kIDCard = "201";

// The fields that link a row into its record and to its person: never what makes a row filled.
bool IsLinkField(const std::string& name) {
    static const char* const names[] = {"SBWYID", "XH", "NSRID", "XM", "ZZLX", "ZZHM"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool IsEmptyValue(const PropValue& v) {
    if (const auto* s = std::get_if<std::string>(&v))
        return s->empty();
    if (const auto* i = std::get_if<int64_t>(&v))
        return *i == 0;
    if (const auto* d = std::get_if<double>(&v))
        return *d == 0;
    if (const auto* a = std::get_if<Amount>(&v))
        return *a == Amount();
    if (const auto* t = std::get_if<DateTime>(&v))
        return t->IsEmptyDate();
    if (const auto* b = std::get_if<bool>(&v))
        return !*b;
    return true;
}

// A typed list: the element at an index and the index of that very element.
template <class Self, class Intf, class Element>
class TKJCGList : public Extends<Self, TItems, Intf> {
  public:
    int IndexOf(Element* element) override {
        return IndexWhere<Element>(this, [element](Element* e) { return SameObject(e, element); });
    }

  protected:
    Ref<Element> At(int index) { return Query<Element>(this->GetItem(index)); }
};

template <class Intf, class RowIntf, class RowImpl>
class TKJCGRows : public TKJCGList<TKJCGRows<Intf, RowIntf, RowImpl>, Intf, RowIntf> {
  public:
    Ref<RowIntf> GetRow(int index) override { return this->At(index); }
    Ref<IKWO_YHBA_KJCGRow> NewRow() override { return Ref<IKWO_YHBA_KJCGRow>(new RowImpl); }
    Ref<IKWO_YHBA_KJCGRowList> NewList() override { return Ref<IKWO_YHBA_KJCGRowList>(new TKJCGRows); }
};

template <class Intf, class InfoIntf>
class TKJCGInfos : public TKJCGList<TKJCGInfos<Intf, InfoIntf>, Intf, InfoIntf> {
  public:
    Ref<InfoIntf> GetSBInfo(int index) override { return this->At(index); }
};

// The rows of each kind: their fields over the common row or the person row.
KWO_FIELD_RECORD(TKJCGBAHJRYItem, TKJCGPersonRow, IKWO_YHBA_KJCGBAHJRYItem, KWO_KJCG_HJRY_FIELDS,
                 KWO_FIELD_OVERRIDE);
KWO_FIELD_RECORD(TKJCGBAJBQKItem, TKJCGRow, IKWO_YHBA_KJCGBAJBQKItem, KWO_KJCG_JBQK_FIELDS,
                 KWO_FIELD_OVERRIDE);
KWO_FIELD_RECORD(TKJCGZHXJJLBAItem, TKJCGPersonRow, IKWO_YHBA_KJCGZHXJJLBAItem, KWO_KJCG_XJJL_FIELDS,
                 KWO_FIELD_OVERRIDE);

using THJRYItems = TKJCGRows<IKWO_YHBA_KJCGBAHJRYItems, IKWO_YHBA_KJCGBAHJRYItem, TKJCGBAHJRYItem>;
using TJBQKItems = TKJCGRows<IKWO_YHBA_KJCGBAJBQKItems, IKWO_YHBA_KJCGBAJBQKItem, TKJCGBAJBQKItem>;
using TXJJLItems = TKJCGRows<IKWO_YHBA_KJCGZHXJJLBAItems, IKWO_YHBA_KJCGZHXJJLBAItem, TKJCGZHXJJLBAItem>;

// A record of either kind: its published head fields and its row lists, copied and compared through
// their properties.
class TKJCGSBInfo : public Extends<TKJCGSBInfo, TBusinessObject, IKWO_YHBA_KJCGSBInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TKJCGSBInfo;
    explicit TKJCGSBInfo(size_t lists) : lists_(lists) { WYID_ = GetBaseFuncs()->NewUniqueID(); }
    KWO_KJCG_HEAD_FIELDS(KWO_FIELD_OVERRIDE)
    int GetListCount() override { return static_cast<int>(lists_.size()); }
    Ref<IKWO_YHBA_KJCGRowList> GetList(int index) override {
        return index >= 0 && index < GetListCount() ? lists_[static_cast<size_t>(index)]
                                                    : Ref<IKWO_YHBA_KJCGRowList>();
    }
    void SetList(int index, IKWO_YHBA_KJCGRowList* list) override {
        if (index >= 0 && index < GetListCount())
            lists_[static_cast<size_t>(index)] = Ref<IKWO_YHBA_KJCGRowList>(list);
    }

  protected:
    void CopyFrom(IKWO_YHBA_KJCGSBInfo* other);
    bool SameAs(IKWO_YHBA_KJCGSBInfo* other);

  private:
    KWO_KJCG_HEAD_FIELDS(KWO_FIELD_MEMBER)
    std::vector<Ref<IKWO_YHBA_KJCGRowList>> lists_;
};

void CopyProps(IBusinessObject* from, IBusinessObject* to) {
    for (int i = 0; i < from->GetPropCount(); ++i)
        if (from->GetPropKind(i) != PropKind::Interface) {
            const int j = to->IndexOfProp(from->GetPropName(i));
            if (j >= 0 && to->IsPropWritable(j))
                to->SetPropValue(j, from->GetPropValue(i));
        }
}

bool SameProps(IBusinessObject* a, IBusinessObject* b) {
    if (a->GetPropCount() != b->GetPropCount())
        return false;
    for (int i = 0; i < a->GetPropCount(); ++i)
        if (a->GetPropKind(i) != PropKind::Interface &&
            a->GetPropText(i) != b->GetPropTextByName(a->GetPropName(i)))
            return false;
    return true;
}

void TKJCGSBInfo::CopyFrom(IKWO_YHBA_KJCGSBInfo* other) {
    if (!other || SameObject(this, other))
        return;
    CopyProps(other, this);
    for (int l = 0; l < GetListCount() && l < other->GetListCount(); ++l) {
        Ref<IKWO_YHBA_KJCGRowList> source = other->GetList(l);
        if (!source) {
            lists_[static_cast<size_t>(l)] = {};
            continue;
        }
        Ref<IKWO_YHBA_KJCGRowList> copy = source->NewList();
        for (int r = 0; r < source->GetCount(); ++r) {
            Ref<IKWO_YHBA_KJCGRow> row = Query<IKWO_YHBA_KJCGRow>(source->GetItem(r));
            if (!row)
                continue;
            if (Ref<IKWO_YHBA_KJCGPersonRow> person = Query<IKWO_YHBA_KJCGPersonRow>(row))
                person->TakePerson();
            Ref<IKWO_YHBA_KJCGRow> mine = source->NewRow();
            CopyProps(row.get(), mine.get());
            copy->Add(mine.get());
        }
        lists_[static_cast<size_t>(l)] = copy;
    }
}

bool TKJCGSBInfo::SameAs(IKWO_YHBA_KJCGSBInfo* other) {
    if (!other)
        return false;
    if (SameObject(this, other))
        return true;
    if (!SameProps(this, other) || GetListCount() != other->GetListCount())
        return false;
    for (int l = 0; l < GetListCount(); ++l) {
        Ref<IKWO_YHBA_KJCGRowList> a = GetList(l), b = other->GetList(l);
        const int na = a ? a->GetCount() : 0, nb = b ? b->GetCount() : 0;
        if (na != nb)
            return false;
        for (int r = 0; r < na; ++r) {
            Ref<IKWO_YHBA_KJCGRow> ra = Query<IKWO_YHBA_KJCGRow>(a->GetItem(r));
            Ref<IKWO_YHBA_KJCGRow> rb = Query<IKWO_YHBA_KJCGRow>(b->GetItem(r));
            if (!ra || !rb)
                return false;
            for (IKWO_YHBA_KJCGRow* row : {ra.get(), rb.get()})
                if (Ref<IKWO_YHBA_KJCGPersonRow> person = Query<IKWO_YHBA_KJCGPersonRow>(row))
                    person->TakePerson();
            if (!SameProps(ra.get(), rb.get()))
                return false;
        }
    }
    return true;
}

class TKJCGBASBInfo : public Extends<TKJCGBASBInfo, TKJCGSBInfo, IKWO_YHBA_KJCGBASBInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TKJCGBASBInfo;
    TKJCGBASBInfo() : Extends(2) {}
    KWO_KJCGBA_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<IKWO_YHBA_KJCGRowList> NewList(int index) override {
        return index == 0 ? Ref<IKWO_YHBA_KJCGRowList>(new THJRYItems)
                          : Ref<IKWO_YHBA_KJCGRowList>(new TJBQKItems);
    }
    Ref<IKWO_YHBA_KJCGBAHJRYItems> GetHJRYItems() override {
        return Query<IKWO_YHBA_KJCGBAHJRYItems>(GetList(0));
    }
    Ref<IKWO_YHBA_KJCGBAJBQKItems> GetJBQKItems() override {
        return Query<IKWO_YHBA_KJCGBAJBQKItems>(GetList(1));
    }
    void SetHJRYItems(IKWO_YHBA_KJCGBAHJRYItems* list) override { SetList(0, list); }
    void SetJBQKItems(IKWO_YHBA_KJCGBAJBQKItems* list) override { SetList(1, list); }
    void Assign(IKWO_YHBA_KJCGBASBInfo* other) override { CopyFrom(other); }
    bool IsSame(IKWO_YHBA_KJCGBASBInfo* other) override { return SameAs(other); }

  private:
    KWO_KJCGBA_FIELDS(KWO_FIELD_MEMBER)
};

class TKJCGZHXJJLBASBInfo : public Extends<TKJCGZHXJJLBASBInfo, TKJCGSBInfo, IKWO_YHBA_KJCGZHXJJLBASBInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TKJCGZHXJJLBASBInfo;
    TKJCGZHXJJLBASBInfo() : Extends(1) {}
    KWO_KJCGZHXJJLBA_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<IKWO_YHBA_KJCGRowList> NewList(int) override { return Ref<IKWO_YHBA_KJCGRowList>(new TXJJLItems); }
    Ref<IKWO_YHBA_KJCGZHXJJLBAItems> GetXJJLItems() override {
        return Query<IKWO_YHBA_KJCGZHXJJLBAItems>(GetList(0));
    }
    void SetXJJLItems(IKWO_YHBA_KJCGZHXJJLBAItems* list) override { SetList(0, list); }
    void Assign(IKWO_YHBA_KJCGZHXJJLBASBInfo* other) override { CopyFrom(other); }
    bool IsSame(IKWO_YHBA_KJCGZHXJJLBASBInfo* other) override { return SameAs(other); }

  private:
    KWO_KJCGZHXJJLBA_FIELDS(KWO_FIELD_MEMBER)
};

}  // namespace

KWO_FIELD_CLASS_PROPS(TKJCGRow, TBusinessObject, KWO_KJCG_ROW_FIELDS)

bool TKJCGRow::IsBlank() {
    for (int i = 0; i < GetPropCount(); ++i)
        if (GetPropKind(i) != PropKind::Interface && !IsLinkField(GetPropName(i)) &&
            !IsEmptyValue(GetPropValue(i)))
            return false;
    return true;
}

KWO_FIELD_CLASS_PROPS(TKJCGPersonRow, TKJCGRow, KWO_KJCG_PERSON_FIELDS)

TKJCGPersonRow::TKJCGPersonRow() {
    ZZLX_ = kIDCard;
}

Ref<INsrItem> TKJCGPersonRow::GetNsrItem() {
    Ref<INsrItem> payee = HeldPayee(payee_, NSRID_);
    if (!payee_ && (!XM_.empty() || !ZZHM_.empty()))
        if (ITaxNsrManager* payees = FilingPayees()) {
            // A person stored by name and identity only (typed into the cells, or since removed from
            // the payee list) still shows as entered.
            payee = payees->NewNsrItem();
            payee->SetXM(XM_);
            payee->SetZZLX(ZZLX_);
            payee->SetZZHM(ZZHM_);
            payee_ = Query<IInterface>(payee);
        }
    return payee;
}

void TKJCGPersonRow::SetNsrItem(INsrItem* payee) {
    payee_ = Query<IInterface>(payee);
    TakePerson();
}

void TKJCGPersonRow::TakePerson() {
    Ref<INsrItem> payee = Query<INsrItem>(payee_);
    if (!payee) {
        if (payee_ || NSRID_.empty())
            return;
        payee = GetNsrItem();
        if (!payee)
            return;
    }
    NSRID_ = payee->GetNSRID();
    XM_ = payee->GetXM();
    ZZLX_ = payee->GetZZLX();
    ZZHM_ = payee->GetZZHM();
}

bool TKJCGPersonRow::IsBlank() {
    TakePerson();
    return XM_.empty() && ZZHM_.empty() && (ZZLX_ == kIDCard || ZZLX_.empty()) && TKJCGRow::IsBlank();
}

KWO_FIELD_CLASS_PROPS(TKJCGBAHJRYItem, TKJCGPersonRow, KWO_KJCG_HJRY_FIELDS)

KWO_FIELD_CLASS_PROPS(TKJCGBAJBQKItem, TKJCGRow, KWO_KJCG_JBQK_FIELDS)

KWO_FIELD_CLASS_PROPS(TKJCGZHXJJLBAItem, TKJCGPersonRow, KWO_KJCG_XJJL_FIELDS)

KWO_FIELD_CLASS_PROPS(TKJCGSBInfo, TBusinessObject, KWO_KJCG_HEAD_FIELDS)

KWO_FIELD_CLASS_PROPS(TKJCGBASBInfo, TKJCGSBInfo, KWO_KJCGBA_FIELDS)

KWO_FIELD_CLASS_PROPS(TKJCGZHXJJLBASBInfo, TKJCGSBInfo, KWO_KJCGZHXJJLBA_FIELDS)

Ref<IKWO_YHBA_KJCGBASBInfo> NewKJCGBASBInfo() {
    return Ref<IKWO_YHBA_KJCGBASBInfo>(new TKJCGBASBInfo);
}
Ref<IKWO_YHBA_KJCGBAHJRYItem> NewKJCGBAHJRYItem() {
    return Ref<IKWO_YHBA_KJCGBAHJRYItem>(new TKJCGBAHJRYItem);
}
Ref<IKWO_YHBA_KJCGBAJBQKItem> NewKJCGBAJBQKItem() {
    return Ref<IKWO_YHBA_KJCGBAJBQKItem>(new TKJCGBAJBQKItem);
}
Ref<IKWO_YHBA_KJCGBASBInfos> NewKJCGBASBInfos() {
    return Ref<IKWO_YHBA_KJCGBASBInfos>(new TKJCGInfos<IKWO_YHBA_KJCGBASBInfos, IKWO_YHBA_KJCGBASBInfo>);
}
Ref<IKWO_YHBA_KJCGBAHJRYItems> NewKJCGBAHJRYItems() {
    return Ref<IKWO_YHBA_KJCGBAHJRYItems>(new THJRYItems);
}
Ref<IKWO_YHBA_KJCGBAJBQKItems> NewKJCGBAJBQKItems() {
    return Ref<IKWO_YHBA_KJCGBAJBQKItems>(new TJBQKItems);
}
Ref<IKWO_YHBA_KJCGZHXJJLBASBInfo> NewKJCGZHXJJLBASBInfo() {
    return Ref<IKWO_YHBA_KJCGZHXJJLBASBInfo>(new TKJCGZHXJJLBASBInfo);
}
Ref<IKWO_YHBA_KJCGZHXJJLBAItem> NewKJCGZHXJJLBAItem() {
    Ref<IKWO_YHBA_KJCGZHXJJLBAItem> row(new TKJCGZHXJJLBAItem);
    // The row's person starts blank, with the resident identity card as its kind.
    if (ITaxNsrManager* payees = FilingPayees()) {
        Ref<INsrItem> blank = payees->NewNsrItem();
        blank->SetXM("");
        blank->SetZZHM("");
        blank->SetZZLX(kIDCard);
        row->SetNsrItem(blank.get());
    }
    return row;
}
Ref<IKWO_YHBA_KJCGZHXJJLBASBInfos> NewKJCGZHXJJLBASBInfos() {
    return Ref<IKWO_YHBA_KJCGZHXJJLBASBInfos>(
        new TKJCGInfos<IKWO_YHBA_KJCGZHXJJLBASBInfos, IKWO_YHBA_KJCGZHXJJLBASBInfo>);
}
Ref<IKWO_YHBA_KJCGZHXJJLBAItems> NewKJCGZHXJJLBAItems() {
    return Ref<IKWO_YHBA_KJCGZHXJJLBAItems>(new TXJJLItems);
}

}  // namespace kwo
