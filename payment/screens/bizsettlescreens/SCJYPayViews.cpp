#include "payment/screens/bizsettlescreens/SCJYPayViews.h"

#include <QWidget>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/ModuleAbi.h"
#include "framework/module/Trace.h"
#include "outside/hdxx/HDXXManagerIntf.h"
#include "payment/screens/bizsettlescreens/BizSettleAccess.h"
#include "payment/screens/bizsettlescreens/FrmLSCX.h"
#include "payment/screens/bizsettlescreens/FrmSKJN.h"
#include "payment/screens/bizsettlescreens/FrmYHDJK.h"
#include "payment/screens/bizsettlescreens/FrmYLJK.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/viewentry/ViewEntryAbi.h"

namespace kwo::ui {

namespace {

struct Screen {
    const char* code;
    const char* step;
    QWidget* (*make)();
};

const Screen kScreens[] = {
    {"15-01-00-00", "ShowSKJN", []() -> QWidget* { return new TfrmSKJN; }},
    {"15-02-00-00", "ShowYHDJK", []() -> QWidget* { return new TfrmYHDJK; }},
    {"15-03-00-00", "ShowLSCX", []() -> QWidget* { return new TfrmLSCX; }},
    {"15-04-00-00", "ShowYLJK", []() -> QWidget* { return new TfrmYLJK; }},
};

// The download's message; a result file (code 2) shows the file's text.
void ShowDownloadMessage(IErrorInfo* error) {
    std::string text = error->GetErrorMsg();
    if (text.empty())
        return;
    if (error->GetErrorCode() == 2) {
        std::ifstream in(text, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        text = content.str();
    }
    GetUIService()->ShowResultText(text, "保存;确定", "提示信息");
}

}  // namespace

intptr_t OpenScjyPayView(const char* code) {
    const Screen* screen = nullptr;
    for (const Screen& s : kScreens)
        if (code && std::strcmp(code, s.code) == 0)
            screen = &s;
    if (!screen)
        return -1;
    TraceScope trace(screen->step);
    try {
        IHDXXManager* hdxx = GetHDXXManager();
        const int downloaded = hdxx->DownloadHDXX(GetUIService()->GetProgressView().get());
        Ref<IErrorInfo> error = hdxx->GetErrorInfo();
        ShowDownloadMessage(error.get());
        if (downloaded == -1) {
            TraceError("[HDXXManager.DownloadHDXX]" + error->GetErrorMsg());
            return -1;
        }
        QWidget* view = screen->make();
        return view ? ViewHandle(view) : -1;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

}  // namespace kwo::ui

KWO_EXPORT intptr_t ShowScjyPayTaxReceiptsView(intptr_t, const char* code, const char*) {
    return kwo::ui::OpenScjyPayView(code);
}

KWO_EXPORT size_t InternalViewCodes(char* buffer, size_t capacity) {
    try {
        std::string codes;
        for (const kwo::ui::Screen& s : kwo::ui::kScreens)
            codes += std::string(s.code) + "|";
        return kwo::ui::CopyViewCodes(codes, buffer, capacity);
    } catch (...) {
        return 0;
    }
}

static_assert(std::is_same_v<decltype(&InternalViewCodes), KwoInternalViewCodesFn>);
