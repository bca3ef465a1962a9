#include "payees/screens/NsrListImportExport.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/records/Items.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "payees/manager/PayeeColumns.h"
#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/PayeeScreenHelpers.h"
#include "ui/views/BaseVSTMgr.h"
#include "ui/views/FrmImportExcelRole.h"
#include "ui/views/FrmYKYJShowExcelContent.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/SettingsStore.h"
#include "ui/views/ViewServices.h"

namespace kwo::payeescreens {

namespace {

const char* const kWorkbookFilter = "导出EXCEL文件（*.xlsx）|*.xlsx";

Ref<IProgressView> Progress() {
    Ref<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}

// False (with the in-use message) when the file cannot be written now.
bool TargetWritable(const std::string& fileName) {
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    if (funcs->IsFileInUse(fileName)) {
        ui::ShowInfoMessage(FileInUseText(QFileInfo(Q(fileName)).fileName().toStdString()));
        return false;
    }
    return funcs->CheckTargetFile(fileName);
}

// The mapping records as the manager reads them: each fed template property under its file heading.
Ref<IItems> MappingItems(const std::vector<ui::TExcelColumnInfoRec>& records) {
    Ref<IItems> items(new TItems);
    for (const auto& r : records) {
        if (r.ExcelCaption.empty())
            continue;
        Ref<IColumnInfo> c = NewColumnInfo();
        c->SetPropName(r.FieldName);
        c->SetCaption(r.ExcelCaption);
        items->Add(c.get());
    }
    return items;
}

// One workbook may hold domestic and foreign payees whatever tab is open: the columns of the open tab's
// layout, then those only the other layout has.
Ref<IColumnInfos> ImportColumns(ITaxNsrManager& manager, const std::string& layoutFolder, bool foreign) {
    Ref<IColumnInfos> columns = NewColumnInfos();
    columns->Assign(manager.GetColumnInfos().get());
    Ref<IColumnInfos> other = NewColumnInfos();
    if (!other->Init(layoutFolder + (foreign ? kDomesticLayout : kForeignLayout) + ".dat"))
        return columns;
    for (int i = 0; i < other->GetCount(); ++i)
        if (columns->IndexOfPropName(other->GetItem(i)->GetPropName()) < 0)
            columns->Add(other->GetItem(i).get());
    return columns;
}

// The result columns: a copy of each manager column that a mapping record names, in mapping order.
Ref<IColumnInfos> ResultColumns(IColumnInfos& columns, const std::vector<ui::TExcelColumnInfoRec>& records) {
    Ref<IColumnInfos> out = NewColumnInfos();
    for (const auto& r : records) {
        const int at = columns.IndexOfPropName(r.FieldName);
        if (at < 0)
            continue;
        Ref<IColumnInfo> c = NewColumnInfo();
        c->Assign(columns.GetItem(at).get());
        out->Add(c.get());
    }
    return out;
}

// What the result grid shows of each imported row: the cell texts of the result columns and the row's
// reasons, under the extra values the grid reads.
void FillResultCells(ITaxNsrManager& manager, INsrItems& rows, IColumnInfos& shown) {
    for (int i = 0; i < rows.GetCount(); ++i) {
        Ref<INsrItem> row = rows.GetNsrItem(i);
        nlohmann::json cells = nlohmann::json::array();
        for (int c = 0; c < shown.GetCount(); ++c)
            cells.push_back({{"colId", c},
                             {"value", manager.GetDisplayText(row.get(), shown.GetItem(c)->GetPropName())}});
        row->SetExtValue("ExcelContent", cells.dump());
        nlohmann::json errors = nlohmann::json::array();
        const std::string reason = row->GetErrorInfo() ? row->GetErrorInfo()->GetErrorMsg() : std::string();
        if (!reason.empty())
            errors.push_back({{"propName", ""}, {"rowId", i + 1}, {"errorMsg", reason}});
        row->SetExtValue("ErrorMsg", errors.dump());
    }
}

// "提交数据": of several rows with one document only the last is stored.
int SaveImported(TfrmNsrMgrView& view, IItems* rows) {
    ITaxNsrManager* manager = view.Manager();
    Ref<INsrItems> correct = Query<INsrItems>(rows);
    if (!manager || !correct)
        return -1;
    Ref<INsrItems> list = manager->NewNsrItems();
    for (int i = correct->GetCount() - 1; i >= 0; --i) {
        Ref<INsrItem> row = correct->GetNsrItem(i);
        if (list->FindByDocument(row->GetZZLX(), row->GetZZHM()) == -1)
            list->AddNsrItem(row.get());
    }
    Ref<IProgressView> progress = Progress();
    if (manager->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", progress.get(), 0) != 0) {
        ShowSaveResult("保存结果", manager->GetErrorInfo().get(), "关闭");
        return -1;
    }
    const int domestic = manager->GetSavedDomesticCount();
    const int foreign = manager->GetSavedForeignCount();
    if (domestic > 0 && foreign == 0)
        view.SwitchGroup(0);
    else if (domestic == 0 && foreign > 0)
        view.SwitchGroup(1);
    else
        view.LoadData(true);
    correct->Clear();
    return 0;
}

int RecheckImported(TfrmNsrMgrView& view, const std::string& fileName, IItems* correct,
                    const std::vector<ui::TExcelColumnInfoRec>& mapping, IItems* faulty) {
    ITaxNsrManager* manager = view.Manager();
    Ref<INsrItems> ok = Query<INsrItems>(correct);
    Ref<INsrItems> bad = Query<INsrItems>(faulty);
    if (!manager || !ok || !bad)
        return -1;
    Ref<IProgressView> progress = Progress();
    const int result = manager->ImportNsrItems(fileName, ok.get(), bad.get(), 1, MappingItems(mapping).get(),
                                               progress.get());
    if (result != 0) {
        ShowSaveResult("导入纳税人信息", manager->GetErrorInfo().get(), "关闭");
        return result;
    }
    Ref<IColumnInfos> shown = ResultColumns(
        *ImportColumns(*manager, GetSubAppInfo()->GetColumnInfoPath(), view.GroupKind() == 1), mapping);
    FillResultCells(*manager, *ok, *shown);
    FillResultCells(*manager, *bad, *shown);
    return result;
}

int ExportFaultyRows(TfrmNsrMgrView& view, IItems* faulty) {
    ITaxNsrManager* manager = view.Manager();
    Ref<INsrItems> bad = Query<INsrItems>(faulty);
    if (!manager || !bad)
        return -1;
    std::string month, agentName, agentCode;
    if (Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo())
        month = business->GetSDYF();
    if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
        agentName = agent->GetKJYWRMC();
        agentCode = agent->GetKJYWRBM();
    }
    std::string name = "人员信息错误数据_" + month + "_" + agentName + "(" + agentCode + ")";
    if (!GetUIService()->SaveFileDialog(name, "导出纳税人信息", ".xlsx", kWorkbookFilter))
        return -1;
    name = WithExtension(name, ".xlsx");
    if (!TargetWritable(name))
        return -1;
    Ref<IProgressView> progress = Progress();
    manager->ExportImportErrors(name, bad.get(), nullptr, progress.get());
    ShowSaveResult("导出结果", manager->GetErrorInfo().get(), "关闭");
    return 0;
}

// Sets each column definition's export flag to the grid's visibility of its column for one export, and
// puts the earlier flags back when it ends, whatever way it ends.
class ExportColumnsScope {
  public:
    ExportColumnsScope(IColumnInfos* columns, ui::TVSTGridViewer& grid) : columns_(columns) {
        if (!columns_)
            return;
        std::map<std::string, bool> visible;
        for (int i = 0; i < grid.Columns().Count(); ++i)
            visible[grid.Columns()[i].PropName.toStdString()] = grid.Columns()[i].Visible;
        for (int i = 0; i < columns_->GetCount(); ++i) {
            Ref<IColumnInfo> c = columns_->GetItem(i);
            saved_.push_back(c->GetIsExport());
            const auto at = visible.find(c->GetPropName());
            c->SetIsExport(at != visible.end() && at->second);
        }
    }
    ~ExportColumnsScope() {
        for (size_t i = 0; columns_ && i < saved_.size(); ++i)
            if (Ref<IColumnInfo> c = columns_->GetItem(static_cast<int>(i)))
                c->SetIsExport(saved_[i]);
    }
    ExportColumnsScope(const ExportColumnsScope&) = delete;
    ExportColumnsScope& operator=(const ExportColumnsScope&) = delete;

