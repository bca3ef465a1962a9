#include "withholding/screens/InsuranceSchedule.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cctype>
#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>

#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "framework/services/UIServiceIntf.h"
#include "ui/views/PropValue.h"
#include "ui/views/PropertyEditLink.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/VSTColumns.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/items/DeductionStandards.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/screens/ScreenParts.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/WithholdingScreenTexts.h"
#include "withholding/screens/YKYJFuBFillJMSE.h"

namespace kwo::ykyjscreens {

const InsuranceKind& HealthInsuranceKind() {
    static const InsuranceKind kind{
        "06-03-02-00",
        "Tfrm_YKYJFuBFill_SYJKBX",
        "Tfrm_YKYJSYJKBXEdit",
        "ShowSYJKBXEdit",
        "商业健康保险税前扣除情况明细表",
        kHealthInsuranceFeeName,
        277,
        "总商业健康保险费：",
        "请选择需要修改的商业健康保险。",
        "您%s无商业健康保险记录。",
        "商业健康保险税前扣除情况明细表",
        "商业健康保险税前扣除情况明细表_导入模板.xlsx",
        "商业健康保险税前扣除情况明细表-导入模板",
        "商业健康保险明细",
        "商业健康保险总额：",
        "添加失败，最多允许添加5条保单明细。",
        80,
        true,
        {{kTaxCodeColumn, 257, "SYSBM", 0},
         {kPolicyStartColumn, 150, "BDSXRQ", 7},
         {"年度保费", 100, "NDBF", 1},
         {"月度保费", 100, "YDBF", 1},
         {kDeductedThisPeriodCaption, 100, "BQKCJE", 1}},
    };
    return kind;
}

const InsuranceKind& PensionInsuranceKind() {
    static const InsuranceKind kind{
        "06-03-03-00",
        "Tfrm_YKYJFuBFill_SYYLBX",
        "Tfrm_YKYJSYYLBXEdit",
        "ShowSYYLBXEdit",
        "税延型商业养老保险税前扣除明细表",
        kDeferredPensionFeeName,
        249,
        "总税延养老保险费：",
        "请选择需要修改的税延养老保险。",
        "您%s无税延养老保险记录。",
        "税延型商业养老保险税前扣除明细表",
        "税延养老保险扣除情况明细表_导入模板.xlsx",
        "税延型商业养老保险税前扣除明细表-导入模板",
        "税延养老保险明细",
        "税延养老保险总额：",
        "添加失败，最多允许添加五条扣除明细。",
        85,
        false,
        {{"税延养老账号编号", 150, "SYYLZHBH", 0},
         {kDeductionMonthColumn, 100, "SBKCYF_Q", 0, "SBKCYF_Z"},
         {kCheckCodeColumn, 150, "BSJYM", 0},
         {"年度保费", 100, "NDBF", 1},
         {"月度保费", 100, "YDBF", 1},
         {kDeductedThisPeriodCaption, 100, "BQKCJE", 1}},
    };
    return kind;
}

namespace {

constexpr int kMaxRows = 5;

std::string Trace(const char* className, const char* method) {
    return std::string("[") + className + "." + method + "]";
}

std::map<const InsuranceKind*, QPointer<Tfrm_YKYJInsuranceEdit>>& Editors() {
    static std::map<const InsuranceKind*, QPointer<Tfrm_YKYJInsuranceEdit>> editors;
    return editors;
}

ui::IPropValueObject& Values() {
    static Ref<ui::IPropValueObject> values{new ui::TPropValueObject};
    return *values;
}

// A row's cell as the editor shows it: amounts with two decimals, a date as "YYYY-MM-DD" (empty when
// not given), texts as they are.
QString CellText(IBusinessObject* row, const char* prop) {
    const PropValue value = Values().GetPropValue(row, prop);
    if (const auto* amount = std::get_if<Amount>(&value))
        return QString::fromStdString(amount->Format(2));
    if (const auto* date = std::get_if<DateTime>(&value))
        return date->IsEmptyDate() ? QString() : QString::fromStdString(date->DateText());
    return QString::fromStdString(ui::PropText(value));
}

// The typed text into the row's property by the property's kind; false when it does not convert.
bool WriteCell(IBusinessObject* row, const char* prop, const QString& text) {
    const PropValue current = Values().GetPropValue(row, prop);
    const std::string typed = text.trimmed().toStdString();
    if (std::holds_alternative<Amount>(current)) {
        std::optional<Amount> amount = Amount::Parse(typed);
        if (!amount)
            throw std::invalid_argument("'" + typed + "' is not a valid amount");
        return Values().SetPropValue(row, prop, *amount);
    }
    if (std::holds_alternative<DateTime>(current)) {
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        const DateTime date =
            funcs ? funcs->StrToDateEx(typed, DateTime()) : DateTime::Parse(typed).value_or(DateTime());
        return Values().SetPropValue(row, prop, date);
    }
    return Values().SetPropValue(row, prop, text.toStdString());
}

std::string MonthMessage(const char* pattern, const std::string& month) {
    std::string text = pattern;
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, MonthCaption(month).toStdString());
    return text;
}

}  // namespace

