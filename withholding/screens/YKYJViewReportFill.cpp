#include "withholding/screens/YKYJViewReportFill.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "declaring/rows/RowTexts.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/CodeDictIntf.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "framework/records/ColumnInfo.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/ColumnSetManager.h"
#include "ui/views/FrmColumnSet.h"
#include "ui/views/FrmEditCol.h"
#include "ui/views/FrmImportConfig.h"
#include "ui/views/FrmImportExcelRole.h"
#include "ui/views/FrmYKYJShowExcelContent.h"
#include "ui/views/PropertyEditLinkTaxBase.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/SearchBar.h"
#include "ui/views/SettingsStore.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/VSTColumns.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/ViewRoutines.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/screens/ErrorItemList.h"
#include "withholding/screens/GridValueObjects.h"
#include "withholding/screens/ScreenParts.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/SpecialDeductionChecks.h"
#include "withholding/screens/TaxItemEditAdapter.h"
#include "withholding/screens/WithholdingScreenTexts.h"
#include "withholding/screens/YJYKReportEdit.h"
#include "withholding/screens/YJYKReportHzEdit.h"
#include "withholding/screens/YKYJCheckRes.h"
#include "withholding/screens/YKYJSelect.h"
#include "withholding/screens/YKYJViewMain.h"
#include "withholding/screens/ZBXInsurance.h"
#include "withholding/screens/ZXFJKCHint.h"

