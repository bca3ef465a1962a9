#include "filings/KJCGEditorParts.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "filings/FilingWidgets.h"
#include "filings/KJCGHeader.h"
#include "filings/filingservice/KJCGRecords.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/WendrixLabel.h"
#include "ui/views/QombScrollPanel.h"

namespace kwo::ui::kjcg {

// A section band of the editor.
QWidget* Band(QWidget* parent, QBoxLayout* into, const char* name, const char* caption) {
    auto* band = new TWendrixLabel(parent);
    band->setObjectName(QString::fromLatin1(name));
    band->setText(QString::fromUtf8(caption));
    band->setAlignment(Qt::AlignCenter);
    band->setFixedHeight(30);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral(
        "background: #EFEFEF; color: #333333; font-family: '微软雅黑'; font-size: 12px; font-weight: bold;"));
    into->addWidget(band);
    return band;
}

QTableWidget* Grid(QWidget* parent, const char* name, int headerHeight) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QString::fromLatin1(name));
    auto* header = new TKJCGHeader(grid);
    grid->setHorizontalHeader(header);
    header->setFixedHeight(headerHeight);
    header->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setStyleSheet(
        QStringLiteral("QTableWidget { gridline-color: #E5E9E5; background: white; }"
                       "QTableWidget::item:selected { background: #DDEBF7; color: #333333; }"));
    return grid;
}

TEditorFrame EditorFrame(QWidget* bodyWidget) {
    TEditorFrame f;
    auto* body = new QVBoxLayout(bodyWidget);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    QHBoxLayout* tools = FilingBar(bodyWidget, body, "pnlTools", 40);
    tools->setContentsMargins(10, 4, 10, 4);
    f.btnSave = FilingButton(tools->parentWidget(), tools, "btnSave", "保存", 60, 28);
    f.btnExport = FilingButton(tools->parentWidget(), tools, "btnExport", "导出", 60, 28);
    tools->addStretch();
    f.btnHelp = FilingButton(tools->parentWidget(), tools, "btn1", "填写说明", 92, 28);
    f.content = new QWidget(bodyWidget);
    f.content->setObjectName(QStringLiteral("pnlContent"));
    f.rows = new QVBoxLayout(f.content);
    f.rows->setContentsMargins(0, 0, 0, 0);
    f.rows->setSpacing(0);
    body->addWidget(f.content, 1);
    return f;
}

void TEditorFrame::Line(QLayout* inner) {
    auto* h = new QHBoxLayout;
    h->setSpacing(0);
    h->addSpacing(kSideWidth);
    h->addLayout(inner, 1);
    rows->addLayout(h);
}

void TEditorFrame::Line(QWidget* inner) {
    auto* v = new QVBoxLayout;
    v->addWidget(inner);
    Line(v);
}

QWidget* TEditorFrame::BandLine(const char* name, const char* caption) {
    auto* v = new QVBoxLayout;
    QWidget* band = Band(content, v, name, caption);
    Line(v);
    return band;
}

TSideMarks* TEditorFrame::GridLine(QTableWidget* grid, const char* sideName, int stretch) {
    auto* side = new TSideMarks(content, grid, sideName);
    auto* h = new QHBoxLayout;
    h->setSpacing(0);
    h->addWidget(side);
    h->addWidget(grid, 1);
    rows->addLayout(h, stretch);
    return side;
}

TSideMarks* TKJCGEditor::PersonGridLine(TEditorFrame& frame, int height,
                                        const std::vector<PersonColumn>& columns, QTableWidget*& grid,
                                        QTableWidget*& summary) {
    grid = Grid(frame.content, "vstPerson", 40);
    grid->setFixedHeight(height);
    TSideMarks* side = frame.GridLine(grid, "vstPersonVice", 0);
    summary = SummaryGrid(frame.content, static_cast<int>(columns.size()));
    frame.Line(summary);
    SetUpPersonColumns(grid, summary, columns,
                       [this](int row, int column, const QString& text, INsrItem* chosen) {
                           return CommitPerson(row, column, text, chosen);
                       });
    // The number and the document kind (columns 0 and 2, see PaintPayee) are never typed into.
    QTableWidget* persons = grid;
    connect(persons, &QTableWidget::cellClicked, this, [this, persons](int row, int column) {
        if (!ReadOnly() && column != 0 && column != 2)
            persons->editItem(persons->item(row, column));
    });
    side->Editable = [this] { return !ReadOnly(); };
    return side;
}

