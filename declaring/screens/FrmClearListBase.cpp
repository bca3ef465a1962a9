#include "declaring/screens/FrmClearListBase.h"

#include "declaring/screens/DeclareRoutines.h"

namespace kwo::ui {

TfrmClearListBase::TfrmClearListBase(QWidget* parent, const QString& name, const QString& title,
                                     const QString& note, QMargins margins)
    : Tfrm_DlgBase(parent), body_(new QVBoxLayout(Body())) {
    setObjectName(name);
    SetTitle(title);
    body_->setContentsMargins(margins);
    if (note.isEmpty())
        return;
    lbl1 = new QLabel(note, Body());
    lbl1->setWordWrap(true);
    body_->addWidget(lbl1);
}

void TfrmClearListBase::AddRows(QWidget* grid, QSize clientSize, int closed, const char* clear) {
    body_->addWidget(grid, 1);
    const std::vector<QPushButton*> buttons = AddBarButtons(*this, {clear, "关闭"});
    btnClear = buttons[0];
    btnCancel = buttons[1];
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this, closed] { done(closed); });
    SetClientSize(clientSize.width(), clientSize.height());
}

}  // namespace kwo::ui