namespace kwo::ykyjscreens {

namespace {

constexpr int kDefaultPageSize = 1000;
constexpr int kMaxPageSize = 10000;

ui::TPopControl* PopButton(const QString& caption, QWidget* parent) {
    auto* p = new ui::TPopControl(parent);
    p->SetText(caption);
    p->setFixedSize(80, 30);
    return p;
}

// Texts compare as numbers when both read as numbers.
bool Less(const std::string& a, const std::string& b) {
    const auto na = ui::PropNumber(PropValue(a)), nb = ui::PropNumber(PropValue(b));
    if (na && nb)
        return *na < *nb;
    return a < b;
}

}  // namespace

TFrm_YKYJView_ReportFill* ShowReportFillExt(const std::string& params) {
    const std::string sdxm = GetParamValue(params, "SDXM");
    const std::string fillCode = GetParamValue(params, "NbFuncCode");
    const std::string main = GetParamValue(params, "FYKYJMainForm");
    intptr_t mainView = 0;
    try {
        mainView = main.empty() ? 0 : static_cast<intptr_t>(std::stoll(main));
    } catch (const std::exception&) {
        mainView = 0;
    }
    const IncomeKind* kind = FindIncomeKind(sdxm, fillCode);
    return new TFrm_YKYJView_ReportFill(kind, mainView,
                                        kind && kind->sdxm == "0401" ? fillCode : std::string());
}

TFrm_YKYJView_ReportFill::TFrm_YKYJView_ReportFill(const IncomeKind* kind, intptr_t mainView,
                                                   const std::string& nbFuncCode)
    : kind_(kind), mainView_(mainView), nbFuncCode_(nbFuncCode) {
    setObjectName(QStringLiteral("TFrm_YKYJView_ReportFill"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    sdyf_ = IncomeMonth();
    if (Ref<IKWO_YKYJ_CategoryManager> category = Category(); category && kind_) {
        manager_ = kind_->manager(*category);
        // The frame names its page after the title it finds when it embeds the screen.
        if (manager_)
            setWindowTitle(QString::fromStdString(manager_->GetCaption()));
        Ref<IKWO_YKYJ_TaxItemManagerHZXMEx> summary =
            Query<IKWO_YKYJ_TaxItemManagerHZXMEx>(category->GetTaxItemManagerHZXM());
        bool opened = false;
        for (const std::string& code : kind_->summaryCodes)
            opened = opened || (summary && summary->IsSupportedSDXM(code));
        if (opened && summary->Init() == 0) {
            summary_ = summary;
        } else if (opened) {
            TraceError("[ShowReportFillExt]" + summary->GetErrorInfo()->GetErrorMsg());
        }
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    QHBoxLayout* title = AddTitleRow(layout, this, lblBBInfo, lbl_NY, QString(), MonthCaption(sdyf_));
    btnBack = BarButton(QStringLiteral("返回"), this);
    title->addWidget(btnBack);

    auto* bar = new QWidget(this);
    BuildToolbar(bar);
    layout->addWidget(bar);

    ui::TQueryBarLook look;
    look.fields = {ui::TQueryField::GH, ui::TQueryField::XM, ui::TQueryField::ZZHM,
                   ui::TQueryField::SFJCLSGL};
    look.text.width = 130;
    queryBar_ = AddQueryBar(layout, this, btnFind, std::move(look));

    auto* totals = new QHBoxLayout;
    lblRS = new QLabel(this);
    lblSRZE = new QLabel(this);
    lblLJSRZE = new QLabel(this);
    lblMSSRHJ = new QLabel(this);
    for (QLabel* l : {lblRS, lblSRZE, lblLJSRZE, lblMSSRHJ}) {
        l->setStyleSheet(QStringLiteral("color: #333333;"));
        totals->addWidget(l);
    }
    lblLJSRZE->setVisible(manager_ && manager_->GetSDXM() == "0109");
    totals->addStretch();
    layout->addLayout(totals);

    grid_ = AddListArea(layout, this, pnlClientPanel,
                        {lblPageRecCount, lblPageInfo, btnPagePre, btnPageNext, edtPageNum});
    if (manager_)
        grid_->SetValueObject(new TTaxItemValueObject(manager_.get(), summary_.get()));
    if (manager_) {
        Ref<ui::ITaxItemEditManager> cells(new TYKYJTaxItemEditManager(manager_.get(), summary_.get()));
        grid_->Events().OnCreateEditor = [this, cells](IInterface*, ui::TVSTColumn&,
                                                       int) -> ui::TPropertyEditLink* {
            return new ui::TPropertyEditLink_TaxBase(
                cells.get(), [this](IInterface*) { DoModify(); },
                [this](bool) {
                    grid_->RefreshView();
                    ShowTSLHZInfo();
                });
        };
    }
    grid_->Events().OnDblClick = [this](IInterface*, int) {
        if (!grid_->GetSelectedList().empty() && !grid_->Frame()->vstMain->Editing())
            DoModify();
    };
    grid_->Events().OnSort = [this](ui::TVSTColumn& column, bool ascending) {
        SortByColumn(column, ascending);
    };

    tmrInitSystem = new QTimer(this);
    tmrInitSystem->setSingleShot(true);
    tmrInitSystem->setInterval(10);
    connect(tmrInitSystem, &QTimer::timeout, this, &TFrm_YKYJView_ReportFill::LoadDataOnTimer);
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
    connect(queryBar_.pnlSearchPanel, &ui::TSearchBar::Searched, this, &TFrm_YKYJView_ReportFill::LoadData);
    connect(btnPageNext, &QPushButton::clicked, this, [this] {
        if (page_ && page_->GetPageIndex() < page_->GetPageCount()) {
            page_->NextPage();
            ShowGridData(false, false);
        }
    });
    connect(btnPagePre, &QPushButton::clicked, this, [this] {
        if (page_ && page_->GetPageIndex() > 1) {
            page_->PriorPage();
            ShowGridData(false, false);
        }
    });
    connect(edtPageNum, &QLineEdit::textEdited, this, &TFrm_YKYJView_ReportFill::PageSizeTyped);
    connect(edtPageNum, &QLineEdit::returnPressed, this, &TFrm_YKYJView_ReportFill::DoSetNewPageSize);
    connect(edtPageNum, &QLineEdit::editingFinished, this, &TFrm_YKYJView_ReportFill::DoSetNewPageSize);
}

TFrm_YKYJView_ReportFill::~TFrm_YKYJView_ReportFill() = default;

void TFrm_YKYJView_ReportFill::BuildToolbar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 4);
    btn_Add = BarButton(QStringLiteral("添加"), bar);
    pc_Add = PopButton(QStringLiteral("添加"), bar);
    pc_Import = PopButton(QStringLiteral("导入"), bar);
    pc_Export = PopButton(QStringLiteral("导出"), bar);
    pc_Advance = PopButton(QStringLiteral("更多操作"), bar);
    btnZXFJKCYT = BarButton(QStringLiteral("预填专项附加扣除"), bar);
    btnFind = BarButton(QString::fromUtf8(ui::kUnfoldSearchCaption), bar);
    for (QWidget* w :
         std::initializer_list<QWidget*>{btn_Add, pc_Add, pc_Import, btnZXFJKCYT, pc_Export, pc_Advance})
        row->addWidget(w);
    row->addStretch();
    row->addWidget(btnFind);
    btn_Add->setVisible(!summary_);
    pc_Add->setVisible(static_cast<bool>(summary_));
    btnZXFJKCYT->hide();
    for (ui::TPopControl* pop : {pc_Add, pc_Import, pc_Export, pc_Advance})
        pop->OnPopSelect = [this](ui::TPopControl&, const ui::TPopRec& rec) { RunCommand(rec.CommandName); };
    connect(btn_Add, &QPushButton::clicked, this, [this] { RunCommand(QStringLiteral("M_Add")); });
    connect(btnZXFJKCYT, &QPushButton::clicked, this, &TFrm_YKYJView_ReportFill::btnZXFJKCYTClick);
}

void TFrm_YKYJView_ReportFill::BuildPopMenus() {
    auto fill = [](ui::TPopControl* pop, std::initializer_list<std::pair<const char*, const char*>> entries) {
        pop->ClearItems();
        for (auto [caption, key] : entries)
            pop->AddItem({QString::fromUtf8(caption), QString::fromUtf8(key), true, true});
    };
    fill(pc_Add, {{"明细申报", "M_Add"}, {"汇总申报", "M_AddHZ"}});
    fill(pc_Import, {{"导入数据", "M_ImportFile"}, {"模板下载", "M_ModuleDownload"}});
    fill(pc_Export, {{"导出当页", "M_ExportCurPage"}, {"导出全部", "M_ExportAll"}});
    fill(pc_Advance, {{"修改", "M_Modify"},
                      {"删除", "M_Del"},
                      {ui::kCustomColumnsCaption, "M_DefCol"},
                      {"批量修改", "M_EditCol"}});
    // The platform's insurance records are taken into the wage and the general labour rows only.
    Ref<ISysConfig> config = GetGlobalVars() ? GetGlobalVars()->GetSysConfig() : Ref<ISysConfig>();
    if (!InsuranceItemCode().empty() && config && config->ShowZBXSYJKBX())
        pc_Advance->AddItem(
            {QString::fromUtf8(kHealthInsuranceMenuCaption), QStringLiteral("M_SYJKBX"), true, true});
    if (!InsuranceItemCode().empty() && config && config->CanSyylbxUse())
        pc_Advance->AddItem(
            {QString::fromUtf8(kDeferredPensionMenuCaption), QStringLiteral("M_SYYLBX"), true, true});
    pc_Advance->AddItem(
        {QString::fromUtf8(kClearMonthMenuCaption), QStringLiteral("M_MonthDelete"), true, true});
}

std::string TFrm_YKYJView_ReportFill::InsuranceItemCode() const {
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    if (!category || !manager_)
        return {};
    auto same = [this](const Ref<IInterface>& other) {
        Ref<IBusinessObject> object = Query<IBusinessObject>(other);
        return object && object->GetObject() == manager_->GetObject();
    };
    if (same(category->GetTaxItemManagerGZXJ()))
        return "0100";
    if (same(category->GetTaxItemManagerLWBC()))
        return "0401";
    return {};
}

void TFrm_YKYJView_ReportFill::DoInsuranceDeduction(bool pension) {
    const std::string code = InsuranceItemCode();
    if (code.empty()) {
        TraceError("该项目不能进行自动抵扣！");
        return;
    }
    if (pension)
        ShowSYYLBX(code);
    else
        ShowSYJKBX(code);
    LoadDataAfterProcess();
}

const ui::TPopRec* TFrm_YKYJView_ReportFill::PopEntry(const QString& key) const {
    for (ui::TPopControl* pop : {pc_Add, pc_Import, pc_Export, pc_Advance})
        for (const ui::TPopRec& rec : pop->Items())
            if (rec.CommandName.compare(key, Qt::CaseInsensitive) == 0)
                return &rec;
    return nullptr;
}

void TFrm_YKYJView_ReportFill::SetEntryEnabled(const QString& key, bool enabled) {
    for (ui::TPopControl* pop : {pc_Add, pc_Import, pc_Export, pc_Advance}) {
        std::vector<ui::TPopRec> items = pop->Items();
        for (ui::TPopRec& rec : items)
            if (rec.CommandName.compare(key, Qt::CaseInsensitive) == 0) {
                rec.Enabled = enabled;
                pop->ClearItems();
                for (const ui::TPopRec& r : items)
                    pop->AddItem(r);
                return;
            }
    }
}

void TFrm_YKYJView_ReportFill::showEvent(QShowEvent* event) {
    ui::Tfrm_ViewBase::showEvent(event);
    if (loaded_)
        return;
    loaded_ = true;
    try {
        const QString caption = manager_ ? QString::fromStdString(manager_->GetCaption()) : QString();
        setWindowTitle(caption);
        lblBBInfo->setText(caption);
        ShowBizHint(true);
        const int size = manager_ && manager_->GetPageInfo() ? manager_->GetPageInfo()->GetPageSize() : 0;
        edtPageNum->setText(QString::number(size > 0 ? size : kDefaultPageSize));
        tmrInitSystem->start();
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YKYJView_ReportFill.FormShow]") + e.what());
    }
}

void TFrm_YKYJView_ReportFill::hideEvent(QHideEvent* event) {
    if (loaded_)
        ShowBizHint(false);
    ui::Tfrm_ViewBase::hideEvent(event);
}

void TFrm_YKYJView_ReportFill::ShowBizHint(bool shown) {
    if (lblBBInfo->text().compare(QString::fromUtf8(kRegularWageIncomeName), Qt::CaseInsensitive) != 0)
        return;
    try {
        IGlobalVars* hub = GetGlobalVars();
        Ref<IKjywrInfo> agent = hub ? hub->GetKjywrInfo() : Ref<IKjywrInfo>();
        const nlohmann::json message = {
            {"softVer", "2019"}, {"menuCode", "300-08-10-01-01"}, {"entType", agent ? agent->GetJJLX() : ""}};
        if (!hintChannel_)
            hintChannel_ = std::make_unique<ui::TMutiEventMgnt>();
        // Nobody may be listening: the hint is a courtesy, its failure only traced.
        std::string error;
        if (hintChannel_->SendData(message.dump(), shown ? "ZU_SHOW_BIZ_HINT" : "ZU_HIDE_BIZ_HINT", &error) !=
            0)
            TraceError("[TFrm_YKYJView_ReportFill.ShowBizHint]" + error);
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YKYJView_ReportFill.ShowBizHint]") + e.what());
    }
}

