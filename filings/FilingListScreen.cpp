#include "filings/FilingListScreen.h"

#include <QCloseEvent>
#include <QLayout>

#include "filings/FilingEvents.h"
#include "filings/FilingWidgets.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace kwo::ui {

TFilingListScreen::TFilingListScreen(QWidget* parent, const char* name, const QString& title, int width,
                                     int height)
    : Tfrm_CustomedViewer(parent) {
    FilingFace(this, name, false);
    setWindowTitle(title);
    resize(width, height);
    setAttribute(Qt::WA_DeleteOnClose);
}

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

void TFilingListScreen::PutUpDetail(QWidget* detail, QWidget* panel, const std::vector<QWidget*>& listParts) {
    listParts_.assign(listParts.begin(), listParts.end());
    for (QWidget* part : listParts)
        part->hide();
    panel->layout()->addWidget(detail);
    detail_ = detail;
    detail->show();
}

bool TFilingListScreen::TakeDownDetail() {
    if (!detail_)
        return false;
    detail_->hide();
    detail_->deleteLater();
    detail_ = nullptr;
    for (const QPointer<QWidget>& part : listParts_)
        if (part)
            part->show();
    listParts_.clear();
    return true;
}

bool TFilingListScreen::DeleteTicked(
    const std::vector<int>& ticked, const std::function<std::string(int row)>& refusal,
    const std::function<bool(const std::vector<int>& rows, std::string& error)>& remove, const char* caption,
    bool errorBox, const std::string& trace) {
    Ref<IUIService> ui = GetUIService();
    if (ticked.empty()) {
        ui->ShowInfo(kChooseRowsToDeleteText);
        return false;
    }
    std::vector<int> deletable;
    std::string refused;
    for (int row : ticked) {
        if (const std::string why = refusal(row); !why.empty())
            refused += why + "\r\n";
        else
            deletable.push_back(row);
    }
    if (!ui->ShowConfirm(DeleteRowsQuestion(ticked.size())))
        return false;
    if (ticked.size() == 1 && deletable.empty()) {
        ui->ShowInfo("已申报数据不可删除。");
        return false;
    }
    if (std::string error; !deletable.empty() && !remove(deletable, error)) {
        if (errorBox)
            ui->ShowError(error);
        else
            ui->ShowInfo(error);
        TraceError(trace + "：" + error);
        return false;
    }
    if (ticked.size() == 1) {
        ui->ShowInfo("数据删除成功。");
    } else {
        const std::string line(51, '=');
        refused += line + "\r\n共处理[" + std::to_string(ticked.size()) + "]条数据，可删除数据共[" +
                   std::to_string(deletable.size()) + "]条\r\n" + line + "\r\n";
        ui->GetFileHelper()->ShowText(refused, caption, "关闭");
    }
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
