#include "ui/views/VSTFrame.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kwo::ui {

namespace {
const char* const kSlimBars =
    "QScrollBar:vertical { width: 10px; background: #F4F4F4; margin: 0; }"
    "QScrollBar:horizontal { height: 10px; background: #F4F4F4; margin: 0; }"
    "QScrollBar::handle { background: #A1C9E0; border-radius: 4px; min-height: 20px; min-width: 20px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }";
}

TVSTFrame::TVSTFrame(QWidget* parent)
    : QWidget(parent),
      vstMain(new TVSTTable(this)),
      vstFooter(new QTableView(this)),
      chkSelectAll(new TKWOCheckBox(vstMain->horizontalHeader())) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(vstMain, 1);
    layout->addWidget(vstFooter);
    vstMain->setObjectName(QStringLiteral("vstMain"));
    vstFooter->setObjectName(QStringLiteral("vstFooter"));
    vstMain->setStyleSheet(QString::fromLatin1(kSlimBars));
    vstMain->verticalHeader()->hide();
    vstMain->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vstMain->verticalHeader()->setDefaultSectionSize(20);
    vstMain->horizontalHeader()->setFixedHeight(36);
    vstMain->horizontalHeader()->setHighlightSections(false);
    vstMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstMain->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    vstMain->setWordWrap(false);
    vstFooter->verticalHeader()->hide();
    vstFooter->horizontalHeader()->hide();
    vstFooter->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vstFooter->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vstFooter->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    vstFooter->setSelectionMode(QAbstractItemView::NoSelection);
    vstFooter->setFocusPolicy(Qt::NoFocus);
    vstFooter->verticalHeader()->setDefaultSectionSize(footerHeight_);
    vstFooter->setFixedHeight(footerHeight_);
    // Main and footer scroll sideways together; the footer's columns follow the main ones.
    connect(vstMain->horizontalScrollBar(), &QScrollBar::valueChanged, vstFooter->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(vstMain->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int index, int, int size) {
                vstFooter->setColumnWidth(index, size);
                PlaceSelectAll();
            });
    chkSelectAll->hide();
    connect(chkSelectAll, &QCheckBox::clicked, this, [this](bool checked) {
        if (OnBeforeSelectAll)
            OnBeforeSelectAll();
        emit SelectAllClicked(checked);
        if (OnAfterSelectAll)
            OnAfterSelectAll();
    });
    resize(980, 680);
}

void TVSTTable::EndEdit() {
    if (!Editing())
        return;
    if (QWidget* editor = indexWidget(currentIndex()); editor)
        commitData(editor);
    // The delegate's editor is the focus widget while it is open.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) {
        QWidget* editor = focus;
        while (editor->parentWidget() && editor->parentWidget() != viewport())
            editor = editor->parentWidget();
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TVSTFrame::UpdateScrollBars() {
    if (!vstFooter->model() || !vstMain->model())
        return;
    for (int c = 0; c < vstMain->model()->columnCount(); ++c) {
        vstFooter->setColumnHidden(c, vstMain->isColumnHidden(c));
        vstFooter->setColumnWidth(c, vstMain->columnWidth(c));
    }
    // The footer keeps the room of the main table's vertical bar, so that its columns stay in line.
    const bool vbar = vstMain->verticalScrollBar()->isVisible();
    vstFooter->setContentsMargins(0, 0, vbar ? vstMain->verticalScrollBar()->width() : 0, 0);
    vstFooter->horizontalScrollBar()->setRange(vstMain->horizontalScrollBar()->minimum(),
                                               vstMain->horizontalScrollBar()->maximum());
    vstFooter->horizontalScrollBar()->setValue(vstMain->horizontalScrollBar()->value());
    PlaceSelectAll();
}

void TVSTFrame::SetSelectAllVisible(bool visible, const QColor& color) {
    chkSelectAll->setVisible(visible);
    if (visible) {
        QPalette pal = chkSelectAll->palette();
        pal.setColor(QPalette::Window, color);
        chkSelectAll->setPalette(pal);
    }
    PlaceSelectAll();
}

void TVSTFrame::PlaceSelectAll() {
    if (!chkSelectAll->isVisible())
        return;
    QHeaderView* header = vstMain->horizontalHeader();
    const int w = header->sectionSize(0);
    chkSelectAll->setGeometry(header->sectionViewportPosition(0) + (w - 18) / 2, (header->height() - 18) / 2,
                              18, 18);
}

void TVSTFrame::ClearGrid() {
    vstMain->clearSelection();
    chkSelectAll->setChecked(false);
}

int TVSTFrame::GetHorzPosition() const {
    return vstMain->horizontalScrollBar()->value();
}

void TVSTFrame::SetHorzPosition(int position) {
    if (vstMain->horizontalScrollBar()->isVisible())
        vstMain->horizontalScrollBar()->setValue(position);
}

void TVSTFrame::SetFooterHeight(int height) {
    footerHeight_ = height;
    vstFooter->verticalHeader()->setDefaultSectionSize(height);
    vstFooter->setFixedHeight(footerVisible_ ? height : 0);
}

void TVSTFrame::SetFooterVisible(bool visible) {
    footerVisible_ = visible;
    vstFooter->setVisible(visible);
    vstFooter->setFixedHeight(visible ? footerHeight_ : 0);
}

void TVSTFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateScrollBars();
}

}  // namespace kwo::ui
