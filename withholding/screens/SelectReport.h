#pragma once
// Steps 1 and 3 of the main view: the income items of the month with their payees, income totals and
// fill states, and the attached schedules with theirs. A click on a row's name or on "填写" opens its
// fill list in the frame through the step dispatcher, which the screen is given.

#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Amount.h"

namespace kwo::ykyjscreens {

struct SelectRow {
    std::string code;
    QString name;
    int payees = 0;
    Amount amount;
    QString status;
    std::string fillCode;  // the income item choice only
};

// Opens the step of the parameters a click on a row gives (the step dispatcher's hand).
using StepOpener = std::function<void(const std::string& params)>;

// The screen both choices share: a header with the month and a title, and the grid of rows.
class TSelectReportBase : public QWidget {
    Q_OBJECT
  public:
    TSelectReportBase(QWidget* panel, StepOpener open, const QString& title, const QStringList& captions,
                      const std::vector<int>& widths);

    // Rebuilds the rows from the managers, then shows them.
    virtual void InitNodeItems() = 0;
    void RefreshUI();
    const std::vector<SelectRow>& Rows() const { return rows_; }
    // A click on the row's cell, as the mouse gives it.
    void CellClicked(int row, int column);

    QLabel* lbl_NY;
    QLabel* lblBBInfo;
    QTableWidget* VSTMain;

  protected:
    void showEvent(QShowEvent* event) override;
    // The parameters of the step that a click on the row opens.
    virtual std::string ClickParams(const SelectRow& row) const = 0;
    std::string MainViewParams(std::string params) const;

    std::vector<SelectRow> rows_;
    StepOpener open_;
    QWidget* header_;
};

class Tfrm_SelectSDXM : public TSelectReportBase {
    Q_OBJECT
  public:
    Tfrm_SelectSDXM(QWidget* panel, StepOpener open);
    void InitNodeItems() override;

  protected:
    std::string ClickParams(const SelectRow& row) const override;
};

class Tfrm_SelectFuB : public TSelectReportBase {
    Q_OBJECT
  public:
    Tfrm_SelectFuB(QWidget* panel, StepOpener open);
    void InitNodeItems() override;
    QLabel* lbl1;
    QLabel* lbl_txsm;

  protected:
    std::string ClickParams(const SelectRow& row) const override;
};

}  // namespace kwo::ykyjscreens
