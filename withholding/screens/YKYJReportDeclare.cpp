#include "withholding/screens/YKYJReportDeclare.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "declaring/DeclaringTexts.h"
#include "declaring/rows/FigureCaptions.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/core/WholeFile.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/DownScroll.h"
#include "ui/kit/FieldFit.h"
#include "ui/kit/WrapRow.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/VSTColumns.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/calc/insurance/SYJKBXManagerIntf.h"
#include "withholding/calc/insurance/SYYLBXManagerIntf.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/calc/reliefs/JMXXManagerIntf.h"
#include "withholding/screens/IncomeKinds.h"
#include "withholding/screens/ScreenParts.h"
#include "withholding/screens/ScreenServices.h"

namespace kwo::ykyjscreens {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFeedbackTitle = "【综合所得预扣预缴表】反馈结果：";
constexpr const char* kTextFilter = "文本文件(*.txt)|*.txt";

Ref<IProgressView> Progress() {
    Ref<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : Ref<IProgressView>();
}

Ref<IKWO_YKYJ_TaxItemManagerHZXMEx> SummaryManager() {
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    return category ? Query<IKWO_YKYJ_TaxItemManagerHZXMEx>(category->GetTaxItemManagerHZXM()) : nullptr;
}

Ref<IYKYJDeclareManager> DeclareManager() {
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    return category ? category->GetDeclareManager() : Ref<IYKYJDeclareManager>();
}

// "yyyy年MM月" of an income month.
std::string MonthText(const std::string& month) {
    return month.size() >= 6 ? month.substr(0, 4) + "年" + month.substr(4, 2) + "月" : month;
}

// The system's income month, as the period message names it.
std::string PeriodMessage() {
    Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo();
    return BeforeDeclarePeriodText(MonthText(business ? business->GetSDYF() : std::string()));
}

bool InDeclarePeriod() {
    Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo();
    return business && business->IsInDeclareTime();
}

// Copies a result file where the clerk chooses, never over an existing file; true when it was saved.
void SaveResultFileAs(const std::string& resultFile) {
    Ref<IUIService> ui = GetUIService();
    std::string target;
    if (!ui || !ui->SaveFileDialog(target, "导出", ".txt", kTextFilter) || target.empty())
        return;
    std::error_code error;
    if (fs::copy_file(resultFile, target, fs::copy_options::none, error)) {
        OpenFolderOf(target);
        ShowInfo(kFileSavedText);
    } else {
        ShowInfo(kFileSaveFailureText + (error ? error.message() : std::string("File exists")));
    }
}

// `text` into `target` through a file beside it, so that what was there stays whole until the new
// content is complete.
bool WriteWhole(const fs::path& target, const std::string& text, std::string& error) {
    try {
        WriteWholeFile(target, text);
    } catch (const FileWriteError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace

bool ReadKindFailures(const std::string& message, std::array<bool, 10>& kinds,
                      std::vector<std::string>& lines) {
    const nlohmann::json failures = nlohmann::json::parse(message, nullptr, false);
    bool cleared = false, comprehensive = true;
    if (failures.is_object()) {
        const std::vector<IncomeKind>& all = IncomeKinds();
        for (size_t i = 0; i < all.size() && i < kinds.size(); ++i)
            for (const std::string& key : all[i].checkKeys) {
                auto it = failures.find(key);
                if (it == failures.end() || !it->is_string() || it->get<std::string>().empty())
                    continue;
                lines.push_back(it->get<std::string>());
                kinds[i] = false;
                cleared = true;
            }
        for (size_t i = 0; i < all.size() && i < kinds.size(); ++i)
            if (!all[i].checkKeys.empty())
                comprehensive = comprehensive && kinds[i];
    }
    // A failure that names no known kind (or is no list of kinds at all) still stops the send.
    if (!cleared) {
        lines.push_back(message.empty() || failures.is_object() ? "预扣预缴报告表校验不通过。" : message);
        comprehensive = false;
    }
    return comprehensive;
}

QWidget* ShowReportDeclare(intptr_t, QWidget* panel, const std::string&) {
    QWidget* main = panel ? panel->parentWidget() : nullptr;
    return new Tfrm_YKYJReportDeclare(main ? ui::ViewHandle(main) : 0, panel);
}

QString Tfrm_YKYJReportDeclare::ActionOf(const QPushButton* button) {
    return button ? button->property("ExtraTag").toString() : QString();
}

Tfrm_YKYJReportDeclare::Tfrm_YKYJReportDeclare(intptr_t mainView, QWidget* parent) : mainView_(mainView) {
    setParent(parent);
    setObjectName(QStringLiteral("Tfrm_YKYJReportDeclare"));
    setWindowTitle(QString::fromUtf8(kReportSendingTitle));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    kinds_.fill(true);
    if (Ref<IYKYJDeclareManager> declare = DeclareManager())
        sdyf_ = declare->GetSDYF();

    // A long answer of the bureau is read whole below the list by scrolling the step.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    scrBody = ui::NewDownScroll(body, this);
    outer->addWidget(scrBody);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 8, 16, 8);
    AddTitleRow(layout, this, lblBBInfo, lbl_NY, QString::fromUtf8(kReportSendingTitle), MonthCaption(sdyf_));

    // The figures wrap rather than cut their captions and amounts where the page is narrow.
    auto* totals = new ui::TWrapRow(nullptr, 24);
    AddFigures(totals, this,
               {{ui::kDeclaredPayeesCaption, &lblRS, "0", " 人"},
                {"收入总额：", &lblSRZE, "0.00", " 元"},
                {"应纳税额：", &lblYNSE, "0.00", " 元"},
                {ui::kTaxToWithholdCaption, &lblYINGKJSE, "0.00", " 元"}});
    layout->addLayout(totals);

    auto* bar = new QHBoxLayout;
    lblSBLX = new QLabel(QStringLiteral("申报类型"), this);
    lblStatus = new QLabel(QStringLiteral("申报状态"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setStyleSheet(QStringLiteral("color: #1E88E5; font-weight: bold;"));
    bar->addWidget(lblSBLX);
    bar->addSpacing(24);
    bar->addWidget(lblStatus);
    bar->addStretch();
    btnThree = new QPushButton(this);
    btnOne = new QPushButton(this);
    btnTwo = new QPushButton(this);
    for (QPushButton* b : {btnThree, btnOne, btnTwo}) {
        b->setFixedSize(88, 30);
        b->setCursor(Qt::PointingHandCursor);
        b->hide();
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { ButtonClicked(b); });
    }
    layout->addLayout(bar);

    VSTMain = new QTreeWidget(this);
    VSTMain->setColumnCount(7);
    VSTMain->setHeaderLabels({QStringLiteral("报表名称"), QStringLiteral("纳税人数"),
                              QString::fromUtf8(kYearIncomeCaption), QString::fromUtf8(kTaxToWithholdFigure),
                              QStringLiteral("已预缴税额"), QString::fromUtf8(kTaxStillDueFigure),
                              QString::fromUtf8(kDeclarableColumn)});
    // The figures and whether the report may be declared are as wide as they read (100 where there is
    // room); the name takes the rest. A screen too narrow for all of it narrows the columns to what
    // they read before the list scrolls sideways, so that the figures stay in sight.
    VSTMain->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 7; ++c)
        VSTMain->setColumnWidth(c, 100);
    VSTMain->setRootIsDecorated(true);
    VSTMain->header()->setStyleSheet(QStringLiteral("QHeaderView::section { background: #F4F6F9; }"));
    ui::ShareListWidth(*VSTMain->header());
    // As high as its rows where the step is low, so that the answer under it starts in sight.
    VSTMain->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    layout->addWidget(VSTMain, 1);

    pnlBottom = new QWidget(this);
    auto* bottom = new QVBoxLayout(pnlBottom);
    bottom->setContentsMargins(0, 4, 0, 0);
    pnlStreamInfo = new QLabel(QStringLiteral("<a href=\"#\">导出结果</a>"), pnlBottom);
    pnlStreamInfo->setCursor(Qt::PointingHandCursor);
    pnlStreamInfo->setAlignment(Qt::AlignRight);
    connect(pnlStreamInfo, &QLabel::linkActivated, this, [this](const QString&) { pnlStreamInfoClick(); });
    mmoInfo = new QPlainTextEdit(pnlBottom);
    mmoInfo->setReadOnly(true);
    mmoInfo->setStyleSheet(QStringLiteral("background: #F4F6F9;"));
    // The box's height follows the width its text is broken at.
    mmoInfo->installEventFilter(this);
    bottom->addWidget(pnlStreamInfo);
    bottom->addWidget(mmoInfo);
    pnlBottom->setFixedHeight(1);
    layout->addWidget(pnlBottom);

    tmrFK = new QTimer(this);
    tmrFK->setObjectName(QStringLiteral("tmrFK"));
    tmrFK->setSingleShot(true);
    tmrFK->setInterval(1000);
    connect(tmrFK, &QTimer::timeout, this, &Tfrm_YKYJReportDeclare::tmrFKTimer);
}

void Tfrm_YKYJReportDeclare::showEvent(QShowEvent* event) {
    ui::Tfrm_ViewBase::showEvent(event);
    // Every showing, the clerk's return to the tab among them, reads the record anew: meanwhile the
    // month may have been paid or declared elsewhere. A window restored by the system is no showing.
    if (event->spontaneous())
        return;
    showFeedback_ = true;
    RefreshView();
    tmrFK->start();
}

bool Tfrm_YKYJReportDeclare::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mmoInfo && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->oldSize().width() != mmoInfo->width() &&
        mmoInfo->document()->characterCount() > 1)
        FitResultBox();
    return ui::Tfrm_ViewBase::eventFilter(watched, event);
}

