#include "declaring/screens/FrmErrorTaxItemList.h"

#include <QVBoxLayout>

#include "declaring/rows/FigureCaptions.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "declaring/screens/TaxRowValueObject.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

struct ErrorColumn {
    const char* caption;
    const char* prop;
    int width;
    bool right;
};
const ErrorColumn kColumns[] = {
    {"工号", "GH", 70, false},
    {"姓名", "XM", 88, false},
    {"所得项目", "SDXM", 235, false},
    {"收入", "SRE", 100, true},
    {kTaxStillDueCaption, "YBTSE", 115, true},
    {"错误信息", "ERRORMSG", 800, false},
};

}  // namespace

TfrmErrorTaxItemList::TfrmErrorTaxItemList(ITaxListSource* source, IItems* rows, QWidget* parent)
    : TfrmClearListBase(parent, QStringLiteral("Tfrm_ErrorTaxItemList"),
                        QString::fromStdString(CheckResultsTitle(source->Title())), {},
                        QMargins(12, 12, 12, 12)),
      source_(source),
      rows_(rows) {
    grid_ = std::make_unique<TVSTGridViewer>(Body());
    TVstUtils::InitVst(grid_.get(), false, true);
    grid_->Options().Sortable = false;
    grid_->Colors().HeaderColor = 0xF1DCCA;
    grid_->ApplyOptions();
    grid_->SetValueObject(new TTaxRowValueObject(source_.get(), TTaxRowValueObject::Texts::Errors));
    for (const ErrorColumn& c : kColumns) {
        TVSTColumn* column = grid_->Columns().Add();
        column->Caption = QString::fromUtf8(c.caption);
        column->PropName = QString::fromUtf8(c.prop);
        column->Width = c.width;
        column->Alignment = c.right ? 1 : 0;
        if (std::string(c.prop) == "XM") {
            column->FooterColumn().SummaryKind = TSummaryKind::Count;
            column->FooterColumn().Format = QStringLiteral("记录数：0");
        }
    }
    grid_->BuildGrid();
    for (int i = 0; rows_ && i < rows_->GetCount(); ++i)
        grid_->DataList().push_back(rows_->GetItem(i));
    grid_->LoadData();
    AddRows(grid_->Frame(), QSize(806, 454), 2, "清除");
}

TfrmErrorTaxItemList::~TfrmErrorTaxItemList() = default;

void TfrmErrorTaxItemList::btnClearClick() {
    if (!AskQuestion(kClearCheckResultsQuestion))
        return;
    const int result = source_->DeleteRows(rows_.get());
    ShowErrorRecord("删除结果", source_->GetErrorInfo().get(), "关闭");
    if (result == 0)
        done(1);
}

int ShowErrorTaxItemList(ITaxListSource* source, IItems* rows, QWidget* parent) {
    return source ? ExecForRows<TfrmErrorTaxItemList>(rows, source, rows, parent) : 0;
}

}  // namespace kwo::ui
