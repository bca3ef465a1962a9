#include "withholding/screens/YKYJCalcTax.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "ui/kit/WrapRow.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/PropValue.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/SearchBar.h"
#include "ui/views/VSTColumns.h"
#include "ui/views/VSTUtils.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/screens/GridValueObjects.h"
#include "withholding/screens/ScreenParts.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/YKYJCalcItemMX.h"

namespace kwo::ykyjscreens {

namespace {

constexpr const char* kNewAgentButton = "新登记注册单位，继续算税";
// Between the head's figures: close enough that a month's four figures share a line on a laptop's
// screen at 1.5x, the list below keeping its rows.
constexpr int kFigureGap = 12;
constexpr int kFigureLineGap = 2;
// Screens lower than this (in logical pixels) show the head's texts smaller.
constexpr int kLowScreen = 600;

// The kind's name as the choice lists it: the manager's caption, a labour part named after it.
QString KindCaption(const IncomeKind& kind, IKWO_YKYJ_TaxItemManagerEx& manager) {
    QString caption = QString::fromStdString(manager.GetCaption());
    if (!kind.nameSuffix.empty())
        caption = caption.section(QLatin1Char('('), 0, 0);
    return caption + QString::fromStdString(kind.nameSuffix);
}

}  // namespace

QWidget* ShowCalcTaxInfo(intptr_t, QWidget* panel, const std::string&) {
    QWidget* main = panel ? panel->parentWidget() : nullptr;
    return new Tfrm_YKYJCalcTax(main ? ui::ViewHandle(main) : 0, panel);
}

Tfrm_YKYJCalcTax::Tfrm_YKYJCalcTax(intptr_t mainView, QWidget* parent) : mainView_(mainView) {
    setParent(parent);
    setObjectName(QStringLiteral("Tfrm_YKYJCalcTax"));
    setWindowTitle(QStringLiteral("税款计算"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    if (Ref<IKWO_YKYJ_CategoryManager> category = Category())
        if (Ref<IYKYJDeclareManager> declare = category->GetDeclareManager()) {
            sdyf_ = declare->GetSDYF();
            info_ = declare->GetCurrentDeclareInfo();
        }
    if (Ref<IYKYJTaxCalcManager> calc = GetYKYJTaxCalcManager()) {
        all_ = calc->NewCalcItems();
        filtered_ = calc->NewCalcItems();
    }
    columns_ = NewColumnInfos();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 4, 16, 4);
    layout->setSpacing(2);
    // The title and the operations share a line, and the head's rows wrap rather than cut their
    // captions and figures where the page is narrow: on a low screen the list keeps its rows in sight.
    auto* bar = new ui::TWrapRow;
    auto* title = new QWidget(this);
    auto* titleLine = new QVBoxLayout(title);
    titleLine->setContentsMargins(0, 0, 24, 0);
    AddTitleRow(titleLine, title, lblBBInfo, lbl_NY, QStringLiteral("税款计算"), MonthCaption(sdyf_));
    bar->addWidget(title);
    auto* way = new QWidget(this);
    auto* wayLine = new QHBoxLayout(way);
    wayLine->setContentsMargins(0, 0, 24, 0);
    wayLine->addWidget(new QLabel(QStringLiteral("算税方式："), way));
    lbl_JJFS = new QLabel(way);
    wayLine->addWidget(lbl_JJFS);
    bar->addWidget(way);
    btnFind = BarButton(QString::fromUtf8(ui::kUnfoldSearchCaption), this);
    btnExport = BarButton(QStringLiteral("导出"), this);
    btnReCalc = BarButton(QStringLiteral("重新计算"), this);
    for (QPushButton* b : {btnFind, btnExport, btnReCalc})
        bar->addWidget(b);
    layout->addLayout(bar);

    auto* month = new ui::TWrapRow(nullptr, kFigureGap, kFigureLineGap);
    AddFigures(month, this,
               {{ui::kDeclaredPayeesCaption, &lblRS, "0", " 人"},
                {"收入总额：", &lblSRZE, "0", " 元"},
                {"应纳税额：", &lblYNSE, "0", " 元"},
                {"应补退税额：", &lblYBTSE, "0", " 元"}});
    layout->addLayout(month);

    ui::TQueryBarLook look;
    look.fields = {ui::TQueryField::ZZHM, ui::TQueryField::GH, ui::TQueryField::XM};
    look.text.width = 150;
    queryBar_ = AddQueryBar(layout, this, btnFind, std::move(look));

    lblHZSBHint = new QLabel(QStringLiteral("提示：汇总申报信息无需算税，当前列表暂不显示。"), this);
    lblHZSBHint->setStyleSheet(QStringLiteral("color: #999999;"));
    lblHZSBHint->hide();
    layout->addWidget(lblHZSBHint);

    auto* kind = new ui::TWrapRow(nullptr, kFigureGap, kFigureLineGap);
    auto* choice = new QWidget(this);
    auto* choiceLine = new QHBoxLayout(choice);
    choiceLine->setContentsMargins(0, 0, 0, 0);
    choiceLine->addWidget(new QLabel(QStringLiteral("所得项目："), choice));
    cbxSDXM = new QComboBox(choice);
    // 300 wide where there is room; the figures beside it go onto a row of their own where there is not.
    cbxSDXM->setMinimumWidth(200);
    cbxSDXM->setMaximumWidth(300);
    cbxSDXM->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    choiceLine->addWidget(cbxSDXM, 1);
    kind->addWidget(choice);
    AddFigures(kind, this,
               {{"纳税总人数：", &lblSDXMRS, "0", " 人"},
                {"收入总额：", &lblSDXMSRE, "0", " 元"},
                {"应补退税额：", &lblSDXMYKJSE, "0", " 元"}});
    layout->addLayout(kind);
    // The two "收入总额" tell what they add up: the month's declaration, and the kind's rows, which
    // hold the year's cumulative figures as the columns below say.
    lblSRZE->setToolTip(QStringLiteral("本月申报的收入总额"));
    lblYNSE->setToolTip(QStringLiteral("本月申报的应纳税额"));
    lblSDXMSRE->setToolTip(QStringLiteral("当前所得项目各行累计收入额的合计"));

    grid_ = AddListArea(layout, this, pnlClient,
                        {lblPageRecCount, lblPageInfo, btnPagePre, btnPageNext, edtPageNum});
    lblPageRecCount->setText(QStringLiteral("共0条记录"));
    lblPageInfo->setText(QStringLiteral("0/0"));
    grid_->Options().Sortable = false;
    grid_->ApplyOptions();
    grid_->SetValueObject(new TTaxCalcItemValueObject);
    // The footer totals every filtered row, not only the page shown.
    grid_->Events().OnSummary = [this](ui::TVSTFooterColumn& footer, ui::SummaryValue& value, bool& handled) {
        const std::string prop = footer.Column()->PropName.toStdString();
        handled = true;
        if (prop == "SSKCS" || prop == "SL") {
            value = std::string("--");
        } else if (prop == "GH") {
            value = std::string("合计");
        } else if (prop == "XM") {
            value = "记录数：" + std::to_string(filtered_ ? filtered_->GetCount() : 0);
        } else if (auto it = sums_.find(prop);
                   footer.SummaryKind == ui::TSummaryKind::Sum && it != sums_.end()) {
            value = it->second;
        } else {
            handled = false;
        }
    };

    grid_->Events().OnDblClick = [this](IInterface*, int) { VSTDblClickEvent(); };
    connect(cbxSDXM, &QComboBox::activated, this, [this](int) { cbxSDXMChange(); });
    connect(queryBar_.pnlSearchPanel, &ui::TSearchBar::Searched, this, &Tfrm_YKYJCalcTax::LoadData);
    connect(btnExport, &QPushButton::clicked, this, &Tfrm_YKYJCalcTax::btnExportClick);
    connect(btnReCalc, &QPushButton::clicked, this, &Tfrm_YKYJCalcTax::btnReCalcClick);
    connect(btnPageNext, &QPushButton::clicked, this, [this] { GoToPage(page_ + 1); });
    connect(btnPagePre, &QPushButton::clicked, this, [this] { GoToPage(page_ - 1); });
    connect(edtPageNum, &QLineEdit::editingFinished, this, &Tfrm_YKYJCalcTax::edtPageNumExit);
}

Tfrm_YKYJCalcTax::~Tfrm_YKYJCalcTax() = default;

void Tfrm_YKYJCalcTax::showEvent(QShowEvent* event) {
    ui::Tfrm_ViewBase::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // On a low screen (1280 x 720 at 1.5x) the head's texts are a size smaller, so that its lines stay
    // few and the list keeps the rows a clerk must see.
    if (const QScreen* shown = screen(); shown && shown->availableGeometry().height() < kLowScreen)
        setStyleSheet(QStringLiteral("QLabel { font-size: 12px; }"));
    try {
        if (Ref<IHZSBKTXXCodeDict> dict = GetHZSBKTXXCodeDict())
            lblHZSBHint->setVisible(!dict->GetText().empty());
        declared_ = info_ && info_->GetSBBZ() == 2;
        if (declared_)
            ShowInfo("当前所得月份已申报，数据仅允许查看，请注意！");
        btnReCalc->setEnabled(!declared_);
        Ref<IKWO_YKYJ_CategoryManager> category = Category();
        Ref<IKWO_YKYJ_TaxItemManagerEx> wages =
            category ? Query<IKWO_YKYJ_TaxItemManagerEx>(category->GetTaxItemManagerGZXJ()) : nullptr;
        Ref<IPageInfo> pages = wages ? wages->GetPageInfo() : Ref<IPageInfo>();
        edtPageNum->setText(QString::number(pages ? pages->GetPageSize() : 1000));
        DoInitPageBtn();
        ShowTSLHZInfo();
        DoInitFormData();
        Ref<IYKYJPreviousTaxManager> previous = GetYKYJPreviousTaxManager();
        lbl_JJFS->setText(previous && previous->GetTaxBaseSource() == TTaxBaseSource::tbsOnline
                              ? QStringLiteral("在线算税")
                              : QStringLiteral("离线算税"));
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJCalcTax.FormShow]") + e.what());
    }
}

int Tfrm_YKYJCalcTax::KindPayees(const IncomeKind& kind) {
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    Ref<IKWO_YKYJ_TaxItemManagerEx> manager = category ? kind.manager(*category) : nullptr;
    return manager ? manager->GetSBRS() : 0;
}

void Tfrm_YKYJCalcTax::DoInitPageBtn() {
    try {
        cbxSDXM->clear();
        choices_.clear();
        Ref<IKWO_YKYJ_CategoryManager> category = Category();
        if (!category)
            return;
        const std::vector<IncomeKind>& kinds = IncomeKinds();
        std::vector<int> counts;
        bool any = false;
        for (const IncomeKind& kind : kinds) {
            counts.push_back(KindPayees(kind));
            any = any || counts.back() > 0;
        }
        // An empty month still shows the wage kind.
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (counts[i] <= 0 && !(i == 0 && !any))
                continue;
            Ref<IKWO_YKYJ_TaxItemManagerEx> manager = kinds[i].manager(*category);
            if (!manager)
                continue;
            choices_.push_back(&kinds[i]);
            cbxSDXM->addItem(KindCaption(kinds[i], *manager));
        }
        cbxSDXM->setCurrentIndex(0);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJCalcTax.DoInitPageBtn]") + e.what());
    }
}

