#pragma once
// The frame of the declaring modules' schedule lists (the reliefs, the donations, the equity-transfer
// forms): the head with the month, the schedule's title, the payees filled and the totals; the bar with
// "返回", "修改", the workbook import menu, "导出", the search toggle and the step on to the declaration; the
// search band, hidden until the clerk opens it (job number, name and document number, 40 characters at
// most each, the fill state, "查询" and "重置"); and the tabs of the schedule's kinds. Each list
// describes in a TScheduleListLook which of them it has and how they look, places the head, the bar, the
// band and the tabs where its layout wants them, and connects the buttons to its own work.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/views/FrmViewBase.h"
#include "ui/views/QueryBar.h"
#include "ui/views/ViewRoutines.h"

namespace kwo::ui {

// A total of the head: "减免税额：" with its amount and " 元".
struct TScheduleTotalLook {
    std::string name;     // the amount label's object name
    std::string caption;  // "减免税额："
    bool shown = true;
};

enum class TScheduleTabLook { Boxed, Underlined };

struct TScheduleListLook {
    QString title;  // the window's and the head's
    QString month;  // the head's month caption
    QSize size;     // the view's first size
    // The head's month and title labels' style sheets.
    const char* monthStyle = "";
    const char* titleStyle = "";
    // "填写人数：" with the payees filled, then the totals.
    bool payees = false;
    std::vector<TScheduleTotalLook> totals;
    // The bar's buttons: their least size and whether they show the pointing hand.
    QSize buttonSize{88, 32};
    bool pointer = false;
    int findWidth = 0;        // the search toggle's fixed width; 0 for the buttons' least size
    bool editButton = false;  // "修改", which opens the grid's current row
    bool workbooks = false;   // the import menu ("导入文件", "模板下载")
    bool exportButton = false;
    // "下一步，申报表报送" with its least width (0: none), in the bar or left to the list to place.
    int nextWidth = 0;
    bool nextInBar = true;
    std::vector<const char*> states;  // the fill-state entries, "全部" first
    std::vector<const char*> tabs;    // the kinds' tabs, the first checked; none for no tabs
    TScheduleTabLook tabLook = TScheduleTabLook::Boxed;
    // The single-shot timer of the list's deferred load, after so many milliseconds; none below 0.
    int initDelay = -1;
};

// The frame's parts, under the names the lists give them; a list is one (it derives from it) and
// places the layouts and the band.
struct TScheduleListFrame {
    QHBoxLayout* headRow = nullptr;
    QHBoxLayout* barRow = nullptr;
    QHBoxLayout* tabRow = nullptr;  // null without tabs
    QLabel* lblSDYF = nullptr;
    QLabel* lblBBInfo = nullptr;
    QLabel* lblRS = nullptr;
    std::vector<QLabel*> totalLabels;  // the amounts, in the look's order
    QPushButton* btnBack = nullptr;
    QPushButton* btnEdit = nullptr;  // with the edit button only
    // With workbooks only.
    TPopControl* pc_Import = nullptr;
    // The import entries: the items of the menu, run by name from the drop-down.
    QMenu* pm_Import = nullptr;
    QAction* importFile = nullptr;
    QAction* templateFile = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btn_Find = nullptr;
    QPushButton* nextStep = nullptr;
    QComboBox* cbxEdtTXZT = nullptr;  // the band's fill state, each entry with its index as its data
    std::vector<QPushButton*> tabButtons;
    QTimer* tmrInit = nullptr;

    // Builds the parts of `view` as the look describes them, the head, the bar and the band made in
    // `panel` (the view or the panel they will stand in); the import menu's entries go into `pops`, which
    // the view frees when it is destroyed. "返回" closes the view and the search toggle folds the band;
    // the rest the view connects.
    void BuildScheduleFrame(Tfrm_ViewBase& view, QWidget& panel, const TScheduleListLook& look,
                            TPopRecList& pops);
    // The band's edits emptied and the fill state back on "全部".
    void ClearSearchBand();
    // The band: the payee's job number, name and document number, then the fill state.
    const TQueryBar& QueryBar() const { return queryBar_; }

  private:
    TQueryBar queryBar_;
};

}  // namespace kwo::ui
