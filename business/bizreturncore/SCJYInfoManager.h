#pragma once
// The business-income declaration manager base: one enterprise head at a time, built from the
// assessment information or loaded, computed, checked, saved, deleted; corrections that back a declared
// declaration up and restore it. The annual (CZZSInfoManager.h) and prepayment (YJSBManager.h)
// managers supply their tables and rules through the virtual hooks.

#include <functional>
#include <string>

#include "business/bizreturncore/SCJYRecords.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ListServiceIntf.h"
#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"
#include "outside/hdxx/HDXXManagerIntf.h"

namespace kwo {

class ISCJYInfoManager : public virtual IInterface {
  public:
    KWO_INTERFACE("{6E417E11-7DD9-42EB-A306-A1572383A0E3}");
    // Results 0 success, -1 failure with the reason in GetErrorInfo, unless said otherwise.
    virtual int LoadData(bool& found, DateTime start, DateTime end) = 0;
    virtual int LoadData(int year) = 0;
    virtual int SaveData() = 0;
    virtual void CreateInitInfo(IHDXXInfo* info) = 0;
    // 3 the declaration still matches the assessment, 1 the levy method changed from or to 100, 2 any
    // other change.
    virtual int CheckHDXX() = 0;
    virtual bool LoadEnterpriseInfoByHDXX(bool isNew) = 0;
    virtual bool LoadEnterpriseInfoByHDXX_BZ(bool isNew) = 0;
    virtual int GetUseSQID() = 0;
    virtual std::string GetSKSSQ() = 0;
    virtual void SaveSKSSQ() = 0;
    virtual std::string GetFirstOnLineDate() = 0;
    virtual int ComputeEnterpriseInfo() = 0;
    virtual int ComputeEnterpriseInfo_BZ() = 0;
    virtual void ResetEnterpriseInfo() = 0;
    virtual bool DeleteInfo() = 0;
    virtual int RunXZ(ISCJYTZZItem* row, IProgressView* progress) = 0;
    virtual int RollBackXZ(ISCJYTZZItem* row, IProgressView* progress) = 0;
    virtual bool CheckData() = 0;
    virtual bool Print(int index) = 0;
    virtual Ref<IHDXXManager> GetHDXXManager() = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual void SetHDXXManager(IHDXXManager* manager) = 0;
    virtual Ref<ISCJYEnterpriseInfo> GetEnterpriseInfo() = 0;
    virtual int SaveJMSXObjects() = 0;
    virtual void ReservedOperation() = 0;
    virtual Ref<ISCJYTZZItem> NewTZZItem() = 0;
    virtual Ref<ISCJYJMSXItem> NewJMSXItem() = 0;
    virtual Ref<ISCJYJMSXItems> NewJMSXItems() = 0;
    virtual Ref<ISYJKBXItems> NewSYJKBXItems() = 0;
    virtual Ref<ISYJKBXItem> NewSYJKBXItem() = 0;
    // The name of the investor of this declaration that already uses the row's policy code, or empty.
    virtual std::string CheckFoundSYSBH(ISYJKBXItem* row) = 0;
    virtual int QuerySYJKBXItems(int id, int blb, int zzlx, const std::string& zzhm, ISYJKBXItems* list) = 0;
    virtual int GetDeclaredCount() = 0;
    virtual Ref<ISCJYSYYLBXItem> NewSYYLBXItem() = 0;
    virtual Ref<ISCJYSYYLBXItems> NewSYYLBXItems() = 0;
    virtual int QuerySCJYSYYLBXItems(int id, int blb, int zzlx, const std::string& zzhm,
                                     ISCJYSYYLBXItems* list) = 0;
    virtual Ref<ISCJYTZZItems> NewTZZItems() = 0;
    virtual int ExportObjects(const std::string& fileName, ISCJYTZZItem* row, IProgressView* progress) = 0;
    virtual int CheckCanRunXZ(ISCJYTZZItem* row) = 0;
    virtual bool ComputeTZZInfo_BZ(ISCJYTZZItem* row) = 0;
    virtual int CheckCanRollBackXZ(ISCJYTZZItem* row) = 0;
};

// Month counts of a period, months as year × 12 + month.
int MonthDiff(DateTime a, DateTime b);
int MonthsFromOct2018(DateTime start, DateTime end);
int MonthsBeforeOct2018(DateTime start, DateTime end);
// The investor's deduction of expenses over the months from `start` to `end`: the sum of each month's
// standard ("TZZJCFY" of the composite parameters); 0 for an empty span.
Amount InvestorDeduction(DateTime start, DateTime end);
// The declaration's levy method (HDEDXX) from the assessment's levy method and declaration frequency.
int JDTransformZSFS(int zsfs, const std::string& ajsbz);

// The findings of a check as one text: comma-separated, a finding with a blank, a control character,
// a comma or a double quote in double quotes (inner quotes doubled).
std::string JoinFindings(const std::vector<std::string>& findings);

class TSCJYInfoManager : public Extends<TSCJYInfoManager, TBusinessObject, ISCJYInfoManager> {
  public:
    TSCJYInfoManager();

