#pragma once
// What the payment screens share: the module's cached payment service, the service's report shown as
// the screens show reports, and the texts of months, amounts and dates in their cells.

#include <QString>
#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/records/ErrorInfo.h"
#include "outside/ravelin/ProgressViewIntf.h"
#include "payment/settlecore/TaxPayR7ManagerIntf.h"

namespace kwo::ui {

// The payment service, found in the service factory or created and registered; null (logged under
// "[TaxPayR7Manager]" with "创建薪酬通知管理接口失败！") when neither works.
ITaxPayR7Manager* GetTaxPayR7Manager();
// The user-interface service's progress view.
Ref<IProgressView> ScreenProgress();
// A result file (code 2) in the text window, then deleted; any other non-empty message in a box.
void ShowResultInfo(const std::string& caption, IErrorInfo* error, const std::string& button);
void ShowInfo(const std::string& message);
bool AskConfirm(const std::string& question);

// "yyyy年MM月" of "yyyyMM".
QString MonthText(const std::string& sdyf);
QString MoneyText(Amount value);
QString DayText(DateTime value);
QString Utf8(const std::string& text);

// The export file chosen in the save dialog with ".xlsx" (the workbooks written) appended when its
// extension is another; empty when the dialog was cancelled, the file is in use (said) or the name is
// refused.
std::string AskExportFile(const std::string& caption, const std::string& proposed);

}  // namespace kwo::ui
