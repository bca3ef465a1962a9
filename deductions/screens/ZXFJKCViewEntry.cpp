#include "deductions/screens/ZXFJKCViewEntry.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <filesystem>

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/exchange/ZXFJKCExp.h"
#include "deductions/intf/ZXFJKCCategoryMgrIntf.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/CaVerify.h"
#include "ui/views/PropertyEditLink.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/ViewRoutines.h"
#include "ui/views/ViewServices.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

namespace {

// How the deduction lists show a column of each column type: texts left, figures right, amounts and
// rates with their own display.
struct ColumnLook {
    std::array<int, 3> types;  // -1 fills
    int alignment, sortKind, showKind;
};

constexpr ColumnLook kColumnLooks[] = {
    {{0, 12, -1}, 0, 1, 0}, {{10, -1, -1}, 1, 2, 1}, {{1, 2, 3}, 1, 0, 1},
    {{6, 7, 8}, 1, 0, 2},   {{11, -1, -1}, 0, 1, 3},
};

}  // namespace

TVSTColumn* AddColumnFromColumnInfo(TVSTGridViewer& grid, IColumnInfo& info) {
    TVSTColumn* c = TVstUtils::AddPlainColumn(grid, info);
    c->NotImport = true;
    const int type = info.GetColumnType();
    for (const ColumnLook& look : kColumnLooks)
        if (std::find(look.types.begin(), look.types.end(), type) != look.types.end()) {
            c->Alignment = look.alignment;
            c->SortKind = look.sortKind;
            c->ShowKind = look.showKind;
        }
    // The work number sorts as a number.
    if ((type == 0 || type == 12) && c->PropName == QLatin1String("GH"))
        c->SortKind = 2;
    return c;
}

QStringList GetExcelFileList(const QString& folder) {
    QStringList files;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        const QString name = entry.fileName();
        if (name.contains(QLatin1String("~$")))
            continue;
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? QString() : name.mid(dot);
        if (extension == QLatin1String(".xlsx") || extension == QLatin1String(".xls"))
            files << dir.filePath(name);
    }
    return files;
}

bool SetDatePropValue(QWidget* control, IBusinessObject* record, const std::string& prop, int mode) {
    try {
        auto* edit = qobject_cast<TWendrixDateEdit*>(control);
        if (!edit || !record)
            return false;
        // The cell editors' month widening: 8 to the first day, 9 to the last.
        const int kind = mode == 0 ? 8 : mode == 1 ? 9 : 0;
        std::string text = TPropertyEditLink::EditedText(kind, edit->text()).toStdString();
        if (record->GetPropTextByName(prop) == text)
            return false;
        if (text.empty())
            text = "0100-01-01";
        return record->SetPropTextByName(prop, text);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_ZXFJKCZNJYEdit.SetDatePropValue]") + e.what());
        return false;
    }
}

bool CheckZXFJKCExportFileExists(const std::string& folder, INsrItem* payee, std::string& question) {
    if (!payee)
        return false;
    const std::filesystem::path file =
        std::filesystem::path(folder) / ZXFJKCExportFileName(payee->GetXM(), payee->GetZZHM());
    if (!std::filesystem::exists(file))
        return false;
    question = kOverwriteFileQuestion;
    return true;
}

std::string GetCJLYName(const std::string& cjly) {
    return cjly == "0" ? "纳税人" : cjly == "1" ? "扣缴义务人" : std::string();
}

void ShowZXFJKCError(const std::string& caption, IErrorInfo* error, const std::string& button) {
    if (!error)
        return;
    std::filesystem::path temp;
    try {
        if (Ref<ISubAppInfo> app = GetSubAppInfo())
            temp = app->GetTempPath();
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowZXFJKCError]") + e.what());
    }
    ShowErrorInfo(caption, error, button, temp);
}

namespace {

Ref<IProgressView> Progress() {
    Ref<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : Ref<IProgressView>();
}

}  // namespace

