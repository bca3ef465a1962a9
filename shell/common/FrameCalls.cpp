#include "shell/common/FrameCalls.h"

#include <QCoreApplication>

#include "outside/fenwick/GuiThread.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/frameinfo/FrameMessage.h"
#include "platform/FrameMessages.h"

namespace kwo::shell {

int SendMainFrameMessage(int code) {
    return CallInMainFrameThread([code] {
        QWidget* frameWindow = frame::GetMainFrameHandle();
        if (!frameWindow)
            return -1;
        frame::TFrameMessageEvent message(code, std::string(), 0);
        QCoreApplication::sendEvent(frameWindow, &message);
        return message.Result();
    });
}

void SendMainFrameCopyData(int code, const std::string& text) {
    stage::SendFrameMessage(code, text);
}

int CallInMainFrameThread(const std::function<int()>& call) {
    if (!frame::GetMainFrameHandle() || !QCoreApplication::instance())
        return -1;
    return fenwick::InGuiThread([&] { return call(); });
}

void ForceForeground(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace kwo::shell
