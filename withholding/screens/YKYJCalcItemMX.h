#pragma once
// How one payee's tax of one income kind was reached: a read-only dialog with the payee, the income
// and tax-free income, the deductions and the tax from the taxable income to the balance. One dialog
// for the nine kinds of calculation; each kind is described once in a table of its sections, and its
// figures come from the calculation row, from the detail query of the query manager or (cumulative
// labour) from the month's labour record.

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <map>
#include <string>
#include <vector>

#include "ui/views/FrmCustomedDlg.h"
#include "withholding/calc/formulas/CalcPublicIntf.h"

namespace kwo::ykyjscreens {

// Where a field's value comes from: the calculation row's property, the detail query's member, or the
// years and the per-year taxable income of an early retirement, or a fixed text.
// YearlyDeduction: the yearly basic deduction of the row's month.
enum class DetailSource { Row, Detail, Years, PerYear, YearlyDeduction };

struct DetailField {
    const char* label;
    DetailSource source;
    const char* name;  // the property or the member
    bool hidden = false;
};

// A grid of a section: its name and its columns (caption, member); the first column of the wage grids
// names the income item on every row.
struct DetailGrid {
    const char* name;
    std::vector<std::pair<const char*, const char*>> columns;
    bool itemColumn = false;
};

struct DetailSection {
    const char* title;
    std::vector<DetailField> fields;
    std::vector<DetailGrid> grids;
};

struct DetailKind {
    const char* routine;  // the show routine's name, for the trace
    const char* title;
    bool detailQuery;  // the figures of the query manager's detail query
    bool cumulative;   // the tax block's labels say "累计"
    std::vector<DetailSection> sections;
};

// The kind of the calculation list's current code; "0401" is the cumulative kind unless the list
// shows general labour. Null for a code without a detail.
const DetailKind* DetailKindOf(const std::string& code, bool generalLabour);

class Tfrm_CalcItemMX : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    Tfrm_CalcItemMX(const DetailKind& kind, IYKYJCalcItem* row, QWidget* parent = nullptr);

    // The detail's figures (the detail query, or the labour record); false when they could not be had.
    bool DoLoadData();
    void InitUIData();

    // The text of the field labelled so (label without its colon), empty when there is none.
    QString FieldText(const QString& label) const;
    // The grid of that name, null when the kind has none.
    QTableWidget* Grid(const QString& name) const;

    QPushButton* btnClose;

  private:
    QString Value(const DetailField& field) const;
    // Twelve of the residents' monthly basic deduction of the row's month.
    Amount YearlyDeduction() const;
    QString RowText(const char* prop) const;
    bool LoadLabourRecord();
    void FillGrids();

    const DetailKind& kind_;
    Ref<IYKYJCalcItem> row_;
    std::map<std::string, std::string> detail_;  // the detail's members, the last element's values
    // The rows of each grid, member -> text.
    std::map<std::string, std::vector<std::map<std::string, QString>>> gridRows_;
    std::map<QString, QLineEdit*> fields_;
    std::map<QString, QTableWidget*> grids_;
    QScrollArea* scroll_;
};

// Opens the detail of the row modally; 0, or -1 after a traced exception.
int ShowYKYJCalcItemMX(const DetailKind& kind, IYKYJCalcItem* row);

}  // namespace kwo::ykyjscreens