void Tfrm_YKYJCalcTax::ShowTSLHZInfo() {
    try {
        if (Ref<IKWO_YKYJ_CategoryManager> category = Category())
            if (Ref<IYKYJDeclareManager> declare = category->GetDeclareManager())
                info_ = declare->GetCurrentDeclareInfo();
        if (!info_)
            return;
        lblRS->setText(QString::number(info_->GetSBRS()));
        lblSRZE->setText(ui::FormatAmountText(info_->GetSRE()));
        lblYNSE->setText(ui::FormatAmountText(info_->GetYNSE()));
        lblYBTSE->setText(ui::FormatAmountText(info_->GetYBTSE()));
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJCalcTax.ShowTSLHZInfo]") + e.what());
    }
}

bool Tfrm_YKYJCalcTax::DownloadEarlierPeriods() {
    Ref<IYKYJPreviousTaxManager> previous = GetYKYJPreviousTaxManager();
    if (!previous)
        return false;
    Ref<IUIService> ui = GetUIService();
    Ref<IProgressView> progress = ui ? ui->GetProgressView() : nullptr;
    if (previous->GetTaxBaseSource() == TTaxBaseSource::tbsOnline && !VerifyIdentity(progress.get()))
        return false;
    Ref<IYKYJPreviousTaxItems> rows;
    if (previous->Download("", rows, progress.get()) != 0) {
        ShowInfo(previous->GetErrorInfo()->GetErrorMsg());
        return false;
    }
    const std::string notice = previous->GetErrorInfo()->GetErrorMsg();
    return EarlierPeriodsComplete(notice, rows && rows->GetCount() > 0);
}

