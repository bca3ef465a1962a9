#pragma once
// The step dispatcher of the withholding main view and the hand-over of a function code to the frame.
//
// A step screen is created inside a panel of the main view, filling it; one instance of each step kind
// lives module-wide, and opening a step again frees the previous one first. The steps whose screens
// live in other units register their creator here (RegisterStepCreator), so the dispatcher stays open
// for them.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

namespace kwo::ykyjscreens {

// Makes the screen of one step as a child of `panel`; may throw.
using StepCreator = std::function<QWidget*(intptr_t host, QWidget* panel, const std::string& params)>;

// The screen made for "Code" = `code` (replacing any creator registered before for it). Registered by
// default: "06-02-00-00" the income item choice, "06-03-00-00" the attached-schedule choice,
// "06-04-00-00" the tax calculation, "06-05-00-00" the declaration.
void RegisterStepCreator(const std::string& code, const std::string& traceName, StepCreator creator);

// The window handle of the step screen, or -1 (no panel: traced "主界面不存在"; a code handed to the
// frame, an unknown code, a creator that threw: traced as "[name]" + reason).
intptr_t ShowYKYJStep(intptr_t host, QWidget* panel, const std::string& params);

// The live screen of a step kind, null when none.
QWidget* StepInstance(const std::string& code);

// Asks the frame for the screen of `code` through the menu manager's key of "300-" + code (the code
// itself when the menu has no such entry) and the platform bridge's menu selection; a refused selection
// shows what the frame left under "ExecuteMsg".
void CallFunc(const std::string& code, const std::string& params);

}  // namespace kwo::ykyjscreens