// ---- the list ----

Tfrm_YKYJFuBFill_Insurance* ShowSYJKBXFuBInfoExt(const std::string& params) {
    return new Tfrm_YKYJFuBFill_Insurance(HealthInsuranceKind(), MainViewParam(params));
}

Tfrm_YKYJFuBFill_Insurance* ShowSYYLBXFuBInfoExt(const std::string& params) {
    return new Tfrm_YKYJFuBFill_Insurance(PensionInsuranceKind(), MainViewParam(params));
}

Tfrm_YKYJFuBFill_Insurance::Tfrm_YKYJFuBFill_Insurance(const InsuranceKind& kind, intptr_t mainView)
    : kind_(kind), mainView_(mainView) {
    setObjectName(QString::fromUtf8(kind.listClass));
    setWindowTitle(QString::fromUtf8(kind.title));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    // Without a declaration record the month stays empty and the screen read-only.
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    Ref<IYKYJDeclareManager> declare = category ? category->GetDeclareManager() : Ref<IYKYJDeclareManager>();
    if (Ref<IKWO_DeclareInfo> info = declare ? declare->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>()) {
        sdyf_ = info->GetSDYF();
        editable_ = info->GetSBBZ() != 2;
    }
    book_ = MakeInsuranceBook(kind);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    QHBoxLayout* title =
        AddTitleRow(layout, this, lblBBInfo, lbl_NY, QString::fromUtf8(kind.title), MonthCaption(sdyf_));
    pcImport = ImportDropDown(
        this, [this] { DoImport(); }, [this] { DoDownloadTemplate(); });
    btnEdit = BarButton(QStringLiteral("修改"), this);
    btnExport = BarButton(QStringLiteral("导出"), this);
    btnBack = BarButton(QStringLiteral("返回"), this);
    title->addWidget(pcImport);
    title->addWidget(btnEdit);
    title->addWidget(btnExport);
    title->addWidget(btnBack);

    auto* totals = new QHBoxLayout;
    lblRS = FigureLabel(this, QStringLiteral("0"));
    lblRS->setToolTip(QString::fromUtf8(ui::kTotalPayeesHint));
    lblBQKCJE = FigureLabel(this, QStringLiteral("0.00"));
    AddFigure(totals, this, "填写人数：", lblRS, "人");
    AddFigure(totals, this, kind.totalCaption, lblBQKCJE, "元");
    totals->addStretch();
    layout->addLayout(totals);

    VSTMain = ScheduleTable(this,
                            {QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("证照类型"),
                             QStringLiteral("证照号码"), QString::fromUtf8(kind.amountCaption),
                             QStringLiteral("填写状态"), QStringLiteral("操作")},
                            {80, 100, 120, kind.numberWidth, 120, 80, 100}, false);
    layout->addWidget(VSTMain, 1);
    auto* pictures = new PictureColumn(*VSTMain, 6, false);
    pictures->OnPicture = [this](int, CellPicture) { btnEditClick(); };
    connect(VSTMain, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (!VSTMain->selectionModel()->selectedRows().isEmpty())
            btnEditClick();
    });

    tmrInit = new QTimer(this);
    tmrInit->setSingleShot(true);
    tmrInit->setInterval(10);
    connect(tmrInit, &QTimer::timeout, this, &Tfrm_YKYJFuBFill_Insurance::tmrInitTimer);
    connect(btnEdit, &QPushButton::clicked, this, &Tfrm_YKYJFuBFill_Insurance::btnEditClick);
    connect(btnExport, &QPushButton::clicked, this, &Tfrm_YKYJFuBFill_Insurance::btnExportClick);
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_YKYJFuBFill_Insurance::showEvent(QShowEvent* event) {
    ui::Tfrm_CustomedViewer::showEvent(event);
    lbl_NY->setText(MonthCaption(sdyf_));
    btnEdit->setEnabled(editable_);
    FillImportDropDown(*pcImport, editable_);
    tmrInit->start();
}

