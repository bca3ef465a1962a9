#include "classified/screens/FrmScheduleScreens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>
#include <filesystem>

#include "declaring/FillState.h"
#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "declaring/screens/ScheduleListFrame.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ColumnInfos.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/ViewServices.h"

namespace kwo::flsdscreens {

namespace {

// A grid of summaries whose columns come from a column set and whose texts from the schedule.
std::unique_ptr<ui::TVSTGridViewer> SummaryGrid(
    QWidget* parent, const std::string& columns,
    std::function<std::string(IBusinessObject*, const std::string&)> text) {
    auto grid = std::make_unique<ui::TVSTGridViewer>(parent);
    ui::TVstUtils::InitVst(grid.get(), false, false);
    grid->Options().Sortable = false;
    grid->ApplyOptions();
    ui::TVstUtils::LoadVstHeader(*grid, ScheduleColumnsFolder(), columns, {}, true);
    ui::TVSTGridViewer* g = grid.get();
    grid->Events().OnGetText = [g, text](IInterface*, IInterface* row, QString& cell, int column, int) {
        if (column < 0 || column >= g->Columns().Count())
            return;
        const std::string prop = g->Columns().GetItem(column)->PropName.toStdString();
        if (Ref<IBusinessObject> summary = Query<IBusinessObject>(row))
            cell = QString::fromStdString(text(summary.get(), prop));
    };
    grid->BuildGrid();
    return grid;
}

ui::TScheduleListKind ListKind(IScheduleSource& source) {
    ui::TScheduleListKind kind;
    kind.objectName = "Tfrm_QtfbBase";
    kind.load = ui::TScheduleLoad::EachShow;
    ui::TScheduleListLook& look = kind.look;
    look.title = QString::fromStdString(source.Title());
    look.month = ui::MonthCaption(CurrentSDYF());
    look.size = QSize(1100, 640);
    look.monthStyle = look.titleStyle = "font-weight: bold; font-size: 16px; color: #333333;";
    look.payees = true;
    for (const TScheduleTotal& total : source.Head().totals)
        look.totals.push_back({total.name, total.caption, total.shown});
    look.workbooks = look.exportButton = source.HasWorkbooks();
    look.nextWidth = source.HasNextStep() ? 150 : 0;
    look.states = {"全部", "未填写", "已填写", kIncompleteFillText};
    if (source.HasWorkbooks())
        look.tabs = {"减免税额", "免税收入"};
    look.initDelay = 1;
    return kind;
}

}  // namespace

std::string ScheduleColumnsFolder() {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    return app ? (std::filesystem::path(app->GetConfigsPath()) / "ColumnInfos").string() : std::string();
}

// ---- the list

TfrmScheduleList::TfrmScheduleList(std::unique_ptr<IScheduleSource> source, intptr_t notifyHandle)
    : ui::Tfrm_ScheduleList(ListKind(*source), notifyHandle), source_(std::move(source)) {
    btnNext = nextStep;
    if (tabRow) {
        btnJSSX = tabButtons[0];
        btnMSSX = tabButtons[1];
    }
    grid_ = SummaryGrid(this, source_->ListColumns(), [this](IBusinessObject* row, const std::string& prop) {
        return source_->SummaryText(row, prop);
    });
    OpenOnOperation(*grid_, [this](IInterface* row) {
        const auto& rows = grid_->DataList();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].get() == row)
                OpenEditor(static_cast<int>(i));
    });
    ListArea()->addWidget(grid_->Frame(), 1);
}

TfrmScheduleList::~TfrmScheduleList() = default;

void TfrmScheduleList::Load() {
    TraceScope scope("Tfrm_QtfbBase.tmrInitTimer");
    tmrInit->stop();
    if (source_->Init(false) != 0) {
        ui::ShowErrorRecord("提示信息", source_->GetErrorInfo().get(), "关闭");
        return;
    }
    Search();
    if (ShowUnmatched())
        Search();
}

bool TfrmScheduleList::ShowUnmatched() {
    if (source_->Unmatched().empty())
        return false;
    TfrmScheduleErrors dialog(source_.get(), this);
    dialog.exec();
    return true;
}

