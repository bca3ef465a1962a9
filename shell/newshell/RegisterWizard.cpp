#include "shell/newshell/RegisterWizard.h"

#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "shell/common/FrameCalls.h"
#include "shell/common/ShellServices.h"
#include "shell/newshell/BaseInfoFrames.h"
#include "shell/newshell/RegisterSteps.h"

namespace kwo::shell {

namespace {

constexpr int kFlowHeight = 104;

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
    pnlStep1->layout()->setContentsMargins(22, 0, 22, 0);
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
                             QStringLiteral("备案办税人员信息"), QStringLiteral("启用登录密码")};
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

void TFrmRegisteCompany::AddFrame(TFrameRegBase* frame) {
    frames_.push_back(frame);
    if (frames_.size() == 1)
        ShowFrame(frame);
}

void TFrmRegisteCompany::ShowFrame(TFrameRegBase* frame) {
    frame->InitFrame();
    pnlStep1->layout()->addWidget(frame);
    frame->show();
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