void TFrm_YKYJView_ReportFill::LoadDataOnTimer() {
    tmrInitSystem->stop();
    BuildPopMenus();
    TraceScope scope("TFrm_YKYJView_ReportFill.LoadDataOnTimer");
    setEnabled(false);
    try {
        std::string message;
        bool close = false;
        if (!manager_) {
            ShowTSLHZInfo();
        } else if (manager_->Init() != 0) {
            message = manager_->GetErrorInfo()->GetErrorMsg();
            close = true;
        } else {
            allRows_ = manager_->NewTaxItems();
            pageRows_ = manager_->NewTaxItems();
            page_ = Ref<IPageInfo>(new TPageInfo);
            const int size = std::max(1, edtPageNum->text().toInt());
            if (page_->Init(allRows_.get(), pageRows_.get(), size) != 0) {
                message = page_->GetErrorInfo()->GetErrorMsg();
                close = true;
            } else {
                InitColumns();
                btnZXFJKCYT->setVisible(manager_->GetSDXM() == "0101");
                Ref<IKWO_YKYJ_CategoryManager> category = Category();
                btnZXFJKCYT->setEnabled(category && category->GetDeclareManager() &&
                                        !category->GetDeclareManager()->IsDeclared());
            }
        }
        if (!message.empty())
            ShowInfo(message);
        if (close) {
            setEnabled(true);
            this->close();
            return;
        }
        if (manager_) {
            manager_->GetQueryCondition()->ResetTaxCondition(false);
            CheckReadOnly();
            LoadData();
            if (!readOnly_) {
                const std::string sdxm = manager_->GetSDXM();
                if (sdxm == "0101")
                    ShowZxfjkcHintInZCGZXJ();
                if (sdxm == "0101" || Query<IKWO_YKYJ_TaxItemManagerLWBCAccumulateEx>(manager_))
                    LoadDataAfterProcess();
                if (rejected_ && rejected_->GetCount() > 0)
                    ShowErrorTaxItemList(manager_->GetCaption(), manager_.get(), rejected_.get());
            }
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YKYJView_ReportFill.LoadDataOnTimer]") + e.what());
    }
    setEnabled(true);
}

void TFrm_YKYJView_ReportFill::InitColumns() {
    TraceScope scope("TFrm_YKYJView_ReportFill.InitColumns");
    try {
        grid_->Columns().Clear();
        // The user's column set for this list, laid over a copy: the manager's layout stays as it is.
        Ref<IColumnInfos> shown = LayoutCopy(false);
        if (ui::IColumnSetManager* sets = ui::GetColumnSetManager()) {
            sets->ApplyColumnSet(manager_->GetCaption(), shown.get());
            // A further click on the saved sort column turns its direction, as within one session.
            if (Ref<ui::IColumnSetItems> items = sets->LoadColumnSet(manager_->GetCaption(), shown.get()))
                for (int i = 0; i < items->GetCount(); ++i)
                    if (Ref<ui::IColumnSetItem> item = items->GetSetItem(i);
                        item && item->GetSortDirection() != 0) {
                        sortField_ = item->GetFieldName();
                        sortAscending_ = item->GetSortDirection() == 1;
                    }
        }
        ui::TVstUtils::InitVstHeader(*grid_, *shown, [](IColumnInfo& info, ui::TVSTColumn& column, int) {
            const int type = info.GetColumnType();
            const bool numeric =
                type == 10 || type == 1 || type == 2 || type == 3 || (type >= 6 && type <= 8);
            column.Alignment = numeric ? 1 : 0;
            column.Editable = info.GetEditable();
            const std::string prop = info.GetPropName();
            ui::TVSTFooterColumn& footer = column.FooterColumn();
            if (prop == "GH") {
                footer.SummaryKind = ui::TSummaryKind::Count;
                footer.Format = QStringLiteral("合计");
            } else if (prop == "XM") {
                footer.SummaryKind = ui::TSummaryKind::Count;
                footer.Format = QStringLiteral("记录数：0");
            } else if ((type == 2 || type == 3) && prop != "SSKCS" && prop != "BQQTKC.JCFY" && prop != "SL" &&
                       (info.GetTag().empty() || info.GetTag() == "1")) {
                footer.SummaryKind = ui::TSummaryKind::Sum;
                footer.Format = QStringLiteral("#,##0.00;-#,##0.00");
                footer.Alignment = 1;
            }
        });
        grid_->BuildGrid();
        grid_->SetEditable(true);
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YKYJView_ReportFill.InitColumns]") + e.what());
    }
}

Ref<IColumnInfos> TFrm_YKYJView_ReportFill::LayoutCopy(bool enabledOnly) const {
    return CopyShownColumns(manager_->GetColumnInfos().get(),
                            [enabledOnly](IColumnInfo& c) { return !enabledOnly || c.GetEnable(); });
}

void TFrm_YKYJView_ReportFill::DoDefCol() {
    ui::IColumnSetManager* sets = ui::GetColumnSetManager();
    if (!sets)
        return;
    Ref<IColumnInfos> columns = LayoutCopy(true);
    ui::Tfrm_ColumnSet dialog(*sets, window());
    if (!dialog.Execute(columns.get(), manager_->GetCaption(), false, nullptr))
        return;
    InitColumns();
    ShowGridData(false, false);
}

void TFrm_YKYJView_ReportFill::CheckReadOnly() {
    readOnly_ = MonthDeclared();
    if (!readOnly_)
        return;
    btn_Add->setEnabled(false);
    for (const char* key : {"M_Add", "M_AddHZ", "M_ImportFile", "M_Modify", "M_Del", "M_EditCol",
                            "M_MonthDelete", "M_SYJKBX", "M_SYYLBX"})
        SetEntryEnabled(QString::fromUtf8(key), false);
    ShowInfo(MonthDeclaredNoEditText(MonthCaption(sdyf_).toStdString()));
    grid_->SetEditable(false);
}

void TFrm_YKYJView_ReportFill::LoadData() {
    TraceScope scope("TFrm_YKYJView_ReportFill.LoadData");
    if (!manager_)
        return;
    try {
        Ref<IKWO_YKYJ_TaxQueryCondition> condition = manager_->GetQueryCondition();
        condition->ResetTaxCondition(false);
        condition->SetGH(queryBar_.edtEdtGH->text().trimmed().toStdString());
        condition->SetXM(queryBar_.edtEdtXM->text().trimmed().toStdString());
        condition->SetZZHM(queryBar_.edtEdtZZHM->text().trimmed().toStdString());
        // The disability, lonely-elderly and martyr-family flag: "是", "否", or any.
        condition->SetSFJCLSGL(static_cast<uint8_t>(ISIFUCodeDict::FlagOfText(
            queryBar_.cbxSFJCLSGL_search->currentText().trimmed().toStdString(), 255)));
        rejected_ = manager_->NewTaxItems();
        if (manager_->LoadObjects(manager_->GetAllItems().get(), true, rejected_.get(), nullptr,
                                  condition.get(), !readOnly_) != 0) {
            if (Ref<IUIService> ui = GetUIService())
                ui->ShowResultText(manager_->GetErrorInfo()->GetErrorMsg(), "关闭", "查询结果");
            return;
        }
        if (summary_) {
            Ref<IKWO_YKYJ_TaxQueryCondition> summaryCondition = summary_->GetQueryCondition();
            summaryCondition->ResetTaxCondition(false);
            summaryCondition->SetXM(condition->GetXM());
            if (summary_->LoadObjects(summary_->GetAllItems().get(), true, nullptr, nullptr,
                                      summaryCondition.get(), false) != 0) {
                if (Ref<IUIService> ui = GetUIService())
                    ui->ShowResultText(summary_->GetErrorInfo()->GetErrorMsg(), "关闭", "查询结果");
                return;
            }
        }
        ShowGridData(true, false);
        ShowTSLHZInfo();
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YKYJView_ReportFill.LoadData]") + e.what());
    }
}

