#pragma once
// The payee manager: the payees of the current withholding agent, kept, checked, queried and saved.
//
// Results: operations answer 0 for success and -1 (or another value) for failure, with the reason in
// ITaxNsrManager::GetErrorInfo; error code 2 means that the message is the path of a result file.
// Checks (ITaxNsrManager::CheckNsrItem, INsrItem::Verify) answer -1 failed (message in the error
// info), 0 passed, 1 passed with a notice, 4 a yes/no question. Their parameter texts carry SAVETYPE
// (INSERT or UPDATE), VERIFY_PROP (check one property only), COL_USERCHANGE (ZZLX or ZZHM: the
// identity property the user changed) and EDITGH (Boolean text: the job number was edited).
//
// Several callers know one operation under different names; the other names are inline aliases.
// No call throws.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"
#include "framework/records/QueryCondition.h"
#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/NsrFields.h"

namespace kwo {

// A payee's state over a run of income months (a row of NSRJCXXBDB): valid while SDYF <= month <= BDYF,
// BDYF "999999" while open.
class INsrMonthState : public virtual IInterface {
  public:
    KWO_INTERFACE("{690B9E65-B343-41ED-B969-622961B0745E}");

    virtual std::string GetSDYF() = 0;
    virtual std::string GetBDYF() = 0;
    virtual int GetNSRZT() = 0;
    virtual int GetSFGY() = 0;
    virtual int GetSFCJLSGL() = 0;
    virtual int GetSFGD() = 0;

    int GetRZSGCYLX() { return GetSFGY(); }
    bool IsAbnormal() { return GetNSRZT() != 0; }
};

class INsrMonthStates : public virtual IInterface {
  public:
    KWO_INTERFACE("{E9A3EF94-C974-4D9A-8C95-7803B356EA76}");

    virtual int GetCount() = 0;
    virtual Ref<INsrMonthState> GetState(int index) = 0;  // empty outside the list
    // The state that covers the income month "yyyyMM"; empty when none does.
    virtual Ref<INsrMonthState> FindBySDYF(const std::string& month) = 0;

    Ref<INsrMonthState> FindMonth(const std::string& month) { return FindBySDYF(month); }
};

class INsrItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{E9C50B04-7BC2-4E9D-A35B-59F9E15D44DD}");
    using Base = IBusinessObject;

    KWO_NSR_FIELDS(KWO_FIELD_ABSTRACT)

    // The error of the last check, and the property it was about (empty when none).
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual std::string GetErrorPropName() = 0;
    // The record's own rules; see the header comment for the results and parameters.
    virtual int Verify(const std::string& params) = 0;
    // 0: every rule; 1: identity only (name, document, nationality, birth), for related persons.
    virtual void SetCheckState(int state) = 0;
    virtual int GetCheckState() = 0;
    // "ZZHM": sex and birth date from a resident identity card number. False when nothing was derived.
    virtual bool DeriveFromProp(const std::string& prop) = 0;
    // After ZZLX or ZZHM changed: derives from the number and forgets the bureau's verification.
    virtual void AfterIdChanged() = 0;
    // -1 when the nationality does not fit the document kind, else 0.
    virtual int CheckGJForZZLX(const std::string& zzlx, const std::string& gj) = 0;
    // Empties the submission-failure text (ResetText) and the bureau registration serial (ResetIdText).
    virtual void ResetText() = 0;
    virtual void ResetIdText() = 0;
    // Values that other screens leave on a payee ("sfbmd"); not stored.
    virtual std::string GetExtValue(const std::string& name) = 0;
    virtual void SetExtValue(const std::string& name, const std::string& value) = 0;
    // A note that is not stored ("this is Virtual Nsr." marks a virtual payee).
    virtual std::string GetMemo() = 0;
    virtual void SetMemo(const std::string& memo) = 0;
    virtual Ref<INsrMonthStates> GetMonthStates() = 0;
    // A person from outside the mainland (Hong Kong, Macao, Taiwan or foreign document).
    virtual bool IsJWRY() = 0;

