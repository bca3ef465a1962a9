#pragma once
// The month's insurance schedules deducted before tax, commercial health insurance and tax-deferred
// pension insurance: a list with one row per payee whose income rows carry the kind's amount, and an
// editor of one payee's rows (at most five) whose current deductions must add up to that amount. The
// two schedules are one screen and one editor over a description of each kind and a small book that
// speaks to the kind's manager.

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/PopMenuControl.h"
#include "withholding/screens/ScheduleParts.h"
#include "withholding/screens/UnsavedGuardDialog.h"

namespace kwo::ykyjscreens {

// A column of the editor's rows: its property, the in-cell editor kind (0 text, 7 date, 1 amount) and,
// for the pension's month, a second property that takes the same text.
struct InsuranceColumn {
    const char* caption;
    int width;
    const char* prop;
    int editor;
    const char* alsoProp = nullptr;
};

struct InsuranceKind {
    const char* code;       // the function code the frame opens the list with
    const char* listClass;  // the names the traces use
    const char* editClass;
    const char* editEntry;
    const char* title;          // of the list
    const char* amountCaption;  // the list's amount column
    int numberWidth;            // the list's "证照号码" column
    const char* totalCaption;   // the list's total of the deductions
    const char* noSelection;    // "修改" without a selected row
    const char* emptyExport;    // "您%s无…记录。" with the month
    const char* exportName;     // proposed export name
    const char* templateFile;   // in the help folder's "zy"
    const char* templateName;   // proposed template name
    const char* editCaption;    // the editor's caption and title
    const char* editTotalCaption;
    const char* tooMany;  // a sixth row refused
    int indexWidth;       // the editor's "序号" column
    bool warnAboveCap;    // a total above the month's cap is warned about as the editor opens
    std::vector<InsuranceColumn> columns;  // the editor's columns between "序号" and "操作"
};

// The commercial health insurance schedule ("06-03-02-00") and the tax-deferred pension one
// ("06-03-03-00").
const InsuranceKind& HealthInsuranceKind();
const InsuranceKind& PensionInsuranceKind();

// What the screens ask of a kind's manager; summaries and rows are the kind's own business objects.
class InsuranceBook {
  public:
    virtual ~InsuranceBook() = default;
    virtual const InsuranceKind& Kind() const = 0;
    virtual IErrorInfo* Error() = 0;
    virtual int Init(const std::string& month) = 0;
    virtual Ref<IItems> Summaries() = 0;
    virtual Ref<IItems> ZeroList() = 0;
    virtual int ClearZeroList() = 0;
    // Payees with at least one row, and the sum of every row's current deduction.
    virtual int CountWithItems() = 0;
    virtual Amount SumBQKCJE() = 0;

    virtual Ref<IBusinessObject> NewSummary() = 0;
    virtual void CopySummary(IBusinessObject* into, IBusinessObject* from) = 0;
    virtual Ref<INsrItem> Payee(IBusinessObject* summary) = 0;
    virtual Amount BXHJ(IBusinessObject* summary) = 0;
    virtual int TXZT(IBusinessObject* summary) = 0;
    virtual Ref<IItems> Rows(IBusinessObject* summary) = 0;
    // A row as an added one starts: the summary's agent and payee, the month, nothing typed.
    virtual Ref<IBusinessObject> NewRow(IBusinessObject* summary, const std::string& month) = 0;
    virtual void CopyRow(IBusinessObject* into, IBusinessObject* from) = 0;

    // -1 error, 1 warning, 0 correct; `field` names what is at fault.
    virtual int Verify(IBusinessObject* summary, std::string& field) = 0;
    virtual int Save(IBusinessObject* summary) = 0;
    virtual int Import(const std::string& file, Ref<IItems>& summaries) = 0;
    virtual int SaveImported(IItems* summaries) = 0;
    // Every row of every summary, summaries in list order.
    virtual int Export(const std::string& file) = 0;
};

// The book of the kind, over the category manager's manager; null without one.
std::unique_ptr<InsuranceBook> MakeInsuranceBook(const InsuranceKind& kind);

class Tfrm_YKYJFuBFill_Insurance : public ui::Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    Tfrm_YKYJFuBFill_Insurance(const InsuranceKind& kind, intptr_t mainView);

