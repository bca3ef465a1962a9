/*
 * Shows a list as two tables, the rows and a footer of sums, moved by two scroll bars of its own.
 * Each table lays a second view over its left edge that repeats the frozen columns and shares its
 * model, selection and row position. UpdateScrollBars is the central layout step: it fits the row
 * heights, copies widths, hidden columns and order to the footer, decides which bars are needed
 * and sets their ranges. Positions travel both ways between bars and tables, and flags keep a
 * change from echoing back to where it began.
 */
#include "ui/views/VSTFrame.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace kwo::ui {

namespace {

// One view's side of a delegate that two views share: the editors it opened report only to it.
class TViewDelegate : public QAbstractItemDelegate {
  public:
    TViewDelegate(QAbstractItemDelegate* target, QObject* parent)
        : QAbstractItemDelegate(parent), target_(target) {
        // The shared delegate signals to the wrappers of both views, but a Qt view expects only
        // editors it opened itself. The check lets each signal through in the one view that owns
        // the editor.
        connect(target, &QAbstractItemDelegate::commitData, this, [this](QWidget* editor) {
            if (editors_.contains(editor))
                emit commitData(editor);
        });
        connect(target, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                    if (editors_.contains(editor))
                        emit closeEditor(editor, hint);
                });
        connect(target, &QAbstractItemDelegate::sizeHintChanged, this,
                &QAbstractItemDelegate::sizeHintChanged);
    }
    QAbstractItemDelegate* Target() const { return target_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        target_->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return target_->sizeHint(option, index);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = target_->createEditor(parent, option, index);
        if (editor) {
            // Qt declares createEditor const, so recording the editor has to cast that away.
            auto* self = const_cast<TViewDelegate*>(this);
            self->editors_.insert(editor);
            // An editor can also be deleted without destroyEditor. Its address must leave the set
            // then, or a later widget at the same address would pass for an editor of this view.
            connect(editor, &QObject::destroyed, self, [self, editor] { self->editors_.remove(editor); });
        }
        return editor;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // The editor is taken out first, so signals raised while it is destroyed are no longer
        // passed on.
        const_cast<TViewDelegate*>(this)->editors_.remove(editor);
        target_->destroyEditor(editor, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        target_->setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        target_->setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        target_->updateEditorGeometry(editor, option, index);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        return target_->editorEvent(event, model, option, index);
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        return target_->helpEvent(event, view, option, index);
    }

  private:
    // Not owned: the target has to outlive each wrapper that forwards to it.
    QAbstractItemDelegate* target_;
    QSet<QWidget*> editors_;
};

}  // namespace

namespace {

// The least heights of a list made lower to keep its rows in sight: a line of text and its margins.
constexpr int kLeastRow = 24;
constexpr int kLowHeader = 26;
constexpr int kLowFooter = 26;

}  // namespace

// The number of rows that must stay in sight on low screens; 0 means no squeezing, as in dialogs
// or with 900 or more pixels available. An available height of 720 gives 10 rows, one of 560 gives
// 5.
int ListRowsToKeep(const QWidget& list) {
    if (qobject_cast<const QDialog*>(list.window()))
        return 0;
    const QScreen* screen = list.screen();
    if (!screen)
        return 0;
    const int height = screen->availableGeometry().height();
    return height >= 900 ? 0 : height < 600 ? 5 : 10;
}

TVSTTable::TVSTTable(QWidget* parent) : QTableView(parent), fixed_(new QTableView(this)) {
    // The bars are hidden, not unused: their values remain the scroll position that the overlay
    // and the frame's bars are matched to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by pixels gives positions the same unit as the frame's bars, whose ranges are
    // content sizes in pixels.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    fixed_->setObjectName(QStringLiteral("fixedColumns"));
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->verticalHeader()->hide();
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    fixed_->setFrameShape(QFrame::NoFrame);
    fixed_->hide();
    // One vertical position for both views; widths changed in either go to the other.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(),
            &QScrollBar::setValue);
    // A scroll bar emits valueChanged only when its value changes, so the two opposite connections
    // come to rest at once.
    connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // Comparing the widths first stops the two headers from answering each other endlessly. The
    // overlay is placed again because its width is the sum of the frozen columns.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int size) {
        if (index < fixedCount_ && fixed_->columnWidth(index) != size)
            fixed_->setColumnWidth(index, size);
        PlaceFixedView();
    });
    connect(fixed_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int size) {
        if (index < fixedCount_ && columnWidth(index) != size)
            setColumnWidth(index, size);
    });
    // Wheel events arrive at the viewport, not at the view, so the filter is installed there.
    fixed_->viewport()->installEventFilter(this);
}

