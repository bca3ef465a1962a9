#include "declaring/screens/DeclareNotify.h"

#include <QApplication>
#include <QCoreApplication>

#include "framework/core/ParamText.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace kwo::ui {

intptr_t HandleParam(const std::string& params, const char* key) {
    const std::string text = GetParamValue(params, key);
    try {
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        return used == text.size() ? static_cast<intptr_t>(value) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

QWidget* LiveWidget(intptr_t handle) {
    QWidget* widget = ViewFromHandle(handle);
    return widget && QApplication::allWidgets().contains(widget) ? widget : nullptr;
}

void PostDeclareNotify(intptr_t handle, int message, intptr_t wParam) {
    if (QWidget* target = LiveWidget(handle))
        QCoreApplication::postEvent(target, new TDeclareNotifyEvent(message, wParam));
}

void PostDeclareNotify(intptr_t handle, const std::string& viewCode, int message, intptr_t wParam) {
    QWidget* opener = LiveWidget(handle);
    if (opener)
        QCoreApplication::postEvent(opener, new TDeclareNotifyEvent(message, wParam));
    if (viewCode.empty())
        return;
    const QString code = QString::fromStdString(viewCode);
    for (QWidget* view : QApplication::allWidgets())
        if (view != opener && view->property(kDeclareViewCodeProperty).toString() == code)
            QCoreApplication::postEvent(view, new TDeclareNotifyEvent(message, wParam));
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
