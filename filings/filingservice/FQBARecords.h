#pragma once
// The instalment filing (分期备案) records: the filing head of one of three kinds and its rows, one per
// payee. Field lists are (C++ type, name, property kind) in published order; the interfaces, the
// records and the property tables are made from them, and storage reads and writes the published
// properties, so a kind is described once here and nowhere else.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"

namespace kwo {

class INsrItem;

// Filing kinds.
enum FQBAKind : int { fqbaGPQQ = 1, fqbaGQJL = 2, fqbaZZGB = 3 };

// The head of every kind. SBZT 0 not sent, 2 sent; FKZT 0 none, 3 accepted, 4 refused, 5 processing.
#define KWO_FQBA_HEAD_FIELDS(X) \
    X(UniqueDeclareID, TEXT)    \
    X(KJYWRID, INT)             \
    X(SDYF, TEXT)               \
    X(FQBALB, INT)              \
    X(BABH, TEXT)               \
    X(BASJ, STAMP)              \
    X(BARS, INT)                \
    X(SBZT, INT)                \
    X(FKZT, INT)                \
    X(FKXX, TEXT)               \
    X(DZ, TEXT)                 \
    X(LXR, TEXT)                \
    X(DH, TEXT)                 \
    X(GBZE, MONEY)

#define KWO_FQBA_GPQQ_HEAD_FIELDS(X) X(FQJSLB, INT)

#define KWO_FQBA_GQJL_HEAD_FIELDS(X) \
    X(GXJSQYZSBH, TEXT)              \
    X(MGJG, MONEY)                   \
    X(GQJGQDFF, INT)                 \
    X(GQJGQDFFXX, TEXT)

#define KWO_FQBA_ZZGB_HEAD_FIELDS(X) \
    X(GXJSQYZSBH, TEXT)              \
    X(NXSE, MONEY)                   \
    X(ZCZE, MONEY)                   \
    X(YGRS, INT)                     \
    X(WFPLRZZJE, MONEY)              \
    X(YYGJZZJE, MONEY)               \
    X(ZBGJZZJE, MONEY)

// What a failed check of a filing record gives: the message, the property to focus, and false.
bool FailCheck(std::string& message, std::string& field, const std::string& text, const std::string& name);

// An instalment kind's record (framework/module/RecordFields.h): marked with its FQBALB when made, with
// its checks; the trailing arguments declare further protected members, defined apart.
// clang-format off
#define KWO_FQBA_KIND_RECORD(CLASS, BASE, INTF, KIND, FIELDS, ACCESSORS, ...)          \
    KWO_FIELD_RECORD(CLASS, BASE, INTF, FIELDS, ACCESSORS,                              \
        CLASS() { this->SetFQBALB(KIND); }                                              \
      protected:                                                                        \
        bool CheckKind(std::string& message, std::string& field) override;              \
        __VA_ARGS__)
// clang-format on

class IKWO_YHBA_FQBADeclareInfo : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A11}", KWO_FQBA_HEAD_FIELDS)
    // The kind's name in the filing-kind dictionary.
    virtual std::string GetFQBALBMC() = 0;
    // False with the message and the property to focus when the head cannot be filed.
    virtual bool CheckData(std::string& message, std::string& field) = 0;
};

KWO_KIND_INTERFACE(IKWO_YHBA_FQBAGPQQDeclareInfo, IKWO_YHBA_FQBADeclareInfo,
                   "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A12}", KWO_FQBA_GPQQ_HEAD_FIELDS);

KWO_KIND_INTERFACE(IKWO_YHBA_FQBAGQJLDeclareInfo, IKWO_YHBA_FQBADeclareInfo,
                   "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A13}", KWO_FQBA_GQJL_HEAD_FIELDS);

class IKWO_YHBA_FQBAZZGBDeclareInfo : public virtual IKWO_YHBA_FQBADeclareInfo {
    KWO_KIND_INTERFACE_HEAD(IKWO_YHBA_FQBADeclareInfo, "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A14}",
                            KWO_FQBA_ZZGB_HEAD_FIELDS)
    // The three amounts converted to capital, in the order undistributed profit, surplus reserve,
    // capital reserve.
    virtual Amount GetZZJEParts() = 0;
};