void Tfrm_YKYJReportDeclare::resizeEvent(QResizeEvent* event) {
    ui::Tfrm_ViewBase::resizeEvent(event);
    if (mmoInfo->document()->characterCount() > 1)
        FitResultBox();
}

void Tfrm_YKYJReportDeclare::RefreshView() {
    Ref<IYKYJDeclareManager> declare = DeclareManager();
    if (!declare)
        return;
    declare->ClearCurrentDeclareInfo();
    info_ = declare->GetCurrentDeclareInfo();
    sdyf_ = declare->GetSDYF();
    ShowDeclareHead();
    InitActionButtons();
    DoLoadData();
    DoVerifyDeclare();
    InitNodeItems();
    CheckDeclareEnabled();
    FillTree();
    NotifyMainView();
}

int Tfrm_YKYJReportDeclare::SummaryCount(const std::string& code) {
    Ref<IKWO_YKYJ_TaxItemManagerHZXMEx> summary = SummaryManager();
    return summary ? summary->GetCount(code) : 0;
}

void Tfrm_YKYJReportDeclare::ShowDeclareHead() {
    if (!info_)
        return;
    Ref<IKWO_YKYJ_TaxItemManagerHZXMEx> s = SummaryManager();
    lblRS->setText(QString::number((s ? s->GetCount("") : 0) + info_->GetSBRS()));
    lblSRZE->setText(ui::FormatAmountText((s ? s->GetLJSRE("") : Amount()) + info_->GetSRE()));
    lblYNSE->setText(ui::FormatAmountText((s ? s->GetYNSE("") : Amount()) + info_->GetYNSE()));
    lblYINGKJSE->setText(ui::FormatAmountText((s ? s->GetYingKJSE("") : Amount()) + info_->GetYINGKJSE()));
    if (info_->GetSBLX() == 0)
        lblSBLX->setText(QStringLiteral("正常申报"));
    else if (info_->GetSBLX() == 1)
        lblSBLX->setText(QStringLiteral("更正申报"));
    lblStatus->setText(QString::fromStdString(info_->GetStatusText()));
}

