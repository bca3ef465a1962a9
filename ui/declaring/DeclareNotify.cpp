#include "ui/declaring/DeclareNotify.h"

#include <QApplication>
#include <QCoreApplication>

#include "ui/viewentry/ViewEmbedding.h"

namespace kwo::ui {

QWidget* LiveWidget(intptr_t handle) {
    QWidget* widget = ViewFromHandle(handle);
    return widget && QApplication::allWidgets().contains(widget) ? widget : nullptr;
}

void PostDeclareNotify(intptr_t handle, int message, intptr_t wParam) {
    if (QWidget* target = LiveWidget(handle))
        QCoreApplication::postEvent(target, new TDeclareNotifyEvent(message, wParam));
}

bool SendDeclareNotify(intptr_t handle, int message, intptr_t wParam) {
    QWidget* target = LiveWidget(handle);
    if (!target)
        return false;
    TDeclareNotifyEvent event(message, wParam);
    QCoreApplication::sendEvent(target, &event);
    return true;
}

}  // namespace kwo::ui