TScheduleQuery TfrmScheduleList::SearchQuery() const {
    TScheduleQuery query;
    query.gh = QueryBar().edtEdtGH->text().trimmed().toStdString();
    query.xm = QueryBar().edtEdtXM->text().trimmed().toStdString();
    query.zzhm = QueryBar().edtEdtZZHM->text().trimmed().toStdString();
    query.txzt = cbxEdtTXZT->currentIndex();
    return query;
}

void TfrmScheduleList::Search() {
    const TScheduleQuery query = SearchQuery();
    grid_->BeginUpdate();
    grid_->DataList().clear();
    for (const Ref<IBusinessObject>& summary : source_->Summaries(query))
        grid_->DataList().emplace_back(summary.get());
    grid_->EndUpdate();
    grid_->LoadData();
    ShowCount();
}

void TfrmScheduleList::ShowCount() {
    const TScheduleHead head = source_->Head();
    lblRS->setText(QString::number(head.payees));
    for (size_t i = 0; i < head.totals.size() && i < totalLabels.size(); ++i)
        totalLabels[i]->setText(QString::fromStdString(head.totals[i].amount));
}

void TfrmScheduleList::OpenEditor(int row) {
    std::vector<Ref<IBusinessObject>> summaries;
    for (const Ref<IInterface>& r : grid_->DataList())
        summaries.push_back(Query<IBusinessObject>(r.get()));
    if (row < 0 || row >= static_cast<int>(summaries.size()))
        return;
    TfrmScheduleEdit editor(source_.get(), std::move(summaries), row, ScheduleEditable(), this);
    editor.exec();
    if (editor.Saved())
        MarkChanged();
    grid_->RefreshView();
    ShowCount();
}

void TfrmScheduleList::ShowTab(int method) {
    (method == 1 ? btnMSSX : btnJSSX)->setChecked(true);
    source_->SetMethod(method);
    const int amount = grid_->Columns().IndexOfPropName(QStringLiteral("JMJE"));
    if (amount >= 0) {
        grid_->Columns().GetItem(amount)->Caption =
            method == 1 ? QStringLiteral("免税收入") : QStringLiteral("减免税额");
        grid_->BuildGrid();
    }
    Search();
}

void TfrmScheduleList::Import() {
    if (!source_->ImportWorkbook(this))
        return;
    MarkChanged();
    ShowUnmatched();
    Search();
}

void TfrmScheduleList::DownloadTemplate() {
    source_->DownloadTemplate();
}

void TfrmScheduleList::Export() {
    source_->ExportWorkbook(SearchQuery());
}

// ---- the editor

TfrmScheduleEdit::TfrmScheduleEdit(IScheduleSource* source, std::vector<Ref<IBusinessObject>> summaries,
                                   int index, bool editable, QWidget* parent)
    : ui::TfrmStepEditBase(parent, kUnsavedStepQuestion, 2),
      source_(source),
      summaries_(std::move(summaries)),
      index_(index),
      editable_(editable) {
    setObjectName(QStringLiteral("TfrmScheduleEdit"));
    SetTitle(QString::fromStdString(source_->Title() + (editable_ ? "填写" : "查看")));
    Ref<IColumnInfos> layout(new TColumnInfos);
    if (layout->Init(
            (std::filesystem::path(ScheduleColumnsFolder()) / (source_->EditColumns() + ".dat")).string()))
        for (int i = 0; i < layout->GetCount(); ++i)
            if (Ref<IColumnInfo> c = layout->GetItem(i); c && c->GetVisible())
                columns_.emplace_back(c->GetPropName(), c->GetCaption());
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(20, 12, 20, 12);
    lblInfo = new QLabel(Body());
    lblInfo->setObjectName(QStringLiteral("gpInfo"));
    lblInfo->setStyleSheet(QString::fromUtf8("background: #F4F6F9; padding: 8px; color: #333333;"));
    body->addWidget(lblInfo);
    grid = new QTableWidget(Body());
    grid->setObjectName(QStringLiteral("pnlVst"));
    grid->setColumnCount(static_cast<int>(columns_.size()));
    QStringList captions;
    for (const auto& [prop, caption] : columns_)
        captions << QString::fromStdString(caption);
    grid->setHorizontalHeaderLabels(captions);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    if (layout)
        for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
            grid->setColumnWidth(
                i,
                layout->GetItem(layout->IndexOfPropName(columns_[static_cast<size_t>(i)].first))->GetWidth());
    connect(grid, &QTableWidget::cellChanged, this, &TfrmScheduleEdit::CellEdited);
    body->addWidget(grid, 1);
    AddStepButtons();
    SetClientSize(900, 480);
    ShowCurrent();
}

