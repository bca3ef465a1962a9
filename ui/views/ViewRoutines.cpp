#include "ui/views/ViewRoutines.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/module/Trace.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/KWORadioButton.h"
#include "ui/views/VertListControl.h"
#include "ui/views/ViewServices.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

QString AddChooseItem(const QString& items) {
    if (items.trimmed().isEmpty())
        return QStringLiteral("－请选择－");
    return QStringLiteral("－请选择－\r\n") + items;
}

void ShowErrorInfo(const std::string& caption, IErrorInfo* error, const std::string& buttonText,
                   const std::filesystem::path& tempFolder) {
    if (!error)
        return;
    const std::string message = error->GetErrorMsg();
    if (message.empty())
        return;
    if (error->GetErrorCode() != 2) {
        ShowInfoMessage(message);
        return;
    }
    if (auto ui = GetUIService())
        if (auto helper = ui->GetFileHelper())
            helper->ShowFile(message, caption, buttonText);
    RemoveFileInside(message, tempFolder);
}

bool RemoveFileInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    if (folder.empty())
        return false;
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(file, ec);
    const auto inside = std::filesystem::weakly_canonical(folder, ec);
    const auto rel = canonical.lexically_relative(inside);
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative() &&
           std::filesystem::remove(canonical, ec);
}

std::string GetDialogInputText(QWidget& dialog) {
    std::string out;
    for (QObject* o : dialog.findChildren<QObject*>()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isVisibleTo(&dialog))
            continue;
        if (auto* date = qobject_cast<TWendrixDateEdit*>(w))
            out += date->Date() ? date->Date()->toString(QStringLiteral("yyyyMMdd")).toStdString()
                                : std::string();
        else if (auto* edit = qobject_cast<TKWOEdit*>(w))
            out += edit->text().toStdString();
        else if (auto* combo = qobject_cast<TKWOComboBox*>(w))
            out += combo->currentText().toStdString();
        else if (auto* search = qobject_cast<TIntelligentSearch*>(w))
            out += search->Text().toStdString();
        else if (auto* check = qobject_cast<TKWOCheckBox*>(w))
            out += check->isChecked() ? "是" : "否";
        else if (auto* radio = qobject_cast<TKWORadioButton*>(w))
            out += radio->isChecked() ? "是" : "否";
        else if (auto* picker = qobject_cast<TVertListControl*>(w))
            for (int level = 1; level <= TFrmVertListControl::kLevels; ++level)
                out += picker->ListName(level).toStdString();
        else if (auto* label = qobject_cast<QLabel*>(w);
                 label && label->objectName().startsWith(QStringLiteral("lb"), Qt::CaseInsensitive))
            out += label->text().toStdString();
    }
    return out;
}

int ShowJSONResultMessage(const std::string& title, const std::string& json) {
    if (json.empty())
        return -1;
    try {
        const auto list = nlohmann::json::parse(json);
        std::string message;
        bool errors = false;
        for (const auto& e : list) {
            if (e.value("Type", std::string()) == "Hint")
                continue;
            errors = true;
            if (!message.empty())
                message += "\r\n";
            message += "【" + title + "】编辑错误:" + e.value("ErrorMsg", std::string());
        }
        ShowInfoMessage(message);
        return errors ? -1 : 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowJSONResultMessage]") + e.what());
        return -1;
    }
}

namespace {
bool Step(QAbstractItemView& view, int delta) {
    const QModelIndex current = view.currentIndex();
    if (!current.isValid())
        return VSTHasFirstNode(view);
    const QModelIndex next = current.sibling(current.row() + delta, std::max(0, current.column()));
    if (!next.isValid())
        return false;
    view.clearSelection();
    view.setCurrentIndex(next);
    view.selectionModel()->select(next, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.setFocus();
    return next.sibling(next.row() + delta, next.column()).isValid();
}
}  // namespace

bool VSTHasFirstNode(QAbstractItemView& view) {
    if (!view.model() || view.model()->rowCount() == 0)
        return false;
    const QModelIndex first = view.model()->index(0, 0);
    view.clearSelection();
    view.setCurrentIndex(first);
    view.selectionModel()->select(first, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.scrollTo(first);
    view.setFocus();
    return true;
}

bool VSTSelectNextNode(QAbstractItemView& view) {
    return Step(view, 1);
}

bool VSTSelectPrevNode(QAbstractItemView& view) {
    return Step(view, -1);
}

void BuildPopRecList(TPopRecList& list, const QMenu& menu, TPopControl& control) {
    for (QAction* item : menu.actions()) {
        if (item->isSeparator())
            continue;
        TPopRec rec{item->text(), item->objectName(), item->isVisible(), item->isEnabled()};
        control.AddItem(rec);
        list.push_back(std::move(rec));
    }
}

void FreePopRecList(TPopRecList& list) {
    while (!list.empty())
        list.pop_back();
    list.shrink_to_fit();
}

bool RunMenuItemByName(QWidget& form, const TPopRec& rec) {
    if (rec.CommandName.isEmpty())
        return false;
    for (QAction* item : form.findChildren<QAction*>()) {
        if (item->objectName() != rec.CommandName)
            continue;
        item->trigger();
        return true;
    }
    return false;
}

TPopControl* NewMenuPopControl(const QString& caption, const QMenu& menu, TPopRecList& list, QWidget& form,
                               QWidget* parent) {
    auto* control = new TPopControl(parent);
    control->SetText(caption);
    control->SetButtonKind(TButtonKind::bkUnUsually);
    // Room for the caption and the arrow at the right.
    control->setFixedSize(std::max(80, control->fontMetrics().horizontalAdvance(caption) + 44), 30);
    QPointer<QWidget> owner(&form);
    control->OnPopSelect = [owner](TPopControl&, const TPopRec& rec) {
        if (owner)
            RunMenuItemByName(*owner, rec);
    };
    BuildPopRecList(list, menu, *control);
    return control;
}

}  // namespace kwo::ui
