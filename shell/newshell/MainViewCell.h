#pragma once
// The home page's function cells on the shared flow-grid cell (shell/common/FlowGridCell.h): each kind
// fixes its title, lines, picture and the frame function a click opens. The kinds differ only in what
// the table of MainViewCell.cpp gives them.

#include <string>

#include "shell/common/FlowGridCell.h"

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

class THomeCell : public TFlowGridCell {
  public:
    THomeCell(CellKind kind, QWidget* parent);

    CellKind Kind() const { return kind_; }
    QString Title() const { return QString::fromStdString(GetFlowCell().Title); }
    // The frame menu key the cell opens; empty for a cell that opens nothing.
    std::string FunctionKey() const;
    // The payee cell's counts: with something pending the count lines show, else the description.
    void SetCounts(int unverified, int unreported);
    // What a click does: opens the function (the shell's menu selection).
    void Open();

  private:
    CellKind kind_;
};

}  // namespace kwo::shell