void Tfrm_YKYJReportDeclare::InitActionButtons() {
    struct Action {
        const char* caption;
        const char* name;
    };
    constexpr Action none{nullptr, nullptr}, report{"导出申报表", "GenerateReport"},
        send{"发送申报", "Declare"}, feedback{"获取反馈", "FeedBack"};
    std::array<Action, 3> actions{none, none, none};  // btnThree, btnOne, btnTwo
    if (info_) {
        const int sblx = info_->GetSBLX(), sbbz = info_->GetSBBZ(), sbfkbz = info_->GetSBFKBZ(),
                  zfbz = info_->GetZFBZ();
        if (sblx == 1 && sbbz < 2)
            actions = {report, send, Action{"撤销更正", "RevokeAmend"}};
        else if (sbfkbz == 4 || sbbz <= 1)
            actions = {none, report, send};
        else if (sbfkbz == 5 || (sbfkbz == 3 && (zfbz == -1 || zfbz == 2)) || (sbfkbz == 0 && sbbz == 2))
            actions = {none, report, feedback};
        else if (sbfkbz == 3)
            actions = {report, Action{"作废申报", "InvalidDeclare"}, Action{"更正申报", "StartAmend"}};
    }
    QPushButton* buttons[] = {btnThree, btnOne, btnTwo};
    for (size_t i = 0; i < 3; ++i) {
        const bool shown = actions[i].name != nullptr;
        buttons[i]->setVisible(shown);
        buttons[i]->setEnabled(shown);
        buttons[i]->setText(shown ? QString::fromUtf8(actions[i].caption) : QString());
        buttons[i]->setProperty("ExtraTag", shown ? QString::fromUtf8(actions[i].name) : QString());
    }
}

void Tfrm_YKYJReportDeclare::DoLoadData() {
    Ref<IProgressView> progress = Progress();
    try {
        if (progress)
            progress->Start("正在查询数据。。。", 100, "进度");
        reliefCount_ = healthCount_ = pensionCount_ = 0;
        Ref<IKWO_YKYJ_CategoryManager> category = Category();
        if (category) {
            if (Ref<IKWO_YKYJ_JMXXManager> reliefs = category->GetJMXXManager();
                reliefs && reliefs->Init(sdyf_, 0) == 0)
                for (Ref<IKWO_YKYJ_JMSummarys> list : {reliefs->GetJMSummarys(), reliefs->GetMSSummarys()})
                    reliefCount_ += list ? list->CountWithItems() : 0;
            if (Ref<IKWO_YKYJ_SYJKBXManager> health = category->GetSYJKBXManager();
                health && health->Init(sdyf_, 0, false) == 0 && health->GetSummaryItems())
                healthCount_ = health->GetSummaryItems()->CountWithItems();
            if (Ref<IKWO_YKYJ_SYYLBXManager> pension = category->GetSYYLBXManager();
                pension && pension->Init(sdyf_, false) == 0 && pension->GetSummaryItems())
                pensionCount_ = pension->GetSummaryItems()->CountWithItems();
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJReportDeclare.DoLoadData]") + e.what());
    }
    if (progress)
        progress->Finish();
}

