#include "declaring/equity/GQZRFBItems.h"

#include <set>
#include <vector>

#include "declaring/FillState.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

// Every published property's text of both objects equal ignoring case.
bool SamePropTexts(IBusinessObject* a, IBusinessObject* b) {
    if (!a || !b)
        return false;
    if (a->GetObject() == b->GetObject())
        return true;
    if (a->GetPropCount() != b->GetPropCount())
        return false;
    for (int i = 0; i < a->GetPropCount(); ++i)
        if (!EqualsNoCase(a->GetPropText(i), b->GetPropText(i)))
            return false;
    return true;
}

bool CollectAll(const std::string& params) {
    return EqualsNoCase(GetParamValue(params, "CHECK"), "ALL");
}

// The rules of one row: each failing text is appended; false at the first unless collecting all.
class RuleRun {
  public:
    RuleRun(const std::string& params, std::string& message) : all_(CollectAll(params)), message_(message) {
        message_.clear();
    }
    // True while the rules go on.
    bool Rule(bool failed, const char* text) {
        if (failed)
            message_ += text;
        return all_ || message_.empty();
    }
    bool Passed() const { return message_.empty(); }

  private:
    bool all_;
    std::string& message_;
};

class TGQZR_TRANSFEROR_Item : public Extends<TGQZR_TRANSFEROR_Item, TBusinessObject, IGQZR_TRANSFEROR_Item> {
    KWO_PUBLISHED()
  public:
    KWO_GQZR_TRANSFEROR_FIELDS(KWO_FIELD_OVERRIDE)
    bool Check(const std::string& params, std::string& message) override {
        RuleRun run(params, message);
        const Amount zero;
        run.Rule(ZRHTBH_.empty(), "转让合同编号不能为空。") &&
            run.Rule(GQZRFE_ <= zero, "股权转让份额不能为空。") &&
            run.Rule(ZRGQZQYZGFBZ_ <= zero || ZRGQZQYZGFBZ_ > Amount::FromYuan(100),
                     "转让股权占企业总股份比重需介于0和100%。") &&
            run.Rule(GQZRHTXYJG_ < zero, "股权转让合同（协议）价格需大于等于0。") &&
            run.Rule(GQYZ_ < zero, "股权原值需大于等于0。") &&
            run.Rule(XGHLSF_ < zero, "相关合理税费需大于等于0。") &&
            run.Rule(YHS_ < zero, "印花税需大于等于0。") &&
            run.Rule(SFFQDYNS_ && BABH_.empty(), "备案编号不能为空。");
        return run.Passed();
    }
    bool Equals(IGQZR_TRANSFEROR_Item* other) override { return SamePropTexts(this, other); }

  private:
    KWO_GQZR_TRANSFEROR_FIELDS(KWO_FIELD_MEMBER)
};

const PropList& TGQZR_TRANSFEROR_Item::ClassProps() {
    using T = TGQZR_TRANSFEROR_Item;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     KWO_GQZR_TRANSFEROR_FIELDS(KWO_FIELD_PROPERTY)
                                         .Build();
    return list;
}

class TGQZR_TRANSFEREE_Item : public Extends<TGQZR_TRANSFEREE_Item, TBusinessObject, IGQZR_TRANSFEREE_Item> {
    KWO_PUBLISHED()
  public:
    // A new transferee starts as an organisation (SRFLX 2) with the relation code 1 (YGQCRFGX).
    TGQZR_TRANSFEREE_Item() {
        SRFLX_ = 2;
        YGQCRFGX_ = 1;
    }

    KWO_GQZR_TRANSFEREE_FIELDS(KWO_FIELD_OVERRIDE)
    bool Check(const std::string& params, std::string& message) override {
        RuleRun run(params, message);
        run.Rule(ZRHTBH_.empty(), "转让合同编号不能为空。") &&
            run.Rule(KJYWRBM_.empty(), "纳税人识别号/社会信用代码不能为空。") &&
            run.Rule(KJYWRMC_.empty(), "纳税人姓名/企业名称不能为空。") &&
            run.Rule(YHS_ < Amount(), "印花税不能小于0。");
        return run.Passed();
    }
    bool Equals(IGQZR_TRANSFEREE_Item* other) override { return SamePropTexts(this, other); }

  private:
    KWO_GQZR_TRANSFEREE_FIELDS(KWO_FIELD_MEMBER)
};

