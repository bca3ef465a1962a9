#pragma once
// Taking the insurance platform's records as the month's deductions: one dialog for the commercial
// health insurance and the tax-deferred pension records, each described once. It downloads the
// records the platform reports for the agent's payees (the month's voucher first, with the declaration
// password where the agent signs with it), lists them with their deduction state, filters them, and
// applies, exports or prints the ticked ones.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/SearchBar.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ykyjscreens {

// How a column shows its record's property.
enum class PlatformCell { Text, Amount, Country, Document, State };

struct PlatformColumn {
    const char* caption;
    const char* prop;
    int width;
    PlatformCell cell = PlatformCell::Text;
};

// A field of the query panel: its caption, the condition's property and the longest text.
struct PlatformQueryField {
    const char* caption;
    const char* prop;
    int maxLength;
};

struct PlatformKind {
    const char* className;
    const char* entry;
    const char* title;
    const char* downloadCaption;
    int voucherKind;         // of the month's voucher download
    const char* downloaded;  // "%d" payees received
    const char* declared;    // shown when the month is declared
    const char* exportTitle;
    const char* exportName;  // agent name, agent code, month
    const char* nothingToExport;
    const char* nothingToPrint;
    const char* loadTrace;
    const char* hint;  // beside the filter buttons, or null
    std::vector<PlatformQueryField> query;
    const char* queryState;               // the policy state the query asks for, or null
    std::vector<PlatformColumn> columns;  // after the tick column; the first three are fixed
};

const PlatformKind& HealthPlatformKind();
const PlatformKind& PensionPlatformKind();

// What the dialog asks of the kind's platform manager.
class PlatformBook {
  public:
    virtual ~PlatformBook() = default;
    virtual IErrorInfo* Error() = 0;
    virtual Ref<IBusinessObject> NewQuery() = 0;
    virtual int Load(IBusinessObject* query, std::vector<Ref<IInterface>>& records) = 0;
    // The records received, or -1.
    virtual int Download() = 0;
    virtual int Apply(const std::vector<IInterface*>& records, const std::string& sdxm) = 0;
    virtual int Export(const std::vector<IInterface*>& records, const std::string& file) = 0;
    virtual int Print(const std::vector<IInterface*>& records) = 0;
    virtual std::string StateCaption(const std::string& dkzt) = 0;
};
std::unique_ptr<PlatformBook> MakePlatformBook(const PlatformKind& kind);

class TTfrmZBXInsurance : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    TTfrmZBXInsurance(const PlatformKind& kind, const std::string& sdxm);
    ~TTfrmZBXInsurance() override;

    bool LoadData();
    // 0 all, 1 deducted this month, 2 not deducted.
    void ApplyFilter(int filter);
    int Filter() const { return filter_; }
    void btnSearchClick();
    void btnAutoFillClick();
    void btnDownloadClick();
    void btnExportClick();
    void btnPrintClick();
    // The declared-month check that runs once the dialog is shown.
    void CheckDeclared();

    ui::TVSTGridViewer* Grid() const { return grid_.get(); }
    QLineEdit* QueryEdit(const std::string& prop) const;

    QPushButton* btnAutoFill;
    QPushButton* btnDownload;
    QPushButton* btnExport;
    QPushButton* btnPrint;
    QPushButton* btnQuery;
    ui::TSearchBar* pnlQuery;
    QPushButton* btnSearch;
    QPushButton* btnAll;
    QPushButton* btnDone;
    QPushButton* btnUnDone;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void InitColumns();
    void ShowRows(int filter);
    void PaintFilterButtons();
    std::vector<IInterface*> Ticked() const;

    const PlatformKind& kind_;
    std::string sdxm_;
    std::unique_ptr<PlatformBook> book_;
    Ref<IBusinessObject> query_;
    std::vector<Ref<IInterface>> records_;
    std::unique_ptr<ui::TVSTGridViewer> grid_;
    std::vector<std::pair<std::string, QLineEdit*>> queryEdits_;
    int filter_ = 0;
};

// The entries of the fill lists: the dialog of the kind for the income item, modally; 0, or -1 after
// a traced exception.
int ShowSYJKBX(const std::string& sdxm);
int ShowSYYLBX(const std::string& sdxm);

// The declaration password as the platform's voucher request carries it: the MD5 of its GBK bytes as
// 32 lower-case hexadecimal digits. The caller wipes the result once it was sent.
std::string DeclarationPasswordDigest(const std::string& password);
// Overwrites a secret's bytes before it is let go.
void WipeSecret(std::string& secret);

}  // namespace kwo::ykyjscreens