void TFrm_YKYJView_ReportFill::ShowGridData(bool reset, bool sort) {
    TraceScope scope("TFrm_YKYJView_ReportFill.ShowGridData");
    if (!manager_ || !page_)
        return;
    try {
        if (reset) {
            allRows_->Clear();
            Ref<IKWO_YKYJ_TaxItems> items = manager_->GetAllItems();
            for (int i = 0; items && i < items->GetCount(); ++i)
                allRows_->Add(items->GetItem(i).get());
            if (summary_) {
                Ref<IKWO_YKYJ_TaxItems> summaries = summary_->GetAllItems();
                for (int i = 0; summaries && i < summaries->GetCount(); ++i) {
                    Ref<IKWO_YKYJ_TaxItem> row = Query<IKWO_YKYJ_TaxItem>(summaries->GetItem(i));
                    const std::string code = row ? row->GetPropTextByName("SDXM") : std::string();
                    if (std::find(kind_->summaryCodes.begin(), kind_->summaryCodes.end(), code) !=
                        kind_->summaryCodes.end())
                        allRows_->Add(row.get());
                }
            }
        }
        RefreshPageLabels(reset);
        Ref<IItems> pageItems = page_->GetPageItems();
        std::vector<Ref<IInterface>> rows;
        for (int i = 0; pageItems && i < pageItems->GetCount(); ++i)
            rows.push_back(pageItems->GetItem(i));
        if (sort && !sortField_.empty()) {
            auto* values = new TTaxItemValueObject(manager_.get(), summary_.get());
            Ref<ui::IPropValueObject> keep(values);
            std::stable_sort(
                rows.begin(), rows.end(), [&](const Ref<IInterface>& a, const Ref<IInterface>& b) {
                    const std::string ta = ui::PropText(values->GetPropValue(a.get(), sortField_));
                    const std::string tb = ui::PropText(values->GetPropValue(b.get(), sortField_));
                    return sortAscending_ ? Less(ta, tb) : Less(tb, ta);
                });
        }
        grid_->BeginUpdate();
        grid_->DataList() = rows;
        grid_->LoadData();
        grid_->EndUpdate();
        RefreshOperationStates();
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YKYJView_ReportFill.ShowGridData]") + e.what());
    }
}

void TFrm_YKYJView_ReportFill::RefreshPageLabels(bool reset) {
    if (reset)
        page_->GotoPage(1);
    const int count = page_->GetPageCount();
    const int index = count == 0 ? 0 : page_->GetPageIndex();
    lblPageInfo->setText(QStringLiteral("%1/%2").arg(index).arg(count));
    lblPageRecCount->setText(QStringLiteral("共%1条记录").arg(allRows_->GetCount()));
    btnPageNext->setEnabled(count > 0 && index < count);
    btnPagePre->setEnabled(count > 0 && index > 1);
}

void TFrm_YKYJView_ReportFill::RefreshOperationStates() {
    const bool any = !grid_->DataList().empty();
    for (const char* key :
         {"M_Modify", "M_Del", "M_EditCol", "M_MonthDelete", "M_ExportCurPage", "M_ExportAll"})
        SetEntryEnabled(QString::fromUtf8(key), any);
    pc_Export->setEnabled(any);
    if (readOnly_) {
        btn_Add->setEnabled(false);
        for (const char* key :
             {"M_Add", "M_AddHZ", "M_Modify", "M_Del", "M_EditCol", "M_MonthDelete", "M_SYJKBX", "M_SYYLBX"})
            SetEntryEnabled(QString::fromUtf8(key), false);
    }
}

void TFrm_YKYJView_ReportFill::PageSizeTyped(const QString& text) {
    if (text.toLongLong() > kMaxPageSize) {
        ShowInfo(ui::kPageLimitText);
        edtPageNum->setText(QString::number(kMaxPageSize));
    }
}

void TFrm_YKYJView_ReportFill::DoSetNewPageSize() {
    try {
        if (!page_)
            return;
        bool number = false;
        int size = edtPageNum->text().trimmed().toInt(&number);
        if (!number || size < 1)
            size = kDefaultPageSize;
        size = std::min(size, kMaxPageSize);
        edtPageNum->setText(QString::number(size));
        if (size == page_->GetPageSize())
            return;
        page_->SetPageSize(size);
        if (Ref<ISubAppInfo> app = GetSubAppInfo())
            app->WriteUserConfig("SysConfig", "PageSize", edtPageNum->text().trimmed().toStdString());
        ShowGridData(true, false);
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YKYJView_ReportFill.DoSetNewPageSize]") + e.what());
    }
}

void TFrm_YKYJView_ReportFill::SortByColumn(ui::TVSTColumn& column, bool ascending) {
    TraceScope scope("TFrm_YKYJView_ReportFill.VSTSortEvent");
    if (column.PropName.isEmpty()) {
        TraceMessage(kColumnsUnsetTrace);
        return;
    }
    // A new column sorts ascending, the same column again the other way.
    const std::string field = column.PropName.toStdString();
    ascending = field != sortField_ || !sortAscending_;
    sortField_ = field;
    sortAscending_ = ascending;
    // The sort is the clerk's for this list: kept with the column set under the list's caption.
    if (ui::IColumnSetManager* sets = ui::GetColumnSetManager()) {
        Ref<IColumnInfos> columns = LayoutCopy(false);
        if (Ref<ui::IColumnSetItems> items = sets->LoadColumnSet(manager_->GetCaption(), columns.get())) {
            items->ClearSortMarks();
            if (Ref<ui::IColumnSetItem> item = items->FindByFieldName(field)) {
                item->SetSortDirection(ascending ? 1 : 2);
                sets->SaveColumnSet(manager_->GetCaption(), items.get());
            }
        }
    }
    if (page_ && page_->GetPageIndex() <= 1) {
        // On the first page every row is ordered, so the pages that follow continue the order.
        std::vector<Ref<IInterface>> rows;
        for (int i = 0; i < allRows_->GetCount(); ++i)
            rows.push_back(allRows_->GetItem(i));
        auto* values = new TTaxItemValueObject(manager_.get(), summary_.get());
        Ref<ui::IPropValueObject> keep(values);
        std::vector<std::pair<std::string, Ref<IInterface>>> keyed;
        for (auto& r : rows)
            keyed.emplace_back(ui::PropText(values->GetPropValue(r.get(), sortField_)), r);
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
            return ascending ? Less(a.first, b.first) : Less(b.first, a.first);
        });
        allRows_->Clear();
        for (auto& [key, row] : keyed)
            allRows_->Add(row.get());
        ShowGridData(false, false);
        RefreshPageLabels(true);
        ShowGridData(false, false);
    } else {
        ShowGridData(false, true);
    }
}

Amount TFrm_YKYJView_ReportFill::SummaryFigures(int& payees) const {
    Amount income;
    if (!summary_)
        return income;
    for (const std::string& code : kind_->summaryCodes) {
        payees += summary_->GetCount(code);
        income += summary_->GetSRE(code);
    }
    return income;
}

void TFrm_YKYJView_ReportFill::ShowTSLHZInfo() {
    if (!manager_) {
        TraceError("[TFrm_YKYJView_ReportFill.ShowTSLHZInfo] FTaxItemManager = nil");
        return;
    }
    int payees = manager_->GetSBRS();
    Amount income = manager_->GetSRE() + SummaryFigures(payees);
    lblRS->setText(QStringLiteral("申报总人数：%1 人").arg(payees));
    const bool equity = manager_->GetSDXM() == "0109";
    lblSRZE->setText((equity ? QString::fromUtf8(kMonthIncomeTotalCaption) : QStringLiteral("收入总额：")) +
                     ui::FormatAmountText(income) + QStringLiteral(" 元"));
    if (equity) {
        Amount cumulative;
        Ref<IKWO_YKYJ_TaxItems> items = manager_->GetAllItems();
        for (int i = 0; items && i < items->GetCount(); ++i)
            if (Ref<IKWO_YKYJ_TaxItem> row = Query<IKWO_YKYJ_TaxItem>(items->GetItem(i)))
                cumulative += Amount::Parse(row->GetPropTextByName("LJSRE")).value_or(Amount());
        lblLJSRZE->setText(QStringLiteral("本年累计收入总额（不含本月）：") +
                           ui::FormatAmountText(cumulative) + QStringLiteral(" 元"));
    }
    lblMSSRHJ->setText(QStringLiteral("免税收入合计：") + ui::FormatAmountText(manager_->GetMSSD()) +
                       QStringLiteral(" 元"));
    PostRefreshMain(mainView_);
}

