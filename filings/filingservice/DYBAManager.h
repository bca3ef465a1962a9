#pragma once
// The deferred-payment filing manager: the agent's filings of the four kinds (loaded, checked, stored,
// deleted, sent to the bureau and followed up) and, through one kind manager per filing kind, their
// persons' rows (made, loaded, stored, deleted, imported from the kind's template, exported and
// printed). The kind managers share the manager's storage and its error record, so a failure of either
// is read from both.
//
// Results: 0 success, nonzero failure with the reason in GetErrorInfo. Declare and FeedBack leave a
// result file named by GetErrorInfo (code 2) with each filing's outcome.

#include <map>
#include <string>
#include <vector>

#include "filings/filingservice/DYBARecords.h"
#include "filings/filingservice/FilingManagerBase.h"
#include "framework/module/RecordFields.h"

namespace kwo {

class IColumnInfos;
class IErrorInfo;
class INsrItems;
class IProgressView;

// Which filings LoadDeclareItems reads and which rows LoadItems reads: conditions left empty are not
// applied.
#define KWO_DYBA_QUERY_FIELDS(X) \
    X(DeclareID, TEXT)           \
    X(Period, TEXT)              \
    X(BALB, TEXT)                \
    X(BABH, TEXT)

KWO_KIND_INTERFACE(IKWO_YHBA_DYBAQuery, IBusinessObject, "{BC363424-9CC9-4FDB-B95A-58F703FC6602}",
                   KWO_DYBA_QUERY_FIELDS);

// What an export or a print is of: the kind of output (1: the filing with its rows), the rows and, for
// an export, the workbook's file name.
#define KWO_DYBA_OUTPUT_FIELDS(X) \
    X(Kind, INT)                  \
    X(FileName, TEXT)

class IKWO_YHBA_DYBAOutputInfo : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{BC363424-9CC9-4FDB-B95A-58F703FC6603}", KWO_DYBA_OUTPUT_FIELDS)
    virtual Ref<IKWO_YHBA_DYBAItems> GetItems() = 0;
    virtual void SetItems(IKWO_YHBA_DYBAItems* items) = 0;
};

class IKWO_YHBA_DYBAKindManager : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{BC363424-9CC9-4FDB-B95A-58F703FC6604}")
    virtual std::string GetBALB() = 0;
    // A new row of the data kind for the filing; null for a data kind of another filing kind.
    virtual Ref<IKWO_YHBA_DYBAItem> NewItem(IKWO_YHBA_DYBADeclareItem* declare, const std::string& sjlb) = 0;
    // A new filing of the kind for the current agent and income month, not yet stored.
    virtual Ref<IKWO_YHBA_DYBADeclareItem> NewDeclareItem() = 0;
    // The filing's rows of every data kind in the order they were stored; `into` is emptied first.
    virtual int LoadItems(IKWO_YHBA_DYBAItems* into, IKWO_YHBA_DYBAQuery* query, IProgressView* progress) = 0;
    // "SAVETYPE=INSERT;" or "SAVETYPE=UPDATE;" store the rows (a row never stored is inserted under
    // either; each row is checked first, and a person has one row per data kind in a filing);
    // "SAVETYPE=DELETE;" removes them. The filing's person counts follow. Rows of a declared filing are
    // neither changed nor deleted. The whole list is one transaction.
    virtual int SaveItems(IKWO_YHBA_DYBAItems* list, const std::string& params, IProgressView* progress) = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The payees a row may name, in the payee list's order.
    virtual Ref<INsrItems> GetNsrItems() = 0;
    // The grid columns of the data kind (the layout KWO_YHBA_DYBAMX_<data kind>.dat); null with the
    // reason in GetErrorInfo.
    virtual Ref<IColumnInfos> GetColumnInfos(const std::string& sjlb) = 0;
    // Writes the filing with the rows of the description as an .xlsx workbook.
    virtual int Export(IKWO_YHBA_DYBADeclareItem* declare, IKWO_YHBA_DYBAOutputInfo* info,
                       IProgressView* progress) = 0;
    // Prints the filing with the rows of the description into a PDF; GetPrintFile names it.
    virtual int Print(IKWO_YHBA_DYBADeclareItem* declare, IKWO_YHBA_DYBAOutputInfo* info,
                      IProgressView* progress) = 0;
    virtual std::string GetPrintFile() = 0;
    // Reads the kind's template workbook (one sheet per data kind, headed by the captions of its
    // importable columns) into rows of the filing. 0 when the file could be read; the report of every
    // sheet row is then in GetErrorInfo (code 2, a file); only rows that pass their checks are in `into`.
    virtual int ImportFile(const std::string& fileName, IKWO_YHBA_DYBADeclareItem* declare,
                           IProgressView* progress, IKWO_YHBA_DYBAItems* into) = 0;
    virtual int SaveImportedItems(IKWO_YHBA_DYBAItems* list, const std::string& params,
                                  IProgressView* progress) = 0;
    // The kind's template workbook; empty for the annual report, which is not imported.
    virtual std::string GetTemplateFile() = 0;
};