    void tmrInitTimer();
    // False when the month could not be loaded (the grid keeps what it showed).
    bool LoadData();
    void RefreshGrid();
    void btnEditClick();
    void btnExportClick();
    void DoImport();
    void DoDownloadTemplate();

    bool Editable() const { return editable_; }
    InsuranceBook* Book() const { return book_.get(); }

    QLabel* lbl_NY;
    QLabel* lblBBInfo;
    QLabel* lblRS;
    QLabel* lblBQKCJE;
    ui::TPopControl* pcImport;
    QPushButton* btnEdit;
    QPushButton* btnExport;
    QPushButton* btnBack;
    QTableWidget* VSTMain;
    QTimer* tmrInit;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Saved();

    const InsuranceKind& kind_;
    intptr_t mainView_;
    std::string sdyf_;
    bool editable_ = false;
    std::unique_ptr<InsuranceBook> book_;
    Ref<IItems> rows_;  // the manager's own list once a load succeeded
};

// The neighbouring summary of the list (forward: the next); the flags say whether it is the last or
// first row.
using NavigateSummary = std::function<Ref<IBusinessObject>(bool forward, bool& isLast, bool& isFirst)>;

class Tfrm_YKYJInsuranceEdit : public TUnsavedGuardDialog, public SummaryEditParts {
    Q_OBJECT
  public:
    explicit Tfrm_YKYJInsuranceEdit(const InsuranceKind& kind);

    void Open(IBusinessObject* summary, std::function<void()> onSaved, NavigateSummary onNavigate);

    void DoAddItem();
    void DoDeleteItem(int row);
    int CheckSave();
    bool DoSave() override;
    void btnBtnPrevClick() { Navigate(false); }
    void btnBtnNextClick() { Navigate(true); }
    // The clerk's typed text of a cell written back to its row.
    void EndCellEdit(int row, int column, const QString& text);
    // Whether the grid differs from what was loaded or last saved.
    bool Changed() const;

    bool Editable() const { return editable_; }
    IBusinessObject* Working() const { return working_.get(); }
    InsuranceBook* Book() const { return book_.get(); }

    QLabel* xfpXM;
    QLabel* xfpZZLX;
    QLabel* xfpZZHM;
    QLabel* xfpBXZE;

  protected:
    void showEvent(QShowEvent* event) override;
    bool Unchanged() const override { return !editable_ || !Changed(); }

  private:
    void ShowHeader();
    void RefreshGrid();
    std::string Snapshot() const;
    void TakeSnapshot() { snapshot_ = Snapshot(); }
    void Navigate(bool forward);
    void Clicked(int row, int column, CellPicture picture);
    void FocusFault(const std::string& field, const std::string& message);
    int PictureColumnIndex() const { return static_cast<int>(kind_.columns.size()) + 1; }

    const InsuranceKind& kind_;
    std::unique_ptr<InsuranceBook> book_;
    Ref<IBusinessObject> source_;
    Ref<IBusinessObject> working_;
    std::function<void()> onSaved_;
    NavigateSummary onNavigate_;
    bool editable_ = false;
    std::string snapshot_;
};

// The frame's entries of the two lists (the parameter "FYKYJMainForm" names the main view).
Tfrm_YKYJFuBFill_Insurance* ShowSYJKBXFuBInfoExt(const std::string& params);
Tfrm_YKYJFuBFill_Insurance* ShowSYYLBXFuBInfoExt(const std::string& params);
// Opens the kind's module-wide editor modally on the summary; false (also after a traced exception).
bool ShowInsuranceEdit(const InsuranceKind& kind, IBusinessObject* summary, std::function<void()> onSaved,
                       NavigateSummary onNavigate);
// The kind's editor, null before its first use.
Tfrm_YKYJInsuranceEdit* InsuranceEditInstance(const InsuranceKind& kind);

}  // namespace kwo::ykyjscreens