int ShowXiaZZxfjkc() {
    TraceScope trace("ShowXiaZZxfjkc");
    int result = -1;
    try {
        if (!CurrentAgentCaAccepted())
            return result;
        auto& category = RequireService<IKWO_ZXFJKC_CategoryManager>(kDeductionManagerUnavailableText);
        result = category.DownLoadZXFJKXInfo_BC("", Progress().get());
        // The service's record says what was downloaded, or why not.
        ShowZXFJKCError("下载结果", category.GetErrorInfo().get(), "关闭");
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowXiaZZxfjkc]") + e.what());
    }
    return result;
}

bool DownloadAllZXFJKC(QWidget* item) {
    TraceScope trace("DownloadAllZXFJKC");
    if (item)
        item->setEnabled(false);
    const bool ok = ShowXiaZZxfjkc() == 0;
    if (item)
        item->setEnabled(true);
    return ok;
}

bool DownloadChosenPayees(INsrItems* payees) {
    if (!CurrentAgentCaAccepted())
        return false;
    auto& category = RequireService<IKWO_ZXFJKC_CategoryManager>(kDeductionManagerUnavailableText);
    const bool ok = category.DownLoadZXFJKXInfoByNsrItems(payees, "", Progress().get()) == 0;
    ShowZXFJKCError("下载结果", category.GetErrorInfo().get(), "关闭");
    return ok;
}

int DeclareInfo(const std::string& caption, IKWO_ZXFJKC_Manager* manager, TVSTGridViewer& grid) {
    TraceScope trace("DeclareInfo");
    int result = -1;
    try {
        if (!manager)
            return result;
        Ref<IUIService> ui = GetUIService();
        if (!ui)
            return result;
        Ref<IKWO_ZXFJKC_SBZBItems> heads = manager->NewSBZBItems();
        auto take = [&heads](IInterface* row) {
            Ref<IKWO_ZXFJKC_SBZB> head = Query<IKWO_ZXFJKC_SBZB>(row);
            if (head && (head->GetSBBZ() == 0 || head->GetSBBZ() == 3))
                heads->AddSBZB(head.get());
        };
        const std::vector<IInterface*> selected = grid.GetSelectedList();
        if (!selected.empty()) {
            for (IInterface* row : selected)
                take(row);
            if (heads->GetCount() == 0) {
                ui->ShowInfo("当前选择的信息无需报送。");
                return result;
            }
            char question[96];
            std::snprintf(question, sizeof question, "是否对选择的[%d]条信息进行报送？", heads->GetCount());
            if (!ui->ShowConfirm(question))
                return result;
        } else {
            for (const Ref<IInterface>& row : grid.DataList())
                take(row.get());
            if (heads->GetCount() == 0) {
                ui->ShowInfo("当前无待报送记录，无需报送。");
                return result;
            }
            if (!ui->ShowConfirm("是否对所有待报送的信息进行报送？"))
                return result;
        }
        Ref<IKWO_ZXFJKC_SBZBItems> passed;
        if (manager->VerifyBeforeDeclare(heads.get(), passed, ui->GetProgressView().get()) != 0) {
            ui->ShowResultText(manager->GetErrorInfo()->GetErrorMsg(), "保存;关闭", "结果");
            return result;
        }
        if (!passed || passed->GetCount() == 0 || !CurrentAgentCaAccepted())
            return result;
        Ref<ICAManager> ca = GetCAManager();
        std::string message;
        if (!ca || !ca->CheckToken(ui->GetProgressView().get(), message)) {
            ui->ShowInfo(message);
            return result;
        }
        if (manager->Declare(passed.get(), ui->GetProgressView().get()))
            ui->ShowInfo("报送成功，请稍后获取反馈。");
        else
            ShowZXFJKCError(caption + "报送出错", manager->GetErrorInfo().get(), "关闭");
        result = 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[DeclareInfo]") + e.what());
    }
    return result;
}

}  // namespace kwo::ui
