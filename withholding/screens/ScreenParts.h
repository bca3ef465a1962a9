#pragma once
// The pieces the withholding list screens are built of alike: the title with the income month, the
// bar buttons, the emphasised figures of the totals, the search fields and the paging bar.

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "framework/core/Amount.h"

namespace kwo::ykyjscreens {

// A button of a screen's bar: 30 high, the hand cursor.
QPushButton* BarButton(const QString& caption, QWidget* parent);

// The screen's title and the month beside it, then a stretch, in a row added to `layout`; the row is
// returned so that the screen may add its own buttons at its end.
QHBoxLayout* AddTitleRow(QBoxLayout* layout, QWidget* parent, QLabel*& title, QLabel*& month,
                         const QString& titleText, const QString& monthText);

// An emphasised figure of the totals, and "caption" figure "unit" added to a row of them.
QLabel* FigureLabel(QWidget* parent, const QString& text);
void AddFigure(QHBoxLayout* row, QWidget* parent, const char* caption, QLabel* figure, const char* unit);

// A caption and its search field, added to the search row.
QLineEdit* AddSearchField(QHBoxLayout* row, QWidget* parent, const QString& caption, int width);

// The paging bar at the foot of a list: the record count, the two page buttons around the page text
// and the page size, right-aligned.
struct PagingBar {
    QLabel* recordCount;
    QLabel* pageInfo;
    QPushButton* previous;
    QPushButton* next;
    QLineEdit* pageSize;
};
PagingBar AddPagingBar(QBoxLayout* layout, QWidget* parent);

}  // namespace kwo::ykyjscreens
