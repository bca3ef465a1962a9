#include "withholding/screens/ExecuteYKYJFunction.h"

#include <QApplication>
#include <exception>
#include <map>

#include "framework/core/ParamText.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "ui/viewentry/MenuSelect.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/SelectReport.h"
#include "withholding/screens/YKYJCalcTax.h"
#include "withholding/screens/YKYJReportDeclare.h"

namespace kwo::ykyjscreens {

namespace {

struct Step {
    std::string traceName;
    StepCreator create;
    QPointer<QWidget> instance;  // the one live screen of the kind
};

// A choice screen's clicks open their steps in the screen's own panel.
StepOpener OpenerIn(intptr_t host, QWidget* panel) {
    return [host, panel = QPointer<QWidget>(panel)](const std::string& params) {
        ShowYKYJStep(host, panel, params);
    };
}

std::map<std::string, Step>& Steps() {
    static std::map<std::string, Step> steps = [] {
        std::map<std::string, Step> s;
        s["06-02-00-00"] = {
            "ShowSelectReport",
            [](intptr_t host, QWidget* panel, const std::string&) {
                return static_cast<QWidget*>(new Tfrm_SelectSDXM(panel, OpenerIn(host, panel)));
            },
            {}};
        s["06-03-00-00"] = {
            "ShowSelectReport",
            [](intptr_t host, QWidget* panel, const std::string&) {
                return static_cast<QWidget*>(new Tfrm_SelectFuB(panel, OpenerIn(host, panel)));
            },
            {}};
        s["06-04-00-00"] = {"ShowCalcTaxInfo", ShowCalcTaxInfo, {}};
        s["06-05-00-00"] = {"ShowReportDeclare", ShowReportDeclare, {}};
        return s;
    }();
    return steps;
}

bool HandedToFrame(const std::string& code) {
    return code == "06-02-01-00" || code == "06-03-01-00" || code == "06-03-02-00" || code == "06-03-03-00";
}

}  // namespace

void RegisterStepCreator(const std::string& code, const std::string& traceName, StepCreator creator) {
    Steps()[code] = {traceName, std::move(creator), {}};
}

QWidget* StepInstance(const std::string& code) {
    auto it = Steps().find(code);
    return it == Steps().end() ? nullptr : it->second.instance.data();
}

intptr_t ShowYKYJStep(intptr_t host, QWidget* panel, const std::string& params) {
    if (!panel) {
        TraceError("主界面不存在");
        return ui::kNoView;
    }
    const std::string code = GetParamValue(params, "Code");
    if (code == "06-02-01-00") {
        CallFunc(GetParamValue(params, "NbFuncCode"), params);
        return ui::kNoView;
    }
    if (HandedToFrame(code)) {
        CallFunc(code, params);
        return ui::kNoView;
    }
    auto it = Steps().find(code);
    if (it == Steps().end())
        return ui::kNoView;
    Step& step = it->second;
    try {
        delete step.instance.data();
        QWidget* screen = step.create(host, panel, params);
        if (!screen)
            return ui::kNoView;
        step.instance = screen;
        screen->setParent(panel);
        screen->setGeometry(panel->rect());
        // One step on the panel at a time, and opaque: a message the new step shows while it opens
        // must not find the last step painted through it.
        for (auto& [other, kept] : Steps())
            if (kept.instance && kept.instance != screen && kept.instance->parentWidget() == panel)
                kept.instance->hide();
        screen->setAutoFillBackground(true);
        screen->show();
        return ui::ViewHandle(screen);
    } catch (const std::exception& e) {
        TraceError("[" + step.traceName + "]" + e.what());
        return ui::kNoView;
    }
}

void CallFunc(const std::string& code, const std::string& params) {
    try {
        std::string key = "300-" + code;
        if (IServiceFactory* factory = GetServiceFactory()) {
            if (Ref<IMenuManager> menus = factory->Find<IMenuManager>()) {
                // Screens without a menu entry of their own (the fill lists) go to the frame by their
                // function code, which the frame opens directly.
                MenuEntry entry;
                key = menus->FindEntry(key, entry) ? menus->GetMenuCode(key) : code;
            }
        }
        std::string answer = params;
        if (!ui::SelectMenu(key, answer))
            ShowInfo(GetParamValue(answer, "ExecuteMsg"));
    } catch (const std::exception& e) {
        TraceError(std::string("[ExecuteYKYJFunction.CallFunc]") + e.what());
    }
}

}  // namespace kwo::ykyjscreens
