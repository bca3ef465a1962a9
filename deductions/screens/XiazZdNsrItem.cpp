#include "deductions/screens/XiazZdNsrItem.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "deductions/screens/NsrPickers.h"
#include "deductions/screens/ZXFJKCEditorParts.h"
#include "deductions/screens/ZXFJKCViewEntry.h"
#include "framework/module/Trace.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

QLabel* Required(QWidget* parent, const char* caption) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::RichText);
    l->setText(QStringLiteral("<span style='color:rgb(255,107,8)'>*</span>") + QString::fromUtf8(caption));
    return l;
}

}  // namespace

TFrm_XiazZdNsrItem::TFrm_XiazZdNsrItem(QWidget* parent) : Tfrm_CustomedDlg(parent) {
    setObjectName(QStringLiteral("Frm_XiazZdNsrItem"));
    SetClientSize(538, 346);
    SetTitle(QStringLiteral("下载更新---指定人员"));
    btn_Close->hide();
    Body()->setStyleSheet(QString::fromUtf8("font-family: \"微软雅黑\";"));
    auto* page = new QVBoxLayout(Body());
    page->setContentsMargins(24, 12, 24, 12);
    auto* tip = new QLabel(Body());
    tip->setTextFormat(Qt::RichText);
    tip->setText(QStringLiteral(
        "<b>温馨提示</b><br>1：只能对【人员信息采集】中<b>报送成功</b>过的人员进行下载更新。<br>"
        "2：下载成功后，将替换该人员系统中已有的信息，如不想被替换，可先<br>"
        "报送成功再进行下载更新。"));
    tip->setStyleSheet(QStringLiteral("color: #666666;"));
    page->addWidget(tip);
    page->addSpacing(12);
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(12);
    edtXM_ = new TIntelligentSearch(Body());
    edtXM_->setObjectName(QStringLiteral("edtXM"));
    edtXM_->SetExtraTag(QStringLiteral("XM"));
    edtZZLX_ = new TKWOEdit(Body());
    edtZZLX_->setObjectName(QStringLiteral("edtZZLX"));
    edtZZLX_->SetExtraTag(QStringLiteral("ZZLX"));
    edtZZLX_->setReadOnly(true);
    edtZZLX_->setMaxLength(80);
    edtZZLX_->setStyleSheet(QStringLiteral("background: #f0f0f0;"));
    edtZZHM_ = new TIntelligentSearch(Body());
    edtZZHM_->setObjectName(QStringLiteral("edtZZHM"));
    edtZZHM_->SetExtraTag(QStringLiteral("ZZHM"));
    int line = 0;
    for (auto [caption, control] : {std::pair<const char*, QWidget*>{"姓名：", edtXM_},
                                    {"证照类型：", edtZZLX_},
                                    {"证照号码：", edtZZHM_}}) {
        control->setFixedSize(300, 28);
        fields->addWidget(Required(Body(), caption), line, 0, Qt::AlignRight);
        fields->addWidget(control, line++, 1);
    }
    fields->setColumnStretch(2, 1);
    page->addLayout(fields);
    page->addStretch();
    for (TIntelligentSearch* box : {edtXM_, edtZZHM_})
        connect(box, &TIntelligentSearch::OnCompleteSelect, this,
                [this](const QVariant& payload) { edtNsrCompleteSelect(payload); });
    TKWOSpeedButton* ok = ZXFJKCButton(pnl_Bottom, "btnOk", "确定", 81, 30);
    TKWOSpeedButton* cancel = ZXFJKCButton(pnl_Bottom, "btnCancel", "取消", 81, 30);
    ButtonLayout()->addWidget(ok);
    ButtonLayout()->addWidget(cancel);
    connect(ok, &TKWOSpeedButton::OnClick, this, [this] { btnOkClick(); });
    connect(cancel, &TKWOSpeedButton::OnClick, this, [this] { reject(); });
}

void TFrm_XiazZdNsrItem::showEvent(QShowEvent* event) {
    Tfrm_CustomedDlg::showEvent(event);
    if (listed_)
        return;
    listed_ = true;
    chosen_ = nullptr;
    InitNsrList();
}

void TFrm_XiazZdNsrItem::InitNsrList() {
    try {
        FillNsrPickers(*edtXM_, *edtZZHM_);
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_XiazZdNsrItem.InitNsrList]") + e.what());
    }
}

void TFrm_XiazZdNsrItem::edtNsrCompleteSelect(const QVariant& payload) {
    chosen_ = PickedNsr(payload);
    ShowNsrInPickers(chosen_.get(), *edtXM_, *edtZZLX_, *edtZZHM_);
}

void TFrm_XiazZdNsrItem::btnOkClick() {
    try {
        if (!chosen_) {
            ShowInfoMessage("请确定要下载更新的人员。");
            return;
        }
        if (chosen_->GetZRRDAH().empty()) {
            ShowInfoMessage(
                "该人员未成功报送，请先从【人员信息采集】中进行【报送】和【获取反馈】，报送成功后再重试。");
            return;
        }
        ITaxNsrManager* payees = GetTaxNsrManager();
        if (!payees)
            return;
        Ref<INsrItems> list = payees->NewNsrItems();
        list->AddNsrItem(chosen_.get());
        if (DownloadChosenPayees(list.get()))
            accept();
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_XiazZdNsrItem.btnOkClick]") + e.what());
    }
}

bool ShowZdXiazNsrItemInfo(QWidget* parent) {
    TraceScope trace("ShowZdXiazNsrItemInfo");
    try {
        TFrm_XiazZdNsrItem dialog(parent);
        return dialog.exec() == QDialog::Accepted;
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowZdXiazNsrItemInfo]") + e.what());
        return false;
    }
}

bool DownloadChosenZXFJKC(QWidget* item, QWidget* parent) {
    TraceScope trace("DownloadChosenZXFJKC");
    if (item)
        item->setEnabled(false);
    const bool ok = ShowZdXiazNsrItemInfo(parent);
    if (item)
        item->setEnabled(true);
    return ok;
}

}  // namespace kwo::ui