void Tfrm_YKYJFuBFill_Insurance::tmrInitTimer() {
    tmrInit->stop();
    LoadData();
    RefreshGrid();
}

bool Tfrm_YKYJFuBFill_Insurance::LoadData() {
    try {
        if (!book_ || sdyf_.empty())
            return false;
        if (book_->Init(sdyf_) != 0) {
            ShowInfo(book_->Error()->GetErrorMsg());
            return false;
        }
        // Stored rows of payees whose income no longer carries the amount go, but a declared month
        // keeps what was declared.
        if (Ref<IItems> zero = book_->ZeroList(); editable_ && zero && zero->GetCount() > 0) {
            if (book_->ClearZeroList() != 0) {
                ShowInfo("历史数据清除异常。");
                TraceError(std::string(kind_.listClass) + ".LoadData: " + book_->Error()->GetErrorMsg());
                return false;
            }
            ShowInfo(kInvalidRowsClearedText);
        }
        rows_ = book_->Summaries();
        return true;
    } catch (const std::exception& e) {
        TraceError(Trace(kind_.listClass, "LoadData") + e.what());
        return false;
    }
}

void Tfrm_YKYJFuBFill_Insurance::RefreshGrid() {
    const int current = VSTMain->currentRow();
    VSTMain->clearContents();
    VSTMain->setRowCount(rows_ ? rows_->GetCount() : 0);
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    for (int r = 0; rows_ && r < rows_->GetCount(); ++r) {
        Ref<IBusinessObject> s = Query<IBusinessObject>(rows_->GetItem(r));
        Ref<INsrItem> payee = book_->Payee(s.get());
        const int status = book_->TXZT(s.get());
        const QString texts[] = {
            payee ? QString::fromStdString(payee->GetGH()) : QString(),
            payee ? QString::fromStdString(payee->GetXM()) : QString(),
            payee && kinds ? QString::fromStdString(kinds->GetNameByCode(payee->GetZZLX())) : QString(),
            payee ? QString::fromStdString(payee->GetZZHM()) : QString(),
            ui::FormatAmountText(book_->BXHJ(s.get()).Round(2)),
            FillStatusText(status),
            QString()};
        for (int c = 0; c < 7; ++c)
            SetScheduleCell(*VSTMain, r, c, texts[c], c == 4, HighlightedStatus(status));
    }
    if (current >= 0 && current < VSTMain->rowCount())
        VSTMain->setCurrentCell(current, 0);
    lblRS->setText(QString::number(rows_ ? book_->CountWithItems() : 0));
    lblBQKCJE->setText(ui::FormatAmountText((rows_ ? book_->SumBQKCJE() : Amount()).Round(2)));
}

void Tfrm_YKYJFuBFill_Insurance::Saved() {
    PostRefreshMain(mainView_);
    RefreshGrid();
}