    DateTime GetCSRQ() { return GetCSNY(); }
    DateTime GetRZRQ() { return GetRZSGRQ(); }
    int GetRZSGCYLX() { return GetSFGY(); }
    std::string GetZRRDAH() { return GetZZRDZDAH(); }
    std::string GetSBZTMessage() { return GetSBZTMS(); }
    std::string GetSearchKey() {
        std::string key = GetSSJP();
        return key.empty() ? GetXM() : key;
    }
    bool IsAbnormal() { return GetNSRZT() != 0; }
    bool GetReliefFlag() { return GetSFCJ() != 0 || GetSFLS() != 0 || GetSFGL() != 0; }
    bool GetSFGDTZZ() { return GetSFGD() != 0; }
    void SetSpecialCase(int value) { SetTSRYBZ(value); }
    void SetNameConfirmed(bool value) { SetXMQRBZ(value ? 1 : 0); }
    bool RefreshByProp(const std::string& prop) { return DeriveFromProp(prop); }
    Ref<INsrMonthStates> GetMonthInfos() { return GetMonthStates(); }
    // The check under the name the integration host uses: the message comes back in `text`.
    int CheckSelf(std::string& text, const std::string& params) {
        int result = Verify(params);
        text = GetErrorInfo()->GetErrorMsg();
        return result;
    }
};

// A list of payees with hash lookups by id, document, job number and file number.
class INsrItems : public virtual IItems {
  public:
    KWO_INTERFACE("{6098BC96-829C-43A9-8BEA-EE8616A5F162}");
    using Base = IItems;

    virtual Ref<INsrItem> GetNsrItem(int index) = 0;  // empty outside the list (-1 too)
    // The first payee of the id / document kind and number / job number; -1 when absent. Document
    // numbers match without regard to the case of letters.
    virtual int IndexOfNSRID(const std::string& nsrid) = 0;
    virtual int FindByDocument(const std::string& zzlx, const std::string& zzhm) = 0;
    virtual int IndexOfGH(const std::string& gh) = 0;
    virtual Ref<INsrItem> FindByZRRDAH(const std::string& number) = 0;
    virtual int AddNsrItem(INsrItem* item) = 0;      // the new index; -1 for an empty item
    virtual int AddNsrItems(INsrItems* items) = 0;   // 0
    virtual bool RemoveNsrItem(INsrItem* item) = 0;  // that very object; false when absent
    // Orders the list by a property, stable; job numbers in their natural order ("A9" before "A10").
    // The second and fourth arguments are kept for the callers' argument lists and have no effect.
    virtual int SortByProp(const std::string& prop, int reserved, bool ascending, int reserved2) = 0;
    virtual void SetMode(int mode) = 0;
    virtual int GetMode() = 0;

    int IndexOfNsrID(const std::string& nsrid) { return IndexOfNSRID(nsrid); }
    int IndexOfZZHM(const std::string& zzlx, const std::string& zzhm) { return FindByDocument(zzlx, zzhm); }
    int IndexOfZZLXZZHM(const std::string& zzlx, const std::string& zzhm) {
        return FindByDocument(zzlx, zzhm);
    }
    int IndexOfZZ(const std::string& zzlx, const std::string& zzhm) { return FindByDocument(zzlx, zzhm); }
    int IndexOfNsrItem(const std::string& zzlx, const std::string& zzhm) {
        return FindByDocument(zzlx, zzhm);
    }
    int AddNsr(INsrItem* item) { return AddNsrItem(item); }
    int AddItems(INsrItems* items) { return AddNsrItems(items); }
};

// The payee filter with the payee list's own flags. The four no-income / no-tax flags (1 ticked) keep
// the payees without an income row, or without tax to pay, in the manager's income month (BY) or the
// month before it (SY).
class INsrQueryCondition : public virtual IQueryCondition {
  public:
    KWO_INTERFACE("{781F7696-CB49-46C7-8B9C-3F679CD0C1A5}");
    using Base = IQueryCondition;

    virtual int GetQueryFlag() = 0;
    virtual void SetQueryFlag(int flag) = 0;
    virtual int GetBYWSR() = 0;
    virtual int GetBYWSK() = 0;
    virtual int GetSYWSR() = 0;
    virtual int GetSYWSK() = 0;
    virtual void SetBYWSR(int value) = 0;
    virtual void SetBYWSK(int value) = 0;
    virtual void SetSYWSR(int value) = 0;
    virtual void SetSYWSK(int value) = 0;

    void SetSFCJLSGL(uint8_t value) { SetSFJCLSGL(value); }
};

class INsrPageInfo : public virtual IPageInfo {
  public:
    KWO_INTERFACE("{F8D4865F-B3CC-4FD0-9465-814A4A09408C}");
    using Base = IPageInfo;

    virtual Ref<INsrItems> GetAllItems() = 0;

    int GetCurrentPage() { return GetPageIndex(); }
    void SetCurrentPage(int page) { SetPageIndex(page); }
};

class ITaxNsrManager : public virtual IInterface {
  public:
    KWO_INTERFACE("{523BB025-5142-4072-9513-CB89218CAE6A}");

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;