class IKWO_YHBA_DYBAManager : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{BC363424-9CC9-4FDB-B95A-58F703FC6601}")
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // Null for a code that is none of the four filing kinds.
    virtual Ref<IKWO_YHBA_DYBAKindManager> GetKindManager(const std::string& balb) = 0;
    virtual Ref<IKWO_YHBA_DYBAQuery> NewQuery() = 0;
    virtual Ref<IKWO_YHBA_DYBAItems> NewItems() = 0;
    virtual Ref<IKWO_YHBA_DYBAItems> NewImportItems() = 0;
    virtual Ref<IKWO_YHBA_DYBADeclareItems> NewDeclareItems() = 0;
    virtual Ref<IKWO_YHBA_DYBAOutputInfo> NewExportInfo() = 0;
    virtual Ref<IKWO_YHBA_DYBAOutputInfo> NewPrintInfo() = 0;
    // The agent's filings matching the query, in the order they were first stored.
    virtual int LoadDeclareItems(IKWO_YHBA_DYBADeclareItems* into, IKWO_YHBA_DYBAQuery* query,
                                 IProgressView* progress) = 0;
    // "SAVETYPE=INSERT;" / "SAVETYPE=UPDATE;" store the filings (one never stored is inserted, its filing
    // time stamped); "SAVETYPE=DELETE;" removes them with their rows. Declared filings (SBZT 2) are
    // neither changed nor deleted. One transaction.
    virtual int SaveDeclareItems(IKWO_YHBA_DYBADeclareItems* list, const std::string& params,
                                 IProgressView* progress) = 0;
    // Sends the unsent filings of the list with their rows. Filings the bureau took are stored as sent
    // and in processing (SBZT 2, SBJG 5); refused ones stay unsent with the reasons in FKXX. Without an
    // answer every sent filing waits for feedback. After the call the list holds only the filings that
    // went to the bureau.
    virtual int Declare(IKWO_YHBA_DYBADeclareItems* list, IProgressView* progress) = 0;
    // Fetches the verdicts of the sent filings of the list: accepted (SBJG 3 with the filing number),
    // refused (4, with the reasons) or still in processing (5).
    virtual int FeedBack(IKWO_YHBA_DYBADeclareItems* list, IProgressView* progress) = 0;
};

class TKWO_YHBA_DYBAManager : public Extends<TKWO_YHBA_DYBAManager, TBusinessObject, IKWO_YHBA_DYBAManager>,
                              private FilingManagerBase {
  public:
    static const FilingTable kHeads;
    static const FilingTable kRows;

    TKWO_YHBA_DYBAManager();
    ~TKWO_YHBA_DYBAManager() override;

    Ref<IErrorInfo> GetErrorInfo() override { return Error(); }
    Ref<IKWO_YHBA_DYBAKindManager> GetKindManager(const std::string& balb) override;
    Ref<IKWO_YHBA_DYBAQuery> NewQuery() override;
    Ref<IKWO_YHBA_DYBAItems> NewItems() override { return NewDYBAItems(); }
    Ref<IKWO_YHBA_DYBAItems> NewImportItems() override { return NewDYBAItems(); }
    Ref<IKWO_YHBA_DYBADeclareItems> NewDeclareItems() override { return NewDYBADeclareItems(); }
    Ref<IKWO_YHBA_DYBAOutputInfo> NewExportInfo() override;
    Ref<IKWO_YHBA_DYBAOutputInfo> NewPrintInfo() override { return NewExportInfo(); }
    int LoadDeclareItems(IKWO_YHBA_DYBADeclareItems* into, IKWO_YHBA_DYBAQuery* query,
                         IProgressView* progress) override;
    int SaveDeclareItems(IKWO_YHBA_DYBADeclareItems* list, const std::string& params,
                         IProgressView* progress) override;
    int Declare(IKWO_YHBA_DYBADeclareItems* list, IProgressView* progress) override;
    int FeedBack(IKWO_YHBA_DYBADeclareItems* list, IProgressView* progress) override;

  private:
    friend class TDYBAKindManager;
    // The kind managers' work, over the manager's storage and error.
    Ref<IKWO_YHBA_DYBADeclareItem> NewDeclare(const std::string& balb);
    int LoadRows(IKWO_YHBA_DYBAItems* into, IKWO_YHBA_DYBAQuery* query, IProgressView* progress);
    int SaveRows(const std::string& balb, IKWO_YHBA_DYBAItems* list, const std::string& params,
                 IProgressView* progress);
    // Stores or deletes one row within the save's transaction; a row it gives its key joins `keyed`.
    void SaveRow(IKWO_YHBA_DYBAItem* row, SaveType type, std::vector<Ref<IKWO_YHBA_DYBAItem>>& keyed,
                 std::string& reason);
    Ref<IColumnInfos> Columns(const std::string& sjlb);
    int ExportRows(IKWO_YHBA_DYBADeclareItem* declare, IKWO_YHBA_DYBAOutputInfo* info,
                   IProgressView* progress);
    int PrintRows(IKWO_YHBA_DYBADeclareItem* declare, IKWO_YHBA_DYBAOutputInfo* info,
                  IProgressView* progress);
    int ImportRows(const std::string& balb, const std::string& fileName, IKWO_YHBA_DYBADeclareItem* declare,
                   IProgressView* progress, IKWO_YHBA_DYBAItems* into);
    // The stored state of a filing: false when it is not stored.
    bool StoredState(const std::string& id, int& sbzt, std::string& basj);
    // Person counts of the filing from its stored rows.
    bool Recount(const std::string& id, std::string& reason);
    std::string Title(IKWO_YHBA_DYBADeclareItem* declare);
    FilingRoad Road();

    std::map<std::string, Ref<IKWO_YHBA_DYBAKindManager>> kinds_;
    std::string printFile_;
};
// The deferred-filing manager cannot be had from the service factory.
inline constexpr const char* kDeferredFilingManagerUnavailableText = "创建递延备案管理接口失败！";

}  // namespace kwo
