#include "shell/newshell/RegisterWizard.h"

#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "shell/common/FrameCalls.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"
#include "shell/newshell/BaseInfoFrames.h"
#include "shell/newshell/RegisterSteps.h"

namespace kwo::shell {

namespace {

constexpr int kFlowHeight = 104;
// The step's own margins, left and right.
constexpr int kStepMargin = 22;

// Wraps the widest labels of `step` that are shown on one line, one after the other, until the step
// needs no more than `width`: a long hint takes a second line rather than push its row past the edge.
void WrapUntilNarrow(QWidget* step, int width) {
    while (step->minimumSizeHint().width() > width) {
        QLabel* widest = nullptr;
        for (QLabel* label : step->findChildren<QLabel*>())
            if (label->isVisibleTo(step) && !label->wordWrap() && !label->text().isEmpty() &&
                (!widest || label->sizeHint().width() > widest->sizeHint().width()))
                widest = label;
        if (!widest)
            return;
        widest->setWordWrap(true);
        // The panels around it take its new width into what they need at once, not at their next layout.
        for (QWidget* w = widest; w && w != step; w = w->parentWidget())
            w->updateGeometry();
    }
}

}  // namespace

TFrmRegisteCompany::TFrmRegisteCompany(Ref<IDKDJCompanyManager> companies, QWidget* parent)
    : Tfrm_CustomDlgNew(parent), companies_(ShellCompanies(std::move(companies))) {
    setObjectName(QStringLiteral("TFrmRegisteCompany"));
    SetClientSize(864, 539);
    pnl_Titile->hide();  // the wizard's own header takes the title bar's place
    pnl_Bottom->setFixedHeight(70);

    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* pnlHeader = new QWidget(Body());
    pnlHeader->setFixedHeight(65);
    pnlHeader->setStyleSheet(QStringLiteral("background: #1E7CE8;"));
    auto* header = new QHBoxLayout(pnlHeader);
    header->setContentsMargins(24, 0, 12, 0);
    lbl1 = new QLabel(QStringLiteral("欢迎进入Veltrano，初次使用请按本向导操作"), pnlHeader);
    lbl1->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 14px;"));
    lbl_NetConfig = NewLink(QStringLiteral("网络设置"), pnlHeader);
    lbl_NetConfig->setStyleSheet(lbl_NetConfig->styleSheet() +
                                 QStringLiteral("QPushButton { color: white; }"));
    img_Close = new QPushButton(QStringLiteral("✕"), pnlHeader);
    img_Close->setObjectName(QStringLiteral("img_Close"));
    img_Close->setFlat(true);
    img_Close->setFixedSize(28, 28);
    img_Close->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; font-size: 16px; }"));
    header->addWidget(lbl1);
    header->addStretch();
    header->addWidget(lbl_NetConfig);
    header->addWidget(img_Close);
    v->addWidget(pnlHeader);

    auto* pnlprocedure = new QWidget(Body());
    pnlprocedure->setFixedHeight(kFlowHeight);
    auto* flowLayout = new QVBoxLayout(pnlprocedure);
    flowLayout->setContentsMargins(0, 0, 0, 0);
    imgProcedure = new QLabel(pnlprocedure);
    imgProcedure->setFixedSize(864, kFlowHeight);
    lblTaxInfo = new QLabel(QStringLiteral("获取办税基础信息"), pnlprocedure);
    lblTaxInfo->setAlignment(Qt::AlignCenter);
    lblTaxInfo->setStyleSheet(QStringLiteral("font-size: 20px; color: #FF8400;"));
    lblTaxInfo->hide();
    flowLayout->addWidget(imgProcedure);
    flowLayout->addWidget(lblTaxInfo);
    v->addWidget(pnlprocedure);

    pnlStep1 = new QWidget(Body());
    new QVBoxLayout(pnlStep1);
    pnlStep1->layout()->setContentsMargins(kStepMargin, 0, kStepMargin, 0);
    v->addWidget(pnlStep1, 1);

    btnNext = new QPushButton(QStringLiteral("下一步"), this);
    btnNext->setFixedSize(130, 42);
    btnNext->setStyleSheet(
        QStringLiteral("QPushButton { background: #FF8400; color: white; border: none; border-radius: 4px; "
                       "font-size: 16px; } QPushButton:disabled { background: #FFC680; }"));
    ButtonLayout()->addStretch();
    ButtonLayout()->addWidget(btnNext);
    ButtonLayout()->addStretch();