    // Gives the manager its connection and agent. Without it, Init takes both from the global
    // services.
    virtual void SetContext(IDBMechanism* db, int kjywrid) = 0;
    // Loads the agent's payees. The text comes back with "KJYWRID" set; SaveNsrItems takes it as a
    // save of new or changed payees. "HIDEABNORMAL=1" hides abnormal payees from the query results.
    virtual int Init(std::string& params, IProgressView* view) = 0;
    virtual int Reload() = 0;
    virtual void ClearNsrItems() = 0;
    virtual int LoadNsrItems(const std::string& params, IProgressView* view) = 0;

    // Every payee of the agent, abnormal ones included, in the order they were added.
    virtual Ref<INsrItems> GetAllNsrItems() = 0;
    virtual Ref<INsrItems> GetCurrentNsrItems() = 0;  // the last query's result
    virtual Ref<INsrItems> GetPageNsrItems() = 0;     // its current page
    virtual Ref<INsrPageInfo> GetPageInfo() = 0;
    virtual Ref<INsrQueryCondition> GetQueryCondition() = 0;  // kept for the next query
    virtual Ref<INsrQueryCondition> NewQueryCondition() = 0;
    virtual Ref<INsrItems> NewNsrItems() = 0;
    // A new record with the defaults of the add form: resident identity card, China, employee.
    virtual Ref<INsrItem> NewNsrItem() = 0;
    virtual Ref<INsrItem> FindNsrItemByNSRID(const std::string& nsrid) = 0;
    // Gives every payee of the list that has no id the id of the agent's payee with its document;
    // answers how many were filled.
    virtual int FillNsrIDByDocument(INsrItems* items) = 0;

    // Fills `result` with the payees that meet the condition (the kept one when null). When `result` is
    // the current result, the paging follows it. `fresh` empties the list first.
    virtual int QueryNsrItems(INsrItems* result, bool fresh, INsrQueryCondition* condition,
                              IProgressView* view) = 0;
    virtual int QueryCopiedNsr(INsrItems* result, const std::string& params, IProgressView* view) = 0;
    virtual void SetHideAbnormal(bool hide) = 0;
    // Applies the hide-abnormal setting to the current result; how many payees it hid or restored.
    virtual int RefreshHiddenNsr(int reserved) = 0;

    // SAVETYPE=INSERT / UPDATE / DELETE (without one: insert or update by id). All rows or none: a
    // refused row fails the whole save with error code 2 and a result file naming each refused row.
    virtual int SaveNsrItems(INsrItems* items, const std::string& params, IProgressView* view,
                             int reserved) = 0;
    // The record's rules and the agent-wide ones (document and job number taken by another payee).
    virtual int CheckNsrItem(INsrItem* item, std::string& text, const std::string& params) = 0;
    // Sets one of GH, NSRZT, RZSGRQ, LZRQ, SFGD, XL, KHYH on every listed payee and stores it. A job
    // number "prefix+number" numbers the payees on from it; an empty value clears. A status NSRZT also
    // stores the leave date LZRQ that each listed record carries. A refused payee changes none.
    virtual int BatchUpdateProp(INsrItems* items, const std::string& prop, const std::string& value,
                                const std::string& format, IProgressView* view) = 0;
    // Checks every normal payee before a declaration: 0 clean; 1 with a result file (error code 2).
    virtual int CheckBeforeDeclare(const std::string& params, IProgressView* view) = 0;
    virtual bool HasCheckResultFile() = 0;
    virtual std::string GetPendingResult() = 0;

    virtual std::string GetImportTemplateName() = 0;
    virtual std::string GetImportTemplateFile() = 0;
    // Reads .xls or .xlsx rows into correct and faulty rows; mode 0 reads the file, mode 1 checks both
    // lists again. `mapping` (may be null) holds columns whose PropName is the template's property and
    // whose Caption is the heading in the file; without it headings match the template's captions.
    virtual int ImportNsrItems(const std::string& fileName, INsrItems* okItems, INsrItems* badItems, int mode,
                               IItems* mapping, IProgressView* view) = 0;
    virtual int GetSavedDomesticCount() = 0;
    virtual int GetSavedForeignCount() = 0;
    virtual Ref<IExportInfo> NewExportInfo() = 0;
    // File type 1 writes a workbook (.xlsx), 0 a tab-separated text; the columns marked IsExport.
    virtual bool ExportNsrItems(IExportInfo* info, IProgressView* view) = 0;
    // The faulty rows with their reasons (`errors` may be null: the rows' own error texts).
    virtual bool ExportImportErrors(const std::string& fileName, INsrItems* badItems, IItems* errors,
                                    IProgressView* view) = 0;