  private:
    Ref<IColumnInfos> columns_;
    std::vector<bool> saved_;
};

}  // namespace

std::string WithExtension(const std::string& fileName, const std::string& extension) {
    std::string name(Trim(fileName));
    std::string ext = std::filesystem::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == extension ? name : name + extension;
}

void DoImportExcel(TfrmNsrMgrView& view) {
    Guarded("TfrmNsrMgrView", "DoImportExcel", [&view] {
        ITaxNsrManager* manager = view.Manager();
        if (!manager)
            return;
        std::string file;
        if (!GetUIService()->OpenFileDialog(file, "导入Excel文件", 0,
                                            "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx") ||
            file.empty() || !std::filesystem::exists(std::filesystem::u8path(file)))
            return;
        Ref<INsrItems> correct = manager->NewNsrItems();
        Ref<INsrItems> faulty = manager->NewNsrItems();
        correct->SetMode(0);
        faulty->SetMode(0);

        Ref<ISubAppInfo> app = GetSubAppInfo();
        ui::TIniSettingsStore settings(std::filesystem::u8path(app->GetUserConfigPath()) / "ImportRules.ini");
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        ui::ImportContext context{settings, app->GetConfigsPath(), agent ? agent->GetKJYWRID() : 0, {}};
        Ref<IColumnInfos> columns = ImportColumns(*manager, app->GetColumnInfoPath(), view.GroupKind() == 1);
        std::string message;
        std::vector<ui::TExcelColumnInfoRec> mapping;
        if (!ui::GetExcelRoleText(context, file, manager->GetImportTemplateName(), columns.get(),
                                  manager->GetImportTemplateFile(), message, mapping)) {
            if (!message.empty())
                ui::ShowInfoMessage(message);
            return;
        }
        Ref<IProgressView> progress = Progress();
        if (manager->ImportNsrItems(file, correct.get(), faulty.get(), 0, MappingItems(mapping).get(),
                                    progress.get()) != 0) {
            ShowSaveResult("导入纳税人信息", manager->GetErrorInfo().get(), "关闭");
            return;
        }
        Ref<IColumnInfos> shown = ResultColumns(*columns, mapping);
        FillResultCells(*manager, *correct, *shown);
        FillResultCells(*manager, *faulty, *shown);
        Ref<ui::TBaseVSTMgr> correctGrid = ui::CreateBaseVSTMgr(correct.get(), shown.get());
        Ref<ui::TBaseVSTMgr> faultyGrid = ui::CreateBaseVSTMgr(faulty.get(), shown.get());
        ui::ImportResultHandlers handlers;
        handlers.save = [&view](IItems* rows) { return SaveImported(view, rows); };
        handlers.recheck = [&view](const std::string& name, IItems* ok,
                                   const std::vector<ui::TExcelColumnInfoRec>& records,
                                   IItems* bad) { return RecheckImported(view, name, ok, records, bad); };
        handlers.exportFaulty = [&view](IItems* bad, IColumnInfos*) { return ExportFaultyRows(view, bad); };
        delete view.ImportResultView().data();
        view.ImportResultView() =
            ui::ShowImportExcelResult(&view, file, correctGrid, std::move(handlers), mapping, faultyGrid);
    });
}

