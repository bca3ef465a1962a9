#include "filings/FilingListScreen.h"

#include <QCloseEvent>

#include "filings/FilingEvents.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace kwo::ui {

bool TFilingListScreen::event(QEvent* e) {
    if (e->type() == kViewEmbedEvent) {
        host_ = static_cast<ViewEmbedEvent*>(e)->Host();
        return true;
    }
    if (e->type() == kFilingFormEvent) {
        if (static_cast<FilingFormEvent*>(e)->WParam() == 1)
            CloseDetail();
        return true;
    }
    return Tfrm_CustomedViewer::event(e);
}

bool TFilingListScreen::TakeDownDetail() {
    if (!detail_)
        return false;
    detail_->hide();
    detail_->deleteLater();
    detail_ = nullptr;
    return true;
}

void TFilingListScreen::closeEvent(QCloseEvent* e) {
    NotifyViewClosing(host_, CloseAction::Free);
    if (detail_) {
        detail_->close();
        detail_->deleteLater();
    }
    Tfrm_CustomedViewer::closeEvent(e);
}

}  // namespace kwo::ui