    // Bureau exchanges over the JSON message manager (docs/BureauMessages.md, "Payee services"); a
    // failed exchange changes no payee. Submit: at most 10000 stored payees, which then wait for
    // feedback (SBZT 1). Feedback: 0 when every waiting payee was registered, 1 with a result file
    // (error code 2) naming the refused and undecided ones. Verify results: RZZT of the listed payees.
    // Collected info (kind 1 by identity card, 2 by taxpayer number): the ext value "sfbmd" "Y" or "N".
    // Name: the bureau's name stored as XM and given to the record.
    virtual int SubmitNsrItems(INsrItems* items, const std::string& params, IProgressView* view) = 0;
    virtual int FetchFeedback(IProgressView* view) = 0;
    virtual int FetchVerifyResults(INsrItems* items, IProgressView* view) = 0;
    virtual int QueryCollectedInfo(int kind, INsrItems* items, IProgressView* view) = 0;
    virtual int UpdateNsrName(INsrItem* item, const std::string& params, IProgressView* view) = 0;
    virtual bool IsIdentityVerifyAvailable() = 0;

    // Counts of the list tips, over the agent's payees in the income month.
    virtual int GetMonthIncreaseCount() = 0;
    virtual int GetMonthDecreaseCount() = 0;
    virtual int GetInServiceCountA() = 0;  // domestic, normal
    virtual int GetInServiceCountB() = 0;  // from outside the mainland, normal
    virtual int GetUnverifiedCount() = 0;  // identity verification failed
    virtual int GetUnreportedCount() = 0;  // never submitted
    virtual int GetPersonCount() = 0;      // normal payees
    // Normal payees with a natural-person file number (ZZRDZDAH), those whose deductions the bureau
    // keeps. Before the payees are loaded it is counted from the stored rows without loading them.
    virtual int GetFiledPersonCount() = 0;
    // The income month "yyyyMM" that month states and counts refer to; a new manager takes the current
    // month. -1 for a text that is no month.
    virtual int SetIncomeMonth(const std::string& month) = 0;
    virtual std::string GetIncomeMonth() = 0;

    virtual Ref<IColumnInfos> GetColumnInfos() = 0;
    // The text a grid shows: names for codes, "是"/"否" for flags, dates "yyyy-MM-dd".
    virtual std::string GetDisplayText(INsrItem* item, const std::string& prop) = 0;
    virtual std::string GetFieldText(INsrItem* item, const std::string& field) = 0;
    virtual bool SetFieldText(INsrItem* item, const std::string& field, const std::string& text) = 0;
    virtual std::string GetRZZTNames() = 0;  // one caption a line, in code order
    virtual std::string GetSBZTNames() = 0;
    virtual int GetRZZTCode(const std::string& caption) = 0;  // -1 for an unknown caption
    virtual int GetSBZTCode(const std::string& caption) = 0;

    Ref<INsrItems> GetNsrItems() { return GetAllNsrItems(); }
    Ref<INsrItems> GetNsrList() { return GetAllNsrItems(); }
    Ref<INsrItems> GetNsrItemsForUpdate() { return GetAllNsrItems(); }
    Ref<INsrItems> GetNsrItemsForScreens() { return GetAllNsrItems(); }
    Ref<INsrItems> GetListNsrItems() { return GetAllNsrItems(); }
    Ref<INsrItem> GetNsrItemByNSRID(const std::string& nsrid) { return FindNsrItemByNSRID(nsrid); }
    Ref<INsrItem> FindNsrByID(const std::string& nsrid) { return FindNsrItemByNSRID(nsrid); }
    void ResetNsrs() { ClearNsrItems(); }
    int LoadNsrs(const std::string& params) { return LoadNsrItems(params, nullptr); }
    bool HasPendingResult() { return HasCheckResultFile(); }

  protected:
    ~ITaxNsrManager() = default;
};
// The payee collection, as its screen and the desks' menus title it.
inline constexpr const char* kPayeeCollectionTitle = "人员信息采集";
// A payee's income month could not be stored.
inline constexpr const char* kPayeeMonthUpdateFailureText = "更新纳税人所得月份失败！";
// The payees' kinds of employment, as the dictionaries name them.
inline constexpr const char* kInsuranceAgentKindName = "保险营销员";
inline constexpr const char* kSecuritiesBrokerKindName = "证券经纪人";
// A resident identity card's number of a length it cannot have.
inline constexpr const char* kIdCardLengthText = "居民身份证的证件号码只能为15位或18位。";

}  // namespace kwo
