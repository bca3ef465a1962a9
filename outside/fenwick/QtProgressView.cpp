#include "outside/fenwick/QtProgressView.h"

#include <QProgressDialog>

#include "outside/fenwick/GuiThread.h"

namespace kwo::fenwick {

TQtProgressView::TQtProgressView(QWidget* owner) : owner_(owner) {}

TQtProgressView::~TQtProgressView() {
    InGuiThread([this] { delete dialog_; });
}

void TQtProgressView::Closed() {
    InGuiThread([this] {
        if (dialog_)
            dialog_->hide();
    });
}

void TQtProgressView::Changed(bool show) {
    const int value = BarValue();
    const State s = Kept();
    InGuiThread([&] {
        if (!dialog_) {
            if (!show)
                return;
            dialog_ = new QProgressDialog(owner_);
            dialog_->setWindowModality(Qt::WindowModal);
            dialog_->setCancelButton(nullptr);
            dialog_->setAutoClose(false);
            dialog_->setAutoReset(false);
            dialog_->setMinimumDuration(0);
            dialog_->setRange(0, 100);
        }
        dialog_->setWindowTitle(QString::fromStdString(s.caption));
        dialog_->setLabelText(QString::fromStdString(s.text));
        // A modal dialog's setValue lets the screen repaint while the job runs in this thread.
        dialog_->setValue(value);
        if (show && !dialog_->isVisible())
            dialog_->show();
    });
}

}  // namespace kwo::fenwick