void Tfrm_YKYJFuBFill_Insurance::btnEditClick() {
    const int row = VSTMain->currentRow();
    if (!rows_ || row < 0 || row >= rows_->GetCount())
        return;
    if (VSTMain->selectionModel()->selectedRows().isEmpty()) {
        ShowInfo(kind_.noSelection);
        return;
    }
    Ref<IBusinessObject> summary = Query<IBusinessObject>(rows_->GetItem(row));
    const Amount cap = kind_.warnAboveCap ? HealthInsuranceCap(GetItemDicts().get(), sdyf_) : Amount();
    if (kind_.warnAboveCap && book_->BXHJ(summary.get()) > cap) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "您当前所得月份填写的商业健康保险费为【%s】,已超上限【%s】，请注意。",
                      book_->BXHJ(summary.get()).Format(2).c_str(), cap.Format(2).c_str());
        ShowInfo(text);
    }
    ShowInsuranceEdit(
        kind_, summary.get(), [this] { Saved(); },
        [this](bool forward, bool& isLast, bool& isFirst) -> Ref<IBusinessObject> {
            const int next = StepListFocus(*VSTMain, forward, isLast, isFirst);
            return rows_ && next >= 0 ? Query<IBusinessObject>(rows_->GetItem(next)) : Ref<IBusinessObject>();
        });
}

void Tfrm_YKYJFuBFill_Insurance::btnExportClick() {
    try {
        if (!book_ || !rows_ || rows_->GetCount() == 0) {
            ShowInfo(MonthMessage(kind_.emptyExport, sdyf_));
            return;
        }
        const std::string file = AskWorkbookTarget("保存", kind_.exportName);
        if (file.empty())
            return;
        ReportExport(book_->Export(file), book_->Error());
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_YKYJFuBFill.btnExportClick]") + e.what());
    }
}

void Tfrm_YKYJFuBFill_Insurance::DoImport() {
    try {
        if (!book_ || !editable_)
            return;
        const std::string file = AskImportWorkbook();
        if (file.empty())
            return;
        Ref<IItems> imported;
        if (book_->Import(file, imported) != 0) {
            ShowInfo(book_->Error()->GetErrorMsg());
            return;
        }
        if (!imported || imported->GetCount() == 0) {
            ShowErrorRecord("导入结果", book_->Error(), "关闭");
            return;
        }
        if (!ConfirmImport(book_->Error()))
            return;
        if (book_->SaveImported(imported.get()) != 0) {
            ShowInfo("导入失败");
            return;
        }
        Saved();
        ShowInfo("导入成功");
        tmrInit->start();
    } catch (const std::exception& e) {
        TraceError(Trace(kind_.listClass, "DoImport") + e.what());
    }
}

void Tfrm_YKYJFuBFill_Insurance::DoDownloadTemplate() {
    DownloadHelpTemplate(kind_.templateFile, kind_.templateName);
}

// ---- the editor ----

