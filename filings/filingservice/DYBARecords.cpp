#include "filings/filingservice/DYBARecords.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>

#include "filings/filingservice/FilingKinds.h"
#include "filings/filingservice/FilingPayees.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

namespace {

bool IsDateText(const std::string& text) {
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && DateTime::Parse(text).has_value();
}

bool Chosen(const std::string& flag) {
    return flag == "1";
}

// The date, count and ratio fields of the rows, by their names.
bool IsDateField(const std::string& name) {
    static const char* const names[] = {"SYR", "XQR", "KCSR", "JJR", "GPDJR"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}
bool IsRatioField(const std::string& name) {
    return name.size() >= 4 && name.compare(name.size() - 4, 4, "CGBL") == 0;
}

// The checks every row of a data kind shares: dates that read as dates, ratios from 0 to 100, no
// negative figures.
bool CheckFigures(IBusinessObject* row, int firstOwn, std::string& message, std::string& field) {
    for (int i = firstOwn; i < row->GetPropCount(); ++i) {
        const std::string name = row->GetPropName(i);
        const PropValue v = row->GetPropValue(i);
        if (IsDateField(name)) {
            const std::string text = row->GetPropText(i);
            if (!text.empty() && !IsDateText(text))
                return FailCheck(message, field, "日期[" + text + "]不合法，请按yyyy-mm-dd填写。", name);
        } else if (const auto* a = std::get_if<Amount>(&v)) {
            if (*a < Amount())
                return FailCheck(message, field, "数值不能小于0。", name);
            if (IsRatioField(name) && *a > Amount::FromYuan(100))
                return FailCheck(message, field, "持股比例应在0%-100%之间。", name);
        } else if (const auto* n = std::get_if<int64_t>(&v); n && *n < 0) {
            return FailCheck(message, field, "股数不能小于0。", name);
        }
    }
    return true;
}

class TDYBADeclareItem : public Extends<TDYBADeclareItem, TBusinessObject, IKWO_YHBA_DYBADeclareItem> {
    KWO_PUBLISHED()
  public:
    using Self = TDYBADeclareItem;
    KWO_DYBA_HEAD_FIELDS(KWO_FIELD_OVERRIDE)
    std::string GetDeclareID() override { return UniqueDeclareID_; }
    std::string GetPeriod() override { return SDYF_; }
    bool CheckData(std::string& message, std::string& field, const char* tag) override {
        message.clear();
        field.clear();
        if (LXR_.empty())
            return FailCheck(message, field, kContactMissingText, "LXR");
        if (LXDH_.empty())
            return FailCheck(message, field, kPhoneMissingText, "LXDH");
        if (LXDH_.find_first_not_of("0123456789-abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") !=
            std::string::npos)
            return FailCheck(message, field, "联系电话只能包含数字、字母和“-”。", "LXDH");
        return CheckKind(message, field, tag);
    }

  protected:
    virtual bool CheckKind(std::string&, std::string&, const char*) { return true; }
    // At least one incentive kind of those named must be chosen.
    bool CheckFlags(std::initializer_list<const char*> flags, std::string& message, std::string& field) {
        for (const char* f : flags)
            if (Chosen(GetPropTextByName(f)))
                return true;
        return FailCheck(message, field, "请至少选择一种股权激励方式。", *flags.begin());
    }

  private:
    KWO_DYBA_HEAD_FIELDS(KWO_FIELD_MEMBER)
};

// A filing kind's record: its filing kind set when made, its fields, and its checks.
// clang-format off
#define KWO_DYBA_KIND_RECORD(CLASS, INTF, MAKE, FIELDS)                                 \
    KWO_FIELD_RECORD(CLASS, TDYBADeclareItem, INTF, FIELDS, KWO_FIELD_OVERRIDE,         \
        CLASS() MAKE                                                                    \
      protected:                                                                        \
        bool CheckKind(std::string& message, std::string& field, const char*) override;)
// clang-format on

KWO_DYBA_KIND_RECORD(
    TDYBAFSSGSDeclareInfo, IKWO_YHBA_DYBAFSSGSDeclareInfo,
    {
        SetBALB("DYBA01");
        BGSSFXZXHY_ = BDGSSFXZXHY_ = "0";
    },
    KWO_DYBA_FSSGS_FIELDS);

KWO_DYBA_KIND_RECORD(
    TDYBASSGSDeclareInfo, IKWO_YHBA_DYBASSGSDeclareInfo, { SetBALB("DYBA02"); }, KWO_DYBA_SSGS_FIELDS);

KWO_DYBA_KIND_RECORD(
    TDYBAJSRGDeclareInfo, IKWO_YHBA_DYBAJSRGDeclareInfo,
    {
        SetBALB("DYBA03");
        JSCGLX_ = "0";
    },
    KWO_DYBA_JSRG_FIELDS);

KWO_DYBA_KIND_RECORD(
    TDYBANDBGBDeclareInfo, IKWO_YHBA_DYBANDBGBDeclareInfo, { SetBALB("DYBA04"); }, KWO_DYBA_NDBGB_FIELDS);

bool TDYBAFSSGSDeclareInfo::CheckKind(std::string& message, std::string& field, const char*) {
    if (!CheckFlags({"GQJLFSGPQQ", "GQJLFSXZXGP", "GQJLFSGQJL"}, message, field))
        return false;
    if (LYPJRS_ <= 0)
        return FailCheck(message, field, "近6个月平均人数应大于0。", "LYPJRS");
    if (Chosen(GQJLFSGQJL_) && BDGSMC_.empty())
        return FailCheck(message, field, "实施股权奖励的，标的公司名称不能为空。", "BDGSMC");
    if (Chosen(GQJLFSGQJL_) && BDGSNSRSBH_.empty())
        return FailCheck(message, field, "实施股权奖励的，标的公司纳税人识别号不能为空。", "BDGSNSRSBH");
    return true;
}

bool TDYBASSGSDeclareInfo::CheckKind(std::string& message, std::string& field, const char*) {
    if (GPDM_.empty())
        return FailCheck(message, field, "股票代码不能为空。", "GPDM");
    return CheckFlags({"GQJLFSGPQQ", "GQJLFSXZXGP", "GQJLFSGQJL"}, message, field);
}

bool TDYBAJSRGDeclareInfo::CheckKind(std::string& message, std::string& field, const char*) {
    if (JSCGMC_.empty())
        return FailCheck(message, field, "技术成果名称不能为空。", "JSCGMC");
    if (JSCGLX_.empty() || JSCGLX_ == "0")
        return FailCheck(message, field, "请选择技术成果类型。", "JSCGLX");
    if (FZBM_.empty())
        return FailCheck(message, field, "发证部门不能为空。", "FZBM");
    if (JSCGZSBH_.empty())
        return FailCheck(message, field, "技术成果证书编号不能为空。", "JSCGZSBH");
    if (PGJ_ <= Amount())
        return FailCheck(message, field, "评估价应大于0。", "PGJ");
    if (JSCGYZ_ < Amount())
        return FailCheck(message, field, "技术成果原值不能小于0。", "JSCGYZ");
    if (HLSF_ < Amount())
        return FailCheck(message, field, "合理税费不能小于0。", "HLSF");
    return true;
}

bool TDYBANDBGBDeclareInfo::CheckKind(std::string& message, std::string& field, const char*) {
    return CheckFlags({"GQJLFSGPQQ", "GQJLFSXZXGP", "GQJLFSGQJL", "GQJLFSJSRG"}, message, field);
}

class TDYBADeclareItems : public Extends<TDYBADeclareItems, TItems, IKWO_YHBA_DYBADeclareItems> {
  public:
    Ref<IKWO_YHBA_DYBADeclareItem> GetDeclareItem(int index) override {
        return Query<IKWO_YHBA_DYBADeclareItem>(GetItem(index));
    }
};

// ---- rows ----

class TDYBAItem : public Extends<TDYBAItem, TBusinessObject, IKWO_YHBA_DYBAItem> {
    KWO_PUBLISHED()
  public:
    using Self = TDYBAItem;
    KWO_DYBA_ITEM_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<INsrItem> GetNsrItem() override { return HeldPayee(payee_, NSRID_); }
    void SetNsrItem(INsrItem* payee) override { HoldPayee(payee_, NSRID_, payee); }
    std::string GetExtParams() override { return params_; }
    void SetExtParams(const std::string& params) override { params_ = params; }
    int GetGroupKey() override {
        return NSRID_.empty() ? 0 : static_cast<int>(std::hash<std::string>()(NSRID_) & 0x7fffffff);
    }
    bool CheckData(std::string& message, std::string& field) override {
        message.clear();
        field.clear();
        if (NSRID_.empty())
            return FailCheck(message, field, "请选择纳税人。", "XM");
        if (!CheckFigures(this, static_cast<int>(TDYBAItem::ClassProps().Count()), message, field))
            return false;
        return CheckKind(message, field);
    }
    std::string GetShowText(const std::string& prop) override {
        if (std::optional<std::string> own = PayeeText(GetNsrItem().get(), prop))
            return *own;
        return PropExists(prop) ? GetPropTextByName(prop) : std::string();
    }
    void MarkStored() override {
        stored_.clear();
        for (int i = 0; i < GetPropCount(); ++i)
            stored_[GetPropName(i)] = GetPropText(i);
    }

  protected:
    virtual bool CheckKind(std::string&, std::string&) { return true; }
    bool SameAsStored(const std::string& prop, std::string& stored) {
        const auto it = stored_.find(prop);
        if (it == stored_.end() || !PropExists(prop))
            return false;
        stored = it->second;
        return GetPropTextByName(prop) == it->second;
    }

  private:
    KWO_DYBA_ITEM_FIELDS(KWO_FIELD_MEMBER)
    Ref<IInterface> payee_;
    std::string params_;
    std::map<std::string, std::string> stored_;
};

class TDYBAKindItem : public Extends<TDYBAKindItem, TDYBAItem, IKWO_YHBA_DYBAKindItem> {
  public:
    bool CheckPropChanged(std::string& stored, std::string& prop) override {
        return !SameAsStored(prop, stored);
    }
};

class TDYBASSGSKindItem : public Extends<TDYBASSGSKindItem, TDYBAKindItem, IKWO_YHBA_DYBASSGSKindItem> {
  public:
    int GetRZSGYS() override {
        return PropExists("RZSGYS") ? static_cast<int>(std::get<int64_t>(GetPropValue(IndexOfProp("RZSGYS"))))
                                    : 0;
    }
};

class TDYBANDBGBItemBase : public Extends<TDYBANDBGBItemBase, TDYBAItem, IKWO_YHBA_DYBANDBGBItem> {
  public:
    void Recalculate() override {
        static const char* const kinds[] = {"GPQQ", "XZXGP", "GQJL", "JSRG"};
        for (const char* figure : {"_ZRGS", "_SYGS", "_ZRCGBL", "_SYCGBL"}) {
            const bool ratio = std::string(figure).find("CGBL") != std::string::npos;
            Amount total;
            int64_t count = 0;
            for (const char* kind : kinds) {
                const PropValue v = GetPropValue(IndexOfProp(kind + std::string(figure)));
                if (ratio)
                    total = total + std::get<Amount>(v);
                else
                    count += std::get<int64_t>(v);
            }
            const int overall = IndexOfProp("ZTQK" + std::string(figure));
            if (ratio)
                SetPropValue(overall, Amount::Min(total, Amount::FromYuan(100)));
            else
                SetPropValue(overall, count);
        }
    }
};

#define KWO_DYBA_FSSGS_GPQQ_FIELDS(X) \
    X(SYR, TEXT)                      \
    X(XQR, TEXT)                      \
    X(KCSR, TEXT)                     \
    X(QDCB, MONEY)                    \
    X(GS, INT)                        \
    X(CGBL, MONEY)
#define KWO_DYBA_FSSGS_XZXGP_FIELDS(X) \
    X(SYR, TEXT)                       \
    X(JJR, TEXT)                       \
    X(KCSR, TEXT)                      \
    X(QDCB, MONEY)                     \
    X(GS, INT)                         \
    X(CGBL, MONEY)
#define KWO_DYBA_FSSGS_GQJL_FIELDS(X) \
    X(SYR, TEXT)                      \
    X(KCSR, TEXT)                     \
    X(GS, INT)                        \
    X(CGBL, MONEY)
#define KWO_DYBA_SSGS_GPQQ_FIELDS(X) \
    X(RZSGYS, INT)                   \
    X(XQR, TEXT)                     \
    X(XQRSJ, MONEY)                  \
    X(XQJ, MONEY)                    \
    X(XQGS, INT)
#define KWO_DYBA_SSGS_XZXGP_FIELDS(X) \
    X(RZSGYS, INT)                    \
    X(GPDJR, TEXT)                    \
    X(GPDJRSJ, MONEY)                 \
    X(JJR, TEXT)                      \
    X(JJRSJ, MONEY)                   \
    X(SJCZZE, MONEY)                  \
    X(BPCJJS, INT)                    \
    X(ZGPS, INT)
#define KWO_DYBA_SSGS_GQJL_FIELDS(X) \
    X(RZSGYS, INT)                   \
    X(SYR, TEXT)                     \
    X(SYRSJ, MONEY)                  \
    X(JLGPS, INT)
#define KWO_DYBA_JSRG_ITEM_FIELDS(X) \
    X(LXDZ, TEXT)                    \
    X(LXDH, TEXT)                    \
    X(GS, INT)                       \
    X(CGBL, MONEY)
#define KWO_DYBA_NDBGB_KIND_FIELDS(X, KIND) \
    X(KIND##_ZRGS, INT)                     \
    X(KIND##_ZRCGBL, MONEY)                 \
    X(KIND##_SYGS, INT)                     \
    X(KIND##_SYCGBL, MONEY)
#define KWO_DYBA_NDBGB_ITEM_FIELDS(X)    \
    KWO_DYBA_NDBGB_KIND_FIELDS(X, GPQQ)  \
    KWO_DYBA_NDBGB_KIND_FIELDS(X, XZXGP) \
    KWO_DYBA_NDBGB_KIND_FIELDS(X, GQJL)  \
    KWO_DYBA_NDBGB_KIND_FIELDS(X, JSRG)  \
    KWO_DYBA_NDBGB_KIND_FIELDS(X, ZTQK)  \
    X(SE, MONEY)

#define KWO_DYBA_ROW_CLASS(CLASS, BASECLASS, INTF, FIELDS) \
    class CLASS : public Extends<CLASS, BASECLASS, INTF> { \
        KWO_PUBLISHED()                                    \
      public:                                              \
        using Self = CLASS;                                \
                                                           \
      private:                                             \
        FIELDS(KWO_FIELD_MEMBER)                           \
    };                                                     \
    KWO_FIELD_CLASS_PROPS(CLASS, TDYBAItem, FIELDS)

KWO_DYBA_ROW_CLASS(TDYBAFSSGSGPQQItem, TDYBAKindItem, IKWO_YHBA_DYBAFSSGSGPQQItem, KWO_DYBA_FSSGS_GPQQ_FIELDS)
KWO_DYBA_ROW_CLASS(TDYBAFSSGSGQJLItem, TDYBAKindItem, IKWO_YHBA_DYBAFSSGSGQJLItem, KWO_DYBA_FSSGS_GQJL_FIELDS)
KWO_DYBA_ROW_CLASS(TDYBAFSSGSXZXGPItem, TDYBAKindItem, IKWO_YHBA_DYBAFSSGSXZXGPItem,
                   KWO_DYBA_FSSGS_XZXGP_FIELDS)
KWO_DYBA_ROW_CLASS(TDYBASSGSGPQQItem, TDYBASSGSKindItem, IKWO_YHBA_DYBASSGSGPQQItem,
                   KWO_DYBA_SSGS_GPQQ_FIELDS)
KWO_DYBA_ROW_CLASS(TDYBASSGSGQJLItem, TDYBASSGSKindItem, IKWO_YHBA_DYBASSGSGQJLItem,
                   KWO_DYBA_SSGS_GQJL_FIELDS)
KWO_DYBA_ROW_CLASS(TDYBASSGSXZXGPItem, TDYBASSGSKindItem, IKWO_YHBA_DYBASSGSXZXGPItem,
                   KWO_DYBA_SSGS_XZXGP_FIELDS)
KWO_DYBA_ROW_CLASS(TDYBAJSRGItem, TDYBAItem, IKWO_YHBA_DYBAJSRGItem, KWO_DYBA_JSRG_ITEM_FIELDS)
KWO_DYBA_ROW_CLASS(TDYBANDBGBItem, TDYBANDBGBItemBase, IKWO_YHBA_DYBANDBGBItem, KWO_DYBA_NDBGB_ITEM_FIELDS)

class TDYBAItems : public Extends<TDYBAItems, TItems, IKWO_YHBA_DYBAItems> {
  public:
    Ref<IKWO_YHBA_DYBAItem> GetDYBAItem(int index) override {
        return Query<IKWO_YHBA_DYBAItem>(GetItem(index));
    }
    void AddDYBAItem(IKWO_YHBA_DYBAItem* row) override { Add(row); }
    int CheckPersons(const std::string& kindProp, const std::string& numberProp, int needKind,
                     int needNumber) override {
        error_.clear();
        for (int i = 0; i < GetCount(); ++i) {
            Ref<IKWO_YHBA_DYBAItem> row = GetDYBAItem(i);
            Ref<INsrItem> payee = row ? row->GetNsrItem() : Ref<INsrItem>();
            if (!payee) {
                error_ = "第" + std::to_string(i + 1) + "条备案明细的人员不在人员信息中，请检查。";
                return 1;
            }
            if ((needKind && payee->GetPropTextByName(kindProp).empty()) ||
                (needNumber && payee->GetPropTextByName(numberProp).empty())) {
                error_ = "人员[" + payee->GetXM() + "]的证照类型或证照号码为空，请先补全人员信息。";
                return 1;
            }
        }
        return 0;
    }
    std::string GetCheckError() override { return error_; }

  private:
    std::string error_;
};

}  // namespace

KWO_FIELD_CLASS_PROPS(TDYBADeclareItem, TBusinessObject, KWO_DYBA_HEAD_FIELDS)

KWO_FIELD_CLASS_PROPS(TDYBAFSSGSDeclareInfo, TDYBADeclareItem, KWO_DYBA_FSSGS_FIELDS)
KWO_FIELD_CLASS_PROPS(TDYBASSGSDeclareInfo, TDYBADeclareItem, KWO_DYBA_SSGS_FIELDS)
KWO_FIELD_CLASS_PROPS(TDYBAJSRGDeclareInfo, TDYBADeclareItem, KWO_DYBA_JSRG_FIELDS)
KWO_FIELD_CLASS_PROPS(TDYBANDBGBDeclareInfo, TDYBADeclareItem, KWO_DYBA_NDBGB_FIELDS)

KWO_FIELD_CLASS_PROPS(TDYBAItem, TBusinessObject, KWO_DYBA_ITEM_FIELDS)

namespace {

using DeclareKind = FilingKind<IKWO_YHBA_DYBADeclareItem, const char*>;
constexpr DeclareKind kDeclareKinds[] = {
    {"DYBA01", &MakeFilingRecord<IKWO_YHBA_DYBADeclareItem, TDYBAFSSGSDeclareInfo>},
    {"DYBA02", &MakeFilingRecord<IKWO_YHBA_DYBADeclareItem, TDYBASSGSDeclareInfo>},
    {"DYBA03", &MakeFilingRecord<IKWO_YHBA_DYBADeclareItem, TDYBAJSRGDeclareInfo>},
    {"DYBA04", &MakeFilingRecord<IKWO_YHBA_DYBADeclareItem, TDYBANDBGBDeclareInfo>},
};

using DataKind = FilingKind<IKWO_YHBA_DYBAItem, const char*>;
constexpr DataKind kDataKinds[] = {
    {"DYBA0101", &MakeFilingRecord<IKWO_YHBA_DYBAItem, TDYBAFSSGSGPQQItem>},
    {"DYBA0102", &MakeFilingRecord<IKWO_YHBA_DYBAItem, TDYBAFSSGSGQJLItem>},
    {"DYBA0103", &MakeFilingRecord<IKWO_YHBA_DYBAItem, TDYBAFSSGSXZXGPItem>},
    {"DYBA0201", &MakeFilingRecord<IKWO_YHBA_DYBAItem, TDYBASSGSGPQQItem>},
    {"DYBA0202", &MakeFilingRecord<IKWO_YHBA_DYBAItem, TDYBASSGSGQJLItem>},
    {"DYBA0203", &MakeFilingRecord<IKWO_YHBA_DYBAItem, TDYBASSGSXZXGPItem>},
    {"DYBA0301", &MakeFilingRecord<IKWO_YHBA_DYBAItem, TDYBAJSRGItem>},
    {"DYBA0401", &MakeFilingRecord<IKWO_YHBA_DYBAItem, TDYBANDBGBItem>},
};

}  // namespace

Ref<IKWO_YHBA_DYBADeclareItem> NewDYBADeclareItem(const std::string& balb) {
    return MakeOfKind(kDeclareKinds, balb);
}

Ref<IKWO_YHBA_DYBADeclareItems> NewDYBADeclareItems() {
    return Ref<IKWO_YHBA_DYBADeclareItems>(new TDYBADeclareItems);
}

std::string DYBAKindOfData(const std::string& sjlb) {
    return sjlb.size() == 8 ? sjlb.substr(0, 6) : std::string();
}

Ref<IKWO_YHBA_DYBAItem> NewDYBAItem(const std::string& sjlb, IKWO_YHBA_DYBADeclareItem* declare) {
    Ref<IKWO_YHBA_DYBAItem> row = MakeOfKind(kDataKinds, sjlb);
    if (!row)
        return {};
    row->SetSJLB(sjlb);
    row->SetBALB(DYBAKindOfData(sjlb));
    if (declare) {
        row->SetUniqueDeclareID(declare->GetDeclareID());
        row->SetKJYWRID(declare->GetKJYWRID());
        row->SetSDYF(declare->GetSDYF());
    }
    return row;
}

Ref<IKWO_YHBA_DYBAItems> NewDYBAItems() {
    return Ref<IKWO_YHBA_DYBAItems>(new TDYBAItems);
}

std::string DYBAParamEntry(const std::string& key, const std::string& value) {
    return SetParamValue("", key, value);
}

bool DYBAHasParam(const std::string& params, const std::string& key) {
    return HasParam(params, key);
}

void DYBAAddParam(IKWO_YHBA_DYBAItem* row, const std::string& key, const std::string& value) {
    const std::string entry = DYBAParamEntry(key, value);
    const std::string text = row->GetExtParams();
    if (text.find(entry) == std::string::npos)
        row->SetExtParams(text + entry);
}

void DYBARemoveParam(IKWO_YHBA_DYBAItem* row, const std::string& key, const std::string& value) {
    const std::string entry = DYBAParamEntry(key, value);
    std::string text = row->GetExtParams();
    if (const size_t at = text.find(entry); at != std::string::npos) {
        text.erase(at, entry.size());
        row->SetExtParams(text);
    }
}

}  // namespace kwo
