#pragma once
// The withholding row and the rows of each income kind.
//
// A row is one payee's income of one income item in one month, with its deductions. Its published
// properties are the column names of the kinds' tables and the keys of the spreadsheet layouts;
// sub-record amounts are reached by dotted paths ("BQQTKC.NJ").
//
// Verify writes the row's messages into ErrorMsg as a JSON array of objects with the members
// "PropName", "RowId", "ErrorMsg" and "Type" ("Error" or "Hint") and answers -1 when there is an error
// entry, else 1 when there is a hint, else 0. No operation throws.

#include <string>

#include "declaring/rows/PayeeRecord.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ImportedCells.h"
#include "framework/records/KindRecord.h"
#include "withholding/items/DeductionRecords.h"

// The row's fields in the order of its published properties (framework/module/RecordFields.h), each
// with how the row keeps it: MEMBER a member NAME_; TEXT one of the row's texts, all kept in one block
// (a manager holds a month's rows by the hundred thousand); PAYEE a text that the payee record's value
// stands in for when the row has one, PAYEE_SHOWN one published only to be read; COMPUTED the kind's
// figure, only read (KCJJCHJ the kind's total of deductions, QTJE its other amount). OWN_MEMBER,
// OWN_TEXT and OWN_PAYEE fields are set by a setter of the row's own: a new NSRID drops a payee record
// of another id (compared without regard to case), and the key fields tell the lists that index the
// row by its key. APART a text kept outside the block: an imported row's workbook cells
// (framework/records/ImportedCells.h), kept packed and written out as their text when read.
// clang-format off
#define KWO_YKYJ_ROW_FIELDS(X)                                                                              \
    X(KJYWRID, INT, OWN_MEMBER) X(GXBZ, INT, MEMBER) X(NSRID, TEXT, OWN_PAYEE) X(GH, TEXT, PAYEE)         \
    X(XM, TEXT, PAYEE) X(ZZLX, TEXT, PAYEE) X(ZZHM, TEXT, PAYEE) X(GJ, TEXT, PAYEE_SHOWN)                  \
    X(QSRQ, DATE, MEMBER) X(ZZRQ, DATE, MEMBER) X(SDXM, TEXT, OWN_TEXT) X(SDYF, TEXT, OWN_TEXT)           \
    X(KJYF, TEXT, TEXT) X(SJLY, INT, MEMBER) X(SRE, MONEY, MEMBER) X(MSSD, MONEY, MEMBER)                  \
    X(KCJJCHJ, MONEY, COMPUTED) X(QTJE, MONEY, COMPUTED) X(JMSE, MONEY, MEMBER)                           \
    X(ZYKCDJZE, MONEY, MEMBER) X(YKJSE, MONEY, MEMBER) X(BZ, TEXT, TEXT) X(Tag, TEXT, TEXT)                \
    X(ErrorMsg, TEXT, TEXT) X(ExcelContent, TEXT, APART) X(WYID, TEXT, OWN_TEXT)
// clang-format on

// The interface's accessors of a field: a computed one is only read.
#define KWO_YKYJ_ROW_ABSTRACT(NAME, KIND, HOW) KWO_YKYJ_ROW_ABSTRACT_##HOW(NAME, KIND)
#define KWO_YKYJ_ROW_ABSTRACT_MEMBER KWO_FIELD_ABSTRACT
#define KWO_YKYJ_ROW_ABSTRACT_OWN_MEMBER KWO_FIELD_ABSTRACT
#define KWO_YKYJ_ROW_ABSTRACT_TEXT KWO_FIELD_ABSTRACT
#define KWO_YKYJ_ROW_ABSTRACT_OWN_TEXT KWO_FIELD_ABSTRACT
#define KWO_YKYJ_ROW_ABSTRACT_APART KWO_FIELD_ABSTRACT
#define KWO_YKYJ_ROW_ABSTRACT_PAYEE KWO_FIELD_ABSTRACT
#define KWO_YKYJ_ROW_ABSTRACT_OWN_PAYEE KWO_FIELD_ABSTRACT
#define KWO_YKYJ_ROW_ABSTRACT_PAYEE_SHOWN KWO_FIELD_ABSTRACT
#define KWO_YKYJ_ROW_ABSTRACT_COMPUTED KWO_FIELD_ABSTRACT_GET

