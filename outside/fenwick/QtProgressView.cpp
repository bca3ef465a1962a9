#include "outside/fenwick/QtProgressView.h"

#include <QProgressDialog>
#include <algorithm>
#include <cstdint>

#include "outside/fenwick/GuiThread.h"

namespace kwo::fenwick {

TQtProgressView::TQtProgressView(QWidget* owner) : owner_(owner) {}

TQtProgressView::~TQtProgressView() {
    InGuiThread([this] { delete dialog_; });
}

int TQtProgressView::Percent(const State& s) {
    if (s.max <= 0)
        return 0;
    return static_cast<int>((int64_t{s.position} * 200 + s.max) / (int64_t{s.max} * 2));
}

int TQtProgressView::GetPosition() {
    std::lock_guard lock(mutex_);
    return state_.position;
}

int TQtProgressView::GetMax() {
    std::lock_guard lock(mutex_);
    return state_.max;
}

int TQtProgressView::GetPercent() {
    std::lock_guard lock(mutex_);
    return Percent(state_);
}

int TQtProgressView::BarValue() {
    std::lock_guard lock(mutex_);
    const int percent = std::clamp(Percent(state_), 0, 100);
    return state_.low + (state_.high - state_.low) * percent / 100;
}

void TQtProgressView::SetPercent(int percent) {
    {
        std::lock_guard lock(mutex_);
        state_.position = static_cast<int>((int64_t{percent} * state_.max + 50) / 100);
    }
    Update(false);
}

void TQtProgressView::SetMax(int max) {
    {
        std::lock_guard lock(mutex_);
        state_.max = max;
    }
    Update(false);
}

void TQtProgressView::SetPosition(int position) {
    {
        std::lock_guard lock(mutex_);
        state_.position = position;
    }
    Update(false);
}

void TQtProgressView::SetText(const std::string& text) {
    {
        std::lock_guard lock(mutex_);
        state_.text = text;
    }
    Update(false);
}

void TQtProgressView::Show() {
    Update(true);
}

void TQtProgressView::Start(const std::string& text, int max, const std::string& caption) {
    {
        std::lock_guard lock(mutex_);
        state_.text = text;
        state_.max = max;
        state_.position = 0;
        state_.caption = caption;
    }
    Update(true);
}

void TQtProgressView::Finish() {
    Hide();
}

void TQtProgressView::Reset() {
    {
        std::lock_guard lock(mutex_);
        state_.position = 0;
    }
    Update(false);
}

void TQtProgressView::BeginStage(int low, int high) {
    {
        std::lock_guard lock(mutex_);
        state_.low = std::clamp(low, 0, 100);
        state_.high = std::clamp(high, state_.low, 100);
    }
    Update(false);
}

void TQtProgressView::EndStage() {
    {
        std::lock_guard lock(mutex_);
        state_.low = 0;
        state_.high = 100;
    }
    Update(false);
}

void TQtProgressView::SetCaption(const std::string& caption) {
    {
        std::lock_guard lock(mutex_);
        state_.caption = caption;
    }
    Update(false);
}

std::string TQtProgressView::GetText() {
    std::lock_guard lock(mutex_);
    return state_.text;
}

void TQtProgressView::Hide() {
    InGuiThread([this] {
        if (dialog_)
            dialog_->hide();
    });
}

void TQtProgressView::Update(bool show) {
    const int value = BarValue();
    State s;
    {
        std::lock_guard lock(mutex_);
        s = state_;
    }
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