class TFQBADeclareInfo : public Extends<TFQBADeclareInfo, TBusinessObject, IKWO_YHBA_FQBADeclareInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TFQBADeclareInfo;
    KWO_FQBA_HEAD_FIELDS(KWO_FIELD_OVERRIDE)
    std::string GetFQBALBMC() override;
    bool CheckData(std::string& message, std::string& field) override;

  protected:
    // The kind's own checks after the common ones.
    virtual bool CheckKind(std::string& message, std::string& field);

  private:
    KWO_FQBA_HEAD_FIELDS(KWO_FIELD_MEMBER)
};

KWO_FQBA_KIND_RECORD(TFQBAGPQQDeclareInfo, TFQBADeclareInfo, IKWO_YHBA_FQBAGPQQDeclareInfo, fqbaGPQQ,
                     KWO_FQBA_GPQQ_HEAD_FIELDS, KWO_FIELD_OVERRIDE);

KWO_FQBA_KIND_RECORD(TFQBAGQJLDeclareInfo, TFQBADeclareInfo, IKWO_YHBA_FQBAGQJLDeclareInfo, fqbaGQJL,
                     KWO_FQBA_GQJL_HEAD_FIELDS, KWO_FIELD_OVERRIDE);

KWO_FQBA_KIND_RECORD(TFQBAZZGBDeclareInfo, TFQBADeclareInfo, IKWO_YHBA_FQBAZZGBDeclareInfo, fqbaZZGB,
                     KWO_FQBA_ZZGB_HEAD_FIELDS, KWO_FIELD_OVERRIDE, Amount GetZZJEParts() override;);

// A new head of the kind; empty for a kind that is none of the three.
Ref<IKWO_YHBA_FQBADeclareInfo> NewFQBADeclareInfo(int kind);

class IKWO_YHBA_FQBADeclareInfos : public virtual IItems {
    KWO_KIND_INTERFACE_HEAD(IItems, "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A15}")
    virtual Ref<IKWO_YHBA_FQBADeclareInfo> GetDeclareInfo(int index) = 0;
    // Empty when no head has the id.
    virtual Ref<IKWO_YHBA_FQBADeclareInfo> FindDeclareInfo(const std::string& uniqueDeclareID) = 0;
};

class TFQBADeclareInfos : public Extends<TFQBADeclareInfos, TItems, IKWO_YHBA_FQBADeclareInfos> {
  public:
    Ref<IKWO_YHBA_FQBADeclareInfo> GetDeclareInfo(int index) override;
    Ref<IKWO_YHBA_FQBADeclareInfo> FindDeclareInfo(const std::string& uniqueDeclareID) override;
};

// The rows. RecordKey is the row's own key, filled on insert.
#define KWO_FQBA_ITEM_FIELDS(X) \
    X(RecordKey, TEXT)          \
    X(UniqueDeclareID, TEXT)    \
    X(KJYWRID, INT)             \
    X(SDYF, TEXT)               \
    X(FQBALB, INT)              \
    X(NSRID, TEXT)

#define KWO_FQBA_GPQQ_ITEM_FIELDS(X) \
    X(YJZQZL, TEXT)                  \
    X(YJZQMC, TEXT)                  \
    X(YJZQDM, TEXT)                  \
    X(XQRGSJ, DATE)                  \
    X(XQRGJG, MONEY)                 \
    X(XQRGSL, INT)                   \
    X(SCJG, MONEY)                   \
    X(YNSSDE, MONEY)                 \
    X(FQYS, INT)

// The payment plan of kinds 2 and 3: five years, each a date and an amount.
#define KWO_FQBA_PLAN_FIELDS(X) \
    X(JXJNSJ_1, DATE)           \
    X(JXJNSE_1, MONEY)          \
    X(JXJNSJ_2, DATE)           \
    X(JXJNSE_2, MONEY)          \
    X(JXJNSJ_3, DATE)           \
    X(JXJNSE_3, MONEY)          \
    X(JXJNSJ_4, DATE)           \
    X(JXJNSE_4, MONEY)          \
    X(JXJNSJ_5, DATE)           \
    X(JXJNSE_5, MONEY)

