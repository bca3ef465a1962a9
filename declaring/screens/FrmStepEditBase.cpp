/*
 * Runs the leaving of a row in a stepping editor. Each bar button hands over to a virtual that the
 * derived editor fills in, while closing goes through reject, which asks MayLeave and ends the
 * dialog through Leave.
 */
#include "declaring/screens/FrmStepEditBase.h"

#include "declaring/screens/DeclareRoutines.h"
#include "ui/views/ClosingGuardDlg.h"

namespace kwo::ui {

TfrmStepEditBase::TfrmStepEditBase(QWidget* parent, const char* question, int unanswered)
    : Tfrm_DlgBase(parent), question_(question), unanswered_(unanswered) {}

void TfrmStepEditBase::AddStepButtons() {
    const std::vector<QPushButton*> buttons = AddBarButtons(*this, {"上一条", "下一条", "保存", "关闭"});
    btnPrev = buttons[0];
    btnNext = buttons[1];
    btnSave = buttons[2];
    btnBack = buttons[3];
    connect(btnPrev, &QPushButton::clicked, this, [this] { Prev(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveClicked(); });
    connect(btnBack, &QPushButton::clicked, this, &TfrmStepEditBase::reject);
}

// The answer 1 leaves only when the save succeeds, 2 calls GivenUp first, and anything else stays
// on the row.
bool TfrmStepEditBase::MayLeave() {
    if (!Unsaved())
        return true;
    switch (AskSaveChanges(question_, unanswered_)) {
        case 1:
            return SaveBeforeLeaving();
        case 2:
            GivenUp();
            return true;
        default:
            return false;
    }
}

void TfrmStepEditBase::reject() {
    if (MayLeave())
        Leave();
}

}  // namespace kwo::ui
