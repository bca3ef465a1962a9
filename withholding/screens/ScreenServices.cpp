#include "withholding/screens/ScreenServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/CaVerify.h"
#include "ui/views/ViewRoutines.h"

namespace kwo::ykyjscreens {

Ref<IKWO_YKYJ_CategoryManager> Category() {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory) {
        TraceError("[ykyjscreens.Category]: no service library");
        return {};
    }
    Ref<IKWO_YKYJ_CategoryManager> category = factory->Find<IKWO_YKYJ_CategoryManager>();
    if (!category)
        category = factory->Create<IKWO_YKYJ_CategoryManager>();
    if (!category)
        TraceError("[ykyjscreens.Category]: " + factory->GetLastErrorText());
    return category;
}

std::string IncomeMonth() {
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    Ref<IYKYJDeclareManager> declare = category ? category->GetDeclareManager() : Ref<IYKYJDeclareManager>();
    return declare ? declare->GetSDYF() : std::string();
}

bool MonthDeclared() {
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    Ref<IYKYJDeclareManager> declare = category ? category->GetDeclareManager() : Ref<IYKYJDeclareManager>();
    if (!declare)
        return false;
    Ref<IKWO_DeclareInfo> info = declare->GetCurrentDeclareInfo();
    return info && info->GetSBBZ() == 2;
}

void ShowInfo(const std::string& message) {
    if (Ref<IUIService> ui = GetUIService())
        ui->ShowInfo(message);
}

bool AskConfirm(const std::string& question) {
    Ref<IUIService> ui = GetUIService();
    return ui && ui->ShowConfirm(question);
}

bool TellSaveFailed(const std::string& message, bool adding) {
    if (Ref<IUIService> ui = GetUIService())
        ui->ShowResultText(message, "关闭", adding ? "新增报表" : "修改报表");
    return false;
}

void TellSaved(bool update, IKWO_YKYJ_TaxItem* source, IKWO_YKYJ_TaxItem* row,
               const std::function<void(int update)>& onSaved) {
    ui::TellRowSaved(update, source, row, [&onSaved](bool updated) {
        if (onSaved)
            onSaved(updated ? 1 : 0);
    });
}

bool VerifyIdentity(IProgressView* progress) {
    ui::CaVerifyContext context = ui::CurrentAgentCaContext();
    if (!ui::DoCaVerify(context))
        return false;
    Ref<ICAManager> ca = GetCAManager();
    std::string message;
    if (ca && !ca->CheckToken(progress, message)) {
        ShowInfo(message);
        return false;
    }
    return true;
}

void CombineErrorInfo(IErrorInfo* combined, IErrorInfo* next) {
    try {
        auto readGbk = [](const std::string& file) {
            const std::string bytes = LoadStringFromFile(file);
            return GbkToUtf8(bytes).value_or(bytes);
        };
        std::error_code ec;
        const std::string previous = combined->GetErrorCode() == 2 ? combined->GetErrorMsg() : std::string();
        std::string text =
            !previous.empty() && std::filesystem::exists(previous, ec) ? readGbk(previous) : "";
        if (!text.empty())
            text += "\r\n";
        if (next->GetErrorCode() == 2 && std::filesystem::exists(next->GetErrorMsg(), ec)) {
            text += readGbk(next->GetErrorMsg());
            std::filesystem::remove(next->GetErrorMsg(), ec);
        } else {
            text += next->GetErrorMsg();
        }
        if (text.empty())
            text = "删除成功。";
        const std::string file = previous.empty() ? GetBaseFuncs()->GetTempFileName(".~tmp") : previous;
        SaveStringToFile(Utf8ToGbk(text).value_or(text), file);
        combined->SetError(2, file);
    } catch (const std::exception& e) {
        TraceError(std::string("[CombineErrorInfo]") + e.what());
    }
}

QString FillStatusText(int status) {
    switch (status) {
        case 1:
            return QStringLiteral("未填写");
        case 2:
            return QStringLiteral("已填写");
        case 3:
            return QStringLiteral("待完善");
        case 4:
            return QStringLiteral("无需填写");
        default:
            return QStringLiteral("全部");
    }
}

void PostRefreshMain(intptr_t mainView) {
    QWidget* view = ui::ViewFromHandle(mainView);
    if (!view || !QApplication::allWidgets().contains(view))
        return;
    QCoreApplication::postEvent(view, new RefreshMainEvent);
}

namespace {
std::function<void(const std::string&)>& FolderOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}
}  // namespace

void SetFolderOpener(std::function<void(const std::string& folder)> opener) {
    FolderOpener() = std::move(opener);
}

void OpenFolderOf(const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (FolderOpener())
        FolderOpener()(folder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

std::string WithWorkbookSuffix(std::string name) {
    std::string tail = name.size() >= 5 ? name.substr(name.size() - 5) : std::string();
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".xlsx" ? name : name + ".xlsx";
}

}  // namespace kwo::ykyjscreens
