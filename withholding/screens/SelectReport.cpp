#include "withholding/screens/SelectReport.h"

#include <QVBoxLayout>
#include <set>

#include "declaring/DeclaringTexts.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/module/Trace.h"
#include "ui/kit/FieldFit.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/VSTColumns.h"
#include "withholding/screens/IncomeKinds.h"
#include "withholding/screens/ScreenParts.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/WithholdingScreenTexts.h"

namespace kwo::ykyjscreens {

namespace {

const QColor kLinkBlue(66, 132, 244);
const QColor kRed(252, 85, 65);
const QColor kGreen(49, 195, 124);

// A manager's failed load: its message to the user, and no rows.
template <class M>
bool Loaded(M* manager, int result) {
    if (result == 0)
        return true;
    ShowInfo(manager && manager->GetErrorInfo() ? manager->GetErrorInfo()->GetErrorMsg() : kLoadFailureText);
    return false;
}

}  // namespace

TSelectReportBase::TSelectReportBase(QWidget* panel, StepOpener open, const QString& title,
                                     const QStringList& captions, const std::vector<int>& widths)
    : QWidget(panel), open_(std::move(open)) {
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 10);
    header_ = new QWidget(this);
    auto* headerLayout = new QVBoxLayout(header_);
    headerLayout->setContentsMargins(0, 8, 0, 8);
    auto* titleRow = new QHBoxLayout;
    lblBBInfo = new QLabel(title, header_);
    lblBBInfo->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: #333333;"));
    lbl_NY = new QLabel(MonthCaption(IncomeMonth()), header_);
    lbl_NY->setStyleSheet(QStringLiteral("color: #666666;"));
    titleRow->addWidget(lblBBInfo);
    titleRow->addSpacing(16);
    titleRow->addWidget(lbl_NY);
    titleRow->addStretch();
    headerLayout->addLayout(titleRow);
    layout->addWidget(header_);

    VSTMain = ListTable(this, captions, widths, 36);
    // Where the page is narrower than the columns (a small or scaled screen) they narrow to what they
    // read, so that the amounts stay in sight; narrower still, the clerk scrolls to the state and the
    // fill link instead of losing them past the edge.
    ui::ShareListWidth(*VSTMain->horizontalHeader());
    VSTMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(VSTMain, 1);
    connect(VSTMain, &QTableWidget::cellClicked, this, &TSelectReportBase::CellClicked);
    connect(VSTMain, &QTableWidget::cellEntered, this, [this](int, int column) {
        VSTMain->viewport()->setCursor(column == 0 || column == 4 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
}

void TSelectReportBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    InitNodeItems();
    RefreshUI();
}

void TSelectReportBase::RefreshUI() {
    try {
        VSTMain->clearContents();
        VSTMain->setRowCount(static_cast<int>(rows_.size()));
        for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
            const SelectRow& row = rows_[static_cast<size_t>(r)];
            const QString texts[] = {row.name, QString::number(row.payees), ui::FormatAmountText(row.amount),
                                     row.status, QStringLiteral("填写")};
            for (int c = 0; c < 5; ++c) {
                auto* item = new QTableWidgetItem(texts[c]);
                item->setTextAlignment((c == 1 || c == 2 ? Qt::AlignRight : Qt::AlignLeft) |
                                       Qt::AlignVCenter);
                if (c == 0 || c == 4)
                    item->setForeground(kLinkBlue);
                if (c == 3 && row.status == QStringLiteral("未填写"))
                    item->setForeground(kRed);
                if (c == 3 && row.status == QStringLiteral("待完善"))
                    item->setForeground(kRed);
                if (c == 3 && row.status == QStringLiteral("已填写"))
                    item->setForeground(kGreen);
                VSTMain->setItem(r, c, item);
            }
            VSTMain->setRowHeight(r, 36);
        }
    } catch (const std::exception& e) {
        TraceError("[" + std::string(metaObject()->className()) + ".RefreshUI]" + e.what());
    }
}

std::string TSelectReportBase::MainViewParams(std::string params) const {
    QWidget* panel = parentWidget();
    QWidget* main = panel ? panel->parentWidget() : nullptr;
    // The main view is the panel's nearest ancestor that is a frame screen.
    while (main && main->parentWidget() && !main->inherits("kwo::ykyjscreens::Tfrm_YKYJView_Main"))
        main = main->parentWidget();
    params = SetParamValue(params, "FYKYJMainForm", std::to_string(main ? ui::ViewHandle(main) : 0));
    return SetParamValue(params, "PrevFuncCode", "Q4700-06-01-00-00");
}

void TSelectReportBase::CellClicked(int row, int column) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    VSTMain->selectRow(row);
    if (column != 0 && column != 4)
        return;
    if (open_)
        open_(ClickParams(rows_[static_cast<size_t>(row)]));
}

