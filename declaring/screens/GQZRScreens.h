#pragma once
// The equity-transfer form's two screens as a declaring module's view centre opens them: the form's
// list and the editor of one of its records. The module describes itself by its screen source (its
// manager, month, declared state and how the list asks the frame for the editor); the openers are the
// same for every module.

#include <QWidget>
#include <memory>
#include <string>

#include "declaring/screens/GQZRScreenSource.h"

namespace kwo::ui {

// The form's list; opened from the menu rather than from the declaration view, the month's records
// are loaded first. Null (the view centre then answers -1) when the manager cannot be had: its
// failure is logged under "[ShowGQZRFB]" and shown.
QWidget* ShowGQZRFB(const std::shared_ptr<IGQZRScreenSource>& source);

// The editor of the record "GQZRWYID" for the window "PreHandle" of the parameter text. Null, with
// "ShowGQZRFBEditor 参数【…】异常" logged, without both; null, with "ShowGQZRFBEditor 唯一ID【…】无对应的
// 记录。" logged, when the manager holds no such record.
QWidget* ShowGQZRFBEditor(const std::shared_ptr<IGQZRScreenSource>& source, const std::string& params);

// The parameter text by which the form's list asks the frame for the editor of a record: the record's
// "GQZRWYID" and the list as "PreHandle", the window the editor reports to when it closes.
std::string GQZREditorParams(const std::string& gqzrwyid, QWidget* caller);

}  // namespace kwo::ui
