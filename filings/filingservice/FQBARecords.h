#pragma once
// The instalment filing (分期备案) records: the filing head of one of three kinds and its rows, one per
// payee. Field lists are (C++ type, name, property kind) in published order; the interfaces, the
// records and the property tables are made from them, and storage reads and writes the published
// properties, so a kind is described once here and nowhere else.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"

namespace kwo {

class INsrItem;

#define KWO_FILING_ACCESSORS(T, NAME, KIND) \
    virtual T Get##NAME() = 0;              \
    virtual void Set##NAME(const T& value) = 0;
#define KWO_FILING_MEMBER(T, NAME, KIND)      \
    T Get##NAME() override {                  \
        return NAME##_;                       \
    }                                         \
    void Set##NAME(const T& value) override { \
        NAME##_ = value;                      \
    }
#define KWO_FILING_FIELD(T, NAME, KIND) T NAME##_{};
#define KWO_FILING_PROP(T, NAME, KIND) b.Field(#NAME, &Self::NAME##_, PropKind::KIND);

// Filing kinds.
enum FQBAKind : int { fqbaGPQQ = 1, fqbaGQJL = 2, fqbaZZGB = 3 };

// The head of every kind. SBZT 0 not sent, 2 sent; FKZT 0 none, 3 accepted, 4 refused, 5 processing.
#define KWO_FQBA_HEAD_FIELDS(X)             \
    X(std::string, UniqueDeclareID, String) \
    X(int, KJYWRID, Integer)                \
    X(std::string, SDYF, String)            \
    X(int, FQBALB, Integer)                 \
    X(std::string, BABH, String)            \
    X(DateTime, BASJ, DateTime)             \
    X(int, BARS, Integer)                   \
    X(int, SBZT, Integer)                   \
    X(int, FKZT, Integer)                   \
    X(std::string, FKXX, String)            \
    X(std::string, DZ, String)              \
    X(std::string, LXR, String)             \
    X(std::string, DH, String)              \
    X(Amount, GBZE, Currency)

#define KWO_FQBA_GPQQ_HEAD_FIELDS(X) X(int, FQJSLB, Integer)

#define KWO_FQBA_GQJL_HEAD_FIELDS(X)   \
    X(std::string, GXJSQYZSBH, String) \
    X(Amount, MGJG, Currency)          \
    X(int, GQJGQDFF, Integer)          \
    X(std::string, GQJGQDFFXX, String)

#define KWO_FQBA_ZZGB_HEAD_FIELDS(X)   \
    X(std::string, GXJSQYZSBH, String) \
    X(Amount, NXSE, Currency)          \
    X(Amount, ZCZE, Currency)          \
    X(int, YGRS, Integer)              \
    X(Amount, WFPLRZZJE, Currency)     \
    X(Amount, YYGJZZJE, Currency)      \
    X(Amount, ZBGJZZJE, Currency)

class IKWO_YHBA_FQBADeclareInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A11}");
    using Base = IBusinessObject;
    KWO_FQBA_HEAD_FIELDS(KWO_FILING_ACCESSORS)
    // The kind's name in the filing-kind dictionary.
    virtual std::string GetFQBALBMC() = 0;
    // False with the message and the property to focus when the head cannot be filed.
    virtual bool CheckData(std::string& message, std::string& field) = 0;
};

class IKWO_YHBA_FQBAGPQQDeclareInfo : public virtual IKWO_YHBA_FQBADeclareInfo {
  public:
    KWO_INTERFACE("{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A12}");
    using Base = IKWO_YHBA_FQBADeclareInfo;
    KWO_FQBA_GPQQ_HEAD_FIELDS(KWO_FILING_ACCESSORS)
};

class IKWO_YHBA_FQBAGQJLDeclareInfo : public virtual IKWO_YHBA_FQBADeclareInfo {
  public:
    KWO_INTERFACE("{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A13}");
    using Base = IKWO_YHBA_FQBADeclareInfo;
    KWO_FQBA_GQJL_HEAD_FIELDS(KWO_FILING_ACCESSORS)
};

class IKWO_YHBA_FQBAZZGBDeclareInfo : public virtual IKWO_YHBA_FQBADeclareInfo {
  public:
    KWO_INTERFACE("{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A14}");
    using Base = IKWO_YHBA_FQBADeclareInfo;
    KWO_FQBA_ZZGB_HEAD_FIELDS(KWO_FILING_ACCESSORS)
    // The three amounts converted to capital, in the order undistributed profit, surplus reserve,
    // capital reserve.
    virtual Amount GetZZJEParts() = 0;
};

