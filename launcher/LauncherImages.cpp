#include "launcher/LauncherImages.h"

#include <QString>

static void InitLauncherResources() {
    Q_INIT_RESOURCE(launcher);
}

namespace kwo::launcher {

QImage LauncherImage(LauncherPicture picture) {
    static const bool loaded = (InitLauncherResources(), true);
    (void)loaded;
    static const char* const kNames[] = {
        "AREA_BACKGROUND", "AREA_ARROW", "ENTER_NORMAL",   "ENTER_OVER",   "ENTER_DOWN",
        "ICON_INFO",       "ICON_ERROR", "ICON_WARN",      "ICON_CONFIRM", "TITLE_STRIP",
        "CLOSE_NORMAL",    "CLOSE_OVER", "VERSION_BOTTOM",
    };
    return QImage(QStringLiteral(":/launcher/%1.png").arg(QLatin1String(kNames[static_cast<int>(picture)])));
}

}  // namespace kwo::launcher