bool Tfrm_YKYJCalcTax::EarlierPeriodsComplete(const std::string& notice, bool fetched) {
    Ref<IYKYJPreviousTaxManager> previous = GetYKYJPreviousTaxManager();
    std::string missing;
    if (!previous || previous->CheckEarlierPeriods("", missing) != 0) {
        if (previous)
            ShowInfo(previous->GetErrorInfo()->GetErrorMsg());
        return false;
    }
    if (!missing.empty()) {
        // A month computed without the months before it would be declared wrong: it waits until they
        // are there, unless the clerk says the agent is new.
        Ref<IUIService> ui = GetUIService();
        if (!ui || ui->AskWithButtons("往期申报数据缺失", previous->GetErrorInfo()->GetErrorMsg(),
                                      std::string(kNewAgentButton) + ";暂不算税") != 1)
            return false;
        previous->ConfirmNewAgent();
        return true;
    }
    // A fetch that found nothing where nothing was declared before tells so, and the calculation goes on.
    if (!fetched && !notice.empty())
        ShowInfo(notice);
    return true;
}

bool Tfrm_YKYJCalcTax::CalcAndSummarize(bool calculate) {
    Ref<IYKYJTaxCalcManager> calc = GetYKYJTaxCalcManager();
    if (!calc)
        return false;
    Ref<IUIService> ui = GetUIService();
    Ref<IProgressView> progress = ui ? ui->GetProgressView() : nullptr;
    const std::string caption = windowTitle().toStdString();
    if (calculate && calc->CalcTax(progress.get()) != 0) {
        ShowErrorRecord(caption, calc->GetErrorInfo().get(), "关闭");
        return false;
    }
    if (!calc->Summarize(progress.get())) {
        ShowErrorRecord(caption, calc->GetErrorInfo().get(), "关闭");
        return false;
    }
    NotifyMainView();
    ShowTSLHZInfo();
    return true;
}