class TFQBADeclareInfo : public Extends<TFQBADeclareInfo, TBusinessObject, IKWO_YHBA_FQBADeclareInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TFQBADeclareInfo;
    KWO_FQBA_HEAD_FIELDS(KWO_FILING_MEMBER)
    std::string GetFQBALBMC() override;
    bool CheckData(std::string& message, std::string& field) override;

  protected:
    // The kind's own checks after the common ones.
    virtual bool CheckKind(std::string& message, std::string& field);

  private:
    KWO_FQBA_HEAD_FIELDS(KWO_FILING_FIELD)
};

class TFQBAGPQQDeclareInfo
    : public Extends<TFQBAGPQQDeclareInfo, TFQBADeclareInfo, IKWO_YHBA_FQBAGPQQDeclareInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TFQBAGPQQDeclareInfo;
    TFQBAGPQQDeclareInfo() { SetFQBALB(fqbaGPQQ); }
    KWO_FQBA_GPQQ_HEAD_FIELDS(KWO_FILING_MEMBER)

  protected:
    bool CheckKind(std::string& message, std::string& field) override;

  private:
    KWO_FQBA_GPQQ_HEAD_FIELDS(KWO_FILING_FIELD)
};

class TFQBAGQJLDeclareInfo
    : public Extends<TFQBAGQJLDeclareInfo, TFQBADeclareInfo, IKWO_YHBA_FQBAGQJLDeclareInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TFQBAGQJLDeclareInfo;
    TFQBAGQJLDeclareInfo() { SetFQBALB(fqbaGQJL); }
    KWO_FQBA_GQJL_HEAD_FIELDS(KWO_FILING_MEMBER)

  protected:
    bool CheckKind(std::string& message, std::string& field) override;

  private:
    KWO_FQBA_GQJL_HEAD_FIELDS(KWO_FILING_FIELD)
};

class TFQBAZZGBDeclareInfo
    : public Extends<TFQBAZZGBDeclareInfo, TFQBADeclareInfo, IKWO_YHBA_FQBAZZGBDeclareInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TFQBAZZGBDeclareInfo;
    TFQBAZZGBDeclareInfo() { SetFQBALB(fqbaZZGB); }
    KWO_FQBA_ZZGB_HEAD_FIELDS(KWO_FILING_MEMBER)
    Amount GetZZJEParts() override { return WFPLRZZJE_ + YYGJZZJE_ + ZBGJZZJE_; }

  protected:
    bool CheckKind(std::string& message, std::string& field) override;

  private:
    KWO_FQBA_ZZGB_HEAD_FIELDS(KWO_FILING_FIELD)
};

// A new head of the kind; empty for a kind that is none of the three.
Ref<IKWO_YHBA_FQBADeclareInfo> NewFQBADeclareInfo(int kind);

class IKWO_YHBA_FQBADeclareInfos : public virtual IItems {
  public:
    KWO_INTERFACE("{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A15}");
    using Base = IItems;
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
#define KWO_FQBA_ITEM_FIELDS(X)             \
    X(std::string, RecordKey, String)       \
    X(std::string, UniqueDeclareID, String) \
    X(int, KJYWRID, Integer)                \
    X(std::string, SDYF, String)            \
    X(int, FQBALB, Integer)                 \
    X(std::string, NSRID, String)

#define KWO_FQBA_GPQQ_ITEM_FIELDS(X) \
    X(std::string, YJZQZL, String)   \
    X(std::string, YJZQMC, String)   \
    X(std::string, YJZQDM, String)   \
    X(DateTime, XQRGSJ, Date)        \
    X(Amount, XQRGJG, Currency)      \
    X(int, XQRGSL, Integer)          \
    X(Amount, SCJG, Currency)        \
    X(Amount, YNSSDE, Currency)      \
    X(int, FQYS, Integer)

// The payment plan of kinds 2 and 3: five years, each a date and an amount.
#define KWO_FQBA_PLAN_FIELDS(X)   \
    X(DateTime, JXJNSJ_1, Date)   \
    X(Amount, JXJNSE_1, Currency) \
    X(DateTime, JXJNSJ_2, Date)   \
    X(Amount, JXJNSE_2, Currency) \
    X(DateTime, JXJNSJ_3, Date)   \
    X(Amount, JXJNSE_3, Currency) \
    X(DateTime, JXJNSJ_4, Date)   \
    X(Amount, JXJNSE_4, Currency) \
    X(DateTime, JXJNSJ_5, Date)   \
    X(Amount, JXJNSE_5, Currency)

#define KWO_FQBA_GQJL_ITEM_FIELDS(X) \
    X(DateTime, GQJLSJ, Date)        \
    X(int, CGFS, Integer)            \
    X(Amount, CGBL, Currency)        \
    X(Amount, JSJG, Currency)        \
    X(Amount, YNSSDE, Currency)      \
    KWO_FQBA_PLAN_FIELDS(X)

#define KWO_FQBA_ZZGB_ITEM_FIELDS(X) \
    X(int, CGFS, Integer)            \
    X(Amount, CGBL, Currency)        \
    X(Amount, JSJG, Currency)        \
    X(Amount, YNSSDE, Currency)      \
    KWO_FQBA_PLAN_FIELDS(X)

class IKWO_YHBA_FQBAItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A21}");
    using Base = IBusinessObject;
    KWO_FQBA_ITEM_FIELDS(KWO_FILING_ACCESSORS)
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
    KWO_FQBA_ITEM_FIELDS(KWO_FILING_MEMBER)
    Ref<INsrItem> GetNsrItem() override;
    void SetNsrItem(INsrItem* payee) override;
    bool CheckData(std::string& message, std::string& field) override;

  protected:
    virtual bool CheckKind(std::string& message, std::string& field);

  private:
    KWO_FQBA_ITEM_FIELDS(KWO_FILING_FIELD)
    Ref<IInterface> payee_;
};

