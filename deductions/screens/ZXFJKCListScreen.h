#pragma once
// The list screen of one special additional deduction kind, the same for all six kinds: the deduction
// year's heads with their payee and declaration status, the search panel with its status filter, and
// the commands on the kind (add and edit through the kind's editor, delete, declare, fetch feedback,
// download from the bureau, export, import). Each kind is one row of ZXFJKCListKinds().

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <memory>
#include <span>
#include <string>

#include "deductions/deductcore/ZXFJKCMgrIntf.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/QueryBar.h"
#include "ui/views/VSTGridView.h"

class QCheckBox;
class QLabel;

namespace kwo::ui {

class TPopControl;
class TKWOSpeedButton;
class TZXFJKCImport;

struct ZXFJKCListKind {
    const char* code;                   // the function code, "08-01-00-00"
    const char* entry;                  // the traced entry function, "ShowFillJXJYReport"
    const char* className;              // the screen's name in traces and its object name, "TFrm_ZXFJKCJXJY"
    const char* caption;                // set at creation, the prefix of every result window's title
    IKWO_ZXFJKC_Manager* (*manager)();  // the kind's cached manager (throws ServiceUnavailable)
    const char* templateDone;           // shown after the import template was saved
};

// In the order the function codes are compared.
std::span<const ZXFJKCListKind> ZXFJKCListKinds();

class TZXFJKCListScreen : public Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    explicit TZXFJKCListScreen(const ZXFJKCListKind& kind, QWidget* parent = nullptr);
    ~TZXFJKCListScreen() override;

    const ZXFJKCListKind& Kind() const { return kind_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    // The bulk import the "导入文件" command runs (one at a time).
    TZXFJKCImport& Import() const { return *import_; }
    // Schedules a reload of the year's heads (10 ms later, on the UI thread).
    void ScheduleReload() { tmrInit_.start(); }
    // The payee's job number, name and document number, over the declaration states.
    const TQueryBar& QueryBar() const { return queryBar_; }

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void BuildForm();
    void InitPopControl();
    void DoInitVSTColumns();
    void InitFooterColumn(TVSTColumn& column);
    void tmrInitTimer();
    void LoadData();
    void SetQueryCondition();
    void ShowGridData();
    void VSTGetTextEvent(IInterface* row, QString& text, int column);
    int VSTCompareEvent(const PropValue& a, const PropValue& b, const std::string& prop);
    void VSTCellClicked(const QPoint& at);
    void VSTDblClickEvent();
    void OpenEditor(IKWO_ZXFJKC_SBZB* head);
    // The editor's stepping: the focus moved one row (1 next, 0 previous), the focused head returned.
    Ref<IKWO_ZXFJKC_SBZB> VSTNavigateEvent(int direction, bool& isLast, bool& isFirst);
    void SetStatusBoxes(bool ticked);
    void btnSearchClick();
    void btnClearClick();
    void btn_AddClick();
    void btn_DeleteClick();
    void btn_SBClick();
    void btn_HQFKClick();
    void N_ImportFileClick();
    void N_ModuleDownloadClick();
    void N_ExpSelectClick();
    void N_ExpAllClick();
    void pcDownLoadPopSelect(const std::string& item);
    // The export's target folder, made; empty when the user cancelled or it cannot be used.
    std::string ExportFolder();
    // The checked rows; none without a manager or grid, or, after `message` was shown, when none is
    // checked.
    std::vector<IInterface*> CheckedRows(const char* message);
    void Export(IKWO_ZXFJKC_SBZBItems* heads, const std::string& folder);
    void Trace(const char* method, const std::exception& e) const;

    const ZXFJKCListKind& kind_;
    std::string year_;
    IKWO_ZXFJKC_Manager* manager_ = nullptr;
    Ref<IKWO_ZXFJKC_SBZBItems> heads_;
    Ref<IKWO_ZXFJKC_Query> query_;
    Ref<IColumnInfos> columns_;
    std::unique_ptr<TVSTGridViewer> grid_;
    bool firstLoad_ = false;
    bool shown_ = false;
    QTimer tmrInit_;
    TZXFJKCImport* import_ = nullptr;
    TQueryBar queryBar_;

    QLabel* lbl_NY_ = nullptr;
    QWidget* tbcClientPanel_ = nullptr;
    QCheckBox* chkWBS_ = nullptr;
    QCheckBox* chkBSCLZ_ = nullptr;
    QCheckBox* chkBSCG_ = nullptr;
    QCheckBox* chkBSSB_ = nullptr;
    TPopControl* btn_Import_ = nullptr;
    TKWOSpeedButton* btn_StopImport_ = nullptr;
    TPopControl* pcDownLoad_ = nullptr;
    TPopControl* btn_Exp_ = nullptr;
};

}  // namespace kwo::ui