    int LoadData(bool& found, DateTime start, DateTime end) override;
    int LoadData(int year) override;
    int SaveData() override;
    void CreateInitInfo(IHDXXInfo* info) override;
    int CheckHDXX() override;
    bool LoadEnterpriseInfoByHDXX(bool isNew) override;
    bool LoadEnterpriseInfoByHDXX_BZ(bool isNew) override;
    int GetUseSQID() override;
    std::string GetSKSSQ() override;
    void SaveSKSSQ() override;
    std::string GetFirstOnLineDate() override;
    int ComputeEnterpriseInfo() override;
    int ComputeEnterpriseInfo_BZ() override;
    void ResetEnterpriseInfo() override { head_->Reset(); }
    bool DeleteInfo() override;
    int RunXZ(ISCJYTZZItem* row, IProgressView* progress) override;
    int RollBackXZ(ISCJYTZZItem* row, IProgressView* progress) override;
    bool CheckData() override;
    bool Print(int index) override;
    Ref<IHDXXManager> GetHDXXManager() override;
    Ref<IErrorInfo> GetErrorInfo() override;
    void SetHDXXManager(IHDXXManager* manager) override { hdxx_ = manager; }
    Ref<ISCJYEnterpriseInfo> GetEnterpriseInfo() override { return head_; }
    int SaveJMSXObjects() override { return 0; }
    void ReservedOperation() override {}
    Ref<ISCJYTZZItem> NewTZZItem() override;
    Ref<ISCJYJMSXItem> NewJMSXItem() override;
    Ref<ISCJYJMSXItems> NewJMSXItems() override;
    Ref<ISYJKBXItems> NewSYJKBXItems() override;
    Ref<ISYJKBXItem> NewSYJKBXItem() override;
    std::string CheckFoundSYSBH(ISYJKBXItem* row) override;
    int QuerySYJKBXItems(int id, int blb, int zzlx, const std::string& zzhm, ISYJKBXItems* list) override;
    int GetDeclaredCount() override;
    Ref<ISCJYSYYLBXItem> NewSYYLBXItem() override;
    Ref<ISCJYSYYLBXItems> NewSYYLBXItems() override;
    int QuerySCJYSYYLBXItems(int id, int blb, int zzlx, const std::string& zzhm,
                             ISCJYSYYLBXItems* list) override;
    Ref<ISCJYTZZItems> NewTZZItems() override;
    int ExportObjects(const std::string& fileName, ISCJYTZZItem* row, IProgressView* progress) override;
    int CheckCanRunXZ(ISCJYTZZItem* row) override;
    bool ComputeTZZInfo_BZ(ISCJYTZZItem* row) override;
    int CheckCanRollBackXZ(ISCJYTZZItem* row) override;

    // 3 unchanged, 1 or 2 changed (CheckHDXX); adds the investors the assessment has and the head lacks.
    virtual int DoMatchHDXX();

  protected:
    // Data hooks: 0 or -1. Those a declaration does not supply raise the abstract error.
    virtual int DoRunXZ(const std::string& headTable, const std::string& investorTable, ISCJYTZZItem* row,
                        IProgressView* progress);
    virtual int DoRollBackXZ(const std::string& headTable, const std::string& investorTable,
                             ISCJYTZZItem* row, IProgressView* progress);
    virtual int GetEnterpriseInfoData(int id);
    virtual int GetEnterpriseInfoData(int& id, bool& found, DateTime start, DateTime end);
    virtual int GetTZZInfoData(int id, DateTime start, DateTime end);
    virtual int GetEnterpriseInfoDataByYear(int year);
    virtual int GetTZZInfoDataByYear(int year);
    virtual int DelEnterpriseInfoData();
    virtual int DelTZZInfoData();
    virtual int SaveEnterpriseData() { return 0; }
    virtual int SaveTZZInfoData();
    virtual int DelJMSXInfoData();
    virtual int DelSYJKBXInfoData();
    virtual int DelSYYLBXInfoData();
    virtual int AssignNewID() { return 0; }

