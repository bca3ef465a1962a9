#include "outside/fenwick/FramePlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <algorithm>

#include "framework/core/Paths.h"
#include "ui/kit/WindowPlacement.h"

namespace kwo::fenwick {

namespace {

constexpr QSize kPreferred(1280, 800);
// A margin of the screen stays free, so that the frame's edges can be seen and grabbed.
constexpr int kScreenShare = 95;
// The navigation panel's first width: a share of the frame, between these.
constexpr int kNavigationShare = 6;
constexpr int kNavigationLeast = 150;
constexpr int kNavigationMost = 240;

QSettings PlaceSettings() {
    return QSettings(QString::fromStdString(FramePlaceFile().string()), QSettings::IniFormat);
}

QRect PrimaryAvailable() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kPreferred);
}

}  // namespace

QSize FirstFrameSize(const QRect& available) {
    return {std::min(kPreferred.width(), available.width() * kScreenShare / 100),
            std::min(kPreferred.height(), available.height() * kScreenShare / 100)};
}

std::filesystem::path FramePlaceFile() {
    return DataFolder() / "FramePlace.ini";
}

void RestoreFramePlace(QWidget* frame) {
    QSettings settings = PlaceSettings();
    const QRect kept = settings.value(QStringLiteral("Frame/Geometry")).toRect();
    if (kept.isValid()) {
        // A screen that has gone or shrunk since takes the window back inside it.
        frame->setGeometry(ui::KeptWithin(kept, ui::AvailableAround(kept)));
        if (settings.value(QStringLiteral("Frame/Maximized")).toBool())
            frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
        return;
    }
    const QRect available = PrimaryAvailable();
    QRect first(QPoint(0, 0), FirstFrameSize(available));
    first.moveCenter(available.center());
    frame->setGeometry(first);
}

int NavigationWidth(int frameWidth) {
    const int kept = PlaceSettings().value(QStringLiteral("Frame/NavigationWidth")).toInt();
    const int width = kept > 0 ? kept : frameWidth / kNavigationShare;
    // Kept or not, the page keeps the larger part of the frame.
    return std::clamp(width, kNavigationLeast,
                      std::max(kNavigationLeast, kept > 0 ? frameWidth / 2 : kNavigationMost));
}

void KeepNavigationWidth(int width) {
    if (width <= 0)
        return;
    QSettings settings = PlaceSettings();
    settings.setValue(QStringLiteral("Frame/NavigationWidth"), width);
    settings.sync();
}

void KeepFramePlace(const QWidget* frame) {
    QSettings settings = PlaceSettings();
    settings.setValue(QStringLiteral("Frame/Geometry"), frame->normalGeometry());
    settings.setValue(QStringLiteral("Frame/Maximized"), frame->isMaximized());
    settings.sync();
}

}  // namespace kwo::fenwick
