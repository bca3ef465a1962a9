#include "payment/screens/bizsettlescreens/FrmLSCX.h"

#include <QHBoxLayout>
#include <QLabel>
#include <tuple>

#include "declaring/rows/FigureCaptions.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "payment/PaymentTexts.h"
#include "payment/screens/bizsettlescreens/BizSettleAccess.h"
#include "payment/settlescreens/SettleAccess.h"
#include "ui/views/RangeFields.h"

namespace kwo::ui {

namespace {

QDate ToQDate(DateTime d) {
    return QDate(d.Year(), d.Month(), d.Day());
}

DateTime FromQDate(const QDate& d, bool lastMoment) {
    return DateTime::FromParts(d.year(), d.month(), d.day(), lastMoment ? 23 : 0, lastMoment ? 59 : 0,
                               lastMoment ? 59 : 0, lastMoment ? 999 : 0)
        .value_or(DateTime());
}

std::string LongDay(const QDate& d) {
    return d.toString(QStringLiteral("yyyy年MM月dd日")).toStdString();
}

}  // namespace

TfrmLSCX::TfrmLSCX(QWidget* parent) : TBizPayScreen(parent, QStringLiteral("缴款记录查询"), {}, false) {
    QHBoxLayout* top = Heading();
    std::tie(dpkKK_Begin, dpkKK_End) = NewDateRange(this, QStringLiteral("yyyy-MM-dd"));
    CBBKKZT = new QComboBox(this);
    cbbBBLX = new QComboBox(this);
    btnQuery = NamedButton(this, "btnQuery", "查询");
    btn_Export = NamedButton(this, "btn_Export", "导出");
    AddRangeFields(top, this, QStringLiteral("缴款日期："), dpkKK_Begin, dpkKK_End);
    top->addWidget(new QLabel(QStringLiteral("缴款状态："), this));
    top->addWidget(CBBKKZT);
    top->addWidget(new QLabel(QStringLiteral("报表类型："), this));
    top->addWidget(cbbBBLX);
    top->addWidget(btnQuery);
    top->addStretch();
    top->addWidget(btn_Export);
    PlaceGrid({}, false, false);
    AddColumns(grid_, {{"", "", 40},
                       {"姓名", "XM", 85},
                       {"证照类型", "ZZLX", 105},
                       {"证照号码", "ZZHM", 175},
                       {kBizTaxPeriodFromColumn, "SKSSQQ", 110},
                       {kBizTaxPeriodToColumn, "SKSSQZ", 110},
                       {"缴款渠道", "JKQD", 90},
                       {"缴款日期", "KKSJ", 110},
                       {"报表类型", "BBLX", 100},
                       {kTaxStillDueFigure, "SJSE", 130, 1},
                       {"滞纳金", "ZNJ", 100, 1},
                       {"缴款状态", "KKZT", 95}});
    grid_->BuildGrid();
    grid_->Events().OnGetText = [this](IInterface*, IInterface* row, QString& text, int column, int) {
        text.clear();
        Ref<ITaxPayItem> item = Query<ITaxPayItem>(row);
        if (!item)
            return;
        if (column == 0) {
            for (int i = 0; i < items_->GetCount(); ++i)
                if (items_->GetTaxPayItem(i)->GetObject() == item->GetObject())
                    text = QString::number(i + 1);
            return;
        }
        // A declaration never paid has no amounts of a payment to show.
        if ((column == 9 || column == 10) && item->Investor()->GetKKZT() == 0) {
            text = QStringLiteral("-");
            return;
        }
        text = RecordText(pay_, item.get(), grid_->Columns()[column].PropName.toStdString());
    };
    connect(btnQuery, &QPushButton::clicked, this, [this] { tmrLoadData->start(); });
    connect(btn_Export, &QPushButton::clicked, this, &TfrmLSCX::Export);
}

void TfrmLSCX::SetPeriodOf(DateTime day) {
    const DateTime monthEnd =
        *DateTime::FromParts(day.Year(), day.Month(), day.DaysInMonth(), 23, 59, 59, 999);
    payTo_ = monthEnd;
    dpkKK_End->setDate(ToQDate(monthEnd));
    dpkKK_Begin->setDate(QDate(day.Year(), 1, 1));
    periodSet_ = true;
}

void TfrmLSCX::BeforeFirstLoad() {
    if (!periodSet_)
        SetPeriodOf(DateTime::Today());
    CBBKKZT->clear();
    CBBKKZT->addItem(QStringLiteral("－请选择－"), -1);
    for (const auto& [name, value] : {std::pair{"待缴款", 0},
                                      {kPaymentAwaitingFeedbackState, 5},
                                      {"缴款成功", 1},
                                      {"缴款失败", 2},
                                      {"无需缴款", 3}})
        CBBKKZT->addItem(QString::fromUtf8(name), value);
    cbbBBLX->clear();
    cbbBBLX->addItem(QStringLiteral("－请选择－"), -1);
    cbbBBLX->addItem(QString::fromUtf8(kPrepaymentDeclarationKind), 1);
}

void TfrmLSCX::Load() {
    TraceScope trace("TfrmLSCX.tmrLoadDataTimer");
    items_->Clear();
    Ref<ISCJYTaxPayCondition> condition = pay_->NewQueryCondition();
    condition->SetPayTimeFrom(FromQDate(dpkKK_Begin->date(), false));
    condition->SetPayTimeTo(FromQDate(dpkKK_End->date(), true));
    if (CBBKKZT->currentIndex() > 0)
        condition->SetPayState(CBBKKZT->currentData().toInt());
    if (cbbBBLX->currentIndex() > 0)
        condition->SetDeclareKind(cbbBBLX->currentData().toInt());
    Ref<ITaxPayItems> list(items_);
    if (pay_->LoadObjects(list, condition.get(), nullptr) == -1) {
        TraceError("[TfrmLSCX.tmrLoadDataTimer]" + pay_->GetErrorInfo()->GetErrorMsg());
    } else {
        btn_Export->setEnabled(items_->GetCount() > 0);
        if (items_->GetCount() == 0)
            ShowInfo("没有符合查询条件的缴款记录！");
    }
    ShowList(grid_, items_.get());
}

void TfrmLSCX::Export() {
    TraceScope trace("TfrmLSCX.btn_ExportClick");
    try {
        if (items_->GetCount() == 0) {
            ShowInfo("没有需要导出的数据。");
            return;
        }
        const std::string file = AskExportFile(
            "缴款记录导出", LongDay(dpkKK_Begin->date()) + "-" + LongDay(dpkKK_End->date()) + "的缴款记录");
        if (file.empty())
            return;
        Ref<IExportInfo> info = NewExportInfo();
        info->SetFileType(1);
        info->SetFileName(file);
        info->SetItems(items_.get());
        if (pay_->ExportObjects(info.get(), ScreenProgress().get()) == 0)
            ShowInfo("导出成功。");
        else
            ShowResultInfo("导出结果", pay_->GetErrorInfo().get(), "关闭");
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

}  // namespace kwo::ui
