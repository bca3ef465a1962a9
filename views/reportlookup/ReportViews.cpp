#include "views/reportlookup/ReportViews.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

#include <filesystem>

#include "declaring/rows/FigureCaptions.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"
#include "ui/views/CaVerify.h"
#include "ui/views/ColumnSetManager.h"
#include "ui/views/RangeFields.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/SearchBar.h"
#include "ui/views/VSTUtils.h"
#include "views/reportlookup/MultiLevelHeader.h"
#include "views/reportlookup/QueryPeriods.h"
#include "views/reportlookup/ReportAccess.h"

namespace kwo::reportlookup {

namespace {

namespace fs = std::filesystem;

constexpr const char* kChoose = "－请选择－";
constexpr int kOperateColumn = 6;
// The user's column setting of the list of declared reports.
constexpr const char* kColumnSetting = "SBQKCX";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A row of the tree: a period row or one of its reports.
class TReportNode : public TBusinessObject {
  public:
    explicit TReportNode(const TDeclareReportInfo* info) : row(info) {}
    const TDeclareReportInfo* row;
};

const TDeclareReportInfo* RowOf(IInterface* node) {
    auto* n = dynamic_cast<TReportNode*>(node);
    return n ? n->row : nullptr;
}

QString Money(Amount a) {
    return Q(a.Format(2));
}

}  // namespace

std::string WithWorkbookExtension(std::string name) {
    std::string ext = fs::path(name).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".xlsx" ? name : name + ".xlsx";
}

QVBoxLayout* StartQueryScreen(QWidget* screen, const QString& title, bool allThreeTips) {
    screen->setWindowTitle(title);
    screen->setStyleSheet("background:white;");
    auto* root = new QVBoxLayout(screen);
    root->setContentsMargins(20, 12, 20, 12);
    root->addWidget(NewQueryTips(screen, allThreeTips));
    return root;
}

void NewMonthBoxes(QWidget* parent, int width, ui::TKWOComboBox*& start, ui::TKWOComboBox*& end) {
    start = new ui::TKWOComboBox(parent);
    end = new ui::TKWOComboBox(parent);
    start->setObjectName("cbxQSSBYF");
    end->setObjectName("cbxZZSBYF");
    for (ui::TKWOComboBox* c : {start, end})
        c->setMinimumSize(width, 30);
}

bool SpanAccepted(ui::TKWOComboBox* start, ui::TKWOComboBox* end) {
    start->SetCustomedHintText({});
    end->SetCustomedHintText({});
    const SpanVerdict verdict =
        CheckQuerySpan(start->currentText().toStdString(), end->currentText().toStdString());
    if (verdict.message.empty())
        return true;
    if (verdict.onStart)
        start->SetCustomedHintText(Q(verdict.message));
    if (verdict.onEnd)
        end->SetCustomedHintText(Q(verdict.message));
    return false;
}

bool ChooseExportFile(std::string& file, const std::string& title) {
    Ref<IUIService> dialogs = GetUIService();
    if (!dialogs->SaveFileDialog(file, title, ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
        return false;
    file = WithWorkbookExtension(file);
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    if (!funcs->CheckFilePath(file))
        return false;
    if (funcs->IsFileInUse(file)) {
        Inform(FileInUseText(fs::path(file).filename().string()));
        return false;
    }
    return true;
}

void InstallLevelHeader(ui::TVSTGridViewer* grid) {
    InstallMultiLevelHeader(grid->Frame()->vstMain->horizontalHeader(), [grid](int section) -> Qt::Alignment {
        ui::TVSTColumn* c = grid->Columns().GetItem(section);
        if (!c || c->Alignment == 2)
            return Qt::AlignHCenter;
        return c->Alignment == 1 ? Qt::AlignRight : Qt::AlignLeft;
    });
}

QWidget* NewQueryTips(QWidget* parent, bool allThree) {
    auto* tips = new QWidget(parent);
    tips->setObjectName("pnlTip");
    tips->setStyleSheet("#pnlTip{background:#FFF8E6;border:1px solid #FFE0A6;} QLabel{color:#8A5A00;}");
    auto* layout = new QVBoxLayout(tips);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(QStringLiteral("1.  "
                                                "该查询统计表仅能查询已申报成功的数据，不包含未申报、申报失败"
                                                "，已申报但已作废或者已被更正的数据。"),
                                 tips));
    if (allThree) {
        layout->addWidget(new QLabel(
            QStringLiteral(
                "2.  "
                "该表只能从2019年的数据开始查询，跨度不超过12个月，2019年之前的数据请切换到旧版进行查询。"),
            tips));
        layout->addWidget(new QLabel(
            QStringLiteral("3.  由于数据处理的滞后性，建议您在申报成功3天之后再来查询最新的申报数据。"),
            tips));
    }
    return tips;
}

QPushButton* QueryButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumSize(80, 30);
    return b;
}

bool QueryAllowed() {
    Ref<ICAManager> ca = GetCAManager();
    ui::CaVerifyContext context = ui::CurrentAgentCaContext();
    if (!ui::DoCaVerify(context))
        return false;
    std::string message;
    Ref<IProgressView> progress = QueryProgressView();
    if (!ca || !ca->CheckToken(progress.get(), message)) {
        Inform(message.empty() ? "获取税务机关令牌失败，请稍候重试。" : message);
        return false;
    }
    return true;
}

TFrm_QueryReport::TFrm_QueryReport(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    QVBoxLayout* root = StartQueryScreen(this, QStringLiteral("单位申报记录查询"));
    auto* filters = new QHBoxLayout;
    NewMonthBoxes(this, 130, cbxQSSBYF, cbxZZSBYF);
    btnSearch = QueryButton(this, "btnSearch", "查询");
    btnClear = QueryButton(this, "btnClear", "重置");
    btnExport = QueryButton(this, "btnExport", "导出");
    ui::AddRangeFields(filters, this, QString::fromUtf8(kRequiredTaxPeriodCaption), cbxQSSBYF, cbxZZSBYF);
    filters->addSpacing(12);
    filters->addWidget(btnSearch);
    filters->addWidget(btnClear);
    filters->addStretch();
    filters->addWidget(btnExport);
    root->addLayout(filters);
    pnlDlgClient_ = new QWidget(this);
    pnlDlgClient_->setObjectName("pnlDlgClient");
    root->addWidget(pnlDlgClient_, 1);

    grid_ = new ui::TVSTGridViewer(pnlDlgClient_);
    ui::TVstUtils::InitVst(grid_, false, false);
    grid_->Options().SetShowTreeLines(true);
    grid_->ApplyOptions();
    grid_->SetEditable(false);
    struct Column {
        const char* caption;
        const char* prop;
        int width;
        int alignment;
    };
    for (const Column& c : {Column{ui::kTaxPeriodColumn, "BBMC", 300, 0}, Column{"申报人数", "SBRS", 80, 1},
                            Column{"当期收入", "DQSRE", 110, 1}, Column{kTaxStillDueCaption, "YBTSE", 120, 1},
                            Column{"申报类型", "SBLX", 90, 0}, Column{"申报时间", "SBSJ", 110, 0},
                            Column{"操作", "", 100, 0}}) {
        ui::TVSTColumn* col = grid_->Columns().Add();
        col->Caption = QString::fromUtf8(c.caption);
        col->PropName = QString::fromUtf8(c.prop);
        col->Width = c.width;
        col->Alignment = c.alignment;
        col->SortKind = c.alignment ? 0 : 1;
    }
    // The column a detail view opens from is shown: hidden, no report could be opened.
    grid_->Columns().GetItem(kOperateColumn)->Color = 0x4285F4;
    RegisterColumnSetting();
    ui::TVSTEvents& e = grid_->Events();
    e.OnInitNode = [](IInterface* owner, Ref<IInterface>& row, bool& hasChildren, int index, int) {
        if (const TDeclareReportInfo* p = RowOf(owner))
            row = new TReportNode(p->children.at(static_cast<size_t>(index)).get());
        const TDeclareReportInfo* r = RowOf(row.get());
        hasChildren = r && !r->children.empty();
    };
    e.OnInitChildren = [](IInterface*, IInterface* row, int& count) {
        const TDeclareReportInfo* r = RowOf(row);
        count = r ? static_cast<int>(r->children.size()) : 0;
    };
    e.OnGetText = [](IInterface*, IInterface* row, QString& text, int column, int level) {
        const TDeclareReportInfo* r = RowOf(row);
        if (!r)
            return;
        switch (column) {
            case 0:
                text = level == 0 ? Q(r->periodStart) : Q(r->GetReportName());
                break;
            case 1:
                text = QString::number(r->persons);
                break;
            case 2:
                text = Money(r->income);
                break;
            case 3:
                text = Money(r->tax);
                break;
            case 4:
                text = level == 0 ? QStringLiteral("--") : Q(r->declareType);
                break;
            case 5:
                text = Q(r->declareDate);
                break;
            case kOperateColumn:
                text = level == 0 ? QString() : QStringLiteral("查看明细");
                break;
            default:
                break;
        }
    };
    e.OnClick = [this](IInterface* row, int) {
        const TDeclareReportInfo* r = RowOf(row);
        ui::TVSTColumn* focused = grid_->GetFocusedColumn();
        if (r && focused == grid_->Columns().GetItem(kOperateColumn) && !r->kind.empty())
            OpenDetail(*r);
    };
    grid_->BuildGrid();

    connect(btnSearch, &QPushButton::clicked, this, &TFrm_QueryReport::Search);
    connect(btnClear, &QPushButton::clicked, this, &TFrm_QueryReport::Reset);
    connect(btnExport, &QPushButton::clicked, this, &TFrm_QueryReport::Export);
}

void TFrm_QueryReport::RegisterColumnSetting() {
    ui::IColumnSetManager* sets = ui::GetColumnSetManager();
    Ref<IColumnInfos> infos = NewColumnInfos();
    if (!sets || !infos)
        return;
    ui::TVSTColumns& columns = grid_->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const ui::TVSTColumn& column = *columns.GetItem(i);
        Ref<IColumnInfo> info = NewColumnInfo();
        if (column.PropName.isEmpty() || !info)
            continue;
        const std::string prop = column.PropName.toStdString();
        info->SetPropName(prop);
        info->SetFieldName(prop);
        info->SetCaption(column.Caption.toStdString());
        info->SetVisible(column.Visible);
        info->SetIsExport(column.Visible);
        infos->Add(info.get());
    }
    sets->LoadColumnSet(kColumnSetting, infos.get());
    columnSet_ = sets->GetCurrentItems();
    for (int i = 0; columnSet_ && i < columns.Count(); ++i) {
        ui::TVSTColumn& column = *columns.GetItem(i);
        if (!column.PropName.isEmpty())
            column.Data = columnSet_->FindByFieldName(column.PropName.toStdString()).get();
    }
}