void DownloadImportTemplate(TfrmNsrMgrView& view) {
    Guarded("TfrmNsrMgrView", "N_ModuleDownloadClick", [&view] {
        ITaxNsrManager* manager = view.Manager();
        if (!manager)
            return;
        const std::filesystem::path source = std::filesystem::u8path(manager->GetImportTemplateFile());
        if (!std::filesystem::exists(source)) {
            ui::ShowInfoMessage(kTemplateMissingText);
            return;
        }
        std::string name = "人员信息.xlsx";
        if (!GetUIService()->SaveFileDialog(name, "保存", ".xlsx", kWorkbookFilter))
            return;
        name = WithExtension(name, ".xlsx");
        if (!TargetWritable(name))
            return;
        std::error_code failed;
        std::filesystem::copy_file(source, std::filesystem::u8path(name),
                                   std::filesystem::copy_options::overwrite_existing, failed);
        if (!failed)
            ui::ShowInfoMessage("人员信息模板下载成功！");
    });
}

void DoExport(TfrmNsrMgrView& view, bool all) {
    Guarded("TfrmNsrMgrView", "DoExport", [&view, all] {
        ITaxNsrManager* manager = view.Manager();
        if (!manager)
            return;
        Ref<INsrItems> payees;
        if (all) {
            payees = manager->GetCurrentNsrItems();
            view.SortStored(payees.get());
        } else {
            const auto selected = view.SelectedPayees();
            if (selected.empty()) {
                ui::ShowInfoMessage("请选择您要导出的纳税人信息。");
                return;
            }
            payees = manager->NewNsrItems();
            for (const auto& p : selected)
                payees->AddNsrItem(p.get());
        }
        std::string name = view.GroupKind() == 0   ? "境内人员信息列表"
                           : view.GroupKind() == 1 ? "境外人员信息列表"
                                                   : "人员信息列表";
        if (!GetUIService()->SaveFileDialog(name, "导出纳税人信息", ".xlsx", ui::kExportFileFilter))
            return;
        const bool text = WithExtension(name, ".txt") == std::string(Trim(name));
        name = WithExtension(name, text ? ".txt" : ".xlsx");
        if (!GetBaseFuncs()->CheckTargetFile(name))
            return;
        Ref<IExportInfo> info = manager->NewExportInfo();
        info->SetFileName(name);
        info->SetExportMode(1);
        info->SetFileType(text ? 0 : 1);
        Ref<IItems> list = info->GetItems();
        list->Clear();
        for (int i = 0; i < payees->GetCount(); ++i)
            list->Add(payees->GetNsrItem(i).get());
        {
            ExportColumnsScope scope(manager->GetColumnInfos().get(), view.Grid());
            Ref<IProgressView> progress = Progress();
            manager->ExportNsrItems(info.get(), progress.get());
        }
        ShowSaveResult("导出结果", manager->GetErrorInfo().get(), "关闭");
    });
}

void InstallImportExport(TNsrListActions& actions) {
    actions.ImportFile = DoImportExcel;
    actions.DownloadTemplate = DownloadImportTemplate;
    actions.ExportSelected = [](TfrmNsrMgrView& view) { DoExport(view, false); };
    actions.ExportAll = [](TfrmNsrMgrView& view) { DoExport(view, true); };
}

}  // namespace kwo::payeescreens