    int Agent();
    // Runs a statement with the manager's command; false with the statement logged.
    bool Exec(const std::string& sql);
    // A new query on the statement; empty (the statement logged) when it does not open.
    Ref<IDBQuery> Open(const std::string& sql);
    // The columns of a table of the declarations, comma-joined; empty when the table is not one of
    // them or cannot be read. Only these fixed names are ever pasted into a statement.
    std::string ColumnList(const std::string& table);
    static bool IsDeclarationTable(const std::string& table);
    // The stored payment columns (KKZT, KKSJ, YHDZSPHM, DYCS) of an investor row, to be carried over by
    // a save that rewrites it; zero and empty for a new row.
    struct PaidState {
        int kkzt = 0;
        std::string kksj, yhdzsphm;
        int dycs = 0;
    };
    PaidState StoredPaidState(const std::string& table, int id, int zzlx, const std::string& zzhm);
    // Loads the health and pension rows of a declaration (BLB) into its investors: each row to the first
    // investor with its document.
    void LoadAttachedRows(int id, int blb, const std::string& tag);
    void LoadReliefRows(ISCJYTZZItem* row, int blb, const std::string& tag);
    // Adds to the head a new row for each investor the assessment lists for the head's period: the
    // name, the document, the share (the assessed one for a partnership, QYLX 3, else 100 %) and the
    // enterprise id `id`; `finish` completes each row.
    void AddAssessedInvestors(int id, const std::function<void(ISCJYTZZItem*)>& finish);
    // The new row of the head for one investor of the assessment, as AddAssessedInvestors makes it.
    Ref<ISCJYTZZItem> AddAssessedInvestor(ITZZXXItem* assessed, int id);
    // Replaces the head's investors by the rows of the query, each filled by column name and then given
    // to `adjust` with the row's fields.
    void ReadInvestors(IDBQuery* q, const std::function<void(ISCJYTZZItem*, IDBFields*)>& adjust);
    // Inserts an investor's health, pension and relief rows.
    bool InsertAttachedRows(ISCJYTZZItem* row, int id, int blb);
    // The head's ID := the largest ID of the agent's heads in the table + 1.
    int NextID(const std::string& table, const char* name);
    Ref<IStringList> NewParams();
    // Runs `body` under the trace `where`: an exception that escapes it is traced and answers -1;
    // TracedRecorded also keeps it as error 1000001 "[where]reason".
    int Traced(const char* where, const std::function<int()>& body, bool record = false);
    int TracedRecorded(const char* where, const std::function<int()>& body) {
        return Traced(where, body, true);
    }
    // The checks before a print of the investor at `index` with the report `name`, and the assessment
    // records it prints; false with code 1 and the reason.
    bool PrintPreamble(const std::string& name, int index, Ref<ITZZXXItem>& investor,
                       Ref<IQYHDXXItem>& enterprise);
    // Prints a report of the business-income reports folder; false with `failCode` and the printer's
    // reason.
    bool PrintReportFiles(const std::string& name, IStringList* params, int failCode);
    std::string ZZLXName(int zzlx);
    // What every investor form prints of who it is for: the investor's name, document, nationality and
    // number, the agent, the enterprise kind and the declaration day (today when never declared).
    void PutInvestorParams(IStringList* params, ISCJYTZZItem* row, ITZZXXItem* investor,
                           IQYHDXXItem* enterprise);
    // Prints the form `report` of the investor at `index` under the trace `where`: the preamble's checks,
    // who it is for, then what `fill` adds of the declaration's figures; false with the reason (code 1,
    // or `failCode` when the printer refuses).
    bool PrintInvestorForm(const char* where, const std::string& report, int index, int failCode,
                           const std::function<void(IStringList*, ISCJYTZZItem*)>& fill);
    // "yyyy年MM月dd日".
    static std::string DateCn(DateTime day);

    Ref<ISCJYEnterpriseInfo> head_;
    Ref<IDBMechanism> db_;
    Ref<IDBQuery> query_;
    Ref<IDBCommand> command_;
    Ref<IErrorInfo> error_;
    Ref<IHDXXManager> hdxx_;
    std::string moduleCode_ = "SCJY";
    // The declaration's head and investor tables.
    std::string headTable_, investorTable_;

  private:
    int QueryAttachedRows(const char* table, const char* name, int id, int blb, int zzlx,
                          const std::string& zzhm, IItems* list,
                          const std::function<Ref<IBusinessObject>()>& make);
    bool LoadByHDXX(bool isNew, bool standard, const char* name);
    int RollBackXZPer(const std::string& table, int mode, int year, int generation, IProgressView* progress);
    std::string SettingSection();
};

// A declaration's manager: the base described by the declaration's module code, its head and investor
// tables and the classes of its head, its investor row and its investor list.
template <class Self, class Intf, class THead, class TRow, class TRows>
class TSCJYDeclarationOf : public Extends<Self, TSCJYInfoManager, Intf> {
  public:
    TSCJYDeclarationOf(const char* moduleCode, const char* headTable, const char* investorTable) {
        this->moduleCode_ = moduleCode;
        this->headTable_ = headTable;
        this->investorTable_ = investorTable;
        this->head_ = Ref<ISCJYEnterpriseInfo>(new THead);
    }
    Ref<ISCJYTZZItem> NewTZZItem() override { return Ref<ISCJYTZZItem>(new TRow); }
    Ref<ISCJYTZZItems> NewTZZItems() override { return Ref<ISCJYTZZItems>(new TRows); }
};

}  // namespace kwo