void Tfrm_YKYJCalcTax::DoInitFormData() {
    try {
        if (!declared_) {
            const std::vector<IncomeKind>& kinds = IncomeKinds();
            const bool cumulative = KindPayees(kinds[0]) >= 1 || KindPayees(kinds[4]) >= 1;
            Ref<IYKYJPreviousTaxManager> previous = GetYKYJPreviousTaxManager();
            Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo();
            const std::string month = business ? business->GetSDYF() : sdyf_;
            const bool january = month.size() >= 6 && month.substr(4, 2) == "01";
            bool fetched = true;
            if (cumulative && previous && !january)
                fetched = previous->HasCurrentDataDownloaded() ? EarlierPeriodsComplete("", true)
                                                               : DownloadEarlierPeriods();
            Ref<IYKYJTaxCalcManager> calc = GetYKYJTaxCalcManager();
            Ref<IUIService> ui = GetUIService();
            Ref<IProgressView> progress = ui ? ui->GetProgressView() : nullptr;
            if (!calc || !calc->Init(progress.get())) {
                if (calc)
                    ShowErrorRecord(windowTitle().toStdString(), calc->GetErrorInfo().get(), "关闭");
            } else if (fetched) {
                // Without the earlier figures the month's totals would be wrong: nothing is calculated
                // or totalled, and the list shows what was stored.
                CalcAndSummarize(true);
            }
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJCalcTax.DoInitFormData]") + e.what());
    }
    cbxSDXMChange();
}

