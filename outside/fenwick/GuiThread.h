#pragma once
// Widgets live in the thread of the QApplication; a job in another thread that asks for a dialog or
// moves a progress bar has the call run there, and waits for it.

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <type_traits>

namespace kwo::fenwick {

template <class F>
auto InGuiThread(F&& f) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return f();
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(
            app, [&] { f(); }, Qt::BlockingQueuedConnection);
    } else {
        R result{};
        QMetaObject::invokeMethod(
            app, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

}  // namespace kwo::fenwick
