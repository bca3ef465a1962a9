#include "shell/olddesk/AddWSB.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/records/DefaultProgressView.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/VUDKDJHint.h"

namespace kwo::olddesk {

std::string LatestAddMonth(const std::string& referenceMonth) {
    if (referenceMonth.size() != 6)
        return referenceMonth;
    int year = std::stoi(referenceMonth.substr(0, 4)), month = std::stoi(referenceMonth.substr(4, 2)) - 1;
    if (month == 0) {
        month = 12;
        --year;
    }
    return std::to_string(year) + (month < 10 ? "0" : "") + std::to_string(month);
}

std::vector<std::string> AddYears(const std::string& latestMonth, int count) {
    std::vector<std::string> years;
    const int latest = std::stoi(latestMonth.substr(0, 4));
    for (int i = 0; i < count; ++i)
        years.push_back(std::to_string(latest - i));
    return years;
}

std::vector<std::string> AddMonths(const std::string& latestMonth, const std::string& year) {
    const int last = year == latestMonth.substr(0, 4) ? std::stoi(latestMonth.substr(4, 2)) : 12;
    std::vector<std::string> months;
    for (int m = 1; m <= last; ++m)
        months.push_back((m < 10 ? "0" : "") + std::to_string(m));
    return months;
}

int AddDeclareMonth(const TAddWSBContext& c, const std::string& month, const std::string& kind,
                    int declareType, std::string& reason) {
    Ref<IProgressView> progress = c.ui->GetProgressView();
    progress->Start("正在新增申报数据", 100, "新增申报数据");
    const FinishOnExit finish(progress.get());
    if (c.movePayeesMonth(month) != 0) {
        reason = kPayeeMonthUpdateFailureText;
        return -1;
    }
    progress->SetPosition(20);
    if (c.createDeclaration(month, kind, declareType) != 0) {
        reason = "创建申报记录失败！";
        return -1;
    }
    if (c.changeSystemMonth(month, kind, progress.get()) != 0) {
        reason = "修改系统所得月份失败！";
        return -1;
    }
    progress->SetPosition(100);
    return 0;
}

Tfrm_AddWSB::Tfrm_AddWSB(std::string month, TAddWSBContext context, QWidget* parent)
    : shell::Tfrm_CustomDlgNew(parent), month_(std::move(month)), context_(std::move(context)) {
    setObjectName(QStringLiteral("Tfrm_AddWSB"));
    SetTitle(QStringLiteral("新增申报数据"));
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(30, 20, 30, 10);
    v->setSpacing(12);
    auto* Label3 = new QLabel(QStringLiteral("未找到当前月份的扣缴所得税信息，是否新增？"), Body());
    v->addWidget(Label3);

    // The month to add is the desk's: the selectors only name it in a failure.
    pnlSBNY = new QWidget(Body());
    pnlSBNY->hide();
    auto* ny = new QHBoxLayout(pnlSBNY);
    ny->setContentsMargins(0, 0, 0, 0);
    cbbYear = new QComboBox(pnlSBNY);
    cbbMonth = new QComboBox(pnlSBNY);
    ny->addWidget(cbbYear);
    ny->addWidget(new QLabel(QStringLiteral("年"), pnlSBNY));
    ny->addWidget(cbbMonth);
    ny->addWidget(new QLabel(QStringLiteral("月"), pnlSBNY));
    v->addWidget(pnlSBNY);

    pnlBBLB = new QWidget(Body());
    auto* bb = new QHBoxLayout(pnlBBLB);
    bb->setContentsMargins(0, 0, 0, 0);
    bb->addWidget(new QLabel(QStringLiteral("报表类别："), pnlBBLB));
    cbbBBLB = new QComboBox(pnlBBLB);
    for (const TReportKind& kind : kAddReportKinds)
        cbbBBLB->addItem(QString::fromUtf8(kind.caption), QString::fromLatin1(kind.code));
    cbbBBLB->setCurrentIndex(0);
    bb->addWidget(cbbBBLB, 1);
    v->addWidget(pnlBBLB);

    pnlSBLX = new QWidget(Body());
    auto* lx = new QHBoxLayout(pnlSBLX);
    lx->setContentsMargins(0, 0, 0, 0);
    lx->addWidget(new QLabel(QStringLiteral("申报类型："), pnlSBLX));
    rbZCSB = new QRadioButton(QStringLiteral("正常申报"), pnlSBLX);
    rbZCSB->setToolTip(QStringLiteral("对历史未申报月份进行申报，申报结果会产生应征。"));
    rbBLSB = new QRadioButton(QStringLiteral("补录申报"), pnlSBLX);
    rbBLSB->setToolTip(QStringLiteral("对历史已汇总申报月份进行明细补录，申报结果不会产生应征。"));
    rbZCSB->setChecked(true);
    lx->addWidget(rbZCSB);
    lx->addWidget(rbBLSB);
    lx->addStretch();
    v->addWidget(pnlSBLX);
    v->addStretch();

    latest_ = LatestAddMonth(context_.referenceMonth);
    for (const std::string& year : AddYears(latest_, std::max(1, context_.yearCount)))
        cbbYear->addItem(QString::fromStdString(year));
    cbbYear->setCurrentIndex(0);
    FillMonths();
    connect(cbbYear, &QComboBox::currentIndexChanged, this, &Tfrm_AddWSB::FillMonths);

    int height = 230;
    if (context_.connectedBIMS) {
        pnlBBLB->hide();
    } else {
        pnlBBLB->hide();
        pnlSBLX->hide();
        height -= 40;
    }
    SetClientSize(440, height);

    BtnConfirm = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    BtnConfirm->setDefault(true);
    ButtonLayout()->addWidget(BtnConfirm);
    ButtonLayout()->addWidget(btnCancel);
    connect(BtnConfirm, &QPushButton::clicked, this, &Tfrm_AddWSB::BtnConfirmClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string Tfrm_AddWSB::ChosenKind() const {
    return cbbBBLB->currentData().toString().toStdString();
}

void Tfrm_AddWSB::showEvent(QShowEvent* event) {
    ui::EnableBalloonHints(true);
    shell::Tfrm_CustomDlgNew::showEvent(event);
}

void Tfrm_AddWSB::hideEvent(QHideEvent* event) {
    ui::EnableBalloonHints(false);
    shell::Tfrm_CustomDlgNew::hideEvent(event);
}

void Tfrm_AddWSB::FillMonths() {
    cbbMonth->clear();
    for (const std::string& m : AddMonths(latest_, cbbYear->currentText().toStdString()))
        cbbMonth->addItem(QString::fromStdString(m));
    cbbMonth->setCurrentIndex(0);
}

void Tfrm_AddWSB::BtnConfirmClick() {
    const std::string kind = ChosenKind();
    if (context_.hasPeriod && context_.hasPeriod(kind, month_)) {
        context_.ui->ShowInfo("存在新增" + month_.substr(0, 4) + "年" + month_.substr(4, 2) +
                              "月的数据，无需再次新增！");
        return;
    }
    std::string reason;
    if (AddDeclareMonth(context_, month_, kind, rbZCSB->isChecked() ? 0 : 3, reason) != 0) {
        context_.ui->ShowInfo(cbbYear->currentText().toStdString() + "年" +
                              cbbMonth->currentText().toStdString() + "月记录增加失败，原因：" + reason);
        return;
    }
    accept();
}

bool ShowAddWSB(const std::string& month, const TAddWSBContext& context, std::string& kind) {
    Tfrm_AddWSB dialog(month, context);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    kind = dialog.ChosenKind();
    return true;
}

}  // namespace kwo::olddesk
