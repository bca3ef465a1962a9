#pragma once
// The reduction attached form of the month ("减免事项附表", function "09-02-14-00"): the reduced-tax
// summaries (and the hidden tax-exempt tab) and the tax-treaty rows the month's income asks for, with
// their fill states, the payees filled and the amounts; the row editors, the spreadsheet import, the
// template download, the export and the step on to the declaration. Beside it the list of stored
// reduction items without income behind them ("错误提示"), which the user may delete.
//
// The editors work on copies: what the user typed reaches the manager's rows, and so the declaration's
// documents, only through a save the manager accepted.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdint>

#include "declaring/screens/FrmClearListBase.h"
#include "declaring/screens/FrmScheduleList.h"
#include "nonresident/managers/FJMNeighboursIntf.h"
#include "nonresident/screens/FJMReliefHost.h"
#include "ui/views/FrmDlgBase.h"

namespace kwo::fjmscreens {

class TfrmFJMJMSXMgr : public ui::Tfrm_ScheduleList, public TFJMReliefHost {
    Q_OBJECT
  public:
    // `host`: the declaration view to tell of changes and of the step on (0: none).
    TfrmFJMJMSXMgr(Ref<IKWO_FJM_JMXXManager> manager, intptr_t host);
    ~TfrmFJMJMSXMgr() override;

    // The deferred initialisation (the timer's): the month's lists, the totals and the first tab.
    void Load() override;
    // 0 reduced tax, 1 tax-exempt income, 2 treaty rows.
    void ShowTab(int tab) override;
    int Tab() const { return tab_; }
    void Search() override;
    // Opens the reduction editor on a row of the reduction grid, or the treaty editor on the focused
    // treaty row.
    void OpenSummary(int index);
    void OpenTreaty();
    void DownloadTemplate() override;
    void Import() override;
    void Export() override;
    // After a treaty save: the next initialisation shows the treaty tab.
    void ReopenTreaties() override;

    IKWO_FJM_JMXXManager* Manager() const override { return manager_.get(); }
    IKWO_YKYJ_JMSummarys* Summaries() const { return summaries_.get(); }
    IKWO_FJM_SSXDItems* Treaties() const override { return treaties_.get(); }
    QTreeWidget* TreatyGrid() const override { return VSTSSXD; }
    QWidget* HostWidget() override { return this; }
    bool Declared() const { return declared_; }
    const std::string& Month() const { return sdyf_; }

    QLabel* lblJMSE;
    QLabel* lblMSSR;
    QPushButton* btnJSSX;
    QPushButton* btnMSSX;
    QPushButton* btnSSXD;
    QTreeWidget* VSTJMSX;
    QTreeWidget* VSTSSXD;
    QPushButton* KWOSpeedButton1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int LoadTab(int tab);
    void FillGrid();
    void RefreshTotals();
    void ConditionFromSearch(int tab);

    Ref<IKWO_FJM_JMXXManager> manager_;
    std::string sdyf_;
    bool declared_ = false;
    int tab_ = 0;
    bool reopenSSXD_ = false;
    Ref<IKWO_YKYJ_JMQueryCondition> condition_;
    Ref<IKWO_YKYJ_JMSummarys> summaries_;
    Ref<IKWO_FJM_SSXDItems> treaties_;
};

// "错误提示": the stored reduction items whose payee has no reduced tax or exempt income in the month;
// "立即清除" deletes them and closes with 1.
class TfrmJMSXErrDlg : public ui::TfrmClearListBase {
    Q_OBJECT
  public:
    TfrmJMSXErrDlg(IKWO_FJM_JMXXManager* manager, IKWO_YKYJ_JMSummarys* list, QWidget* parent);
    void btnClearClick() override;

    QTreeWidget* VSTErrInfo;

  private:
    Ref<IKWO_FJM_JMXXManager> manager_;
    Ref<IKWO_YKYJ_JMSummarys> list_;
};

// Nothing for an empty list; else the dialog's result.
int ShowJMSXErrDlg(IKWO_FJM_JMXXManager* manager, IKWO_YKYJ_JMSummarys* list, QWidget* parent);

// The opener of "09-02-14-00"; null with the accessor's message shown when the manager cannot be had.
QWidget* ShowFJMJMXXList(intptr_t host);

}  // namespace kwo::fjmscreens
