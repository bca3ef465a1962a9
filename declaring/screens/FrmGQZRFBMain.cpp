#include "declaring/screens/FrmGQZRFBMain.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "declaring/equity/GQZRFBIntf.h"
#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "declaring/screens/FrmGQZRErrorList.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

TScheduleListKind ListKind() {
    TScheduleListKind kind;
    kind.objectName = "Tfrm_GQZRFBMain";
    kind.head = TScheduleHeadPlace::Band;
    kind.margins = QMargins(20, 10, 20, 16);
    TScheduleListLook& look = kind.look;
    look.title = QString::fromUtf8(kEquityFormName);
    look.month = QStringLiteral("2018年07月");
    look.size = QSize(1100, 640);
    look.monthStyle = look.titleStyle = "font-family: 微软雅黑; font-size: 16pt; font-weight: bold;";
    look.buttonSize = QSize(72, 30);
    look.pointer = true;
    look.findWidth = 144;
    look.exportButton = true;
    look.states = {"全部", "未填写", "已填写"};
    return kind;
}

const std::vector<TGridColumnDef> kColumns = {{"工号", "GH", 160, 0},
                                              {"姓名", "XM", 160, 0},
                                              {"证照类型", "ZZLX", 160, 0},
                                              {"证照号码", "ZZHM", 160, 0},
                                              {kInvestedCompanyColumn, "BTZQYMC", 160, 0},
                                              {"填写状态", "TXZT", 160, 0},
                                              {"操作", "CZ", 160, 0}};

bool Contains(const std::string& text, const std::string& part) {
    return AsciiLower(text).find(part) != std::string::npos;
}

}  // namespace

Tfrm_GQZRFBMain::Tfrm_GQZRFBMain(std::shared_ptr<IGQZRScreenSource> source, Ref<IGQZRFB_Manager> manager)
    : Tfrm_ScheduleList(ListKind(), 0),
      source_(std::move(source)),
      manager_(std::move(manager)),
      shown_(manager_->NewItems()) {
    btn1 = QueryBar().btnSearch;
    btn6 = QueryBar().btnClear;
    pnlButton = BandPanel();
    QVBoxLayout* layout = ListArea();

    auto* client = new QWidget(this);
    auto* cv = new QVBoxLayout(client);
    cv->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client, 1);
    grid_ = std::make_unique<TVSTGridViewer>(client);
    cv->addWidget(grid_->Frame());
    TVstUtils::InitVst(grid_.get(), false, false);
    grid_->SetValueObject(new TGQZRCellValues([](IInterface* row, const std::string& prop) {
        return GQZRRecordText(Query<IGQZR_Item>(row).get(), prop);
    }));
    QFont cells(QStringLiteral("微软雅黑"));
    cells.setPixelSize(14);
    BuildGridColumns(*grid_, source_->LayoutName("List"), kColumns,
                     [&](TVSTColumn& column, const TGridColumnDef& def) {
                         QFont font = cells;
                         // The operation reads as a link.
                         font.setUnderline(std::string(def.prop) == "CZ");
                         column.Font = font;
                     });
    grid_->BuildGrid();
    auto open = [this](IInterface* row) {
        OpenRecord(shown_->IndexOfGQZRWYID(Query<IGQZR_Item>(row)->GetGQZRWYID()));
    };
    OpenOnOperation(*grid_, open);
    grid_->Events().OnDblClick = [open](IInterface* row, int) { open(row); };

    btnExport->setEnabled(manager_->GetItems()->GetCount() > 0);
}

Tfrm_GQZRFBMain::~Tfrm_GQZRFBMain() = default;

void Tfrm_GQZRFBMain::showEvent(QShowEvent* e) {
    Tfrm_ScheduleList::showEvent(e);
    lblSDYF->setText(MonthCaption(source_->Month()));
    Refresh();
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(WM_GQZR_SHOWERRORS)));
}

bool Tfrm_GQZRFBMain::event(QEvent* e) {
    if (e->type() == static_cast<QEvent::Type>(WM_GQZR_SHOWERRORS)) {
        ShowErrors();
        return true;
    }
    // The editor closing: what it saved shows at once.
    if (TDeclareNotifyEvent::Is(e, WM_FJM_DATACHANGED)) {
        ShowRows();
        return true;
    }
    return Tfrm_ScheduleList::event(e);
}

void Tfrm_GQZRFBMain::ShowErrors() {
    if (manager_->GetInvalidItems()->GetCount() == 0)
        return;
    Tfrm_GQZRErrorList dialog(manager_.get(), this, source_->LayoutName("ErrInfo"));
    dialog.exec();
}

void Tfrm_GQZRFBMain::Refresh() {
    searchText_.clear();
    ShowRows();
}

void Tfrm_GQZRFBMain::ShowRows() {
    grid_->BeginUpdate();
    grid_->DataList().clear();
    shown_->Clear();
    Ref<IGQZR_Items> items = manager_->GetItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IGQZR_Item> record = items->GetItems(i);
        const bool filled = record->IsFilled();
        if ((filterKind_ == 1 && filled) || (filterKind_ == 2 && !filled))
            continue;
        if (!searchText_.empty() && !Contains(record->GetGH(), searchText_) &&
            !Contains(record->GetXM(), searchText_) && !Contains(record->GetZZHM(), searchText_))
            continue;
        shown_->Add(record.get());
        grid_->DataList().push_back(record.get());
    }
    grid_->LoadData();
    grid_->EndUpdate();
    btnExport->setEnabled(items->GetCount() > 0);
}

void Tfrm_GQZRFBMain::Search() {
    filterKind_ = cbxEdtTXZT->currentIndex() < 0 ? 0 : cbxEdtTXZT->currentIndex();
    std::string text;
    for (QLineEdit* e : {QueryBar().edtEdtGH, QueryBar().edtEdtXM, QueryBar().edtEdtZZHM})
        if (!e->text().trimmed().isEmpty())
            text = e->text().trimmed().toStdString();
    searchText_ = AsciiLower(text);
    ShowRows();
}

void Tfrm_GQZRFBMain::Export() {
    Ref<IUIService> ui = GetUIService();
    if (!ui)
        return;
    std::string folder;
    if (!ui->SelectFolder(folder, "个人股东股权转让信息", 0) || folder.empty())
        return;
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (folder.back() != '/')
        folder += '/';
    folder += (agent ? agent->GetKJYWRMC() : std::string()) + "_" +
              MonthCaption(source_->Month()).toStdString() + "_个人股东股权转让信息表";
    if (manager_->ExportObjects(folder, ui->GetProgressView().get()) == 0)
        ui->ShowInfo("保存成功。");
    else
        ui->ShowInfo(manager_->GetErrorInfo()->GetErrorMsg());
}

void Tfrm_GQZRFBMain::OpenRecord(int index) {
    Ref<IGQZR_Item> record = shown_->GetItems(index);
    if (record)
        source_->OpenEditor(record->GetGQZRWYID(), this);
}

}  // namespace kwo::ui