void Tfrm_YKYJCalcTax::btnReCalcClick() {
    try {
        if (declared_)
            return;
        const bool january = sdyf_.size() == 6 && sdyf_.substr(4, 2) == "01";
        if (!january && !DownloadEarlierPeriods())
            return;
        if (!CalcAndSummarize(true))
            return;
        LoadData();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJCalcTax.btnReCalcClick]") + e.what());
    }
}

void Tfrm_YKYJCalcTax::cbxSDXMChange() {
    const int index = cbxSDXM->currentIndex();
    if (index < 0 || index >= static_cast<int>(choices_.size()))
        return;
    kind_ = choices_[static_cast<size_t>(index)];
    DoInitColumns();
    LoadData();
}

void Tfrm_YKYJCalcTax::DoInitColumns() {
    try {
        columns_->Clear();
        Ref<ISubAppInfo> app = GetSubAppInfo();
        const std::string file = (app ? app->GetColumnInfoPath() : std::string()) + kind_->calcLayout;
        if (!std::filesystem::exists(file)) {
            ShowInfo(kColumnConfigMissingText);
        } else if (!columns_->Init(file)) {
            columns_->Clear();
            ShowInfo(kColumnConfigInitFailureText);
        }
        ui::TVstUtils::InitVstHeader(*grid_, *columns_, [](IColumnInfo& info, ui::TVSTColumn& column, int) {
            column.NotImport = true;
            const int type = info.GetColumnType();
            const bool number = type == 10 || (type >= 1 && type <= 3);
            const bool date = type >= 6 && type <= 8;
            column.Alignment = number || date ? 1 : 0;
            column.ShowKind = number ? 1 : date ? 2 : type == 11 ? 3 : 0;
            ui::TVSTFooterColumn& footer = column.FooterColumn();
            const std::string prop = info.GetPropName();
            footer.SummaryKind = ui::TSummaryKind::None;
            if (prop == "SSKCS" || prop == "SL" || prop == "GH" || prop == "XM") {
                footer.SummaryKind = ui::TSummaryKind::Count;
                footer.Alignment = prop == "GH" || prop == "XM" ? 0 : 1;
            } else if ((type == 2 || type == 3) && prop != "BQQTKC.JCFY" &&
                       (info.GetTag().empty() || info.GetTag() == "1")) {
                footer.SummaryKind = ui::TSummaryKind::Sum;
                footer.Format = QStringLiteral("#,##0.00;-#,##0.00");
                footer.Alignment = 1;
            }
        });
        grid_->BuildGrid();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJCalcTax.DoInitColumns]") + e.what());
    }
}

void Tfrm_YKYJCalcTax::LoadData() {
    if (!kind_)
        return;
    Ref<IUIService> ui = GetUIService();
    Ref<IProgressView> progress = ui ? ui->GetProgressView() : nullptr;
    try {
        if (progress) {
            progress->Start("正在加载数据。。。", 100, "进度");
            progress->BeginStage(0, 100);
        }
        Ref<IYKYJTaxCalcManager> calc = GetYKYJTaxCalcManager();
        if (calc) {
            Ref<IYKYJCalcItems> invalid;
            if (calc->LoadData(kind_->calcCode, all_, invalid, nullptr, kind_->calcParam) != 0)
                ShowErrorRecord(windowTitle().toStdString(), calc->GetErrorInfo().get(), "关闭");
            else {
                ShowSDXMSummary();
                DoFilter();
            }
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJCalcTax.LoadData]") + e.what());
    }
    if (progress)
        progress->Finish();
}