std::vector<IKWO_YKYJ_TaxItem*> TFrm_YKYJView_ReportFill::SelectedRows() const {
    return ui::SelectedRowsOf<IKWO_YKYJ_TaxItem>(*grid_);
}

void TFrm_YKYJView_ReportFill::Changed() {
    // The row the editor stands on stays the list's current one: "下一条" after a save walks on from it.
    grid_->SaveBookmark();
    LoadData();
    grid_->GotoBookmark();
}

void TFrm_YKYJView_ReportFill::RunCommand(const QString& key) {
    if (!manager_)
        return;
    if (const ui::TPopRec* rec = PopEntry(key); rec && !rec->Enabled)
        return;
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"M_Del", [this] { DoDelete(); }},
        {"M_MonthDelete", [this] { DoMonthDelete(); }},
        {"M_ExportCurPage", [this] { DoExport(false); }},
        {"M_ExportAll", [this] { DoExport(true); }},
        {"M_ImportFile", [this] { DoImport(); }},
        {"M_Add", [this] { DoAddData(); }},
        {"M_AddHZ", [this] { DoAddDataHZ(); }},
        {"M_EditCol", [this] { DoEditColumn(); }},
        {"M_DefCol", [this] { DoDefCol(); }},
        {"M_Modify", [this] { DoModify(); }},
        {"M_ModuleDownload", [this] { manager_->DownLoadTemplet(); }},
        {"M_SYJKBX", [this] { DoInsuranceDeduction(false); }},
        {"M_SYYLBX", [this] { DoInsuranceDeduction(true); }},
    };
    try {
        for (const auto& [name, run] : commands)
            if (key == QLatin1String(name)) {
                run();
                break;
            }
    } catch (const std::exception& e) {
        TraceError("[TFrm_YKYJView_ReportFill." + key.toStdString() + "]" + e.what());
    }
}

void TFrm_YKYJView_ReportFill::DoAddData() {
    TraceScope scope("TFrm_YKYJView_ReportFill.DoAddData");
    ShowYKYJReportEdit(
        manager_.get(), nullptr, EditMode::Add, [this](int) { Changed(); }, {},
        nbFuncCode_.empty() ? kind_->fillCode : nbFuncCode_);
}

void TFrm_YKYJView_ReportFill::DoAddDataHZ() {
    TraceScope scope("TFrm_YKYJView_ReportFill.DoAddDataHZ");
    if (summary_)
        ShowYKYJReportHzEdit(manager_.get(), nullptr, 0, nbFuncCode_.empty() ? kind_->fillCode : nbFuncCode_,
                             [this](int) { Changed(); }, {});
}

NavigateRow TFrm_YKYJView_ReportFill::Navigator() {
    return [this](bool forward, bool& isLast, bool& isFirst) -> Ref<IKWO_YKYJ_TaxItem> {
        QAbstractItemView& view = *grid_->Frame()->vstMain;
        const QModelIndex current = view.currentIndex();
        if (!current.isValid() ||
            !current.sibling(current.row() + (forward ? 1 : -1), current.column()).isValid())
            return {};
        forward ? ui::VSTSelectNextNode(view) : ui::VSTSelectPrevNode(view);
        const int row = view.currentIndex().row();
        isFirst = row == 0;
        isLast = row == view.model()->rowCount() - 1;
        return Query<IKWO_YKYJ_TaxItem>(grid_->GetFocusedData());
    };
}

void TFrm_YKYJView_ReportFill::DoModify() {
    TraceScope scope("TFrm_YKYJView_ReportFill.DoModify");
    const std::vector<IKWO_YKYJ_TaxItem*> selected = SelectedRows();
    if (selected.size() > 1) {
        DoEditColumn();
        return;
    }
    if (selected.empty()) {
        ShowInfo(kChooseRowToEditText);
        return;
    }
    IKWO_YKYJ_TaxItem* row = selected.front();
    int result = -1;
    if (IsSummaryRow(row))
        result = ShowYKYJReportHzEdit(
            manager_.get(), row, readOnly_ ? -1 : 1, nbFuncCode_.empty() ? kind_->fillCode : nbFuncCode_,
            [this](int) { Changed(); }, Navigator());
    else
        result = ShowYKYJReportEdit(
            manager_.get(), row, readOnly_ ? EditMode::ReadOnly : EditMode::Modify,
            [this](int) { Changed(); }, Navigator(), nbFuncCode_.empty() ? kind_->fillCode : nbFuncCode_);
    if (result == 0)
        ShowTSLHZInfo();
}

void TFrm_YKYJView_ReportFill::DoEditColumn() {
    IGlobalVars* hub = GetGlobalVars();
    ui::EditColumnOptions options;
    options.pensionInsuranceUsable = hub && hub->GetSysConfig() && hub->GetSysConfig()->CanSyylbxUse();
    ui::TEditColumnInstruction instruction;
    if (grid_->DataList().empty() ||
        !ui::ShowEditColumnDialog(*grid_, QString::fromStdString(manager_->GetCaption()), options,
                                  instruction))
        return;
    // Summary-declaration rows are never changed here, whatever the scope.
    Ref<IKWO_YKYJ_TaxItems> rows = manager_->NewTaxItems();
    auto take = [&](IInterface* row) {
        if (!IsSummaryRow(row))
            if (Ref<IKWO_YKYJ_TaxItem> item = Query<IKWO_YKYJ_TaxItem>(row))
                rows->Add(item.get());
    };
    if (instruction.scope == 0)
        for (IInterface* row : grid_->GetSelectedList())
            take(row);
    else if (instruction.scope == 1)
        for (const Ref<IInterface>& row : grid_->DataList())
            take(row.get());
    else
        for (int i = 0; i < allRows_->GetCount(); ++i)
            take(allRows_->GetItem(i).get());
    if (rows->GetCount() == 0) {
        ShowInfo("没有需要修改的数据。");
        return;
    }
    // The report tells what was changed and what refused, whether or not anything was saved.
    manager_->ModifyEntireColumn(rows.get(), ui::GetCalcOperatorText(instruction.calcOperator), nullptr,
                                 instruction.value, instruction.caption);
    ShowErrorRecord(manager_->GetCaption(), manager_->GetErrorInfo().get(), "关闭");
    Changed();
    grid_->Frame()->vstMain->horizontalScrollBar()->setValue(0);
}

void TFrm_YKYJView_ReportFill::DoDelete() {
    const std::vector<IKWO_YKYJ_TaxItem*> selected = SelectedRows();
    if (selected.empty()) {
        ShowInfo(kChooseRowsToDeleteText);
        return;
    }
    if (!AskConfirm(selected.size() == 1 ? DeleteRowQuestion(selected.front()->GetXM())
                                         : DeleteRowsQuestion(selected.size())))
        return;
    Ref<IKWO_YKYJ_TaxItems> details = manager_->NewTaxItems();
    Ref<IKWO_YKYJ_TaxItems> summaries = summary_ ? summary_->NewTaxItems() : Ref<IKWO_YKYJ_TaxItems>();
    for (IKWO_YKYJ_TaxItem* row : selected)
        (IsSummaryRow(row) && summaries ? summaries : details)->Add(row);
    // Both managers' reports are shown together, in one window.
    Ref<IErrorInfo> combined(new TErrorInfo);
    int result = 0;
    if (details->GetCount() > 0) {
        result = manager_->SaveObjects(details.get(), "SAVETYPE=DELETE;", nullptr);
        CombineErrorInfo(combined.get(), manager_->GetErrorInfo().get());
    }
    // The summary rows go only when the detail rows went.
    if (result == 0 && summaries && summaries->GetCount() > 0) {
        result = summary_->SaveObjects(summaries.get(), "SAVETYPE=DELETE;", nullptr);
        CombineErrorInfo(combined.get(), summary_->GetErrorInfo().get());
    }
    ShowErrorRecord("删除结果", combined.get(), "关闭");
    Changed();
}