void TVSTTable::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    fixed_->setModel(model);
    // Each setModel call installs a fresh selection model, so sharing one must come after both.
    // From then on a row selected in either view is selected in the other.
    fixed_->setSelectionModel(selectionModel());
    connect(model, &QAbstractItemModel::modelReset, this, &TVSTTable::SyncFixedView);
    connect(model, &QAbstractItemModel::columnsInserted, this, &TVSTTable::SyncFixedView);
}

// Each view gets its own wrapper around the shared delegate. Afterwards itemDelegate() returns
// that wrapper; the delegate passed in is reached through its Target().
void TVSTTable::setItemDelegate(QAbstractItemDelegate* delegate) {
    QTableView::setItemDelegate(new TViewDelegate(delegate, this));
    fixed_->setItemDelegate(new TViewDelegate(delegate, fixed_));
}

// Adds the widths of the visible frozen columns. With three frozen columns of 40, 100 and 60, the
// second one hidden, the result is 100. A frozen count beyond the model's columns is harmless, as
// the loop also stops at the model's end.
int TVSTTable::FixedWidth() const {
    int w = 0;
    for (int c = 0; c < fixedCount_ && model() && c < model()->columnCount(); ++c)
        if (!isColumnHidden(c))
            w += columnWidth(c);
    return w;
}

void TVSTTable::SetFixedCount(int count) {
    fixedCount_ = std::max(0, count);
    SyncFixedView();
}

// Makes the overlay look and act like the table beneath it. Settings such as edit triggers, grid
// or selection mode are only copied here, so a later change on the table shows in the overlay
// after the next call.
void TVSTTable::SyncFixedView() {
    if (!model())
        return;
    fixed_->setSelectionBehavior(selectionBehavior());
    fixed_->setSelectionMode(selectionMode());
    fixed_->setEditTriggers(editTriggers());
    fixed_->setShowGrid(showGrid());
    fixed_->setWordWrap(wordWrap());
    fixed_->setFont(font());
    fixed_->setStyleSheet(styleSheet());
    fixed_->horizontalHeader()->setVisible(horizontalHeader()->isVisible());
    fixed_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    fixed_->horizontalHeader()->setHighlightSections(false);
    fixed_->horizontalHeader()->setSectionsClickable(horizontalHeader()->sectionsClickable());
    fixed_->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
    fixed_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    fixed_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The overlay keeps all columns of the model and hides those from fixedCount_ on, so a model
    // index means the same cell in both views.
    for (int c = 0; c < model()->columnCount(); ++c) {
        fixed_->setColumnHidden(c, c >= fixedCount_ || isColumnHidden(c));
        if (c < fixedCount_)
            fixed_->setColumnWidth(c, columnWidth(c));
    }
    fixed_->setVisible(FixedWidth() > 0);
    // Comes after setVisible, because placing does nothing while the overlay is hidden.
    PlaceFixedView();
}

void TVSTTable::PlaceFixedView() {
    if (!fixed_->isVisible())
        return;
    const int header = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    // The overlay starts inside the frame and covers header and viewport together, so its rows
    // line up with the table's: a header of 36 over a viewport of 400 makes it 436 high.
    fixed_->setGeometry(frameWidth(), frameWidth(), FixedWidth(), viewport()->height() + header);
    fixed_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    fixed_->raise();
}

// Qt calls this when the view lays out its headers and scroll bars again, which keeps the overlay
// in place after such changes.
void TVSTTable::updateGeometries() {
    QTableView::updateGeometries();
    PlaceFixedView();
}

QModelIndex TVSTTable::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // A cell reached by the keys must not stay hidden under the fixed columns.
    if (fixedCount_ > 0 && current.isValid() && current.column() >= fixedCount_ && cursorAction == MoveLeft) {
        // Qt takes a cell under the overlay for visible and does not scroll further. With the cell
        // at x = 50 and 120 pixels of frozen columns, the bar moves by 50 - 120 = -70 and the cell
        // ends up at 120.
        const int x = visualRect(current).topLeft().x();
        if (x < FixedWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - FixedWidth());
    }
    return current;
}

void TVSTTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.isValid() && index.column() < fixedCount_) {
        // Fixed cells are always in sight sideways; only the rows move.
        const int h = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        // The base call also scrolls sideways to where the column really lies, at the far left, so
        // the position held before is put back.
        horizontalScrollBar()->setValue(h);
        return;
    }
    QTableView::scrollTo(index, hint);
    if (index.isValid() && fixedCount_ > 0) {
        // The same shift as in moveCursor, for a cell that the base call left under the frozen
        // columns.
        const int x = visualRect(index).left();
        if (x < FixedWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - FixedWidth());
    }
}

bool TVSTTable::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over the fixed columns scrolls the rows as over the rest.
    if (watched == fixed_->viewport() && event->type() == QEvent::Wheel) {
        // The table scrolls and its bar takes the overlay along; returning true keeps the overlay
        // from handling the same turn of the wheel again.
        QApplication::sendEvent(viewport(), event);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

bool TVSTTable::Editing() const {
    // state() is protected and cannot be asked of the overlay, so a property on it, or a focused
    // widget inside its viewport, tells that a frozen cell is being edited.
    return state() == QAbstractItemView::EditingState || fixed_->property("kwoEditing").toBool() ||
           (QApplication::focusWidget() && fixed_->viewport()->isAncestorOf(QApplication::focusWidget()));
}

void TVSTTable::EditCell(const QModelIndex& index) {
    // An editor opened in the table for a frozen cell would lie beneath the overlay.
    if (index.column() < fixedCount_ && fixed_->isVisible())
        fixed_->edit(index);
    else
        edit(index);
}

void TVSTTable::EndEdit() {
    // The delegate's editor is the focus widget while it is open, in one of the two views.
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(this), static_cast<QAbstractItemView*>(fixed_)}) {
        if (!view->viewport()->isAncestorOf(focus))
            continue;
        // The focus may sit in an inner part of the editor, such as the line edit of a combo box.
        // Climbing to the viewport's direct child finds the widget the delegate created.
        QWidget* editor = focus;
        while (editor->parentWidget() && editor->parentWidget() != view->viewport())
            editor = editor->parentWidget();
        QAbstractItemDelegate* delegate = view->itemDelegate();
        // The delegate here is this view's own wrapper, so its signals reach this view and not the
        // other. The commit must come first, since closing gives the editor up and its text with
        // it.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

TVSTFrame::TVSTFrame(QWidget* parent)
    : QWidget(parent),
      vstMain(new TVSTTable(this)),
      vstFooter(new TVSTTable(this)),
      chkSelectAll(new TKWOCheckBox(this)),
      RangeBar1(new TWendrixScrollBar(this)),
      RangeBar2(new TWendrixScrollBar(this)),
      VBarPanel(new TQombPanel(this)),
      VBarTopPanel(new TQombPanel(VBarPanel)),
      VBarBottomPanel(new TQombPanel(VBarPanel)),
      leftArea_(new QWidget(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leftArea_, 1);
    layout->addWidget(VBarPanel);
    auto* left = new QVBoxLayout(leftArea_);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    vstMain->setParent(leftArea_);
    vstFooter->setParent(leftArea_);
    RangeBar2->setParent(leftArea_);
    left->addWidget(vstMain, 1);
    left->addWidget(vstFooter);
    left->addWidget(RangeBar2);
    // The top panel takes the header's height and the bottom one fills the corner beside the
    // horizontal bar, so the vertical bar starts level with the first row.
    auto* strip = new QVBoxLayout(VBarPanel);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addWidget(VBarTopPanel);
    strip->addWidget(RangeBar1, 1);
    strip->addWidget(VBarBottomPanel);
    VBarPanel->setFixedWidth(kBarSize);
    RangeBar1->SetKind(TScrollBarKind::sbVertical);
    RangeBar1->setFixedWidth(kBarSize);
    RangeBar2->SetKind(TScrollBarKind::sbHorizontal);
    RangeBar2->setFixedHeight(kBarSize);
    RangeBar1->SetPageSize(100);
    RangeBar2->SetPageSize(100);
    // Both bars stay hidden until UpdateScrollBars finds content that does not fit.
    VBarPanel->hide();
    RangeBar2->hide();

    vstMain->setObjectName(QStringLiteral("vstMain"));
    vstFooter->setObjectName(QStringLiteral("vstFooter"));
    vstMain->verticalHeader()->hide();
    vstMain->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vstMain->verticalHeader()->setDefaultSectionSize(20);
    vstMain->horizontalHeader()->setFixedHeight(36);
    vstMain->horizontalHeader()->setHighlightSections(false);
    vstMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstMain->setWordWrap(false);
    vstFooter->verticalHeader()->hide();
    vstFooter->horizontalHeader()->hide();
    vstFooter->setSelectionMode(QAbstractItemView::NoSelection);
    vstFooter->setFocusPolicy(Qt::NoFocus);
    vstFooter->verticalHeader()->setDefaultSectionSize(footerHeight_);
    vstFooter->setFixedHeight(footerHeight_);

    // The bars move the tables; the tables' own scrolling (wheel, keys, scrollTo) moves the bars.
    connect(RangeBar1, &TWendrixScrollBar::OnChange, this, [this] {
        // treeMoving_ marks a change that came from the table and laying_ one made by the layout;
        // in both cases the table must not be moved in return.
        if (treeMoving_ || laying_)
            return;
        barMoving_ = true;
        // An open editor is committed and closed before its row scrolls away, and the focus the
        // editor held goes back to the table.
        if (vstMain->Editing()) {
            vstMain->EndEdit();
            vstMain->setFocus();
        }
        vstMain->verticalScrollBar()->setValue(RangeBar1->Position());
        barMoving_ = false;
    });
    connect(RangeBar2, &TWendrixScrollBar::OnChange, this, [this] {
        if (treeMoving_ || laying_)
            return;
        barMoving_ = true;
        vstMain->horizontalScrollBar()->setValue(RangeBar2->Position());
        if (vstFooter->isVisible())
            vstFooter->horizontalScrollBar()->setValue(RangeBar2->Position());
        barMoving_ = false;
    });
    connect(vstMain->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // When the bar started the movement it already stands right, so nothing is written back to
        // it.
        if (barMoving_)
            return;
        treeMoving_ = true;
        RangeBar1->SetPosition(value);
        treeMoving_ = false;
    });
    connect(vstMain->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The footer and the select-all box follow before the barMoving_ check, because they have
        // to move whichever side started the scrolling.
        vstFooter->horizontalScrollBar()->setValue(value);
        PlaceSelectAll();
        if (barMoving_)
            return;
        treeMoving_ = true;
        RangeBar2->SetPosition(value);
        treeMoving_ = false;
    });
    // Equal values emit nothing, so this connection and its opposite settle. UpdateScrollBars
    // gives both tables the same range, so that one does not clamp the other's position.
    connect(vstFooter->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { vstMain->horizontalScrollBar()->setValue(value); });
    connect(vstMain->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int index, int, int size) {
                if (index < vstFooter->model()->columnCount())
                    vstFooter->setColumnWidth(index, size);
                // During a column drag only the total width and the bar's maximum are kept up to
                // date; whether the bars are shown is decided in UpdateScrollBars.
                ComputeExtent();
                RangeBar2->SetMax(totalWidth_);
                PlaceSelectAll();
            });
    chkSelectAll->hide();
    // clicked comes from the user and not from setChecked, so ClearGrid can untick the box without
    // starting a selection.
    connect(chkSelectAll, &QCheckBox::clicked, this, [this](bool checked) {
        if (OnBeforeSelectAll)
            OnBeforeSelectAll();
        emit SelectAllClicked(checked);
        if (OnAfterSelectAll)
            OnAfterSelectAll();
    });
    resize(980, 680);
}

