#pragma once
// "纳税基础信息校验结果": the rows of a kind whose payee information failed the kind's check when the
// list loaded them, each with why, and a button that deletes them all.

#include <QPushButton>
#include <memory>

#include "declaring/screens/FrmClearListBase.h"
#include "declaring/screens/TaxListSource.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

class TfrmErrorTaxItemList : public TfrmClearListBase {
    Q_OBJECT
  public:
    TfrmErrorTaxItemList(ITaxListSource* source, IItems* rows, QWidget* parent);
    ~TfrmErrorTaxItemList() override;

    // "清除": asks, deletes the rows and closes with 1 when the deletion succeeded.
    void btnClearClick() override;
    TVSTGridViewer* Grid() const { return grid_.get(); }

  private:
    Ref<ITaxListSource> source_;
    Ref<IItems> rows_;
    std::unique_ptr<TVSTGridViewer> grid_;
};

// Nothing for a missing or empty list (0); otherwise the dialog: 1 after a successful deletion, 2 when
// closed.
int ShowErrorTaxItemList(ITaxListSource* source, IItems* rows, QWidget* parent);

}  // namespace kwo::ui
