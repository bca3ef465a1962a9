#pragma once
// The technology-achievement conversion filings (科技成果转化备案): the equity-reward filing with its
// award-recipient and basic-situation rows, and the cash-reward filing with its recipient rows. As the
// instalment filings, each record is a field list published as properties, so that storage, sending,
// Assign and IsSame read the fields by name and no kind repeats them.
//
// Status SBZT: 0 未申报 and 3 申报失败 may still be changed and deleted; 1 申报处理中 and 2 申报成功 are
// declared. The service owns WYID, KJYWRID, BARS, BASJ, SBZT, SBJLH, BABH, FKXX (and the cash total
// XJJLZE): whatever a screen writes there is replaced when the record is stored or declared.

#include <string>

#include "filings/filingservice/FQBARecords.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"

namespace kwo {

class INsrItem;

enum KJCGStatus : int { kjcgNotSent = 0, kjcgProcessing = 1, kjcgAccepted = 2, kjcgRefused = 3 };

// True while a record of this status may still be changed and deleted.
inline bool KJCGOpen(int sbzt) {
    return sbzt == kjcgNotSent || sbzt == kjcgRefused;
}

// What every record and row of these filings offers the service: the owning record's id, the row's
// position, blankness, and the rows it holds (for storage and comparison).
#define KWO_KJCG_ROW_FIELDS(X) \
    X(SBWYID, TEXT)            \
    X(XH, INT)

class IKWO_YHBA_KJCGRow : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{3A0F6C52-9D17-4E8B-B7A1-5C2E6B0D9F01}", KWO_KJCG_ROW_FIELDS)
    virtual bool IsBlank() = 0;
};

// A row naming a rewarded person: the payee record, kept by its NSRID with the name and identity it
// carried, so that a person typed into the cells who is not (or no longer) in the payee list still
// shows as entered.
class IKWO_YHBA_KJCGPersonRow : public virtual IKWO_YHBA_KJCGRow {
    KWO_KIND_INTERFACE_HEAD(IKWO_YHBA_KJCGRow, "{3A0F6C52-9D17-4E8B-B7A1-5C2E6B0D9F02}")
    virtual Ref<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* payee) = 0;
    // Copies the held payee's NSRID, name and identity into the row's own fields (what is stored).
    virtual void TakePerson() = 0;
};

#define KWO_KJCG_PERSON_FIELDS(X) \
    X(NSRID, TEXT)                \
    X(XM, TEXT)                   \
    X(ZZLX, TEXT)                 \
    X(ZZHM, TEXT)

class TKJCGRow : public Extends<TKJCGRow, TBusinessObject, IKWO_YHBA_KJCGRow> {
    KWO_PUBLISHED()
  public:
    using Self = TKJCGRow;
    KWO_KJCG_ROW_FIELDS(KWO_FIELD_OVERRIDE)
    // Blank while every own published field (those after the row's common ones) holds its empty value.
    bool IsBlank() override;

  private:
    KWO_KJCG_ROW_FIELDS(KWO_FIELD_MEMBER)
};

class TKJCGPersonRow : public Extends<TKJCGPersonRow, TKJCGRow, IKWO_YHBA_KJCGPersonRow> {
    KWO_PUBLISHED()
  public:
    using Self = TKJCGPersonRow;
    TKJCGPersonRow();
    Ref<INsrItem> GetNsrItem() override;
    // Takes the payee's NSRID, name and identity; null leaves a blank person (resident identity card).
    void SetNsrItem(INsrItem* payee) override;
    void TakePerson() override;
    bool IsBlank() override;

  private:
    KWO_KJCG_PERSON_FIELDS(KWO_FIELD_MEMBER)
    Ref<IInterface> payee_;
};

// Award-recipient row of the equity-reward filing. CZBL is the contribution ratio as a fraction.
#define KWO_KJCG_HJRY_FIELDS(X) \
    X(ZW, TEXT)                 \
    X(SJDWMC, TEXT)             \
    X(GFSL, REAL)               \
    X(CZBL, REAL)               \
    X(HJJE, MONEY)              \
    X(HJSJ, DATE)

KWO_KIND_INTERFACE(IKWO_YHBA_KJCGBAHJRYItem, IKWO_YHBA_KJCGPersonRow,
                   "{7348BA40-0E5A-4C72-928D-FB7C7805E7B5}", KWO_KJCG_HJRY_FIELDS);