// Measures the content in pixels. All rows count with the default height, so 200 rows of 20 make
// 4000; hidden columns add nothing, and without a model both sizes are 0.
void TVSTFrame::ComputeExtent() {
    QAbstractItemModel* model = vstMain->model();
    contentHeight_ = model ? model->rowCount() * vstMain->verticalHeader()->defaultSectionSize() : 0;
    totalWidth_ = 0;
    for (int c = 0; model && c < model->columnCount(); ++c)
        if (!vstMain->isColumnHidden(c))
            totalWidth_ += vstMain->columnWidth(c);
}

// Lowers header, footer and rows when too few rows would stay in sight. The given heights are
// those asked for from outside, the shown ones those set here last. A current height that differs
// from the shown one must be a new request and becomes the given one; without this distinction a
// lowered height would be taken for the wish and the rows would not grow back.
void TVSTFrame::FitRows() {
    QHeaderView* rows = vstMain->verticalHeader();
    QHeaderView* head = vstMain->horizontalHeader();
    if (rows->defaultSectionSize() != shownRow_)
        givenRow_ = rows->defaultSectionSize();
    if (head->minimumHeight() != shownHeader_)
        givenHeader_ = head->minimumHeight();
    int row = givenRow_;
    int header = givenHeader_;
    int footer = footerHeight_;
    if (const int keep = ListRowsToKeep(*this); keep > 0) {
        // isHidden reads the widget's own flag and is right before the frame is on screen, when
        // isVisible would still be false.
        const int headed = head->isHidden() ? 0 : header;
        const int footed = footerVisible_ ? footer : 0;
        const int room = height() - (RangeBar2->isHidden() ? 0 : kBarSize) - 2 * vstMain->frameWidth();
        // With room 340, header 36, footer 30 and 10 rows of 30, the need is 366. Header and
        // footer drop to 26 each, 288 pixels are left and the rows become 28 high. A row goes no
        // lower than kLeastRow unless it was given lower.
        if (room < headed + footed + keep * row) {
            header = std::min(header, kLowHeader);
            footer = std::min(footer, kLowFooter);
            const int left = room - (head->isHidden() ? 0 : header) - (footerVisible_ ? footer : 0);
            row = std::min(givenRow_, std::max(kLeastRow, left / keep));
        }
    }
    shownRow_ = row;
    shownHeader_ = header;
    if (rows->defaultSectionSize() != row)
        rows->setDefaultSectionSize(row);
    if (head->minimumHeight() != header || head->maximumHeight() != header)
        head->setFixedHeight(header);
    if (shownFooter_ != footer) {
        shownFooter_ = footer;
        vstFooter->verticalHeader()->setDefaultSectionSize(footer);
        vstFooter->setFixedHeight(footerVisible_ ? footer : 0);
    }
}

