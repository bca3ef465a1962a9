#pragma once
// The search band of the declaring modules' schedule lists, hidden until the clerk opens it: the job
// number, the name and the document number (40 characters at most each) and the fill state, each after
// its label, in one row to which the list adds its own buttons.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QWidget>
#include <initializer_list>

namespace kwo::ui {

struct TScheduleSearch {
    QWidget* panel = nullptr;
    QHBoxLayout* row = nullptr;
    QLineEdit* gh = nullptr;
    QLineEdit* xm = nullptr;
    QLineEdit* zzhm = nullptr;
    QComboBox* state = nullptr;  // each entry with its index as its data
};

// The band in `parent`; `states` are the fill-state entries, "全部" first.
TScheduleSearch NewScheduleSearch(QWidget* parent, std::initializer_list<const char*> states);

}  // namespace kwo::ui