    connect(btnNext, &QPushButton::clicked, this, [this] {
        btnNext->setEnabled(false);
        NextStep();
        btnNext->setEnabled(true);
    });
    connect(img_Close, &QPushButton::clicked, this, &TFrmRegisteCompany::AskClose);
    connect(lbl_NetConfig, &QPushButton::clicked, this, [] {
        try {
            if (Ref<IStageBridge> bridge = GetStageBridge())
                bridge->ShowNetSetting();
        } catch (const std::exception& e) {
            TraceError(std::string("[TFrmRegisteCompany.lbl_NetConfigClick]") + e.what());
        }
    });
}

TFrmRegisteCompany::~TFrmRegisteCompany() = default;

TFrameRegBase* TFrmRegisteCompany::Frame(int index) const {
    return index >= 0 && index < StepCount() ? frames_[static_cast<size_t>(index)] : nullptr;
}

int TFrmRegisteCompany::ShowRegiste(Ref<IKjywrInfo>& agent) {
    TraceScope trace("TFrmRegisteCompany.ShowRegiste");
    agent = nullptr;
    try {
        const int result = exec();
        if (result == QDialog::Accepted) {
            agent = agent_;
            return 0;
        }
        return 3;
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmRegisteCompany.ShowRegiste]") + e.what());
        return -1;
    }
}

void TFrmRegisteCompany::AgentRegistered(IKjywrInfo* agent) {
    agent_ = agent;
}

void TFrmRegisteCompany::keyPressEvent(QKeyEvent* event) {
    // Escape would leave the wizard without the question the close picture asks.
    if (event->key() == Qt::Key_Escape) {
        if (img_Close->isVisible())
            AskClose();
        return;
    }
    Tfrm_CustomDlgNew::keyPressEvent(event);
}

void TFrmRegisteCompany::AskClose() {
    Ref<IUIService> ui = ShellUIService();
    if (ui && ui->ShowConfirm("软件设置还未完成，是否确认要退出系统？"))
        reject();
}

void TFrmRegisteCompany::showEvent(QShowEvent* event) {
    Tfrm_CustomDlgNew::showEvent(event);
    try {
        const std::string area = GetStageBridge()->GetXZQHDM().substr(0, 2);
        if (area == "65")
            lbl1->setText(QStringLiteral("欢迎进入Veltrano"));
        else if (area == "50") {
            const std::vector<std::string> codes = frame::GetALLProductCodeList();
            if (std::find(codes.begin(), codes.end(), "07570100010000") != codes.end())
                lbl1->setText(QStringLiteral("欢迎进入Morvessa，初次使用请按本向导操作"));
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmRegisteCompany.FormShow]") + e.what());
    }
    InitProcedureView();
    FitScreen();
    DrawFlow();
    try {
        if (GetStageBridge()->GetMicroPortalInfo() == "M7")
            lbl1->setText(QStringLiteral("欢迎进入%1，初次使用请按本向导操作")
                              .arg(QString::fromStdString(GetStageBridge()->GetSubAppName("M7"))));
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmRegisteCompany.FormShow]") + e.what());
    }
    // The window's title is what the desktop's task list shows: the header's greeting.
    setWindowTitle(lbl1->text());
}

void TFrmRegisteCompany::InitProcedureView() {
    if (!frames_.empty())
        return;
    TraceScope trace("TFrmRegisteCompany.InitProcedureView");
    try {
        Ref<ISysConfig> sys = GetSysConfig();
        const bool portal = sys && sys->GetIsLogInByPortalgate();
        imgProcedure->setVisible(!portal);
        if (portal) {
            lblTaxInfo->show();
            AddFrame(new TframeTaxInfo(this));
            return;
        }
        std::string area;
        try {
            area = GetStageBridge()->GetXZQHDM();
        } catch (const std::exception& e) {
            TraceError(std::string("[TFrmRegisteCompany.InitProcedureView]") + e.what());
        }
        const BaseInfoVariant variant = ChooseBaseInfoVariant(sys && sys->GetIsRegCheckSBMM(), area);
        QStringList captions{QStringLiteral("录入单位信息"), QStringLiteral("获取办税信息"),
                             QStringLiteral("备案办税人员信息"),
                             QString::fromUtf8(kEnableLoginPasswordCaption)};
        AddFrame(new TFrameBaseInfo(this, variant));
        AddFrame(new TframeTaxInfo(this));
        AddFrame(new TframeTaxorCollect(this));
        AddFrame(new TframePWDSet(this));
        if (!sys || sys->GetSFQYZDBF()) {
            captions << QStringLiteral("设置数据自动备份");
            AddFrame(new TframeDBBackup(this));
        }
        flow_ = std::make_unique<TProcedureFlow>(StepCount(), captions);
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmRegisteCompany.InitProcedureView]") + e.what());
    }
}