void TKJCGEditor::FillRows(QTableWidget* grid, int count, const std::function<void(int row)>& paint) {
    grid->setRowCount(count);
    for (int r = 0; r < count; ++r)
        paint(r);
    if (count > 0)
        grid->selectRow(count - 1);
}

void TKJCGEditor::SetPersonCell(QTableWidget* grid, const std::vector<PersonColumn>& columns, int row,
                                int column, const QString& text) const {
    const PersonColumn& col = columns[static_cast<size_t>(column)];
    SetCell(grid, row, column, text, col.right, !ReadOnly() && col.editorKind >= 0);
}

void StartWithRows(IKWO_YHBA_KJCGSBInfo* info) {
    for (int l = 0; l < info->GetListCount(); ++l) {
        Ref<IKWO_YHBA_KJCGRowList> rows = info->GetList(l);
        if (!rows) {
            rows = info->NewList(l);
            info->SetList(l, rows.get());
        }
        if (rows->GetCount() == 0) {
            Ref<IKWO_YHBA_KJCGRow> row = rows->NewRow();
            row->SetSBWYID(info->GetWYID());
            rows->Add(row.get());
        }
    }
}

bool OnlyBlankRows(IKWO_YHBA_KJCGSBInfo* info) {
    for (int l = 0; l < info->GetListCount(); ++l) {
        Ref<IKWO_YHBA_KJCGRowList> rows = info->GetList(l);
        Ref<IKWO_YHBA_KJCGRow> first = rows && rows->GetCount() == 1
                                           ? Query<IKWO_YHBA_KJCGRow>(rows->GetItem(0))
                                           : Ref<IKWO_YHBA_KJCGRow>();
        if (!first || !first->IsBlank())
            return false;
    }
    return true;
}

QTableWidget* SummaryGrid(QWidget* parent, int columns) {
    auto* grid = new QTableWidget(1, columns, parent);
    grid->setObjectName(QStringLiteral("vstSummary"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->setFixedHeight(kRowHeight);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #E5E9E5; background: #F7F7F7; }"));
    return grid;
}

TKJCGEditor::TKJCGEditor(const char* name) : Tfrm_CustomedDlg(QApplication::activeWindow()) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QStringLiteral("科技成果转化编辑界面"));
    SetTitle(QStringLiteral("备案信息填写"));
    FilingFace(Body(), "pnlClient");
    pnl_Bottom->hide();
}

void TKJCGEditor::btnSaveClick() {
    result_ = DoSave(true);
    if (result_ == 0)
        GetUIService()->ShowInfo("保存成功。");
}

void TKJCGEditor::btn_CloseClick() {
    // A filing being declared or declared was only shown: there is nothing to save.
    result_ = ReadOnly() ? 2 : DoSave(false);
    if (result_ != -1)
        done(QDialog::Rejected);
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text, bool right, bool editable) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
    item->setToolTip(text);
    item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
}

void PaintPayee(QTableWidget* grid, int row, IKWO_YHBA_KJCGPersonRow* person, bool editable) {
    Ref<INsrItem> payee = person->GetNsrItem();
    const bool named = payee && !payee->GetXM().empty();
    SetCell(grid, row, 0, QString::number(row + 1), true, false);
    SetCell(grid, row, 1, named ? Q(payee->GetXM()) : QString(), false, editable);
    SetCell(grid, row, 2, named ? Q(FilingDocumentKind(payee.get())) : QString(), false, false);
    SetCell(grid, row, 3, named ? Q(payee->GetZZHM()) : QString(), false, editable);
}

void TakePayee(IKWO_YHBA_KJCGPersonRow* person, bool byName, const QString& text, INsrItem* chosen) {
    if (!chosen)
        return;
    const bool matches = byName ? Q(chosen->GetXM()).compare(text, Qt::CaseInsensitive) == 0
                                : text.toStdString() == chosen->GetZZHM() + "[" + chosen->GetXM() + "]";
    if (matches)
        person->SetNsrItem(chosen);
}