const PropList& TGQZR_TRANSFEREE_Item::ClassProps() {
    using T = TGQZR_TRANSFEREE_Item;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     KWO_GQZR_TRANSFEREE_FIELDS(KWO_FIELD_PROPERTY)
                                         .Build();
    return list;
}

// A list of rows of one kind: Row the row interface, List the list interface, make a new row.
template <class Self, class Row, class List, Ref<Row> (*make)()>
class TGQZRRows : public Extends<Self, TItems, List> {
  public:
    KWO_ITEMS_OVERRIDE(Items, Row)
    Ref<List> FilterByGQZRWYID(const std::string& id) override {
        Ref<List> out(new Self);
        for (int i = 0; i < this->GetCount(); ++i)
            if (Ref<Row> row = GetItems(i); row && row->GetGQZRWYID() == id)
                out->Add(row.get());
        return out;
    }
    bool Equals(List* other) override {
        if (!other)
            return false;
        if (static_cast<List*>(this) == other)
            return true;
        if (other->GetCount() != this->GetCount())
            return false;
        for (int i = 0; i < this->GetCount(); ++i) {
            Ref<Row> a = GetItems(i);
            Ref<Row> b = other->GetItems(i);
            if (!a || !a->Equals(b.get()))
                return false;
        }
        return true;
    }
    void Assign(List* other) override {
        if (static_cast<List*>(this) == other)
            return;
        this->Clear();
        if (!other)
            return;
        for (int i = 0; i < other->GetCount(); ++i) {
            Ref<Row> copy = make();
            copy->AssignFrom(other->GetItems(i).get());
            this->Add(copy.get());
        }
    }
};

class TGQZR_TRANSFEROR_Items : public TGQZRRows<TGQZR_TRANSFEROR_Items, IGQZR_TRANSFEROR_Item,
                                                IGQZR_TRANSFEROR_Items, NewGQZRTransferor> {};
class TGQZR_TRANSFEREE_Items : public TGQZRRows<TGQZR_TRANSFEREE_Items, IGQZR_TRANSFEREE_Item,
                                                IGQZR_TRANSFEREE_Items, NewGQZRTransferee> {};

// A list given, or a new empty one when none is.
template <class List, Ref<List> (*make)()>
Ref<List> OrNew(List* list) {
    return list ? Ref<List>(list) : make();
}