TFrm_QueryReport::~TFrm_QueryReport() {
    // The grid's rows point into the provider's rows: the grid goes first.
    grid_->DataList().clear();
}

void TFrm_QueryReport::showEvent(QShowEvent* event) {
    Tfrm_CustomedViewer::showEvent(event);
    if (!event->spontaneous())
        FillMonths();
}

void TFrm_QueryReport::FillMonths() {
    Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo();
    const QueryMonths months = BuildQueryMonths(DateTime::Today(), business ? business->GetSDYF() : "");
    values_.clear();
    for (ui::TKWOComboBox* c : {cbxQSSBYF, cbxZZSBYF}) {
        c->clear();
        for (const std::string& m : months.shown)
            c->addItem(Q(m));
    }
    for (const std::string& v : months.values)
        values_ << Q(v);
    Reset();
}

void TFrm_QueryReport::Reset() {
    cbxQSSBYF->setCurrentIndex(0);
    cbxZZSBYF->setCurrentIndex(cbxZZSBYF->count() - 1);
}

void TFrm_QueryReport::Search() {
    TraceScope trace("TFrm_QueryReport.btnSearchClick");
    if (!SpanAccepted(cbxQSSBYF, cbxZZSBYF) || !QueryAllowed())
        return;
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    auto bound = [&](ui::TKWOComboBox* c) {
        return c->currentText() == QString::fromUtf8(kChoose)
                   ? std::string()
                   : funcs->UnformatDateStr(c->currentText().toStdString());
    };
    grid_->DataList().clear();
    grid_->LoadData();
    provider_.LoadData(bound(cbxQSSBYF), bound(cbxZZSBYF));
    Fill();
}

