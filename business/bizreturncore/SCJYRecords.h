#pragma once
// The records of the business-income declarations: the investor row with its relief, commercial health
// insurance and tax-deferred pension rows, the enterprise head that owns the investors, their lists,
// and the prepayment declaration's head and investor row. The annual variants are in CZZSRecords.h.
//
// Field lists (framework/module/RecordFields.h) are in published order; interface, record and property
// table are made from them.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"
#include "outside/scjyfeedback/SCJYDeclareFeedbackIntf.h"

namespace kwo {

class ISCJYJMSXItems;
class ISYJKBXItems;
class ISCJYSYYLBXItems;
class ISCJYTZZItems;

// Investor row in published order: X a plain field, R one whose accessors have rules of their own
// (YNSSDE is never negative, SBSJ and KKSJ read 2000-01-01 when unset).
#define KWO_SCJY_TZZ_FIELDS(X, R) \
    X(ID, INT)                    \
    X(TZZXM, TEXT)                \
    X(ZZLX, INT)                  \
    X(ZZHM, TEXT)                 \
    X(FPBL, MONEY)                \
    R(YNSSDE, MONEY)              \
    X(QNYNSSDE, MONEY)            \
    X(SSKCS, MONEY)               \
    X(SJYJ, MONEY)                \
    X(SJYuJ, MONEY)               \
    X(JMSE, MONEY)                \
    X(SL, MONEY)                  \
    X(SBZT, INT)                  \
    X(KKZT, INT)                  \
    R(SBSJ, STAMP)                \
    X(FKZT, INT)                  \
    X(FKSJ, STAMP)                \
    X(SBCS, INT)                  \
    X(WYSBH, TEXT)                \
    X(KKFKXX, TEXT)               \
    X(SBFKXX, TEXT)               \
    R(KKSJ, STAMP)                \
    X(Tag, INT64)                 \
    X(YHDZSPHM, TEXT)             \
    X(TZDK, MONEY)                \
    X(QTKC, MONEY)                \
    KWO_SCJY_TZZ_DECLARED_FIELDS(X)

// The property of a field with accessors of its own: read through <NAME>Prop, written through its setter.
#define KWO_SCJY_RULED_PROPERTY(NAME, KIND) \
    .Property(#NAME, &T::NAME##Prop, &T::Set##NAME, ::kwo::FieldPropKind(::kwo::FieldKind::KIND))
// The property of a figure computed from others: read through <NAME>Prop only.
#define KWO_SCJY_COMPUTED_PROPERTY(NAME, KIND) \
    .Property(#NAME, &T::NAME##Prop, nullptr, ::kwo::FieldPropKind(::kwo::FieldKind::KIND))

class ISCJYTZZItem : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{C6388D06-0CF3-4EBC-9AE0-D141B55A7E08}", KWO_SCJY_TZZ_FIELDS,
                            KWO_FIELD_ABSTRACT)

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
    KWO_SCJY_TZZ_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_SKIP)
    Amount GetYNSSDE() override;
    void SetYNSSDE(Amount value) override;
    DateTime GetSBSJ() override { return SetOr2000(SBSJ_); }
    void SetSBSJ(DateTime value) override { SBSJ_ = value; }
    DateTime GetKKSJ() override { return SetOr2000(KKSJ_); }
    void SetKKSJ(DateTime value) override { KKSJ_ = value; }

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

    KWO_SCJY_TZZ_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_MEMBER)
    Ref<IInterface> jmsx_, syjkbx_, syylbx_;
};

class ISCJYTZZItems : public virtual IItems {
    KWO_KIND_INTERFACE_HEAD(IItems, "{C9A0A9D6-2283-4D8A-9EBA-CD95DA75AF13}")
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

// The enterprise head in published order: X a plain field, R a figure computed from others (SBZSFS is
// 2 when HDEDXX is 4, else HDXXZSFS; ZSNF is the year of ZSQ_Q).
#define KWO_SCJY_QY_FIELDS(X, R) \
    X(HDEDXX, INT)               \
    X(ID, INT)                   \
    R(SBZSFS, INT)               \
    X(QYLX, INT)                 \
    X(SBFS, INT)                 \
    X(SBLX, INT)                 \
    X(HDXXHDSL, MONEY)           \
    X(HDXXHDSE, MONEY)           \
    R(ZSNF, INT)                 \
    X(ZSQ_Q, DATE)               \
    X(ZSQ_Z, DATE)               \
    X(HDXXZSFS, INT)
// Unpublished members.
#define KWO_SCJY_QY_MEMBERS(X) \
    X(BEGINDATE, DATE)         \
    X(ENDDATE, DATE)           \
    X(ChangeMark, TEXT)        \
    X(ReservedAmount1, MONEY)  \
    X(ReservedAmount2, MONEY)

class ISCJYEnterpriseInfo : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{B92A3B92-853A-46CD-B74C-F2EFFC00E258}", KWO_SCJY_QY_FIELDS,
                            KWO_FIELD_ABSTRACT_GET)
    KWO_SCJY_QY_MEMBERS(KWO_FIELD_ABSTRACT)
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
    KWO_SCJY_QY_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_SKIP)
    KWO_SCJY_QY_MEMBERS(KWO_FIELD_OVERRIDE)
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

    KWO_SCJY_QY_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_SKIP)
    KWO_SCJY_QY_MEMBERS(KWO_FIELD_MEMBER)
    Ref<ISCJYTZZItems> items_;
    bool hasInvestors_ = false, allUndeclared_ = false, hasDeclared_ = false, hasCorrection_ = false;
};