#define KWO_KJCG_JBQK_FIELDS(X) \
    X(KJCGMC, TEXT)             \
    X(JBQKSM, TEXT)

KWO_KIND_INTERFACE(IKWO_YHBA_KJCGBAJBQKItem, IKWO_YHBA_KJCGRow, "{237675CF-B136-4F35-841E-9E151426E901}",
                   KWO_KJCG_JBQK_FIELDS);

// Recipient row of the cash-reward filing; the date is a "yyyy-mm-dd" text.
#define KWO_KJCG_XJJL_FIELDS(X) \
    X(XJJLHQSJ, TEXT)           \
    X(XJJLJE, MONEY)

KWO_KIND_INTERFACE(IKWO_YHBA_KJCGZHXJJLBAItem, IKWO_YHBA_KJCGPersonRow,
                   "{6202639A-0D3A-412E-8C4B-035B8C50AF29}", KWO_KJCG_XJJL_FIELDS);

// What every row list offers the service: new rows and lists of its own kind.
class IKWO_YHBA_KJCGRowList : public virtual IItems {
    KWO_KIND_INTERFACE_HEAD(IItems, "{3A0F6C52-9D17-4E8B-B7A1-5C2E6B0D9F04}")
    virtual Ref<IKWO_YHBA_KJCGRow> NewRow() = 0;
    virtual Ref<IKWO_YHBA_KJCGRowList> NewList() = 0;
};

// The typed lists of rows and of records: the element at an index (by GET) and the index of an
// element (-1 when absent).
#define KWO_KJCG_TYPED_LIST(LIST, BASE, ELEMENT, GET, GUID) \
    class LIST : public virtual BASE {                      \
      public:                                               \
        KWO_INTERFACE(GUID);                                \
        using Base = BASE;                                  \
        virtual Ref<ELEMENT> GET(int index) = 0;            \
        virtual int IndexOf(ELEMENT* element) = 0;          \
    };

KWO_KJCG_TYPED_LIST(IKWO_YHBA_KJCGBAHJRYItems, IKWO_YHBA_KJCGRowList, IKWO_YHBA_KJCGBAHJRYItem, GetRow,
                    "{832F7531-BCD1-4164-857E-0046F19E70B8}")
KWO_KJCG_TYPED_LIST(IKWO_YHBA_KJCGBAJBQKItems, IKWO_YHBA_KJCGRowList, IKWO_YHBA_KJCGBAJBQKItem, GetRow,
                    "{237675CF-B136-4F35-841E-9E151426E900}")
KWO_KJCG_TYPED_LIST(IKWO_YHBA_KJCGZHXJJLBAItems, IKWO_YHBA_KJCGRowList, IKWO_YHBA_KJCGZHXJJLBAItem, GetRow,
                    "{68D41AE7-B10D-418C-B630-D4E0A0858DFE}")

// What both filing records share.
#define KWO_KJCG_HEAD_FIELDS(X) \
    X(WYID, TEXT)               \
    X(KJYWRID, INT)             \
    X(BABH, TEXT)               \
    X(BARS, INT)                \
    X(SBZT, INT)                \
    X(SBJLH, TEXT)              \
    X(FKXX, TEXT)

class IKWO_YHBA_KJCGSBInfo : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{3A0F6C52-9D17-4E8B-B7A1-5C2E6B0D9F03}", KWO_KJCG_HEAD_FIELDS)
    // The record's row lists in a fixed order (a list not yet set is null).
    virtual int GetListCount() = 0;
    virtual Ref<IKWO_YHBA_KJCGRowList> GetList(int index) = 0;
    // A new empty list of the kind the index holds.
    virtual Ref<IKWO_YHBA_KJCGRowList> NewList(int index) = 0;
    virtual void SetList(int index, IKWO_YHBA_KJCGRowList* list) = 0;
};

#define KWO_KJCGBA_FIELDS(X) \
    X(BASJ, STAMP)           \
    X(LXR, TEXT)             \
    X(LXDH, TEXT)            \
    X(LXDZ, TEXT)