void TFrm_QueryReport::Fill() {
    grid_->BeginUpdate();
    grid_->DataList().clear();
    for (int i = 0; i < provider_.Count(); ++i)
        grid_->DataList().push_back(Ref<IInterface>(new TReportNode(provider_.GetItem(i))));
    grid_->EndUpdate();
    grid_->LoadData();
    ui::TVSTGridModel& model = grid_->Model();
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.HasChildren(row) && !model.Expanded(row))
            grid_->SetExpanded(row, true);
}

void TFrm_QueryReport::Export() {
    TraceScope trace("TFrm_QueryReport.btnExportClick");
    if (provider_.Count() == 0) {
        Inform("当前无可导出的数据。");
        return;
    }
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    std::string file = "单位申报记录_" + (agent ? agent->GetKJYWRMC() : std::string());
    if (!ChooseExportFile(file, "单位申报记录保存"))
        return;
    std::string error;
    if (ExportObjects(file, error) == 0)
        Inform("导出成功。");
    else
        Inform(error.empty() ? "导出失败。" : error);
}

int TFrm_QueryReport::ExportObjects(const std::string& fileName, std::string& error) {
    TraceScope trace("TFrm_QueryReport.ExportObjects");
    try {
        Ref<ISubAppInfo> app = GetSubAppInfo();
        const std::string templ = (app ? app->GetTemplatesPath() : std::string()) + "单位申报记录查询.xlsx";
        if (!fs::is_regular_file(templ)) {
            error = "模板文件【" + templ + "】不存在，请联系服务提供商。";
            return -1;
        }
        IExcelService* excel = GetDefaultExcelService();
        excel->Clear();
        if (!excel->LoadFromFile(templ)) {
            error = kTemplateReadFailurePrefix + templ + "]出错！" + excel->GetLastErrorText();
            return -1;
        }
        Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        int row = 1;
        auto write = [&](const TDeclareReportInfo& r) {
            const std::string cells[] = {r.periodStart,      r.GetReportName(), std::to_string(r.persons),
                                         r.income.Format(2), r.tax.Format(2),   r.declareType,
                                         r.declareDate};
            for (int c = 0; c < 7; ++c)
                sheet->SetCellText(c, row, cells[c]);
            ++row;
        };
        for (int i = 0; i < provider_.Count(); ++i) {
            const TDeclareReportInfo& period = *provider_.GetItem(i);
            write(period);
            for (const auto& report : period.children)
                write(*report);
        }
        if (!excel->SaveToFile(fileName)) {
            error = kFileWriteFailurePrefix + excel->GetLastErrorText();
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    return -1;
}

TFrm_QueryReportMXInfo* TFrm_QueryReport::OpenDetail(const TDeclareReportInfo& row) {
    TraceScope trace("OpenShowQueryView");
    try {
        auto* view = new TFrm_QueryReportMXInfo(row.kind, row.periodStart, row.serial, this);
        view->lblTitle->setText(
            Q(GetBaseFuncs()->FormatDateStr(row.periodStart, "yyyy年MM月") + " " + row.GetReportName()));
        view->setGeometry(rect());
        view->show();
        view->raise();
        return view;
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    return nullptr;
}

TFrm_QueryReportMXInfo::TFrm_QueryReportMXInfo(const std::string& kind, const std::string& period,
                                               const std::string& serial, QWidget* parent)
    : Tfrm_CustomedViewer(parent),
      kind_(kind),
      period_(period),
      serial_(serial),
      provider_(std::make_unique<TDataProvider>(kind)) {
    QVBoxLayout* root = StartQueryScreen(this, QStringLiteral("综合所得预扣预缴明细查看"), false);
    setAutoFillBackground(true);
    auto* title = new QHBoxLayout;
    lblTitle = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setStyleSheet("font-size:16px;font-weight:bold;");
    btnExport = QueryButton(this, "btnExport", "导出");
    btnVisible = QueryButton(this, "btnVisible", ui::kFoldSearchCaption);
    title->addWidget(lblTitle);
    title->addStretch();
    title->addWidget(btnExport);
    title->addWidget(btnVisible);
    root->addLayout(title);
    ui::TQueryBarLook look;
    look.fields = {ui::TQueryField::XM, ui::TQueryField::ZZHM};
    look.named = true;
    look.bar.arrange = ui::TSearchBarArrange::Lines;
    look.bar.margins = QMargins(0, 0, 0, 0);
    look.bar.name = "pnlSearch";
    look.bar.button = [](const QString& caption, QWidget* bar) { return QueryButton(bar, "", caption); };
    look.bar.searchName = "btnSearch";
    look.bar.resetName = "btnClear";
    look.before = {{.kind = ui::TSearchFieldKind::Custom,
                    .caption = QStringLiteral("所得项目："),
                    .make = [this](QWidget* bar) {
                        auto* line = new QHBoxLayout;
                        line->setContentsMargins(0, 0, 0, 0);
                        cbxSDXM = new ui::TKWOComboBox(bar);
                        cbxSDXM->setObjectName("cbxSDXM");
                        cbxSDXM->setMinimumSize(160, 30);
                        line->addWidget(cbxSDXM);
                        return line;
                    }}};
    look.own = {{.kind = ui::TSearchFieldKind::Buttons},
                {.kind = ui::TSearchFieldKind::Stretch},
                {.kind = ui::TSearchFieldKind::Custom, .make = [this](QWidget* bar) {
                     auto* line = new QHBoxLayout;
                     line->setContentsMargins(0, 0, 0, 0);
                     btnReturn = QueryButton(bar, "btnReturn", "返回");
                     line->addWidget(btnReturn);
                     return line;
                 }}};
    queryBar_ = ui::TQueryBar(look, this);
    for (QLineEdit* e : {queryBar_.edtEdtXM, queryBar_.edtEdtZZHM})
        e->setMinimumHeight(30);
    queryBar_.pnlSearchPanel->show();
    root->addWidget(queryBar_.pnlSearchPanel);
    auto* client = new QWidget(this);
    client->setObjectName("pnlDlgClient");
    root->addWidget(client, 1);

    provider_->InitColumns();
    grid_ = new ui::TVSTGridViewer(client);
    ui::TVstUtils::InitVst(grid_, false, true);
    grid_->SetEditable(false);
    grid_->SetFooterHeight(grid_->GetRowHeight());
    InitColumns();
    Reset();

    connect(queryBar_.pnlSearchPanel, &ui::TSearchBar::Searched, this, &TFrm_QueryReportMXInfo::Search);
    connect(queryBar_.pnlSearchPanel, &ui::TSearchBar::Cleared, this, &TFrm_QueryReportMXInfo::Reset);
    connect(btnReturn, &QPushButton::clicked, this, [this] {
        lower();
        hide();
    });
    connect(btnVisible, &QPushButton::clicked, this,
            [this] { queryBar_.pnlSearchPanel->setVisible(!queryBar_.pnlSearchPanel->isVisible()); });
    connect(btnExport, &QPushButton::clicked, this, [] { Inform(kNotOfferedYetText); });
}

void TFrm_QueryReportMXInfo::InitColumns() {
    TraceScope trace("TFrm_QueryReportMXInfo.InitColumns");
    IColumnInfos* infos = provider_->Columns();
    grid_->Columns().Clear();
    ui::TVSTColumn* lead = grid_->Columns().Add();
    lead->Width = 0;
    lead->Fixed = true;
    int levels = 1;
    for (int i = 0; infos && i < infos->GetCount(); ++i) {
        Ref<IColumnInfo> info = infos->GetItem(i);
        if (!info->GetVisible() && !info->GetIsExport())
            continue;
        ui::TVSTColumn* c = ui::TVstUtils::AddColumnFromInfo(*grid_, *info);
        c->NotImport = false;
        ui::TVSTFooterColumn& footer = c->FooterColumn();
        // Text columns show a fixed text through the summary event; numbers their sums.
        footer.SummaryKind = info->GetColumnType() == 0 ? ui::TSummaryKind::Count : ui::TSummaryKind::Sum;
        footer.Format = info->GetColumnType() == 0 ? QString() : QStringLiteral("#,##0.00;-#,##0.00");
        footer.Alignment = info->GetColumnType() == 0 ? 2 : 1;
        levels = std::max(levels, static_cast<int>(c->Caption.count('|')) + 1);
    }
    ui::TVSTEvents& e = grid_->Events();
    e.OnGetText = [this](IInterface*, IInterface*, QString& text, int column, int) {
        ui::TVSTColumn* c = grid_->Columns().GetItem(column);
        if (c && c->PropName == "SL" && !text.isEmpty())
            text += '%';
    };
    e.OnSummary = [this](ui::TVSTFooterColumn& footer, ui::SummaryValue& value, bool& handled) {
        const QString prop = footer.Column()->PropName;
        if (prop == "GH") {
            value = static_cast<double>(provider_->Count());
            handled = true;
        } else if (footer.SummaryKind == ui::TSummaryKind::Count) {
            value = std::string(prop == "skssqq" ? "合计" : "-");
            handled = true;
        }
    };
    grid_->BuildGrid();
    grid_->SetHeaderHeight(std::max(44, 30 * levels));
    InstallLevelHeader(grid_);
}

void TFrm_QueryReportMXInfo::Reset() {
    cbxSDXM->clear();
    itemCodes_.clear();
    cbxSDXM->addItem(QString::fromUtf8(kChoose));
    itemCodes_ << QString();
    try {
        Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
        for (int i = 0; items && i < items->GetCount(); ++i) {
            cbxSDXM->addItem(Q(items->GetNameAt(i)));
            itemCodes_ << Q(items->GetCodeAt(i));
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_QueryReportMXInfo.btnClearClick]") + e.what());
    }
    cbxSDXM->setCurrentIndex(0);
    queryBar_.edtEdtXM->clear();
    queryBar_.edtEdtZZHM->clear();
}

void TFrm_QueryReportMXInfo::Search() {
    const int at = cbxSDXM->currentIndex();
    const std::string item = at > 0 && at < itemCodes_.size() ? itemCodes_[at].toStdString() : std::string();
    grid_->DataList().clear();
    grid_->LoadData();
    provider_->LoadData(serial_, period_, item, queryBar_.edtEdtXM->text().trimmed().toStdString(), "",
                        queryBar_.edtEdtZZHM->text().trimmed().toStdString());
    ShowRows();
}

int TFrm_QueryReportMXInfo::ShowAnswer(const std::string& reply) {
    grid_->DataList().clear();
    const int result = provider_->DoBuildResult(reply);
    ShowRows();
    return result;
}

void TFrm_QueryReportMXInfo::ShowRows() {
    grid_->BeginUpdate();
    grid_->DataList().clear();
    grid_->DataList().reserve(provider_->Rows().size());
    for (const Ref<TQueryRow>& row : provider_->Rows())
        grid_->DataList().push_back(Ref<IInterface>(row.get()));
    grid_->EndUpdate();
    grid_->LoadData();
}

}  // namespace kwo::reportlookup
