#pragma once
// The records of the business-income declarations: the investor row with its relief, commercial health
// insurance and tax-deferred pension rows, the enterprise head that owns the investors, their lists,
// and the prepayment declaration's head and investor row. The annual variants are in CZZSRecords.h.
//
// Field lists are (C++ type, name, property kind) in published order; interface, record and property
// table are made from them.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"

namespace kwo {

class ISCJYJMSXItems;
class ISYJKBXItems;
class ISCJYSYYLBXItems;
class ISCJYTZZItems;

#define KWO_SCJY_ACCESSORS(T, NAME, KIND) \
    virtual T Get##NAME() = 0;            \
    virtual void Set##NAME(const T& value) = 0;
#define KWO_SCJY_MEMBER(T, NAME, KIND)        \
    T Get##NAME() override {                  \
        return NAME##_;                       \
    }                                         \
    void Set##NAME(const T& value) override { \
        NAME##_ = value;                      \
    }
#define KWO_SCJY_FIELD(T, NAME, KIND) T NAME##_{};
#define KWO_SCJY_PROP(T, NAME, KIND) b.Field(#NAME, &Self::NAME##_, PropKind::KIND);

// Investor row, before and after the three fields whose accessors have rules of their own (YNSSDE is
// never negative, SBSJ and KKSJ read 2000-01-01 when unset).
#define KWO_SCJY_TZZ_FIELDS_A(X)  \
    X(int, ID, Integer)           \
    X(std::string, TZZXM, String) \
    X(int, ZZLX, Integer)         \
    X(std::string, ZZHM, String)  \
    X(Amount, FPBL, Currency)
#define KWO_SCJY_TZZ_FIELDS_B(X)  \
    X(Amount, QNYNSSDE, Currency) \
    X(Amount, SSKCS, Currency)    \
    X(Amount, SJYJ, Currency)     \
    X(Amount, SJYuJ, Currency)    \
    X(Amount, JMSE, Currency)     \
    X(Amount, SL, Currency)       \
    X(int, SBZT, Integer)         \
    X(int, KKZT, Integer)
#define KWO_SCJY_TZZ_FIELDS_C(X)   \
    X(int, FKZT, Integer)          \
    X(DateTime, FKSJ, DateTime)    \
    X(int, SBCS, Integer)          \
    X(std::string, WYSBH, String)  \
    X(std::string, KKFKXX, String) \
    X(std::string, SBFKXX, String)
#define KWO_SCJY_TZZ_FIELDS_D(X)     \
    X(int64_t, Tag, Int64)           \
    X(std::string, YHDZSPHM, String) \
    X(Amount, TZDK, Currency)        \
    X(Amount, QTKC, Currency)        \
    X(std::string, SBXH, String)     \
    X(std::string, SBLSH, String)    \
    X(Amount, JBYLAOBXF, Currency)   \
    X(Amount, JBYLBXF, Currency)     \
    X(Amount, SYBXF, Currency)       \
    X(Amount, ZFGJJ, Currency)       \
    X(Amount, NJ, Currency)          \
    X(Amount, ZYKCDJZE, Currency)    \
    X(int, ZFZT, Integer)            \
    X(int, SBLX, Integer)

class ISCJYTZZItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{C6388D06-0CF3-4EBC-9AE0-D141B55A7E08}");
    using Base = IBusinessObject;
    KWO_SCJY_TZZ_FIELDS_A(KWO_SCJY_ACCESSORS)
    KWO_SCJY_TZZ_FIELDS_B(KWO_SCJY_ACCESSORS)
    KWO_SCJY_TZZ_FIELDS_C(KWO_SCJY_ACCESSORS)
    KWO_SCJY_TZZ_FIELDS_D(KWO_SCJY_ACCESSORS)
    KWO_SCJY_ACCESSORS(Amount, YNSSDE, Currency)
    KWO_SCJY_ACCESSORS(DateTime, SBSJ, DateTime)
    KWO_SCJY_ACCESSORS(DateTime, KKSJ, DateTime)

    virtual Ref<ISCJYJMSXItems> GetJMSXItems() = 0;
    virtual void SetJMSXItems(ISCJYJMSXItems* items) = 0;
    virtual Ref<ISYJKBXItems> GetSYJKBXItems() = 0;
    virtual void SetSYJKBXItems(ISYJKBXItems* items) = 0;
    virtual Ref<ISCJYSYYLBXItems> GetSYYLBXItems() = 0;
    virtual void SetSYYLBXItems(ISCJYSYYLBXItems* items) = 0;
    // QNYNSSDE, SL, YNSSDE and FPBL to 0 and SBZT to 1.
    virtual void InitMoney() = 0;
};