class IKWO_YHBA_KJCGBASBInfo : public virtual IKWO_YHBA_KJCGSBInfo {
    KWO_KIND_INTERFACE_HEAD(IKWO_YHBA_KJCGSBInfo, "{76DFDACD-FDA8-48D5-A6E0-A81EAF4BA0E6}", KWO_KJCGBA_FIELDS)
    virtual Ref<IKWO_YHBA_KJCGBAHJRYItems> GetHJRYItems() = 0;
    virtual Ref<IKWO_YHBA_KJCGBAJBQKItems> GetJBQKItems() = 0;
    virtual void SetHJRYItems(IKWO_YHBA_KJCGBAHJRYItems* list) = 0;
    virtual void SetJBQKItems(IKWO_YHBA_KJCGBAJBQKItems* list) = 0;
    // Copies every value and every row (rows as new copies) of the other record.
    virtual void Assign(IKWO_YHBA_KJCGBASBInfo* other) = 0;
    virtual bool IsSame(IKWO_YHBA_KJCGBASBInfo* other) = 0;
};

// KJYWRLX "90" keeps the agent type in words in QTLX; BASJ and ZHSRSJ are texts.
#define KWO_KJCGZHXJJLBA_FIELDS(X) \
    X(BASJ, TEXT)                  \
    X(FZBM, TEXT)                  \
    X(GSJGWJMC, TEXT)              \
    X(GSJGWJH, TEXT)               \
    X(JSHTBH, TEXT)                \
    X(JSHTDJJG, TEXT)              \
    X(JSHTXMMC, TEXT)              \
    X(KJCGLX, TEXT)                \
    X(KJCGMC, TEXT)                \
    X(KJCGZSBH, TEXT)              \
    X(KJYWRLX, TEXT)               \
    X(ZHSRE, MONEY)                \
    X(ZHSRSJ, TEXT)                \
    X(XJJLZE, MONEY)               \
    X(ZHFS, TEXT)                  \
    X(QTLX, TEXT)

class IKWO_YHBA_KJCGZHXJJLBASBInfo : public virtual IKWO_YHBA_KJCGSBInfo {
    KWO_KIND_INTERFACE_HEAD(IKWO_YHBA_KJCGSBInfo, "{74524203-FDF2-4FC2-92AB-64AA91797D3D}",
                            KWO_KJCGZHXJJLBA_FIELDS)
    virtual Ref<IKWO_YHBA_KJCGZHXJJLBAItems> GetXJJLItems() = 0;
    virtual void SetXJJLItems(IKWO_YHBA_KJCGZHXJJLBAItems* list) = 0;
    virtual void Assign(IKWO_YHBA_KJCGZHXJJLBASBInfo* other) = 0;
    virtual bool IsSame(IKWO_YHBA_KJCGZHXJJLBASBInfo* other) = 0;
};

KWO_KJCG_TYPED_LIST(IKWO_YHBA_KJCGBASBInfos, IItems, IKWO_YHBA_KJCGBASBInfo, GetSBInfo,
                    "{8FE4F0D0-8424-40FC-9A2C-A0EA48AB3712}")
KWO_KJCG_TYPED_LIST(IKWO_YHBA_KJCGZHXJJLBASBInfos, IItems, IKWO_YHBA_KJCGZHXJJLBASBInfo, GetSBInfo,
                    "{176DC176-0AEE-4F75-AA20-95DD8DCA0B7F}")

// New records, rows and lists; a record's row lists are null until set.
Ref<IKWO_YHBA_KJCGBASBInfo> NewKJCGBASBInfo();
Ref<IKWO_YHBA_KJCGBAHJRYItem> NewKJCGBAHJRYItem();
Ref<IKWO_YHBA_KJCGBAJBQKItem> NewKJCGBAJBQKItem();
Ref<IKWO_YHBA_KJCGBASBInfos> NewKJCGBASBInfos();
Ref<IKWO_YHBA_KJCGBAHJRYItems> NewKJCGBAHJRYItems();
Ref<IKWO_YHBA_KJCGBAJBQKItems> NewKJCGBAJBQKItems();
Ref<IKWO_YHBA_KJCGZHXJJLBASBInfo> NewKJCGZHXJJLBASBInfo();
Ref<IKWO_YHBA_KJCGZHXJJLBAItem> NewKJCGZHXJJLBAItem();
Ref<IKWO_YHBA_KJCGZHXJJLBASBInfos> NewKJCGZHXJJLBASBInfos();
Ref<IKWO_YHBA_KJCGZHXJJLBAItems> NewKJCGZHXJJLBAItems();

}  // namespace kwo
