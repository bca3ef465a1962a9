#include "outside/fenwick/QtPresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "outside/fenwick/GuiThread.h"
#include "outside/fenwick/QtProgressView.h"
#include "ui/kit/FileChooser.h"

namespace kwo::fenwick {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QStringList Buttons(const std::string& buttons) {
    return buttons.empty() ? QStringList() : Q(buttons).split(u';');
}

// A message box whose buttons are numbered from 1 in the order given; closing it answers `closed`.
UIAnswer AskBox(QWidget* owner, QMessageBox::Icon icon, const UIRequest& r, const QStringList& captions,
                int closed, const QString& tickBox = {}) {
    QMessageBox box(icon, Q(r.caption), Q(r.text), QMessageBox::NoButton, owner);
    std::vector<QAbstractButton*> buttons;
    for (const QString& caption : captions)
        buttons.push_back(box.addButton(caption, QMessageBox::AcceptRole));
    if (!buttons.empty())
        box.setEscapeButton(buttons.back());
    QCheckBox* tick = nullptr;
    if (!tickBox.isEmpty()) {
        tick = new QCheckBox(tickBox, &box);
        box.setCheckBox(tick);
    }
    box.exec();
    UIAnswer a;
    a.button = closed;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            a.button = static_cast<int>(i) + 1;
    a.checked = tick && tick->isChecked();
    return a;
}

// The result window: the text, read only, with the request's buttons below.
UIAnswer ShowTextWindow(QWidget* owner, const UIRequest& r, const QString& fallbackTitle) {
    QDialog dialog(owner);
    dialog.setWindowTitle(r.caption.empty() ? fallbackTitle : Q(r.caption));
    dialog.resize(640, 420);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(Q(r.text), &dialog);
    text->setReadOnly(true);
    layout->addWidget(text);
    auto* box = new QDialogButtonBox(&dialog);
    QStringList captions = Buttons(r.buttons);
    if (captions.isEmpty())
        captions << QStringLiteral("确定");
    int pressed = -1;
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton* b = box->addButton(captions[i], QDialogButtonBox::ActionRole);
        QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, &pressed, i] {
            pressed = i + 1;
            dialog.accept();
        });
    }
    layout->addWidget(box);
    dialog.exec();
    UIAnswer a;
    a.button = pressed;
    return a;
}

UIAnswer Chosen(const QString& value) {
    UIAnswer a;
    if (!value.isEmpty()) {
        a.button = 1;
        a.value = value.toStdString();
    }
    return a;
}

}  // namespace

QString QtFileFilter(const std::string& filter) {
    const QStringList parts = Q(filter).split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    if (filters.isEmpty() && !parts.isEmpty() && !parts.front().isEmpty())
        filters << parts.front();  // a bare pattern
    return filters.join(QStringLiteral(";;"));
}

TQtPresenter::TQtPresenter(QWidget* frame) : frame_(frame) {}

UIAnswer TQtPresenter::Present(const UIRequest& request) {
    return InGuiThread([&] { return PresentHere(request); });
}

Ref<IProgressView> TQtPresenter::NewProgressView() {
    return Ref<IProgressView>(new TQtProgressView(frame_));
}

QWidget* TQtPresenter::Owner(intptr_t handle) const {
    auto* widget = reinterpret_cast<QWidget*>(handle);
    if (handle != 0 && handle != -1 && QApplication::allWidgets().contains(widget))
        return widget->window();
    return frame_;
}

UIAnswer TQtPresenter::PresentHere(const UIRequest& r) {
    QWidget* owner = Owner(r.owner);
    const QString ok = QStringLiteral("确定");
    const QStringList yesNo{QStringLiteral("是"), QStringLiteral("否")};
    switch (r.kind) {
        case UIKind::Info:
            return AskBox(owner, QMessageBox::Information, r, {ok}, 0);
        case UIKind::Warning:
            return AskBox(owner, QMessageBox::Warning, r, {ok}, 0);
        case UIKind::Error:
            return AskBox(owner, QMessageBox::Critical, r, {ok}, 0);
        case UIKind::InfoEx:
            return AskBox(owner, QMessageBox::Information, r, {ok}, 0, Q(r.buttons));
        case UIKind::Remind:
            return AskBox(owner, QMessageBox::Information, r, {r.buttons.empty() ? ok : Q(r.buttons)}, 0);
        case UIKind::Confirm:
            return AskBox(owner, QMessageBox::Question, r, yesNo, 2);
        case UIKind::ConfirmEx:
            return AskBox(owner, QMessageBox::Question, r, yesNo, 2, Q(r.buttons));
        case UIKind::Buttons: {
            const QStringList captions = Buttons(r.buttons);
            return AskBox(owner, QMessageBox::Question, r, captions, static_cast<int>(captions.size()));
        }
        case UIKind::OpenFile:
        case UIKind::SaveFile:
        case UIKind::SelectFolder: {
            const ui::TChooser chooser{.kind = r.kind == UIKind::OpenFile   ? ui::TChooserKind::OpenFile
                                               : r.kind == UIKind::SaveFile ? ui::TChooserKind::SaveFile
                                                                            : ui::TChooserKind::Folder,
                                       .caption = Q(r.caption),
                                       .field = Q(r.value),
                                       .filter = QtFileFilter(r.filter),
                                       .suffix = Q(r.extension)};
            const QString chosen = ui::Choose(owner, chooser, lastFolder_);
            if (!chosen.isEmpty())
                lastFolder_ = r.kind == UIKind::SelectFolder ? chosen : QFileInfo(chosen).absolutePath();
            return Chosen(chosen);
        }
        case UIKind::InputText: {
            bool accepted = false;
            const QString title = r.caption.empty() ? QStringLiteral("输入") : Q(r.caption);
            const QString text =
                QInputDialog::getText(owner, title, Q(r.text), QLineEdit::Normal, Q(r.value), &accepted);
            UIAnswer a;
            if (accepted) {
                a.button = 1;
                a.value = text.toStdString();
            }
            return a;
        }
        case UIKind::ResultText:
        case UIKind::ShowText:
            return ShowTextWindow(owner, r, QStringLiteral("提示"));
        case UIKind::ShowFile:
            return ShowTextWindow(owner, r, Q(r.value));
        case UIKind::Notice:
            ShowNotice(owner, Q(r.text));
            return {};
    }
    return {};
}

void TQtPresenter::ShowNotice(QWidget* owner, const QString& text) {
    if (text.isEmpty()) {
        if (notice_)
            notice_->deleteLater();
        notice_ = nullptr;
        return;
    }
    if (!notice_) {
        auto* label = new QLabel(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        label->setObjectName(QStringLiteral("waitNotice"));
        label->setAttribute(Qt::WA_DeleteOnClose);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumSize(260, 64);
        label->setStyleSheet(
            QStringLiteral("background: rgb(255,255,255); border: 1px solid rgb(180,190,205); padding: 12px; "
                           "font-size: 14px;"));
        notice_ = label;
    }
    auto* label = qobject_cast<QLabel*>(notice_.data());
    label->setText(text);
    label->adjustSize();
    if (QWidget* over = owner ? owner : QApplication::activeWindow())
        label->move(over->geometry().center() - label->rect().center());
    label->show();
    label->raise();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kwo::fenwick