class TSCJYTZZItem : public Extends<TSCJYTZZItem, TBusinessObject, ISCJYTZZItem> {
    KWO_PUBLISHED()
  public:
    using Self = TSCJYTZZItem;
    KWO_SCJY_TZZ_FIELDS_A(KWO_SCJY_MEMBER)
    KWO_SCJY_TZZ_FIELDS_B(KWO_SCJY_MEMBER)
    KWO_SCJY_TZZ_FIELDS_C(KWO_SCJY_MEMBER)
    KWO_SCJY_TZZ_FIELDS_D(KWO_SCJY_MEMBER)
    Amount GetYNSSDE() override;
    void SetYNSSDE(const Amount& value) override;
    DateTime GetSBSJ() override { return SetOr2000(SBSJ_); }
    void SetSBSJ(const DateTime& value) override { SBSJ_ = value; }
    DateTime GetKKSJ() override { return SetOr2000(KKSJ_); }
    void SetKKSJ(const DateTime& value) override { KKSJ_ = value; }

    Ref<ISCJYJMSXItems> GetJMSXItems() override;
    void SetJMSXItems(ISCJYJMSXItems* items) override;
    Ref<ISYJKBXItems> GetSYJKBXItems() override;
    void SetSYJKBXItems(ISYJKBXItems* items) override;
    Ref<ISCJYSYYLBXItems> GetSYYLBXItems() override;
    void SetSYYLBXItems(ISCJYSYYLBXItems* items) override;
    void InitMoney() override;

    // The row with three new empty attached lists.
    void AttachEmptyLists();

  private:
    static DateTime SetOr2000(DateTime value);
    Amount YNSSDEProp() const;
    DateTime SBSJProp() const { return SetOr2000(SBSJ_); }
    DateTime KKSJProp() const { return SetOr2000(KKSJ_); }

    KWO_SCJY_TZZ_FIELDS_A(KWO_SCJY_FIELD)
    KWO_SCJY_TZZ_FIELDS_B(KWO_SCJY_FIELD)
    KWO_SCJY_TZZ_FIELDS_C(KWO_SCJY_FIELD)
    KWO_SCJY_TZZ_FIELDS_D(KWO_SCJY_FIELD)
    Amount YNSSDE_;
    DateTime SBSJ_, KKSJ_;
    Ref<IInterface> jmsx_, syjkbx_, syylbx_;
};

class ISCJYTZZItems : public virtual IItems {
  public:
    KWO_INTERFACE("{C9A0A9D6-2283-4D8A-9EBA-CD95DA75AF13}");
    using Base = IItems;
    // The base list: a new row, neither added nor given attached lists; the declarations' lists make
    // their own row, with three empty lists and InitMoney, and append it.
    virtual Ref<ISCJYTZZItem> NewItem() = 0;
    virtual Ref<ISCJYTZZItem> FindByZZHM(const std::string& zzhm) = 0;
    virtual Ref<ISCJYTZZItem> FindByZZLXZZHM(int zzlx, const std::string& zzhm) = 0;
    virtual Ref<ISCJYTZZItem> GetTZZItem(int index) = 0;
};

class TSCJYTZZItems : public Extends<TSCJYTZZItems, TItems, ISCJYTZZItems> {
  public:
    Ref<ISCJYTZZItem> NewItem() override;
    Ref<ISCJYTZZItem> FindByZZHM(const std::string& zzhm) override;
    Ref<ISCJYTZZItem> FindByZZLXZZHM(int zzlx, const std::string& zzhm) override;
    Ref<ISCJYTZZItem> GetTZZItem(int index) override;

  protected:
    // Appends a made row after InitMoney, with three empty lists.
    Ref<ISCJYTZZItem> Append(TSCJYTZZItem* row);
};

// The enterprise head.
#define KWO_SCJY_QY_FIELDS_A(X) \
    X(int, HDEDXX, Integer)     \
    X(int, ID, Integer)
