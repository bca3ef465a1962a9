#pragma once
// The deferred-payment filings (递延纳税备案): a filing head of one of four kinds and the rows of its
// persons, each row of one of eight data kinds. As the other filings, every record is a field list
// published as properties: the screens bind their controls to the property names, and storage, sending
// and comparison read the fields by name, so each kind is described once here.
//
// Values cross as text: incentive flags and yes/no choices "0"/"1", dates "yyyy-mm-dd" (empty when none),
// amounts and ratios with 2 decimals, counts as integers. The service owns UniqueDeclareID, KJYWRID, SDYF,
// BASJ, BARS, NSRS, SBZT, SBSJ, SBJG, BABH and FKXX: what a screen writes there is replaced when the
// record is stored or declared. SBZT 0 not sent, 2 sent; SBJG of a sent filing 3 accepted, 4 refused,
// 0/1/5 in processing.

#include <map>
#include <string>

#include "filings/filingservice/FQBARecords.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"

namespace kwo {

class INsrItem;

enum DYBAState : int { dybaNotSent = 0, dybaSent = 2 };
enum DYBAResult : int { dybaNoResult = 0, dybaAccepted = 3, dybaRefused = 4, dybaProcessing = 5 };

#define KWO_DYBA_HEAD_FIELDS(X) \
    X(UniqueDeclareID, TEXT)    \
    X(KJYWRID, INT)             \
    X(SDYF, TEXT)               \
    X(BALB, TEXT)               \
    X(BABH, TEXT)               \
    X(BASJ, STAMP)              \
    X(BARS, INT)                \
    X(SBZT, INT)                \
    X(SBSJ, STAMP)              \
    X(SBJG, INT)                \
    X(FKXX, TEXT)               \
    X(GS, TEXT)                 \
    X(NSRSBH, TEXT)             \
    X(LXR, TEXT)                \
    X(LXDH, TEXT)

#define KWO_DYBA_FLAG_FIELDS(X) \
    X(GQJLFSGPQQ, TEXT)         \
    X(GQJLFSXZXGP, TEXT)        \
    X(GQJLFSGQJL, TEXT)

#define KWO_DYBA_FSSGS_FIELDS(X) \
    KWO_DYBA_FLAG_FIELDS(X)      \
    X(NSRS, INT)                 \
    X(LYPJRS, INT)               \
    X(BGSSFXZXHY, TEXT)          \
    X(BDGSSFXZXHY, TEXT)         \
    X(BDGSMC, TEXT)              \
    X(BDGSNSRSBH, TEXT)

#define KWO_DYBA_SSGS_FIELDS(X) \
    KWO_DYBA_FLAG_FIELDS(X)     \
    X(GPDM, TEXT)

#define KWO_DYBA_JSRG_FIELDS(X) \
    X(NSRS, INT)                \
    X(JSCGMC, TEXT)             \
    X(JSCGLX, TEXT)             \
    X(FZBM, TEXT)               \
    X(JSCGZSBH, TEXT)           \
    X(PGJ, MONEY)               \
    X(JSCGYZ, MONEY)            \
    X(HLSF, MONEY)

#define KWO_DYBA_NDBGB_FIELDS(X) \
    KWO_DYBA_FLAG_FIELDS(X)      \
    X(GQJLFSJSRG, TEXT)

// One filing of the agent.
class IKWO_YHBA_DYBADeclareItem : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{34388E36-C039-4CEB-BFCA-269B223336CF}", KWO_DYBA_HEAD_FIELDS)
    virtual std::string GetDeclareID() = 0;
    // The income month "yyyyMM".
    virtual std::string GetPeriod() = 0;
    // False with the message and the property to focus when the filing cannot be stored; the tag
    // "TAG_ADD" asks whether rows may be added to it.
    virtual bool CheckData(std::string& message, std::string& field, const char* tag = nullptr) = 0;
};

KWO_KIND_INTERFACE(IKWO_YHBA_DYBAFSSGSDeclareInfo, IKWO_YHBA_DYBADeclareItem,
                   "{3A50E31C-4704-44F4-A4A4-3DC4410940E6}", KWO_DYBA_FSSGS_FIELDS);
