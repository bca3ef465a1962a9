#pragma once
// What the business-income payment screens and their history are made of alike: the payment frame, the
// payment service with an error record of the screen's own, the records shown, a heading row that starts
// with the screen's title, the tips under the grid, and the load that runs when the screen first shows
// and again after each action (tmrLoadData). A screen adds its controls to the heading, its columns to
// the grid, and says what a load reads.

#include <QLabel>
#include <QTimer>
#include <functional>

#include "payment/bizsettlecore/SCJYTaxPayManagerIntf.h"
#include "payment/settlescreens/PayScreenFrame.h"

namespace kwo::ui {

class TBizPayScreen : public TPayScreenFrame {
    Q_OBJECT
  public:
    // Tells the business-income main view that the screen closed, where the screen was made to.
    ~TBizPayScreen() override;

    QTimer* tmrLoadData = nullptr;

  protected:
    // Throws when the payment service cannot be had: the screen is then not opened. An empty `title`
    // leaves the heading to the screen's controls.
    TBizPayScreen(QWidget* parent, const QString& windowTitle, const QString& title,
                  bool notifyClosed = true);

    // Ends the layout: the heading, the grid panel and `tips` under it (none for empty tips). The grid
    // is made with its tick column (several rows chosen at once unless `multiSelect` is false) and the
    // payment screens' row heights; the screen adds its columns and builds it.
    void PlaceGrid(const QString& tips, bool wrapTips, bool multiSelect = true);
    // The columns of the screens that pay what is due now (by agreement, by union pay): tick, payee,
    // period, form, the declaration type read from `declareTypeProp`, state, tax due and late fee.
    void AddDueColumns(const char* declareTypeProp);
    // The heading's note on how the screen pays, in the warning colour, taking the heading's free width.
    QLabel* AddModelTips(const QString& text);

    // Runs a clerk's action under the trace `where`; an exception that escapes it is traced and the
    // screen stays as it is.
    static void Traced(const char* where, const std::function<void()>& body);

    // The unpaid or failed declarations of the last period into the records, with their agreements for
    // the screens that pay by them; false (traced under `where`) when the service refused.
    bool LoadUnpaid(const char* where, bool withAgreements, IProgressView* progress);
    // The amounts the bureau reports due for the records read (its refusal shown), only the payable kept.
    void KeepDue();

    // What a load reads and shows; run by tmrLoadData, which it finds stopped.
    virtual void Load() = 0;
    // Before the first load that the screen's first showing starts. Default: nothing.
    virtual void BeforeFirstLoad() {}

    void showEvent(QShowEvent* e) override;

    ISCJYTaxPayManager* pay_ = nullptr;
    Ref<ITaxPayItems> items_;
    bool loading_ = false;

  private:
    void RunLoad();

    bool notifyClosed_ = true;
};

}  // namespace kwo::ui