void TFrmRegisteCompany::FitScreen() {
    const QScreen* shown = screen();
    if (stepArea_ || !shown)
        return;
    const QSize room = shown->availableGeometry().size() - (frameGeometry().size() - size());
    const QSize needed = minimumSizeHint().expandedTo(size());
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return;
    // A screen too small for the wizard (a laptop at 1.5x): the step scrolls under the flow, which
    // narrows to the screen, and a step's long texts wrap. On any larger screen the wizard keeps the
    // layout it has always had, which the new user's first start is driven by.
    stepArea_ = new QScrollArea(Body());
    stepArea_->setObjectName(QStringLiteral("scrStep"));
    stepArea_->setFrameShape(QFrame::NoFrame);
    stepArea_->setWidgetResizable(true);
    auto* column = static_cast<QVBoxLayout*>(Body()->layout());
    delete column->replaceWidget(pnlStep1, stepArea_);
    column->setStretchFactor(stepArea_, 1);
    stepArea_->setWidget(pnlStep1);
    // The steps stand on the dialog's own face, as they do where they need not scroll.
    stepArea_->viewport()->setAutoFillBackground(false);
    pnlStep1->setAutoFillBackground(false);
    // Made while the wizard shows: shown here, as the step moved into it.
    pnlStep1->show();
    stepArea_->show();
    const int width = std::min(needed.width(), room.width());
    imgProcedure->setFixedWidth(std::min(imgProcedure->width(), width));
    FitStep(Frame(index_), width);
    if (layout())
        layout()->activate();
    resize(width, std::min(needed.height(), room.height()));
}

void TFrmRegisteCompany::FitStep(QWidget* step, int wizardWidth) const {
    if (stepArea_ && step)
        WrapUntilNarrow(step,
                        wizardWidth - 2 * kStepMargin - stepArea_->verticalScrollBar()->sizeHint().width());
}

void TFrmRegisteCompany::AddFrame(TFrameRegBase* frame) {
    frames_.push_back(frame);
    if (frames_.size() == 1)
        ShowFrame(frame);
}

void TFrmRegisteCompany::ShowFrame(TFrameRegBase* frame) {
    frame->InitFrame();
    pnlStep1->layout()->addWidget(frame);
    frame->show();
    FitStep(frame, width());
}

void TFrmRegisteCompany::DrawFlow() {
    if (!flow_ || !imgProcedure->isVisibleTo(this))
        return;
    QImage image(imgProcedure->size(), QImage::Format_ARGB32);
    flow_->LocateFlow(image, index_ + 1);
    imgProcedure->setPixmap(QPixmap::fromImage(image));
}

void TFrmRegisteCompany::NextStep() {
    TraceScope trace("TFrmRegisteCompany.NextStep");
    if (frames_.empty())
        return;
    if (index_ < 0 || index_ >= StepCount())
        index_ = StepCount() - 1;
    TFrameRegBase* current = frames_[static_cast<size_t>(index_)];
    if (!current->SaveInfo())
        return;
    if (index_ == StepCount() - 1) {
        accept();
        return;
    }
    ++index_;
    // From the second step on there is no way back out and no network setting to change.
    lbl_NetConfig->hide();
    img_Close->hide();
    DrawFlow();
    current->hide();
    pnlStep1->layout()->removeWidget(current);
    ShowFrame(frames_[static_cast<size_t>(index_)]);
    if (index_ == StepCount() - 1) {
        try {
            const std::string png =
                (std::filesystem::path(GetSubAppInfo()->GetImagesPath()) / "BeginAPP.png").string();
            QPixmap picture;
            if (picture.load(QString::fromStdString(png))) {
                btnNext->setIcon(picture);
                btnNext->setIconSize(btnNext->size());
                btnNext->setText(QString());
            }
        } catch (const std::exception& e) {
            TraceError(std::string("[TFrmRegisteCompany.NextStep]") + e.what());
        }
        if (btnNext->icon().isNull())
            btnNext->setText(QStringLiteral("开始使用"));
    }
}

}  // namespace kwo::shell