void TfrmScheduleEdit::ShowCurrent() {
    index_ = std::clamp(index_, 0, std::max(0, static_cast<int>(summaries_.size()) - 1));
    IBusinessObject* summary = summaries_.empty() ? nullptr : summaries_[static_cast<size_t>(index_)].get();
    QString info;
    for (const auto& [caption, text] : source_->SummaryInfo(summary))
        info += QString::fromStdString(caption + "：  " + text + "        ");
    lblInfo->setText(info.trimmed());
    rows_ = source_->Rows(summary);
    // An empty summary that may be filled starts with one new row.
    if (rows_.empty() && editable_ && summary)
        rows_.push_back(source_->NewRow(summary));
    modified_ = false;
    btnPrev->setEnabled(index_ > 0);
    btnNext->setEnabled(index_ + 1 < static_cast<int>(summaries_.size()));
    btnSave->setEnabled(editable_);
    FillGrid();
}

void TfrmScheduleEdit::FillGrid() {
    filling_ = true;
    IBusinessObject* summary = summaries_.empty() ? nullptr : summaries_[static_cast<size_t>(index_)].get();
    grid->clearContents();
    grid->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        TScheduleRow& row = rows_[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
            const std::string& prop = columns_[static_cast<size_t>(c)].first;
            if (prop == "XH") {
                auto* item = new QTableWidgetItem(QString::number(r + 1));
                item->setFlags(Qt::ItemIsEnabled);
                grid->setItem(r, c, item);
            } else if (prop == "CZ") {
                auto* cell = new QWidget(grid);
                auto* h = new QHBoxLayout(cell);
                h->setContentsMargins(4, 0, 4, 0);
                if (!editable_) {
                    h->addWidget(new QLabel(QStringLiteral("--"), cell));
                } else {
                    if (r + 1 == static_cast<int>(rows_.size())) {
                        auto* add = new QPushButton(QStringLiteral("增加"), cell);
                        add->setFlat(true);
                        add->setStyleSheet(QString::fromUtf8("color: #4285F4; border: none;"));
                        connect(add, &QPushButton::clicked, this, &TfrmScheduleEdit::AddRow);
                        h->addWidget(add);
                    }
                    auto* del = new QPushButton(QStringLiteral("删除"), cell);
                    del->setFlat(true);
                    del->setStyleSheet(QString::fromUtf8("color: #4285F4; border: none;"));
                    connect(del, &QPushButton::clicked, this, [this, r] { DeleteRow(r); });
                    h->addWidget(del);
                }
                grid->setCellWidget(r, c, cell);
            } else if (const auto choices = source_->Choices(summary, row, prop); !choices.empty()) {
                // A column the dictionary offers nothing for is typed in.
                auto* box = new QComboBox(grid);
                box->addItem(QStringLiteral("－请选择－"), QString());
                for (const auto& [code, name] : choices)
                    box->addItem(QString::fromStdString(name), QString::fromStdString(code));
                const int at = box->findData(QString::fromStdString(row[prop]));
                box->setCurrentIndex(at < 0 ? 0 : at);
                box->setEnabled(editable_ && choices.size() > 1);
                connect(box, &QComboBox::activated, this, [this, r, prop, box](int) {
                    const std::string code = box->currentData().toString().toStdString();
                    if (code.empty())
                        return;
                    rows_[static_cast<size_t>(r)][prop] = code;
                    for (const std::string& cleared : source_->ClearedBy(prop))
                        rows_[static_cast<size_t>(r)][cleared].clear();
                    modified_ = true;
                    FillGrid();
                });
                grid->setCellWidget(r, c, box);
            } else {
                auto* item = new QTableWidgetItem(QString::fromStdString(row[prop]));
                item->setFlags(editable_ ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                         : Qt::ItemIsEnabled);
                if (prop == "JZJE" || prop == "JMJE")
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(r, c, item);
            }
        }
    }
    filling_ = false;
}