// Asks the surrounding layout for enough height to show the kept rows at their least size. The
// horizontal bar is counted even while hidden, so its appearance does not cost a row.
QSize TVSTFrame::minimumSizeHint() const {
    QSize least = QWidget::minimumSizeHint();
    if (const int keep = ListRowsToKeep(*this); keep > 0) {
        const int header = vstMain->horizontalHeader()->isHidden() ? 0 : std::min(givenHeader_, kLowHeader);
        const int footer = footerVisible_ ? std::min(footerHeight_, kLowFooter) : 0;
        least.setHeight(std::max(least.height(), header + footer + keep * std::min(givenRow_, kLeastRow) +
                                                     kBarSize + 2 * vstMain->frameWidth()));
    }
    return least;
}

bool TVSTFrame::event(QEvent* event) {
    // Embedded in a page (or moved to another screen), the grid may keep more rows in sight than before.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        updateGeometry();
    return QWidget::event(event);
}

void TVSTFrame::UpdateScrollBars() {
    if (!vstMain->model())
        return;
    // Runs before anything is measured, as it can change the row, header and footer heights used
    // below.
    FitRows();
    if (!vstFooter->model())
        return;
    // While this is set, the bars' OnChange handlers leave the tables alone, although ranges and
    // positions are only partly updated.
    laying_ = true;
    for (int c = 0; c < vstMain->model()->columnCount() && c < vstFooter->model()->columnCount(); ++c) {
        vstFooter->setColumnHidden(c, vstMain->isColumnHidden(c));
        vstFooter->setColumnWidth(c, vstMain->columnWidth(c));
    }
    // The footer's sums stand under their columns in the order the rows show them.
    QHeaderView* rows = vstMain->horizontalHeader();
    QHeaderView* sums = vstFooter->horizontalHeader();
    // Step v brings the column shown at place v to the same place in the footer and leaves the
    // places before it untouched. For rows shown as 2, 0, 1 over a footer of 0, 1, 2, the first
    // move already gives 2, 0, 1.
    for (int v = 0; v < rows->count() && v < sums->count(); ++v)
        sums->moveSection(sums->visualIndex(rows->logicalIndex(v)), v);
    // The overlays copy widths and hidden columns from their tables, so they are synchronized
    // after those are set.
    vstMain->SyncFixedView();
    vstFooter->SyncFixedView();
    ComputeExtent();
    const int header = vstMain->horizontalHeader()->isVisible() ? vstMain->horizontalHeader()->height() : 0;
    const int footer = footerVisible_ ? shownFooter_ : 0;
    // Each bar's need depends on the room the other leaves.
    bool vbar = false;
    bool hbar = false;
    // If the columns fit exactly but the rows do not, the first pass finds only the vertical bar.
    // The second sees the width that bar takes, adds the horizontal one and checks the height
    // again.
    for (int pass = 0; pass < 2; ++pass) {
        hbar = width() - (vbar ? kBarSize : 0) < totalWidth_;
        vbar = height() - header - footer - (hbar ? kBarSize : 0) < contentHeight_;
    }
    VBarPanel->setVisible(vbar);
    RangeBar2->setVisible(hbar);
    VBarTopPanel->setFixedHeight(std::max(0, header - 1));
    VBarBottomPanel->setVisible(hbar);
    VBarBottomPanel->setFixedHeight(kBarSize - 1);
    // Runs the layouts at once, so that the viewport sizes read next already allow for the bars
    // just shown or hidden.
    layout()->activate();
    leftArea_->layout()->activate();
    const int clientHeight = vstMain->viewport()->height();
    const int clientWidth = vstMain->viewport()->width();
    RangeBar1->SetMax(contentHeight_);
    RangeBar1->SetPageSize(std::max(1, clientHeight));
    RangeBar1->SetSmallChange(vstMain->verticalHeader()->defaultSectionSize());
    // A large step is a tenth of the content but at least one row: 4000 pixels give steps of 400.
    RangeBar1->SetLargeChange(std::max(RangeBar1->SmallChange(), contentHeight_ / 10));
    RangeBar2->SetMax(totalWidth_);
    RangeBar2->SetPageSize(std::max(1, clientWidth));
    const int columns = vstMain->model()->columnCount();
    // Without columns the average width below would divide by zero.
    if (columns > 0) {
        RangeBar2->SetSmallChange(std::max(1, clientWidth / columns));
        RangeBar2->SetLargeChange(std::max(RangeBar2->SmallChange(), totalWidth_ / 10));
    }
    // The bars take their positions from the tables, whose values the new layout may have clamped.
    RangeBar1->SetPosition(vstMain->verticalScrollBar()->value());
    RangeBar2->SetPosition(vstMain->horizontalScrollBar()->value());
    vstFooter->horizontalScrollBar()->setRange(vstMain->horizontalScrollBar()->minimum(),
                                               vstMain->horizontalScrollBar()->maximum());
    vstFooter->horizontalScrollBar()->setValue(vstMain->horizontalScrollBar()->value());
    laying_ = false;
    PlaceSelectAll();
}