void Tfrm_YKYJReportDeclare::DoVerifyDeclare() {
    try {
        comprehensive_ = relief_ = health_ = pension_ = true;
        kinds_.fill(true);
        if (!InDeclarePeriod()) {
            comprehensive_ = relief_ = health_ = pension_ = false;
            kinds_.fill(false);
            AddInfoText(PeriodMessage(), false);
            // The reason nothing may be sent is shown, not only written.
            FitResultBox();
            return;
        }
        if (!info_ || info_->GetSBBZ() == 2)
            return;
        if (Ref<IYKYJTaxCalcManager> calc = GetYKYJTaxCalcManager())
            calc->Init(Progress().get());
        // What an action wrote into the box before the checks (an invalidation's feedback) is no check
        // result: the checks' title heads only what the checks find.
        const QString beforeChecks = mmoInfo->toPlainText();
        Ref<IYKYJDeclareManager> declare = DeclareManager();
        if (declare && !declare->CanDeclare()) {
            std::vector<std::string> lines;
            comprehensive_ = ReadKindFailures(declare->GetErrorInfo()->GetErrorMsg(), kinds_, lines);
            for (const std::string& line : lines)
                AddInfoText(line, false);
        }
        ListUncalculatedPayees();
        if (Ref<IKWO_YKYJ_CategoryManager> category = Category()) {
            if (Ref<IKWO_YKYJ_JMXXManager> reliefs = category->GetJMXXManager()) {
                relief_ = reliefs->GetCanDeclare();
                if (!relief_)
                    AddResultInfo("减免信息", reliefs->GetErrorInfo().get(), false, false);
            }
            if (Ref<IKWO_YKYJ_SYJKBXManager> health = category->GetSYJKBXManager()) {
                health_ = health->GetCanDeclare();
                if (!health_)
                    AddResultInfo("商业健康保险信息", health->GetErrorInfo().get(), false, false);
            }
            if (Ref<IKWO_YKYJ_SYYLBXManager> pension = category->GetSYYLBXManager()) {
                pension_ = pension->GetCanDeclare();
                if (!pension_)
                    AddResultInfo("税延养老保险信息", pension->GetErrorInfo().get(), false, false);
            }
        }
        if (mmoInfo->toPlainText() != beforeChecks)
            AddInfoTitle(0, true);
        if (showFeedback_ && info_ && !info_->GetSBFKXX().empty()) {
            AddInfoTitle(1, false);
            mmoInfo->appendPlainText(QString::fromStdString(info_->GetSBFKXX()));
        }
        FitResultBox();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJReportDeclare.DoVerifyDeclare]") + e.what());
    }
}

void Tfrm_YKYJReportDeclare::ListUncalculatedPayees() {
    // A payee changed since the month was calculated (a hire or leaving date, the kind of employment)
    // leaves the figures as stale as a changed row does, and is told the same way: the report may not
    // be declared and the payees to calculate are listed (those the checks named already only once).
    Ref<IYKYJTaxCalcManager> calc = GetYKYJTaxCalcManager();
    Ref<INsrItems> stale = calc ? calc->UnCalcClerkList() : nullptr;
    if (!stale || stale->GetCount() == 0)
        return;
    comprehensive_ = false;
    Ref<IZZLXCodeDict> documents = GetZZLXCodeDict();
    const QString shown = mmoInfo->toPlainText();
    QStringList lines;
    for (int i = 0; i < stale->GetCount(); ++i) {
        Ref<INsrItem> payee = stale->GetNsrItem(i);
        if (!payee)
            continue;
        const std::string kind = documents ? documents->GetNameByCode(payee->GetZZLX()) : payee->GetZZLX();
        const QString line = QString::fromStdString("姓名【" + payee->GetXM() + "】证照类型【" + kind +
                                                    "】证照号码【" + payee->GetZZHM() + "】");
        if (!shown.contains(line))
            lines << line;
    }
    if (!lines.isEmpty())
        AddInfoText("以下人员未计算税款，请进入【税款计算】重新计算：\n" +
                        lines.join(QLatin1Char('\n')).toStdString(),
                    false);
}

void Tfrm_YKYJReportDeclare::AddInfoTitle(int kind, bool atTop) {
    const QString title = kind == 0   ? QStringLiteral("【综合所得预扣预缴表】校验结果：")
                          : kind == 1 ? QString::fromUtf8(kFeedbackTitle)
                                      : QString();
    if (title.isEmpty())
        return;
    if (!atTop) {
        mmoInfo->appendPlainText(title);
        return;
    }
    const QString text = mmoInfo->toPlainText();
    // A box kept across refreshes has its title once.
    if (text.startsWith(title))
        return;
    mmoInfo->setPlainText(text.isEmpty() ? title : title + QLatin1Char('\n') + text);
}

void Tfrm_YKYJReportDeclare::AddInfoText(const std::string& text, bool clear) {
    if (clear)
        mmoInfo->clear();
    if (!text.empty())
        mmoInfo->appendPlainText(QString::fromStdString(text));
}

void Tfrm_YKYJReportDeclare::AddResultInfo(const std::string& title, IErrorInfo* error, bool appendFeedback,
                                           bool clear) {
    if (clear)
        mmoInfo->clear();
    const std::string message = error ? error->GetErrorMsg() : std::string();
    if (message.empty()) {
        mmoInfo->appendPlainText(QString::fromStdString(title + "数据不正确，请确认。"));
    } else if (error->GetErrorCode() == 2) {
        std::ifstream in(message, std::ios::binary);
        if (!in) {
            mmoInfo->appendPlainText(QString::fromStdString(title + "数据不正确，不能申报。"));
            return;
        }
        const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        mmoInfo->setPlainText(QString::fromStdString(lines).trimmed());
        if (appendFeedback && info_ && !info_->GetSBFKXX().empty())
            mmoInfo->appendPlainText(QString::fromStdString(info_->GetSBFKXX()));
    } else {
        mmoInfo->appendPlainText(QString::fromStdString(message));
    }
}

