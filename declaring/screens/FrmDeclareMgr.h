#pragma once
// The month's declaration of a declaring module in three steps: 1 the income kinds with their fill
// state and totals (open a kind's list, clear its month), 2 the attached forms, 3 the declaration
// itself: the record's head, one button per allowed action, what will be declared and whether it may
// be, the checks, and the bureau's answers in a memo that can be saved. One screen for every declaring
// module: the module's adapter (IDeclareScreenSource) supplies its services.

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "declaring/screens/DeclareScreenSource.h"
#include "ui/views/FrmViewBase.h"
#include "ui/views/GuideButton.h"

namespace kwo::ui {

// One row of the declaration grid (an income kind, a category of kinds, or an attached form).
struct TDeclareEntry {
    std::string code;
    std::string sdxm;
    int nsrs = 0;
    TDeclareSums sums;
    bool isMain = true;
    bool canDeclare = false;
    // The summary style: the count and totals shown on a row with children too, the text of
    // "是否可申报" as the row decided it, and what the row must have mended.
    bool totals = false;
    std::string declareText;
    std::string problems;
    std::vector<TDeclareEntry> children;
};

// The panel of the income or attached forms' step: its column, the band with the month and the step's
// title, and the month's label.
struct TStepPanel {
    QWidget* panel = nullptr;
    QVBoxLayout* column = nullptr;
    QHBoxLayout* band = nullptr;
    QLabel* month = nullptr;
};

class TFrmDeclareMgr : public Tfrm_ViewBase {
    Q_OBJECT
  public:
    explicit TFrmDeclareMgr(std::unique_ptr<IDeclareScreenSource> source);
    ~TFrmDeclareMgr() override;

    void SwitchStep(int step);
    int Step() const { return step_; }
    void LoadIncomeItems();
    // The attached forms' rows; `reload` reads their managers' data again first.
    void LoadAttachedForms(bool reload = true);
    void RefreshAttachedHint();
    // The operation cell's words: "填写" opens the kind's list, "清除数据" clears its month.
    void DoFillAction(const TDeclareReportItem& item);
    void DoClearAction(const TDeclareReportItem& item);
    // A click on the income grid's cell (column 0 or 6) of a row, the word under the pointer given.
    void IncomeCellClicked(QTreeWidgetItem* row, int column, const QString& word);
    void AttachedCellClicked(QTreeWidgetItem* row, int column);

    // Step 3.
    void btnSBBBSClick();
    void InitDeclarePage(bool full);
    void ShowDeclareHead();
    void BuildActionButtons();
    void ActionButtonClick(int action);
    void RunAction(int action);
    void EnableActionButton(int action, bool enabled);
    void DoDeclare();
    void DoFeedBack();
    void DoInvalidDeclare();
    void DoStartAmend();
    void DoRevokeAmend();
    void ShowResultInMemo(IErrorInfo* error);
    void BuildDeclareGrid();
    void ShowCheckMessages();
    void DeclareGridClicked(QTreeWidgetItem* row, int column);
    // "导出结果": the memo's lines into a text file, whose folder is then shown.
    void pnlStreamInfoClick();

    const std::vector<TDeclareEntry>& Entries() const { return entries_; }
    const QStringList& CheckMessages() const { return checkMessages_; }
    const std::vector<QPushButton*>& ActionButtons() const { return actionButtons_; }

    TGuideButton* btnTXBB;
    TGuideButton* btnTXFB;
    TGuideButton* btnSBBBS;
    QLabel* btnSplt1;
    QLabel* btnSplt2;
    QWidget* pnlTop;
    QWidget* pnlMain;
    QWidget* pnlFLSDMain;
    QWidget* pnlFLSDFB;
    QWidget* pnlSent;
    QScrollArea* scrSent;  // the send step's part of the page, scrolling down to a long answer
    QLabel* lblSDYF;
    QLabel* lblSDYF2;
    QTreeWidget* VSTFLSDGrid;
    QTreeWidget* VSTFLSDFBGrd;
    // Step 3.
    QLabel* lbl_NY;
    QLabel* lblRS;
    QLabel* lblSRZE;
    QLabel* lblYNSE;
    QLabel* lblYINGKJSE;
    QLabel* lblSBLX;
    QLabel* lblStatus;
    QWidget* pnlOperaterRight;
    QTreeWidget* declareGrid;
    QPlainTextEdit* mmoInfo;
    QPushButton* pnlStreamInfo;
    QWidget* pnlBottom;

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void BuildStepOne();
    void BuildStepTwo();
    // The step's grid under its band, its viewport watched by the view.
    QTreeWidget* AddStepGrid(const TStepPanel& step, const char* name,
                             const std::vector<std::pair<const char*, int>>& columns);
    void BuildStepThree();
    // The first show: the income step, the month, the kinds' figures and the attached forms.
    void Initialise();
    // The month's data changed: the kinds' figures and the attached forms' rows and hint read again,
    // with `reload` the declaration record and the forms' managers too.
    void DataChanged(bool reload);
    void LayoutTop();
    void SetGuideHint(TGuideButton* button, const QString& text);
    const TDeclareReportItem* ReportItemOf(QTreeWidgetItem* row) const;
    Ref<IKWO_DeclareRoad> Manager();
    void PostReload();
    void ApplyMemoHeight();
    void BuildDeclareEntries();
    void BuildAttachedEntries();
    void BuildSummaryEntries();
    // The summary style's refusal of a send: one line per top row that may not be declared.
    bool SummaryRefusesSend();
    QTreeWidgetItem* AddDeclareRow(QTreeWidgetItem* parent, const TDeclareEntry& entry, bool hasChildren);

    std::unique_ptr<IDeclareScreenSource> source_;
    TDeclareStepStyle style_;
    std::vector<TDeclareCategory> categories_;
    std::vector<TAttachedForm> forms_;
    std::vector<TDeclareEntry> entries_;
    std::vector<QPushButton*> actionButtons_;
    QStringList checkMessages_;
    std::string sdyf_;
    int step_ = 0;
    bool initialised_ = false;
    // A change told while the view was hidden: none, the attached forms' hint, or a reload of the
    // month's data.
    enum class TPending { None, Hint, Reload };
    TPending pending_ = TPending::None;
};

}  // namespace kwo::ui