void TVSTFrame::SetFixedCount(int count) {
    vstMain->SetFixedCount(count);
    vstFooter->SetFixedCount(count);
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
    // With frozen columns the first one stays at the left edge; otherwise its header position
    // moves with the scrolling and the box goes along.
    const int x = vstMain->FixedCount() > 0 ? 0 : header->sectionViewportPosition(0);
    // Centres an 18 pixel box in the first header cell: a cell of 40 by 36 puts it 11 from the
    // left and 9 from the top.
    const QPoint origin = header->mapTo(this, QPoint(x + (w - 18) / 2, (header->height() - 18) / 2));
    chkSelectAll->setGeometry(origin.x(), origin.y(), 18, 18);
    chkSelectAll->raise();
}

void TVSTFrame::ClearGrid() {
    vstMain->clearSelection();
    chkSelectAll->setChecked(false);
}

int TVSTFrame::GetHorzPosition() const {
    return RangeBar2->Position();
}

void TVSTFrame::SetHorzPosition(int position) {
    // isVisibleTo also holds before the frame itself is on screen. With the bar hidden the
    // position is ignored.
    if (RangeBar2->isVisibleTo(this))
        RangeBar2->SetPosition(position);
}

void TVSTFrame::SetFooterHeight(int height) {
    footerHeight_ = height;
    // Recorded as shown too, so that FitRows, run by UpdateScrollBars, touches the footer again
    // only if it has to be lower.
    shownFooter_ = height;
    vstFooter->verticalHeader()->setDefaultSectionSize(height);
    vstFooter->setFixedHeight(footerVisible_ ? height : 0);
    UpdateScrollBars();
}

void TVSTFrame::SetFooterVisible(bool visible) {
    footerVisible_ = visible;
    vstFooter->setVisible(visible);
    // The bars are not worked out again here; the changed room counts from the next
    // UpdateScrollBars.
    vstFooter->setFixedHeight(visible ? shownFooter_ : 0);
}

void TVSTFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateScrollBars();
}

}  // namespace kwo::ui
