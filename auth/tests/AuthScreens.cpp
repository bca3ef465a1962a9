#include "auth/tests/AuthScreens.h"

#include <QTest>

bool ClickKitButton(QWidget& root, const QString& caption) {
    for (auto* button : root.findChildren<QWidget*>())
        if (button->property("Caption").toString() == caption && button->isVisible() && button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    return false;
}