void TFrm_YKYJView_ReportFill::DoMonthDelete() {
    TraceScope scope("TFrm_YKYJView_ReportFill.DoMonthDelete");
    const std::string month = MonthCaption(sdyf_).toStdString();
    const std::string caption = manager_->GetCaption();
    if (!AskConfirm(IErrorInfo::FormatText("确定删除整月[%s]的%s明细数据吗？", month, caption)))
        return;
    const std::string params = "SAVETYPE=DELFFYF;DELSDYF=" + sdyf_ + ";";
    int result = manager_->SaveObjects(manager_->NewTaxItems().get(), params, nullptr);
    if (result != 0)
        ShowErrorRecord("整月清除", manager_->GetErrorInfo().get(), "关闭");
    // The item's summary-declaration rows of the month go with its details, never before them.
    if (result == 0 && summary_) {
        result = summary_->SaveObjects(summary_->NewTaxItems().get(),
                                       params + "SDXM=" + manager_->GetSDXM() + ";", nullptr);
        if (result != 0)
            ShowErrorRecord("整月清除", summary_->GetErrorInfo().get(), "关闭");
    }
    Changed();
    if (result == 0)
        ShowInfo(IErrorInfo::FormatText("%s的%s明细数据删除成功！", month, caption));
}

void TFrm_YKYJView_ReportFill::DoExport(bool allRows) {
    Ref<IUIService> ui = GetUIService();
    if (!ui)
        return;
    std::string file = MonthCaption(sdyf_).toStdString() + manager_->GetCaption() + ".xlsx";
    if (!ui->SaveFileDialog(file, "导出", "xlsx", "*.xlsx"))
        return;
    file = WithWorkbookSuffix(file);
    if (Ref<IBaseFuncs> funcs = GetBaseFuncs(); funcs && !funcs->CheckExportFile(file))
        return;
    Ref<IExportInfo> info = manager_->NewItemsExportInfo();
    info->SetFileName(file);
    info->SetFileType(1);  // a workbook, never the text form
    int result = 0;
    if (allRows) {
        info->SetItems(allRows_.get());
        result = manager_->ExportObjects(info.get(), nullptr);
    } else {
        Ref<IKWO_YKYJ_TaxItems> rows = manager_->NewTaxItems();
        for (const Ref<IInterface>& row : grid_->DataList())
            rows->Add(row.get());
        info->SetItems(rows.get());
        result = manager_->ExportObjects(info.get(), nullptr);
    }
    ShowInfo(result == 0 ? "导出成功！" : manager_->GetErrorInfo()->GetErrorMsg());
}

bool TFrm_YKYJView_ReportFill::MapImportColumns(const std::string& file, std::vector<ImportColumn>& mapping) {
    if (manager_->MapExcelColumns(file, mapping) != 0) {
        ShowInfo(manager_->GetErrorInfo()->GetErrorMsg());
        return false;
    }
    IGlobalVars* hub = GetGlobalVars();
    const bool pension = hub && hub->GetSysConfig() && hub->GetSysConfig()->CanSyylbxUse();
    auto withoutPension = [&] {
        // The tax-deferred pension is taken only where the installation offers it.
        for (ImportColumn& column : mapping)
            if (column.propName == "BQQTKC.SYYLBX" && !pension)
                column.sheetColumn = -1;
    };
    // A file whose header carries the layout's captions (the list's own export, the template) needs no
    // mapping; any other file is mapped by the user onto the template.
    Ref<IColumnInfos> layout = manager_->GetColumnInfos();
    bool complete = true;
    for (const ImportColumn& column : mapping) {
        const int index = layout->IndexOfPropName(column.propName);
        Ref<IColumnInfo> info = index >= 0 ? layout->GetItem(index) : Ref<IColumnInfo>();
        if (info && info->GetIsMust() && column.sheetColumn < 0)
            complete = false;
    }
    if (complete) {
        withoutPension();
        return true;
    }
    Ref<ISubAppInfo> app = GetSubAppInfo();
    if (!app)
        return false;
    ui::TIniSettingsStore settings(std::filesystem::path(app->GetUserDataPath()) / "ImportRules.ini");
    Ref<IKjywrInfo> agent = hub ? hub->GetKjywrInfo() : Ref<IKjywrInfo>();
    ui::ImportContext context{settings, app->GetConfigsPath(), agent ? agent->GetKJYWRID() : 0, {}};
    std::vector<ui::TExcelColumnInfoRec> records;
    std::string message;
    if (!ui::GetExcelRoleText(context, file, manager_->GetCaption(), layout.get(),
                              manager_->GetTempletFileName(), message, records)) {
        if (!message.empty())
            ShowInfo(message);
        return false;
    }
    for (ImportColumn& column : mapping) {
        column.sheetColumn = -1;
        column.sheetHeader.clear();
        for (const ui::TExcelColumnInfoRec& rec : records)
            if (rec.FieldName == column.propName && rec.Column >= 0) {
                column.sheetColumn = rec.Column;
                column.sheetHeader = rec.ExcelCaption;
            }
    }
    withoutPension();
    return true;
}

void TFrm_YKYJView_ReportFill::DoImport() {
    TraceScope scope("TFrm_YKYJView_ReportFill.DoImport");
    try {
        bool done = false;
        QString month = QString::fromStdString(sdyf_);
        int choice = 0;
        if (auto wages = Query<IKWO_YKYJ_TaxItemManagerGZXJEx>(manager_)) {
            // The manager lists "yyyyMM" a line; the choice shows them as "yyyy年MM月".
            QStringList months;
            for (const QString& m : QString::fromStdString(wages->GetHistorySBYFList())
                                        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                months.push_back(
                    m.size() == 6 ? m.left(4) + QStringLiteral("年") + m.mid(4) + QStringLiteral("月") : m);
            if (!ui::ShowPromtImp(
                    month, choice,
                    {QString::fromStdString(manager_->GetCaption()), months.join(QStringLiteral("\r\n"))}))
                return;
            done = choice == 1   ? DoImportFromPreMonth(month.toStdString())
                   : choice == 2 ? DoImportFile()
                   : choice == 3 ? DoImportZeroIncome()
                                 : false;
        } else if (auto labour = Query<IKWO_YKYJ_TaxItemManagerLWBCAccumulateEx>(manager_)) {
            if (!ui::ShowLaborPromtImp(month, choice, {QString::fromStdString(manager_->GetCaption()), {}}))
                return;
            done = choice == 2 ? DoImportFile() : choice == 3 ? DoImportZeroIncome() : false;
        } else {
            done = DoImportFile();
        }
        if (done)
            grid_->Frame()->vstMain->horizontalScrollBar()->setValue(0);
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YKYJView_ReportFill.DoImport]") + e.what());
    }
}

