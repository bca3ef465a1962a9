#pragma once
// The check-result lists: rows that failed a basic check, shown modally with the reason, and deleted in
// one go with "清除". One list for both kinds of rows: the tax rows of an income kind whose payee data
// failed while the month loaded, and the reduction summaries that match no reduction or exemption.

#include <QPushButton>
#include <functional>
#include <memory>

#include "framework/records/Items.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/VSTGridView.h"
#include "withholding/calc/reliefs/JMXXManagerIntf.h"
#include "withholding/managers/ItemManagerIntf.h"

namespace kwo::ykyjscreens {

struct ErrorListColumn {
    const char* caption;
    const char* propName;
    int width;
    bool right = false;
};

class Tfrm_ErrorItemList : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    // `remove` deletes the listed rows from the store (0 on success) and leaves its report in `error`.
    Tfrm_ErrorItemList(const char* className, const QString& caption, std::vector<ErrorListColumn> columns,
                       ui::IPropValueObject* values, IItems* rows, std::function<int()> remove,
                       std::function<Ref<IErrorInfo>()> error);
    ~Tfrm_ErrorItemList() override;

    ui::TVSTGridViewer* Grid() const { return grid_.get(); }
    void btnClearClick();

    QPushButton* btnClear;
    QPushButton* btn1;

  protected:
    void FormCreate() override;

  private:
    void InitColumns();

    std::string className_;
    std::vector<ErrorListColumn> columns_;
    Ref<ui::IPropValueObject> values_;
    Ref<IItems> rows_;
    std::function<int()> remove_;
    std::function<Ref<IErrorInfo>()> error_;
    std::unique_ptr<ui::TVSTGridViewer> grid_;
};

// Tax rows of `manager` whose payee data failed: nothing for an empty list, else the list captioned
// prefix + "_纳税基础信息校验结果".
void ShowErrorTaxItemList(const std::string& captionPrefix, IKWO_YKYJ_TaxItemManagerEx* manager,
                          IKWO_YKYJ_TaxItems* rows);
// Reduction summaries without a matching reduction: the list captioned prefix + "_错误提示".
void ShowErrorJMSXItemList(const std::string& captionPrefix, IKWO_YKYJ_JMXXManager* manager,
                           IKWO_YKYJ_JMSummarys* summaries);

}  // namespace kwo::ykyjscreens