KWO_KIND_INTERFACE(IKWO_YHBA_DYBASSGSDeclareInfo, IKWO_YHBA_DYBADeclareItem,
                   "{D6F2B458-D3AD-4E56-8A8B-08ADB4152BED}", KWO_DYBA_SSGS_FIELDS);
KWO_KIND_INTERFACE(IKWO_YHBA_DYBAJSRGDeclareInfo, IKWO_YHBA_DYBADeclareItem,
                   "{3E693F5F-339E-48B4-85D8-C1533F9F10AA}", KWO_DYBA_JSRG_FIELDS);
KWO_KIND_INTERFACE(IKWO_YHBA_DYBANDBGBDeclareInfo, IKWO_YHBA_DYBADeclareItem,
                   "{CE83D66D-4644-4C81-A404-B5E66F500452}", KWO_DYBA_NDBGB_FIELDS);

// A new filing of the kind ("DYBA01" … "DYBA04"); empty for any other code.
Ref<IKWO_YHBA_DYBADeclareItem> NewDYBADeclareItem(const std::string& balb);

class IKWO_YHBA_DYBADeclareItems : public virtual IItems {
    KWO_KIND_INTERFACE_HEAD(IItems, "{C1309219-E8B9-435D-9D5D-3DB9EB3D248C}")
    virtual Ref<IKWO_YHBA_DYBADeclareItem> GetDeclareItem(int index) = 0;
};
Ref<IKWO_YHBA_DYBADeclareItems> NewDYBADeclareItems();

// The rows. RecordKey is the row's own key, filled on insert.
#define KWO_DYBA_ITEM_FIELDS(X) \
    X(RecordKey, TEXT)          \
    X(UniqueDeclareID, TEXT)    \
    X(KJYWRID, INT)             \
    X(SDYF, TEXT)               \
    X(BALB, TEXT)               \
    X(SJLB, TEXT)               \
    X(NSRID, TEXT)

// One person's figures of one data kind in one filing.
class IKWO_YHBA_DYBAItem : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{74C5249D-AA0C-4DB4-81A3-E8011BACAC4D}", KWO_DYBA_ITEM_FIELDS)
    // Null for a row that names no payee yet.
    virtual Ref<INsrItem> GetNsrItem() = 0;
    // Also takes the payee's NSRID.
    virtual void SetNsrItem(INsrItem* payee) = 0;
    // The editors' markers (key=value text); never stored.
    virtual std::string GetExtParams() = 0;
    virtual void SetExtParams(const std::string& params) = 0;
    // The rows of one person's entry in a filing share this key.
    virtual int GetGroupKey() = 0;
    // False with the message when the row cannot be stored.
    virtual bool CheckData(std::string& message, std::string& field) = 0;
    // What a grid shows in the column of the property: the payee's own fields from the payee (the
    // document kind by its name), dates as "yyyy-mm-dd", anything else as its text.
    virtual std::string GetShowText(const std::string& prop) = 0;
    // Remembers the present values as the stored ones (what CheckPropChanged compares against).
    virtual void MarkStored() = 0;
};

// The rows of the listed and non-listed companies' incentives.
class IKWO_YHBA_DYBAKindItem : public virtual IKWO_YHBA_DYBAItem {
    KWO_KIND_INTERFACE_HEAD(IKWO_YHBA_DYBAItem, "{74C5249D-AA0C-4DB4-81A3-E8011BACAC4E}")
    // False (with `prop` unchanged and the stored text in `stored`) when the property holds the value
    // it was stored with, so that its new value does not count as a change.
    virtual bool CheckPropChanged(std::string& stored, std::string& prop) = 0;
};

// The rows of a listed company: months of employment, which the editor writes into each of them.
class IKWO_YHBA_DYBASSGSKindItem : public virtual IKWO_YHBA_DYBAKindItem {
    KWO_KIND_INTERFACE_HEAD(IKWO_YHBA_DYBAKindItem, "{74C5249D-AA0C-4DB4-81A3-E8011BACAC4F}")
    virtual int GetRZSGYS() = 0;
};

