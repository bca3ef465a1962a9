#include "declaring/screens/FrmGQZRErrorList.h"

#include <QVBoxLayout>

#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "declaring/screens/GQZRScreenSource.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

const std::vector<TGridColumnDef> kColumns = {{"工号", "GH", 80, 0},
                                              {"姓名", "XM", 140, 0},
                                              {"证照类型", "ZZLX", 140, 0},
                                              {"证照号码", "ZZHM", 160, 0},
                                              {kInvestedCompanyColumn, "BTZQYMC", 160, 0},
                                              {"错误信息", "CWXX", 340, 0}};

}  // namespace

Tfrm_GQZRErrorList::Tfrm_GQZRErrorList(IGQZRFB_Manager* manager, QWidget* parent,
                                       const std::string& layoutName)
    : TfrmClearListBase(parent, QStringLiteral("Tfrm_GQZRErrorList"), QStringLiteral("错误提示"), {},
                        QMargins(20, 12, 20, 12)),
      manager_(manager) {
    Body()->setAutoFillBackground(true);
    Body()->setPalette(QPalette(Qt::white));
    grid_ = std::make_unique<TVSTGridViewer>(Body());
    TVstUtils::InitVst(grid_.get(), false, false);
    grid_->Options().Sortable = false;
    grid_->Colors().HeaderColor = 15850698;
    grid_->ApplyOptions();
    grid_->SetValueObject(new TGQZRCellValues([](IInterface* row, const std::string& prop) {
        return GQZRRecordText(Query<IGQZR_Item>(row).get(), prop);
    }));
    BuildGridColumns(*grid_, layoutName, kColumns);
    grid_->BeginUpdate();
    grid_->BuildGrid();
    Ref<IGQZR_Items> invalid = manager_->GetInvalidItems();
    for (int i = 0; i < invalid->GetCount(); ++i)
        grid_->DataList().push_back(invalid->GetItem(i));
    grid_->LoadData();
    grid_->EndUpdate();
    AddRows(grid_->Frame(), QSize(1071, 420), QDialog::Rejected);
}

Tfrm_GQZRErrorList::~Tfrm_GQZRErrorList() = default;

void Tfrm_GQZRErrorList::btnClearClick() {
    Ref<IUIService> ui = GetUIService();
    if (manager_->SaveObjects(manager_->GetInvalidItems().get(), true,
                              ui ? ui->GetProgressView().get() : nullptr) != 0) {
        ShowInfoMessage(manager_->GetErrorInfo()->GetErrorMsg());
        return;
    }
    ShowInfoMessage("已成功清除无效数据。");
    manager_->GetInvalidItems()->Clear();
    accept();
}

}  // namespace kwo::ui
