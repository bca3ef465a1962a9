#pragma once
// The list view of a declaring module's schedule (the reliefs, the donations, the equity-transfer
// forms): one view that builds the schedule frame, places it as the schedule's description says, runs
// the deferred load, the search band, the tabs of the schedule's kinds and the step on to the
// declaration, and tells the declaration view of changes when it closes. What a schedule shows and
// loads (its grids, its rows, its workbooks) it adds in its own part: it derives from the view and
// answers the view's calls below.

#include <QMargins>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cstdint>
#include <functional>
#include <vector>

#include "declaring/screens/ScheduleListFrame.h"
#include "ui/views/FrmViewBase.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/ViewRoutines.h"

namespace kwo::ui {

// Where the list puts the head, the bar and the search band.
enum class TScheduleHeadPlace {
    Plain,     // straight in the view's column
    Bordered,  // in the panel "pnlUintInfo", framed but for its bottom
    Band,      // the bar and the band in the panel "pnlButton" of the bar's height, which grows by the
               // band's when the band opens
};

// When the deferred load runs.
enum class TScheduleLoad {
    None,       // the schedule loads by itself
    EachShow,   // the timer is started each time the view shows
    FirstShow,  // the timer is started with the view; the first show runs it at once when still pending
};

struct TScheduleListKind {
    const char* objectName = "";
    TScheduleListLook look;
    TScheduleHeadPlace head = TScheduleHeadPlace::Plain;
    TScheduleLoad load = TScheduleLoad::None;
    QMargins margins{20, 12, 20, 12};
    // The kind each tab shows, in the tabs' order; empty: the tab's own index.
    std::vector<int> tabKinds;
};

class Tfrm_ScheduleList : public Tfrm_ViewBase, public TScheduleListFrame {
    Q_OBJECT
  public:
    // `host`: the declaration view told of changes when the list closes and asked to go on to the
    // declaration step (0: none).
    Tfrm_ScheduleList(const TScheduleListKind& kind, intptr_t host);
    ~Tfrm_ScheduleList() override;

    // The schedule's work behind the frame's buttons and the deferred load.
    virtual void Load() {}
    virtual void Search() = 0;
    virtual void Edit() {}
    virtual void ShowTab(int /*kind*/) {}
    virtual void Import() {}
    virtual void DownloadTemplate() {}
    virtual void Export() {}

    // "重置"; a schedule whose shown rows follow the band extends it.
    virtual void ClearSearch();
    // "下一步，申报表报送": the declaration view goes on to the sending step and the list closes.
    void NextStep();

  protected:
    void showEvent(QShowEvent* e) override;

    // The column the schedule's grids go in, between the tabs and a step button placed below.
    QVBoxLayout* ListArea() const { return listArea_; }
    // The panel of the bar and the band; null unless the head is placed as a band.
    QWidget* BandPanel() const { return band_; }
    // Posts the change notice to the declaration view when the list closes.
    void MarkChanged() { changed_ = true; }
    // The grid's operation column ("CZ") clicked opens the row.
    static void OpenOnOperation(TVSTGridViewer& grid, std::function<void(IInterface* row)> open);

  private:
    void RunLoad();

    TScheduleLoad load_;
    intptr_t host_;
    QWidget* band_ = nullptr;
    QVBoxLayout* listArea_ = nullptr;
    bool loaded_ = false;
    bool changed_ = false;
    TPopRecList pops_;
};

}  // namespace kwo::ui