bool TFrm_YKYJView_ReportFill::DoImportFile() {
    Ref<IUIService> ui = GetUIService();
    std::string file;
    if (!ui ||
        !ui->OpenFileDialog(file, "导入Excel文件", mainView_, "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx") ||
        file.empty() || !std::filesystem::exists(std::filesystem::u8path(file)))
        return false;
    importMap_.clear();
    if (!MapImportColumns(file, importMap_))
        return false;
    Ref<IKWO_YKYJ_TaxItems> good = manager_->NewTaxItems();
    Ref<IKWO_YKYJ_TaxItems> faulty = manager_->NewTaxItems();
    Ref<IProgressView> progress = ui->GetProgressView();
    if (manager_->ImportExcelObjects(file, good.get(), progress.get(), importMap_, false, faulty.get()) !=
        0) {
        ShowErrorRecord("导入结果", manager_->GetErrorInfo().get(), "关闭");
        return false;
    }
    progress->Start(kImportingDataText, 100, "进度");
    // The result grids show the file's cells in the order of the mapping.
    std::vector<std::string> mapped;
    for (const ImportColumn& column : importMap_)
        mapped.push_back(column.propName);
    Ref<IColumnInfos> shown = CopyColumnsOf(manager_->GetColumnInfos().get(), mapped, [this](size_t at) {
        const ImportColumn& column = importMap_[at];
        return column.caption.empty() ? column.propName : column.caption;
    });
    progress->SetPosition(33);
    Ref<ui::TBaseVSTMgr> goodGrid = ui::CreateBaseVSTMgr(good.get(), shown.get());
    progress->SetPosition(50);
    Ref<ui::TBaseVSTMgr> faultyGrid = ui::CreateBaseVSTMgr(faulty.get(), shown.get());
    progress->SetPosition(66);
    ui::ImportResultHandlers handlers;
    handlers.save = [this](IItems* rows) { return DoSaveSuccData(rows); };
    handlers.recheck = [this](const std::string& name, IItems* ok,
                              const std::vector<ui::TExcelColumnInfoRec>&, IItems* bad) {
        Ref<IKWO_YKYJ_TaxItems> okRows = Query<IKWO_YKYJ_TaxItems>(ok);
        Ref<IKWO_YKYJ_TaxItems> badRows = Query<IKWO_YKYJ_TaxItems>(bad);
        const int result =
            manager_->ImportExcelObjects(name, okRows.get(), nullptr, importMap_, true, badRows.get());
        if (result == -1)
            ShowErrorRecord("导入结果", manager_->GetErrorInfo().get(), "关闭");
        return result;
    };
    handlers.exportFaulty = [this](IItems* bad, IColumnInfos*) { return ExportFaultyRows(bad); };
    delete importView_.data();
    std::vector<ui::TExcelColumnInfoRec> records;
    for (size_t i = 0; i < importMap_.size(); ++i) {
        ui::TExcelColumnInfoRec rec;
        rec.FieldName = importMap_[i].propName;
        rec.Column = importMap_[i].sheetColumn;
        rec.ExcelCaption = importMap_[i].sheetHeader;
        records.push_back(rec);
    }
    importView_ = ui::ShowImportExcelResult(this, file, goodGrid, std::move(handlers), records, faultyGrid);
    progress->SetPosition(100);
    progress->Finish();
    return true;
}

int TFrm_YKYJView_ReportFill::DoSaveSuccData(IItems* correct) {
    TraceScope scope("TFrm_YKYJView_ReportFill.DoSaveSuccData");
    Ref<IUIService> ui = GetUIService();
    Ref<IProgressView> progress = ui ? ui->GetProgressView() : Ref<IProgressView>();
    Ref<IErrorInfo> report = NewErrorInfo();
    int result = -1;
    try {
        Ref<IKWO_YKYJ_TaxItems> rows = Query<IKWO_YKYJ_TaxItems>(correct);
        if (!rows)
            return -1;
        if (progress)
            progress->Start(kSavingDataWaitText, 100, "进度");
        // A payee listed twice for one stored row (the same period): the later row of the file is kept.
        Ref<IKWO_YKYJ_TaxItems> unique = manager_->NewTaxItems();
        std::set<std::string> keys;
        std::vector<Ref<IKWO_YKYJ_TaxItem>> kept;
        for (int i = rows->GetCount() - 1; i >= 0; --i) {
            Ref<IKWO_YKYJ_TaxItem> row = Query<IKWO_YKYJ_TaxItem>(rows->GetItem(i));
            if (row && keys.insert(manager_->GetSaveKey(row.get())).second)
                kept.push_back(row);
        }
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            unique->Add(it->get());
        // Rows of the file that meet stored rows replace them only when the clerk says so, before
        // anything is written.
        int replaced = 0;
        if (manager_->CountStoredRows(unique.get(), replaced) != 0) {
            if (progress)
                progress->Finish();
            ShowErrorRecord("保存结果", manager_->GetErrorInfo().get(), "关闭");
            return -1;
        }
        if (replaced > 0) {
            if (progress)
                progress->Finish();
            if (!AskConfirm(IErrorInfo::FormatText(
                    "导入的数据中有[%d]条与本月已保存的数据是同一纳税人同一所得期间，保存将"
                    "覆盖这[%d]条已保存的数据。是否覆盖？",
                    replaced, replaced)))
                return -1;
            if (progress)
                progress->Start(kSavingDataWaitText, 100, "进度");
        }
        result = manager_->SaveObjects(
            unique.get(), replaced > 0 ? "SAVETYPE=INSERT;OVERWRITE=1;" : "SAVETYPE=INSERT;", progress.get());
        // The save's report (rows added, written over, refused) outlives the list's reload.
        report->Assign(manager_->GetErrorInfo().get());
        if (result == 0) {
            rows->Clear();
            LoadData();
            if (IGlobalVars* hub = GetGlobalVars())
                hub->WriteDKDJLog(IncomeImportLogText(sdyf_, manager_->GetSDXM(), unique->GetCount()));
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YKYJView_ReportFill.DoSaveSuccData]") + e.what());
    }
    if (progress)
        progress->Finish();
    ShowErrorRecord("保存结果", report->GetErrorCode() == 2 ? report.get() : manager_->GetErrorInfo().get(),
                    "关闭");
    return result;
}