bool DeleteSelectedRow(QTableWidget* grid, IItems* list) {
    const int r = grid->currentRow();
    Ref<IKWO_YHBA_KJCGRow> row = Query<IKWO_YHBA_KJCGRow>(list->GetItem(r));
    if (!row)
        return false;
    if (!row->IsBlank() && !GetUIService()->ShowConfirm("是否删除当前行数据？"))
        return false;
    list->Delete(r);
    return true;
}

void SetUpPersonColumns(QTableWidget* grid, QTableWidget* summary, const std::vector<PersonColumn>& columns,
                        const TVstEditLink::Commit& commit) {
    grid->setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    for (size_t c = 0; c < columns.size(); ++c) {
        const PersonColumn& col = columns[c];
        captions << QString::fromUtf8(col.caption);
        const int i = static_cast<int>(c);
        grid->setColumnWidth(i, col.width);
        summary->setColumnWidth(i, col.width);
        if (col.editorKind >= 0) {
            auto* link = new TVstEditLink(col.editorKind, col.inputKind, col.maxLength, col.decimals, grid);
            link->SetCommit(commit);
            grid->setItemDelegateForColumn(i, link);
        }
    }
    grid->setHorizontalHeaderLabels(captions);
    for (size_t c = 0; c < columns.size(); ++c)
        grid->horizontalHeaderItem(static_cast<int>(c))
            ->setTextAlignment((columns[c].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    QObject::connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, summary->horizontalScrollBar(),
                     &QScrollBar::setValue);
}

void EndEdits(std::initializer_list<QTableWidget*> grids) {
    // The cell editor in use is the one holding the focus inside a grid.
    QWidget* focus = QApplication::focusWidget();
    for (QTableWidget* grid : grids) {
        if (!focus || !grid->viewport()->isAncestorOf(focus))
            continue;
        QWidget* editor = focus;
        while (editor->parentWidget() != grid->viewport())
            editor = editor->parentWidget();
        if (!editor->isVisible())
            continue;
        QAbstractItemDelegate* link = grid->itemDelegateForIndex(grid->currentIndex());
        emit link->commitData(editor);
        emit link->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

namespace {

// The instructions are taller than the dialog: the wheel moves them by a part of its turn.
class TWheelScrollPanel : public TQombScrollPanel {
  public:
    using TQombScrollPanel::TQombScrollPanel;

  protected:
    void wheelEvent(QWheelEvent* e) override {
        TQombScrollBar& bar = VertScrollBar();
        bar.SetPosition(bar.Position() - static_cast<int>(e->angleDelta().y() * 0.3));
        e->accept();
    }
};

}  // namespace

TEditDescription::TEditDescription(QWidget* parent, const char* name,
                                   std::initializer_list<const char*> paragraphs, int scrolledHeight)
    : Tfrm_CustomedDlg(parent) {
    setObjectName(QString::fromLatin1(name));
    SetTitle(QStringLiteral("填写说明"));
    pnl_Bottom->hide();
    QWidget* page = Body();
    if (scrolledHeight > 0) {
        auto* outer = new QVBoxLayout(Body());
        outer->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new TWheelScrollPanel(Body());
        scroll->setObjectName(QStringLiteral("pnlScroll"));
        scroll->SetAutoScroll(true);
        scroll->setStyleSheet(QStringLiteral("background: white;"));
        scroll->VertScrollBar().SetStyle(TScrollBarStyle::ssHotTrack);
        scroll->VertScrollBar().SetSmooth(true);
        scroll->HorzScrollBar().SetStyle(TScrollBarStyle::ssHotTrack);
        scroll->HorzScrollBar().SetSmooth(true);
        outer->addWidget(scroll, 1);
        page = new QWidget(scroll);
        page->setObjectName(QStringLiteral("pnlText"));
        page->setGeometry(0, 0, 941, scrolledHeight);
    }
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 20);
    auto* title = new QLabel(QStringLiteral("填写说明"), page);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px; color: #333333;"));
    layout->addWidget(title);
    QString markup;
    for (const char* p : paragraphs)
        markup += QStringLiteral("<ff=微软雅黑><fs=10><fc=$00333333>") + QString::fromUtf8(p) +
                  QStringLiteral("<BR>");
    auto* text = new TWendrixLabel(page);
    text->setObjectName(QStringLiteral("lblDescription"));
    text->setWordWrap(true);
    text->SetCaption(markup);
    layout->addWidget(text);
    layout->addStretch();
    SetClientSize(961, 632);
}

}  // namespace kwo::ui::kjcg
