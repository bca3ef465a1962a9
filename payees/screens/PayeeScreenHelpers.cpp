#include "payees/screens/PayeeScreenHelpers.h"

#include <cctype>
#include <exception>
#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Paths.h"
#include "framework/module/Trace.h"
#include "ui/views/GbkEncoder.h"
#include "ui/views/ViewRoutines.h"

namespace kwo::payeescreens {

QString FormatChoiceList(const QString& list) {
    return ui::AddChooseItem(list);
}

QString FormatChoiceList(const std::string& list) {
    return ui::AddChooseItem(QString::fromStdString(list));
}

namespace {

int ReadPageSize(const std::string& text) {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size())
        throw std::invalid_argument("PageSize: " + text);
    return value;
}

}  // namespace

int GetPayeePageSize() {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    const int system = ReadPageSize(app->ReadSysConfig("SysConfig", "PageSize", "1000"));
    const int user = ReadPageSize(app->ReadUserConfig("SysConfig", "PageSize", "0"));
    return user != 0 ? user : system;
}

void ShowSaveResult(const std::string& title, IErrorInfo* error, const std::string& buttonCaption) {
    ui::ShowErrorInfo(title, error, buttonCaption, TempFolder());
}

void AddOkCancel(ui::Tfrm_DlgBase& dialog, const QString& okCaption, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(okCaption, &dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    cancel = new QPushButton(QStringLiteral("取消"), &dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    dialog.ButtonLayout()->addStretch();
    dialog.ButtonLayout()->addWidget(ok);
    dialog.ButtonLayout()->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

std::string GetFormSignature(QWidget& form) {
    return ui::GetDialogInputText(form);
}

bool CheckExistHZ(const QString& text) {
    TraceEnter("CheckExistHZ");
    bool found = false;
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5) {
            found = true;
            break;
        }
    TraceExit("CheckExistHZ");
    return found;
}

bool CheckExistHZ(const std::string& text) {
    return CheckExistHZ(QString::fromStdString(text));
}

bool IsAlphaNumeric(const std::string& text) {
    if (text.empty())
        return false;
    for (const unsigned char c : text)
        if (!std::isalnum(c) || c >= 0x80)
            return false;
    return true;
}

bool IsMobileNumber(const std::string& text) {
    if (text.size() != 11 || text[0] != '1')
        return false;
    for (const unsigned char c : text)
        if (!std::isdigit(c))
            return false;
    return true;
}

int GbkLength(const std::string& text) {
    ui::TGbkEncoder gbk;
    return static_cast<int>(gbk(text).size());
}

std::optional<QDate> ToQDate(const DateTime& date) {
    if (date.IsEmptyDate())
        return std::nullopt;
    return QDate(date.Year(), date.Month(), date.Day());
}

DateTime FromQDate(const std::optional<QDate>& date) {
    if (!date)
        return DateTime::NoDate();
    return DateTime::FromParts(date->year(), date->month(), date->day()).value_or(DateTime::NoDate());
}

}  // namespace kwo::payeescreens