// Relief row.
#define KWO_SCJY_JMSX_FIELDS(X) \
    X(JMSXID, INT)              \
    X(ZZLX, INT)                \
    X(ZZHM, TEXT)               \
    X(BLB, INT)                 \
    X(JMSXDM, TEXT)             \
    X(JMXZDM, TEXT)             \
    X(CBBZ, INT)                \
    X(JMSE, MONEY)              \
    X(ID, INT)

// Commercial health insurance row.
#define KWO_SCJY_SYJKBX_FIELDS(X) \
    X(KYJWRID, INT)               \
    X(SYSBM, TEXT)                \
    X(ID, INT)                    \
    X(ZZLX, INT)                  \
    X(ZZHM, TEXT)                 \
    X(BLB, INT)                   \
    X(QSRQ, DATE)                 \
    X(ZZRQ, DATE)                 \
    X(NDBF, MONEY)                \
    X(YDBF, MONEY)                \
    X(JZBQKCJE, MONEY)            \
    X(BZ, TEXT)                   \
    X(XM, TEXT)                   \
    X(BDSXRQ, DATE)

// Tax-deferred pension row.
#define KWO_SCJY_SYYLBX_FIELDS(X) \
    X(KYJWRID, INT)               \
    X(ID, INT)                    \
    X(XM, TEXT)                   \
    X(ZZLX, INT)                  \
    X(ZZHM, TEXT)                 \
    X(SYYLZHBH, TEXT)             \
    X(BSJYM, TEXT)                \
    X(SBKCYF_Q, TEXT)             \
    X(SBKCYF_Z, TEXT)             \
    X(NDBF, MONEY)                \
    X(YDBF, MONEY)                \
    X(BQKCJE, MONEY)              \
    X(BLB, INT)

// One attached-row kind: its interface, record and list.
#define KWO_SCJY_ROW_KIND(ROW, ITEMS, FIELDS, ROW_GUID, ITEMS_GUID)                           \
    KWO_KIND_INTERFACE(I##ROW, IBusinessObject, ROW_GUID, FIELDS);                            \
    KWO_FIELD_RECORD(T##ROW, TBusinessObject, I##ROW, FIELDS, KWO_FIELD_OVERRIDE);            \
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
#define KWO_YJSB_TZZ_FIELDS(X) \
    X(SNDYNSSDE, MONEY)        \
    X(BQYJSE, MONEY)           \
    X(BQSJYJSE, MONEY)         \
    X(BQSJJSYNSSDE, MONEY)     \
    X(YNSE, MONEY)             \
    X(YYJSE, MONEY)            \
    X(YBTSE, MONEY)            \
    X(TZZJCFY, MONEY)          \
    X(SYJKBX, MONEY)           \
    X(SYYLBX, MONEY)

class IYJSBTZZItem : public virtual ISCJYTZZItem {
    KWO_KIND_INTERFACE_HEAD(ISCJYTZZItem, "{B9F9F84F-F488-4CF0-BB23-6D8D09178D98}", KWO_YJSB_TZZ_FIELDS)
    // JBYLAOBXF + JBYLBXF + SYBXF + ZFGJJ.
    virtual Amount SumSpecialDeductions() = 0;
    // SYJKBX + SYYLBX + QTKC.
    virtual Amount SumOtherDeductions() = 0;
};

// clang-format off
KWO_FIELD_RECORD(TYJSBTZZItem, TSCJYTZZItem, IYJSBTZZItem, KWO_YJSB_TZZ_FIELDS, KWO_FIELD_OVERRIDE,
                Amount SumSpecialDeductions() override;
                Amount SumOtherDeductions() override;
                void InitMoney() override;);
// clang-format on

KWO_KIND_INTERFACE(IYJSBTZZItems, ISCJYTZZItems, "{65BDDA9A-153B-4D34-A3A7-C27134C89F4D}");

class TYJSBTZZItems : public Extends<TYJSBTZZItems, TSCJYTZZItems, IYJSBTZZItems> {
  public:
    Ref<ISCJYTZZItem> NewItem() override { return Append(new TYJSBTZZItem); }
};

// Prepayment head.
#define KWO_YJSB_QY_FIELDS(X) \
    X(BQLRZE, MONEY)          \
    X(BQSRZE, MONEY)          \
    X(BQCBFYZE, MONEY)        \
    X(QTFFQDYNSSDE, MONEY)    \
    X(YSSDL, MONEY)           \
    X(HDSE, MONEY)            \
    X(YQNDKS, MONEY)          \
    X(BTZDWJYSD, MONEY)

class IYJSBEnterpriseInfo : public virtual ISCJYEnterpriseInfo {
    KWO_KIND_INTERFACE_HEAD(ISCJYEnterpriseInfo, "{11BF5C92-3BC5-4F68-9820-F95A6D7EFB18}", KWO_YJSB_QY_FIELDS)
    KWO_FIELD_ABSTRACT(SNDYNSSDE, MONEY)  // unpublished
    virtual Ref<IYJSBTZZItems> GetYJSBTZZItems() = 0;
};

class TYJSBEnterpriseInfo : public Extends<TYJSBEnterpriseInfo, TSCJYEnterpriseInfo, IYJSBEnterpriseInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TYJSBEnterpriseInfo;
    TYJSBEnterpriseInfo();
    KWO_YJSB_QY_FIELDS(KWO_FIELD_OVERRIDE)
    KWO_FIELD_OVERRIDE(SNDYNSSDE, MONEY)
    Ref<IYJSBTZZItems> GetYJSBTZZItems() override { return Query<IYJSBTZZItems>(GetTZZItems()); }
    void Reset() override;

  private:
    KWO_YJSB_QY_FIELDS(KWO_FIELD_MEMBER)
    Amount SNDYNSSDE_;
};

}  // namespace kwo