#define KWO_SCJY_QY_FIELDS_B(X)   \
    X(int, QYLX, Integer)         \
    X(int, SBFS, Integer)         \
    X(int, SBLX, Integer)         \
    X(Amount, HDXXHDSL, Currency) \
    X(Amount, HDXXHDSE, Currency)
#define KWO_SCJY_QY_FIELDS_C(X) \
    X(DateTime, ZSQ_Q, Date)    \
    X(DateTime, ZSQ_Z, Date)    \
    X(int, HDXXZSFS, Integer)
// Unpublished members.
#define KWO_SCJY_QY_MEMBERS(X)           \
    X(DateTime, BEGINDATE, Date)         \
    X(DateTime, ENDDATE, Date)           \
    X(std::string, ChangeMark, String)   \
    X(Amount, ReservedAmount1, Currency) \
    X(Amount, ReservedAmount2, Currency)

class ISCJYEnterpriseInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{B92A3B92-853A-46CD-B74C-F2EFFC00E258}");
    using Base = IBusinessObject;
    KWO_SCJY_QY_FIELDS_A(KWO_SCJY_ACCESSORS)
    KWO_SCJY_QY_FIELDS_B(KWO_SCJY_ACCESSORS)
    KWO_SCJY_QY_FIELDS_C(KWO_SCJY_ACCESSORS)
    KWO_SCJY_QY_MEMBERS(KWO_SCJY_ACCESSORS)
    // 2 when HDEDXX is 4, else HDXXZSFS.
    virtual int GetSBZSFS() = 0;
    // The year of ZSQ_Q.
    virtual int GetZSNF() = 0;
    virtual Ref<ISCJYTZZItems> GetTZZItems() = 0;
    // Empties the investor list; the declarations then set their own amounts to 0.
    virtual void Reset() = 0;
    virtual void RefreshState() = 0;
    virtual bool HasInvestors() = 0;
    virtual bool AllUndeclared() = 0;
    virtual bool HasDeclared() = 0;
    virtual bool HasCorrection() = 0;
};

class TSCJYEnterpriseInfo : public Extends<TSCJYEnterpriseInfo, TBusinessObject, ISCJYEnterpriseInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TSCJYEnterpriseInfo;
    KWO_SCJY_QY_FIELDS_A(KWO_SCJY_MEMBER)
    KWO_SCJY_QY_FIELDS_B(KWO_SCJY_MEMBER)
    KWO_SCJY_QY_FIELDS_C(KWO_SCJY_MEMBER)
    KWO_SCJY_QY_MEMBERS(KWO_SCJY_MEMBER)
    int GetSBZSFS() override { return HDEDXX_ == 4 ? 2 : HDXXZSFS_; }
    int GetZSNF() override { return ZSQ_Q_.Year(); }
    Ref<ISCJYTZZItems> GetTZZItems() override { return items_; }
    void Reset() override;
    void RefreshState() override;
    bool HasInvestors() override { return hasInvestors_; }
    bool AllUndeclared() override { return allUndeclared_; }
    bool HasDeclared() override { return hasDeclared_; }
    bool HasCorrection() override { return hasCorrection_; }

  protected:
    explicit TSCJYEnterpriseInfo(ISCJYTZZItems* items) : items_(items) {}

  private:
    int SBZSFSProp() const { return HDEDXX_ == 4 ? 2 : HDXXZSFS_; }
    int ZSNFProp() const { return ZSQ_Q_.Year(); }

    KWO_SCJY_QY_FIELDS_A(KWO_SCJY_FIELD)
    KWO_SCJY_QY_FIELDS_B(KWO_SCJY_FIELD)
    KWO_SCJY_QY_FIELDS_C(KWO_SCJY_FIELD)
    KWO_SCJY_QY_MEMBERS(KWO_SCJY_FIELD)
    Ref<ISCJYTZZItems> items_;
    bool hasInvestors_ = false, allUndeclared_ = false, hasDeclared_ = false, hasCorrection_ = false;
};

// Relief row.
#define KWO_SCJY_JMSX_FIELDS(X)    \
    X(int, JMSXID, Integer)        \
    X(int, ZZLX, Integer)          \
    X(std::string, ZZHM, String)   \
    X(int, BLB, Integer)           \
    X(std::string, JMSXDM, String) \
    X(std::string, JMXZDM, String) \
    X(int, CBBZ, Integer)          \
    X(Amount, JMSE, Currency)      \
    X(int, ID, Integer)