Amount Tfrm_YKYJReportDeclare::YearToDateIncome(const std::string& sdxm) {
    Ref<IDBQuery> query = GetDBQuery();
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!query || !agent || sdyf_.size() < 6)
        return Amount();
    query->Close();
    query->SetSQL(
        "SELECT SUM(SRE) + 0.0 FROM KWO_YKYJ_SBCB WHERE KJYWRID = :KJYWRID AND SDXM = :SDXM AND SDYF >= "
        ":BEGIN "
        "AND SDYF <= :END");
    query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent->GetKJYWRID());
    query->GetParams()->ParamByName("SDXM")->SetAsString(sdxm);
    query->GetParams()->ParamByName("BEGIN")->SetAsString(sdyf_.substr(0, 4) + "01");
    query->GetParams()->ParamByName("END")->SetAsString(sdyf_);
    if (!query->Open()) {
        TraceError("Tfrm_YKYJReportDeclare.InitNodeItems查询统计信息失败：" + query->GetSQL());
        return Amount();
    }
    const Amount sum = query->IsEof() ? Amount() : query->GetFields()->GetField(0)->AsCurrency();
    query->Close();
    return sum;
}

void Tfrm_YKYJReportDeclare::InitNodeItems() {
    rows_.clear();
    try {
        Ref<IKWO_YKYJ_CategoryManager> category = Category();
        if (!category || !info_)
            return;
        Ref<IKWO_YKYJ_TaxItemManagerHZXMEx> s = SummaryManager();
        TReportItem top;
        top.name = QString::fromUtf8(kWithholdingReportName);
        top.payees = (s ? s->GetCount("") : 0) + info_->GetSBRS();
        top.income = (s ? s->GetLJSRE("") : Amount()) + info_->GetSRE();
        top.toWithhold = (s ? s->GetYingKJSE("") : Amount()) + info_->GetYINGKJSE();
        top.prepaid = (s ? s->GetYKJSE("") : Amount()) + info_->GetYKJSE();
        top.balance = (s ? s->GetYBTSE("") : Amount()) + info_->GetYBTSE();
        top.canDeclare = comprehensive_;
        const std::vector<IncomeKind>& kinds = IncomeKinds();
        std::vector<size_t> order(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i)
            order[static_cast<size_t>(kinds[i].declareOrder)] = i;
        for (size_t i : order) {
            const IncomeKind& kind = kinds[i];
            Ref<IKWO_YKYJ_TaxItemManagerEx> manager = kind.manager(*category);
            if (!manager)
                continue;
            int count = manager->GetSBRS();
            Amount income;
            for (const std::string& code : kind.summaryCodes) {
                count += SummaryCount(code);
                income += s ? s->GetLJSRE(code) : Amount();
            }
            if (count <= 0)
                continue;
            // The cumulative kinds show the year's declared income so far.
            const bool cumulative =
                kind.calcCode == "0100" || kind.calcLayout == "KWO_YKYJ_CalcTax_AccuLabor.dat";
            income += cumulative ? YearToDateIncome(manager->GetSDXM()) : manager->GetSRE();
            TReportItem child;
            child.name = QString::fromStdString(kind.declareName);
            child.payees = count;
            child.income = income;
            child.canDeclare = kinds_[i];
            child.level = 1;
            top.children.push_back(child);
        }
        rows_.push_back(top);
        auto schedule = [this](const char* name, bool present, int count, bool flag) {
            if (!present)
                return;
            TReportItem row;
            row.name = QString::fromUtf8(name);
            row.payees = count;
            row.canDeclare = flag;
            rows_.push_back(row);
        };
        Ref<IKWO_YKYJ_JMXXManager> reliefs = category->GetJMXXManager();
        const int reliefRows = reliefs
                                   ? (reliefs->GetJMSummarys() ? reliefs->GetJMSummarys()->GetCount() : 0) +
                                         (reliefs->GetMSSummarys() ? reliefs->GetMSSummarys()->GetCount() : 0)
                                   : 0;
        schedule(kReliefScheduleName, reliefRows > 0, reliefCount_, relief_);
        Ref<IKWO_YKYJ_SYJKBXManager> health = category->GetSYJKBXManager();
        schedule(kHealthInsuranceScheduleName,
                 health && health->GetSummaryItems() && health->GetSummaryItems()->GetCount() > 0,
                 healthCount_, health_);
        Ref<IKWO_YKYJ_SYYLBXManager> pension = category->GetSYYLBXManager();
        schedule(kDeferredPensionScheduleName,
                 pension && pension->GetSummaryItems() && pension->GetSummaryItems()->GetCount() > 0,
                 pensionCount_, pension_);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJReportDeclare.InitNodeItems]") + e.what());
    }
}

void Tfrm_YKYJReportDeclare::CheckDeclareEnabled() {
    for (QPushButton* b : {btnOne, btnTwo})
        if (b->isVisibleTo(this) && ActionOf(b).compare(QStringLiteral("Declare"), Qt::CaseInsensitive) == 0)
            b->setEnabled(CanSend());
}