// The annual report row: its overall figures follow the four kinds'.
class IKWO_YHBA_DYBANDBGBItem : public virtual IKWO_YHBA_DYBAItem {
    KWO_KIND_INTERFACE_HEAD(IKWO_YHBA_DYBAItem, "{6843CF5F-8301-46A5-BEEC-7AD7C8FD02C4}")
    // Overall shares transferred and remaining are the sums of the four kinds'; the overall ratios are
    // the sums of the four kinds' ratios, at most 100.
    virtual void Recalculate() = 0;
};

KWO_KIND_INTERFACE(IKWO_YHBA_DYBAFSSGSGPQQItem, IKWO_YHBA_DYBAKindItem,
                   "{9ABE3EEE-C370-4E7A-8A73-193F3F6A65D7}");
KWO_KIND_INTERFACE(IKWO_YHBA_DYBAFSSGSGQJLItem, IKWO_YHBA_DYBAKindItem,
                   "{493A697B-1DB3-4FE7-8FED-BB1BC5C04D89}");
KWO_KIND_INTERFACE(IKWO_YHBA_DYBAFSSGSXZXGPItem, IKWO_YHBA_DYBAKindItem,
                   "{253F7EEA-1693-4660-848F-3DAB7BF9D276}");
KWO_KIND_INTERFACE(IKWO_YHBA_DYBASSGSGPQQItem, IKWO_YHBA_DYBASSGSKindItem,
                   "{33AAF709-6DDD-4E7E-BE9A-870869F5032B}");
KWO_KIND_INTERFACE(IKWO_YHBA_DYBASSGSGQJLItem, IKWO_YHBA_DYBASSGSKindItem,
                   "{12C2365D-1B59-472A-AAF6-92C220C41594}");
KWO_KIND_INTERFACE(IKWO_YHBA_DYBASSGSXZXGPItem, IKWO_YHBA_DYBASSGSKindItem,
                   "{FEE1269F-356C-4632-9F1B-84B55DC3AF27}");
KWO_KIND_INTERFACE(IKWO_YHBA_DYBAJSRGItem, IKWO_YHBA_DYBAItem, "{3E777A26-037E-4B83-A886-4AED20490EDA}");

// A new row of the data kind ("DYBA0101" … "DYBA0401") for the filing; empty for any other code.
Ref<IKWO_YHBA_DYBAItem> NewDYBAItem(const std::string& sjlb, IKWO_YHBA_DYBADeclareItem* declare);
// The filing kind a data kind belongs to ("DYBA0203" → "DYBA02").
std::string DYBAKindOfData(const std::string& sjlb);

class IKWO_YHBA_DYBAItems : public virtual IItems {
    KWO_KIND_INTERFACE_HEAD(IItems, "{545FF14A-6FB6-416B-89A7-355D4C687683}")
    virtual Ref<IKWO_YHBA_DYBAItem> GetDYBAItem(int index) = 0;
    virtual void AddDYBAItem(IKWO_YHBA_DYBAItem* row) = 0;
    // 0 when every row's payee has the two identity properties filled (each flag 1 asks for one);
    // else non-zero with the reason in GetCheckError.
    virtual int CheckPersons(const std::string& kindProp, const std::string& numberProp, int needKind,
                             int needNumber) = 0;
    virtual std::string GetCheckError() = 0;
};
Ref<IKWO_YHBA_DYBAItems> NewDYBAItems();

// The marker entries the editors leave in a row's parameter text: appended unless the text already holds
// the same entry, cut out at its first occurrence.
std::string DYBAParamEntry(const std::string& key, const std::string& value);
bool DYBAHasParam(const std::string& params, const std::string& key);
void DYBAAddParam(IKWO_YHBA_DYBAItem* row, const std::string& key, const std::string& value);
void DYBARemoveParam(IKWO_YHBA_DYBAItem* row, const std::string& key, const std::string& value);

}  // namespace kwo
