#pragma once
// What the payee screens share: the choice-list text with its placeholder, the payee list's page size,
// showing a payee manager's result, the plain button pair of their dialogs, the signature of a form's inputs,
// and the text checks of payee input.

#include <QDate>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <exception>
#include <optional>
#include <string>

#include "framework/core/DateTime.h"
#include "framework/module/Trace.h"
#include "framework/records/ErrorInfo.h"
#include "ui/views/FrmDlgBase.h"

namespace kwo::payeescreens {

// The first entry of most choice lists and the default text of search boxes and pickers.
inline const QString kChoosePrompt = QStringLiteral("－请选择－");

// "－请选择－" + CR/LF + the list, or the placeholder alone for a blank list.
QString FormatChoiceList(const QString& list);
QString FormatChoiceList(const std::string& list);

// The user's page size ("SysConfig", "PageSize") unless it is 0 or missing, else the installation's,
// 1000 when both are missing. Throws std::invalid_argument for a value that is no integer.
int GetPayeePageSize();

// A payee manager's result: code 2 shows the named result file (then deleted, when it is one of the
// client's own), any other code a non-empty message in an information box.
void ShowSaveResult(const std::string& title, IErrorInfo* error, const std::string& buttonCaption);

// The plain buttons `okCaption` (object btnOK) and "取消" (btnCancel) at the right of a dialog's
// button bar; "取消" closes the dialog as cancelled, what the first does is the dialog's.
void AddOkCancel(ui::Tfrm_DlgBase& dialog, const QString& okCaption, QPushButton*& ok, QPushButton*& cancel);

// The text of the form's visible inputs, compared to tell whether the user changed anything.
std::string GetFormSignature(QWidget& form);

// True when the text holds a Chinese character of the basic block (U+4E00 to U+9FA5).
bool CheckExistHZ(const QString& text);
bool CheckExistHZ(const std::string& text);

// Only digits and Latin letters (and not empty).
bool IsAlphaNumeric(const std::string& text);
// Eleven digits starting with 1.
bool IsMobileNumber(const std::string& text);

// The bureau's length of a text: bytes of its GBK form.
int GbkLength(const std::string& text);

// Texts between the records (UTF-8) and the controls; a control's text is trimmed.
inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string S(const QString& text) {
    return text.trimmed().toStdString();
}
// A record's date in a date edit (nothing for no date) and back.
std::optional<QDate> ToQDate(const DateTime& date);
DateTime FromQDate(const std::optional<QDate>& date);

// Runs a handler of a screen: an exception is logged as "[Class.Method]reason" and swallowed, so that
// the screen stays as far as the handler got.
template <class F>
void Guarded(const char* className, const char* method, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        TraceError(std::string("[") + className + "." + method + "]" + e.what());
    }
}

}  // namespace kwo::payeescreens
