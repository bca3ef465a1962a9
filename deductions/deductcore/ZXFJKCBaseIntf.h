#pragma once
// The records every kind of special additional deduction shares: a head per agent, payee and
// declaration year (payee, declaration state, spouse) with its detail rows (one child, loan, rented
// home, course, supported parent or illness expense each), the two lists with their lookup keys and the
// list query.
//
// State codes, the same in heads and rows of every kind:
// - SBBZ: 0 to be sent (new records), 1 sent and feedback pending, 2 sent successfully, 3 sending
//   failed, 4 partly successful, -1 invalid. SXBZ 1 marks an invalid head (it counts as -1 in queries).
// - CZZT (row): 0 unchanged since the last successful send, 1 changed after it, 2 deleted after a send
//   (the row stays until the deletion is sent).
// - CJLY (row): "1" collected here, "0" downloaded from the bureau (a save never rewrites or deletes it).
//
// Check results are 0 (passed) or -1 (failed, the message in the record's error info, code 1). A check
// parameter text is a key=value list; VERIFY_PROP names the one property to check, empty means all.

#include <string>
#include <vector>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/records/PayeeKeyFields.h"
#include "framework/records/TypedItems.h"
#include "payees/intf/TaxNsrManagerIntf.h"

// The stored fields of a head and of a detail row (framework/module/RecordFields.h), in the order of
// their properties; every kind's own fields follow them. A head's NSRID is its payee's.
// clang-format off
#define KWO_ZXFJKC_SBZB_FIELDS(X) \
    X(KJYWRID, INT)               \
    X(BSND, TEXT)                 \
    X(YBLSH, TEXT)                \
    X(WYSBH, TEXT)                \
    X(SBBZ, INT)                  \
    X(SXBZ, INT)                  \
    X(FKXX, TEXT)                 \
    X(GXSJ, STAMP)                \
    X(BSSJ, STAMP)                \
    X(SFYBS, INT)                 \
    X(HASPO, BOOL)                \
    X(POXM, TEXT)                 \
    X(POZZLX, TEXT)               \
    X(POZZHM, TEXT)               \
    X(POGJDQ, TEXT)
#define KWO_ZXFJKC_SBMXB_FIELDS(X) \
    X(KJYWRID, INT)                \
    X(NSRID, TEXT)                 \
    X(WYID, TEXT)                  \
    X(FKXX, TEXT)                  \
    X(CZZT, INT)                   \
    X(KCYXQQ, DATE)                \
    X(KCYXQZ, DATE)                \
    X(CJSJ, STAMP)                 \
    X(CJLY, TEXT)                  \
    X(BSND, TEXT)                  \
    X(CJXH, TEXT)                  \
    X(CJYBLSH, TEXT)               \
    X(TMZY, TEXT)                  \
    X(DKJE, MONEY)                 \
    X(SBBZ, INT)                   \
    X(SJLY, INT)
// clang-format on

namespace kwo {

class IKWO_ZXFJKC_Base : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{D9688014-EE41-42E4-812A-F56BCEEAAC7B}")
    // The record's class, which Assign and IsSame compare.
    virtual std::string GetClassName() = 0;
    // Copies the published properties of a record of the same class (nothing for another class): the
    // payee by value, a row list by its items (the same row objects, in order).
    virtual void Assign(IKWO_ZXFJKC_Base* source) = 0;
    // Same class and the same text of every writable property (payees and lists not compared).
    virtual bool IsSame(IKWO_ZXFJKC_Base* other) = 0;
    // A new record of the same class with this one assigned; null on failure.
    virtual Ref<IKWO_ZXFJKC_Base> Clone() = 0;
};

class IKWO_ZXFJKC_SBMXB;
class IKWO_ZXFJKC_SBMXBItems;

// One monthly-amount period written to KWO_ZXFJKC_KCJEB.
struct KCJEXX {
    DateTime KCYXQQ, KCYXQZ;
    Amount KCJE;
    int YDBZ = 1;  // 1: the amount counts for every month of the period; 0: once
};
using TKCJEXXArray = std::vector<KCJEXX>;
using TKcMonthArray = std::vector<int>;

