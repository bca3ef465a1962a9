#include "payment/screens/bizsettlescreens/BizPayScreen.h"

#include <QLabel>
#include <exception>

#include "declaring/rows/FigureCaptions.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "payment/PaymentTexts.h"
#include "payment/screens/bizsettlescreens/BizSettleAccess.h"
#include "payment/settlescreens/SettleAccess.h"
#include "ui/views/VSTUtils.h"

namespace kwo::ui {

TBizPayScreen::TBizPayScreen(QWidget* parent, const QString& windowTitle, const QString& title,
                             bool notifyClosed)
    : TPayScreenFrame(parent), notifyClosed_(notifyClosed) {
    pay_ = GetSCJYTaxPayManager();
    pay_->SetErrorInfo(NewErrorInfo().get());
    items_ = pay_->NewTaxPayItems();
    setWindowTitle(windowTitle);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, this);
        heading->setStyleSheet("font-size: 16px; font-weight: bold;");
        Heading()->addWidget(heading);
    }
    tmrLoadData = NewLoadTimer(this);
    connect(tmrLoadData, &QTimer::timeout, this, &TBizPayScreen::RunLoad);
}

TBizPayScreen::~TBizPayScreen() {
    if (notifyClosed_)
        NotifyScreenClosed();
}

void TBizPayScreen::PlaceGrid(const QString& tips, bool wrapTips, bool multiSelect) {
    QWidget* pnlVST = PlaceGridPanel();
    if (!tips.isEmpty()) {
        auto* tipsLabel = new QLabel(tips, this);
        tipsLabel->setWordWrap(wrapTips);
        Column()->addWidget(tipsLabel);
    }
    grid_ = new TVSTGridViewer(pnlVST);
    TVstUtils::InitVst(grid_, multiSelect, false);
    grid_->SetRowHeight(36);
    grid_->SetHeaderHeight(36);
}

void TBizPayScreen::AddDueColumns(const char* declareTypeProp) {
    AddColumns(grid_, {{"", "", 22},
                       {"姓名", "XM", 75},
                       {"证照类型", "ZZLX", 110},
                       {"证照号码", "ZZHM", 152},
                       {kBizTaxPeriodFromColumn, "SKSSQQ", 90},
                       {kBizTaxPeriodToColumn, "SKSSQZ", 90},
                       {"报表类型", "BBLX", 100},  // the kind's name fits whole
                       {"申报类型", declareTypeProp, 75},
                       {"报表状态", "KKZT", 75},
                       {kTaxStillDueFigure, "SJSE", 115, 1},
                       {"滞纳金", "ZNJ", 80, 1}});
}

QLabel* TBizPayScreen::AddModelTips(const QString& text) {
    auto* tips = new QLabel(text, this);
    tips->setObjectName("lblModeltips");
    tips->setStyleSheet("color: #e0541b;");
    // A long tip wraps beside the buttons rather than push them past the page's edge.
    tips->setWordWrap(true);
    tips->setMinimumWidth(160);
    Heading()->addWidget(tips, 1);
    return tips;
}

void TBizPayScreen::Traced(const char* where, const std::function<void()>& body) {
    TraceScope trace(where);
    try {
        body();
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

bool TBizPayScreen::LoadUnpaid(const char* where, bool withAgreements, IProgressView* progress) {
    items_->Clear();
    Ref<ISCJYTaxPayCondition> condition = pay_->NewQueryCondition();
    if (withAgreements)
        condition->SetWithAgreements(true);
    condition->SetUnpaidOnly(true);
    Ref<ITaxPayItems> list(items_);
    if (pay_->LoadObjects(list, condition.get(), progress) != -1)
        return true;
    TraceError(std::string("[") + where + "]" + pay_->GetErrorInfo()->GetErrorMsg());
    return false;
}

void TBizPayScreen::KeepDue() {
    if (items_->GetCount() > 0 && pay_->DownLoadQSXX(items_.get(), ScreenProgress().get()) == -1)
        ShowInfo(pay_->GetErrorInfo()->GetErrorMsg());
    KeepPayable(pay_, items_.get());
}

void TBizPayScreen::showEvent(QShowEvent* e) {
    TPayScreenFrame::showEvent(e);
    if (loaded_ || loading_)
        return;
    BeforeFirstLoad();
    loading_ = true;
    tmrLoadData->start();
}

void TBizPayScreen::RunLoad() {
    tmrLoadData->stop();
    loading_ = true;
    Load();
    loading_ = false;
    loaded_ = true;
}

}  // namespace kwo::ui