#define KWO_FQBA_GQJL_ITEM_FIELDS(X) \
    X(GQJLSJ, DATE)                  \
    X(CGFS, INT)                     \
    X(CGBL, MONEY)                   \
    X(JSJG, MONEY)                   \
    X(YNSSDE, MONEY)                 \
    KWO_FQBA_PLAN_FIELDS(X)

#define KWO_FQBA_ZZGB_ITEM_FIELDS(X) \
    X(CGFS, INT)                     \
    X(CGBL, MONEY)                   \
    X(JSJG, MONEY)                   \
    X(YNSSDE, MONEY)                 \
    KWO_FQBA_PLAN_FIELDS(X)

class IKWO_YHBA_FQBAItem : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A21}", KWO_FQBA_ITEM_FIELDS)
    virtual Ref<INsrItem> GetNsrItem() = 0;
    // Also takes the payee's NSRID.
    virtual void SetNsrItem(INsrItem* payee) = 0;
    // False with the message and the property to focus when the row cannot be saved.
    virtual bool CheckData(std::string& message, std::string& field) = 0;
};

class TFQBAItem : public Extends<TFQBAItem, TBusinessObject, IKWO_YHBA_FQBAItem> {
    KWO_PUBLISHED()
  public:
    using Self = TFQBAItem;
    KWO_FQBA_ITEM_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<INsrItem> GetNsrItem() override;
    void SetNsrItem(INsrItem* payee) override;
    bool CheckData(std::string& message, std::string& field) override;

  protected:
    virtual bool CheckKind(std::string& message, std::string& field);

  private:
    KWO_FQBA_ITEM_FIELDS(KWO_FIELD_MEMBER)
    Ref<IInterface> payee_;
};

// The kinds' rows: their fields are reached by name.
KWO_KIND_INTERFACE(IKWO_YHBA_FQBAGPQQItem, IKWO_YHBA_FQBAItem, "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A23}");
KWO_KIND_INTERFACE(IKWO_YHBA_FQBAGQJLItem, IKWO_YHBA_FQBAItem, "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A24}");
KWO_KIND_INTERFACE(IKWO_YHBA_FQBAZZGBItem, IKWO_YHBA_FQBAItem, "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A25}");

KWO_FQBA_KIND_RECORD(TFQBAGPQQItem, TFQBAItem, IKWO_YHBA_FQBAGPQQItem, fqbaGPQQ, KWO_FQBA_GPQQ_ITEM_FIELDS,
                     KWO_FIELD_SKIP);

KWO_FQBA_KIND_RECORD(TFQBAGQJLItem, TFQBAItem, IKWO_YHBA_FQBAGQJLItem, fqbaGQJL, KWO_FQBA_GQJL_ITEM_FIELDS,
                     KWO_FIELD_SKIP);

KWO_FQBA_KIND_RECORD(TFQBAZZGBItem, TFQBAItem, IKWO_YHBA_FQBAZZGBItem, fqbaZZGB, KWO_FQBA_ZZGB_ITEM_FIELDS,
                     KWO_FIELD_SKIP);

// A new row of the kind; empty for a kind that is none of the three.
Ref<IKWO_YHBA_FQBAItem> NewFQBAItem(int kind);

class IKWO_YHBA_FQBAItems : public virtual IItems {
    KWO_KIND_INTERFACE_HEAD(IItems, "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A22}")
    virtual Ref<IKWO_YHBA_FQBAItem> GetFQBAItem(int index) = 0;
};

class TFQBAItems : public Extends<TFQBAItems, TItems, IKWO_YHBA_FQBAItems> {
  public:
    Ref<IKWO_YHBA_FQBAItem> GetFQBAItem(int index) override;
};

}  // namespace kwo
