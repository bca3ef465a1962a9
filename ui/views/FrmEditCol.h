#pragma once
// "批量修改": change one column of many records at once: set it to a value, or add, subtract,
// multiply or divide by one, for the selected records, the current page or all records. The dialog
// only returns the instruction; the screen applies it.

#include <optional>
#include <string>

#include "framework/core/Amount.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/KWORadioButton.h"
#include "ui/views/PopMenuControl.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

struct TEditColumnInstruction {
    std::string caption;
    int columnIndex = 0;
    std::string value;
    uint8_t calcOperator = 1;  // 1 "=", 2 "＋", 3 "－", 4 "×", 5 "÷"
    uint8_t scope = 1;         // 0 selected records, 1 current page, 2 all records
};

std::string GetCalcOperatorText(int op);

struct EditColumnOptions {
    bool allowDeductionStandard = false;  // the column "BQQTKC.JCFY"
    bool pensionInsuranceUsable = false;  // the column "BQQTKC.SYYLBX"
    // The composite parameters' monthly deduction, which a caller allowing "BQQTKC.JCFY" reads for the
    // month it edits.
    Amount standardDeduction;
    std::string areaCode;  // the agent's area; "54..." lists the higher standards as well
};

class TFrm_EditCol : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    TFrm_EditCol(TVSTGridViewer& grid, const QString& caption, const EditColumnOptions& options,
                 QWidget* parent = nullptr);

    TKWOComboBox* cbColumn;
    TPopControl* btnOperator;
    TKWOEdit* edtValue;
    TKWOComboBox* cbStandard;
    TKWORadioButton* rbSelected;
    TKWORadioButton* rbPage;
    TKWORadioButton* rbAll;

    void ChooseColumn(int comboIndex);
    void ChooseOperator(int op);
    // "确定": the message of the first failed check, or nothing (and the dialog closes).
    std::optional<std::string> Confirm();
    TEditColumnInstruction Instruction() const;
    bool IsDateColumn() const { return dateColumn_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TVSTGridViewer& grid_;
    bool dateColumn_ = false;
    bool standardColumn_ = false;
    int operator_ = 1;
};

// True when the user confirmed; the instruction is filled from the dialog.
bool ShowEditColumnDialog(TVSTGridViewer& grid, const QString& caption, const EditColumnOptions& options,
                          TEditColumnInstruction& instruction);

}  // namespace kwo::ui