void Tfrm_YKYJCalcTax::ShowSDXMSummary() {
    int count = all_ ? all_->GetCount() : 0;
    Amount income, balance;
    for (int i = 0; all_ && i < all_->GetCount(); ++i)
        if (Ref<IYKYJCalcItem> row = all_->GetCalcItem(i)) {
            income += row->GetSRE();
            balance += row->GetYBTSE();
        }
    // Labour paid per payment counts payees, not payments.
    if (kind_->calcCode == "0401" || kind_->calcCode == "0501" || kind_->calcCode == "0601")
        count = KindPayees(*kind_);
    lblSDXMRS->setText(QString::number(count));
    lblSDXMSRE->setText(ui::FormatAmountText(income));
    lblSDXMYKJSE->setText(ui::FormatAmountText(balance));
}

void Tfrm_YKYJCalcTax::DoFilter() {
    try {
        Ref<IYKYJTaxCalcManager> calc = GetYKYJTaxCalcManager();
        filtered_ = calc ? calc->NewCalcItems() : filtered_;
        const std::string gh = queryBar_.edtEdtGH->text().toStdString(),
                          xm = queryBar_.edtEdtXM->text().toStdString(),
                          zzhm = queryBar_.edtEdtZZHM->text().toStdString();
        auto holds = [](const std::string& value, const std::string& part) {
            return part.empty() || value.find(part) != std::string::npos;
        };
        for (int i = 0; all_ && i < all_->GetCount(); ++i) {
            Ref<IYKYJCalcItem> row = all_->GetCalcItem(i);
            if (!row)
                continue;
            Ref<INsrItem> payee = row->GetNsrItem();
            if (holds(payee ? payee->GetGH() : std::string(), gh) && holds(row->GetXM(), xm) &&
                holds(row->GetZZHM(), zzhm))
                filtered_->Add(row.get());
        }
        SumFilteredRows();
        ShowGridData(true);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJCalcTax.DoFilter]") + e.what());
    }
}

void Tfrm_YKYJCalcTax::SumFilteredRows() {
    sums_.clear();
    const int count = filtered_ ? filtered_->GetCount() : 0;
    Ref<IYKYJCalcItem> first = count ? filtered_->GetCalcItem(0) : nullptr;
    if (!first)
        return;
    // The rows of a kind share their class: a property's index is found once, and checked per row.
    for (int c = 0; c < grid_->Columns().Count(); ++c) {
        const ui::TVSTColumn& column = grid_->Columns()[c];
        if (column.FooterColumn().SummaryKind != ui::TSummaryKind::Sum)
            continue;
        const std::string prop = column.PropName.toStdString();
        const int index = first->IndexOfProp(prop);
        Amount sum;
        for (int i = 0; i < count; ++i) {
            Ref<IYKYJCalcItem> row = filtered_->GetCalcItem(i);
            if (!row)
                continue;
            const int at = index >= 0 && row->GetPropName(index) == prop ? index : row->IndexOfProp(prop);
            const PropValue value = at >= 0 ? row->GetPropValue(at) : PropValue();
            if (const Amount* amount = std::get_if<Amount>(&value))
                sum += *amount;
        }
        sums_[prop] = sum;
    }
}

int Tfrm_YKYJCalcTax::PageSize() const {
    bool ok = false;
    const int size = edtPageNum->text().trimmed().toInt(&ok);
    return ok && size >= 1 ? size : 1;
}

void Tfrm_YKYJCalcTax::RefrashPageInfo(bool firstPage) {
    const int size = PageSize();
    const int count = filtered_ ? filtered_->GetCount() : 0;
    const int pages = count / size + (count % size ? 1 : 0);
    if (firstPage)
        page_ = 1;
    page_ = std::clamp(page_, 1, std::max(1, pages));
    grid_->DataList().clear();
    // The page shows its own rows only: [(page - 1) * size, page * size).
    for (int i = (page_ - 1) * size; i < std::min(count, page_ * size); ++i)
        grid_->DataList().push_back(Ref<IInterface>(filtered_->GetItem(i)));
    lblPageInfo->setText(QStringLiteral("%1/%2").arg(count ? page_ : 0).arg(pages));
    lblPageRecCount->setText(QStringLiteral("共%1条记录").arg(count));
    btnPageNext->setEnabled(page_ < pages);
    btnPagePre->setEnabled(page_ > 1);
}

