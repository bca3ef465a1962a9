#pragma once
// The pieces the withholding list screens are built of alike: the title with the income month, the
// bar buttons, the emphasised figures of the totals, the search fields and the paging bar.

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/core/Amount.h"
#include "ui/views/QueryBar.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ykyjscreens {

// A button of a screen's bar: 30 high, the hand cursor.
QPushButton* BarButton(const QString& caption, QWidget* parent);

// The screen's title and the month beside it, then a stretch, in a row added to `layout`; the row is
// returned so that the screen may add its own buttons at its end.
QHBoxLayout* AddTitleRow(QBoxLayout* layout, QWidget* parent, QLabel*& title, QLabel*& month,
                         const QString& titleText, const QString& monthText);

// The caption of a field of an editor's grid, right-aligned against the field.
QLabel* FieldCaption(const char* text, QWidget* parent);

// A grid of fixed columns in the house look: whole rows selected one at a time and never edited in place,
// the pointer tracked, no row header; rows `rowHeight` high (0: the look's own height).
QTableWidget* ListTable(QWidget* parent, const QStringList& captions, const std::vector<int>& widths,
                        int rowHeight);

// An emphasised figure of the totals, and "caption" figure "unit" added to a row of them. The three are
// one group, so that a row that wraps on a narrow screen never parts a figure from its caption.
QLabel* FigureLabel(QWidget* parent, const QString& text);
QWidget* FigureGroup(QWidget* parent, const char* caption, QLabel* figure, const char* unit);
void AddFigure(QHBoxLayout* row, QWidget* parent, const char* caption, QLabel* figure, const char* unit);
// Figures added to `row` in order, each made with its first text into the screen's member; then, in a
// box row, the row's stretch (a wrapping row, ui/kit/WrapRow.h, keeps its own gaps).
struct Figure {
    const char* caption;
    QLabel** figure;
    const char* text;
    const char* unit;
};
void AddFigures(QLayout* row, QWidget* parent, std::initializer_list<Figure> figures);

// The query bar of a list (ui/views/QueryBar.h) as `look` describes it, hidden until asked for, its
// buttons as the screen's bar buttons, added to `layout`; the list's toggle unfolds it.
ui::TQueryBar AddQueryBar(QBoxLayout* layout, QWidget* parent, QPushButton* toggle, ui::TQueryBarLook look);

// The list of a screen added to `layout`: a panel that takes the room left, holding the returned grid
// (rows that can be checked, a footer), then the paging bar at its foot: the record count, the two page
// buttons around the page text and the page size, right-aligned. The parts go into the screen's members.
struct PagingBar {
    QLabel*& recordCount;
    QLabel*& pageInfo;
    QPushButton*& previous;
    QPushButton*& next;
    QLineEdit*& pageSize;
};
std::unique_ptr<ui::TVSTGridViewer> AddListArea(QBoxLayout* layout, QWidget* parent, QWidget*& panel,
                                                const PagingBar& paging);

}  // namespace kwo::ykyjscreens
