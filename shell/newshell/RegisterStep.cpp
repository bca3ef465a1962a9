#include "shell/newshell/RegisterStep.h"

#include <QFont>
#include <QPalette>

namespace kwo::shell {

TFrameRegBase::TFrameRegBase(IRegisterWizard* wizard) : QFrame(wizard->WizardWidget()), wizard_(wizard) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    QFont face(QStringLiteral("微软雅黑"));
    face.setPixelSize(14);
    setFont(face);
    hide();
}

void TFrameRegBase::InitFrame() {}

}  // namespace kwo::shell
