#pragma once
// The launcher's pictures (launcher/images, drawn by tools/MakeLauncherImages.cpp).

#include <QImage>

namespace kwo::launcher {

enum class LauncherPicture {
    AreaBackground,
    AreaArrow,
    EnterNormal,
    EnterOver,
    EnterDown,
    IconInfo,
    IconError,
    IconWarn,
    IconConfirm,
    TitleStrip,
    CloseNormal,
    CloseOver,
    VersionBottom,
};

QImage LauncherImage(LauncherPicture picture);

}  // namespace kwo::launcher