// The "【行%d】%s" lines of the rows failing their check; the empty-list line when there is none.
template <class Items>
std::vector<std::string> SectionLines(Items* rows, const char* emptyText, const std::string& params,
                                      bool all) {
    std::vector<std::string> lines;
    if (rows->GetCount() == 0) {
        lines.emplace_back(emptyText);
        return lines;
    }
    for (int i = 0; i < rows->GetCount(); ++i) {
        std::string message;
        if (!rows->GetItems(i)->Check(params, message)) {
            lines.push_back(IErrorInfo::FormatText("【行%d】%s", i + 1, message));
            if (!all)
                break;
        }
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += (out.empty() ? "" : "\r\n") + line;
    return out;
}

class TGQZR_Item : public Extends<TGQZR_Item, TBusinessObject, IGQZR_Item> {
    KWO_PUBLISHED()
  public:
    TGQZR_Item() : transferors_(NewGQZRTransferors()), transferees_(NewGQZRTransferees()) {
        if (Ref<IKjywrInfo> agent = GetKjywrInfo())
            KJYWRID_ = agent->GetKJYWRID();
    }

    KWO_GQZR_FIELDS_A(KWO_FIELD_OVERRIDE)
    KWO_GQZR_FIELDS_B(KWO_FIELD_OVERRIDE)
    std::string GetNSRID() override { return NsridText(); }
    void SetNSRID(const std::string& value) override { LinkPayee(value); }
    Ref<INsrItem> GetNsr() override { return payee_; }
    void SetNsr(INsrItem* payee) override { payee_ = Ref<INsrItem>(payee); }
    std::string GetGH() override { return GhText(); }
    std::string GetXM() override { return XmText(); }
    std::string GetZZLX() override { return ZzlxText(); }
    std::string GetZZHM() override { return ZzhmText(); }
    std::string GetNSRSBH() override { return NsrsbhText(); }
    Ref<IGQZR_TRANSFEROR_Items> GetTransferors() override { return transferors_; }
    Ref<IGQZR_TRANSFEREE_Items> GetTransferees() override { return transferees_; }
    void SetTransferors(IGQZR_TRANSFEROR_Items* list) override {
        transferors_ = OrNew<IGQZR_TRANSFEROR_Items, NewGQZRTransferors>(list);
    }
    void SetTransferees(IGQZR_TRANSFEREE_Items* list) override {
        transferees_ = OrNew<IGQZR_TRANSFEREE_Items, NewGQZRTransferees>(list);
    }

    bool Check(const std::string& params, std::string& message) override;
    Ref<IGQZR_Item> Clone() override {
        Ref<IGQZR_Item> copy(new TGQZR_Item);
        copy->Assign(this);
        return copy;
    }
    bool Equals(IGQZR_Item* other) override {
        if (!other)
            return false;
        if (other->GetObject() == GetObject())
            return true;
        return SamePropTexts(this, other) && transferors_->Equals(other->GetTransferors().get()) &&
               transferees_->Equals(other->GetTransferees().get());
    }
    void Assign(IGQZR_Item* other) override {
        if (!other || other->GetObject() == GetObject())
            return;
        AssignFrom(other);
        transferors_->Assign(other->GetTransferors().get());
        transferees_->Assign(other->GetTransferees().get());
    }
    bool IsFilled() override { return transferors_->GetCount() > 0 && transferees_->GetCount() > 0; }

  private:
    std::string NsridText() const { return payee_ ? payee_->GetNSRID() : std::string(); }
    std::string GhText() const { return payee_ ? payee_->GetGH() : std::string(); }
    std::string XmText() const { return payee_ ? payee_->GetXM() : std::string(); }
    std::string ZzlxText() const { return payee_ ? payee_->GetZZLX() : std::string(); }
    std::string ZzhmText() const { return payee_ ? payee_->GetZZHM() : std::string(); }
    std::string NsrsbhText() const { return payee_ ? payee_->GetNSRSBH() : std::string(); }
    void LinkPayee(const std::string& nsrid) { payee_ = FindGQZRPayee(nsrid); }

    KWO_GQZR_FIELDS_A(KWO_FIELD_MEMBER)
    KWO_GQZR_FIELDS_B(KWO_FIELD_MEMBER)
    Ref<INsrItem> payee_;
    Ref<IGQZR_TRANSFEROR_Items> transferors_;
    Ref<IGQZR_TRANSFEREE_Items> transferees_;
};

const PropList& TGQZR_Item::ClassProps() {
    using T = TGQZR_Item;
    static const PropList list = [] {
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_GQZR_FIELDS_A(KWO_FIELD_PROPERTY);
        b.Property("NSRID", &T::NsridText, &T::LinkPayee)
            .Property("GH", &T::GhText)
            .Property("XM", &T::XmText)
            .Property("ZZLX", &T::ZzlxText)
            .Property("ZZHM", &T::ZzhmText)
            .Property("NSRSBH", &T::NsrsbhText);
        b KWO_GQZR_FIELDS_B(KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

bool TGQZR_Item::Check(const std::string& params, std::string& message) {
    const bool all = CollectAll(params);
    message.clear();
    auto stop = [&] { return !all && !message.empty(); };
    if (BTZQYKJYWRBM_.empty())
        message += "被投资企业统一社会信用代码不能为空。";
    if (stop())
        return false;
    if (BTZQYZCZB_ < Amount())
        message += "被投资企业注册资本（投资额）不能为空。";
    if (stop())
        return false;
    if (GQZRSJ_.IsZero() || GQZRSJ_.IsNoDate())
        message += "股权转让时间不能为空。";
    if (stop())
        return false;
    auto section = [&](const std::vector<std::string>& lines, const char* heading) {
        if (lines.empty())
            return;
        if (!all) {
            message = lines.front();
            return;
        }
        message += std::string(message.empty() ? "" : "\r\n") + heading + "\r\n" + JoinLines(lines);
    };
    section(SectionLines(transferors_.get(), "出让方信息未填写。", params, all), "股权出让方校验信息：");
    if (stop())
        return false;
    section(SectionLines(transferees_.get(), "受让方信息未填写。", params, all), "股权受让方校验信息：");
    if (stop())
        return false;
    // The contract numbers must match exactly: the documents pair the rows by it.
    std::string unmatched;
    for (int i = 0; i < transferors_->GetCount(); ++i) {
        const std::string contract = transferors_->GetItems(i)->GetZRHTBH();
        if (contract.empty())
            continue;
        bool found = false;
        for (int j = 0; j < transferees_->GetCount() && !found; ++j)
            found = transferees_->GetItems(j)->GetZRHTBH() == contract;
        if (!found) {
            unmatched += IErrorInfo::FormatText("出让方转让合同编号【%s】未填写对应受让方明细。", contract);
            if (!all) {
                message = unmatched;
                return false;
            }
            unmatched += "\r\n";
        }
    }
    if (!unmatched.empty())
        message += (message.empty() ? "" : "\r\n") + unmatched;
    return message.empty();
}

class TGQZR_Items : public Extends<TGQZR_Items, TItems, IGQZR_Items> {
  public:
    KWO_ITEMS_OVERRIDE(Items, IGQZR_Item)
    int GetFillState() override {
        std::vector<int> states;
        for (int i = 0; i < GetCount(); ++i)
            states.push_back(GetItems(i)->IsFilled() ? 2 : 1);
        return ListFillState(states);
    }
    Ref<IGQZR_Item> FindByGQZRWYID(const std::string& id) override { return GetItems(IndexOfGQZRWYID(id)); }
    int IndexOfGQZRWYID(const std::string& id) override {
        for (int i = 0; i < GetCount(); ++i)
            if (GetItems(i)->GetGQZRWYID() == id)
                return i;
        return -1;
    }
    int GetNsrCount() override {
        std::set<std::string> ids;
        for (int i = 0; i < GetCount(); ++i)
            ids.insert(AsciiUpper(GetItems(i)->GetNSRID()));
        return static_cast<int>(ids.size());
    }
};

}  // namespace

Ref<IGQZR_TRANSFEROR_Item> NewGQZRTransferor() {
    return Ref<IGQZR_TRANSFEROR_Item>(new TGQZR_TRANSFEROR_Item);
}

Ref<IGQZR_TRANSFEREE_Item> NewGQZRTransferee() {
    return Ref<IGQZR_TRANSFEREE_Item>(new TGQZR_TRANSFEREE_Item);
}

Ref<IGQZR_TRANSFEROR_Items> NewGQZRTransferors() {
    return Ref<IGQZR_TRANSFEROR_Items>(new TGQZR_TRANSFEROR_Items);
}

Ref<IGQZR_TRANSFEREE_Items> NewGQZRTransferees() {
    return Ref<IGQZR_TRANSFEREE_Items>(new TGQZR_TRANSFEREE_Items);
}

Ref<IGQZR_Item> NewGQZRItem() {
    return Ref<IGQZR_Item>(new TGQZR_Item);
}

Ref<IGQZR_Items> NewGQZRItems() {
    return Ref<IGQZR_Items>(new TGQZR_Items);
}

namespace {

// The payee `find` picks from the payee manager's list; null (traced under `tag`) when the list
// cannot be had.
template <class F>
Ref<INsrItem> SearchPayees(const char* tag, F find) {
    try {
        static ITaxNsrManager* cell = nullptr;
        Ref<INsrItems> payees = GetCachedService(cell, kPayeeManagerUnavailableText)->GetAllNsrItems();
        return payees ? find(payees.get()) : Ref<INsrItem>();
    } catch (const std::exception& e) {
        TraceError(std::string(tag) + e.what());
        return {};
    }
}

}  // namespace

Ref<INsrItem> FindGQZRPayee(const std::string& nsrid) {
    if (nsrid.empty())
        return {};
    return SearchPayees("[FindGQZRPayee]",
                        [&](INsrItems* payees) { return payees->GetNsrItem(payees->IndexOfNSRID(nsrid)); });
}

Ref<INsrItem> FindGQZRPayeeBySBH(const std::string& nsrsbh) {
    if (nsrsbh.empty())
        return {};
    return SearchPayees("[FindGQZRPayeeBySBH]", [&](INsrItems* payees) -> Ref<INsrItem> {
        for (int i = 0; i < payees->GetCount(); ++i)
            if (Ref<INsrItem> payee = payees->GetNsrItem(i);
                payee && EqualsNoCase(payee->GetNSRSBH(), nsrsbh))
                return payee;
        return {};
    });
}

}  // namespace kwo