void TfrmScheduleEdit::CellEdited(int row, int column) {
    if (filling_ || row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 ||
        column >= static_cast<int>(columns_.size()))
        return;
    QTableWidgetItem* item = grid->item(row, column);
    if (!item)
        return;
    const std::string& prop = columns_[static_cast<size_t>(column)].first;
    rows_[static_cast<size_t>(row)][prop] = item->text().trimmed().toStdString();
    modified_ = true;
}

void TfrmScheduleEdit::AddRow() {
    if (!editable_ || summaries_.empty())
        return;
    rows_.push_back(source_->NewRow(summaries_[static_cast<size_t>(index_)].get()));
    modified_ = true;
    FillGrid();
}

void TfrmScheduleEdit::DeleteRow(int row) {
    if (!editable_ || row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    if (!ui::AskQuestion("确认删除？"))
        return;
    rows_.erase(rows_.begin() + row);
    // The last row deleted leaves a new empty one to fill.
    if (rows_.empty())
        rows_.push_back(source_->NewRow(summaries_[static_cast<size_t>(index_)].get()));
    modified_ = true;
    FillGrid();
}

bool TfrmScheduleEdit::btnSaveClick() {
    if (!editable_ || summaries_.empty())
        return false;
    if (!modified_)
        return true;
    std::string failure;
    if (source_->Save(summaries_[static_cast<size_t>(index_)].get(), rows_, failure) != 0) {
        ui::ShowErrorRecord(failure.empty() ? "保存失败" : failure, source_->GetErrorInfo().get(), "关闭");
        return false;
    }
    modified_ = false;
    saved_ = true;
    ui::ShowInfoMessage("保存成功。");
    return true;
}

void TfrmScheduleEdit::Prev() {
    if (index_ > 0 && MayLeave()) {
        --index_;
        ShowCurrent();
    }
}

void TfrmScheduleEdit::Next() {
    if (index_ + 1 < static_cast<int>(summaries_.size()) && MayLeave()) {
        ++index_;
        ShowCurrent();
    }
}

// ---- the unmatched summaries

TfrmScheduleErrors::TfrmScheduleErrors(IScheduleSource* source, QWidget* parent)
    : ui::TfrmClearListBase(parent, QStringLiteral("TfrmScheduleErrors"), QStringLiteral("错误提示"),
                            QString::fromStdString(source->UnmatchedNote()), QMargins(16, 12, 16, 12)),
      source_(source) {
    grid_ = SummaryGrid(
        Body(), source_->UnmatchedColumns(),
        [this](IBusinessObject* row, const std::string& prop) { return source_->UnmatchedText(row, prop); });
    for (const Ref<IBusinessObject>& summary : source_->Unmatched())
        grid_->DataList().emplace_back(summary.get());
    grid_->LoadData();
    AddRows(grid_->Frame(), QSize(960, 324), 2);
}

TfrmScheduleErrors::~TfrmScheduleErrors() = default;

void TfrmScheduleErrors::btnClearClick() {
    // The manager releases the summaries it clears: the grid lets go of them before.
    grid_->DataList().clear();
    grid_->LoadData();
    if (source_->ClearUnmatched() != 0) {
        ui::ShowErrorRecord("清除失败", source_->GetErrorInfo().get(), "关闭");
        for (const Ref<IBusinessObject>& summary : source_->Unmatched())
            grid_->DataList().emplace_back(summary.get());
        grid_->LoadData();
        return;
    }
    done(1);
}

}  // namespace kwo::flsdscreens
