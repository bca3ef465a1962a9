#pragma once
// The home page's function cells: a title, an icon and lines of text; a job cell opens its frame
// function when clicked. The kinds differ only in what the table of MainViewCell.cpp gives them.

#include <QFrame>
#include <QLabel>
#include <functional>
#include <string>
#include <vector>

namespace kwo::shell {

enum class CellKind {
    Title,          // "常用功能"
    Plain,          // empty
    SingleSub,      // empty, one line
    NaturalPerson,  // payee collection, with the pending counts
    DeductionCollection,
    IntegratedDeclare,
    ClassifiedDeclare,
    NonResidentDeclare,
    PayTax,
};

class TFlowGridCell : public QFrame {
    Q_OBJECT
  public:
    // `counts` gives the payee cell its two counts (unverified, unreported).
    TFlowGridCell(CellKind kind, QWidget* parent);

    CellKind Kind() const { return kind_; }
    QString Title() const;
    // The frame menu key the cell opens; empty for a cell that opens nothing.
    std::string FunctionKey() const;
    // The payee cell's counts: with something pending the count lines show, else the description.
    void SetCounts(int unverified, int unreported);
    const std::vector<QLabel*>& Lines() const { return lines_; }
    // What a click does: opens the function (the shell's menu selection).
    void Open();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    CellKind kind_;
    QLabel* title_ = nullptr;
    QString icon_;
    std::vector<QLabel*> lines_;
};

}  // namespace kwo::shell
