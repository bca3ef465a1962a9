// An empty Qt window with a title and nothing else: what the start-up rows of scripts/bench set the
// client's start beside, started the same way under the same X server.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("空白窗口"));
    window.resize(480, 320);
    window.show();
    return app.exec();
}
