#include "declaring/screens/ReliefWorkbooks.h"

#include <filesystem>

#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/records/ServiceTexts.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

std::string ReliefUnmatchedText(int method) {
    return method == 0 ? "未填写减免税额，无需填写减免事项附表" : method == 1 ? kNoExemptNoScheduleText : "";
}

std::string ReliefTargetFile(const std::string& caption, const std::string& proposed) {
    Ref<IUIService> ui = GetUIService();
    std::string file = proposed;
    if (!ui || !ui->SaveFileDialog(file, caption, ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
        return {};
    // The program writes .xlsx workbooks only; the name gets that extension.
    if (!GetBaseFuncs()->CheckExportFileEx(file, ".xlsx"))
        return {};
    if (GetBaseFuncs()->IsFileInUse(file)) {
        ShowInfoMessage(FileInUseText(file));
        return {};
    }
    return file;
}

bool ImportReliefWorkbook(QWidget* view, IKWO_YKYJ_JMSummarys* shown, const TReliefImportOps& ops) {
    Ref<IUIService> ui = GetUIService();
    std::string file;
    if (!ui || !ui->OpenFileDialog(file, "打开", ViewHandle(view), "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx"))
        return false;
    Ref<IKWO_YKYJ_JMSummarys> list(shown);
    if (ops.import(file, list, ui->GetProgressView().get()) == -1) {
        ShowInfoMessage(ops.error()->GetErrorMsg());
        return false;
    }
    Ref<IErrorInfo> result = ops.error();
    if (list->GetCount() == 0) {
        ShowErrorRecord("导入结果", result.get(), "关闭");
        return false;
    }
    int answer = 0;
    if (result->GetErrorCode() == 2) {
        const std::string report = result->GetErrorMsg();
        Ref<IFileHelper> viewer = ui->GetFileHelper();
        answer = viewer ? viewer->ShowFile(report, "结果", ui::kContinueImportButtons) : -1;
        std::error_code ec;
        std::filesystem::remove(report, ec);
    } else {
        answer = ui->ShowResultText(result->GetErrorMsg(), ui::kContinueImportButtons, "结果");
    }
    if (answer != 1)
        return false;
    if (ops.save(list.get(), ui->GetProgressView().get()) != 0) {
        ShowInfoMessage("导入失败");
        return false;
    }
    ShowInfoMessage("导入成功");
    return true;
}

}  // namespace kwo::ui