Tfrm_SelectSDXM::Tfrm_SelectSDXM(QWidget* panel, StepOpener open)
    : TSelectReportBase(panel, std::move(open), QString::fromUtf8(kWithholdingReportName),
                        {QString::fromUtf8(kItemNameColumn), QStringLiteral("填写人数"),
                         QStringLiteral("收入额合计"), QStringLiteral("状态"), QStringLiteral("操作")},
                        {268, 160, 200, 150, 150}) {
    setObjectName(QStringLiteral("Tfrm_SelectSDXM"));
}

void Tfrm_SelectSDXM::InitNodeItems() {
    TraceScope scope("Tfrm_SelectSDXM.InitNodeItems");
    rows_.clear();
    try {
        Ref<IKWO_YKYJ_CategoryManager> category = Category();
        if (!category)
            return;
        Ref<IKWO_YKYJ_TaxItemManagerHZXMEx> summary =
            Query<IKWO_YKYJ_TaxItemManagerHZXMEx>(category->GetTaxItemManagerHZXM());
        std::vector<Ref<IKWO_YKYJ_TaxItemManagerEx>> managers;
        // Every manager loads the month before any row is shown; the first failure stops.
        for (const IncomeKind& kind : IncomeKinds()) {
            Ref<IKWO_YKYJ_TaxItemManagerEx> m = kind.manager(*category);
            if (!m || !Loaded(m.get(), m->Init()))
                return;
            managers.push_back(m);
        }
        if (summary && !Loaded(summary.get(), summary->Init()))
            return;
        std::vector<SelectRow> rows;
        for (size_t i = 0; i < IncomeKinds().size(); ++i) {
            const IncomeKind& kind = IncomeKinds()[i];
            IKWO_YKYJ_TaxItemManagerEx& m = *managers[i];
            SelectRow row;
            row.code = kind.sdxm;
            // The item's own name: a caption that names its part already loses that part here.
            QString caption = QString::fromStdString(m.GetCaption());
            if (!kind.nameSuffix.empty())
                caption = caption.section(QLatin1Char('('), 0, 0);
            row.name = caption + QString::fromStdString(kind.nameSuffix);
            row.payees = m.GetSBRS();
            row.amount = m.GetSRE();
            for (const std::string& code : kind.summaryCodes)
                if (summary) {
                    row.payees += summary->GetCount(code);
                    row.amount += summary->GetSRE(code);
                }
            row.status = FillStatusText(row.payees == 0 ? 1 : 2);
            row.fillCode = kind.fillCode;
            rows.push_back(row);
        }
        rows_ = std::move(rows);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_SelectSDXM.InitNodeItems]") + e.what());
    }
}

std::string Tfrm_SelectSDXM::ClickParams(const SelectRow& row) const {
    std::string params = SetParamValue("", "SDXM", row.code);
    params = SetParamValue(params, "Code", "06-02-01-00");
    params = SetParamValue(params, "NbFuncCode", row.fillCode);
    return MainViewParams(params);
}