class IKWO_ZXFJKC_SBZB : public virtual IKWO_ZXFJKC_Base {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_Base, "{AE408502-EE58-465F-907E-1DA97C26EA74}",
                            KWO_ZXFJKC_SBZB_FIELDS)
    virtual std::string GetNSRID() = 0;  // the payee's, empty without a payee
    virtual std::string GetSBBZText() = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual Ref<INsrItem> GetNsr() = 0;
    virtual void SetNsr(INsrItem* value) = 0;
    virtual Ref<IKWO_ZXFJKC_SBMXBItems> GetChildrenItems() = 0;
    virtual void SetChildrenItems(IKWO_ZXFJKC_SBMXBItems* value) = 0;
    // Replaces the rows with the stored ones.
    virtual bool LoadChildItems() = 0;
    // Appends a new empty row of the kind.
    virtual bool AddChildItem() = 0;
    virtual int Verify(const std::string& params) = 0;
    // Writes the head, its rows and its monthly amounts; with `ownTransaction` false the caller's
    // transaction holds the work (and a failure dooms it).
    virtual bool SaveObject(bool ownTransaction) = 0;
    // 0 when the monthly amounts were written, -1 otherwise.
    virtual int SaveZXFJKCJE(bool ownTransaction) = 0;
    // Marks the row of the same WYID deleted (CZZT 2); false when the head has no such row.
    virtual bool DeleteChildItem(IKWO_ZXFJKC_SBMXB* detail) = 0;
    // 2 when every row was sent successfully and is unchanged (also without rows), else SBBZ.
    virtual int GetSavedSBBZ() = 0;
};

class IKWO_ZXFJKC_SBMXB : public virtual IKWO_ZXFJKC_Base {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_Base, "{F733DD5D-F221-4FD7-9A9F-9F72548E8F21}")
    // TMZY is the identity text of the entry: two rows of one entry (same child and stage, same
    // loan...) share it.
    KWO_ZXFJKC_SBMXB_FIELDS(KWO_FIELD_ABSTRACT)
    virtual std::string GetSBBZText() = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual int Verify(const std::string& params) = 0;
};

class IKWO_ZXFJKC_Query : public virtual IInterface {
  public:
    KWO_INTERFACE("{786E87C7-E75C-418F-8197-29615E51F246}");
    KWO_PAYEE_KEY_FIELDS(KWO_FIELD_ABSTRACT)
    // Status -1 to 4; any other throws std::out_of_range with the message for the user.
    virtual bool GetSBZTFlag(int status) = 0;
    virtual void SetSBZTFlag(int status, bool value) = 0;
    // Empty filters, every status on.
    virtual void Reset() = 0;
};

// Heads keyed by the payee's document ("type|number", without regard to case). Add heads through
// AddSBZB/SetSBZB only (they need a payee); the plain IItems::Add records no key.
class IKWO_ZXFJKC_SBZBItems : public virtual IItems {
    KWO_KIND_INTERFACE_HEAD(IItems, "{6947E0BF-2F26-4CFB-BDD6-CD69E355CEEB}")
    KWO_ITEMS_ABSTRACT(SBZB, IKWO_ZXFJKC_SBZB)
    KWO_ITEMS_ADD_ABSTRACT(SBZB, IKWO_ZXFJKC_SBZB)
    // The heads that pass the filters, in list order, in a new list of this list's class.
    virtual Ref<IKWO_ZXFJKC_SBZBItems> Query(IKWO_ZXFJKC_Query* query) = 0;
    virtual int IndexByZzlxZzhm(const std::string& zzlx, const std::string& zzhm) = 0;  // -1 when absent
    virtual Ref<IKWO_ZXFJKC_SBZBItems> NewItems() = 0;
};

// Rows keyed by WYID and by TMZY. Add rows through AddSBMXB/SetSBMXB only.
class IKWO_ZXFJKC_SBMXBItems : public virtual IItems {
    KWO_KIND_INTERFACE_HEAD(IItems, "{B0CEE5CF-0674-4314-8A92-966C3CD3F4EC}")
    KWO_ITEMS_ABSTRACT(SBMXB, IKWO_ZXFJKC_SBMXB)
    KWO_ITEMS_ADD_ABSTRACT(SBMXB, IKWO_ZXFJKC_SBMXB)
    // Drops the rows whose deletion was sent and awaits feedback (SBBZ 1, CZZT 2).
    virtual bool RemoveSentDeletions() = 0;
    // A row of this client, sent successfully and deleted since (its deletion still to be sent).
    virtual bool HasSentDeletions() = 0;
    virtual int IndexOfWYID(const std::string& wyid) = 0;
    virtual int IndexOfTMZY(const std::string& tmzy) = 0;
};

}  // namespace kwo