// The kinds' rows: their fields are reached by name.
class IKWO_YHBA_FQBAGPQQItem : public virtual IKWO_YHBA_FQBAItem {
  public:
    KWO_INTERFACE("{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A23}");
    using Base = IKWO_YHBA_FQBAItem;
};
class IKWO_YHBA_FQBAGQJLItem : public virtual IKWO_YHBA_FQBAItem {
  public:
    KWO_INTERFACE("{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A24}");
    using Base = IKWO_YHBA_FQBAItem;
};
class IKWO_YHBA_FQBAZZGBItem : public virtual IKWO_YHBA_FQBAItem {
  public:
    KWO_INTERFACE("{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A25}");
    using Base = IKWO_YHBA_FQBAItem;
};

class TFQBAGPQQItem : public Extends<TFQBAGPQQItem, TFQBAItem, IKWO_YHBA_FQBAGPQQItem> {
    KWO_PUBLISHED()
  public:
    using Self = TFQBAGPQQItem;
    TFQBAGPQQItem() { SetFQBALB(fqbaGPQQ); }

  protected:
    bool CheckKind(std::string& message, std::string& field) override;

  private:
    KWO_FQBA_GPQQ_ITEM_FIELDS(KWO_FILING_FIELD)
};

class TFQBAGQJLItem : public Extends<TFQBAGQJLItem, TFQBAItem, IKWO_YHBA_FQBAGQJLItem> {
    KWO_PUBLISHED()
  public:
    using Self = TFQBAGQJLItem;
    TFQBAGQJLItem() { SetFQBALB(fqbaGQJL); }

  protected:
    bool CheckKind(std::string& message, std::string& field) override;

  private:
    KWO_FQBA_GQJL_ITEM_FIELDS(KWO_FILING_FIELD)
};

class TFQBAZZGBItem : public Extends<TFQBAZZGBItem, TFQBAItem, IKWO_YHBA_FQBAZZGBItem> {
    KWO_PUBLISHED()
  public:
    using Self = TFQBAZZGBItem;
    TFQBAZZGBItem() { SetFQBALB(fqbaZZGB); }

  protected:
    bool CheckKind(std::string& message, std::string& field) override;

  private:
    KWO_FQBA_ZZGB_ITEM_FIELDS(KWO_FILING_FIELD)
};

// A new row of the kind; empty for a kind that is none of the three.
Ref<IKWO_YHBA_FQBAItem> NewFQBAItem(int kind);

class IKWO_YHBA_FQBAItems : public virtual IItems {
  public:
    KWO_INTERFACE("{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A22}");
    using Base = IItems;
    virtual Ref<IKWO_YHBA_FQBAItem> GetFQBAItem(int index) = 0;
};

class TFQBAItems : public Extends<TFQBAItems, TItems, IKWO_YHBA_FQBAItems> {
  public:
    Ref<IKWO_YHBA_FQBAItem> GetFQBAItem(int index) override;
};

}  // namespace kwo
