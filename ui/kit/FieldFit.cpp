#include "ui/kit/FieldFit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kwo::ui {

void WidenToPlaceholder(QLineEdit& edit) {
    if (edit.placeholderText().isEmpty())
        return;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QMargins margins = edit.textMargins();
    // The text's own width, the field's margins and the two pixels of room a line edit keeps each side.
    const int text = edit.fontMetrics().horizontalAdvance(edit.placeholderText()) + margins.left() +
                     margins.right() + 2 * 2 + 1;
    const int needed = edit.style()
                           ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, edit.height()), &edit)
                           .width();
    if (edit.minimumWidth() == edit.maximumWidth())
        edit.setFixedWidth(std::max(edit.minimumWidth(), needed));
    else
        edit.setMinimumWidth(std::max(edit.minimumWidth(), needed));
}

}  // namespace kwo::ui