// The stored fields some kinds add to the row (framework/module/RecordFields.h), in the order of their
// properties.
#define KWO_YKYJ_FY_FIELDS(X) X(FY, MONEY)
#define KWO_YKYJ_LWBC_FIELDS(X) KWO_YKYJ_FY_FIELDS(X) X(JCFY, MONEY)
#define KWO_YKYJ_QNJ_FIELDS(X) X(DYGZ, MONEY) X(DYGZJCFY, MONEY) X(YGZXJSDYJCFYECE, MONEY)
#define KWO_YKYJ_NJLQ_FIELDS(X) X(YWSJFE, MONEY) X(QBJFE, MONEY) X(FTYFS, INT) X(SFYCXLQ, BOOL)
#define KWO_YKYJ_GQJL_FIELDS(X) X(LJSRE, MONEY) X(QT, MONEY)
#define KWO_YKYJ_TQTX_FIELDS(X) X(NJJCFY, MONEY) X(YearNum, INT) X(JCFY, MONEY)

namespace kwo {

class IKWO_YKYJ_TaxItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{935EA747-3DB5-4F45-B159-780CFAFF7D1F}");
    using Base = IBusinessObject;

    KWO_YKYJ_ROW_FIELDS(KWO_YKYJ_ROW_ABSTRACT)
    // The workbook cells the row was imported from, kept packed: GetExcelContent writes their text.
    virtual void TakeImportedCells(ImportedCells&& cells) = 0;
    // The payee getters answer the payee record's values when the row has one (asking the finder once).
    virtual Ref<INsrItem> GetNsrItem() = 0;
    // Null forgets the record, and the finder may be asked again.
    virtual void SetNsrItem(INsrItem* payee) = 0;
    virtual NsrFinder GetNsrFinder() = 0;
    virtual void SetNsrFinder(NsrFinder finder) = 0;
    // "<KJYWRID>_<NSRID>_<SDYF>_<SDXM>"; the kinds with several rows per payee answer WYID when set.
    virtual std::string GetItemKey() = 0;
    virtual void ResetValues() = 0;
    // The option text of name=value pairs in Tag.
    virtual void ClearTag() = 0;
    virtual void SetTagValue(const std::string& name, const std::string& value) = 0;
    virtual std::string GetTagValue(const std::string& name) = 0;
    virtual int QueryTagValue(const std::string& name) = 0;    // 1 when Tag holds the name, else 0
    virtual void UpdateTagValue(const std::string& name) = 0;  // removes the name from Tag
    virtual void AddErrorMsg(const std::string& propName, const std::string& message,
                             const std::string& rowId, bool isHint) = 0;
    // The row id of the messages; empty writes "-1".
    virtual int Verify(const std::string& rowId) = 0;
    virtual bool HasError() = 0;
    // Fills the computed amounts; the option text carries "SAVETYPE".
    virtual void Calc(const std::string& params) = 0;
};

class IKWO_YKYJ_TaxItem;

// Told when a key field of a watched row changes (KJYWRID, NSRID, SDYF, SDXM, WYID, the payee record,
// the summary row's rate), so that a list indexing rows by key keeps its index right.
class TaxItemKeyWatcher {
  public:
    virtual void KeyChanged(IKWO_YKYJ_TaxItem* row) noexcept = 0;

  protected:
    ~TaxItemKeyWatcher() = default;
};

class ITaxItemKeyWatch : public virtual IInterface {
  public:
    KWO_INTERFACE("{F070A25C-AF7F-49E8-B9DE-1B7CDC0B158C}");
    // A watcher added n times is told until it was removed n times.
    virtual void Watch(TaxItemKeyWatcher* watcher) = 0;
    virtual void Unwatch(TaxItemKeyWatcher* watcher) = 0;
};

// The kinds whose row holds the other deductions and the basic deduction.
class IKWO_YKYJ_TaxItemQTKC : public virtual IKWO_YKYJ_TaxItem {
    KWO_KIND_INTERFACE_HEAD(IKWO_YKYJ_TaxItem, "{8524B06E-5DA1-4392-A4EF-7146418520F8}")
    virtual Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() = 0;
};