// Commercial health insurance row.
#define KWO_SCJY_SYJKBX_FIELDS(X) \
    X(int, KYJWRID, Integer)      \
    X(std::string, SYSBM, String) \
    X(int, ID, Integer)           \
    X(int, ZZLX, Integer)         \
    X(std::string, ZZHM, String)  \
    X(int, BLB, Integer)          \
    X(DateTime, QSRQ, Date)       \
    X(DateTime, ZZRQ, Date)       \
    X(Amount, NDBF, Currency)     \
    X(Amount, YDBF, Currency)     \
    X(Amount, JZBQKCJE, Currency) \
    X(std::string, BZ, String)    \
    X(std::string, XM, String)    \
    X(DateTime, BDSXRQ, Date)

// Tax-deferred pension row.
#define KWO_SCJY_SYYLBX_FIELDS(X)    \
    X(int, KYJWRID, Integer)         \
    X(int, ID, Integer)              \
    X(std::string, XM, String)       \
    X(int, ZZLX, Integer)            \
    X(std::string, ZZHM, String)     \
    X(std::string, SYYLZHBH, String) \
    X(std::string, BSJYM, String)    \
    X(std::string, SBKCYF_Q, String) \
    X(std::string, SBKCYF_Z, String) \
    X(Amount, NDBF, Currency)        \
    X(Amount, YDBF, Currency)        \
    X(Amount, BQKCJE, Currency)      \
    X(int, BLB, Integer)

// One attached-row kind: its interface, record and list.
#define KWO_SCJY_ROW_KIND(ROW, ITEMS, FIELDS, ROW_GUID, ITEMS_GUID)                           \
    class I##ROW : public virtual IBusinessObject {                                           \
      public:                                                                                 \
        KWO_INTERFACE(ROW_GUID);                                                              \
        using Base = IBusinessObject;                                                         \
        FIELDS(KWO_SCJY_ACCESSORS)                                                            \
    };                                                                                        \
    class T##ROW : public Extends<T##ROW, TBusinessObject, I##ROW> {                          \
        KWO_PUBLISHED()                                                                       \
      public:                                                                                 \
        using Self = T##ROW;                                                                  \
        FIELDS(KWO_SCJY_MEMBER)                                                               \
                                                                                              \
      private:                                                                                \
        FIELDS(KWO_SCJY_FIELD)                                                                \
    };                                                                                        \
    class I##ITEMS : public virtual IItems {                                                  \
      public:                                                                                 \
        KWO_INTERFACE(ITEMS_GUID);                                                            \
        using Base = IItems;                                                                  \
        virtual Ref<I##ROW> Get##ROW(int index) = 0;                                          \
        /* The property's values over the rows that have it, as amounts. */                   \
        virtual Amount SumOfProp(const std::string& name) = 0;                                \
    };                                                                                        \
    class T##ITEMS : public Extends<T##ITEMS, TItems, I##ITEMS> {                             \
      public:                                                                                 \
        Ref<I##ROW> Get##ROW(int index) override { return Query<I##ROW>(GetItem(index)); }    \
        Amount SumOfProp(const std::string& name) override { return SumOfItems(this, name); } \
    };

// The SumOfProp rule of every list: each row's property text read as a number (0 when it is none).
Amount SumOfItems(IItems* items, const std::string& name);

KWO_SCJY_ROW_KIND(SCJYJMSXItem, SCJYJMSXItems, KWO_SCJY_JMSX_FIELDS, "{878EFE89-91EC-461A-88DB-C2DCD2820732}",
                  "{587FB36E-D725-449B-BAAE-52F55AE4FDD9}")
KWO_SCJY_ROW_KIND(SYJKBXItem, SYJKBXItems, KWO_SCJY_SYJKBX_FIELDS, "{AD8FE9B5-0FF8-41E7-8358-EA7998C956A2}",
                  "{64A176CE-CF9D-4668-885E-C077C78A3C25}")
