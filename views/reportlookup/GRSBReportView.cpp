#include "views/reportlookup/GRSBReportView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/RangeFields.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/SearchBar.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/ViewRoutines.h"
#include "views/reportlookup/MultiLevelHeader.h"
#include "views/reportlookup/QueryPeriods.h"
#include "views/reportlookup/ReportAccess.h"
#include "views/reportlookup/ReportViews.h"

namespace kwo::reportlookup {

namespace {

namespace fs = std::filesystem;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The tab buttons from the left: the non-resident form comes before the restricted-stock one.
constexpr int kTabOrder[kGRSBKinds] = {kHZ, kYKYJ, kFLSD, kFJM, kXSGZR};

}  // namespace

TTFrm_QueryGRSBReport::TTFrm_QueryGRSBReport(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    QVBoxLayout* root = StartQueryScreen(this, QStringLiteral("员工申报情况汇总"));
    resize(1144, 563);
    auto* bar = new QHBoxLayout;
    btnFind = QueryButton(this, "btnFind", ui::kUnfoldSearchCaption);
    btnExport = QueryButton(this, "btnExport", "导出");
    bar->addStretch();
    bar->addWidget(btnExport);
    bar->addWidget(btnFind);
    root->addLayout(bar);

    ui::TSearchBarLook look;
    // The payee is picked in the search boxes; each stands alone in its place.
    auto payeeBox = [](ui::TIntelligentSearch*& box, const char* name, const char* tag, int width) {
        return [&box, name, tag, width](QWidget* owner) {
            box = new ui::TIntelligentSearch(owner);
            box->setObjectName(name);
            box->SetExtraTag(tag);
            box->setMinimumSize(width, 30);
            auto* place = new QHBoxLayout;
            place->addWidget(box);
            return place;
        };
    };
    look.fields = {{.kind = ui::TSearchFieldKind::Custom,
                    .make =
                        [this](QWidget* owner) {
                            NewMonthBoxes(owner, 120, cbxQSSBYF, cbxZZSBYF);
                            auto* range = new QHBoxLayout;
                            ui::AddRangeFields(range, owner, QString::fromUtf8(kRequiredTaxPeriodCaption),
                                               cbxQSSBYF, cbxZZSBYF);
                            return range;
                        }},
                   {.kind = ui::TSearchFieldKind::Custom,
                    .caption = QStringLiteral("<span style='color:red'>*</span>姓名："),
                    .make = payeeBox(edtXM, "edtXM", "XM", 150)},
                   {.caption = QStringLiteral("国籍/地区："), .name = "edtGJDQ"},
                   {.kind = ui::TSearchFieldKind::Custom,
                    .caption = QStringLiteral("<span style='color:red'>*</span>证照号码："),
                    .make = payeeBox(edtZZHM, "edtZZHM", "ZZHM", 190)}};
    look.margins = QMargins();
    look.name = "pnlSearchPanel";
    look.button = [](const QString& caption, QWidget* owner) { return QueryButton(owner, "", caption); };
    look.searchName = "btnSearch";
    look.resetName = "btnClear";
    pnlSearchPanel_ = new ui::TSearchBar(look, this);
    pnlSearchPanel_->UseToggle(btnFind);
    // The country follows the payee chosen.
    edtGJDQ = pnlSearchPanel_->Text(2);
    edtGJDQ->setEnabled(false);
    edtGJDQ->setMinimumSize(100, 30);
    btnSearch = pnlSearchPanel_->SearchButton();
    btnClear = pnlSearchPanel_->ResetButton();
    root->addWidget(pnlSearchPanel_);

    auto* tabBar = new QHBoxLayout;
    tabBar->setSpacing(0);
    for (int kind : kTabOrder) {
        auto* tab = new QPushButton(QString::fromUtf8(GRSBKindOf(kind).caption), this);
        tab->setCheckable(true);
        tab->setAutoExclusive(true);
        tab->setMinimumSize(130, 32);
        tab->setStyleSheet(
            "QPushButton{border:1px solid #DCDFE6;background:#F5F7FA;}"
            "QPushButton:checked{background:white;color:#4285F4;border-bottom:2px solid #4285F4;}");
        tabs[static_cast<size_t>(kind)] = tab;
        tabBar->addWidget(tab);
        connect(tab, &QPushButton::clicked, this, [this, kind] { SwitchTab(kind); });
    }
    tabBar->addStretch();
    root->addLayout(tabBar);
    pages_ = new QStackedWidget(this);
    for (int k = 0; k < kGRSBKinds; ++k) {
        auto* page = new QWidget(pages_);
        page->setObjectName(QStringLiteral("pnl%1").arg(k));
        pages_->addWidget(page);
    }
    root->addWidget(pages_, 1);

    tmrInit = new QTimer(this);
    tmrInit->setSingleShot(true);
    tmrInit->setInterval(10);
    connect(tmrInit, &QTimer::timeout, this, &TTFrm_QueryGRSBReport::DoQuery);
    connect(pnlSearchPanel_, &ui::TSearchBar::Searched, this, &TTFrm_QueryGRSBReport::Search);
    connect(pnlSearchPanel_, &ui::TSearchBar::Cleared, this, &TTFrm_QueryGRSBReport::Clear);
    connect(btnExport, &QPushButton::clicked, this, &TTFrm_QueryGRSBReport::Export);
    for (ui::TIntelligentSearch* box : {edtXM, edtZZHM})
        connect(box, &ui::TIntelligentSearch::OnCompleteSelect, this, [this](const QVariant& payload) {
            ChoosePayee(static_cast<INsrItem*>(payload.value<void*>()));
        });
}

TTFrm_QueryGRSBReport::~TTFrm_QueryGRSBReport() {
    for (ui::TVSTGridViewer* g : grids_)
        if (g)
            g->DataList().clear();
}

void TTFrm_QueryGRSBReport::showEvent(QShowEvent* event) {
    Tfrm_CustomedViewer::showEvent(event);
    if (event->spontaneous())
        return;
    if (provider_.Init() != 0) {
        Inform(provider_.GetErrorInfo()->GetErrorMsg());
        return;
    }
    // The grids are built once; a second showing keeps them and their rows.
    if (!built_)
        BuildGrids();
    RefreshGrids();
    InitQueryConditions();
}

void TTFrm_QueryGRSBReport::BuildGrids() {
    for (int k = 0; k < kGRSBKinds; ++k) {
        auto* grid = new ui::TVSTGridViewer(pages_->widget(k));
        ui::TVstUtils::InitVst(grid, false, true);
        grid->Options().SetShowTreeLines(true);
        grid->ApplyOptions();
        grid->SetEditable(false);
        grids_[static_cast<size_t>(k)] = grid;
        InitColumns(grid, provider_.Layout(k));
    }
    built_ = true;
}

void TTFrm_QueryGRSBReport::InitColumns(ui::TVSTGridViewer* grid, IColumnInfos* layout) {
    TraceScope trace("TTFrm_QueryGRSBReport.InitColumns");
    if (!layout)
        return;
    grid->Columns().Clear();
    int levels = 1;
    // Every definition becomes a column, shown or not, so that column i is definition i.
    for (int i = 0; i < layout->GetCount(); ++i) {
        Ref<IColumnInfo> info = layout->GetItem(i);
        ui::TVSTColumn* c = ui::TVstUtils::AddColumnFromInfo(*grid, *info);
        ui::TVSTFooterColumn& footer = c->FooterColumn();
        const bool text = info->GetColumnType() == 0;
        footer.SummaryKind = text ? ui::TSummaryKind::Count : ui::TSummaryKind::Sum;
        footer.Format = text ? QString() : QStringLiteral("#,##0.00;-#,##0.00");
        footer.Alignment = text ? 2 : 1;
        levels = std::max(levels, static_cast<int>(c->Caption.count('|')) + 1);
    }
    // The asking grid's own columns decide the texts and the footer.
    grid->Events().OnGetText = [grid](IInterface*, IInterface*, QString& text, int column, int) {
        ui::TVSTColumn* c = grid->Columns().GetItem(column);
        if (c && c->PropName.compare(QStringLiteral("SL"), Qt::CaseInsensitive) == 0 && !text.isEmpty())
            text += '%';
    };
    grid->Events().OnSummary = [](ui::TVSTFooterColumn& footer, ui::SummaryValue& value, bool& handled) {
        if (footer.SummaryKind != ui::TSummaryKind::Count)
            return;
        value = std::string(footer.Column()->PropName == "skssqq" ? "合计" : "-");
        handled = true;
    };
    grid->BuildGrid();
    grid->SetHeaderHeight(std::max(44, 30 * levels));
    InstallLevelHeader(grid);
}

void TTFrm_QueryGRSBReport::RefreshGrids() {
    for (int k = 0; k < kGRSBKinds; ++k) {
        ui::TVSTGridViewer* grid = grids_[static_cast<size_t>(k)];
        if (!grid)
            continue;
        grid->BeginUpdate();
        grid->DataList().clear();
        for (const Ref<TQueryRow>& row : provider_.Rows(k))
            grid->DataList().push_back(Ref<IInterface>(row.get()));
        grid->EndUpdate();
        grid->LoadData();
    }
}

void TTFrm_QueryGRSBReport::InitQueryConditions() {
    TraceScope trace("TTFrm_QueryGRSBReport.InitQueryConditions");
    try {
        Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo();
        const QueryMonths months = BuildQueryMonths(DateTime::Today(), business ? business->GetSDYF() : "");
        for (ui::TKWOComboBox* c : {cbxQSSBYF, cbxZZSBYF}) {
            c->clear();
            for (size_t i = 0; i < months.shown.size(); ++i)
                c->addItem(Q(months.shown[i]), Q(months.values[i]));
        }
        cbxQSSBYF->setCurrentIndex(0);
        cbxZZSBYF->setCurrentIndex(cbxZZSBYF->count() - 1);
        edtXM->ClearItems();
        edtZZHM->ClearItems();
        ITaxNsrManager* payees = ui::GetTaxNsrManager();
        Ref<INsrItems> all = payees ? payees->GetAllNsrItems() : nullptr;
        for (int i = 0; all && i < all->GetCount(); ++i) {
            INsrItem* p = all->GetNsrItem(i).get();
            const QVariant payload = QVariant::fromValue(static_cast<void*>(p));
            if (!p->GetXM().empty())
                edtXM->AddItem(ui::PayeeChoiceText(Q(p->GetXM()), Q(p->GetGH()), Q(p->GetZZHM())), payload);
            edtZZHM->AddItem(Q(p->GetZZHM() + "[" + p->GetXM() + "]"), payload);
        }
        edtXM->SetDefaultText(QString::fromUtf8(ui::kNameHint));
        edtZZHM->SetDefaultText(QString::fromUtf8(ui::kIdNumberHint));
        if (pnlSearchPanel_->isHidden())
            pnlSearchPanel_->Toggle();
        SwitchTab(kHZ);
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void TTFrm_QueryGRSBReport::ChoosePayee(INsrItem* payee) {
    chosen_ = payee;
    if (!payee)
        return;
    edtXM->SetText(Q(payee->GetXM()));
    Ref<IGJDQCodeDict> countries = GetGJDQCodeDict();
    edtGJDQ->setText(countries ? Q(countries->GetShortNameByCode(payee->GetGJ())) : QString());
    edtZZHM->SetText(Q(payee->GetZZHM()));
}

void TTFrm_QueryGRSBReport::Clear() {
    // The choice goes with the texts: a query after "重置" is for nobody until a payee is chosen.
    chosen_ = nullptr;
    edtXM->SetText({});
    edtGJDQ->clear();
    edtZZHM->SetText({});
}

void TTFrm_QueryGRSBReport::SwitchTab(int kind) {
    kind_ = kind;
    tabs[static_cast<size_t>(kind)]->setChecked(true);
    pages_->setCurrentIndex(kind);
}

void TTFrm_QueryGRSBReport::Search() {
    edtXM->SetCustomedHintText({});
    if (!SpanAccepted(cbxQSSBYF, cbxZZSBYF))
        return;
    // A name typed over the chosen payee's no longer names that payee.
    if (chosen_ && edtXM->Text() != Q(chosen_->GetXM()))
        chosen_ = nullptr;
    if (!chosen_ || edtXM->Text().isEmpty()) {
        edtXM->SetCustomedHintText(QStringLiteral("姓名不能为空"));
        return;
    }
    if (!QueryAllowed())
        return;
    queried_ = false;
    tmrInit->start();
}

void TTFrm_QueryGRSBReport::DoQuery() {
    TraceScope trace("TTFrm_QueryGRSBReport.LoadData");
    if (!chosen_) {  // reset between the click and the query
        queried_ = true;
        return;
    }
    try {
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        auto period = [&](ui::TKWOComboBox* c, bool last) {
            const std::string month = funcs->UnformatDateStr(c->currentText().toStdString());
            const DateTime day = last ? funcs->PeriodLastDay(month) : funcs->PeriodFirstDay(month);
            return month.empty() ? std::string() : day.Format("yyyy-MM");
        };
        GRSBFilter filter;
        filter.periodFrom = period(cbxQSSBYF, false);
        filter.periodTo = period(cbxZZSBYF, true);
        Ref<IZZLXCodeDict> documents = GetZZLXCodeDict();
        filter.documentType = documents ? documents->GetNewCode(chosen_->GetZZLX()) : chosen_->GetZZLX();
        filter.name = chosen_->GetXM();
        filter.documentNo = chosen_->GetZZHM();
        filter.country = chosen_->GetGJ();
        Ref<IProgressView> progress = QueryProgressView();
        if (provider_.LoadData(filter, chosen_->GetZZRDZDAH(), progress.get()) != 0)
            Inform(provider_.GetErrorInfo()->GetErrorMsg());
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    RefreshGrids();
    queried_ = true;
}

void TTFrm_QueryGRSBReport::Export() {
    TraceScope trace("TTFrm_QueryGRSBReport.btnExportClick");
    try {
        if (provider_.RowCount() == 0) {
            Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo();
            const std::string year =
                business ? GetBaseFuncs()->FormatDateStr(business->GetSDNF() + "01", "yyyy年") : "";
            Inform("您" + year + "无员工申报汇总数据，请您先查询后再导出。");
            return;
        }
        std::string file = "员工申报情况汇总";
        if (!ChooseExportFile(file, "员工申报情况汇总保存"))
            return;
        Ref<IProgressView> progress = QueryProgressView();
        if (provider_.ExportObjects(file, progress.get()) == 0)
            Inform("导出成功。");
        else if (!provider_.GetErrorInfo()->GetErrorMsg().empty())
            ui::ShowErrorInfo("导出结果", provider_.GetErrorInfo(), "关闭", fs::temp_directory_path());
        else
            Inform("导出失败。");
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

}  // namespace kwo::reportlookup