void Tfrm_YKYJReportDeclare::FillTree() {
    VSTMain->clear();
    const QString dash = QStringLiteral("--");
    auto mark = [](QTreeWidgetItem* item, bool yes) {
        item->setText(6, yes ? QStringLiteral("✔") : QStringLiteral("✘"));
        item->setForeground(6, QColor(yes ? 0x2E7D32 : 0xD32F2F));
        item->setData(6, Qt::UserRole, yes);
    };
    for (const TReportItem& row : rows_) {
        auto* item = new QTreeWidgetItem(VSTMain);
        item->setText(0, row.name);
        item->setText(1, QString::number(row.payees));
        const bool report = row.name == QString::fromUtf8(kWithholdingReportName);
        const Amount figures[] = {row.income, row.toWithhold, row.prepaid, row.balance};
        for (int c = 2; c < 6; ++c) {
            item->setText(c, report ? ui::FormatAmountText(figures[c - 2]) : dash);
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        mark(item, row.canDeclare);
        for (const TReportItem& childRow : row.children) {
            auto* child = new QTreeWidgetItem(item);
            child->setText(0, childRow.name);
            child->setText(1, QString::number(childRow.payees));
            child->setText(2, ui::FormatAmountText(childRow.income));
            for (int c = 3; c < 6; ++c)
                child->setText(c, dash);
            for (int c = 2; c < 6; ++c)
                child->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            mark(child, childRow.canDeclare);
        }
    }
    ui::WidenToCaptions(*VSTMain->header(), true);
}

void Tfrm_YKYJReportDeclare::FitResultBox() {
    if (mmoInfo->document()->characterCount() <= 1) {
        pnlBottom->setFixedHeight(1);
        return;
    }
    // Four tenths of what lies below the head, and more where the result needs it to show whole (a
    // low screen's four tenths are one line of it): the step then scrolls down to it, the list keeping
    // its caption and two rows above it.
    const int given = std::max(60, (scrBody->viewport()->height() - VSTMain->y()) * 4 / 10 - 12);
    const QMargins margins = pnlBottom->layout()->contentsMargins();
    const int whole = margins.top() + margins.bottom() + pnlStreamInfo->sizeHint().height() +
                      pnlBottom->layout()->spacing() + ui::HeightForText(*mmoInfo);
    const int row =
        VSTMain->topLevelItemCount() > 0 ? VSTMain->sizeHintForRow(0) : fontMetrics().height() + 8;
    const QScrollBar* sideways = VSTMain->horizontalScrollBar();
    VSTMain->setMinimumHeight(VSTMain->header()->sizeHint().height() + 2 * row + 2 * VSTMain->frameWidth() +
                              (sideways->isVisible() ? sideways->sizeHint().height() : 0));
    pnlBottom->setFixedHeight(std::max(given, whole));
}

void Tfrm_YKYJReportDeclare::NotifyMainView() {
    PostRefreshMain(mainView_);
}

void Tfrm_YKYJReportDeclare::ButtonClicked(QPushButton* button) {
    showFeedback_ = false;
    DoAction(ActionOf(button).toStdString());
}

void Tfrm_YKYJReportDeclare::HoldButtons(bool held) {
    // An action's progress lets events through: no second action may start inside it, and none from
    // the buttons as they stood before the action changed the record.
    if (held) {
        for (QPushButton* b : {btnThree, btnOne, btnTwo})
            b->setEnabled(false);
        return;
    }
    InitActionButtons();
    CheckDeclareEnabled();
}

void Tfrm_YKYJReportDeclare::tmrFKTimer() {
    tmrFK->stop();
    if (acting_) {
        // An action of the clerk runs (its progress lets events through): the fetch waits for its end,
        // so that it reads the record the action left and never runs inside a send.
        feedbackDue_ = true;
        return;
    }
    if (!InDeclarePeriod())
        ShowInfo(PeriodMessage());
    if (ActionOf(btnTwo) == QStringLiteral("FeedBack"))
        DoAction("FeedBack");
}

bool Tfrm_YKYJReportDeclare::WholeStaffAnswered(const std::string& resultFile) {
    std::error_code ignored;
    if (fs::file_size(resultFile, ignored) == 0 && !ignored) {
        // Nobody lacks income: there is nothing to answer, and a blank window would only puzzle.
        fs::remove(resultFile, ignored);
        return true;
    }
    Ref<IUIService> ui = GetUIService();
    Ref<IFileHelper> viewer = ui ? ui->GetFileHelper() : Ref<IFileHelper>();
    const int button = viewer ? viewer->ShowFile(resultFile, "结果", "取消;确认申报;导出") : -1;
    if (button == 3)
        SaveResultFileAs(resultFile);
    fs::remove(resultFile, ignored);
    return button == 2;
}

bool Tfrm_YKYJReportDeclare::Declare(IProgressView* progress) {
    Ref<IYKYJDeclareManager> declare = DeclareManager();
    if (!declare || !info_)
        return false;
    if (info_->GetSBRS() + SummaryCount("") <= 0) {
        ShowInfo(kNothingFilledText);
        return false;
    }
    if (ITaxNsrManager* payees = ui::GetTaxNsrManager();
        payees && payees->CheckBeforeDeclare("", progress) != 0) {
        const std::string file = payees->GetErrorInfo()->GetErrorMsg();
        Ref<IUIService> ui = GetUIService();
        Ref<IFileHelper> viewer = ui ? ui->GetFileHelper() : Ref<IFileHelper>();
        // "保存提示" keeps the findings where the clerk chooses, as "导出" does for the warnings.
        if (viewer && viewer->ShowFile(file, "结果", kDeclareResultButtons) == 1)
            SaveResultFileAs(file);
        std::error_code ignored;
        fs::remove(file, ignored);
        return false;
    }
    if (!CanSend()) {
        ShowInfo("请先检查申报数据。");
        return false;
    }
    Ref<IYKYJTaxCalcManager> calc = GetYKYJTaxCalcManager();
    if (Ref<INsrItems> uncalculated = calc ? calc->UnCalcClerkList() : nullptr;
        uncalculated && uncalculated->GetCount() > 0) {
        ShowInfo("存在人员的税款未进行计算，不能申报，请重新进入[税款计算]进行计算。");
        return false;
    }
    const int staff = declare->CanDeclare(progress, SetParamValue("", "Check", "WholeClerk"));
    if (staff == -1) {
        ShowErrorRecord("错误信息", declare->GetErrorInfo().get(), "关闭");
        return false;
    }
    if (staff == 1 && !WholeStaffAnswered(declare->GetErrorInfo()->GetErrorMsg()))
        return false;
    if (!VerifyIdentity(progress))
        return false;
    Ref<IYKYJPreviousTaxManager> previous = GetYKYJPreviousTaxManager();
    if (previous) {
        bool changed = false;
        if (previous->HasTaxBaseChanged("tbsOnline", changed, progress) != 0) {
            ShowInfo(previous->GetErrorInfo()->GetErrorMsg());
            return false;
        }
        if (changed) {
            ShowInfo(
                "本月申报表税款计算后，上一属期的申报表发生变化，请进入【税款计算】进行自动重新算税后再申报"
                "。");
            NotifyMainView();
            return false;
        }
        // A month computed without months before it that count would reach the bureau wrong.
        std::string missing;
        if (previous->CheckEarlierPeriods("", missing) != 0 || !missing.empty()) {
            ShowInfo(missing.empty() ? previous->GetErrorInfo()->GetErrorMsg()
                                     : "本月申报表不能报送：" + previous->GetErrorInfo()->GetErrorMsg());
            return false;
        }
        const std::string month = declare->GetSDYF();
        Ref<IYKYJPreviousTaxItems> rows;
        if (month.size() >= 6 && month.substr(4, 2) != "01" && previous->LoadData(rows, progress) == 0 &&
            (!rows || rows->GetCount() == 0) &&
            !AskConfirm("系统未检测到上一属期的综合所得申报记录，如上一属期确已成功申报，请点击【确定】按钮继"
                        "续报送申报"
                        "表。如属于新登记企业，请忽略本提示。"))
            return false;
    }
    if (declare->Declare(info_.get(), progress) != 0)
        ShowErrorRecord("申报失败", declare->GetErrorInfo().get(), "关闭");
    else if (declare->GetErrorInfo()->GetErrorMsg().empty())
        // A send the bureau took leaves nothing to report yet; "数据不正确" would tell the clerk it failed.
        AddInfoText(std::string(kFeedbackTitle) + kDeclarationSentText, true);
    else
        AddResultInfo(kFeedbackTitle, declare->GetErrorInfo().get(), false, true);
    return true;
}

void Tfrm_YKYJReportDeclare::DoAction(const std::string& action) {
    if (++acting_ == 1)
        HoldButtons(true);
    RunAction(action);
    if (acting_ == 1)
        HoldButtons(false);
    if (--acting_ == 0 && feedbackDue_) {
        feedbackDue_ = false;
        tmrFKTimer();
    }
}

void Tfrm_YKYJReportDeclare::RunAction(const std::string& action) {
    try {
        Ref<IProgressView> progress = Progress();
        Ref<IYKYJDeclareManager> declare = DeclareManager();
        if (!declare)
            return;
        if (action == "Declare") {
            if (!Declare(progress.get()))
                return;
        } else if (action == "FeedBack") {
            if (declare->FeedBack(info_.get(), progress.get()) != 0)
                ShowErrorRecord("获取反馈失败", declare->GetErrorInfo().get(), "关闭");
            else
                AddResultInfo(kFeedbackTitle, declare->GetErrorInfo().get(), false, true);
        } else if (action == "StartAmend") {
            if (declare->StartAmend(info_.get(), progress.get()) != 0)
                ShowErrorRecord("更正失败", declare->GetErrorInfo().get(), "关闭");
            else
                AddInfoText("更正操作执行成功。", true);
        } else if (action == "RevokeAmend") {
            // Revoking throws away every change of the amendment: one click alone must not do it.
            if (!AskConfirm("撤销更正后，" + MonthText(sdyf_) +
                            "综合所得预扣预缴申报更正中修改的申报数据将无法还原，是否继续？"))
                return;
            if (declare->RevokeAmend(info_.get(), progress.get()) != 0)
                ShowErrorRecord("撤销更正失败", declare->GetErrorInfo().get(), "关闭");
            else
                AddInfoText("撤销更正操作执行成功。", true);
        } else if (action == "InvalidDeclare") {
            // Voiding takes the month back from the bureau: one click alone must not do it. A void that
            // would be refused is refused at once, with its reason, instead of asking first.
            const std::string month = MonthText(sdyf_);
            if (!declare->MayInvalidate(info_.get()))
                ShowErrorRecord("作废失败", declare->GetErrorInfo().get(), "关闭");
            else if (!AskConfirm("确定要作废" + month + "的综合所得预扣预缴申报吗？"))
                return;
            else if (declare->InvalidDeclare(info_.get(), progress.get()) != 0)
                ShowErrorRecord("作废失败", declare->GetErrorInfo().get(), "关闭");
            else if (declare->GetErrorInfo()->GetErrorMsg().empty())
                // The request is with the bureau; its answer comes with the feedback.
                AddInfoText(std::string(kFeedbackTitle) + "已成功发送作废申请，请稍候获取反馈结果。", true);
            else
                AddResultInfo(kFeedbackTitle, declare->GetErrorInfo().get(), true, true);
        } else if (action == "GenerateReport") {
            if (!DoGenerateReport())
                return;
        }
        RefreshView();
        FitResultBox();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJReportDeclare.DoAction]") + e.what());
    }
}