KWO_SCJY_ROW_KIND(SCJYSYYLBXItem, SCJYSYYLBXItems, KWO_SCJY_SYYLBX_FIELDS,
                  "{38CD5999-8C89-4A8B-99E7-583E8FCD892B}", "{79FB261B-7E7A-4630-9A5B-19457CBB4822}")

// Prepayment investor row.
#define KWO_YJSB_TZZ_FIELDS(X)        \
    X(Amount, SNDYNSSDE, Currency)    \
    X(Amount, BQYJSE, Currency)       \
    X(Amount, BQSJYJSE, Currency)     \
    X(Amount, BQSJJSYNSSDE, Currency) \
    X(Amount, YNSE, Currency)         \
    X(Amount, YYJSE, Currency)        \
    X(Amount, YBTSE, Currency)        \
    X(Amount, TZZJCFY, Currency)      \
    X(Amount, SYJKBX, Currency)       \
    X(Amount, SYYLBX, Currency)

class IYJSBTZZItem : public virtual ISCJYTZZItem {
  public:
    KWO_INTERFACE("{B9F9F84F-F488-4CF0-BB23-6D8D09178D98}");
    using Base = ISCJYTZZItem;
    KWO_YJSB_TZZ_FIELDS(KWO_SCJY_ACCESSORS)
    // JBYLAOBXF + JBYLBXF + SYBXF + ZFGJJ.
    virtual Amount SumSpecialDeductions() = 0;
    // SYJKBX + SYYLBX + QTKC.
    virtual Amount SumOtherDeductions() = 0;
};

class TYJSBTZZItem : public Extends<TYJSBTZZItem, TSCJYTZZItem, IYJSBTZZItem> {
    KWO_PUBLISHED()
  public:
    using Self = TYJSBTZZItem;
    KWO_YJSB_TZZ_FIELDS(KWO_SCJY_MEMBER)
    Amount SumSpecialDeductions() override;
    Amount SumOtherDeductions() override;
    void InitMoney() override;

  private:
    KWO_YJSB_TZZ_FIELDS(KWO_SCJY_FIELD)
};

class IYJSBTZZItems : public virtual ISCJYTZZItems {
  public:
    KWO_INTERFACE("{65BDDA9A-153B-4D34-A3A7-C27134C89F4D}");
    using Base = ISCJYTZZItems;
};

class TYJSBTZZItems : public Extends<TYJSBTZZItems, TSCJYTZZItems, IYJSBTZZItems> {
  public:
    Ref<ISCJYTZZItem> NewItem() override { return Append(new TYJSBTZZItem); }
};

// Prepayment head.
#define KWO_YJSB_QY_FIELDS(X)         \
    X(Amount, BQLRZE, Currency)       \
    X(Amount, BQSRZE, Currency)       \
    X(Amount, BQCBFYZE, Currency)     \
    X(Amount, QTFFQDYNSSDE, Currency) \
    X(Amount, YSSDL, Currency)        \
    X(Amount, HDSE, Currency)         \
    X(Amount, YQNDKS, Currency)       \
    X(Amount, BTZDWJYSD, Currency)

class IYJSBEnterpriseInfo : public virtual ISCJYEnterpriseInfo {
  public:
    KWO_INTERFACE("{11BF5C92-3BC5-4F68-9820-F95A6D7EFB18}");
    using Base = ISCJYEnterpriseInfo;
    KWO_YJSB_QY_FIELDS(KWO_SCJY_ACCESSORS)
    KWO_SCJY_ACCESSORS(Amount, SNDYNSSDE, Currency)  // unpublished
    virtual Ref<IYJSBTZZItems> GetYJSBTZZItems() = 0;
};

class TYJSBEnterpriseInfo : public Extends<TYJSBEnterpriseInfo, TSCJYEnterpriseInfo, IYJSBEnterpriseInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TYJSBEnterpriseInfo;
    TYJSBEnterpriseInfo();
    KWO_YJSB_QY_FIELDS(KWO_SCJY_MEMBER)
    KWO_SCJY_MEMBER(Amount, SNDYNSSDE, Currency)
    Ref<IYJSBTZZItems> GetYJSBTZZItems() override { return Query<IYJSBTZZItems>(GetTZZItems()); }
    void Reset() override;

  private:
    KWO_YJSB_QY_FIELDS(KWO_SCJY_FIELD)
    Amount SNDYNSSDE_;
};

}  // namespace kwo