Tfrm_SelectFuB::Tfrm_SelectFuB(QWidget* panel, StepOpener open)
    : TSelectReportBase(panel, std::move(open), QStringLiteral("其他附表"),
                        {QStringLiteral("附表名称"), QStringLiteral("填写人数"), QStringLiteral("金额合计"),
                         QStringLiteral("填写状态"), QStringLiteral("操作")},
                        {329, 130, 130, 130, 130}) {
    setObjectName(QStringLiteral("Tfrm_SelectFuB"));
    lbl1 = new QLabel(QStringLiteral("1、综合所得申报表中填写了“减免税额“的需填写减免事项附表。"), header_);
    const bool pension =
        GetGlobalVars() && GetGlobalVars()->GetSysConfig() && GetGlobalVars()->GetSysConfig()->CanSyylbxUse();
    lbl_txsm = new QLabel(
        pension ? QStringLiteral("2、在本期其他扣除中填写了“商业健康保险”和“税延养老保险”的需分别填写商业健康"
                                 "保险附表和税延养老保险附表。")
                : QStringLiteral("2、在本期其他扣除中填写了“商业健康保险”的需填写商业健康保险附表。"),
        header_);
    for (QLabel* note : {lbl1, lbl_txsm}) {
        note->setStyleSheet(QStringLiteral("color: #999999;"));
        header_->layout()->addWidget(note);
    }
}

void Tfrm_SelectFuB::InitNodeItems() {
    TraceScope scope("Tfrm_SelectFuB.InitNodeItems");
    rows_.clear();
    try {
        Ref<IKWO_YKYJ_CategoryManager> category = Category();
        if (!category)
            return;
        const std::string month = IncomeMonth();
        Ref<IKWO_YKYJ_JMXXManager> reliefs = category->GetJMXXManager();
        Ref<IKWO_YKYJ_SYJKBXManager> health = category->GetSYJKBXManager();
        Ref<IKWO_YKYJ_SYYLBXManager> pension = category->GetSYYLBXManager();
        if (!reliefs || !Loaded(reliefs.get(), reliefs->Init(month)))
            return;
        if (!health || !Loaded(health.get(), health->Init(month, 0, false)))
            return;
        if (!pension || !Loaded(pension.get(), pension->Init(month, false)))
            return;

        Ref<IKWO_YKYJ_JMSummarys> jm = reliefs->GetJMSummarys();
        Ref<IKWO_YKYJ_JMSummarys> ms = reliefs->GetMSSummarys();
        SelectRow relief;
        relief.code = "06-03-01-00";
        relief.name = QString::fromUtf8(kReliefScheduleName);
        std::set<std::string> payees;
        for (IKWO_YKYJ_JMSummarys* list : {jm.get(), ms.get()})
            for (int i = 0; list && i < list->GetCount(); ++i)
                if (Ref<IKWO_YKYJ_JMSummary> s = list->GetSummary(i)) {
                    if (s->GetTXZT() != 1)
                        payees.insert(s->GetNSRID());
                    relief.amount += s->GetJMJE();
                }
        relief.payees = static_cast<int>(payees.size());
        const int jmState = jm ? jm->GetListState() : 4, msState = ms ? ms->GetListState() : 4;
        auto done = [](int state) { return state == 2 || state == 4; };
        relief.status = FillStatusText(jmState == 4 && msState == 4     ? 4
                                       : done(jmState) && done(msState) ? 2
                                                                        : 3);
        rows_.push_back(relief);

        auto insurance = [](const char* code, const QString& name, auto list) {
            SelectRow row;
            row.code = code;
            row.name = name;
            row.payees = list ? list->CountWithItems() : 0;
            row.amount = list ? list->SumItemsBQKCJE() : Amount();
            const bool empty = !list || list->GetCount() == 0;
            row.status = FillStatusText(empty ? 4 : list->GetListState() == 2 ? 2 : 3);
            return row;
        };
        rows_.push_back(insurance("06-03-02-00", QString::fromUtf8(kHealthInsuranceScheduleName),
                                  health->GetSummaryItems()));
        rows_.push_back(insurance("06-03-03-00", QString::fromUtf8(kDeferredPensionScheduleName),
                                  pension->GetSummaryItems()));
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_SelectFuB.InitNodeItems]") + e.what());
    }
}

std::string Tfrm_SelectFuB::ClickParams(const SelectRow& row) const {
    return MainViewParams(SetParamValue("", "Code", row.code));
}

}  // namespace kwo::ykyjscreens