int TFrm_YKYJView_ReportFill::ExportFaultyRows(IItems* faulty) {
    Ref<IUIService> ui = GetUIService();
    if (!ui)
        return -1;
    IGlobalVars* hub = GetGlobalVars();
    Ref<IKjywrInfo> agent = hub ? hub->GetKjywrInfo() : Ref<IKjywrInfo>();
    std::string file = manager_->GetCaption() + "错误数据_" + sdyf_ + "_" +
                       (agent ? agent->GetKJYWRMC() : "") + "(" + (agent ? agent->GetKJYWRBM() : "") +
                       ").xlsx";
    if (!ui->SaveFileDialog(file, "导出Excel文件", ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
        return -1;
    file = WithWorkbookSuffix(file);
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    if (funcs && funcs->IsFileInUse(file)) {
        ShowInfo(FileInUseText(file));
        return -1;
    }
    if (funcs && !funcs->CheckExportFile(file))
        return -1;
    Ref<IExportInfo> info = manager_->NewItemsExportInfo();
    info->SetFileName(file);
    info->SetFileType(1);
    info->SetItems(faulty);
    const int result = manager_->ExportErrorObjects(info.get(), ui->GetProgressView().get());
    ShowErrorRecord("导出结果", manager_->GetErrorInfo().get(), "关闭");
    return result;
}

bool TFrm_YKYJView_ReportFill::DoImportFromPreMonth(const std::string& month) {
    TraceScope scope("TFrm_YKYJView_ReportFill.DoImportFromPreMonth");
    auto wages = Query<IKWO_YKYJ_TaxItemManagerGZXJEx>(manager_);
    if (!wages)
        return false;
    if (manager_->GetAllItems()->GetCount() > 0 &&
        !AskConfirm("您选择的所得期间已经存在收入数据，继续进行导入可能修改现有的数据，是否继续导入？"))
        return false;
    Ref<IUIService> ui = GetUIService();
    Ref<IProgressView> progress = ui ? ui->GetProgressView() : Ref<IProgressView>();
    if (wages->ImportFromPreMonth(month, progress.get(), nullptr) == -1) {
        ShowErrorRecord("导入结果", manager_->GetErrorInfo().get(), "关闭");
        return false;
    }
    ShowErrorRecord("复制结果", manager_->GetErrorInfo().get(), "关闭");
    LoadData();
    return true;
}

bool TFrm_YKYJView_ReportFill::DoImportZeroIncome() {
    const bool accumulated = static_cast<bool>(Query<IKWO_YKYJ_TaxItemManagerLWBCAccumulateEx>(manager_));
    TraceScope scope(accumulated ? "TFrm_YKYJView_ReportFill.DoImportZeroAccuLaborIncome"
                                 : "TFrm_YKYJView_ReportFill.DoImportZeroIncome");
    ITaxNsrManager* payeeManager = ui::GetTaxNsrManager();
    Ref<INsrItems> payees = payeeManager ? payeeManager->NewNsrItems() : Ref<INsrItems>();
    if (!payees)
        return false;
    Ref<IUIService> ui = GetUIService();
    Ref<IProgressView> progress = ui ? ui->GetProgressView() : Ref<IProgressView>();
    if (manager_->LoadNsrByOption(payees.get(), true, manager_->GetAllItems().get(), progress.get(), 0,
                                  sdyf_) == -1) {
        ShowErrorRecord("生成结果", manager_->GetErrorInfo().get(), "关闭");
        return false;
    }
    if (payees->GetCount() == 0) {
        ShowInfo(accumulated ? "当前没有【任职受雇从业类型】为保险营销员或证券经纪人的人员，请先通过【人员信"
                               "息采集】菜单进行确认。"
                             : kNoPayeeWithoutWagesText);
        return false;
    }
    int result = -1;
    if (auto monthly = Query<IKWO_YKYJ_TaxItemManagerPerMonthEx>(manager_))
        result = monthly->GenerateZeroSRObjects(payees.get(), manager_->GetAllItems().get(), progress.get(),
                                                accumulated ? "" : "SDXM=0101;");
    if (result == -1) {
        ShowErrorRecord("生成结果", manager_->GetErrorInfo().get(), "关闭");
        return false;
    }
    ShowGridData(true, false);
    ShowTSLHZInfo();
    const std::string month = MonthCaption(sdyf_).toStdString();
    // The labour text is kept as the system has it, with its placeholder.
    ShowInfo(ZeroRowsMadeText(month, accumulated ? "%s" : "工资薪金"));
    return true;
}

namespace {

// The problems the special-deduction check found: the lines of its result file (code 2, the file is
// its own and goes), else its message as one line.
QStringList CheckLines(IErrorInfo& error) {
    QStringList lines;
    if (error.GetErrorCode() == 2) {
        QFile file(QString::fromStdString(error.GetErrorMsg()));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.trimmed().isEmpty())
                    lines << QString::fromUtf8(line).trimmed();
            file.close();
            file.remove();
        }
    } else if (!error.GetErrorMsg().empty()) {
        lines << QString::fromStdString(error.GetErrorMsg());
    }
    return lines;
}

}  // namespace

void TFrm_YKYJView_ReportFill::btnZXFJKCYTClick() {
    Ref<IKWO_YKYJ_TaxItemManagerGZXJEx> wages = Query<IKWO_YKYJ_TaxItemManagerGZXJEx>(manager_);
    if (!wages)
        return;
    Ref<IUIService> ui = GetUIService();
    Ref<IProgressView> progress = ui ? ui->GetProgressView() : Ref<IProgressView>();
    try {
        // The bureau's records are checked and recomputed first; without that service nothing is asked.
        std::string reason;
        std::shared_ptr<ISpecialDeductionChecks> checks = SpecialDeductionChecks();
        if (!SpecialDeductionServiceAvailable(reason) || !checks) {
            ShowInfo(reason);
            return;
        }
        if (!manager_->GetAllItems() || manager_->GetAllItems()->GetCount() == 0) {
            ShowInfo("请在所有人员的收入信息填写完成后，再使用该预填功能。");
            return;
        }
        const std::vector<IKWO_YKYJ_TaxItem*> selected = SelectedRows();
        int scope = selected.empty() ? 1 : 2;
        int confirmed = 0;
        std::string message;
        if (ShowYKYJSelect(scope, confirmed, message) != 1) {
            if (!message.empty())
                ShowInfo(message);
            return;
        }
        if (scope == 2 && selected.empty()) {
            ShowInfo("请选择需要自动预填的人员。");
            return;
        }
        ITaxNsrManager* payeeManager = ui::GetTaxNsrManager();
        Ref<INsrItems> payees = payeeManager ? payeeManager->NewNsrItems() : Ref<INsrItems>();
        if (!payees)
            return;
        payees->Clear();
        // Summary-declaration rows name no payee of their own: they are never prefilled.
        auto take = [&](IInterface* row) {
            Ref<IKWO_YKYJ_TaxItem> item = Query<IKWO_YKYJ_TaxItem>(row);
            if (item && !IsSummaryRow(row))
                if (Ref<INsrItem> payee = item->GetNsrItem();
                    payee && payees->IndexOfNSRID(payee->GetNSRID()) < 0)
                    payees->AddNsrItem(payee.get());
        };
        if (scope == 2) {
            for (IKWO_YKYJ_TaxItem* row : selected)
                take(row);
        } else {
            Ref<IKWO_YKYJ_TaxItems> items = manager_->GetAllItems();
            for (int i = 0; i < items->GetCount(); ++i)
                take(items->GetItem(i).get());
        }
        IGlobalVars* hub = GetGlobalVars();
        Ref<IKjywrInfo> agent = hub ? hub->GetKjywrInfo() : Ref<IKjywrInfo>();
        Ref<IErrorInfo> error(new TErrorInfo);
        if (checks->CheckZXFJKCData(agent ? agent->GetKJYWRID() : 0, sdyf_.substr(0, 4), payees.get(),
                                    *error) &&
            !ShowYKYJCheckRes(CheckLines(*error)))
            return;
        error->Clear();
        if (checks->CheckAndReCalcZxfjkcJE(*error) != 0) {
            ShowErrorRecord("重计人员的扣除金额结果", error.get(), "关闭");
            return;
        }
        const std::string options = "FW=" + std::to_string(scope) + ";FG=" + std::to_string(confirmed) + ";";
        if (wages->AutoFillZXFJKC(payees.get(), options, progress.get()) == 0)
            PostRefreshMain(mainView_);
        ShowInfo(wages->GetErrorInfo()->GetErrorMsg());
        LoadData();
    } catch (const std::exception& e) {
        TraceError(std::string("TFrm_YKYJView_ReportFill.btnZXFJKCYTClick") + e.what());
    }
    if (progress)
        progress->Finish();
}

void TFrm_YKYJView_ReportFill::LoadDataAfterProcess() {
    TraceScope scope("TFrm_YKYJView_ReportFill.LoadDataAfterProcess");
    try {
        ITaxNsrManager* payeeManager = ui::GetTaxNsrManager();
        Ref<INsrItems> known = payeeManager ? payeeManager->GetAllNsrItems() : Ref<INsrItems>();
        if (manager_->GetAllItems()->GetCount() == 0 && known && known->GetCount() > 0) {
            const std::string month = MonthCaption(sdyf_).toStdString();
            std::string question;
            if (Query<IKWO_YKYJ_TaxItemManagerLWBCAccumulateEx>(manager_)) {
                question = "您本月[" + month + "]还没有" + manager_->GetCaption() +
                           "明细数据。\r\n可以点击【确定】按钮使用自动导入向导";
            } else {
                const std::string name = GetItemDicts()->GetSDXMName("0101");
                question = "您本月[" + month + "]还没有生成过" + name + "明细数据。\r\n需要使用自动导入" +
                           name + "数据向导吗？";
            }
            if (AskConfirm(question))
                DoImport();
        }
        ShowGridData(true, false);
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YKYJView_ReportFill.LoadDataAfterProcess]") + e.what());
    }
}

}  // namespace kwo::ykyjscreens
