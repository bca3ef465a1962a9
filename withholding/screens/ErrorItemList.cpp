#include "withholding/screens/ErrorItemList.h"

#include <QApplication>
#include <QVBoxLayout>
#include <exception>

#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/VSTUtils.h"
#include "withholding/screens/GridValueObjects.h"
#include "withholding/screens/ScreenServices.h"

namespace kwo::ykyjscreens {

Tfrm_ErrorItemList::Tfrm_ErrorItemList(const char* className, const QString& caption,
                                       std::vector<ErrorListColumn> columns, ui::IPropValueObject* values,
                                       IItems* rows, std::function<int()> remove,
                                       std::function<Ref<IErrorInfo>()> error)
    : className_(className),
      columns_(std::move(columns)),
      values_(values),
      rows_(rows),
      remove_(std::move(remove)),
      error_(std::move(error)) {
    setObjectName(QString::fromUtf8(className));
    setWindowTitle(caption);
    SetTitle(caption);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 8, 8);
    const auto buttons = AddBarButtons(*this, {"清除", "关闭"});
    btnClear = buttons[0];
    btn1 = buttons[1];
    connect(btnClear, &QPushButton::clicked, this, &Tfrm_ErrorItemList::btnClearClick);
    connect(btn1, &QPushButton::clicked, this, &QDialog::reject);
    SetClientSize(1000, 520);
}

Tfrm_ErrorItemList::~Tfrm_ErrorItemList() = default;

void Tfrm_ErrorItemList::FormCreate() {
    ui::Tfrm_CustomedDlg::FormCreate();
    grid_ = std::make_unique<ui::TVSTGridViewer>(Body());
    Body()->layout()->addWidget(grid_->Frame());
    // Shown at once, not when the layout gets round to it: the list is read the moment it opens.
    grid_->Frame()->show();
    ui::TVstUtils::InitVst(grid_.get(), false, false);
    grid_->Options().Sortable = false;
    grid_->ApplyOptions();
    grid_->SetValueObject(values_.get());
    InitColumns();
    grid_->BuildGrid();
    grid_->BeginUpdate();
    grid_->DataList().clear();
    for (int i = 0; rows_ && i < rows_->GetCount(); ++i)
        grid_->DataList().push_back(rows_->GetItem(i));
    grid_->LoadData();
    grid_->EndUpdate();
}

void Tfrm_ErrorItemList::InitColumns() {
    TraceScope scope(className_ + ".InitColumns");
    try {
        grid_->Columns().Clear();
        // The first column stays hidden: the grid's fixed column without a property.
        ui::TVSTColumn* first = grid_->Columns().Add();
        first->Fixed = true;
        first->Visible = false;
        for (const ErrorListColumn& c : columns_) {
            ui::TVSTColumn* column = grid_->Columns().Add();
            column->Caption = QString::fromUtf8(c.caption);
            column->PropName = QString::fromUtf8(c.propName);
            column->Width = c.width;
            column->Alignment = c.right ? 1 : 0;
        }
    } catch (const std::exception& e) {
        TraceError("[" + className_ + ".InitColumns]" + e.what());
    }
}

void Tfrm_ErrorItemList::btnClearClick() {
    if (!AskConfirm(kClearCheckResultsQuestion))
        return;
    const int result = remove_();
    Ref<IErrorInfo> error = error_();
    ShowErrorRecord("删除结果", error.get(), "关闭");
    if (result == 0)
        accept();
}

void ShowErrorTaxItemList(const std::string& captionPrefix, IKWO_YKYJ_TaxItemManagerEx* manager,
                          IKWO_YKYJ_TaxItems* rows) {
    if (!manager || !rows || rows->GetCount() == 0)
        return;
    Ref<IKWO_YKYJ_TaxItemManagerEx> keep(manager);
    Ref<IKWO_YKYJ_TaxItems> list(rows);
    Tfrm_ErrorItemList dialog(
        "Tfrm_ErrorTaxItemList", QString::fromStdString(CheckResultsTitle(captionPrefix)),
        {{"工号", "GH", 70},
         {"姓名", "XM", 60},
         {"所得项目", "SDXM", 100},
         {"收入", "SRE", 100, true},
         {"错误信息", "ERRORMSG", 550}},
        new TTaxItemBaseErrorValueObject(manager), rows,
        [keep, list] {
            Ref<IUIService> ui = GetUIService();
            return keep->SaveObjects(list.get(), "SAVETYPE=DELETE;",
                                     ui ? ui->GetProgressView().get() : nullptr);
        },
        [keep] { return keep->GetErrorInfo(); });
    dialog.exec();
}

void ShowErrorJMSXItemList(const std::string& captionPrefix, IKWO_YKYJ_JMXXManager* manager,
                           IKWO_YKYJ_JMSummarys* summaries) {
    if (!manager || !summaries || summaries->GetCount() == 0)
        return;
    Ref<IKWO_YKYJ_JMXXManager> keep(manager);
    Tfrm_ErrorItemList dialog(
        "Tfrm_ErrorJMSXItemList", QString::fromStdString(captionPrefix + "_错误提示"),
        {{"工号", "GH", 100},
         {"姓名", "XM", 120},
         {"证照类型", "ZZLX", 100},
         {"证照号码", "ZZHM", 160},
         {"错误信息", "ERRORMSG", 500}},
        new TJMSXItemBaseErrorValueObject, summaries, [keep] { return keep->ClearZeroList(); },
        [keep] { return keep->GetErrorInfo(); });
    dialog.exec();
}

}  // namespace kwo::ykyjscreens
