#pragma once
// The range of a query bar: its caption, the start field, "至" and the end field, laid out alike on
// every query screen. The fields are the screen's own (month lists, month or date fields).

#include <QBoxLayout>
#include <QDateEdit>
#include <QString>
#include <QWidget>
#include <utility>

namespace kwo::ui {

// Adds the caption (none when empty; it may be rich text), the start field, "至" and the end field to
// `bar`; the labels belong to `owner`.
void AddRangeFields(QBoxLayout* bar, QWidget* owner, const QString& caption, QWidget* start, QWidget* end);

// The start and end fields of a date range, picked from a calendar and shown in `format`, named
// `startName` and `endName` where given.
std::pair<QDateEdit*, QDateEdit*> NewDateRange(QWidget* owner, const QString& format,
                                               const char* startName = nullptr,
                                               const char* endName = nullptr);

}  // namespace kwo::ui
