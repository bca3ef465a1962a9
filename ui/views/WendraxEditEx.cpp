#include "ui/views/WendraxEditEx.h"

#include <QRegularExpressionValidator>

namespace kwo::ui {

void TWendraxEditEx::SetNumericInput(int decimals) {
    const QString pattern =
        decimals <= 0 ? QStringLiteral("-?\\d*") : QStringLiteral("-?\\d*(\\.\\d{0,%1})?").arg(decimals);
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
    numeric_ = true;
}

void TWendraxEditEx::SetFreeTextInput() {
    setValidator(nullptr);
    numeric_ = false;
}

}  // namespace kwo::ui