Tfrm_YKYJInsuranceEdit::Tfrm_YKYJInsuranceEdit(const InsuranceKind& kind) : kind_(kind) {
    setObjectName(QString::fromUtf8(kind.editClass));
    setWindowTitle(QString::fromUtf8(kind.editCaption));
    SetTitle(QString::fromUtf8(kind.editCaption));
    int width = kind.indexWidth + 100 + 40;
    for (const InsuranceColumn& c : kind.columns)
        width += c.width;
    SetClientSize(std::max(width, 760), 480);

    QVBoxLayout* layout =
        PlaceHead(Body(), 2,
                  {{FieldCaption("姓名：", Body()), xfpXM = new QLabel(Body())},
                   {FieldCaption("证照类型：", Body()), xfpZZLX = new QLabel(Body())},
                   {FieldCaption("证照号码：", Body()), xfpZZHM = new QLabel(Body())},
                   {FieldCaption(kind.editTotalCaption, Body()), xfpBXZE = new QLabel(Body())}});

    QStringList captions{QStringLiteral("序号")};
    std::vector<int> widths{kind.indexWidth};
    for (const InsuranceColumn& c : kind.columns) {
        captions << QString::fromUtf8(c.caption);
        widths.push_back(c.width);
    }
    captions << QStringLiteral("操作");
    widths.push_back(100);
    PlaceDetailGrid(Body(), layout, captions, widths, false,
                    [this](int row, int column, CellPicture picture) { Clicked(row, column, picture); });
    for (int c = 0; c < static_cast<int>(kind.columns.size()); ++c) {
        auto* link = new ui::TPropertyEditLink(kind.columns[static_cast<size_t>(c)].editor, VSTEdit);
        link->OnEndEdit = [this, column = c + 1](QWidget*, const QModelIndex& index) {
            EndCellEdit(index.row(), column, index.data(Qt::EditRole).toString());
        };
        VSTEdit->setItemDelegateForColumn(c + 1, link);
    }
    connect(VSTEdit->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (QWidget* editor = VSTEdit->indexWidget(VSTEdit->currentIndex()))
            editor->clearFocus();
    });

    PlaceEditButtons(*this, [this](bool forward) { Navigate(forward); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (DoSave())
            TakeSnapshot();
    });
}

void Tfrm_YKYJInsuranceEdit::Open(IBusinessObject* summary, std::function<void()> onSaved,
                                  NavigateSummary onNavigate) {
    setWindowTitle(QString::fromUtf8(kind_.editCaption));
    SetTitle(QString::fromUtf8(kind_.editCaption));
    // The one editor outlives months and agents: the month's state and its manager are taken at each
    // opening, read-only when the month has no declaration record or is declared.
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    Ref<IYKYJDeclareManager> declare = category ? category->GetDeclareManager() : Ref<IYKYJDeclareManager>();
    Ref<IKWO_DeclareInfo> info = declare ? declare->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
    editable_ = info && info->GetSBBZ() != 2;
    book_ = MakeInsuranceBook(kind_);
    if (!book_)
        throw std::runtime_error("no insurance manager");
    source_ = summary;
    onSaved_ = std::move(onSaved);
    onNavigate_ = std::move(onNavigate);
    working_ = book_->NewSummary();
    book_->CopySummary(working_.get(), summary);
}

void Tfrm_YKYJInsuranceEdit::showEvent(QShowEvent* event) {
    TUnsavedGuardDialog::showEvent(event);
    btnSave->setEnabled(editable_);
    ShowHeader();
    if (Ref<IItems> rows = book_->Rows(working_.get()); editable_ && rows && rows->GetCount() == 0)
        rows->Add(book_->NewRow(working_.get(), IncomeMonth()).get());
    RefreshGrid();
    TakeSnapshot();
}

void Tfrm_YKYJInsuranceEdit::ShowHeader() {
    Ref<INsrItem> payee = book_->Payee(working_.get());
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    xfpXM->setText(payee ? QString::fromStdString(payee->GetXM()) : QString());
    xfpZZLX->setText(payee && kinds ? QString::fromStdString(kinds->GetNameByCode(payee->GetZZLX()))
                                    : QString());
    xfpZZHM->setText(payee ? QString::fromStdString(payee->GetZZHM()) : QString());
    xfpBXZE->setText(QString::fromStdString(book_->BXHJ(working_.get()).Format(2)));
}

void Tfrm_YKYJInsuranceEdit::RefreshGrid() {
    Ref<IItems> rows = book_->Rows(working_.get());
    const int count = rows ? rows->GetCount() : 0;
    VSTEdit->clearContents();
    VSTEdit->setRowCount(count);
    for (int r = 0; r < count; ++r) {
        Ref<IBusinessObject> row = Query<IBusinessObject>(rows->GetItem(r));
        SetScheduleCell(*VSTEdit, r, 0, QString::number(r));
        for (int c = 0; c < static_cast<int>(kind_.columns.size()); ++c) {
            const InsuranceColumn& column = kind_.columns[static_cast<size_t>(c)];
            SetScheduleCell(*VSTEdit, r, c + 1, CellText(row.get(), column.prop), column.editor == 1);
            if (QTableWidgetItem* item = VSTEdit->item(r, c + 1))
                item->setFlags(editable_ ? item->flags() | Qt::ItemIsEditable
                                         : item->flags() & ~Qt::ItemIsEditable);
        }
        SetScheduleCell(*VSTEdit, r, PictureColumnIndex(), QString());
    }
    pictures->SetShown(editable_);
}