void Tfrm_YKYJCalcTax::ShowGridData(bool firstPage) {
    try {
        grid_->BeginUpdate();
        RefrashPageInfo(firstPage);
        grid_->LoadData();
        grid_->EndUpdate();
    } catch (const std::exception& e) {
        grid_->EndUpdate();
        TraceError(std::string("[Tfrm_YKYJCalcTax.ShowGridData]") + e.what());
    }
}

void Tfrm_YKYJCalcTax::GoToPage(int page) {
    page_ = page;
    ShowGridData(false);
}

void Tfrm_YKYJCalcTax::edtPageNumExit() {
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    Ref<IKWO_YKYJ_TaxItemManagerEx> wages =
        category ? Query<IKWO_YKYJ_TaxItemManagerEx>(category->GetTaxItemManagerGZXJ()) : nullptr;
    Ref<IPageInfo> pages = wages ? wages->GetPageInfo() : Ref<IPageInfo>();
    const QString text = edtPageNum->text().trimmed();
    if (pages && text == QString::number(pages->GetPageSize()))
        return;
    if (Ref<ISubAppInfo> app = GetSubAppInfo())
        app->WriteUserConfig("SysConfig", "PageSize", text.toStdString());
    ShowGridData(false);
}

void Tfrm_YKYJCalcTax::btnFindClick() {
    queryBar_.pnlSearchPanel->Toggle();
}

void Tfrm_YKYJCalcTax::btnExportClick() {
    try {
        Ref<IUIService> ui = GetUIService();
        Ref<IYKYJTaxCalcManager> calc = GetYKYJTaxCalcManager();
        if (!ui || !calc || !kind_)
            return;
        std::string file = sdyf_ + "_综合所得申报.xlsx";
        if (!ui->SaveFileDialog(file, "导出收入信息", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
            return;
        file = WithWorkbookSuffix(QString::fromStdString(file).trimmed().toStdString());
        if (Ref<IBaseFuncs> funcs = GetBaseFuncs(); funcs && !funcs->CheckExportFile(file))
            return;
        std::string sdxm = kind_->calcCode == "0100" ? "0101" : kind_->calcCode;
        if (Ref<IKWO_YKYJ_CategoryManager> category = Category(); category && kind_->calcCode == "0401")
            if (Ref<IKWO_YKYJ_TaxItemManagerEx> manager = kind_->manager(*category))
                sdxm = manager->GetSDXM();
        if (calc->ExportItems(filtered_.get(), file, SetParamValue("", "SDXM", sdxm),
                              ui->GetProgressView().get()))
            ShowInfo("导出成功!");
        else
            ShowErrorRecord("导出结果", calc->GetErrorInfo().get(), "关闭");
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJCalcTax.btnExportClick]") + e.what());
    }
}

bool Tfrm_YKYJCalcTax::VSTDblClickEvent() {
    try {
        Ref<IYKYJCalcItem> row = Query<IYKYJCalcItem>(grid_->GetFocusedData());
        if (!row)
            throw std::runtime_error("表格数据的关联对象为NIL！");
        const DetailKind* detail =
            kind_ ? DetailKindOf(kind_->calcCode, kind_->calcParam == "LWBC=INDIVIDUAL;") : nullptr;
        if (detail)
            ShowYKYJCalcItemMX(*detail, row.get());
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJCalcTax.VSTDblClickEvent]") + e.what());
        return false;
    }
}

void Tfrm_YKYJCalcTax::NotifyMainView() {
    PostRefreshMain(mainView_);
}

}  // namespace kwo::ykyjscreens