class IKWO_YKYJ_TaxItemGZXJ : public virtual IKWO_YKYJ_TaxItemQTKC {
    KWO_KIND_INTERFACE_HEAD(IKWO_YKYJ_TaxItemQTKC, "{574CF7D2-6403-4DA9-BC63-7CF21A47E825}")
    virtual Ref<IKWO_YKYJ_BQZXKC> GetBQZXKC() = 0;
    virtual Ref<IKWO_YKYJ_BQZXFJKC> GetBQZXFJKC() = 0;
    virtual Ref<IKWO_YKYJ_BQZXFJKC> GetLJZXFJKC() = 0;
};

KWO_KIND_INTERFACE(IKWO_YKYJ_TaxItemLWBC, IKWO_YKYJ_TaxItemQTKC, "{3D475958-8D5F-4227-9D52-FC6FA9A47032}",
                   KWO_YKYJ_LWBC_FIELDS);

class IKWO_YKYJ_TaxItemGCSD : public virtual IKWO_YKYJ_TaxItemQTKC {
    KWO_KIND_INTERFACE_HEAD(IKWO_YKYJ_TaxItemQTKC, "{1C2E05CA-AD65-486D-AF48-4995E79065F8}",
                            KWO_YKYJ_FY_FIELDS)
    // max(0, (SRE - FY) x 30%) to the cent.
    virtual Amount GetDefaultMSSD() = 0;
};

KWO_KIND_INTERFACE(IKWO_YKYJ_TaxItemTXQSYFSD, IKWO_YKYJ_TaxItemQTKC, "{2A84B64A-39C3-4181-98C2-372B03FD4BD7}",
                   KWO_YKYJ_FY_FIELDS);

class IKWO_YKYJ_TaxItemQNJ : public virtual IKWO_YKYJ_TaxItemQTKC {
    KWO_KIND_INTERFACE_HEAD(IKWO_YKYJ_TaxItemQTKC, "{EF49FDDD-DE2D-4151-8101-A7560726573A}",
                            KWO_YKYJ_QNJ_FIELDS)
    // 0 when the payee has a wage row; else -1 with the reason in `message`.
    virtual int CheckGzxjExist(std::string& message) = 0;
    // 0 when the payee has no bonus row in another month of the row's year; else -1 with the reason.
    virtual int CheckQnjExist(std::string& message) = 0;
};

KWO_KIND_INTERFACE(IKWO_YKYJ_TaxItemNJLQ, IKWO_YKYJ_TaxItemQTKC, "{AF40569E-7192-4C72-8C14-2D9EB656F7D8}",
                   KWO_YKYJ_NJLQ_FIELDS);

class IKWO_YKYJ_TaxItemGQJL : public virtual IKWO_YKYJ_TaxItem {
    KWO_KIND_INTERFACE_HEAD(IKWO_YKYJ_TaxItem, "{61B94478-39AD-4069-BE2B-A46D6EA7646B}", KWO_YKYJ_GQJL_FIELDS)
    // LJSRE := the exercise income of the payee's latest stored earlier month of the row's year, and
    // YKJSE := the tax withheld on it (that month's earlier tax and what its month run left to pay).
    // Nothing changes when the payee has no such month.
    virtual void LoadPreMonthLJSRE() = 0;
};

class IKWO_YKYJ_TaxItemJCLDHTYCXBC : public virtual IKWO_YKYJ_TaxItemQTKC {
    KWO_KIND_INTERFACE_HEAD(IKWO_YKYJ_TaxItemQTKC, "{AA453642-FC13-4234-A896-9AADA5C962C1}")
    // min(3 x the local annual average wage, SRE).
    virtual Amount GetDefaultMSSD() = 0;
};

KWO_KIND_INTERFACE(IKWO_YKYJ_TaxItemTQTX, IKWO_YKYJ_TaxItemQTKC, "{1598BDA3-2EFA-4DEE-85D1-5747EDB928D6}",
                   KWO_YKYJ_TQTX_FIELDS);

}  // namespace kwo
