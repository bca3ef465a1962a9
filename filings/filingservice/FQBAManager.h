#pragma once
// The rows of the instalment filings: one per payee, kept under their filing head.

#include <string>

#include "filings/filingservice/FQBARecords.h"
#include "filings/filingservice/FilingManagerBase.h"
#include "framework/module/RecordFields.h"

namespace kwo {

class IColumnInfos;
class IErrorInfo;
class IProgressView;

// Which rows LoadItems reads: those of one filing head.
class IKWO_YHBA_FQBAQuery : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A41}")
    virtual std::string GetUniqueDeclareID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual int GetFQBALB() = 0;
};

class IKWO_YHBA_FQBAManager : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{59B8BDD8-1791-48E1-8E1B-6EA253D0F0EB}")
    // Results 0 success, -1 failure with the reason in GetErrorInfo.
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual Ref<IKWO_YHBA_FQBAQuery> NewQuery(const std::string& uniqueDeclareID, const std::string& sdyf,
                                              int kind) = 0;
    virtual Ref<IKWO_YHBA_FQBAItems> NewItems() = 0;
    // Empty for a kind that is none of the three.
    virtual Ref<IKWO_YHBA_FQBAItem> NewItem(int kind) = 0;
    // The head's rows in the order they were stored; `into` is emptied first.
    virtual int LoadItems(IKWO_YHBA_FQBAQuery* query, IKWO_YHBA_FQBAItems* into, IProgressView* progress) = 0;
    // As the heads' save; each row is checked first, and the head's payee count follows its rows.
    // A payee is filed once per head.
    virtual int SaveItems(int kind, IKWO_YHBA_FQBAItems* list, const std::string& params,
                          IProgressView* progress) = 0;
    // The kind's grid columns (the layout KWO_YHBA_FQBAMX_<kind>.dat); null with the reason in
    // GetErrorInfo when it cannot be read.
    virtual Ref<IColumnInfos> GetColumnInfos(int kind) = 0;
    // Writes the rows of the last LoadItems as an .xlsx workbook: one heading row of the kind's
    // exportable columns, one row per payee.
    virtual int ExportItems(int kind, const std::string& fileName, IProgressView* progress) = 0;
    // Prints the head with its rows (the kind's visible columns) into a PDF through the report layout
    // rpt_FQBA of the reports folder; `copies` is kept for callers that name it and has no effect on a
    // file. On success GetPrintFile names the PDF.
    virtual int PrintItems(int kind, IKWO_YHBA_FQBADeclareInfo* head, IKWO_YHBA_FQBAItems* rows, int copies,
                           IProgressView* progress) = 0;
    virtual std::string GetPrintFile() = 0;
};

class TKWO_YHBA_FQBAManager : public Extends<TKWO_YHBA_FQBAManager, TBusinessObject, IKWO_YHBA_FQBAManager>,
                              private FilingManagerBase {
  public:
    static const FilingTable kTable;

    Ref<IErrorInfo> GetErrorInfo() override { return Error(); }
    Ref<IKWO_YHBA_FQBAQuery> NewQuery(const std::string& uniqueDeclareID, const std::string& sdyf,
                                      int kind) override;
    Ref<IKWO_YHBA_FQBAItems> NewItems() override;
    Ref<IKWO_YHBA_FQBAItem> NewItem(int kind) override { return NewFQBAItem(kind); }
    int LoadItems(IKWO_YHBA_FQBAQuery* query, IKWO_YHBA_FQBAItems* into, IProgressView* progress) override;
    int SaveItems(int kind, IKWO_YHBA_FQBAItems* list, const std::string& params,
                  IProgressView* progress) override;
    Ref<IColumnInfos> GetColumnInfos(int kind) override;
    int ExportItems(int kind, const std::string& fileName, IProgressView* progress) override;
    int PrintItems(int kind, IKWO_YHBA_FQBADeclareInfo* head, IKWO_YHBA_FQBAItems* rows, int copies,
                   IProgressView* progress) override;
    std::string GetPrintFile() override { return printFile_; }

  private:
    Ref<IKWO_YHBA_FQBAItems> loaded_;
    std::string printFile_;
    bool SaveOne(IKWO_YHBA_FQBAItem* row, SaveType type, std::string& reason);
    bool HeadOpen(const std::string& uniqueDeclareID, std::string& reason);
    bool Recount(const std::string& uniqueDeclareID, std::string& reason);
};

}  // namespace kwo
