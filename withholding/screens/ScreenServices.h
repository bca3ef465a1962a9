#pragma once
// What every withholding screen reaches alike: the category manager of the withholding module (made by
// the module that registered it, so that the screens and the services share one set of managers), the
// user-interface service, the fill-status texts and the refresh message of the main view.

#include <QEvent>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "declaring/screens/DeclareRoutines.h"
#include "framework/core/Amount.h"
#include "framework/records/ErrorInfo.h"
#include "ui/views/FrmDlgBase.h"
#include "withholding/items/CategoryManager.h"

namespace kwo::ykyjscreens {

// The withholding module's facade; null (traced) when no module registered it.
Ref<IKWO_YKYJ_CategoryManager> Category();
// The declaration manager's month and whether it is declared (SBBZ 2).
std::string IncomeMonth();
bool MonthDeclared();
// "yyyyMM" as "yyyy年MM月": the declaring screens' own.
using ui::MonthCaption;

// Information box, question (true for its confirmation) through the user-interface service.
void ShowInfo(const std::string& message);
bool AskConfirm(const std::string& question);
// An editor's save told to the clerk. A failure in the result window titled "新增报表" (when adding) or
// "修改报表"; false for the editor to return. A success as "修改成功！" after the list's row (`source`, when
// the editor came from one) took the edited values of `row`, or as "新增成功！"; `onSaved` then hears 1
// or 0.
bool TellSaveFailed(const std::string& message, bool adding);
void TellSaved(bool update, IKWO_YKYJ_TaxItem* source, IKWO_YKYJ_TaxItem* row,
               const std::function<void(int update)>& onSaved);
// The agent's certificate (when it signs with one) and the bureau's token, before the bureau is asked;
// false after the reason was shown.
bool VerifyIdentity(IProgressView* progress);

// A service's error record in the result window (code 2: the named result file) or the information box.
using ui::ShowErrorRecord;
// Adds a save's result to the combined result of several saves: the text of its result file (code 2,
// the file then deleted) or its message, on a line of its own. The combined record ends as code 2 with
// the name of one temporary GBK file holding every text so far ("删除成功。" when all were empty).
void CombineErrorInfo(IErrorInfo* combined, IErrorInfo* next);

// Buttons of these captions, centred in the dialog's button bar, that Enter never presses by itself.
using ui::AddBarButtons;

// 1 "未填写", 2 "已填写", 3 "待完善", 4 "无需填写", anything else "全部".
QString FillStatusText(int status);

// The main view's refresh message: posted (never sent) so that the screen that changed data finishes
// first. The handle is checked against the live widgets before it is used.
inline constexpr int CONST_UI_MSG_RefreshMain = 35225;
class RefreshMainEvent : public QEvent {
  public:
    RefreshMainEvent() : QEvent(static_cast<QEvent::Type>(CONST_UI_MSG_RefreshMain)) {}
};
void PostRefreshMain(intptr_t mainView);

// Shows the folder of a file the clerk saved (the desktop's file manager); tests put their own opener.
void OpenFolderOf(const std::string& file);
void SetFolderOpener(std::function<void(const std::string& folder)> opener);

// ".xlsx" unless the name already ends so, in any case.
std::string WithWorkbookSuffix(std::string name);

}  // namespace kwo::ykyjscreens