std::string Tfrm_YKYJInsuranceEdit::Snapshot() const {
    std::string text;
    for (int r = 0; r < VSTEdit->rowCount(); ++r) {
        text += "|";
        for (int c = 0; c < VSTEdit->columnCount(); ++c) {
            const QTableWidgetItem* item = VSTEdit->item(r, c);
            text += "," + (item ? item->text().toStdString() : std::string());
        }
    }
    return text;
}

bool Tfrm_YKYJInsuranceEdit::Changed() const {
    return Snapshot() != snapshot_;
}

void Tfrm_YKYJInsuranceEdit::Clicked(int row, int column, CellPicture picture) {
    if (!editable_ || row < 0)
        return;
    if (picture == CellPicture::Add) {
        Ref<IItems> rows = book_->Rows(working_.get());
        if (rows && rows->GetCount() >= kMaxRows) {
            ShowInfo(kind_.tooMany);
            return;
        }
        DoAddItem();
    } else if (picture == CellPicture::Delete) {
        DoDeleteItem(row);
    } else if (column >= 1 && column < PictureColumnIndex()) {
        VSTEdit->setCurrentCell(row, column);
        VSTEdit->edit(VSTEdit->model()->index(row, column));
    }
}

void Tfrm_YKYJInsuranceEdit::DoAddItem() {
    try {
        book_->Rows(working_.get())->Add(book_->NewRow(working_.get(), IncomeMonth()).get());
        RefreshGrid();
    } catch (const std::exception& e) {
        TraceError(Trace(kind_.editClass, "DoAddItem") + e.what());
    }
}

void Tfrm_YKYJInsuranceEdit::DoDeleteItem(int row) {
    try {
        Ref<IItems> rows = book_->Rows(working_.get());
        if (!rows || row < 0 || row >= rows->GetCount())
            return;
        rows->Delete(row);
        if (rows->GetCount() == 0)
            rows->Add(book_->NewRow(working_.get(), IncomeMonth()).get());
        RefreshGrid();
    } catch (const std::exception& e) {
        TraceError(Trace(kind_.editClass, "DoDeleteItem") + e.what());
    }
}

void Tfrm_YKYJInsuranceEdit::EndCellEdit(int row, int column, const QString& text) {
    Ref<IItems> rows = book_->Rows(working_.get());
    Ref<IBusinessObject> target = rows ? Query<IBusinessObject>(rows->GetItem(row)) : Ref<IBusinessObject>();
    if (!target || column < 1 || column > static_cast<int>(kind_.columns.size()))
        return;
    const InsuranceColumn& c = kind_.columns[static_cast<size_t>(column - 1)];
    try {
        // The edit goes through a scratch row, so that a text that does not convert changes nothing.
        Ref<IBusinessObject> scratch = book_->NewRow(working_.get(), IncomeMonth());
        book_->CopyRow(scratch.get(), target.get());
        WriteCell(scratch.get(), c.prop, text);
        if (c.alsoProp)
            WriteCell(scratch.get(), c.alsoProp, text);
        book_->CopyRow(target.get(), scratch.get());
    } catch (const std::exception& e) {
        TraceError(Trace(kind_.editClass, "OnVSTEndEdit") + e.what());
    }
    if (QTableWidgetItem* item = VSTEdit->item(row, column))
        item->setText(CellText(target.get(), c.prop));
}