bool Tfrm_YKYJReportDeclare::VerifyBeforeGenerateReport() {
    try {
        Ref<IYKYJDeclareManager> declare = DeclareManager();
        Ref<IKWO_DeclareInfo> info = declare ? declare->GetCurrentDeclareInfo() : nullptr;
        Ref<IKWO_YKYJ_CategoryManager> category = Category();
        auto passes = [&] {
            if (!info || !category || info->GetSBRS() + SummaryCount("") <= 0)
                return false;
            if (ITaxNsrManager* payees = ui::GetTaxNsrManager();
                payees && payees->CheckBeforeDeclare("", nullptr) != 0)
                return false;
            if (!declare->CanDeclare())
                return false;
            Ref<IKWO_YKYJ_JMXXManager> reliefs = category->GetJMXXManager();
            Ref<IKWO_YKYJ_SYJKBXManager> health = category->GetSYJKBXManager();
            Ref<IKWO_YKYJ_SYYLBXManager> pension = category->GetSYYLBXManager();
            if ((reliefs && !reliefs->GetCanDeclare()) || (health && !health->GetCanDeclare()) ||
                (pension && !pension->GetCanDeclare()))
                return false;
            Ref<IYKYJTaxCalcManager> calc = GetYKYJTaxCalcManager();
            Ref<INsrItems> uncalculated = calc ? calc->UnCalcClerkList() : nullptr;
            return !uncalculated || uncalculated->GetCount() == 0;
        };
        if (passes())
            return true;
        ShowInfo("有申报数据校验未通过，请先核对申报数据。");
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJReportDeclare.VerifyBeforeGenerateReport]") + e.what());
    }
    return false;
}

bool Tfrm_YKYJReportDeclare::DoGenerateReport() {
    try {
        if (!VerifyBeforeGenerateReport())
            return false;
        Ref<IUIService> ui = GetUIService();
        Ref<IYKYJDeclareManager> declare = DeclareManager();
        if (!ui || !declare)
            return false;
        const std::string month = declare->GetSDYF();
        std::string file = month.substr(0, 4) + "年" + month.substr(4, 2) + "月_综合所得申报.xlsx";
        if (!ui->SaveFileDialog(file, "导出申报表信息", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
            return false;
        file = QString::fromStdString(file).trimmed().toStdString();
        const fs::path target(file);
        if (fs::exists(target)) {
            if (!AskConfirm(target.filename().string() + "文件已存在。\r\n要替换它吗？"))
                return false;
            if (Ref<IBaseFuncs> funcs = GetBaseFuncs(); funcs && funcs->IsFileInUse(file)) {
                ShowInfo(FileInUseText(file));
                return false;
            }
        }
        // The forms are written beside the target and put in its place only once they are complete, so
        // that a failed export leaves the earlier file whole.
        const fs::path part =
            target.parent_path() / ("." + target.stem().string() + ".part" + target.extension().string());
        if (declare->GenerateReport(info_.get(), part.string(), Progress().get()) == -1) {
            std::error_code ignored;
            fs::remove(part, ignored);
            ShowInfo(declare->GetErrorInfo()->GetErrorMsg());
            return false;
        }
        std::error_code error;
        fs::rename(part, target, error);
        if (error) {
            fs::remove(part, error);
            ShowInfo(kFileSaveFailureText + error.message());
            return false;
        }
        ShowInfo("导出申报表成功！");
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJReportDeclare.DoGenerateReport]") + e.what());
    }
    return false;
}

void Tfrm_YKYJReportDeclare::pnlStreamInfoClick() {
    if (mmoInfo->document()->characterCount() <= 1)
        return;
    Ref<IUIService> ui = GetUIService();
    std::string file;
    if (!ui || !ui->SaveFileDialog(file, "导出", ".txt", kTextFilter) || file.empty())
        return;
    std::string error;
    if (WriteWhole(file, mmoInfo->toPlainText().toStdString() + "\n", error) && fs::exists(file)) {
        OpenFolderOf(file);
        ShowInfo(kFileSavedText);
    } else {
        ShowInfo(kFileSaveFailureText + error);
    }
}

}  // namespace kwo::ykyjscreens