void Tfrm_YKYJInsuranceEdit::FocusFault(const std::string& field, const std::string& message) {
    // The health manager numbers its fields ("BQKCJE2"), the pension one its messages ("【行2…").
    size_t digits = field.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(field[digits - 1])))
        --digits;
    int row = digits < field.size() ? std::atoi(field.c_str() + digits) : 0;
    const std::string marker = "【行";
    if (row == 0 && message.rfind(marker, 0) == 0 && message.size() > marker.size() &&
        std::isdigit(static_cast<unsigned char>(message[marker.size()])))
        row = message[marker.size()] - '0';
    const std::string prop = field.substr(0, digits);
    int column = 1;
    for (size_t c = 0; c < kind_.columns.size(); ++c)
        if (prop == kind_.columns[c].prop)
            column = static_cast<int>(c) + 1;
    if (row >= 1 && row <= VSTEdit->rowCount()) {
        VSTEdit->setCurrentCell(row - 1, column);
        if (editable_)
            VSTEdit->edit(VSTEdit->model()->index(row - 1, column));
    }
}

int Tfrm_YKYJInsuranceEdit::CheckSave() {
    try {
        std::string field;
        const int result = book_->Verify(working_.get(), field);
        if (result == -1 || result == 1) {
            const std::string message = book_->Error()->GetErrorMsg();
            ShowErrorRecord(kind_.editCaption, book_->Error(), "关闭");
            if (result == -1) {
                FocusFault(field, message);
                return -1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(Trace(kind_.editClass, "CheckSave") + e.what());
        return -1;
    }
}

bool Tfrm_YKYJInsuranceEdit::DoSave() {
    try {
        if (QWidget* editor = VSTEdit->focusWidget(); editor && editor != VSTEdit)
            editor->clearFocus();
        if (CheckSave() != 0)
            return false;
        if (book_->Save(working_.get()) != 0) {
            ShowErrorRecord(kind_.editCaption, book_->Error(), "关闭");
            return false;
        }
        // The list shows the saved state: the manager's own entry took the saved rows.
        book_->CopySummary(source_.get(), working_.get());
        if (onSaved_)
            onSaved_();
        ShowInfo("保存成功。");
        return true;
    } catch (const std::exception& e) {
        TraceError(Trace(kind_.editClass, "DoSave") + e.what());
        return false;
    }
}

void Tfrm_YKYJInsuranceEdit::Navigate(bool forward) {
    if (!editable_ || !onNavigate_)
        return;
    if (Changed()) {
        if (CheckSave() == -1 || !DoSave())
            return;
    }
    bool isLast = false, isFirst = false;
    Ref<IBusinessObject> next = onNavigate_(forward, isLast, isFirst);
    if (next)
        source_ = next;
    working_ = book_->NewSummary();
    book_->CopySummary(working_.get(), source_.get());
    btnBtnPrev->setEnabled(!isFirst);
    btnBtnNext->setEnabled(!isLast);
    ShowHeader();
    if (Ref<IItems> rows = book_->Rows(working_.get()); rows && rows->GetCount() == 0)
        rows->Add(book_->NewRow(working_.get(), IncomeMonth()).get());
    RefreshGrid();
    TakeSnapshot();
}

bool ShowInsuranceEdit(const InsuranceKind& kind, IBusinessObject* summary, std::function<void()> onSaved,
                       NavigateSummary onNavigate) {
    try {
        QPointer<Tfrm_YKYJInsuranceEdit>& editor = Editors()[&kind];
        if (!editor)
            editor = new Tfrm_YKYJInsuranceEdit(kind);
        editor->Open(summary, std::move(onSaved), std::move(onNavigate));
        editor->exec();
    } catch (const std::exception& e) {
        TraceError(std::string("[") + kind.editEntry + "]" + e.what());
    }
    return false;
}

Tfrm_YKYJInsuranceEdit* InsuranceEditInstance(const InsuranceKind& kind) {
    auto it = Editors().find(&kind);
    return it == Editors().end() ? nullptr : it->second.data();
}

}  // namespace kwo::ykyjscreens
